/*
 * Keeps the volume, low-pass and mute settings and writes them to the mixers' exposed parameters.
 * Each property has a serialised half and a private half: OnWake copies the first into the second,
 * and the setters then write both. The Write methods read the private half and skip a muted group,
 * while UpdateMixer applies mutes and levels together. Preference updates arrive through an event
 * held only while the component is enabled.
 */
#include "game/presentation/SoundMixer.h"

#include "engine/audio/Mixer.h"
#include "engine/core/Fields.h"
#include "engine/core/Math.h"
#include "game/core/Preferences.h"
#include "game/presentation/AudioMixers.h"

namespace morvex {

namespace {
constexpr const char* kMainVolume = "MainVolume";
constexpr const char* kLowPass = "LowPass";
}  // namespace

void SoundMixer::Describe(engine::TypeBuilder<SoundMixer>& t) {
    t.Field("defaultMusicVolume", &SoundMixer::defaultMusicVolume);
    t.Field("defaultSoundVolume", &SoundMixer::defaultSoundVolume);
    t.Field("musicVolume", &SoundMixer::musicVolume);
    t.Field("soundVolume", &SoundMixer::soundVolume);
    t.Field("lowPass", &SoundMixer::lowPass);
    t.Field("shopAmbiant", &SoundMixer::shopAmbiant);
    t.Field("muteSounds", &SoundMixer::muteSounds);
    t.Field("muteMusic", &SoundMixer::muteMusic);
}

void SoundMixer::OnWake() {
    Singleton<SoundMixer>::OnWake();
    const AudioMixers& defaults = AudioMixers::Default();
    // A mixer assigned before waking is kept; only empty ones take the default.
    if (!masterMixer) masterMixer = defaults.master;
    if (!sfxMixer) sfxMixer = defaults.sfx;
    if (!musicMixer) musicMixer = defaults.music;
    // Serialised values are the starting point of the properties.
    _musicVolume = musicVolume, _soundVolume = soundVolume, _lowPass = lowPass, _shopAmbiant = shopAmbiant;
    _muteSounds = muteSounds, _muteMusic = muteMusic;
}

void SoundMixer::OnEnable() {
    Singleton<SoundMixer>::OnEnable();
    // Removing first leaves a single subscription even if one was already there.
    Preferences::onPreferencesUpdate.Remove(this, &SoundMixer::OnPreferencesUpdate);
    Preferences::onPreferencesUpdate.Add(this, &SoundMixer::OnPreferencesUpdate);
}

void SoundMixer::OnDisable() {
    Preferences::onPreferencesUpdate.Remove(this, &SoundMixer::OnPreferencesUpdate);
    Singleton<SoundMixer>::OnDisable();
}

void SoundMixer::OnPreferencesUpdate() {
    SetMuteSounds(Preferences::soundOff());
    SetMuteMusic(Preferences::musicOff());
}

void SoundMixer::OnStart() {
    // The default levels replace the serialised music and sound volumes copied in OnWake, whereas
    // the low-pass and the mutes keep their serialised values.
    SetMusicVolume(defaultMusicVolume);
    SetSoundVolume(defaultSoundVolume);
    UpdateMixer();
}

void SoundMixer::WriteSoundVolume() {
    // Level 0.5 becomes -40 dB. While muted nothing is written, but the setter has already stored
    // the level for later.
    if (!_muteSounds && sfxMixer) sfxMixer->SetFloat(kMainVolume, engine::Lerp(-80.0f, 0.0f, _soundVolume));
}

void SoundMixer::WriteMusicVolume() {
    if (!_muteMusic && musicMixer) musicMixer->SetFloat(kMainVolume, engine::Lerp(-80.0f, 0.0f, _musicVolume));
}

void SoundMixer::WriteLowPass() {
    // Level 0.5 becomes 11300 Hz. The sound mute decides here; muting music does not hold the
    // filter back.
    if (!_muteSounds && masterMixer) masterMixer->SetFloat(kLowPass, engine::Lerp(600.0f, 22000.0f, _lowPass));
}

void SoundMixer::SetMusicVolume(float value) {
    // Assigning `musicVolume` directly would change neither the getter's value nor the mixer, so
    // go through the setter.
    _musicVolume = musicVolume = value;
    WriteMusicVolume();
}

void SoundMixer::SetSoundVolume(float value) {
    _soundVolume = soundVolume = value;
    WriteSoundVolume();
}

void SoundMixer::SetLowPass(float value) {
    _lowPass = lowPass = value;
    WriteLowPass();
}

// Only stored for readers of ShopAmbiant(); no mixer parameter is written.
void SoundMixer::SetShopAmbiant(float value) { _shopAmbiant = shopAmbiant = value; }

void SoundMixer::SetMuteSounds(bool value) {
    _muteSounds = muteSounds = value;
    UpdateMixer();
}

void SoundMixer::SetMuteMusic(bool value) {
    _muteMusic = muteMusic = value;
    UpdateMixer();
}

void SoundMixer::UpdateMixer() {
    // Muted groups are silenced here, and the Write calls below skip them, so no stored level
    // overwrites the silence.
    if (_muteSounds && sfxMixer) sfxMixer->SetFloat(kMainVolume, engine::kSilentDecibels);
    if (_muteMusic && musicMixer) musicMixer->SetFloat(kMainVolume, engine::kSilentDecibels);
    WriteSoundVolume();
    WriteMusicVolume();
    // A low-pass set while sounds were muted was only stored: it lands now.
    WriteLowPass();
}

}  // namespace morvex
