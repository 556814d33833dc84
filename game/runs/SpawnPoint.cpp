#include "game/runs/SpawnPoint.h"

#include "engine/core/Object.h"
#include "engine/core/Random.h"
#include "game/actors/Entity.h"
#include "game/actors/EntitySpawn.h"
#include "game/actors/EntityVariant.h"
#include "game/ai/BotController.h"
#include "game/ai/NavMover.h"
#include "game/ai/NavPoint.h"
#include "game/core/RecyclableEntity.h"
#include "game/runs/SpawnManager.h"

namespace morvex {

void SpawnPoint::Describe(engine::TypeBuilder<SpawnPoint>& t) {
    t.Field("type", &SpawnPoint::type);
    t.Field("side", &SpawnPoint::side);
    t.Field("waypoint", &SpawnPoint::waypoint);
}

Entity* SpawnPoint::EntityOf(EntitySpawn& spawn) {
    if (Entity* model = spawn.GetEntity()) return model;
    RecyclableEntity* prefab = spawn.entityPrefab.Get();
    return prefab ? prefab->GetObject()->GetComponent<Entity>() : nullptr;
}

float SpawnPoint::ResolveShift(Entity* model, float shift) {
    if (shift != -2 || !model) return shift;
    return engine::Random::Global().Range(model->shiftAtSpawn.x, model->shiftAtSpawn.y);
}

bool SpawnPoint::CanSpawn(EntitySpawn* spawn) const {
    NavPoint* point = waypoint.Get();
    if (!point) return false;
    Entity* model = spawn ? EntityOf(*spawn) : nullptr;
    if (!model) return point->allowedTags.empty();
    if (!point->allowedTags.empty() && !model->HasTag(point->allowedTags)) return false;
    return !model->avoidOccupiedWaypointOnSpawn || !point->IsOccupied();
}

Entity* SpawnPoint::SpawnEntity(EntitySpawn* spawn, float shift) {
    SpawnManager* registry = SpawnManager::Instance();
    NavPoint* point = waypoint.Get();
    if (!spawn || !registry || !point) return nullptr;
    shift = ResolveShift(EntityOf(*spawn), shift);
    Entity* e = registry->SpawnEntity(spawn->entityPrefab.Get(), point->Position(shift), nullptr, true);
    if (!e) return nullptr;
    if (auto* variants = e->GetComponent<EntityVariant>()) variants->ApplyVariant(spawn->variant, true);
    if (NavMover* mover = e->mover.Get()) {
        mover->SetMap(point->map.Get());
        mover->SetCurrentWaypoint(point);
        mover->shift = shift;
        if (spawn->startAngle != -1) mover->startAngle = spawn->startAngle;
        if (spawn->startRadius != -1) mover->radius = spawn->startRadius;
    }
    // Templates ship their driver off: a monster acts once its spawn point has placed it.
    if (auto* driver = e->GetComponent<BotController>()) driver->SetEnabled(true);
    if (spawn->onSpawn.HasListeners()) spawn->onSpawn.Invoke(spawn->reference, e);
    return e;
}

}  // namespace morvex
