#pragma once
// SoundMixer: the scene singleton over the master, sound-effect and music
// mixers. The settings mute sounds and music through it; menus and the
// director lower or raise the music; the player writes the shop ambiance.
//
// Levels are 0..1 and reach the mixers' exposed parameters as
//   "MainVolume" = lerp(-80, 0, level) dB     (sound and music mixers)
//   "LowPass"    = lerp(600, 22000, level) Hz (master mixer)
// A muted group stays at -80 dB whatever level is set; unmuting writes the
// stored level again. The low-pass is held back while sounds are muted and
// written when they are unmuted.

#include "engine/audio/AudioMixer.h"
#include "engine/core/Type.h"
#include "game/base/Singleton.h"

namespace morvex {

class SoundMixer : public Singleton<SoundMixer> {
public:
    // mixers (the game's defaults, AudioMixers.h, unless set) ---------------
    engine::AudioMixerPtr masterMixer;
    engine::AudioMixerPtr sfxMixer;
    engine::AudioMixerPtr musicMixer;
    // applied on the first frame
    float defaultMusicVolume = 1;
    float defaultSoundVolume = 1;

    // properties ------------------------------------------------------------
    float MusicVolume() const { return _musicVolume; }
    void SetMusicVolume(float value);
    float SoundVolume() const { return _soundVolume; }
    void SetSoundVolume(float value);
    float LowPass() const { return _lowPass; }
    void SetLowPass(float value);
    float ShopAmbiant() const { return _shopAmbiant; }
    void SetShopAmbiant(float value);
    bool MuteSounds() const { return _muteSounds; }
    void SetMuteSounds(bool value);
    bool MuteMusic() const { return _muteMusic; }
    void SetMuteMusic(bool value);

    // The mutes first, then the levels of the groups that are not muted.
    void UpdateMixer();

    static void Describe(engine::TypeBuilder<SoundMixer>& t);

    // The serialised halves of the properties; the setters write both.
    float musicVolume = 1, soundVolume = 1, lowPass = 1, shopAmbiant = 1;
    bool muteSounds = false, muteMusic = false;

protected:
    void OnWake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnStart() override;

private:
    // The stored sound and music switches, applied whenever the settings are.
    void OnPreferencesUpdate();
    void WriteSoundVolume();
    void WriteMusicVolume();
    void WriteLowPass();

    float _musicVolume = 1, _soundVolume = 1, _lowPass = 1, _shopAmbiant = 1;
    bool _muteSounds = false, _muteMusic = false;
};

}  // namespace morvex
