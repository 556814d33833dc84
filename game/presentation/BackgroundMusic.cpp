/*
 * Starts a scene's music through AudioManager and holds the voice in audioSource for as long as it
 * plays. Play gets a voice only when none is held, then fades it in; the stop handler lets go of
 * it so that the next Play starts afresh.
 */
#include "game/presentation/BackgroundMusic.h"

#include "game/presentation/AudioManager.h"

namespace morvex {

void BackgroundMusic::Describe(engine::TypeBuilder<BackgroundMusic>& t) {
    t.Base<Sound>();
    t.Field("stopAfterFadeOut", &BackgroundMusic::stopAfterFadeOut);
    t.Field("autoCrossFade", &BackgroundMusic::autoCrossFade);
    t.Field("channel", &BackgroundMusic::channel);
}

void BackgroundMusic::Play() {
    if (!audioSource) {
        AudioManager* manager = AudioManager::Instance();
        if (!manager) return;
        AudioRef voice = manager->PlayMusicOnChannel(clip.value, channel, 0, fadeInDuration, fadeOutDuration, stopAfterFadeOut);
        Audio* a = voice.Get();
        // Without a voice nothing is stored, so a later Play tries again.
        if (!a) return;
        audioSource = voice;
        a->SetFadeVolume(0, volume);
        a->onStop.Remove(this, &BackgroundMusic::OnAudioStop);  // a voice handed back twice keeps one handler
        a->onStop.Add(this, &BackgroundMusic::OnAudioStop);
    }
    FadeIn();
}

void BackgroundMusic::FadeIn() {
    Audio* a = audioSource.Get();
    if (!a) return;
    // The others are faded out with this voice spared. Without autoCrossFade they play on beside
    // it.
    if (autoCrossFade)
        if (AudioManager* manager = AudioManager::Instance()) manager->FadeOutAllMusicsExcept(a);
    a->FadeIn();
}

void BackgroundMusic::OnAudioStop(Audio* voice) {
    // The voice returns to the pool, so a handler left on it would also fire for its next user.
    voice->onStop.Remove(this, &BackgroundMusic::OnAudioStop);
    if (audioSource && audioSource.Get() != voice) return;  // an older voice stopping late
    audioSource.Reset();
}

}  // namespace morvex
