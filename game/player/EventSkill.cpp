#include "game/player/EventSkill.h"

#include "engine/core/Fields.h"

namespace morvex {

void EventSkill::Describe(engine::TypeBuilder<EventSkill>& t) { t.Base<Skill>(); }

void EventSkill::SetTargetSkill(Skill* skill) {
    targetSkill = skill;
    onSkillTargetDefined.Invoke(this, skill);
}

void EventSkill::StartProcess() {
    Skill::StartProcess();
    if (Skill* held = targetSkill.Get()) held->ReceiveEvent(this);
    End(true);
}

}  // namespace morvex
