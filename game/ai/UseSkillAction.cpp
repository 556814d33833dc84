/*
 * Performs one of the entity's skills as a plan step and passes its outcome on to the planner.
 * Perform finds the skill, checks the range and takes a time slot shared by actions of the same
 * nodeName, so that several entities don't strike at once. The skill then starts at once or after
 * a wait in game time. From there its done and fail events carry the result back, and the
 * listeners come off before the planner hears of it.
 */
#include "game/ai/UseSkillAction.h"

#include "engine/core/Fields.h"
#include "engine/core/Object.h"
#include "engine/core/Statics.h"
#include "engine/core/Time.h"
#include "game/actors/Entity.h"
#include "game/actors/Skill.h"
#include "game/ai/EntityPlanner.h"
#include "game/core/GameManager.h"

namespace morvex {

std::map<std::string, float> UseSkillAction::nextExecutionTime;

namespace {
engine::StaticReset resetRace{"UseSkillAction.nextExecutionTime", [] { UseSkillAction::nextExecutionTime.clear(); }};
constexpr const char* kListenKey = "UseSkillAction";
}  // namespace

void UseSkillAction::Describe(engine::TypeBuilder<UseSkillAction>& t) {
    t.Base<EntityPlannerAction>();
    t.Field("multipleAIRaceDelay", &UseSkillAction::multipleAIRaceDelay);
    t.Field("skillName", &UseSkillAction::skillName);
    t.Field("skillType", &UseSkillAction::skillType);
}

const engine::TypeInfo* UseSkillAction::SkillTypeInfo() const { return engine::Types::Find(skillType); }

// A skill whose name matches wins over the first one of the type. The enabled check applies to the
// chosen skill alone: if the named one is disabled the result is null, even when another of the
// type is enabled.
Skill* UseSkillAction::GetSkill(GoapPlanner& planner, const engine::TypeInfo* type, const std::string& name) {
    Entity* entity = GetEntity(planner);
    if (!entity || !type) return nullptr;
    Skill* first = nullptr;
    Skill* named = nullptr;
    // Over the object's own list: planning asks this of every skill action, so no list is made.
    for (const auto& component : entity->GetObject()->Components()) {
        auto* s = component->IsAlive() ? dynamic_cast<Skill*>(component.get()) : nullptr;
        if (!s) continue;
        const engine::TypeInfo* own = engine::Types::Of(*s);
        if (!own || !own->IsA(*type)) continue;
        if (!first) first = s;
        if (!named && s->skillName == name) named = s;
    }
    Skill* chosen = named ? named : first;
    return chosen && chosen->IsEnabled() ? chosen : nullptr;
}

bool UseSkillAction::CheckProceduralPrecondition(GoapPlanner& planner) {
    Skill* skill = GetSkill(planner);
    return skill && skill->CanBePerformed();
}

void UseSkillAction::Perform(GoapPlanner& planner) {
    EntityPlannerAction::Perform(planner);
    Skill* skill = GetSkill(planner);
    // The lower range limit is left out here, so standing too close does not fail the action.
    if (!skill || !IsInRange(planner, false)) return planner.OnActionFail(this);
    const float now = GameManager::time;
    // A name never used yet needs no wait, whatever the clock says.
    const bool used = nextExecutionTime.count(nodeName) > 0;
    // The lookup with [] creates a missing entry, so the count above has to be taken first.
    float& slot = nextExecutionTime[nodeName];
    if (!used || now >= slot + multipleAIRaceDelay) {
        slot = now;
        return PerformSkill(planner, *skill);
    }
    if (!skill->CanBePerformed()) return planner.OnActionFail(this);
    // Each waiting action moves the slot on by one delay. With a delay of 0.5 and a first use at
    // 10, a second at 10.2 takes slot 10.5 and waits 0.3, and a third at 10.3 takes slot 11 and
    // waits 0.7.
    slot += multipleAIRaceDelay;
    planner.StartRoutine(PerformAfterRace(skill, slot - now));
}

engine::Routine UseSkillAction::PerformAfterRace(engine::Ref<Skill> skill, float wait) {
    float elapsed = 0;
    while (true) {
        GameManager* gm = GameManager::Instance();
        elapsed += engine::Time::DeltaTime() * (gm ? gm->gameTimeScale() : 1.f);
        if (elapsed >= wait) break;
        co_await engine::EndOfFrame{};
    }
    // The skill may have gone during the wait, so it is read from the reference again and the
    // planner is looked up anew.
    Skill* s = skill.Get();
    GoapPlanner* planner = s ? GetPlanner(s->entity.Get()) : nullptr;
    if (!planner) co_return;
    PerformSkill(*planner, *s);
}

void UseSkillAction::PerformSkill(GoapPlanner& planner, Skill& skill) {
    // The listeners go on before the skill starts, so an event raised inside Perform is not
    // missed.
    skill.onDoneEvent.Add(this, kListenKey, [this](Skill* s) { OnSkillActionDone(s); });
    skill.onFailEvent.Add(this, kListenKey, [this](Skill* s) { OnSkillActionFail(s); });
    if (skill.Perform(false)) return OnSkillPerform(planner, skill);
    StopListening(skill);
    planner.OnActionFail(this);
}

void UseSkillAction::StopListening(Skill& skill) {
    skill.onDoneEvent.Remove(this, kListenKey);
    skill.onFailEvent.Remove(this, kListenKey);
}

GoapPlanner* UseSkillAction::PlannerOfSkill(Skill& skill) {
    if (GoapPlanner* own = skill.planner.Get()) return own;
    return GetPlanner(skill.entity.Get());
}

void UseSkillAction::OnSkillActionDone(Skill* skill) {
    if (!skill) return;
    // Reporting may lead the planner to start this action again. Removing the listeners afterwards
    // would then take off the new ones.
    StopListening(*skill);
    if (GoapPlanner* planner = PlannerOfSkill(*skill)) planner->OnActionDone(this);
}

void UseSkillAction::OnSkillActionFail(Skill* skill) {
    if (!skill) return;
    StopListening(*skill);
    if (GoapPlanner* planner = PlannerOfSkill(*skill)) planner->OnActionFail(this);
}

void UseSkillAction::EndPerforming(GoapPlanner& planner) {
    Skill* skill = GetSkill(planner);
    if (skill && skill->isPerforming()) {
        // With the listeners gone first, an event raised by Stop cannot reach the planner as this
        // action's result.
        StopListening(*skill);
        skill->Stop();
    }
}

}  // namespace morvex
