#pragma once
// The monsters' actions that use no skill (EntityPlannerAction), and the
// goals they plan for. Reports of the waiting actions go to the planner
// recorded for the entity.

#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/core/Type.h"
#include "game/ai/EntityPlannerAction.h"
#include "game/ai/PlannerGoal.h"

namespace morvex {

class GaugeManager;

// Finds an enemy target, polling (0.8 to 2 s apart) while none is there;
// each poll counts one frame's time towards the limit.
class FindEnemyAction : public EntityPlannerAction {
public:
    FindEnemyAction();
    float maxWaitTimeForEnemyToSpawn = 10;
    void UpdateStartNodeState(WorldState& startNodeState, GoapPlanner& planner) override;
    void Perform(GoapPlanner& planner) override;
    static void Describe(engine::TypeBuilder<FindEnemyAction>& t);

private:
    engine::Routine WaitForEnemy(engine::Ref<Entity> entity);
};

// Finds a target carrying one of the tags within maxRadius, polling every
// 0.5 s and failing once the polls add up to the limit.
class FindTargetAction : public EntityPlannerAction {
public:
    FindTargetAction();
    float maxRadius = 10;
    float maxWaitTimeForTargetToSpawn = 10;
    std::vector<std::string> targetTags;
    void UpdateStartNodeState(WorldState& startNodeState, GoapPlanner& planner) override;
    void Perform(GoapPlanner& planner) override;
    static void Describe(engine::TypeBuilder<FindTargetAction>& t);

private:
    engine::Routine WaitForTarget(engine::Ref<Entity> entity);
};

// Plays a random trigger of `triggers` with the "Emote" sound; done at the
// next animation event. Without triggers it fails with a log line.
class EmoteAction : public EntityPlannerAction {
public:
    EmoteAction();
    std::vector<std::string> triggers;
    void Perform(GoapPlanner& planner) override;
    void EndPerforming(GoapPlanner& planner) override;
    static void Describe(engine::TypeBuilder<EmoteAction>& t);
};

// Plays "Special1" with force and never reports: not interruptible, it stays
// current until the driver clears the plan.
class SuicideAttackAction : public EntityPlannerAction {
public:
    SuicideAttackAction();
    void Perform(GoapPlanner& planner) override;
    static void Describe(engine::TypeBuilder<SuicideAttackAction>& t) { t.Base<EntityPlannerAction>(); }
};

// Fills the entity's own gauge of the class of `gauge` (so one action serves
// every entity sharing it); fails when the entity has none.
class RecoverGaugeAction : public EntityPlannerAction {
public:
    RecoverGaugeAction();
    engine::Ref<GaugeManager> gauge;
    void Perform(GoapPlanner& planner) override;
    static void Describe(engine::TypeBuilder<RecoverGaugeAction>& t);
};

// A reflex: the attacked entity despawns. No report follows.
class EvadeWithDespawnAction : public EntityPlannerAction {
public:
    EvadeWithDespawnAction();
    bool CheckProceduralPrecondition(GoapPlanner&) override { return true; }
    void Perform(GoapPlanner& planner) override;
    static void Describe(engine::TypeBuilder<EvadeWithDespawnAction>& t) { t.Base<EntityPlannerAction>(); }
};

// Goals ---------------------------------------------------------------------------

// Fixes a goal's name, when it applies, the facts it wants and priority 80.
void SetUpGoal(PlannerGoal& goal, const char* nodeName, WorldState preconditions, WorldState wanted);

#define MORVEX_GOAL(Name)                                                               \
    class Name : public PlannerGoal {                                                   \
    public:                                                                             \
        Name();                                                                         \
        static void Describe(engine::TypeBuilder<Name>& t) { t.Base<PlannerGoal>(); }   \
    }

MORVEX_GOAL(FindEnemyTargetGoal);
MORVEX_GOAL(FindTargetGoal);
MORVEX_GOAL(KillEnemyGoal);
MORVEX_GOAL(TransformTargetGoal);

#undef MORVEX_GOAL

// Applies only while the entity's InvokeSkill has all its resources.
class InvokeGoal : public PlannerGoal {
public:
    InvokeGoal();
    bool CheckProceduralPrecondition(GoapPlanner& planner) override;
    static void Describe(engine::TypeBuilder<InvokeGoal>& t) { t.Base<PlannerGoal>(); }
};

// 100 above its base after a stun (the facts taken when the entity last
// idled); otherwise 10 below it right after an emote, so that the entity does
// something else before it emotes again.
class EmoteGoal : public PlannerGoal {
public:
    EmoteGoal();
    float CurrentPriority(GoapPlanner& planner) override;
    static void Describe(engine::TypeBuilder<EmoteGoal>& t) { t.Base<PlannerGoal>(); }
};

}  // namespace morvex
