/*
 * Finds an entity's sound by type id and plays it while the owner is active. `sounds` owns the
 * elements and `soundsById` points into it, so the index has to be rebuilt after the vector is
 * replaced or grows.
 */
#include "game/presentation/EntitySoundsList.h"

namespace morvex {

void EntitySoundsList::Describe(engine::RecordBuilder<EntitySoundsList>& r) { r.Field("sounds", &EntitySoundsList::sounds); }

engine::Ref<Audio> EntitySoundsList::Play(int id) {
    EntitySound* sound = GetSound(id);
    engine::Object* owner = entity.Get();
    if (!owner || !owner->ActiveInHierarchy()) return {};
    return sound->Play();
}

EntitySound* EntitySoundsList::GetSound(int id) {
    // The list pointer sits in state shared with copies in other entities' lists, so the last
    // caller of SetList owns it. It is claimed again here before each lookup.
    UpdateSounds();
    auto it = soundsById.find(id);
    if (it != soundsById.end()) return it->second;
    empty_ = EntitySound{};
    return &empty_;
}

void EntitySoundsList::SetEntity(engine::Object* owner, engine::AudioMixerGroupPtr group) {
    entity = owner;
    mixerGroup = std::move(group);
    UpdateSounds();
}

void EntitySoundsList::UpdateSounds() {
    for (auto& s : sounds) s.SetList(this);
}

void EntitySoundsList::CopyFrom(const EntitySoundsList& other) {
    sounds = other.sounds;  // copies share their play state
    UpdateSounds();
    OnAfterDeserialize();
}

void EntitySoundsList::OnAfterDeserialize() {
    soundsById.clear();
    // Ids 5, 7, 5 index the first two sounds; the third becomes 0 and can't be found by 5.
    for (auto& s : sounds) {
        if (soundsById.count(s.soundId)) {
            s.soundId = 0;
            continue;
        }
        soundsById[s.soundId] = &s;
    }
}

}  // namespace morvex
