#include "game/runs/SpawnManager.h"

#include <algorithm>

#include "engine/core/Fields.h"
#include "game/actors/Entity.h"
#include "game/ai/NavMover.h"
#include "game/base/Recycler.h"
#include "game/core/GameManager.h"
#include "game/core/RecyclableEntity.h"
#include "game/runs/GameWorld.h"
#include "game/runs/SpawnGenerator.h"

namespace morvex {

void SpawnManager::Describe(engine::TypeBuilder<SpawnManager>& t) {
    t.Field("movingSpeedFactor", &SpawnManager::movingSpeedFactor);
    t.Field("maxSimultaneousEntities", &SpawnManager::maxSimultaneousEntities);
    t.Field("enemiesTags", &SpawnManager::enemiesTags);
    t.Field("spawnOrbPrefab", &SpawnManager::spawnOrbPrefab);
    t.Field("spawnOrbDelay", &SpawnManager::spawnOrbDelay);
    t.Field("maxRandomSideDelta", &SpawnManager::maxRandomSideDelta);
}

bool SpawnManager::ReachedLimit(RecyclableEntity*) const {
    return maxSimultaneousEntities <= static_cast<float>(spawnedEntities.size());
}

Entity* SpawnManager::SpawnEntity(RecyclableEntity* prefab, engine::Vector3 position, GameWorld* world, bool addToGenerator) {
    if (!prefab) return nullptr;
    Entity* model = prefab->entity ? prefab->entity.Get() : prefab->GetComponent<Entity>();
    if (model && model->canBeLimited && ReachedLimit(prefab)) return nullptr;
    RecyclableEntity* pooled = Recycler::Spawn<RecyclableEntity>(prefab, position, engine::Quaternion(1, 0, 0, 0));
    Entity* entity = pooled ? pooled->entity.Get() : nullptr;
    if (!entity) return nullptr;
    if (!world && GameManager::HasInstance())
        if (GameManager* game = GameManager::Instance()) world = game->currentWorld.Get();
    entity->currentWorld = world;
    if (NavMover* mover = entity->mover.Get()) mover->speedFactor = movingSpeedFactor;
    spawnedEntities.emplace_back(entity);
    if (entity->HasTag(enemiesTags)) onEnemySpawn.Invoke(entity);
    pooled->onDespawnedEvent.Remove(this, &SpawnManager::OnEntityDespawned);
    pooled->onDespawnedEvent.Add(this, &SpawnManager::OnEntityDespawned);
    onSpawn.Invoke(entity);
    SpawnGenerator* generator = currentGenerator.Get();
    if (addToGenerator && generator && generator->IsActiveAndEnabled()) generator->AddEntityToSpawnedList(entity);
    return entity;
}

void SpawnManager::OnEntityDespawned(Recyclable* recyclable) {
    recyclable->onDespawnedEvent.Remove(this, &SpawnManager::OnEntityDespawned);
    engine::Object* object = recyclable->GetObject();
    // Entries whose entity is gone leave with it.
    std::erase_if(spawnedEntities, [object](const engine::Ref<Entity>& e) { return !e || e->GetObject() == object; });
}

}  // namespace morvex
