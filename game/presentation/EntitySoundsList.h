#pragma once
// EntitySoundsList: the sound set an entity carries, its sounds by type id.
// Voices follow the owner and play on its mixer group.

#include <map>
#include <vector>

#include "engine/audio/AudioMixer.h"
#include "engine/core/Fields.h"
#include "engine/core/Object.h"
#include "game/presentation/EntitySound.h"

namespace morvex {

class EntitySoundsList {
public:
    std::vector<EntitySound> sounds;       // authored
    std::map<int, EntitySound*> soundsById;  // rebuilt after loading

    // The owner: voices are parented to its object and play on `mixerGroup`
    // (the entity's group; the service's default when null).
    engine::Ref<engine::Object> entity;
    engine::AudioMixerGroupPtr mixerGroup;

    // Plays the sound of that type when the owner is active in the hierarchy.
    engine::Ref<Audio> Play(int id);
    // The sound of that type, or an empty one that plays nothing.
    EntitySound* GetSound(int id);
    void SetEntity(engine::Object* owner, engine::AudioMixerGroupPtr group = nullptr);
    void UpdateSounds();
    // Takes the other set's sounds (their play state stays shared) and re-indexes.
    void CopyFrom(const EntitySoundsList& other);

    void OnBeforeSerialize() {}
    // Re-indexes in list order; a repeated id is reset to 0 and left out.
    // The owner calls it once its set is loaded (content has no load hooks for records).
    void OnAfterDeserialize();

    static void Describe(engine::RecordBuilder<EntitySoundsList>& r);

private:
    EntitySound empty_;
};

}  // namespace morvex
