/*
 * Writes sounds to temporary files, or hands over their bytes, and checks what AudioClip reads
 * back. WAV samples are compared one by one, while Ogg Vorbis is lossy and is judged by pitch and
 * loudness. Input that cannot be used must give a null clip and a warning, whereas the constructor
 * answers a bad layout with a clip of no frames.
 */
#include "engine/audio/AudioClip.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "engine/core/Log.h"
#include "tests/engine/audio/Signal.h"
#include "tests/support/TestWorld.h"
#include "tools/gen_sounds/SoundWriter.h"

namespace engine {
namespace {

// Samples are interleaved by frame: with two channels, frame 7 of channel 1 is at index 7 * 2 + 1
// = 15. Channel 1 is the negative of channel 0, so swapped channels do not go unnoticed.
std::vector<float> Sine(float hz, int frames, int rate, int channels, float amplitude) {
    std::vector<float> s(static_cast<size_t>(frames * channels));
    for (int i = 0; i < frames; ++i)
        for (int c = 0; c < channels; ++c)
            s[static_cast<size_t>(i * channels + c)] = amplitude * std::sin(2.0f * kPi * hz * static_cast<float>(i) / rate) * (c == 1 ? -1.0f : 1.0f);
    return s;
}

TEST(AudioClip, WavFilesLoadAsFloatAtTheirOwnRate) {
    struct Case {
        const char* name;
        int rate, channels;
    };
    const Case cases[] = {{"mono 22050", 22050, 1}, {"stereo 44100", 44100, 2}, {"mono 48000", 48000, 1}};
    test::TempDir dir;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A tenth of a second at each rate: 2205, 4410 and 4800 frames. The frame count below
        // would differ if the clip were resampled on loading.
        const auto samples = Sine(441, c.rate / 10, c.rate, c.channels, 0.5f);
        const auto path = (dir.Path() / (std::string(c.name) + ".wav")).string();
        ASSERT_TRUE(soundgen::WriteFile(path, soundgen::EncodeWav(samples, c.rate, c.channels)));
        auto clip = AudioClip::Load(path);
        ASSERT_TRUE(clip);
        EXPECT_EQ(clip->SampleRate(), c.rate);
        EXPECT_EQ(clip->Channels(), c.channels);
        EXPECT_EQ(clip->Frames(), c.rate / 10);
        EXPECT_NEAR(clip->Length(), 0.1, 1e-9);
        EXPECT_EQ(clip->Name(), c.name);
        // Frame 0 is zero on both channels and cannot tell them apart; frame 7 can. In the stereo
        // case it holds about 0.213 and -0.213, far more than the tolerance.
        for (int i : {0, 7, c.rate / 20})
            for (int ch = 0; ch < c.channels; ++ch) EXPECT_NEAR(clip->Sample(i, ch), samples[static_cast<size_t>(i * c.channels + ch)], 1.0f / 16384);
    }
}

TEST(AudioClip, OggVorbisDecodesToTheSameTone) {
    const int rate = 44100;
    const auto samples = Sine(440, rate, rate, 1, 0.5f);
    const auto bytes = soundgen::EncodeOgg(samples, rate, 1, 0.4f, 1234);
    ASSERT_FALSE(bytes.empty());
    test::TempDir dir;
    // The capital extension must be recognised too.
    const auto path = (dir.Path() / "tone.OGG").string();
    ASSERT_TRUE(soundgen::WriteFile(path, bytes));
    for (auto clip : {AudioClip::Load(path), AudioClip::LoadOggMemory(bytes.data(), bytes.size(), "tone")}) {
        ASSERT_TRUE(clip);
        EXPECT_EQ(clip->SampleRate(), rate);
        EXPECT_EQ(clip->Channels(), 1);
        EXPECT_NEAR(clip->Length(), 1.0, 0.01);
        // With one channel, the number of frames is also the number of samples, so this range
        // covers the whole clip.
        std::vector<float> data(clip->Data(), clip->Data() + clip->Frames());
        EXPECT_NEAR(test::MeasureFrequency(data, rate), 440.0, 0.5);
        // The RMS of a sine is its amplitude over the square root of 2, here about 0.354.
        EXPECT_NEAR(test::Rms(data), 0.5 / std::sqrt(2.0), 0.02);
    }
}

TEST(AudioClip, UnreadableInputGivesNullAndAWarning) {
    test::TempDir dir;
    const auto garbage = (dir.Path() / "garbage.wav").string();
    // Begins like a WAV file but ends after seven bytes, so neither the extension nor the opening
    // letters are enough to get a clip.
    ASSERT_TRUE(soundgen::WriteFile(garbage, {'R', 'I', 'F', 'F', 1, 2, 3}));
    const auto garbageOgg = (dir.Path() / "garbage.ogg").string();
    ASSERT_TRUE(soundgen::WriteFile(garbageOgg, {'O', 'g', 'g', 'S', 0, 0}));
    const auto surround = (dir.Path() / "surround.wav").string();
    ASSERT_TRUE(soundgen::WriteFile(surround, soundgen::EncodeWav(std::vector<float>(600, 0.1f), 48000, 3)));
    struct Case {
        const char* name;
        std::string path;
        const char* logged;
    };
    // The mp3 file is not created, yet the expected warning is about its extension and not about a
    // missing file.
    const Case cases[] = {
        {"missing file", (dir.Path() / "missing.wav").string(), "missing"},
        {"truncated WAV", garbage, "garbage"},
        {"broken Ogg", garbageOgg, "garbage"},
        {"three channels", surround, "3 channels"},
        {"other extension", (dir.Path() / "tone.mp3").string(), "neither .wav nor .ogg"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        LogCapture log;
        EXPECT_EQ(AudioClip::Load(c.path), nullptr);
        EXPECT_TRUE(log.Contains(LogLevel::Warning, c.logged));
    }
    LogCapture log;
    EXPECT_EQ(AudioClip::LoadWavMemory(nullptr, 0, "empty"), nullptr);
    EXPECT_EQ(AudioClip::LoadOggMemory("xx", 2, "short"), nullptr);
    // One warning for each of the two calls above, the first of which passes a null pointer with
    // size 0.
    EXPECT_EQ(log.Count("AudioClip"), 2);
}

TEST(AudioClip, MadeFromSamplesRefusesBadLayouts) {
    // Thirty samples would make ten frames of three channels, but that layout is refused, as is a
    // rate of 0 on the next line.
    EXPECT_EQ(AudioClip("bad", 48000, 3, std::vector<float>(30)).Frames(), 0);
    EXPECT_EQ(AudioClip("bad", 0, 1, std::vector<float>(30)).Frames(), 0);
    AudioClip odd("odd", 48000, 2, std::vector<float>(31));  // a half frame is dropped
    EXPECT_EQ(odd.Frames(), 15);
}

}  // namespace
}  // namespace engine
