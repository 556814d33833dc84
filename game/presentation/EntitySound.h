#pragma once
// EntitySound: one sound type of an entity, a group of clip variants. A play
// picks a variant so that no clip repeats before every variant was heard, the
// pitch varies a little, and while many sounds of the type play across all
// entities, Group variants stand in for Isolate ones (one group variant of a
// sound at a time). A variant counts as playing for its `duration`, whatever
// its clip does.
//
// Copies of an EntitySound (entities made from one template) share its play
// state (`groupSoundIsPlayed`, `currentSound`), as the template's copies do.

#include <map>
#include <memory>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/core/Fields.h"
#include "engine/core/Ref.h"
#include "game/presentation/Audio.h"

namespace morvex {

class EntitySoundsList;

class EntitySound {
public:
    enum class Mode : int32_t { Isolate = 0, Group = 1 };

    struct Sound {
        engine::Asset<engine::AudioClip> clip;
        Mode mode = Mode::Isolate;
        float duration = 0;
        float pitchRange = 0;  // in tenths of a pitch unit
        static void Describe(engine::RecordBuilder<Sound>& r);
    };

    int soundId = 0;
    std::vector<Sound> sounds;
    int maxSimultaneousIsolateSounds = 100;
    bool hasGroupSounds = false;

    // shared play state -------------------------------------------------------
    bool groupSoundIsPlayed() const { return state_->groupSoundIsPlayed; }
    engine::Ref<Audio> currentSound() const { return state_->currentSound; }
    EntitySoundsList* list() const { return state_->list; }
    void SetList(EntitySoundsList* l) { state_->list = l; }

    // Plays a variant; null (and "EntitySound: Can't play sound") without one.
    engine::Ref<Audio> Play();
    const Sound* SelectSound();

    // Shared by every entity: the variants counted as playing, per sound type,
    // and the clips heard recently, oldest first.
    static inline std::map<int, std::vector<const Sound*>> currentSounds;
    static inline std::vector<engine::AudioClipPtr> lastAudioClips;

    static void Describe(engine::RecordBuilder<EntitySound>& r);

private:
    struct State {
        bool groupSoundIsPlayed = false;
        engine::Ref<Audio> currentSound;
        EntitySoundsList* list = nullptr;
    };
    std::shared_ptr<State> state_ = std::make_shared<State>();
    engine::Routine Release(const Sound* variant, std::shared_ptr<State> state, int soundId, float duration);
    friend class EntitySoundsList;
};

}  // namespace morvex

template <>
struct engine::EnumNames<morvex::EntitySound::Mode> {
    static constexpr engine::EnumName<morvex::EntitySound::Mode> values[] = {{"Isolate", morvex::EntitySound::Mode::Isolate},
                                                                            {"Group", morvex::EntitySound::Mode::Group}};
};
