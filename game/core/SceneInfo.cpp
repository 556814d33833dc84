/*
 * Decides, as a scene's root component wakes, whether it enters the scene loader's registry by
 * itself or leaves that to the loader's own load routine. Both routes end in AddToCurrentScenes,
 * which keeps the first entry under a name, so registering twice changes nothing.
 */
#include "game/core/SceneInfo.h"

#include "engine/core/Fields.h"
#include "engine/core/World.h"
#include "game/core/SceneLoader.h"
#include "game/runs/LevelManager.h"

namespace morvex {

namespace {

// The start-up scene's manager, looked up by its registered name so that a
// scene can be opened without it.
bool SystemManagerIsOpen(engine::World& world) {
    const engine::TypeInfo* type = engine::Types::Find("SystemManager");
    if (!type) return false;
    for (engine::Scene* scene : world.Scenes())
        for (engine::Object* o : scene->Objects()) {
            // Inactive objects don't count: a switched-off manager leaves the scene treated as
            // opened on its own.
            if (!o->ActiveInHierarchy()) continue;
            for (const auto& c : o->Components())
                if (const engine::TypeInfo* t = engine::Types::Of(*c); t && c->IsAlive() && t->IsA(*type)) return true;
        }
    return false;
}

}  // namespace

void SceneInfo::Describe(engine::TypeBuilder<SceneInfo>& t) {
    t.Field("sceneName", &SceneInfo::sceneName);
    t.Field("levelManager", &SceneInfo::levelManager);
    t.Field("root", &SceneInfo::root);
    t.Field("addSelfToCurrentScenes", &SceneInfo::addSelfToCurrentScenes);
}

void SceneInfo::OnWake() {
    if (!scene) scene = GetObject()->GetScene();
    if (addSelfToCurrentScenes) {
        if (SceneLoader* loader = SceneLoader::Instance()) loader->AddToCurrentScenes(this);
        return;
    }
    // With the manager present, LoadRoutine registers this info once the load completes.
    if (SystemManagerIsOpen(*GetWorld())) return;
    SceneLoader* loader = SceneLoader::Instance();
    if (loader && !loader->SceneIsLoaded(sceneName)) loader->AddToCurrentScenes(this);
}

}  // namespace morvex
