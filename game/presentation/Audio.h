#pragma once
// Audio: one pooled voice, an audio source on a template that the audio
// service (AudioManager.h) spawns from the pool for each sound or music.
//
//   resting in the pool -> enabled (silent, playing flag set) -> audible
//   after the end-of-frame fade-in -> fading (each transition replaces the
//   last) -> stopping (flag cleared, delayed stop pending) -> stopped
//   (onStop raised; the service returns the voice to the pool).
//
// - Fades run in unscaled time, each step at most 0.1 s, so a long hitch
//   stretches a fade instead of jumping it. SetVolume(v, 0) sets the volume at
//   once and ends a running fade.
// - A one-shot stops itself after its clip's length in game time (so not
//   while the game is paused); delayed stops wait real seconds.
// - While a parent is set the voice moves 35 % of the way to it every frame
//   (late phase); a hidden parent fades it out (and stops it, with
//   stopWhenParentHidden). A destroyed parent leaves it playing where it is.
// - Hold a voice as engine::Ref<Audio>::Stamped (AudioManager hands those
//   out): once the voice is back in the pool the handle reads null, so calls
//   through a stale handle do nothing.
// Main thread only.

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/core/Type.h"
#include "game/base/Recyclable.h"

namespace morvex {

class Audio : public Recyclable {
public:
    // state -----------------------------------------------------------------
    engine::Ref<engine::AudioSource> source;  // the template's audio source (found on wake when unset)
    engine::Event<Audio*> onStop;
    float fadeInDuration = 0.1f;
    float fadeOutDuration = 3.0f;  // also the delay before a stop
    float fadeOutVolume = 0.0f;
    float fadeInVolume = 1.0f;
    bool isPlaying = false;
    engine::Ref<engine::Object> parent;
    bool stopWhenParentHidden = true;
    engine::RoutineHandle volumeCoroutine;

    // playing ---------------------------------------------------------------
    void Play(engine::AudioClipPtr audioClip, engine::AudioMixerGroupPtr mixerGroup = nullptr, bool loop = false, float startTime = 0);
    void PlayLoop(engine::AudioClipPtr audioClip, engine::AudioMixerGroupPtr mixerGroup = nullptr, float startTime = 0);
    void InitAudio(engine::AudioClipPtr audioClip, engine::AudioMixerGroupPtr mixerGroup = nullptr);
    void PlayFromStart();
    engine::AudioClipPtr Clip() const;

    // settings --------------------------------------------------------------
    void SetTransformParent(engine::Object* newParent);
    void SetFadeDuration(float fadeIn, float fadeOut);
    void SetFadeVolume(float fadeOut, float fadeIn);  // fade-out volume first

    // fades and stops -------------------------------------------------------
    void FadeIn();
    void FadeIn(float volume);
    void FadeOut();
    void FadeOut(float volume, bool stopAfterFadeOut = false);
    void FadeOutAndStop();
    void SetVolume(float volume, float transitionDuration = 0.5f);
    // The delay given is not used: fadeOutDuration while audible, else the end of this frame.
    void StopAfterDelay(float delay);
    // True while a delayed stop is pending.
    bool IsStopping() const { return stopCoroutine.IsRunning(); }
    // Calls off a pending delayed stop (the service revives a music that is fading out).
    void CancelStop();
    // onStop is raised whatever `sendEvent` says: the service's bookkeeping relies on it.
    void Stop(bool sendEvent = true);

    static void Describe(engine::TypeBuilder<Audio>& t);

protected:
    void OnWake() override;
    void OnEnable() override;
    void OnLateFrame() override;

private:
    engine::Routine FadeInAtEndOfFrame();
    engine::Routine OneShotRoutine(engine::AudioClipPtr audioClip, engine::AudioMixerGroupPtr mixerGroup, float startTime);
    engine::Routine VolumeTransitionCoroutine(float target, float duration);
    engine::Routine StopAfterDelayCoroutine(float delay);
    void FollowParent();

    engine::RoutineHandle stopCoroutine;
};

}  // namespace morvex
