/*
 * Fills one world's level and environment slots from the scenes handed to UpdateLoading, then
 * shows, hides, moves and resets what those slots hold. A scene is matched by name, and the level
 * name can come from the rules of the phase set on the world, so that phase has to be in place
 * before the scenes arrive. The later operations reach the scene roots through RootOf and skip a
 * slot that is still empty, so they can be called on a world that is only partly loaded.
 */
#include "game/runs/GameWorld.h"

#include "engine/core/Fields.h"
#include "engine/core/Object.h"
#include "game/core/SceneInfo.h"
#include "game/presentation/LevelCamera.h"
#include "game/presentation/Music.h"
#include "game/runs/GeneratorRules.h"
#include "game/runs/LevelManager.h"
#include "game/runs/SpawnManager.h"

namespace morvex {

void GameWorld::Describe(engine::TypeBuilder<GameWorld>& t) {
    t.Field("id", &GameWorld::id);
    t.Field("type", &GameWorld::type);
    t.Field("color", &GameWorld::color);
    t.Field("icon", &GameWorld::icon);
    t.Field("title", &GameWorld::title);
    t.Field("description", &GameWorld::description);
    t.Field("illustration", &GameWorld::illustration);
    // Binds the stored field and not the accessor, so content holds the world's own name and never
    // a name lent by a phase's rules.
    t.Field("levelName", &GameWorld::_levelName);
    t.Field("environmentName", &GameWorld::environmentName);
    t.Field("portalPreview", &GameWorld::portalPreview);
    t.Field("portalColor", &GameWorld::portalColor);
    t.Field("portalAddLightColor", &GameWorld::portalAddLightColor);
    t.Field("hideOnLoad", &GameWorld::hideOnLoad);
    t.Field("silenced", &GameWorld::silenced);
    t.Field("autoStartMusic", &GameWorld::autoStartMusic);
    t.Field("keepCameraInBounds", &GameWorld::keepCameraInBounds);
    t.Field("environmentColor", &GameWorld::environmentColor);
    t.Field("music", &GameWorld::music);
    t.ContentCheck(&GameWorld::CheckContent);
}

void GameWorld::CheckContent(const engine::ContentErrorSink& error) const {
    // 0 is also the field's default, so an id left out of the content is caught the same way as an
    // authored 0.
    if (id == 0) error("id", "a world has an authored id");
}

const std::string& GameWorld::levelName() const {
    if (_phase)
        if (const GeneratorRules* rules = _phase->rules(); rules && !rules->levelName.empty()) return rules->levelName;
    return _levelName;
}

void GameWorld::UpdateLoading(SceneInfo* sceneInfo) {
    if (!sceneInfo) return;
    bool taken = false;
    // The level name is tested first, so a scene that bears both names fills only the level slot.
    // With a stored name "A" and rules naming "B", scene "B" is taken and "A" is ignored.
    if (sceneInfo->sceneName == levelName()) {
        scene = sceneInfo;
        manager = sceneInfo->levelManager;
        taken = true;
    } else if (HasEnvironment() && sceneInfo->sceneName == environmentName) {
        envScene = sceneInfo;
        envManager = sceneInfo->levelManager;
        taken = true;
    }
    // A scene that matched neither name keeps its root as it was.
    if (taken)
        if (engine::Object* root = sceneInfo->root.Get()) root->SetActive(!hideOnLoad);
}

bool GameWorld::IsLoaded() const {
    if (HasEnvironment()) return scene && envScene;
    return static_cast<bool>(scene);
}

namespace {
engine::Object* RootOf(const engine::Ref<SceneInfo>& info) { return info ? info->root.Get() : nullptr; }
SpawnManager* Spawns() { return SpawnManager::HasInstance() ? SpawnManager::Instance() : nullptr; }
}  // namespace

// Entities are shown even without a level manager, whereas Hide leaves them alone in that case.
void GameWorld::Show() {
    if (manager)
        if (engine::Object* root = RootOf(scene)) root->SetActive(true);
    if (SpawnManager* spawns = Spawns()) spawns->SetEntitiesVisible(this, true);
    if (engine::Object* env = RootOf(envScene); env && !env->ActiveSelf()) env->SetActive(true);
}

void GameWorld::Hide(bool hideBaseLevel) {
    if (hideBaseLevel && manager) {
        if (SpawnManager* spawns = Spawns()) spawns->SetEntitiesVisible(this, false);
        if (engine::Object* root = RootOf(scene)) root->SetActive(false);
    }
    if (engine::Object* env = RootOf(envScene)) env->SetActive(false);
}

void GameWorld::SetPosition(engine::Vector3 position, bool moveBaseLevel) {
    if (engine::Object* env = RootOf(envScene)) env->GetTransform().SetPosition(position);
    if (moveBaseLevel)
        if (engine::Object* root = RootOf(scene)) root->GetTransform().SetPosition(position);
}

// Clears none of the scene or manager references itself, nor the phase, so this is no way to make
// IsLoaded answer false.
void GameWorld::Reset() {
    if (LevelManager* env = envManager.Get())
        if (LevelCamera* rig = env->camera.Get()) rig->renderToTexture = false;
    if (SpawnManager* spawns = Spawns()) spawns->DespawnEntitiesInLevel(this, true);
}

engine::Camera* GameWorld::MainCamera() const {
    // The environment's manager comes first in the list. A missing manager, rig or camera only
    // moves the search on to the level's.
    for (const engine::Ref<LevelManager>& m : {envManager, manager})
        if (LevelManager* level = m.Get())
            if (LevelCamera* rig = level->camera.Get())
                if (engine::Camera* camera = rig->mainCamera.Get()) return camera;
    return nullptr;
}

}  // namespace morvex
