#include "game/runs/GameWorld.h"

#include "engine/core/Fields.h"
#include "engine/core/Object.h"
#include "game/core/SceneInfo.h"
#include "game/presentation/LevelCamera.h"
#include "game/presentation/Music.h"
#include "game/runs/LevelManager.h"

namespace morvex {

void GameWorld::Describe(engine::TypeBuilder<GameWorld>& t) {
    t.Field("type", &GameWorld::type);
    t.Field("levelName", &GameWorld::_levelName);
    t.Field("environmentName", &GameWorld::environmentName);
    t.Field("autoStartMusic", &GameWorld::autoStartMusic);
    t.Field("keepCameraInBounds", &GameWorld::keepCameraInBounds);
    t.Field("environmentColor", &GameWorld::environmentColor);
    t.Field("music", &GameWorld::music);
}

void GameWorld::UpdateLoading(SceneInfo* sceneInfo) {
    if (!sceneInfo) return;
    bool taken = false;
    if (sceneInfo->sceneName == levelName()) {
        scene = sceneInfo;
        manager = sceneInfo->levelManager;
        taken = true;
    } else if (HasEnvironment() && sceneInfo->sceneName == environmentName) {
        envScene = sceneInfo;
        envManager = sceneInfo->levelManager;
        taken = true;
    }
    if (taken)
        if (engine::Object* root = sceneInfo->root.Get()) root->SetActive(!hideOnLoad);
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
