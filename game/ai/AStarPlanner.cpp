/*
 * Fits the general A* search to planner nodes by overriding its steps, where each override runs
 * the base step and some add plan keeping or debug lines. The result is plan, emptied when a new
 * process starts and filled by RebuildPath from the base's path. The debug switch is read anew in
 * each step that writes lines.
 */
#include "game/ai/AStarPlanner.h"

#include <algorithm>

#include "game/ai/AStarManager.h"
#include "game/ai/GoapPlanner.h"
#include "game/ai/PlannerNode.h"

namespace morvex {

AStarManager* AStarPlanner::Debug() {
    AStarManager* m = AStarManager::HasInstance() ? AStarManager::Instance() : nullptr;
    return m && m->debug ? m : nullptr;
}

AStarPlanner::AStarPlanner(GoapPlanner* owner) : planner(owner) {}

void AStarPlanner::InitNewProcess() {
    AStar::InitNewProcess();
    plan.clear();
}

void AStarPlanner::AddStartNodeToOpenList() { AStar::AddStartNodeToOpenList(); }

const std::vector<IAStarNode*>& AStarPlanner::CurrentNodeNeighbors() {
    AStarManager* debug = Debug();
    if (debug) {
        debug->Log("<color=blue>Moved to " + currentNode->NodeText() + "</color>");
        // Only the debug lines show the path at each expansion; the plan itself is made once, at the goal.
        RebuildPath();
    }
    const std::vector<IAStarNode*>& found = AStar::CurrentNodeNeighbors();
    if (debug) {
        std::string line = "Neighbors: ";
        for (IAStarNode* n : found) line += n->NodeText() + " ";
        debug->Log(line);
        OutputProperties();
    }
    return found;
}

void AStarPlanner::ProcessNeighbor(IAStarNode* neighbor) {
    // The text is put together only inside this test, so a search with debugging off builds no
    // strings for its neighbors.
    if (AStarManager* debug = Debug()) debug->Log("Process action neighbor " + neighbor->NodeText());
    AStar::ProcessNeighbor(neighbor);
}

void AStarPlanner::RebuildPath() {
    AStar::RebuildPath();  // from the current node back to the start
    plan.clear();
    // The base path runs from the goal back to the start, so it is read in reverse and the start
    // is dropped: goal, b, a, start becomes a, b, goal. The static_cast checks nothing, so every
    // node on the path other than the start must really be a PlannerNode.
    for (auto it = path.rbegin(); it != path.rend(); ++it)
        if (*it != startNode) plan.push_back(static_cast<PlannerNode*>(*it));
    if (AStarManager* debug = Debug()) {
        std::string line = "<color=blue>Path: ";
        for (size_t i = 0; i < plan.size(); ++i) line += (i ? " > " : "") + plan[i]->nodeName;
        debug->Log(line + "</color>");
    }
}

}  // namespace morvex
