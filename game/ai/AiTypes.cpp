#include "game/ai/AiTypes.h"

#include "engine/core/Fields.h"
#include "game/ai/AStarManager.h"
#include "game/ai/BotController.h"
#include "game/ai/EntityController.h"
#include "game/ai/EntityPlanner.h"
#include "game/ai/NavEdge.h"
#include "game/ai/NavMap.h"
#include "game/ai/NavMover.h"
#include "game/ai/NavPoint.h"
#include "game/ai/PlannerAction.h"
#include "game/ai/PlannerGoal.h"
#include "game/ai/PlannerMove.h"
#include "game/ai/PlannerNode.h"
#include "game/input/Controller.h"

namespace morvex {

void RegisterAiTypes() {
    engine::RegisterType<PlannerNode>("PlannerNode");
    engine::RegisterType<PlannerAction>("PlannerAction");
    engine::RegisterType<PlannerMove>("PlannerMove");
    engine::RegisterType<PlannerGoal>("PlannerGoal");
    engine::RegisterType<GoapPlanner>("GoapPlanner");
    engine::RegisterType<EntityPlanner>("EntityPlanner");
    // The drivers' base lives in input, registered later: registering it here
    // first (a second registration returns the same entry) keeps its fields.
    engine::RegisterType<Controller>("Controller");
    engine::RegisterType<BotController>("BotController");
    engine::RegisterType<EntityController>("EntityController");
    engine::RegisterType<NavMap>("NavMap");
    engine::RegisterType<NavPoint>("NavPoint");
    engine::RegisterType<NavEdge>("NavEdge");
    engine::RegisterType<AStarManager>("AStarManager");
    engine::RegisterType<NavMover>("NavMover");
    engine::RegisterType<NavMovement>("NavMovement");
    engine::RegisterType<NavAnimation>("NavAnimation");
}

}  // namespace morvex
