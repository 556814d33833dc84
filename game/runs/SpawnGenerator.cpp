#include "game/runs/SpawnGenerator.h"

#include <algorithm>

#include "engine/core/Fields.h"
#include "game/actors/Entity.h"

namespace morvex {

void SpawnGenerator::Describe(engine::TypeBuilder<SpawnGenerator>& t) { t.Field("tags", &SpawnGenerator::tags); }

void SpawnGenerator::AddEntityToSpawnedList(Entity* entity) {
    if (!entity || !entity->HasTag(tags)) return;
    auto listed = [entity](const std::vector<engine::Ref<Entity>>& list) {
        return std::any_of(list.begin(), list.end(), [entity](const engine::Ref<Entity>& e) { return e.Get() == entity; });
    };
    if (listed(spawnedEntities)) return;
    spawnedEntities.emplace_back(entity);
    if (entity->countsAsAlive && !listed(alive) && entity->despawnAfterDelay == 0) alive.emplace_back(entity);
    onEntitySpawn.Invoke(this, entity);
}

}  // namespace morvex
