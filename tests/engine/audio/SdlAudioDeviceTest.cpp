// The SDL backend heard through SDL's "disk" driver: the mixed output goes to
// a file, which is read back and measured.
#include "engine/audio/SdlAudioDevice.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <fstream>

#include "engine/audio/AudioMixer.h"
#include "tests/engine/audio/Signal.h"
#include "tests/support/TestWorld.h"

namespace engine {
namespace {

constexpr int kRate = 48000;

// Plays `clip` looped through a fresh disk-driver device for at least
// `seconds`, then returns the file's left channel past the first `skip` s.
struct DiskRun {
    float busDb = 0;
    float lowPassHz = 0;
    float volume = 1;
};

std::vector<float> RecordOnDisk(const AudioClipPtr& clip, const DiskRun& run, double seconds, double skip) {
    test::TempDir dir;
    const auto file = (dir.Path() / "out.raw").string();
    setenv("SDL_AUDIODRIVER", "disk", 1);
    setenv("SDL_DISKAUDIOFILE", file.c_str(), 1);
    setenv("SDL_DISKAUDIODELAY", "0", 1);  // as fast as the mixer goes
    std::vector<float> left;
    {
        SdlAudioDevice::Options options;
        options.sampleRate = kRate;
        options.startPaused = true;
        auto device = SdlAudioDevice::Open(options);
        if (!device) {
            ADD_FAILURE() << "the disk driver did not open";
            return left;
        }
        EXPECT_EQ(device->SampleRate(), kRate);
        const BusId bus = device->CreateBus("Sfx");
        device->SetBusGain(bus, run.busDb);
        if (run.lowPassHz > 0) device->SetLowPass(run.lowPassHz);
        const VoiceId v = device->CreateVoice();
        device->SetClip(v, clip);
        device->SetLoop(v, true);
        device->SetBus(v, bus);
        device->SetVolume(v, run.volume);
        device->Play(v, 0);
        EXPECT_TRUE(device->IsPlaying(v));  // as asked, before the audio side has seen it
        device->Flush();
        device->Pause(false);
        const auto frames = static_cast<int64_t>(seconds * kRate);
        EXPECT_TRUE(device->WaitForMixedFrames(frames, 30.0));
        EXPECT_TRUE(device->IsPlaying(v));
        EXPECT_GT(device->Position(v), 0.0);
        EXPECT_LT(device->Position(v), clip->Length());
    }  // closing the device flushes the file
    unsetenv("SDL_DISKAUDIOFILE");
    unsetenv("SDL_DISKAUDIODELAY");
    setenv("SDL_AUDIODRIVER", "dummy", 1);

    std::ifstream in(file, std::ios::binary);
    std::vector<char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::vector<float> stereo(bytes.size() / sizeof(float));
    std::memcpy(stereo.data(), bytes.data(), stereo.size() * sizeof(float));
    auto channel = test::Channel(stereo, 0);
    // SDL's thread writes silence while the device is still paused, as much
    // as it likes on a busy machine: the mix starts at the first sound.
    const auto sound = std::find_if(channel.begin(), channel.end(), [](float x) { return x != 0; });
    const auto first = static_cast<size_t>(sound - channel.begin()) + static_cast<size_t>(skip * kRate);
    EXPECT_GT(channel.size(), first + kRate / 2);
    if (channel.size() > first) left.assign(channel.begin() + static_cast<std::ptrdiff_t>(first), channel.end());
    return left;
}

TEST(SdlAudioDevice, DiskDriverCarriesA440HzToneAtItsLevel) {
    struct Case {
        const char* name;
        DiskRun run;
        double rms;
    };
    const double full = 0.5 / std::sqrt(2.0);
    const Case cases[] = {
        {"unity", {0, 0, 1}, full},
        {"bus at -6 dB", {-6.0206f, 0, 1}, full / 2},
        {"quarter volume", {0, 0, 0.25f}, full / 4},
    };
    auto tone = test::SineClip(440, 1.0, 0.5f, kRate);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto out = RecordOnDisk(tone, c.run, 1.5, 0.1);
        ASSERT_FALSE(out.empty());
        EXPECT_NEAR(test::MeasureFrequency(out, kRate), 440.0, 0.2);
        EXPECT_NEAR(test::Rms(out), c.rms, c.rms * 0.01);
        EXPECT_NEAR(test::ToneLevel(out, 440, kRate), c.rms * std::sqrt(2.0), c.rms * 0.03);
    }
}

TEST(SdlAudioDevice, LowPassAt600HzAttenuatesA5kHzTone) {
    auto tone = test::SineClip(5000, 1.0, 0.5f, kRate);
    auto open = RecordOnDisk(tone, {0, 22000, 1}, 1.0, 0.1);
    auto closed = RecordOnDisk(tone, {0, 600, 1}, 1.0, 0.1);
    ASSERT_FALSE(open.empty());
    ASSERT_FALSE(closed.empty());
    const double attenuation = test::Decibels(test::Rms(closed) / test::Rms(open));
    EXPECT_LT(attenuation, -30.0);  // a 12 dB/octave filter 3 octaves below: about -37 dB
    EXPECT_NEAR(test::Decibels(test::Rms(open) / (0.5 / std::sqrt(2.0))), 0.0, 0.5);
}

TEST(SdlAudioDevice, HandsBackPlayStateOnceTheAudioSideHasIt) {
    test::TempDir dir;
    const auto file = (dir.Path() / "out.raw").string();
    setenv("SDL_AUDIODRIVER", "disk", 1);
    setenv("SDL_DISKAUDIOFILE", file.c_str(), 1);
    setenv("SDL_DISKAUDIODELAY", "0", 1);
    {
        auto device = SdlAudioDevice::Open();
        ASSERT_TRUE(device);
        auto shortClip = test::ConstantClip(0.1f, kRate / 100);  // 10 ms
        VoiceId v = device->CreateVoice();
        device->SetClip(v, shortClip);
        device->Play(v, 0);
        device->Flush();
        const int64_t after = device->MixedFrames() + 4 * device->BufferFrames();
        ASSERT_TRUE(device->WaitForMixedFrames(after, 30.0));
        EXPECT_FALSE(device->IsPlaying(v));  // the one-shot ended on the audio side
        EXPECT_EQ(device->Position(v), 0.0);
        device->DestroyVoice(v);
        device->Update(0);  // frees the retired clip once applied
        EXPECT_FALSE(device->IsVoice(v));
    }
    unsetenv("SDL_DISKAUDIOFILE");
    unsetenv("SDL_DISKAUDIODELAY");
    setenv("SDL_AUDIODRIVER", "dummy", 1);
}

}  // namespace
}  // namespace engine
