/*
 * Wraps each installable hook in a function that can be called at any time. A wrapper forwards to
 * its hook when one is set and otherwise returns a neutral answer, so camera code does not depend
 * on which subsystems are up. The hooks are shared static state, and Reset empties them all.
 */
#include "game/presentation/CameraSources.h"

#include "engine/core/Statics.h"

namespace morvex {

namespace {
engine::StaticReset resetSources{"CameraSources", [] { CameraSources::Reset(); }};
}

// The hook is tested first because calling an empty std::function throws.
bool CameraSources::PlayerRosterExists() { return playerRosterExists && playerRosterExists(); }
// Null can mean a missing hook or a hook that found no player, so callers have to check the result
// either way.
std::shared_ptr<CameraPlayer> CameraSources::MainPlayer() { return mainPlayer ? mainPlayer() : nullptr; }
std::shared_ptr<CameraPlayer> CameraSources::FirstActivePlayer() { return firstActivePlayer ? firstActivePlayer() : nullptr; }
int CameraSources::ActivePlayersCount() { return activePlayersCount ? activePlayersCount() : 0; }
int CameraSources::ConnectedPlayersCount() { return connectedPlayersCount ? connectedPlayersCount() : 0; }
const std::vector<engine::Vector3>& CameraSources::AlivePlayerPositions() {
    // Every call returns this same vector. A caller that needs the positions beyond the next call
    // has to copy them.
    static std::vector<engine::Vector3> positions;
    // Cleared even when no hook is set, so positions from an earlier hook are not returned again.
    positions.clear();
    if (alivePlayerPositions) alivePlayerPositions(positions);
    return positions;
}
engine::Vector2 CameraSources::MovementStick() { return movementStick ? movementStick() : engine::Vector2{0, 0}; }
float CameraSources::MainControllerAxis(std::string_view axis) { return mainControllerAxis ? mainControllerAxis(axis) : 0.0f; }
void CameraSources::SetRumble(float left, float right, float duration, float fadeOut, int hapticType) {
    if (setRumble) setRumble(left, right, duration, fadeOut, hapticType);
}
bool CameraSources::CutsceneIsPlaying() { return cutsceneIsPlaying && cutsceneIsPlaying(); }
bool CameraSources::GoingThroughPortal() { return goingThroughPortal && goingThroughPortal(); }
bool CameraSources::HasCurrentGenerator() { return hasCurrentGenerator && hasCurrentGenerator(); }
int CameraSources::SpawnedEntitiesCount() { return spawnedEntitiesCount ? spawnedEntitiesCount() : 0; }

// A hook added to the struct needs a line here too, or it would outlive the reset together with
// whatever it captured.
void CameraSources::Reset() {
    playerRosterExists = nullptr;
    mainPlayer = nullptr;
    firstActivePlayer = nullptr;
    activePlayersCount = nullptr;
    connectedPlayersCount = nullptr;
    alivePlayerPositions = nullptr;
    movementStick = nullptr;
    mainControllerAxis = nullptr;
    setRumble = nullptr;
    cutsceneIsPlaying = nullptr;
    goingThroughPortal = nullptr;
    hasCurrentGenerator = nullptr;
    spawnedEntitiesCount = nullptr;
}

}  // namespace morvex
