/*
 * Drives the mixer's levels, mutes and low-pass and reads back what reaches the mixers' parameters
 * and the null audio device. MixerWorld gives each case its own world, device and mixer component.
 * The setters store a level and write it out at once as decibels or hertz, unless a mute holds it
 * back; unmuting then writes the stored value. The default volumes wait for the first frame.
 */
#include "game/presentation/SoundMixer.h"

#include <gtest/gtest.h>

#include "engine/audio/AudioSystem.h"
#include "engine/audio/NullAudioDevice.h"
#include "game/presentation/AudioMixers.h"
#include "tests/support/TestWorld.h"

namespace morvex {
namespace {

// Members are built in declaration order: the world and the device must exist before Attach, and
// the system is attached before the mixer component is created. The destructor's body runs before
// the members go, so Detach still has a live world and device.
struct MixerWorld {
    engine::test::TestWorld w;
    engine::NullAudioDevice device;
    int system = engine::AudioSystem::Attach(w.world, device);
    SoundMixer* mixer = w.world.CreateObject("mixer")->AddComponent<SoundMixer>();
    ~MixerWorld() { engine::AudioSystem::Detach(w.world, system, &device); }

    float Read(const engine::AudioMixerPtr& m, const char* parameter) const {
        // Starts at -1, a value no check expects, so a failed read also shows in the comparison.
        float v = -1;
        EXPECT_TRUE(m->GetFloat(parameter, v));
        return v;
    }
    float SfxDb() const { return Read(mixer->sfxMixer, "MainVolume"); }
    float MusicDb() const { return Read(mixer->musicMixer, "MainVolume"); }
    float LowPassHz() const { return Read(mixer->masterMixer, "LowPass"); }
};

TEST(SoundMixer, LevelsMapToDecibelsAndHertz) {
    struct Case {
        const char* name;
        float level;
        float dB, hz;
    };
    // Both scales are linear in the clamped level: dB = -80 + 80 * level and Hz = 600 + 21400 *
    // level, so 0.25 gives -60 dB and 5950 Hz.
    const Case cases[] = {
        {"silent", 0, -80, 600},   {"quarter", 0.25f, -60, 5950}, {"half", 0.5f, -40, 11300},
        {"full", 1, 0, 22000},     {"below 0 clamps", -1, -80, 600}, {"above 1 clamps", 2, 0, 22000},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        MixerWorld m;
        m.mixer->SetSoundVolume(c.level);
        m.mixer->SetMusicVolume(c.level);
        m.mixer->SetLowPass(c.level);
        EXPECT_FLOAT_EQ(m.SfxDb(), c.dB);
        EXPECT_FLOAT_EQ(m.MusicDb(), c.dB);
        EXPECT_FLOAT_EQ(m.LowPassHz(), c.hz);
        EXPECT_FLOAT_EQ(m.mixer->SoundVolume(), c.level);  // stored as given
        // and on the device: the mixers' buses and the master low-pass
        EXPECT_FLOAT_EQ(m.device.WritesOf("Sfx", "gain").back(), c.dB);
        EXPECT_FLOAT_EQ(m.device.WritesOf("Music", "gain").back(), c.dB);
        EXPECT_FLOAT_EQ(m.device.LowPass(), c.hz);
    }
}

TEST(SoundMixer, MuteTable) {
    struct Case {
        const char* name;
        bool muteSounds, muteMusic;
        float sfxDb, musicDb, lowPassHz;
    };
    // Levels: sounds 0.5 (-40 dB), music 0.75 (-20 dB), low-pass 0.5 (11300 Hz),
    // set before the mutes; the low-pass starts open (22000 Hz).
    const Case cases[] = {
        {"nothing muted", false, false, -40, -20, 11300},
        {"sounds muted", true, false, -80, -20, 22000},
        {"music muted", false, true, -40, -80, 11300},
        {"both muted", true, true, -80, -80, 22000},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        MixerWorld m;
        // The mutes come first, so the levels arrive while muted. The low-pass is held back by the
        // sounds' mute, not by the music's: with only music muted it still drops to 11300 Hz.
        m.mixer->SetMuteSounds(c.muteSounds);
        m.mixer->SetMuteMusic(c.muteMusic);
        m.mixer->SetSoundVolume(0.5f);
        m.mixer->SetMusicVolume(0.75f);
        m.mixer->SetLowPass(0.5f);
        EXPECT_FLOAT_EQ(m.SfxDb(), c.sfxDb);
        EXPECT_FLOAT_EQ(m.MusicDb(), c.musicDb);
        EXPECT_FLOAT_EQ(m.LowPassHz(), c.lowPassHz);
        EXPECT_EQ(m.mixer->MuteSounds(), c.muteSounds);
        EXPECT_EQ(m.mixer->MuteMusic(), c.muteMusic);
    }
}

TEST(SoundMixer, UnmutingWritesTheStoredLevelsAndTheLowPass) {
    MixerWorld m;
    m.mixer->SetMuteMusic(true);
    m.mixer->SetMusicVolume(0.5f);
    EXPECT_FLOAT_EQ(m.MusicDb(), -80);  // stored, not applied
    m.mixer->SetMuteMusic(false);
    EXPECT_FLOAT_EQ(m.MusicDb(), -40);

    m.mixer->SetMuteSounds(true);
    m.mixer->SetLowPass(0);
    // Neither this level nor the low-pass before it lands yet; written through, they would read 0
    // dB and 600 Hz.
    m.mixer->SetSoundVolume(1);
    EXPECT_FLOAT_EQ(m.LowPassHz(), 22000);
    EXPECT_FLOAT_EQ(m.SfxDb(), -80);
    m.mixer->SetMuteSounds(false);
    EXPECT_FLOAT_EQ(m.SfxDb(), 0);
    EXPECT_FLOAT_EQ(m.LowPassHz(), 600);  // the value written while muted lands on unmute
}

TEST(SoundMixer, FirstFrameAppliesTheDefaultVolumes) {
    MixerWorld m;
    m.mixer->defaultMusicVolume = 0.25f;
    m.mixer->defaultSoundVolume = 0.5f;
    m.mixer->SetShopAmbiant(0.3f);
    // The defaults are set after the component was added but before its first step, which applies
    // them: 0.25 becomes -60 dB and 0.5 becomes -40 dB.
    m.w.Step();
    EXPECT_FLOAT_EQ(m.mixer->MusicVolume(), 0.25f);
    EXPECT_FLOAT_EQ(m.MusicDb(), -60);
    EXPECT_FLOAT_EQ(m.SfxDb(), -40);
    EXPECT_FLOAT_EQ(m.mixer->ShopAmbiant(), 0.3f);  // stored only
    EXPECT_FLOAT_EQ(m.mixer->shopAmbiant, 0.3f);
    EXPECT_EQ(SoundMixer::Instance(), m.mixer);
    EXPECT_EQ(m.mixer->sfxMixer, AudioMixers::Default().sfx);
}

}  // namespace
}  // namespace morvex
