/*
 * Moves an entity towards the node's target by driving its NavMover and turning the mover's
 * reports into done or fail for the planner. Perform records the planner and InitPlannerMove wires
 * up the mover and asks for a path; from then on the three event handlers carry the action. A
 * handler is given just the mover, so it first goes through CurrentPlannerFor to find the planner
 * again and to check that this node is still its current action. Endings stop the movement through
 * Terminate before the planner is told, because the planner may start its next action inside that
 * call.
 */
#include "game/ai/EntityPlannerMove.h"

#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/Random.h"
#include "game/actors/Entity.h"
#include "game/ai/EntityPlanner.h"

namespace morvex {

EntityPlannerMove::EntityPlannerMove() { preconditions.Add(Entity::Property::locked, WorldState::Value{false}); }

// The planner is recorded first because a mover can report before InitPlannerMove returns, and the
// handlers find the planner through that record.
void EntityPlannerMove::Perform(GoapPlanner& planner) {
    SavePlanner(planner);
    InitPlannerMove(planner);
}

float EntityPlannerMove::DrawStopDistance() const { return engine::Random::Global().Range(minRange, maxRange); }

void EntityPlannerMove::InitPlannerMove(GoapPlanner& planner) {
    NavMover* mover = GetMover(planner);
    engine::Object* to = Target(planner);
    // Checked before a listener is added, so a move that fails here leaves nothing on the mover to
    // undo.
    if (!mover || !to) return planner.OnActionFail(this);
    NavMover* targetMover = nullptr;
    NavPoint* waypoint = nullptr;
    if (Entity* targetEntity = to->GetComponent<Entity>()) {
        targetMover = targetEntity->mover.Get();
        waypoint = targetMover ? targetMover->CurrentWaypoint() : nullptr;
        // Waypoint and mover were read from the target entity above; just the object to walk to is
        // swapped for its centre point.
        if (engine::Object* centre = targetEntity->centerPoint.Get()) to = centre;
    }
    // Each handler is taken off before it is added, so performing this node again on the same
    // mover does not make one report arrive twice.
    mover->onNewPathCalculatedEvent.Remove(this, &EntityPlannerMove::OnNewPathCalculated);
    mover->onReachedTargetEvent.Remove(this, &EntityPlannerMove::OnReachedTarget);
    mover->onErrorEvent.Remove(this, &EntityPlannerMove::OnMoverError);
    mover->onNewPathCalculatedEvent.Add(this, &EntityPlannerMove::OnNewPathCalculated);
    mover->onReachedTargetEvent.Add(this, &EntityPlannerMove::OnReachedTarget);
    mover->onErrorEvent.Add(this, &EntityPlannerMove::OnMoverError);
    mover->minDistanceFromTarget = DrawStopDistance();
    mover->SetTarget(to, waypoint, targetMover);
    mover->currentPath.clear();
    mover->CalculateNewPath();  // its report comes before the call returns
    // The report may already have ended this action and moved the planner on, so the retry starts
    // only while this node is still current.
    if (planner.currentAction.Get() == this) moveCoroutine = StartRoutine(RetryWhileStill(mover));
}

// The wait comes before the request, so the path just asked for gets a second to take effect. A
// mover still standing after 1 s and 2 s is asked twice more; if it moves at 3 s the routine ends.
// The Ref is tested after each wait because the mover can be gone by then.
engine::Routine EntityPlannerMove::RetryWhileStill(engine::Ref<NavMover> mover) {
    while (true) {
        co_await engine::WaitSeconds{1};
        if (!mover || mover->IsMoving()) co_return;
        mover->CalculateNewPath();
    }
}

// The handlers come off first, so whatever the stop raises no longer reaches this node. The retry
// is stopped even when the mover is null.
void EntityPlannerMove::TerminateMover(NavMover* mover) {
    if (mover) {
        mover->onNewPathCalculatedEvent.Remove(this, &EntityPlannerMove::OnNewPathCalculated);
        mover->onReachedTargetEvent.Remove(this, &EntityPlannerMove::OnReachedTarget);
        mover->onErrorEvent.Remove(this, &EntityPlannerMove::OnMoverError);
        mover->StopAllRoutines();
        mover->StopMoving(false);
    }
    moveCoroutine.Stop();
}

bool EntityPlannerMove::Terminate(GoapPlanner& planner) {
    TerminateMover(GetMover(planner));
    return true;
}

bool EntityPlannerMove::Interrupt(GoapPlanner& planner, bool force) {
    // The base class decides first; if it refuses, the movement, the handlers and the retry carry
    // on untouched.
    if (!PlannerMove::Interrupt(planner, force)) return false;
    Terminate(planner);
    return true;
}

GoapPlanner* EntityPlannerMove::CurrentPlannerFor(NavMover* mover) {
    Entity* entity = mover && mover->GetObject() ? mover->GetObject()->GetComponent<Entity>() : nullptr;
    EntityPlanner* planner = GetPlanner(entity);
    if (planner && planner->currentAction.Get() == this) return planner;
    engine::Log::Info("Force terminate mover");
    TerminateMover(mover);
    return nullptr;
}

void EntityPlannerMove::OnNewPathCalculated(NavMover* mover, bool success) {
    GoapPlanner* planner = CurrentPlannerFor(mover);
    if (!planner) return;
    if (success) {
        // A new distance is drawn for each path found, so it replaces the one set in
        // InitPlannerMove: with a range of 1 to 3, a first draw of 1.4 may become 2.6 here.
        mover->minDistanceFromTarget = DrawStopDistance();
        mover->StartMoving();
        return;
    }
    Terminate(*planner);
    engine::Log::Info("Failed to find path");
    planner->OnActionFail(this);
}

void EntityPlannerMove::OnReachedTarget(NavMover* mover, bool) {
    GoapPlanner* planner = CurrentPlannerFor(mover);
    if (!planner) return;
    // OnActionDone can perform the next node at once, and that may be another move on the same
    // mover. Terminating afterwards would stop that new move.
    Terminate(*planner);
    planner->OnActionDone(this);
}

void EntityPlannerMove::OnMoverError(NavMover* mover, NavMover::Error error) {
    GoapPlanner* planner = CurrentPlannerFor(mover);
    if (!planner) return;
    Terminate(*planner);
    // The mover raises this error before its failed path event, which then finds nobody listening.
    if (error == NavMover::Error::NoPathFound) engine::Log::Info("Failed to find path");
    planner->OnActionFail(this);
}

}  // namespace morvex
