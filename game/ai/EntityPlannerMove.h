#pragma once
// EntityPlannerMove: moves the entity along the waypoint graph with its
// NavMover towards the node's target (EntityPlannerAction.h for the shared
// look-ups). Reachability is not checked while planning: a move that finds
// no path fails when performed. No move, nor a go-to node copied from one,
// fits a plan while the entity is "Locked".
//
// Performing: listens (once) to the mover's path, reached and error events,
// stops at a distance drawn in [minRange, maxRange], asks for a path, and
// asks again every second while the mover stands still. A report that comes
// after the planner moved on only stops the movement ("Force terminate
// mover"). A target missing or gone fails the move at once.

#include "engine/core/Routine.h"
#include "engine/core/Type.h"
#include "game/ai/EntityPlannerAction.h"
#include "game/ai/NavMover.h"
#include "game/ai/PlannerMove.h"

namespace morvex {

class EntityPlannerMove : public PlannerMove {
public:
    EntityPlannerMove();

    engine::RoutineHandle moveCoroutine;

    bool CheckProceduralPrecondition(GoapPlanner&) override { return true; }
    void Perform(GoapPlanner& planner) override;
    bool Interrupt(GoapPlanner& planner, bool force = false) override;
    engine::Object* Target(GoapPlanner& planner) override { return EntityNodePlanners::TargetOf(planner, target.Get()); }
    float DistanceBetween(GoapPlanner& planner, engine::Object* to) override {
        return EntityNodePlanners::Distance(planner, to, PlannerMove::DistanceBetween(planner, to));
    }

    virtual NavMover* GetMover(GoapPlanner& planner) { return EntityNodePlanners::MoverOf(planner); }
    virtual Entity* GetEntity(GoapPlanner& planner) { return EntityNodePlanners::EntityOf(planner); }
    virtual EntityPlanner* GetPlanner(const Entity* entity) { return planners.Get(entity); }
    virtual void InitPlannerMove(GoapPlanner& planner);
    // Stops listening, the mover's routines, the mover and the retry; always true.
    virtual bool Terminate(GoapPlanner& planner);
    virtual void OnNewPathCalculated(NavMover* mover, bool success);
    virtual void OnReachedTarget(NavMover* mover, bool success);
    virtual void OnMoverError(NavMover* mover, NavMover::Error error);
    void SavePlanner(GoapPlanner& planner) { planners.Save(planner); }

    static void Describe(engine::TypeBuilder<EntityPlannerMove>& t) { t.Base<PlannerMove>(); }

protected:
    EntityNodePlanners planners;

private:
    void TerminateMover(NavMover* mover);
    // The planner recorded for the mover's entity when this node is its
    // current action; otherwise stops the movement and answers null.
    GoapPlanner* CurrentPlannerFor(NavMover* mover);
    float DrawStopDistance() const;
    engine::Routine RetryWhileStill(engine::Ref<NavMover> mover);
};

// The two ways of moving monsters are authored with.
class WalkAction : public EntityPlannerMove {
public:
    WalkAction() { nodeName = "Walk"; }
    static void Describe(engine::TypeBuilder<WalkAction>& t) { t.Base<EntityPlannerMove>(); }
};

class RunAction : public EntityPlannerMove {
public:
    RunAction() { nodeName = "Run"; }
    static void Describe(engine::TypeBuilder<RunAction>& t) { t.Base<EntityPlannerMove>(); }
};

}  // namespace morvex
