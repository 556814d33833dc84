/*
 * Runs mixers and sources against a null device that records what it is told, so the tests read
 * back voices, buses and written values without any sound. Mixers and sources keep their own
 * settings and pass them to whichever device is current, which is why several tests swap devices
 * midway. The current device is shared by the whole program, so a test that changes it must put it
 * right before its own device goes away.
 */
#include "engine/audio/AudioSource.h"

#include <gtest/gtest.h>

#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/NullAudioDevice.h"
#include "tests/engine/audio/Signal.h"
#include "tests/support/TestWorld.h"

namespace engine {
namespace {

// Member order counts: `system` is initialised from the world and the device, so both must be
// declared before it. The destructor's body runs before any member is destroyed, so the system is
// detached while both still exist.
struct AudioWorld {
    test::TestWorld w;
    NullAudioDevice device;
    int system = AudioSystem::Attach(w.world, device);
    ~AudioWorld() { AudioSystem::Detach(w.world, system, &device); }
};

// Group() gives back the same group when asked twice for a name, while FindGroup() answers null
// for one that is not there. A mixer's root group is called Master whatever the mixer is called,
// yet its bus carries the mixer's name. The chain checked below is Sfx/Entities, then Sfx, then
// the device's master bus.
TEST(AudioMixer, BuildsTheBusTreeOnTheDevice) {
    AudioWorld a;
    auto master = AudioMixer::Create("Master");
    auto sfx = AudioMixer::Create("Sfx", master->MasterGroup());
    auto group = sfx->Group("Entities");
    EXPECT_EQ(sfx->Group("Entities"), group);
    EXPECT_EQ(sfx->FindGroup("Master"), sfx->MasterGroup());
    EXPECT_EQ(sfx->FindGroup("Nope"), nullptr);

    const BusId bus = group->Bus();
    EXPECT_EQ(a.device.BusName(bus), "Sfx/Entities");
    const BusId sfxBus = a.device.BusParent(bus);
    EXPECT_EQ(a.device.BusName(sfxBus), "Sfx");
    EXPECT_EQ(a.device.BusParent(sfxBus), kMasterBus);
    EXPECT_EQ(master->MasterGroup()->Bus(), kMasterBus);
    EXPECT_EQ(group->Bus(), bus);  // bound once
}

TEST(AudioMixer, ExposedParametersDriveGainAndLowPass) {
    AudioWorld a;
    auto master = AudioMixer::Create("Master");
    auto music = AudioMixer::Create("Music", master->MasterGroup());
    ASSERT_TRUE(master->Expose("LowPass", AudioMixer::Parameter::LowPass));
    ASSERT_TRUE(music->Expose("MainVolume", AudioMixer::Parameter::Volume));
    LogCapture log;
    // Music plays into another mixer, so it may not expose a low-pass. The refusal leaves nothing
    // behind, and reading "LowPass" from it fails at the end of the test.
    EXPECT_FALSE(music->Expose("LowPass", AudioMixer::Parameter::LowPass));
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "root mixer"));

