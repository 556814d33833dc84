#include "game/runs/ScoreManager.h"

#include "engine/core/Fields.h"
#include "engine/core/Object.h"
#include "engine/render/Renderer.h"
#include "game/actors/Orb.h"
#include "game/base/Recycler.h"
#include "game/core/GameManager.h"
#include "game/presentation/CameraManager.h"
#include "game/ui/PlayerIndicator.h"

namespace morvex {

void ScoreManager::Describe(engine::TypeBuilder<ScoreManager>& t) {
    t.Field("fastOrbPrefab", &ScoreManager::fastOrbPrefab);
    t.Field("playerScore", &ScoreManager::playerScore);
}

engine::Vector3 ScoreManager::ConvertEmiterPosition(engine::Vector3 position) const {
    CameraManager* camera = CameraManager::HasInstance() ? CameraManager::Instance() : nullptr;
    return camera ? camera->ConvertWorldToGUIPosition(position) : position;
}

engine::Vector3 ScoreManager::IconPosition() const {
    const PlayerIndicator* display = playerScore.Get();
    const engine::Renderer* icon = display ? display->icon.Get() : nullptr;
    if (icon) return icon->GetObject()->GetTransform().Position();
    return display ? display->GetObject()->GetTransform().Position() : engine::Vector3{0, 0, 0};
}

Orb* ScoreManager::SpawnFastOrb(engine::Vector3 at) {
    Recyclable* prefab = fastOrbPrefab.Get();
    if (!prefab || !GameManager::StateIs(GameState::Play)) return nullptr;
    engine::Object* o = Recycler::Spawn(prefab, at);
    return o ? o->GetComponent<Orb>() : nullptr;
}

void ScoreManager::TransferOrbTo(engine::Vector3 destination) {
    if (Orb* orb = SpawnFastOrb(IconPosition())) orb->GetToTarget(ConvertEmiterPosition(destination), nullptr, 0, {0, 0, 0}, 0);
}

void ScoreManager::GetOrbFrom(engine::Vector3 source) {
    if (Orb* orb = SpawnFastOrb(ConvertEmiterPosition(source))) orb->GetToTarget(IconPosition(), nullptr, 0, {0, 0, 0}, 0);
}

}  // namespace morvex
