#pragma once
// UseSkillAction: performs one of the entity's skills, found by class
// (skillType, a registered type name; subclasses count) and, among several,
// by skillName. Every monster's actions of one node name share a race slot
// (nextExecutionTime, on the game clock): when many want the same action at
// once, the first performs now and each next one multipleAIRaceDelay after
// the one before. The wait runs on the performing entity's planner, so an
// interruption stops only that entity's wait.
//
// Only maxRange is checked when performing: a target closer than minRange
// is still attacked. A skill missing, disabled, out of range or refusing to
// start fails the action.

#include <map>
#include <string>

#include "engine/core/Routine.h"
#include "engine/core/Type.h"
#include "game/ai/EntityPlannerAction.h"

namespace engine {
struct TypeInfo;
}

namespace morvex {

class Skill;

class UseSkillAction : public EntityPlannerAction {
public:
    UseSkillAction() { nodeName = "UseSkillAction"; }

    float multipleAIRaceDelay = 0.25f;  // seconds
    std::string skillName;
    std::string skillType = "MeleeAttackSkill";

    // Per node name, the game time of the last or next performance slot;
    // lives for the whole run (reset with the test harness).
    static std::map<std::string, float> nextExecutionTime;

    // The first skill of the class (subclasses included) named `name`, else
    // the first of the class; null when none or when that one is disabled.
    Skill* GetSkill(GoapPlanner& planner, const engine::TypeInfo* type, const std::string& name = "");
    Skill* GetSkill(GoapPlanner& planner) { return GetSkill(planner, SkillTypeInfo(), skillName); }
    const engine::TypeInfo* SkillTypeInfo() const;

    bool CheckProceduralPrecondition(GoapPlanner& planner) override;
    void Perform(GoapPlanner& planner) override;
    void EndPerforming(GoapPlanner& planner) override;

    // When the skill starts; subclasses adjust the entity.
    virtual void OnSkillPerform(GoapPlanner&, Skill&) {}
    virtual void OnSkillActionDone(Skill* skill);
    virtual void OnSkillActionFail(Skill* skill);

    static void Describe(engine::TypeBuilder<UseSkillAction>& t);

protected:
    void PerformSkill(GoapPlanner& planner, Skill& skill);
    void StopListening(Skill& skill);
    // The planner the skill reports to: its own, else the one recorded for its entity.
    GoapPlanner* PlannerOfSkill(Skill& skill);

private:
    engine::Routine PerformAfterRace(engine::Ref<Skill> skill, float wait);
};

}  // namespace morvex
