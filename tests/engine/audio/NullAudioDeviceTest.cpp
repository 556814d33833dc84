/*
 * Checks the device that makes no sound but keeps voice state as if it did. Time moves only
 * through Update, which advances playing voices by the step times their pitch, with positions in
 * seconds. Voices are reached through handles that go stale on destruction, and parameter writes
 * are recorded by target and parameter name so that tests can read back their order.
 */
#include "engine/audio/NullAudioDevice.h"

#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "tests/engine/audio/Signal.h"

namespace engine {
namespace {

// Position is start + frames / 64 * pitch, in seconds. The loop case runs 80 / 64 = 1.25 s and
// wraps to 0.25; the one-shot takes 65 steps, one more than the clip's 64, to be past its end.
TEST(NullAudioDevice, PlayPositionsAdvanceWithTheClockAndPitch) {
    struct Case {
        const char* name;
        bool loop;
        float pitch;
        double start;
        int frames;  // of 1/64 s
        bool playing;
        double position;
    };
    // A one-second clip.
    const Case cases[] = {
        {"half way", false, 1, 0, 32, true, 0.5},
        {"from a start time", false, 1, 0.25, 16, true, 0.5},
        {"double pitch", false, 2, 0, 16, true, 0.5},
        {"one-shot ends and rewinds", false, 1, 0, 65, false, 0},
        {"loop wraps", true, 1, 0, 80, true, 0.25},
        {"pitch zero holds", false, 0, 0.5, 100, true, 0.5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        NullAudioDevice device;
        auto clip = test::ConstantClip(0.1f, 48000);
        VoiceId v = device.CreateVoice();
        device.SetClip(v, clip);
        device.SetLoop(v, c.loop);
        device.SetPitch(v, c.pitch);
        device.Play(v, c.start);
        // A step of 1/64 s is exact in binary, so adding it up many times brings no rounding
        // drift.
        for (int i = 0; i < c.frames; ++i) device.Update(1.0f / 64);
        EXPECT_EQ(device.IsPlaying(v), c.playing);
        EXPECT_NEAR(device.Position(v), c.position, 1e-9);
    }
}

TEST(NullAudioDevice, StaleHandlesDoNothing) {
    NullAudioDevice device(2);
    auto clip = test::ConstantClip(0.1f, 48000);
    VoiceId old = device.CreateVoice();
    device.DestroyVoice(old);
    VoiceId reused = device.CreateVoice();  // same slot, new generation
    // The slot is the same but the handles differ, which is what lets the device tell the old
    // owner from the new one.
    ASSERT_NE(old, reused);
    device.SetClip(reused, clip);
    device.SetVolume(reused, 0.5f);
    device.Play(reused, 0);
    // Each call through the old handle would leave a mark if it reached the reused slot: playback
    // stopped, volume 1.0, position 0.9 or the voice gone.
    device.Stop(old);
    device.SetVolume(old, 1.0f);
    device.Seek(old, 0.9);
    device.DestroyVoice(old);
    EXPECT_FALSE(device.IsVoice(old));
    EXPECT_TRUE(device.IsPlaying(reused));
    EXPECT_FLOAT_EQ(device.Volume(reused), 0.5f);
    EXPECT_DOUBLE_EQ(device.Position(reused), 0);
    EXPECT_EQ(device.Clip(old), nullptr);
    EXPECT_FALSE(device.IsPlaying(kNoVoice));
}

TEST(NullAudioDevice, FullTableRefusesWithOneWarning) {
    NullAudioDevice device(2);
    EXPECT_NE(device.CreateVoice(), kNoVoice);
    EXPECT_NE(device.CreateVoice(), kNoVoice);
    // Capturing starts once the table is full, so both refused calls fall inside it and yet only
    // one message is counted.
    LogCapture log;
    EXPECT_EQ(device.CreateVoice(), kNoVoice);
    EXPECT_EQ(device.CreateVoice(), kNoVoice);
    EXPECT_EQ(log.Count("all 2 voices are in use"), 1);
    EXPECT_EQ(device.VoiceCount(), 2);
}

TEST(NullAudioDevice, RecordsEveryParameterWrite) {
    NullAudioDevice device;
    const BusId sfx = device.CreateBus("Sfx");
    const BusId group = device.CreateBus("Sfx/Entities", sfx);
    EXPECT_EQ(device.BusParent(group), sfx);
    EXPECT_EQ(device.FindBus("Sfx/Entities"), group);
    device.SetBusGain(sfx, -80);
    // The getter gives just the latest value, while the record keeps both writes in order, even
    // though -12 replaces -80 at once.
    device.SetBusGain(sfx, -12);
    device.SetLowPass(600);
    EXPECT_EQ(device.WritesOf("Sfx", "gain"), (std::vector<float>{-80, -12}));
    EXPECT_EQ(device.WritesOf("Master", "lowPass"), (std::vector<float>{600}));
    EXPECT_FLOAT_EQ(device.BusGain(sfx), -12);
    EXPECT_FLOAT_EQ(device.LowPass(), 600);

    VoiceId v = device.CreateVoice();
    // Drops the earlier writes, so the lists below hold just what follows.
    device.ClearWrites();
    device.SetVolume(v, 2.0f);  // no upper clamp at the device: sources clamp
    device.SetVolume(v, -1.0f);
    device.SetBus(v, group);
    // The unknown bus is recorded as 0, the bus really used, not as the 99 asked for. In the same
    // way the volume of -1 above is recorded as 0.
    device.SetBus(v, 99);  // not a bus: the master
    EXPECT_EQ(device.WritesOf("voice 0", "volume"), (std::vector<float>{2, 0}));
    EXPECT_EQ(device.WritesOf("voice 0", "bus"), (std::vector<float>{static_cast<float>(group), 0}));
}

TEST(NullAudioDevice, PlayWithoutAClipAndSeekClampToTheClip) {
    NullAudioDevice device;
    VoiceId v = device.CreateVoice();
    device.Play(v, 0);
    EXPECT_FALSE(device.IsPlaying(v));
    device.SetClip(v, test::ConstantClip(0.1f, 24000));  // half a second
    // The start time is past the end of a clip of 24000 / 48000 = 0.5 s, so it is cut to 0.5. The
    // voice still counts as playing until an Update moves it on.
    device.Play(v, 2.0);
    EXPECT_DOUBLE_EQ(device.Position(v), 0.5);
    device.Seek(v, -1);
    EXPECT_DOUBLE_EQ(device.Position(v), 0);
    device.Seek(v, 0.2);
    EXPECT_DOUBLE_EQ(device.Position(v), 0.2);
    EXPECT_TRUE(device.IsPlaying(v));
    // A different clip object stops the voice even when its samples are equal.
    device.SetClip(v, test::ConstantClip(0.1f, 24000));
    EXPECT_FALSE(device.IsPlaying(v));
}

}  // namespace
}  // namespace engine
