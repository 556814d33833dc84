/*
 * Prices a move by distance and turns it into go-to nodes made to measure for single actions. The
 * planner supplies a node of the same class, the move's settings are copied onto it, and the
 * action's name, target and range then replace the copied ones. Performing jumps the planner's
 * object to the target.
 */
#include "game/ai/PlannerMove.h"

#include "engine/core/Fields.h"
#include "engine/core/Object.h"
#include "game/ai/GoapPlanner.h"
#include "game/ai/PlannerAction.h"

namespace morvex {

void PlannerMove::Describe(engine::TypeBuilder<PlannerMove>& t) {
    t.Base<PlannerNode>();
    t.Field("distanceCostFactor", &PlannerMove::distanceCostFactor);
}

float PlannerMove::Cost(AStar& search, const AStar::NodeProperty*) {
    GoapPlanner* planner = PlannerOf(search);
    if (!planner) return cost;
    // Cost 1, distance 6 and factor 0.5 make 4. Without a target the distance is 0, which leaves
    // the plain cost.
    return cost + DistanceBetween(*planner, Target(*planner)) * DistanceCostFactor(*planner);
}

PlannerMove* PlannerMove::AsGoToNode(GoapPlanner& planner, PlannerAction& connectedNode) {
    const engine::TypeInfo* type = engine::Types::Of(*this);
    auto* move = type ? dynamic_cast<PlannerMove*>(planner.GetTemporaryNode(*type)) : nullptr;
    if (!move) return nullptr;
    move->StopAllRoutines();  // it may be a spare of an earlier planning
    // The copy comes first because it overwrites the name, target, ranges and facts that are set
    // below.
    CopyFieldsTo(*move);
    move->Init(planner);  // no search state left either
    move->nodeName = connectedNode.InRangeKey(planner);
    move->temporary = true;
    move->target = connectedNode.target;
    move->preconditions = preconditions.MergeWith(connectedNode.preconditions);
    move->effects = effects;
    move->mustBeInTargetRange = true;
    move->minRange = connectedNode.minRange;
    move->maxRange = connectedNode.maxRange;
    WorldState::Fact inRange = connectedNode.InRangeProperty(planner);
    // A node that required the fact it provides could not open the way to the action. If the move
    // needs A and the action needs B and in-range, the node needs A and B and gives in-range.
    move->preconditions.Remove(inRange);
    move->effects.Add(inRange);
    return move;
}

void PlannerMove::CopyFieldsTo(PlannerMove& move) const {
    const engine::TypeInfo* type = engine::Types::Of(*this);
    if (!type || engine::Types::Of(move) != type) return;
    engine::CopyFields(*type, *this, move, [](engine::Trackable* t) { return t; });
}

void PlannerMove::Perform(GoapPlanner& planner) {
    if (engine::Object* to = Target(planner)) planner.GetTransform().SetPosition(to->GetTransform().Position());
    planner.OnActionDone(this);
}

}  // namespace morvex
