#pragma once
// PlannerAction: a step of a plan. An action that must be in range of its
// target requires ("InRange:" + nodeName, true) for the planning that selects
// it, and brings one go-to node per planner move (PlannerMove::AsGoToNode)
// that provides that fact: in a plan it can only stand behind one of them.
// The next Init takes the in-range requirement back.

#include <string>
#include <vector>

#include "game/ai/PlannerNode.h"

namespace morvex {

class PlannerAction : public PlannerNode {
public:
    std::string InRangeKey(GoapPlanner& planner) const;
    WorldState::Fact InRangeProperty(GoapPlanner& planner) const;

    std::vector<PlannerNode*> ExtraNodes(GoapPlanner& planner) override;
    // Nothing unless mustBeInTargetRange; else requires the in-range fact and
    // adds the go-to nodes.
    void AddInRangeExtraNodes(GoapPlanner& planner, std::vector<PlannerNode*>& extraNodes);
    // One go-to node per move of the planner, in list order.
    std::vector<PlannerNode*> GenerateGoToNodes(GoapPlanner& planner);
    void Init(GoapPlanner& planner) override;

    static void Describe(engine::TypeBuilder<PlannerAction>& t) { t.Base<PlannerNode>(); }

private:
    std::vector<WorldState::Fact> inRangeExtraNodes;  // in-range facts added to preconditions
};

}  // namespace morvex
