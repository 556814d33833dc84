/*
 * Runs one voice from its silent start through fades to its stop. Play starts a clip as a loop or
 * as a routine that ends itself, and the fade methods all go through SetVolume, which keeps a
 * single volume routine alive. Endings meet in Stop, which empties the source and raises onStop.
 * The isPlaying flag drops as soon as an ending is decided, before the sound is gone, and the
 * parent check relies on that.
 */
#include "game/presentation/Audio.h"

#include <algorithm>
#include <exception>

#include "engine/core/Fields.h"
#include "engine/core/Log.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/Time.h"
#include "game/presentation/AudioManager.h"

namespace morvex {

void Audio::Describe(engine::TypeBuilder<Audio>& t) {
    t.Base<Recyclable>();
    t.Field("source", &Audio::source);
    t.Field("fadeInDuration", &Audio::fadeInDuration);
    t.Field("fadeOutDuration", &Audio::fadeOutDuration);
    t.Field("fadeOutVolume", &Audio::fadeOutVolume);
    t.Field("fadeInVolume", &Audio::fadeInVolume);
    t.Field("stopWhenParentHidden", &Audio::stopWhenParentHidden);
}

void Audio::OnWake() {
    if (!source) source = GetComponent<engine::AudioSource>();
    Recyclable::OnWake();
}

// ---------------------------------------------------------------------------
// lifecycle

void Audio::OnEnable() {
    Recyclable::OnEnable();
    // Silent from the start, so nothing is heard at full volume before the fade-in begins.
    if (engine::AudioSource* s = source.Get()) s->SetVolume(0);
    isPlaying = true;
    // The caller has the rest of the frame to set the fade values and start the clip.
    StartRoutine(FadeInAtEndOfFrame());
}

engine::Routine Audio::FadeInAtEndOfFrame() {
    co_await engine::EndOfFrame{};
    // The fade values are read after the wait, so what the caller set during the frame counts.
    SetVolume(fadeInVolume, fadeInDuration);
}

void Audio::OnLateFrame() {
    // The address still tells a destroyed parent from one never set, which lets FollowParent clear
    // it.
    if (parent.Address() != nullptr) FollowParent();
}

void Audio::FollowParent() {
    engine::Object* p = parent.Get();
    if (!p) {
        parent.Reset();  // destroyed: stay where we are
        return;
    }
    engine::Transform& t = GetTransform();
    // A fixed share per frame, whatever the frame's length: from 10 units away the gap shrinks to
    // 6.5, then to 4.225.
    t.SetPosition(engine::Lerp(t.Position(), p->GetTransform().Position(), 0.35f));
    if (p->ActiveInHierarchy() || !isPlaying) return;
    if (stopWhenParentHidden) {
        // Cleared first, so the check above returns on later frames and the fade and the stop are
        // started only once.
        isPlaying = false;
        SetVolume(0, fadeOutDuration);
        StopAfterDelay(fadeOutDuration);
    } else {
        SetVolume(fadeOutVolume, fadeOutDuration);
    }
}

// ---------------------------------------------------------------------------
// playing

void Audio::Play(engine::AudioClipPtr audioClip, engine::AudioMixerGroupPtr mixerGroup, bool loop, float startTime) {
    if (!GetObject() || !GetObject()->ActiveInHierarchy()) return;
    if (loop) {
        PlayLoop(std::move(audioClip), std::move(mixerGroup), startTime);
        return;
    }
    StartRoutine(OneShotRoutine(std::move(audioClip), std::move(mixerGroup), startTime));
}

engine::Routine Audio::OneShotRoutine(engine::AudioClipPtr audioClip, engine::AudioMixerGroupPtr mixerGroup, float startTime) {
    if (!audioClip) {
        // With no clip the voice still goes through Stop, so onStop is raised and its listeners
        // are not left waiting. PlayLoop simply returns in this case.
        Stop(false);
        co_return;
    }
    InitAudio(audioClip, mixerGroup);
    if (engine::AudioSource* s = source.Get()) {
        s->Play();
        s->SetTime(startTime);
        s->SetLoop(false);
    }
    // The clip length is waited out in game time, so a slowed time scale delays this stop as well.
    co_await engine::WaitSeconds{audioClip->Length()};
    Stop(false);
}

void Audio::PlayLoop(engine::AudioClipPtr audioClip, engine::AudioMixerGroupPtr mixerGroup, float startTime) {
    if (!audioClip) return;
    InitAudio(audioClip, std::move(mixerGroup));
    engine::AudioSource* s = source.Get();
    if (!s) return;
    // Must come after InitAudio, which turns looping off.
    s->SetLoop(true);
    s->Play();
    // Kept within the clip: on a 9 s loop a start of 12 becomes 9, and -1 becomes 0.
    s->SetTime(std::clamp(static_cast<double>(startTime), 0.0, audioClip->Length()));
}

void Audio::InitAudio(engine::AudioClipPtr audioClip, engine::AudioMixerGroupPtr mixerGroup) {
    if (!audioClip) return;
    engine::AudioSource* s = source.Get();
    if (!s) {
        engine::Log::Warning(Name() + ": the voice has no audio source");
        return;
    }
    s->SetClip(std::move(audioClip));
    s->SetLoop(false);
    // A caller that names no mixer group gets the effects group, provided the audio service
    // exists.
    if (!mixerGroup)
        if (AudioManager* manager = AudioManager::HasInstance() ? AudioManager::Instance() : nullptr) mixerGroup = manager->sfxMixerGroup;
    s->SetOutputAudioMixerGroup(std::move(mixerGroup));
}

void Audio::PlayFromStart() {
    if (engine::AudioSource* s = source.Get()) s->Play();
}

engine::AudioClipPtr Audio::Clip() const {
    engine::AudioSource* s = source.Get();
    return s ? s->Clip() : nullptr;
}

// ---------------------------------------------------------------------------
// settings

void Audio::SetTransformParent(engine::Object* newParent) { parent = newParent; }

// Takes the fade-in first, while SetFadeVolume takes the fade-out first; both are plain floats, so
// a swapped pair compiles.
void Audio::SetFadeDuration(float fadeIn, float fadeOut) {
    fadeInDuration = fadeIn;
    fadeOutDuration = fadeOut;
}

void Audio::SetFadeVolume(float fadeOut, float fadeIn) {
    fadeOutVolume = fadeOut;
    fadeInVolume = fadeIn;
}

// ---------------------------------------------------------------------------
// fades and stops

void Audio::FadeIn() { SetVolume(fadeInVolume, fadeInDuration); }
void Audio::FadeIn(float volume) { SetVolume(volume, fadeInDuration); }

// Lowers the voice without ending it: the flag stays set and no stop is scheduled, so FadeIn can
// bring it back.
void Audio::FadeOut() {
    isPlaying = true;
    SetVolume(fadeOutVolume, fadeOutDuration);
}

void Audio::FadeOut(float volume, bool stopAfterFadeOut) {
    isPlaying = !stopAfterFadeOut;
    SetVolume(volume, fadeOutDuration);
    if (stopAfterFadeOut) StopAfterDelay(fadeOutDuration);
}

void Audio::FadeOutAndStop() {
    isPlaying = false;
    SetVolume(0, fadeOutDuration);
    StopAfterDelay(fadeOutDuration);
}

void Audio::SetVolume(float volume, float transitionDuration) {
    if (!GetObject() || !GetObject()->ActiveInHierarchy()) return;
    // A set at once ends a running fade, which would otherwise override it on its next step.
    StopRoutine(volumeCoroutine);
    if (transitionDuration == 0) {
        if (engine::AudioSource* s = source.Get()) s->SetVolume(volume);
        return;
    }
    volumeCoroutine = StartRoutine(VolumeTransitionCoroutine(volume, transitionDuration));
}

engine::Routine Audio::VolumeTransitionCoroutine(float target, float duration) {
    engine::AudioSource* s = source.Get();
    if (!s) co_return;
    const float from = s->Volume();
    float elapsed = 0;
    while (elapsed < duration) {
        // A 0.5 s hitch counts as 0.1 s: on a 3 s fade from 1 to 0, that first step gives about
        // 0.967.
        elapsed += std::min(0.1f, engine::Time::UnscaledDeltaTime());
        // The source is fetched again at each step because it may be gone after a wait.
        if (engine::AudioSource* live = source.Get()) live->SetVolume(engine::Lerp(from, target, elapsed / duration));
        co_await engine::EndOfFrame{};
    }
    // The last step can overshoot the duration, so the exact target is written here.
    if (engine::AudioSource* live = source.Get()) live->SetVolume(target);
}

void Audio::StopAfterDelay(float /*delay*/) {
    if (!GetObject() || !GetObject()->ActiveInHierarchy()) return;
    engine::AudioSource* s = source.Get();
    // A voice that is already silent has no fade to wait for. This is why callers set the volume
    // first: with a fade of 0 s it is 0 by now, and the stop comes at the end of the frame.
    const float delay = s && s->Volume() > 0 ? fadeOutDuration : 0.0f;
    stopCoroutine = StartRoutine(StopAfterDelayCoroutine(delay));
}

engine::Routine Audio::StopAfterDelayCoroutine(float delay) {
    if (delay > 0)
        co_await engine::WaitRealSeconds{delay};
    else
        co_await engine::EndOfFrame{};
    Stop(false);
}

// Neither the volume fade nor isPlaying is touched, so a caller reviving the voice has to start a
// new fade itself.
void Audio::CancelStop() { StopRoutine(stopCoroutine); }

void Audio::Stop(bool /*sendEvent*/) {
    isPlaying = false;
    if (engine::AudioSource* s = source.Get()) {
        s->Stop();
        s->SetClip(nullptr);
    }
    try {
        // Raised last, so listeners find the flag cleared and the clip released. An exception from
        // one is logged here and does not reach the routine or caller that stopped the voice.
        onStop.Invoke(this);
    } catch (const std::exception&) {
        engine::Log::Error("Something wrong with audio delegate onStop");
    } catch (...) {
        engine::Log::Error("Something wrong with audio delegate onStop");
    }
}

}  // namespace morvex
