#include "game/runs/LevelManager.h"

#include "engine/core/Fields.h"
#include "game/presentation/LevelCamera.h"
#include "game/runs/SpawnGenerator.h"
#include "game/runs/SpawnManager.h"

namespace morvex {

void LevelManager::Describe(engine::TypeBuilder<LevelManager>& t) {
    t.Field("camera", &LevelManager::camera);
    t.Field("generator", &LevelManager::generator);
}

void LevelManager::Activate() {
    activated = true;
    SpawnGenerator* own = generator.Get();
    if (!own) return;
    for (const engine::Ref<SpawnPoint>& p : own->spawnPoints)
        if (SpawnPoint* point = p.Get()) point->manager = this;
    own->ListenToSpawnPoints();
    if (SpawnManager* spawns = SpawnManager::Instance()) spawns->SetCurrentGenerator(own);
}

void LevelManager::Deactivate() {
    activated = false;
    if (SpawnGenerator* own = generator.Get()) own->ClearAndPause();
}

}  // namespace morvex
