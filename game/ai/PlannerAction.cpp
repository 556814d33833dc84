/*
 * Links an action that has to be near its target with the go-to nodes that bring the planner
 * there. ExtraNodes adds the in-range fact to the action's own preconditions and collects one node
 * per willing move. Init must run before the next ExtraNodes, because it strips the facts the last
 * planning added.
 */
#include "game/ai/PlannerAction.h"

#include "engine/core/Fields.h"
#include "game/ai/GoapPlanner.h"
#include "game/ai/PlannerMove.h"

namespace morvex {

std::string PlannerAction::InRangeKey(GoapPlanner&) const { return std::string(ActionProperty::InRange) + ":" + nodeName; }

WorldState::Fact PlannerAction::InRangeProperty(GoapPlanner& planner) const { return {InRangeKey(planner), true}; }

std::vector<PlannerNode*> PlannerAction::ExtraNodes(GoapPlanner& planner) {
    std::vector<PlannerNode*> extra = PlannerNode::ExtraNodes(planner);
    AddInRangeExtraNodes(planner, extra);
    return extra;
}

void PlannerAction::AddInRangeExtraNodes(GoapPlanner& planner, std::vector<PlannerNode*>& extraNodes) {
    if (!mustBeInTargetRange) return;
    WorldState::Fact inRange = InRangeProperty(planner);
    // The fact is stored as it was added, so Init removes the same key even if nodeName has
    // changed since.
    inRangeExtraNodes.push_back(inRange);
    preconditions.Add(inRange);
    for (PlannerNode* n : GenerateGoToNodes(planner)) extraNodes.push_back(n);
}

std::vector<PlannerNode*> PlannerAction::GenerateGoToNodes(GoapPlanner& planner) {
    std::vector<PlannerNode*> nodes;
    const auto& moves = *planner.moves;
    for (size_t i = 0; i < moves.size(); ++i)
        if (PlannerMove* move = moves[i].Get())
            if (PlannerMove* goTo = move->AsGoToNode(planner, *this)) nodes.push_back(goTo);
    return nodes;
}

void PlannerAction::Init(GoapPlanner& planner) {
    for (const WorldState::Fact& f : inRangeExtraNodes) preconditions.Remove(f);
    inRangeExtraNodes.clear();
    PlannerNode::Init(planner);
}

}  // namespace morvex
