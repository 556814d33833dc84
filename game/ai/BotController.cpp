/*
 * Drives a planner by raising and lowering two flags: planner callbacks and entity hooks change
 * them, and the frame step acts on them. Failed searches, aborted plans and plannings without a
 * usable goal all meet in FailGoal, which records the goal, clears the plan and schedules
 * ResumePlan. NextGoal reads that record when it picks the next goal. The planner is looked up on
 * waking, and without one the planning steps do nothing.
 */
#include "game/ai/BotController.h"

#include <algorithm>

#include "engine/core/Fields.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "game/actors/Entity.h"
#include "game/ai/PlannerGoal.h"
#include "game/core/GameManager.h"

namespace morvex {

void BotController::Describe(engine::TypeBuilder<BotController>& t) {
    t.Base<Controller>();
    t.Field("immediatPlanning", &BotController::immediatPlanning);
    t.Method("ResumePlan", &BotController::ResumePlan);
}

// ---------------------------------------------------------------------------
// lifecycle

void BotController::OnWake() {
    Controller::OnWake();
    planner = GetComponent<GoapPlanner>();
    if (!planner) engine::Log::Warning(Name() + ": no planner on its object, the driver plans nothing");
}

void BotController::OnEnable() {
    Controller::OnEnable();
    failedGoals.clear();
    hasNewPlan = false;
    currentGoal.Reset(nullptr);
    calculatePlan = immediatPlanning;
}

void BotController::OnDisable() {
    Controller::OnDisable();
    StopPlan();
}

void BotController::OnFrame() {
    if (calculatePlan) CalculateNewPlan();
    if (hasNewPlan) PerformPlan();
}

bool BotController::EntityIsDead() const {
    Entity* e = entity.Get();
    return e && e->IsDead();
}

// ---------------------------------------------------------------------------
// planning

void BotController::CalculateNewPlan() {
    // Lowered before the call, so a request raised while planning runs is kept for the next frame.
    // A request for a dead entity is used up without effect.
    calculatePlan = false;
    if (GoapPlanner* p = planner.Get(); p && !EntityIsDead()) p->CalculateNewPlan();
}

void BotController::PerformPlan() {
    hasNewPlan = false;
    if (GoapPlanner* p = planner.Get(); p && !EntityIsDead()) p->PerformPlan();
}

void BotController::ResumePlan() {
    CancelAllInvokes();
    GoapPlanner* p = planner.Get();
    if (!p || EntityIsDead()) return;
    // Two cases fall through both branches and change nothing more: a plan already being
    // performed, and a search still under way.
    if (p->HasAPlan() && !p->IsPerforming()) {
        p->PerformPlan();
    } else if (!p->HasAPlan() && !p->isCalculatingNewPlan) {
        p->ClearPlan();
        calculatePlan = true;
    }
}

void BotController::StopPlan() {
    CancelInvoke(&BotController::ResumePlan);
    if (GoapPlanner* p = planner.Get()) p->ClearPlan();
}

morvex::WorldState& BotController::WorldState() {
    Entity* e = entity.Get();
    morvex::WorldState& state = e ? e->CurrentState() : ownState_;
    if (state.id == 0) state.id = engine::Random::Global().Range(100000, 9999999);
    return state;
}

// Follows the same choice as WorldState: the entity's facts belong to its root, the driver's own
// facts to the driver.
engine::Trackable* BotController::WorldStateOwner() {
    Entity* e = entity.Get();
    return e ? static_cast<engine::Trackable*>(e->Root()) : this;
}

PlannerGoal* BotController::NextGoal() {
    currentGoal.Reset(nullptr);
    GoapPlanner* p = planner.Get();
    if (!p || p->queuedGoals.IsEmpty()) {
        engine::Log::Info("No goals can be executed!");
        FailGoal();
        return nullptr;
    }
    while (std::optional<PlannerGoal*> next = p->queuedGoals.Dequeue()) {
        PlannerGoal* goal = *next;
        auto failed = std::find_if(failedGoals.begin(), failedGoals.end(), [goal](const auto& r) { return r.Get() == goal; });
        if (failed == failedGoals.end()) {
            currentGoal = goal;
            return goal;
        }
        // With A failed and the queue holding A and B, A is struck from the record and B is
        // returned. If A is the last in the queue, it stays recorded and the planning fails
        // instead.
        if (p->queuedGoals.IsEmpty()) break;
        failedGoals.erase(failed);  // eligible again at the next planning
    }
    FailGoal();
    return nullptr;
}

void BotController::FailGoal() {
    // currentGoal is null when NextGoal found nothing, and that null entry counts towards the size
    // too. With three goals of which only A is ever queued, A's failure and three plannings
    // without a result make 1, 2, 3, then 4 entries; 4 exceeds 3, so the record is cleared and A
    // can be chosen again.
    failedGoals.insert(failedGoals.begin(), currentGoal);
    GoapPlanner* p = planner.Get();
    if (p && failedGoals.size() > p->goals->size()) failedGoals.clear();
    // Has to come before the Invoke below, or it would cancel the retry as well.
    engine::Component::CancelInvoke();
    if (p) p->ClearPlan();
    // The pointer names a virtual method, so the delayed call reaches an override such as
    // EntityController's, with its check for Play.
    Invoke(&BotController::ResumePlan, 0.5f);
}

void BotController::OnPlanFailed(PlannerGoal*) { FailGoal(); }

// Only marks the plan as ready, so performing does not begin inside the planner's own callback.
void BotController::OnPlanFound(PlannerGoal*, const std::vector<engine::Ref<PlannerNode>>&) { hasNewPlan = true; }

void BotController::OnGoalReached() {
    CancelAllInvokes();
    if (Entity* e = entity.Get()) e->Idle(false, false);
}

void BotController::OnPlanAborted(PlannerNode*) { FailGoal(); }

// ---------------------------------------------------------------------------
// hooks

void BotController::OnEntityIdle(Entity*) { ResumePlan(); }

void BotController::OnEntityInterrupt(Entity*) {
    if (GoapPlanner* p = planner.Get()) p->ClearPlan();
    currentGoal.Reset(nullptr);
    // With both flags down the frame step does nothing until something such as OnEntityIdle asks
    // again.
    calculatePlan = false;
    hasNewPlan = false;
}

void BotController::OnEntityTargetDies(Entity*) {
    if (GoapPlanner* p = planner.Get()) p->InterruptAll();
    calculatePlan = true;
}

void BotController::OnEntityVariantChanged(EntityVariant*, Entity*) {
    if (GoapPlanner* p = planner.Get()) p->InterruptAll();
    // Assigned rather than only raised: outside Play this also withdraws a request that was still
    // waiting.
    calculatePlan = GameManager::StateIs(GameState::Play);
}

}  // namespace morvex