    struct Case {
        const char* name;
        AudioMixerPtr mixer;
        const char* parameter;
        float value, stored;
        const char* target;
        const char* written;
    };
    // Values out of range are brought to the nearest limit, not refused: -200 is stored as -80 and
    // 30000 as 22000. The device must receive the stored value, not the one passed in.
    const Case cases[] = {
        {"volume", music, "MainVolume", -12, -12, "Music", "gain"},
        {"volume floor", music, "MainVolume", -200, -80, "Music", "gain"},
        {"low-pass", master, "LowPass", 600, 600, "Master", "lowPass"},
        {"low-pass ceiling", master, "LowPass", 30000, 22000, "Master", "lowPass"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Without this, a write left over from an earlier row could pass for the one expected
        // here.
        a.device.ClearWrites();
        EXPECT_TRUE(c.mixer->SetFloat(c.parameter, c.value));
        float read = 0;
        EXPECT_TRUE(c.mixer->GetFloat(c.parameter, read));
        EXPECT_FLOAT_EQ(read, c.stored);
        ASSERT_FALSE(a.device.WritesOf(c.target, c.written).empty());
        EXPECT_FLOAT_EQ(a.device.WritesOf(c.target, c.written).back(), c.stored);
    }
    float unused = 0;
    // Parameters go by their exposed name, so "MainVolume" works and the kind of parameter,
    // "Volume", does not.
    EXPECT_FALSE(music->SetFloat("Volume", 0));
    EXPECT_FALSE(music->GetFloat("LowPass", unused));
}

TEST(AudioMixer, ValuesSetWithoutADeviceReachTheNextOne) {
    auto master = AudioMixer::Create("Master");
    auto music = AudioMixer::Create("Music", master->MasterGroup());
    music->Expose("MainVolume", AudioMixer::Parameter::Volume);
    {
        test::TestWorld w;
        ASSERT_EQ(AudioDevice::Current(), nullptr);
        // With no device to write to, the value stays in the mixer and reaches the first device
        // when the bus is made there.
        EXPECT_TRUE(music->SetFloat("MainVolume", -30));
        NullAudioDevice first;
        AudioDevice::SetCurrent(&first);
        const BusId bus = music->MasterGroup()->Bus();
        EXPECT_FLOAT_EQ(first.BusGain(bus), -30);
        NullAudioDevice second;  // a device swap makes the buses again
        AudioDevice::SetCurrent(&second);
        music->SetFloat("MainVolume", -6);
        // The whole list is compared: the new device gets a single -6 without the older -30 before
        // it, and the first device hears nothing of the change.
        EXPECT_EQ(second.WritesOf("Music", "gain"), (std::vector<float>{-6}));
        EXPECT_EQ(first.WritesOf("Music", "gain"), (std::vector<float>{-30}));
        // Both devices end with this block, so the current device is cleared before the pointer to
        // one of them is left dangling.
        AudioDevice::SetCurrent(nullptr);
    }
}

// Settings are made before there is a voice, so they must be remembered and applied when Play()
// creates one. Play() without a clip creates none.
TEST(AudioSource, PushesItsSettingsAndPlaysOnItsGroup) {
    AudioWorld a;
    auto sfx = AudioMixer::Create("Sfx");
    auto group = sfx->Group("Voices");
    auto* source = a.w.world.CreateObject("voice")->AddComponent<AudioSource>();
    auto clip = test::ConstantClip(0.1f, 48000);
    source->SetVolume(3);  // clamped
    source->SetPitch(1.5f);
    source->SetLoop(true);
    source->SetOutputAudioMixerGroup(group);
    EXPECT_EQ(source->Voice(), kNoVoice);  // nothing to play yet
    source->Play();
    EXPECT_EQ(source->Voice(), kNoVoice);  // no clip
    source->SetClip(clip);
    source->Play();
    const VoiceId v = source->Voice();
    ASSERT_NE(v, kNoVoice);
    EXPECT_TRUE(a.device.IsPlaying(v));
    EXPECT_FLOAT_EQ(a.device.Volume(v), 1);
    EXPECT_FLOAT_EQ(a.device.Pitch(v), 1.5f);
    EXPECT_TRUE(a.device.Loop(v));
    EXPECT_EQ(a.device.Bus(v), group->Bus());

    // 32 steps of 1/64 s are 0.5 s, and at pitch 1.5 the playing position moves 0.5 * 1.5 = 0.75
    // s.
    a.w.Step(1.0 / 64, 32);  // half a second at pitch 1.5
    EXPECT_NEAR(source->Time(), 0.75, 1e-6);
    source->SetTime(0.1);
    EXPECT_NEAR(source->Time(), 0.1, 1e-9);
    source->Stop();
    EXPECT_FALSE(source->IsPlaying());
}

TEST(AudioSource, DisablingStopsAndDestroyingReleasesTheVoice) {
    AudioWorld a;
    auto* object = a.w.world.CreateObject("voice");
    auto* source = object->AddComponent<AudioSource>();
    source->SetClip(test::ConstantClip(0.1f, 48000));
    source->SetLoop(true);
    source->Play();
    object->SetActive(false);
    EXPECT_FALSE(source->IsPlaying());
    object->SetActive(true);
    source->Play();
    EXPECT_TRUE(source->IsPlaying());
    // Playing again after the object was switched off and on must not leave a second voice on the
    // device.
    EXPECT_EQ(a.device.VoiceCount(), 1);
    a.w.world.Destroy(object);
    // The count is read after a step, so the voice may be released when the world carries out the
    // destruction and not at once in Destroy().
    a.w.Step();
    EXPECT_EQ(a.device.VoiceCount(), 0);
}

TEST(AudioSource, AnotherDeviceGetsANewVoiceWithTheSameSettings) {
    AudioWorld a;
    auto* source = a.w.world.CreateObject("voice")->AddComponent<AudioSource>();
    source->SetClip(test::ConstantClip(0.1f, 48000));
    source->SetVolume(0.25f);
    source->Play();
    NullAudioDevice other;
    AudioDevice::SetCurrent(&other);
    // IsPlaying() answers for the current device, even though the old one has not been told to
    // stop.
    EXPECT_FALSE(source->IsPlaying());  // its voice lives on the old device
    source->Play();
    EXPECT_TRUE(other.IsPlaying(source->Voice()));
    EXPECT_FLOAT_EQ(other.Volume(source->Voice()), 0.25f);
    // `other` is destroyed before `a`, so the first device is made current again before the world
    // is torn down.
    AudioDevice::SetCurrent(&a.device);
}

TEST(AudioSystem, SendsTheListenerAndSpatialSourcesEveryFrame) {
    AudioWorld a;
    auto* ears = a.w.world.CreateObject("camera");
    ears->AddComponent<AudioListener>();
    ears->GetTransform().SetLocalPosition({3, 4, -10});
    auto* object = a.w.world.CreateObject("voice");
    auto* source = object->AddComponent<AudioSource>();
    source->SetClip(test::ConstantClip(0.1f, 48000));
    source->SetSpatialBlend(0.5f);
    source->Play();
    object->GetTransform().SetLocalPosition({7, 0, 0});
    a.w.Step();
    EXPECT_EQ(a.device.ListenerPosition(), Vector3(3, 4, -10));
    // The object was moved after Play(), so x = 7 can arrive only through the per-frame update.
    // "voice 0" is the first voice made on this device.
    EXPECT_EQ(a.device.WritesOf("voice 0", "position").back(), 7.0f);

    source->SetSpatialBlend(0);  // plain stereo: no more position traffic
    object->GetTransform().SetLocalPosition({9, 0, 0});
    a.w.Step();
    // The object now stands at x = 9, but the last recorded position is still 7, which shows that
    // none was sent after the blend went to 0.
    EXPECT_EQ(a.device.WritesOf("voice 0", "position").back(), 7.0f);
}

}  // namespace
}  // namespace engine
