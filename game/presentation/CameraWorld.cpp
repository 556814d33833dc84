/*
 * Looks up the camera's world step by step, from the installed source to the world, its level
 * manager and that manager's rig. A null at one step becomes a null or false answer.
 */
#include "game/presentation/CameraWorld.h"

#include "engine/core/Statics.h"
#include "game/runs/GameWorld.h"
#include "game/runs/LevelManager.h"

namespace morvex {

namespace {
engine::StaticReset resetWorld{"CameraWorld", [] { CameraWorld::currentWorldSource = nullptr; }};
}

GameWorld* CameraWorld::Current() { return currentWorldSource ? currentWorldSource() : nullptr; }

LevelManager* CameraWorld::EnvironmentManager() {
    GameWorld* world = Current();
    return world ? world->envManager.Get() : nullptr;
}

LevelCamera* CameraWorld::EnvironmentCamera() {
    LevelManager* manager = EnvironmentManager();
    return manager ? manager->camera.Get() : nullptr;
}

// The base level is tried not only when the environment level is missing but also when that level
// exists and has no rig.
LevelCamera* CameraWorld::RigOf(GameWorld* world) {
    if (!world) return nullptr;
    for (const engine::Ref<LevelManager>& m : {world->envManager, world->manager})
        if (LevelManager* level = m.Get())
            if (LevelCamera* rig = level->camera.Get()) return rig;
    return nullptr;
}

bool CameraWorld::IsEnvironmentLevel(const LevelManager* manager) {
    LevelManager* env = EnvironmentManager();
    // The env test keeps a null manager from matching when there is no environment level.
    return env && env == manager;
}

bool CameraWorld::KeepCameraInBounds() {
    GameWorld* world = Current();
    return world && world->keepCameraInBounds;
}

}  // namespace morvex
