#pragma once
// PlannerGoal: a desired state. Its preconditions say when it applies, its
// effects are the facts wanted; it adds nothing to the facts it is reached
// with and its step cost is a draw in [-0.5, 0.5] (cost 0). Ranked by
// CurrentPriority, drawn anew at every call.

#include <vector>

#include "engine/core/Ref.h"
#include "game/ai/PlannerNode.h"

namespace morvex {

class Entity;
class NavMover;

class PlannerGoal : public PlannerNode {
public:
    PlannerGoal() { cost = 0; }

    float priority = 1;
    float randomRange = 0.5f;
    // Not empty: only these actions (and the forced reflexes) may reach the goal.
    std::vector<engine::Ref<PlannerNode>> usableNodes;

    const WorldState& WorldStateToConnectWith() const override { return effects; }
    const WorldState& WorldStateToMergeWith() const override;
    // priority plus a draw in [0, randomRange].
    virtual float CurrentPriority(GoapPlanner& planner);
    Entity* GetEntity(GoapPlanner& planner);
    NavMover* GetMover(GoapPlanner& planner);

    static void Describe(engine::TypeBuilder<PlannerGoal>& t);
};

}  // namespace morvex
