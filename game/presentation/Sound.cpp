/*
 * Starts a clip's voice through the audio manager and follows it until it stops. Enabling plays at
 * once, or subscribes to the manager's arrival if there is none yet; disabling cancels that wait
 * and fades the voice out. `audioSource` is the link to the current voice: Play sets it, the fades
 * act through it, and OnAudioStop clears it.
 */
#include "game/presentation/Sound.h"

#include "game/presentation/AudioManager.h"

namespace morvex {

void Sound::Describe(engine::TypeBuilder<Sound>& t) {
    t.Field("clip", &Sound::clip);
    t.Field("volume", &Sound::volume);
    t.Field("loop", &Sound::loop);
    t.Field("fadeInDuration", &Sound::fadeInDuration);
    t.Field("fadeOutDuration", &Sound::fadeOutDuration);
    t.Field("autoStart", &Sound::autoStart);
}

void Sound::OnEnable() {
    // A voice from the previous enable may still be fading out; while it was held, Play would
    // return at its first check.
    audioSource.Reset();
    if (!autoStart) return;
    if (AudioManager::HasInstance()) {
        Play();
        return;
    }
    // Played as soon as the service appears.
    waitingForService_ = true;
    AudioManager::onInstance.Add(this, &Sound::PlayWhenServiceExists);
}

void Sound::PlayWhenServiceExists() {
    AudioManager::onInstance.Remove(this, &Sound::PlayWhenServiceExists);
    waitingForService_ = false;
    if (IsActiveAndEnabled()) Play();
}

void Sound::OnDisable() {
    // Without this a disabled Sound would stay subscribed to the manager's arrival.
    if (waitingForService_) {
        AudioManager::onInstance.Remove(this, &Sound::PlayWhenServiceExists);
        waitingForService_ = false;
    }
    FadeOutAndStop();
}

void Sound::Play() {
    if (audioSource) return;
    AudioManager* manager = AudioManager::Instance();
    // The same clip may be playing for another Sound; this one then stays without a voice, and its
    // fades do nothing.
    if (!manager || manager->IsPlaying(clip.value)) return;
    AudioRef voice = manager->PlaySound(clip.value, loop, 0, 0.25f);
    Audio* a = voice.Get();
    if (!a) return;
    audioSource = voice;
    a->SetTransformParent(GetObject());
    a->SetFadeDuration(fadeInDuration, fadeOutDuration);
    a->SetFadeVolume(0, volume);
    a->onStop.Add(this, &Sound::OnAudioStop);
}

void Sound::FadeIn() {
    if (Audio* a = audioSource.Get()) a->FadeIn();
}

void Sound::FadeOut() {
    if (Audio* a = audioSource.Get()) a->FadeOut();
}

void Sound::FadeOutAndStop() {
    if (Audio* a = audioSource.Get()) a->FadeOutAndStop();
}

void Sound::OnAudioStop(Audio* voice) {
    voice->onStop.Remove(this, &Sound::OnAudioStop);
    // An older voice that stops late must not drop the one playing now.
    if (audioSource && audioSource.Get() != voice) return;
    // Raised before the reset, so listeners can still read the voice from audioSource.
    onStop.Invoke(this);
    audioSource.Reset();
}

void Sound::CopyFrom(const Sound& sound) {
    clip = sound.clip;
    loop = sound.loop;
    fadeInDuration = sound.fadeInDuration;
    fadeOutDuration = sound.fadeOutDuration;
    autoStart = sound.autoStart;
}

}  // namespace morvex
