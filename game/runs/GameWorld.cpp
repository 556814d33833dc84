#include "game/runs/GameWorld.h"

#include "engine/core/Fields.h"
#include "game/presentation/LevelCamera.h"
#include "game/runs/LevelManager.h"

namespace morvex {

void GameWorld::Describe(engine::TypeBuilder<GameWorld>& t) {
    t.Field("levelName", &GameWorld::_levelName);
    t.Field("environmentName", &GameWorld::environmentName);
    t.Field("autoStartMusic", &GameWorld::autoStartMusic);
    t.Field("keepCameraInBounds", &GameWorld::keepCameraInBounds);
    t.Field("music", &GameWorld::music);
}

bool GameWorld::IsLoaded() const {
    if (HasEnvironment()) return scene && envScene;
    return static_cast<bool>(scene);
}

void GameWorld::Reset() {
    if (LevelManager* env = envManager.Get())
        if (LevelCamera* rig = env->camera.Get()) rig->renderToTexture = false;
    // The world's entities are despawned here once the spawn registry exists.
}

}  // namespace morvex
