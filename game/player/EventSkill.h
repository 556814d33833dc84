#pragma once
// EventSkill: the player's grab answer. A monster skill that grabs the player
// registers itself here (SetTargetSkill); performing the event skill (the
// grab button) hands the tap to that skill (ReceiveEvent) and ends at once.
// The grab button shows itself at the registered skill's event position and
// fills with its progress; onSkillTargetDefined tells it when to show or hide.
// The player's death clears the target without an event.

#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "game/actors/Skill.h"

namespace morvex {

class EventSkill : public Skill {
public:
    engine::Ref<Skill> targetSkill;  // live: the skill holding the player, or null

    engine::Event<EventSkill*, Skill*> onSkillTargetDefined;  // null: cleared

    // Null clears the target. Listens (once) to its entity's death and logs
    // the entity at info level.
    void SetTargetSkill(Skill* skill);
    Skill* TargetSkill() const { return targetSkill.Get(); }
    void StartProcess() override;

    static void Describe(engine::TypeBuilder<EventSkill>& t);

private:
    void OnOwnEntityDies(Entity* source);
};

}  // namespace morvex
