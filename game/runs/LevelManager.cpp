#include "game/runs/LevelManager.h"

#include "engine/core/Fields.h"
#include "engine/core/Object.h"
#include "engine/core/Random.h"
#include "game/presentation/LevelCamera.h"
#include "game/runs/SpawnGenerator.h"
#include "game/runs/SpawnManager.h"

namespace morvex {

void LevelManager::Describe(engine::TypeBuilder<LevelManager>& t) {
    t.Field("camera", &LevelManager::camera);
    t.Field("generator", &LevelManager::generator);
    t.Field("spawnPoints", &LevelManager::spawnPoints);
}

void LevelManager::OnWake() {
    for (const engine::Ref<SpawnPoint>& p : spawnPoints)
        if (SpawnPoint* point = p.Get()) point->manager = this;
}

SpawnPoint* LevelManager::GetSpawnPointWithTag(std::string_view tag) const {
    std::vector<SpawnPoint*> tagged;
    for (const engine::Ref<SpawnPoint>& p : spawnPoints)
        if (SpawnPoint* point = p.Get(); point && point->CompareTag(tag)) tagged.push_back(point);
    if (tagged.empty()) return nullptr;
    if (tagged.size() == 1) return tagged.front();
    return tagged[static_cast<size_t>(engine::Random::Global().Range(0, static_cast<int>(tagged.size())))];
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
