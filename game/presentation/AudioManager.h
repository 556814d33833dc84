#pragma once
// AudioManager: the scene singleton every sound effect and music plays
// through. Each plays on its own pooled voice (Audio.h), spawned from the
// object pool and returned to it when the voice stops; the playing voices are
// kept in two lists, sounds and musics (the first music is "the current
// music" for other subsystems).
//
// Music rules:
// - solo: every other music fades out and stops;
// - overlay: the others drop to a set volume and keep playing, and come back
//   when the overlay stops;
// - synchronized: starts at the play position of the previous synchronized one;
// - intro: played once before its music, which then starts at once. A newer
//   music request calls off an intro still waiting (and fades its voice out).
// - asking for a clip that already plays (even one fading out) brings that
//   voice back to its fade-in volume; no second voice starts.
// The user's sound and music settings act on the mixer (SoundMixer.h).
//
// Voices come back as engine::Ref<Audio> made with Stamped(): null when none
// could be spawned, and null again once the voice is back in the pool.
// Main thread only; intro routines resume after physics steps.

#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioMixer.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/core/Type.h"
#include "game/base/Singleton.h"
#include "game/presentation/Audio.h"
#include "game/presentation/Music.h"
#include "game/presentation/SoundMixer.h"

namespace morvex {

using AudioRef = engine::Ref<Audio>;

class AudioManager : public Singleton<AudioManager> {
public:
    // authored ----------------------------------------------------------------
    engine::Ref<Audio> sfxPrefab;    // template of sound voices
    engine::Ref<Audio> musicPrefab;  // template of music voices
    engine::Ref<SoundMixer> mixer;
    engine::AudioMixerGroupPtr sfxMixerGroup;                  // the game's "Sounds" group unless set
    std::vector<engine::AudioMixerGroupPtr> musicMixerGroups;  // channels; the game's two unless set
    // state -----------------------------------------------------------------
    std::vector<engine::Ref<Audio>> currentSounds;  // spawn order
    std::vector<engine::Ref<Audio>> currentMusics;  // spawn order
    bool muteEntities = false;                      // entities make no sounds; every game-state change clears it
    engine::Ref<Audio> currentSyncedMusic;

    // sounds ----------------------------------------------------------------
    AudioRef PlaySound(engine::AudioClipPtr audioClip, bool loop = false, float fadeInDuration = 0, float fadeOutDuration = 0.25f);
    AudioRef PlaySound(engine::AudioClipPtr audioClip, engine::AudioMixerGroupPtr mixerGroup, bool loop, float fadeInDuration = 0,
                       float fadeOutDuration = 0.25f);
    AudioRef PlaySound(engine::AudioClipPtr audioClip, engine::Object* parent, engine::AudioMixerGroupPtr mixerGroup, bool loop,
                       float fadeInDuration = 0, float fadeOutDuration = 0.25f);
    bool IsPlaying(const engine::AudioClipPtr& audioClip) const;
    void StopSound(const engine::AudioClipPtr& audioClip);
    void StopAllSounds();
    void FadeOutAllSounds(float fadeOutDuration);

    // musics ----------------------------------------------------------------
    AudioRef PlayMusic(Music* music, bool playIntro = true, bool fadeIn = true);
    AudioRef PlayMusic(engine::AudioClipPtr audioClip, float startTime = 0, float fadeInDuration = 0.5f, float fadeOutDuration = 3,
                       bool stopAfterFadeOut = true);
    AudioRef PlaySoloMusic(engine::AudioClipPtr audioClip, float startTime = 0, float fadeInDuration = 0.5f, float fadeOutDuration = 3);
    AudioRef PlayOverlayMusic(engine::AudioClipPtr audioClip, float startTime = 0, float overlayedVolume = 0.5f,
                              float fadeInDuration = 0.5f, float fadeOutDuration = 3);
    AudioRef PlaySynchronizedMusic(engine::AudioClipPtr audioClip, float fadeInDuration = 0.5f, float fadeOutDuration = 3);
    // The basic start on a chosen music channel (a scene's background music).
    AudioRef PlayMusicOnChannel(engine::AudioClipPtr audioClip, int channel, float startTime, float fadeInDuration, float fadeOutDuration,
                                bool stopAfterFadeOut);
    float GetCurrentSyncedMusicTime() const;
    void StopMusic(Music* music);
    void FadeOutAllMusics(Audio* exceptMusic = nullptr, float volume = 0, bool preventStop = false);
    void FadeOutAllMusicsExcept(Audio* exceptMusic = nullptr) { FadeOutAllMusics(exceptMusic, 0, false); }
    void FadeOutAllMusicsWithDuration(float fadeOutDuration);
    void FadeInAllMusics();
    void FadeInAllMusics(float fadeInDuration, Audio* exceptMusic = nullptr);
    void SetAllMusicsVolume(float volume, float transitionDuration = 0.5f);
    // True while an intro waits for its music.
    bool IsIntroPending() const;

    // inner steps -----------------------------------------------------------
    Audio* SpawnSound(engine::Vector3 position);
    Audio* SpawnMusic();
    Audio* SpawnAudio(Audio* prefab, engine::Vector3 position);
    engine::AudioMixerGroupPtr SelectChannel(int channel) const;
    void OnSoundStops(Audio* sound);
    void OnMusicStops(Audio* music);

    static void Describe(engine::TypeBuilder<AudioManager>& t);

protected:
    void OnWake() override;

private:
    engine::Routine MusicIntroRoutine(Music* music, engine::Ref<Music> record);
    Audio* StartMusic(engine::AudioClipPtr audioClip, int channel, float startTime, float fadeInDuration, float fadeOutDuration);
    Audio* FindMusic(const engine::AudioClipPtr& audioClip) const;
    void CancelPendingIntros();
    static std::vector<Audio*> Live(const std::vector<engine::Ref<Audio>>& list);

    struct Intro {
        engine::RoutineHandle routine;
        engine::Ref<Audio> voice;
    };
    std::vector<Intro> intros_;
    engine::Ref<Audio> introVoice_;  // set by an intro routine's first step
    bool inIntro_ = false;  // the intro routine's own requests do not call it off
};

}  // namespace morvex
