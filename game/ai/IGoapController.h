#pragma once
// IGoapController: what a planner (GoapPlanner.h) asks of its driver. The
// planner finds its driver as the first component on its object that
// implements this.

#include <vector>

#include "engine/core/Ref.h"

namespace morvex {

class PlannerGoal;
class PlannerNode;
class WorldState;

class IGoapController {
public:
    virtual ~IGoapController() = default;

    // The facts the planner plans from and watches; the very object, not a copy.
    virtual morvex::WorldState& WorldState() = 0;
    // The goal to plan for, among the planner's queued goals; null for none.
    virtual PlannerGoal* NextGoal() = 0;
    virtual void OnPlanFailed(PlannerGoal* failedGoal) = 0;
    virtual void OnPlanFound(PlannerGoal* goal, const std::vector<engine::Ref<PlannerNode>>& plan) = 0;
    virtual void OnGoalReached() = 0;
    // The node whose failure ended the plan.
    virtual void OnPlanAborted(PlannerNode* aborter) = 0;

    // What the world state lives and dies with; null: the driver itself. The
    // planner holds the state through it and never touches a state whose
    // holder is gone.
    virtual engine::Trackable* WorldStateOwner() { return nullptr; }
};

}  // namespace morvex
