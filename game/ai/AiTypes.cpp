#include "game/ai/AiTypes.h"

#include "engine/core/Fields.h"
#include "game/ai/AStarManager.h"
#include "game/ai/EntityPlanner.h"
#include "game/ai/NavEdge.h"
#include "game/ai/NavMap.h"
#include "game/ai/NavMover.h"
#include "game/ai/NavPoint.h"
#include "game/ai/PlannerAction.h"
#include "game/ai/PlannerGoal.h"
#include "game/ai/PlannerMove.h"
#include "game/ai/PlannerNode.h"

namespace morvex {

void RegisterAiTypes() {
    engine::RegisterType<PlannerNode>("PlannerNode");
    engine::RegisterType<PlannerAction>("PlannerAction");
    engine::RegisterType<PlannerMove>("PlannerMove");
    engine::RegisterType<PlannerGoal>("PlannerGoal");
    engine::RegisterType<GoapPlanner>("GoapPlanner");
    engine::RegisterType<EntityPlanner>("EntityPlanner");
    engine::RegisterType<NavMap>("NavMap");
    engine::RegisterType<NavPoint>("NavPoint");
    engine::RegisterType<NavEdge>("NavEdge");
    engine::RegisterType<AStarManager>("AStarManager");
    engine::RegisterType<NavMover>("NavMover");
}

}  // namespace morvex
