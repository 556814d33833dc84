/*
 * Forwards level names to the SceneLoader singleton and makes both calls available by name through
 * Describe.
 */
#include "game/core/LevelLoader.h"

#include "game/core/GameManager.h"
#include "game/core/SceneLoader.h"

namespace morvex {

void LevelLoader::Describe(engine::TypeBuilder<LevelLoader>& t) {
    t.Method("Load", &LevelLoader::Load);
    t.Method("Unload", &LevelLoader::Unload);
}

void LevelLoader::OnWake() { game = GameManager::Instance(); }

void LevelLoader::Load(const std::string& levelName) {
    // Without a scene loader the request is dropped silently, and Load returns nothing to tell so.
    if (SceneLoader* loader = SceneLoader::Instance())
        loader->Load(levelName, [](SceneInfo*) {}, [](const std::string&, float) {});
}

void LevelLoader::Unload(const std::string&) {}

}  // namespace morvex
