#include "game/runs/RunManager.h"

#include "game/core/GameManager.h"
#include "game/runs/GameWorld.h"

namespace morvex {

// The game starts in the run's world: it becomes the game's current world.
void RunManager::StartGameWithWorld(GameWorld* world) {
    if (!world || !GameManager::HasInstance()) return;
    if (GameManager* game = GameManager::Instance()) game->currentWorld = world;
}

// The end states (run completed, phase cleared, phase failed) come with the
// manager's game-end handling.
void RunManager::CheckGameEndState(const RunPhasesPhase*, int, bool) {}

}  // namespace morvex
