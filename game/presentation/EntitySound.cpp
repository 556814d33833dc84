/*
 * Chooses a sound variant for an entity, plays it through the audio service and keeps count of
 * what is playing. Play asks SelectSound for a variant, starts the voice, records it and launches
 * Release, which takes the record back after the variant's duration. The playing lists are shared
 * per soundId and the clip history is shared by all entity sounds, while state_ holds what belongs
 * to one of them.
 */
#include "game/presentation/EntitySound.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Statics.h"
#include "game/presentation/AudioManager.h"
#include "game/presentation/EntitySoundsList.h"

namespace morvex {

namespace {
engine::StaticReset resetShared{"EntitySound.shared", [] {
                                    EntitySound::currentSounds.clear();
                                    EntitySound::lastAudioClips.clear();
                                }};
}

void EntitySound::Sound::Describe(engine::RecordBuilder<Sound>& r) {
    r.Field("clip", &Sound::clip);
    r.Field("mode", &Sound::mode);
    r.Field("duration", &Sound::duration);
    r.Field("pitchRange", &Sound::pitchRange);
}

void EntitySound::Describe(engine::RecordBuilder<EntitySound>& r) {
    r.Field("soundId", &EntitySound::soundId);
    r.Field("sounds", &EntitySound::sounds);
    r.Field("maxSimultaneousIsolateSounds", &EntitySound::maxSimultaneousIsolateSounds);
    r.Field("hasGroupSounds", &EntitySound::hasGroupSounds);
}

const EntitySound::Sound* EntitySound::SelectSound() {
    if (state_->groupSoundIsPlayed) return nullptr;
    auto& playing = currentSounds[soundId];
    // With a limit of 3, two playing sounds still give an isolate variant and three give a group
    // one. The list is shared by soundId, so other entities' sounds count too. Without group
    // sounds the limit has no effect.
    Mode wanted = hasGroupSounds && static_cast<int>(playing.size()) >= maxSimultaneousIsolateSounds ? Mode::Group : Mode::Isolate;
    std::vector<const Sound*> candidates;
    for (auto& s : sounds)
        if (s.mode == wanted) candidates.push_back(&s);
    if (candidates.empty()) return nullptr;

    auto heard = [](const engine::AudioClipPtr& clip) {
        return std::find(lastAudioClips.begin(), lastAudioClips.end(), clip) != lastAudioClips.end();
    };
    int n = static_cast<int>(candidates.size());
    int start = engine::Random::Global().Range(0, n);
    for (int k = 0; k < n; ++k) {
        // Walks all candidates from a random start with wrap-around: with n = 3 and start 2 the
        // order is 2, 0, 1. The first clip not in the history wins.
        const Sound* c = candidates[(start + k) % n];
        if (!heard(c->clip.value)) return c;
    }

    // Every variant was heard: start a new cycle, never with the latest one.
    int latestIndex = -1;
    size_t latestPos = 0;
    for (int i = 0; i < n; ++i) {
        auto clip = candidates[i]->clip.value;
        // Finds the candidate whose clip stands last in the history, which is the one played most
        // recently.
        for (size_t p = 0; p < lastAudioClips.size(); ++p)
            if (lastAudioClips[p] == clip && (latestIndex < 0 || p >= latestPos)) {
                latestIndex = i;
                latestPos = p;
            }
    }
    // The copy is taken before the latest variant is dropped, so its clip is forgotten too. After
    // A, B, C the history loses all three and the pick is A or B. A lone candidate is kept and
    // repeats.
    std::vector<const Sound*> all = candidates;
    if (n > 1 && latestIndex >= 0) candidates.erase(candidates.begin() + latestIndex);
    for (const Sound* c : all) std::erase(lastAudioClips, c->clip.value);
    return candidates[engine::Random::Global().Range(0, static_cast<int>(candidates.size()))];
}

engine::Ref<Audio> EntitySound::Play() {
    currentSounds[soundId];  // a type never played gets its empty list
    const Sound* variant = SelectSound();
    AudioManager* audio = AudioManager::HasInstance() ? AudioManager::Instance() : nullptr;
    if (!variant || !audio) {
        engine::Log::Info("EntitySound: Can't play sound");
        return {};
    }
    EntitySoundsList* owner = state_->list;
    engine::Object* parent = owner ? owner->entity.Get() : nullptr;
    engine::AudioMixerGroupPtr group = owner ? owner->mixerGroup : nullptr;
    engine::Ref<Audio> voice = audio->PlaySound(variant->clip.value, parent, group, false, 0, 0.25f);
    state_->currentSound = voice;
    // Without a voice nothing is recorded, so a sound that did not start takes no place in the
    // count or the history.
    if (!voice) return {};
    if (voice->source) {
        // pitchRange is a fixed shift in tenths, and the random part comes on top: pitch 1 with
        // pitchRange 2 ends between 1.1 and 1.3.
        float pitch = voice->source->Pitch() + variant->pitchRange / 10.0f + engine::Random::Global().Range(-0.1f, 0.1f);
        voice->source->SetPitch(pitch);
    }
    lastAudioClips.push_back(variant->clip.value);
    // While this is set SelectSound returns null, so a group sound blocks further sounds of this
    // state until Release clears it.
    state_->groupSoundIsPlayed = variant->mode == Mode::Group;
    currentSounds[soundId].push_back(variant);
    // On the service, not the entity: the count must drop even if the entity goes away.
    audio->StartRoutine(Release(variant, state_, soundId, variant->duration));
    return voice;
}

// Takes the state as a shared pointer and the id and duration by value, so they stay valid through
// the wait even if the EntitySound is gone.
engine::Routine EntitySound::Release(const Sound* variant, std::shared_ptr<State> state, int id, float duration) {
    co_await engine::WaitSeconds{duration};
    state->currentSound.Reset();
    // Looked up after the wait, since the shared lists may have been cleared meanwhile. The
    // variant is then not found and is not dereferenced.
    auto& playing = currentSounds[id];
    auto it = std::find(playing.begin(), playing.end(), variant);
    if (it != playing.end()) {
        // Removes a single entry, because the same variant can be listed once for each time it is
        // playing.
        playing.erase(it);
        if (variant->mode == Mode::Group) state->groupSoundIsPlayed = false;
    }
}

}  // namespace morvex
