#pragma once
// BotController: the driver of a monster's or boss's planner (GoapPlanner.h),
// a character driver (game/input/Controller.h) on the entity's object. Its
// state is two flags consumed by its frame step, calculatePlan first: plan
// (calculatePlan), then perform what was found (hasNewPlan).
//
// The loop of one monster: enabled (by its spawn point), it plans in the next
// frame when immediatPlanning; a found plan is performed in the same frame;
// the goal reached idles the entity, whose interrupt clears the plan and
// whose idle resumes: no plan, so the next frame plans again. A failed search
// or action remembers the goal as failed (it yields its turn once) and plans
// again 0.5 s later; so does a planning without any applicable goal ("No
// goals can be executed!"). A dead entity is never planned or performed for.

#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/Type.h"
#include "game/ai/GoapPlanner.h"
#include "game/ai/IGoapController.h"
#include "game/ai/WorldState.h"
#include "game/input/Controller.h"

namespace morvex {

class PlannerGoal;
class PlannerNode;

class BotController : public Controller, public IGoapController {
public:
    engine::Ref<GoapPlanner> planner;  // found on the object when it wakes
    bool calculatePlan = false;
    bool hasNewPlan = false;
    bool immediatPlanning = false;  // authored: plan as soon as enabled
    engine::Ref<PlannerGoal> currentGoal;

    // Cancels the pending calls; performs a held plan, or asks for a planning
    // when there is none and none is under way. Nothing for a dead entity.
    virtual void ResumePlan();
    // Cancels the pending resume and clears the plan.
    virtual void StopPlan();

    // IGoapController -------------------------------------------------------------
    // The entity's current facts, the same object; a zero id becomes a random
    // one in [100000, 9999999).
    morvex::WorldState& WorldState() override;
    engine::Trackable* WorldStateOwner() override;
    // The first queued goal not failed; a failed one yields its turn once
    // when others remain. Null (a failure) when none can be executed.
    PlannerGoal* NextGoal() override;
    void OnPlanFailed(PlannerGoal* failedGoal) override;
    void OnPlanFound(PlannerGoal* goal, const std::vector<engine::Ref<PlannerNode>>& plan) override;
    void OnGoalReached() override;
    void OnPlanAborted(PlannerNode* aborter) override;

    virtual void CalculateNewPlan();
    virtual void PerformPlan();
    const std::vector<engine::Ref<PlannerGoal>>& FailedGoals() const { return failedGoals; }

    // hooks of the driver base ---------------------------------------------------------
    void OnEntityInterrupt(Entity* e) override;
    void OnEntityVariantChanged(EntityVariant* variant, Entity* e) override;
    void OnEntityIdle(Entity* e) override;
    void OnEntityTargetDies(Entity* e) override;

    static void Describe(engine::TypeBuilder<BotController>& t);

protected:
    void OnWake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnFrame() override;

    bool EntityIsDead() const;
    void FailGoal();

private:
    std::vector<engine::Ref<PlannerGoal>> failedGoals;  // most recent first
    morvex::WorldState ownState_;  // the facts of a driver without an entity
};

}  // namespace morvex
