#include "game/ai/AiTypes.h"

#include "engine/core/Fields.h"
#include "game/ai/AStarManager.h"
#include "game/ai/EntityPlanner.h"
#include "game/ai/NavEdge.h"
#include "game/ai/NavMap.h"
#include "game/ai/NavMover.h"
#include "game/ai/NavPoint.h"

namespace morvex {

void RegisterAiTypes() {
    engine::RegisterType<EntityPlanner>("EntityPlanner");
    engine::RegisterType<NavMap>("NavMap");
    engine::RegisterType<NavPoint>("NavPoint");
    engine::RegisterType<NavEdge>("NavEdge");
    engine::RegisterType<AStarManager>("AStarManager");
    engine::RegisterType<NavMover>("NavMover");
    engine::RegisterType<NavMovement>("NavMovement");
    engine::RegisterType<NavAnimation>("NavAnimation");
}

}  // namespace morvex
