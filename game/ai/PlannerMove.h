#pragma once
// PlannerMove: a way of moving (walk, run). A move is a model: at each
// planning every in-range action gets a go-to node copied from each move of
// the planner (AsGoToNode), a temporary node of exactly the move's class on
// the planner's object, a spare of an earlier planning when there is one.
// Its cost is fixed: cost + distance x factor.

#include "game/ai/PlannerNode.h"

namespace morvex {

class PlannerAction;

class PlannerMove : public PlannerNode {
public:
    float distanceCostFactor = 1;  // cost per unit of distance to the target

    // No random term.
    float Cost(AStar& search, const AStar::NodeProperty* parent) override;
    virtual float DistanceCostFactor(GoapPlanner&) { return distanceCostFactor; }
    // A go-to node for the action: this move's settings, named and aimed as
    // the action, requiring what both require except being in range, which it
    // provides. Null when the planner cannot make a node of this class.
    PlannerMove* AsGoToNode(GoapPlanner& planner, PlannerAction& connectedNode);
    // Copies every registered field of this node's class (never the working
    // state) onto a node of the same class; references stay as they are.
    void CopyFieldsTo(PlannerMove& move) const;
    // Puts the planner's object at the target at once, then reports done.
    void Perform(GoapPlanner& planner) override;

    static void Describe(engine::TypeBuilder<PlannerMove>& t);
};

}  // namespace morvex
