/*
 * Holds back the base planner's search until delayed precondition checks have reported. Generating
 * the map resets the count and the flag, and whichever comes last, the end of generation or the
 * last report, lets the search begin.
 */
#include "game/ai/EntityPlanner.h"

#include <algorithm>

#include "engine/core/Fields.h"
#include "game/actors/Entity.h"
#include "game/ai/PlannerNode.h"

namespace morvex {

void EntityPlanner::OnWake() {
    GoapPlanner::OnWake();
    entity = GetComponent<Entity>();
}

void EntityPlanner::OnDelayedProceduralConditionDone(PlannerNode* node, bool addToMap) {
    delayedProceduralConditions = std::max(0, delayedProceduralConditions - 1);
    // The node has to join before the search below starts, or that search could not use it. With
    // two checks pending, the first report leaves 1 and only adds its node; the second leaves 0
    // and starts the search.
    if (addToMap && node) map.Add(node);
    if (delayedProceduralConditions <= 0 && checkedAllProceduralConditions) GoapPlanner::CalculatePlan();
}

void EntityPlanner::GenerateMap() {
    delayedProceduralConditions = 0;
    // While this is false, a check that finishes during generation cannot start a search over a
    // half-filled map.
    checkedAllProceduralConditions = false;
    GoapPlanner::GenerateMap();
    checkedAllProceduralConditions = true;
}

void EntityPlanner::CalculatePlan() {
    if (!DelayedProceduralConditionsLeft()) GoapPlanner::CalculatePlan();
}

}  // namespace morvex
