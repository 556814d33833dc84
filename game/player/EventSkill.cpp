/*
 * Hands a performed grab answer on to whichever skill is stored as the target, all within one
 * StartProcess call.
 */
#include "game/player/EventSkill.h"

#include "engine/core/Fields.h"
#include "engine/core/Log.h"
#include "game/actors/Entity.h"

namespace morvex {

void EventSkill::Describe(engine::TypeBuilder<EventSkill>& t) { t.Base<Skill>(); }

void EventSkill::SetTargetSkill(Skill* skill) {
    Entity* e = entity.Get();
    if (!e) e = GetComponent<Entity>();
    if (e) {
        // Removing first keeps one registration however often a target is set.
        e->onDeathEvent.Remove(this, &EventSkill::OnOwnEntityDies);
        e->onDeathEvent.Add(this, &EventSkill::OnOwnEntityDies);
    }
    targetSkill = skill;
    engine::Log::Info(Name() + ": grab answer target " + (skill ? skill->skillName : std::string("none")) + " on " +
                      (e ? e->Name() : std::string("no entity")));
    onSkillTargetDefined.Invoke(this, skill);
}

void EventSkill::OnOwnEntityDies(Entity*) { targetSkill = nullptr; }

void EventSkill::StartProcess() {
    Skill::StartProcess();
    // With no target, or one that is gone, the tap is simply spent.
    if (Skill* held = targetSkill.Get()) held->ReceiveEvent(this);
    End(true);
}

}  // namespace morvex
