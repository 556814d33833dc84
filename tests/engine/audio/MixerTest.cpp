/*
 * Drives the mixer without an audio device: a test sets up voice slots and buses by index, pulls
 * interleaved stereo blocks out of Mix and compares samples and play positions with values worked
 * out by hand. Gains glide from the previous block's end to the new target across one Mix call, so
 * many tests mix one block to get past the fade from silence and measure the next. Play positions
 * are counted in clip frames, and constant or ramp clips turn a sample directly into a gain or a
 * position. The last test checks the output sample by sample against a separate interpolating
 * reader.
 */
#include "engine/audio/Mixer.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "tests/engine/audio/Signal.h"

namespace engine {
namespace {

using test::Channel;
using test::ConstantClip;
using test::RampClip;

constexpr int kRate = 48000;

// One call here is exactly one Mix call, so `frames` also sets how long any pending gain change
// takes. The buffer holds left and right for each frame, hence twice the frame count.
std::vector<float> MixBlock(Mixer& m, int frames) {
    std::vector<float> out(static_cast<size_t>(2 * frames));
    m.Mix(out.data(), frames);
    return out;
}

TEST(Decibels, MapToLinearGain) {
    struct Case {
        const char* name;
        float dB;
        float linear;
    };
    // Gains follow 20 * log10(linear): 20 * log10(0.5) is about -6.0206. The floor is a hard one:
    // -80 dB would be 0.0001 by the formula, but the mixer treats it as 0.
    const Case cases[] = {
        {"unity", 0, 1}, {"half", -6.0206f, 0.5f}, {"tenth", -20, 0.1f}, {"double", 6.0206f, 2},
        {"-80 is silence", -80, 0}, {"below -80 is silence", -120, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_NEAR(DecibelsToLinear(c.dB), c.linear, 1e-4f);
    }
    // Zero has no finite logarithm, so the conversion back must stop at the floor value.
    EXPECT_FLOAT_EQ(LinearToDecibels(0), kSilentDecibels);
    EXPECT_NEAR(LinearToDecibels(0.5f), -6.0206f, 1e-3f);
}

TEST(Mixer, GainIsVolumeTimesTheBusChain) {
    struct Case {
        const char* name;
        float volume, masterDb, groupDb, mixerDb;
        float expected;
    };
    // Expected level is clip value * volume * each bus gain. For the two halving buses that is 0.5
    // * 1 * 0.5 * 0.5 = 0.125; one bus at -80 dB makes the whole product 0.
    const Case cases[] = {
        {"all unity", 1, 0, 0, 0, 0.5f},
        {"volume", 0.5f, 0, 0, 0, 0.25f},
        {"two halving buses", 1, 0, -6.0206f, -6.0206f, 0.125f},
        {"muted mixer", 1, 0, 0, -80, 0},
        {"master", 1, -6.0206f, 0, 0, 0.25f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Mixer m(MixerSettings{kRate});
        auto clip = ConstantClip(0.5f, kRate);
        // Bus 2 feeds bus 1, which feeds bus 0, and the voice plays into bus 2, so its signal
        // meets all three gains.
        m.SetBusParent(1, 0);  // "mixer"
        m.SetBusParent(2, 1);  // "group"
        m.SetBusGain(0, c.masterDb);
        m.SetBusGain(1, c.mixerDb);
        m.SetBusGain(2, c.groupDb);
        m.SetClip(0, clip.get());
        m.SetBus(0, 2);
        m.SetVolume(0, c.volume);
        m.Play(0, 0);
        MixBlock(m, 256);  // ramps in
        auto out = MixBlock(m, 256);
        EXPECT_NEAR(out[0], c.expected, 1e-5f);
        // Index 511 is the right sample of the last of the 256 frames, so the two checks together
        // cover both channels and show that the gain no longer moves.
        EXPECT_NEAR(out[511], c.expected, 1e-5f);
    }
}

TEST(Mixer, VolumeChangesRampOverOneBlockWithoutJumps) {
    Mixer m(MixerSettings{kRate});
    auto clip = ConstantClip(1.0f, kRate);
    m.SetClip(0, clip.get());
    m.Play(0, 0);
    auto first = Channel(MixBlock(m, 100), 0);
    // The ramp takes its first step before the first frame is scaled: with 100 frames, frame 0 has
    // gain 1/100 and frame 99 reaches the full 1.
    EXPECT_NEAR(first.front(), 0.01f, 1e-6f);  // starts from silence
    EXPECT_NEAR(first.back(), 1.0f, 1e-6f);
    m.SetVolume(0, 0.0f);
    auto second = Channel(MixBlock(m, 100), 0);
    // Index 49 is the 50th step down from 1, so the gain is 1 - 50/100 = 0.5.
    EXPECT_NEAR(second[49], 0.5f, 1e-5f);
    EXPECT_NEAR(second.back(), 0.0f, 1e-6f);
}

TEST(Mixer, PitchResamplesAndMovesThePlayPosition) {
    struct Case {
        const char* name;
        float pitch;
        int clipRate;
        // Clip frames passed after 100 output frames: 100 * pitch * clipRate / kRate. A 24000 Hz
        // clip at pitch 1 gives 100 * 0.5 = 50.
        double framesAfter100;
        float sampleAt10;  // the ramp's value read at output frame 10
    };
    const Case cases[] = {
        {"unity", 1, kRate, 100, 10},
        {"octave up", 2, kRate, 200, 20},
        {"half speed interpolates", 0.5f, kRate, 50, 5},
        {"clip at half the device rate", 1, kRate / 2, 50, 5},
        {"fractional", 1.25f, kRate, 125, 12.5f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Mixer m(MixerSettings{kRate});
        auto clip = RampClip(1000, c.clipRate);
        m.SetClip(0, clip.get());
        m.SetPitch(0, c.pitch);
        m.Play(0, 0);
        MixBlock(m, 1);  // the one-frame ramp-in block
        // The short block has already moved the position, so it goes back to 0. The gain stays at
        // full level, which lets the ramp clip's values come out unscaled.
        m.Seek(0, 0);
        auto out = Channel(MixBlock(m, 100), 0);
        EXPECT_NEAR(m.Frame(0), c.framesAfter100, 1e-9);
        // At pitch 1.25 output frame 10 reads clip position 12.5, halfway between the values 12
        // and 13.
        EXPECT_NEAR(out[10], c.sampleAt10, 1e-4f);
    }
}

TEST(Mixer, LoopWrapsAndOneShotStopsAtTheEnd) {
    struct Case {
        const char* name;
        bool loop;
        bool playing;
        double frame;
    };
    // Both cases mix 50 + 200 = 250 frames of a 100-frame clip. Looped, the position is 250 mod
    // 100 = 50; the one-shot stops and its position returns to 0.
    const Case cases[] = {{"loop wraps", true, true, 50}, {"one-shot ends", false, false, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Mixer m(MixerSettings{kRate});
        auto clip = ConstantClip(0.25f, 100);
        m.SetClip(0, clip.get());
        m.SetLoop(0, c.loop);
        m.Play(0, 0);
        MixBlock(m, 50);  // ramps in
        auto out = Channel(MixBlock(m, 200), 0);
        EXPECT_EQ(m.IsPlaying(0), c.playing);
        EXPECT_DOUBLE_EQ(m.Frame(0), c.frame);
        // The second block began at frame 50, so index 160 lies past the end: the loop still
        // sounds there and the one-shot has left silence.
        EXPECT_NEAR(out[160], c.loop ? 0.25f : 0.0f, 1e-6f);  // frame 210 of the clip's 100
    }
}

TEST(Mixer, SeekReadsFromThePositionAndClamps) {
    Mixer m(MixerSettings{kRate});
    auto clip = RampClip(1000);
    m.SetClip(0, clip.get());
    m.Play(0, 0);
    MixBlock(m, 1);
    m.Seek(0, 300);
    auto out = Channel(MixBlock(m, 4), 0);
    EXPECT_NEAR(out[0], 300, 1e-3f);
    m.Seek(0, -5);
    EXPECT_DOUBLE_EQ(m.Frame(0), 0);
    // The upper limit is the clip's length, 1000, one past the last readable frame 999.
    m.Seek(0, 5000);
    EXPECT_DOUBLE_EQ(m.Frame(0), 1000);
    // Play takes its own start frame and replaces the position the seek left behind.
    m.Play(0, 250);
    EXPECT_DOUBLE_EQ(m.Frame(0), 250);
}

TEST(Mixer, QuietVoicesBeyondTheLimitAreVirtualisedNotCut) {
    MixerSettings settings{kRate};
    // With two audible places for three voices, the mixer has to rank them. Volumes 0.5 and 1.0
    // win and 0.2 is left out.
    settings.maxAudibleVoices = 2;
    Mixer m(settings);
    auto clip = ConstantClip(1.0f, 4800);
    const float volumes[] = {0.2f, 0.5f, 1.0f};
    for (int i = 0; i < 3; ++i) {
        m.SetClip(i, clip.get());
        m.SetVolume(i, volumes[i]);
        m.Play(i, 0);
    }
    MixBlock(m, 480);
    auto out = MixBlock(m, 480);
    EXPECT_TRUE(m.IsVirtual(0));
    EXPECT_FALSE(m.IsVirtual(1));
    EXPECT_FALSE(m.IsVirtual(2));
    EXPECT_EQ(m.AudibleCount(), 2);
    // Only the two audible voices add up: 0.5 + 1.0. A sum of 1.7 would mean the quiet voice was
    // still being mixed.
    EXPECT_NEAR(out[0], 1.5f, 1e-5f);
    EXPECT_DOUBLE_EQ(m.Frame(0), 960);  // it kept time while silent
    EXPECT_TRUE(m.IsPlaying(0));

    m.SetVolume(0, 0.9f);  // now louder than voice 1
    // The ranking is redone in a single block: 0.9 and 1.0 now beat 0.5, so voices 0 and 1 change
    // places.
    MixBlock(m, 480);
    EXPECT_FALSE(m.IsVirtual(0));
    EXPECT_TRUE(m.IsVirtual(1));

    // A virtual one-shot still ends on time.
    m.SetVolume(0, 0.0f);
    // Voice 0 has played 3 * 480 = 1440 frames. Eight more blocks bring it to 5280, past the
    // clip's 4800, although it is inaudible throughout.
    for (int k = 0; k < 8; ++k) MixBlock(m, 480);
    EXPECT_FALSE(m.IsPlaying(0));
}

TEST(Mixer, SpatialBlendPlacesVoicesAgainstTheListener) {
    struct Case {
        const char* name;
        float blend;
        Vector3 position;
        float left, right;
    };
    // Defaults: full level within 10 units, silent beyond 200, hard pan at 20 units.
    const Case cases[] = {
        {"plain stereo ignores the place", 0, {500, 0, 0}, 1, 1},
        {"centred and near", 1, {0, 0, 5}, 1, 1},
        {"hard right, twice the near distance", 1, {20, 0, 0}, 0, 0.5f},
        {"half left", 1, {-10, 0, 0}, 1, 0.5f},
        {"twice the near distance", 1, {0, 20, 0}, 0.5f, 0.5f},
        {"beyond the far distance", 1, {0, 300, 0}, 0, 0},
        {"half blend far away", 0.5f, {0, 300, 0}, 0.5f, 0.5f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Mixer m(MixerSettings{kRate});
        auto clip = ConstantClip(1.0f, kRate);
        m.SetClip(0, clip.get());
        m.SetSpatialBlend(0, c.blend);
        m.SetVoicePosition(0, c.position);
        m.Play(0, 0);
        MixBlock(m, 64);
        auto out = MixBlock(m, 64);
        EXPECT_NEAR(out[0], c.left, 1e-5f);
        EXPECT_NEAR(out[1], c.right, 1e-5f);
    }
}

TEST(Mixer, LowPassAttenuatesAboveTheCutOff) {
    struct Case {
        const char* name;
        float toneHz, cutoffHz;
        // A range rather than one value, since the filter's exact response is not what matters: 5
        // kHz lies about three octaves above 600 Hz and must drop by at least 30 dB.
        double minDb, maxDb;  // output level against the input
    };
    const Case cases[] = {
        {"open passes 5 kHz", 5000, 0, -0.1, 0.1},
        {"22 kHz passes 5 kHz", 5000, 22000, -0.5, 0.5},
        {"600 Hz cuts 5 kHz", 5000, 600, -60, -30},
        {"600 Hz keeps 100 Hz", 100, 600, -0.5, 0.5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Mixer m(MixerSettings{kRate});
        // One second holds a whole number of cycles of either tone, so the loop joins without a
        // click that would add other frequencies.
        auto clip = test::SineClip(c.toneHz, 1.0, 0.5f);
        m.SetClip(0, clip.get());
        m.SetLoop(0, true);
        m.SetLowPass(c.cutoffHz);
        m.Play(0, 0);
        MixBlock(m, 4800);  // past the filter's settling
        // 9600 frames are 0.2 s, which is 20 full cycles at 100 Hz and 1000 at 5 kHz, so no
        // partial cycle skews the RMS.
        auto out = Channel(MixBlock(m, 9600), 0);
        // The reference is the RMS of a sine of amplitude 0.5, which is 0.5 / sqrt(2).
        const double db = test::Decibels(test::Rms(out) / (0.5 / std::sqrt(2.0)));
        EXPECT_GE(db, c.minDb);
        EXPECT_LE(db, c.maxDb);
    }
}

TEST(Mixer, NewClipStopsTheVoiceAndBadSlotsAreIgnored) {
    Mixer m(MixerSettings{kRate, 4});
    auto a = ConstantClip(1.0f, 100);
    auto b = ConstantClip(1.0f, 100);
    m.SetClip(0, a.get());
    m.Play(0, 10);
    // Changing the clip ends playback even though both clips have the same length and content; a
    // new Play is needed to hear it.
    m.SetClip(0, b.get());
    EXPECT_FALSE(m.IsPlaying(0));
    m.Play(0, 0);
    EXPECT_TRUE(m.IsPlaying(0));
    // Slot numbers outside the table must be harmless for setters, and a query on one answers "not
    // playing".
    m.Play(99, 0);
    m.SetVolume(-1, 1);
    EXPECT_FALSE(m.IsPlaying(99));
    m.SetClip(1, nullptr);
    m.Play(1, 0);
    EXPECT_FALSE(m.IsPlaying(1));
}

// A voice at pitch 1 takes the mixer's straight-copy loop; it must give what
// reading the clip frame by frame with linear interpolation gives, with the
// gain ramped over each call from where the last one ended.
TEST(Mixer, UnitPitchGivesTheInterpolatedSamplesAndRampsItsGains) {
    struct Case {
        const char* name;
        int channels;
        int clipFrames;
        bool loop;
        double start;  // clip frame
        int block;     // frames per Mix call
    };
    const Case cases[] = {
        {"mono on the clip's frames", 1, 4000, false, 0, 200},
        {"mono between frames", 1, 4000, false, 10.25, 200},
        {"stereo between frames", 2, 4000, false, 3.5, 200},
        {"looped across the clip's end", 1, 1000, true, 700.5, 300},
        {"calls longer than a mixing block", 2, 8000, false, 1, kMixBlockFrames * 2 + 37},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<float> samples(static_cast<size_t>(c.clipFrames * c.channels));
        // Odd and even samples get different amplitudes, so a stereo clip differs between left and
        // right and a swapped channel or an offset of one sample shows up.
        for (size_t i = 0; i < samples.size(); ++i)
            samples[i] = static_cast<float>(std::sin(0.037 * static_cast<double>(i)) * (i % 2 ? 0.5 : 0.9));
        // Declared before the mixer, which is given only a pointer to it, so the clip is destroyed
        // after the mixer.
        AudioClip clip("tone", kRate, c.channels, samples);
        // The reference for a read at any position. At 999.5 in the 1000-frame loop, i0 is 999 and
        // i1 wraps to 0, so the last sample blends into the first instead of reading past the end.
        auto read = [&](double pos, int channel) {
            const auto i0 = static_cast<int64_t>(std::floor(pos));
            int64_t i1 = i0 + 1;
            if (i1 == c.clipFrames) i1 = 0;
            const float a = clip.Sample(i0, channel), b = clip.Sample(i1, channel);
            return a + (b - a) * static_cast<float>(pos - static_cast<double>(i0));
        };
        Mixer m(MixerSettings{kRate});
        m.SetClip(0, &clip);
        m.SetLoop(0, c.loop);
        m.Play(0, c.start);
        // Ramps in from silence, ramps to a new volume, then holds it.
        const float volumes[] = {0.8f, 0.3f, 0.3f};
        float from = 0;
        double pos = c.start;
        // State carries over between calls: `from` is the gain the last call ended on and `pos`
        // the clip position it reached.
        for (int call = 0; call < 3; ++call) {
            m.SetVolume(0, volumes[call]);
            auto out = MixBlock(m, c.block);
            int wrong = 0;
            // Stops after a few mismatches, since one wrong offset would otherwise report every
            // frame.
            for (int i = 0; i < c.block && wrong < 3; ++i) {
                // The ramp spans the whole call, even one longer than a mixing block. In the first
                // call of 200 frames it rises by 0.8 / 200 = 0.004 a frame and lands on 0.8 at the
                // last.
                const float gain = from + (volumes[call] - from) / static_cast<float>(c.block) * static_cast<float>(i + 1);
                for (int ch = 0; ch < 2; ++ch) {
                    const float want = read(std::fmod(pos + i, c.clipFrames), ch) * gain;
                    if (std::abs(out[static_cast<size_t>(2 * i + ch)] - want) > 1e-6f) {
                        ADD_FAILURE() << "call " << call << " frame " << i << " channel " << ch << ": "
                                      << out[static_cast<size_t>(2 * i + ch)] << " for " << want;
                        ++wrong;
                    }
                }
            }
            from = volumes[call];
            pos = std::fmod(pos + c.block, c.clipFrames);
        }
        // For the looped case: 700.5 + 3 * 300 = 1600.5, which wraps to 600.5.
        EXPECT_NEAR(m.Frame(0), pos, 1e-9);
    }
}

}  // namespace
}  // namespace engine
