#pragma once
// AStarPlanner: a planner's search, the game's A* (AStar.h) over planner
// nodes. It keeps the plan found: the nodes from the start (excluded) to the
// goal (included), in the order they are performed.

#include <vector>

#include "engine/core/Ref.h"
#include "game/ai/AStar.h"

namespace morvex {

class AStarManager;
class GoapPlanner;
class PlannerNode;

class AStarPlanner : public AStar {
public:
    explicit AStarPlanner(GoapPlanner* owner);

    std::vector<PlannerNode*> plan;  // valid until the next search
    engine::Ref<GoapPlanner> planner;

    // The manager to write planning debug lines to: only an existing one
    // whose debug switch is on (a planning never creates it to ask).
    static AStarManager* Debug();

protected:
    void InitNewProcess() override;
    void AddStartNodeToOpenList() override;
    const std::vector<IAStarNode*>& CurrentNodeNeighbors() override;
    void ProcessNeighbor(IAStarNode* neighbor) override;
    void RebuildPath() override;
};

}  // namespace morvex
