/*
 * Plays sounds and musics on pooled voices and keeps each live voice in one of two lists. A
 * request spawns a voice, hooks its onStop, sets its fades and plays it; when the voice stops, the
 * handler unhooks it, drops it from the list and despawns it. Music requests first call off
 * waiting intros, then reuse a voice that has the clip or start a new one, and most then fade the
 * others. An intro runs as a routine that polls its voice and then makes an ordinary music request
 * itself.
 */
#include "game/presentation/AudioManager.h"

#include <algorithm>
#include <exception>

#include "engine/audio/AudioSource.h"
#include "engine/core/Fields.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "game/base/Recycler.h"
#include "game/presentation/AudioMixers.h"

namespace morvex {

// The mixer groups are not registered here; OnWake fills them when they are unset.
void AudioManager::Describe(engine::TypeBuilder<AudioManager>& t) {
    t.Field("sfxPrefab", &AudioManager::sfxPrefab);
    t.Field("musicPrefab", &AudioManager::musicPrefab);
    t.Field("mixer", &AudioManager::mixer);
    t.Field("muteEntities", &AudioManager::muteEntities);
}

void AudioManager::OnWake() {
    Singleton<AudioManager>::OnWake();
    const AudioMixers& defaults = AudioMixers::Default();
    if (!sfxMixerGroup) sfxMixerGroup = defaults.soundsGroup;
    if (musicMixerGroups.empty()) musicMixerGroups = defaults.musicGroups;
}

// Takes a snapshot of the voices that still exist. Callers stop voices while looping, and the stop
// handlers erase from the lists, so looping over a list itself could invalidate the iterator.
std::vector<Audio*> AudioManager::Live(const std::vector<engine::Ref<Audio>>& list) {
    std::vector<Audio*> out;
    out.reserve(list.size());
    for (const auto& r : list)
        if (Audio* a = r.Get()) out.push_back(a);
    return out;
}

// ---------------------------------------------------------------------------
// spawning

Audio* AudioManager::SpawnAudio(Audio* prefab, engine::Vector3 position) {
    if (!prefab) {
        engine::Log::Warning("Missing audio prefab");
        return nullptr;
    }
    try {
        engine::Object* object = Recycler::Spawn(prefab, position);
        return object ? object->GetComponent<Audio>() : nullptr;
    } catch (...) {
        return nullptr;  // a failed spawn gives no voice
    }
}

Audio* AudioManager::SpawnSound(engine::Vector3 position) {
    Audio* sound = SpawnAudio(sfxPrefab.Get(), position);
    if (!sound) return nullptr;
    if (engine::AudioSource* s = sound->source.Get()) {
        // A pooled voice can carry settings from its last use. It starts silent at normal pitch,
        // and the play call sets the rest.
        s->SetVolume(0);
        s->SetPitch(1);
    }
    currentSounds.push_back(sound);
    sound->onStop.Add(this, &AudioManager::OnSoundStops);
    return sound;
}

Audio* AudioManager::SpawnMusic() {
    Audio* music = SpawnAudio(musicPrefab.Get(), GetTransform().Position());
    if (!music) return nullptr;
    if (engine::AudioSource* s = music->source.Get()) s->SetVolume(0);
    currentMusics.push_back(music);
    music->onStop.Add(this, &AudioManager::OnMusicStops);
    return music;
}

engine::AudioMixerGroupPtr AudioManager::SelectChannel(int channel) const {
    // Must come before the clamp, whose upper bound would be -1 for an empty list. With two
    // groups, channel 5 gives the second and channel -1 the first.
    if (musicMixerGroups.empty()) return nullptr;
    return musicMixerGroups[static_cast<size_t>(std::clamp(channel, 0, static_cast<int>(musicMixerGroups.size()) - 1))];
}

// Unhooks first, so that the voice's next use does not call this handler for an old sound. The
// erase also sweeps out references whose voice is gone. Errors end here and do not reach the code
// that raised onStop.
void AudioManager::OnSoundStops(Audio* sound) {
    try {
        sound->onStop.Remove(this, &AudioManager::OnSoundStops);
        std::erase_if(currentSounds, [sound](const engine::Ref<Audio>& r) { return r.Get() == sound || !r; });
        sound->ForceDespawn();
    } catch (...) {
        engine::Log::Error("Error on sound stop.");
    }
}

void AudioManager::OnMusicStops(Audio* music) {
    music->onStop.Remove(this, &AudioManager::OnMusicStops);
    std::erase_if(currentMusics, [music](const engine::Ref<Audio>& r) { return r.Get() == music || !r; });
    // With no synchronized music left, the next one starts at 0 and may play its intro again.
    if (currentSyncedMusic.Get() == music) currentSyncedMusic.Reset();
    music->ForceDespawn();
}

// ---------------------------------------------------------------------------
// sounds

AudioRef AudioManager::PlaySound(engine::AudioClipPtr audioClip, bool loop, float fadeInDuration, float fadeOutDuration) {
    return PlaySound(std::move(audioClip), nullptr, nullptr, loop, fadeInDuration, fadeOutDuration);
}

AudioRef AudioManager::PlaySound(engine::AudioClipPtr audioClip, engine::AudioMixerGroupPtr mixerGroup, bool loop, float fadeInDuration,
                                 float fadeOutDuration) {
    return PlaySound(std::move(audioClip), nullptr, std::move(mixerGroup), loop, fadeInDuration, fadeOutDuration);
}

// A parent gives the sound its position and a half spatial blend; without one it plays at the
// origin, fully flat. A null mixer group falls back to sfxMixerGroup. The result is null when no
// voice could be spawned.
AudioRef AudioManager::PlaySound(engine::AudioClipPtr audioClip, engine::Object* parent, engine::AudioMixerGroupPtr mixerGroup, bool loop,
                                 float fadeInDuration, float fadeOutDuration) {
    const engine::Vector3 position = parent ? parent->GetTransform().Position() : engine::Vector3(0, 0, 0);
    Audio* sound = SpawnSound(position);
    if (!sound) return {};
    if (engine::AudioSource* s = sound->source.Get()) s->SetSpatialBlend(parent ? 0.5f : 0.0f);
    sound->SetTransformParent(parent);
    sound->SetFadeDuration(fadeInDuration, fadeOutDuration);
    sound->Play(std::move(audioClip), mixerGroup ? mixerGroup : sfxMixerGroup, loop, 0);
    // The voice may have stopped already (a one-shot without a clip).
    return AudioRef::Stamped(sound->IsAlive() && sound->GetObject()->ActiveInHierarchy() ? sound : nullptr);
}

// A voice that is fading out still counts until its stop handler takes it off the list.
bool AudioManager::IsPlaying(const engine::AudioClipPtr& audioClip) const {
    for (Audio* sound : Live(currentSounds))
        if (sound->Clip() == audioClip) return true;
    return false;
}

void AudioManager::StopSound(const engine::AudioClipPtr& audioClip) {
    for (Audio* sound : Live(currentSounds))
        if (sound->Clip() == audioClip) sound->Stop();
}

void AudioManager::StopAllSounds() {
    for (Audio* sound : Live(currentSounds)) sound->Stop();
}

void AudioManager::FadeOutAllSounds(float fadeOutDuration) {
    // Zero means stop now. Otherwise the duration is written into each voice, because FadeOut
    // takes it from there.
    if (fadeOutDuration == 0) {
        StopAllSounds();
        return;
    }
    for (Audio* sound : Live(currentSounds)) {
        sound->fadeOutDuration = fadeOutDuration;
        sound->FadeOut();
    }
}

// ---------------------------------------------------------------------------
// musics

void AudioManager::CancelPendingIntros() {
    // The intro routine's own music request comes through here too; without this guard it would
    // stop the routine that is making it.
    if (inIntro_) return;
    for (Intro& intro : intros_) {
        // Finished intros stay in the list until the next request, so they are skipped here and
        // only dropped by the clear below.
        if (!intro.routine.IsRunning()) continue;
        intro.routine.Stop();
        if (Audio* voice = intro.voice.Get(); voice && !voice->IsStopping()) voice->FadeOutAndStop();
    }
    intros_.clear();
}

bool AudioManager::IsIntroPending() const {
    return std::any_of(intros_.begin(), intros_.end(), [](const Intro& i) { return i.routine.IsRunning(); });
}

Audio* AudioManager::FindMusic(const engine::AudioClipPtr& audioClip) const {
    // A null clip would otherwise match a voice that has no clip.
    if (!audioClip) return nullptr;
    for (Audio* music : Live(currentMusics))
        if (music->Clip() == audioClip) return music;
    return nullptr;
}

// Returns the voice already playing the clip, or starts a looped one. A reused voice keeps its
// channel, play position and fade durations; those arguments count only for a new voice. Null
// means there was no clip or no voice could be spawned.
Audio* AudioManager::StartMusic(engine::AudioClipPtr audioClip, int channel, float startTime, float fadeInDuration, float fadeOutDuration) {
    if (Audio* playing = FindMusic(audioClip)) {
        // A voice on its way out is called back instead of left to stop.
        playing->CancelStop();
        playing->isPlaying = true;
        playing->FadeIn();
        return playing;
    }
    // A looped voice without a clip would never stop: nothing to play, no voice.
    if (!audioClip) return nullptr;
    Audio* music = SpawnMusic();
    if (!music) return nullptr;
    music->SetFadeDuration(fadeInDuration, fadeOutDuration);
    music->Play(std::move(audioClip), SelectChannel(channel), true, startTime);
    return music;
}

AudioRef AudioManager::PlayMusicOnChannel(engine::AudioClipPtr audioClip, int channel, float startTime, float fadeInDuration,
                                          float fadeOutDuration, bool /*stopAfterFadeOut: stored by the record, no behaviour*/) {
    CancelPendingIntros();
    return AudioRef::Stamped(StartMusic(std::move(audioClip), channel, startTime, fadeInDuration, fadeOutDuration));
}

AudioRef AudioManager::PlayMusic(engine::AudioClipPtr audioClip, float startTime, float fadeInDuration, float fadeOutDuration,
                                 bool stopAfterFadeOut) {
    return PlayMusicOnChannel(std::move(audioClip), 0, startTime, fadeInDuration, fadeOutDuration, stopAfterFadeOut);
}

// The others fade over their own fade-out durations. If no voice started, nothing is spared and
// all music fades out.
AudioRef AudioManager::PlaySoloMusic(engine::AudioClipPtr audioClip, float startTime, float fadeInDuration, float fadeOutDuration) {
    AudioRef voice = PlayMusic(std::move(audioClip), startTime, fadeInDuration, fadeOutDuration);
    FadeOutAllMusics(voice.Get(), 0, false);
    return voice;
}

AudioRef AudioManager::PlayOverlayMusic(engine::AudioClipPtr audioClip, float startTime, float overlayedVolume, float fadeInDuration,
                                        float fadeOutDuration) {
    AudioRef voice = PlayMusic(std::move(audioClip), startTime, fadeInDuration, fadeOutDuration);
    // The true flag keeps the others alive even at an overlayed volume of 0, so they can come back
    // later.
    FadeOutAllMusics(voice.Get(), overlayedVolume, true);
    return voice;
}

AudioRef AudioManager::PlaySynchronizedMusic(engine::AudioClipPtr audioClip, float fadeInDuration, float fadeOutDuration) {
    CancelPendingIntros();
    // Read before anything fades, since a fade with zero duration could stop the old voice and
    // lose its position. If the old music is at 12.5 seconds, a new clip starts at 12.5; with none
    // playing it starts at 0.
    const float startTime = GetCurrentSyncedMusicTime();
    Audio* synced = currentSyncedMusic.Get();
    Audio* spared = synced && synced->Clip() == audioClip ? synced : nullptr;
    // Runs before the new voice is spawned, so that voice is not in the list to be faded. The
    // synchronized voice is spared if it already plays this clip.
    FadeOutAllMusics(spared, 0, false);
    Audio* voice = StartMusic(std::move(audioClip), 0, startTime, fadeInDuration, fadeOutDuration);
    currentSyncedMusic = voice;
    return AudioRef::Stamped(voice);
}

// Plays a record by its flags, with synchronized taking precedence over overlay. The intro is
// skipped when a synchronized record would join one already playing, as waiting would break the
// join. When an intro starts, the result is empty, because the music's own voice does not exist
// yet.
AudioRef AudioManager::PlayMusic(Music* music, bool playIntro, bool fadeIn) {
    if (!music) return {};
    CancelPendingIntros();
    if (music->Intro() && playIntro && (!music->synchronizedMusic || !currentSyncedMusic)) {
        // Cleared so that a voice from an earlier intro cannot be stored with this routine.
        introVoice_ = nullptr;
        engine::RoutineHandle routine = StartRoutine(MusicIntroRoutine(music, engine::Ref<Music>(music)));
        // Its first step has run: the intro voice is playing.
        if (routine.IsRunning()) intros_.push_back(Intro{routine, introVoice_});
        return {};
    }
    const float fadeInDuration = fadeIn ? music->fadeInDuration : 0.0f;
    if (music->synchronizedMusic) return PlaySynchronizedMusic(music->Clip(), fadeInDuration, music->fadeOutDuration);
    AudioRef voice = PlayMusic(music->Clip(), 0, fadeInDuration, music->fadeOutDuration);
    if (music->overlayMusic)
        FadeOutAllMusics(voice.Get(), music->overlayedVolume, true);
    else
        FadeOutAllMusics(voice.Get(), 0, false);
    return voice;
}

// The raw pointer is used only before the first wait. After that the record may have been
// destroyed, so the code goes through the reference, which the routine holds by value.
engine::Routine AudioManager::MusicIntroRoutine(Music* music, engine::Ref<Music> record) {
    inIntro_ = true;
    Audio* introVoice = StartMusic(music->Intro(), 0, 0, 0, 0);
    FadeOutAllMusics(introVoice, 0, false);
    if (introVoice)
        if (engine::AudioSource* s = introVoice->source.Get()) s->SetLoop(false);
    inIntro_ = false;
    introVoice_ = engine::Ref<Audio>::Stamped(introVoice);

    // Stamped, so it turns null once the voice is back in the pool and a later use of that voice
    // is not taken for the intro.
    engine::Ref<Audio> voice = engine::Ref<Audio>::Stamped(introVoice);
    const auto goesOn = [&voice, &record] {
        Music* m = record.Get();
        Audio* v = voice.Get();
        engine::AudioSource* s = v ? v->source.Get() : nullptr;
        if (!m || !m->Intro() || !s) return false;
        // An offset of -0.5 on an 8 second intro ends the wait at 7.5 seconds. A source that no
        // longer plays ends it too, whatever the offset.
        return s->Time() < m->Intro()->Length() + m->introOffsetTime && s->IsPlaying();
    };
    while (goesOn()) co_await engine::NextFixedStep{};

    Music* m = record.Get();
    if (!m) co_return;
    inIntro_ = true;
    // The first false keeps the intro from starting again; the second starts the music at full
    // volume without a fade.
    PlayMusic(m, false, false);
    inIntro_ = false;
    // Silenced at once by its zero fade-out; stopped here for an overlay record too.
    if (Audio* v = voice.Get(); v && !v->IsStopping()) v->FadeOutAndStop();
}

float AudioManager::GetCurrentSyncedMusicTime() const {
    Audio* synced = currentSyncedMusic.Get();
    engine::AudioSource* s = synced ? synced->source.Get() : nullptr;
    return s ? static_cast<float>(s->Time()) : 0.0f;
}

// Fades out and stops the voices playing this record's clip. The stop delay equals the fade, so a
// 3 second fade-out is silent just as the voice stops. For an overlay, the remaining voices then
// return to their fade-in volume over the record's fade-out time.
void AudioManager::StopMusic(Music* music) {
    if (!music) return;
    std::vector<Audio*> stopping;
    for (Audio* voice : Live(currentMusics)) {
        if (voice->Clip() != music->Clip()) continue;
        voice->isPlaying = false;
        voice->SetVolume(0, voice->fadeOutDuration);
        voice->StopAfterDelay(voice->fadeOutDuration);
        stopping.push_back(voice);
    }
    if (!music->overlayMusic) return;
    for (Audio* voice : Live(currentMusics))
        if (std::find(stopping.begin(), stopping.end(), voice) == stopping.end()) voice->SetVolume(voice->fadeInVolume, music->fadeOutDuration);
}

void AudioManager::FadeOutAllMusics(Audio* exceptMusic, float volume, bool preventStop) {
    for (Audio* voice : Live(currentMusics)) {
        if (voice == exceptMusic) continue;
        // Only volume 0 without preventStop ends the voices. A call with 0.5 lowers them to 0.5
        // and leaves them playing, whatever the flag.
        if (volume == 0 && !preventStop) {
            voice->isPlaying = false;
            voice->SetVolume(0, voice->fadeOutDuration);
            voice->StopAfterDelay(voice->fadeOutDuration);
        } else {
            voice->isPlaying = true;
            voice->SetVolume(volume, voice->fadeOutDuration);
        }
    }
}

// Goes to each voice's own fadeOutVolume and schedules no stop. The duration is stored in the
// voice, so later fades that read it use it as well.
void AudioManager::FadeOutAllMusicsWithDuration(float fadeOutDuration) {
    for (Audio* voice : Live(currentMusics)) {
        voice->fadeOutDuration = fadeOutDuration;
        voice->isPlaying = true;
        voice->SetVolume(voice->fadeOutVolume, fadeOutDuration);
    }
}

void AudioManager::FadeInAllMusics() {
    for (Audio* voice : Live(currentMusics)) voice->SetVolume(voice->fadeInVolume, voice->fadeInDuration);
}

void AudioManager::FadeInAllMusics(float fadeInDuration, Audio* exceptMusic) {
    // A duration of zero or less means each voice uses its own fade-in duration.
    for (Audio* voice : Live(currentMusics))
        if (voice != exceptMusic) voice->SetVolume(voice->fadeInVolume, fadeInDuration > 0 ? fadeInDuration : voice->fadeInDuration);
}

void AudioManager::SetAllMusicsVolume(float volume, float transitionDuration) {
    for (Audio* voice : Live(currentMusics)) voice->SetVolume(volume, transitionDuration);
}

}  // namespace morvex
