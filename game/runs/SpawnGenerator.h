#pragma once
// SpawnGenerator: the wave generator of a world. So far what the spawned-
// entity registry hands it: the entities of the wave (those bearing one of
// its tags) and, among them, the living ones; the waves themselves come with
// the runs.

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/core/Type.h"

namespace morvex {

class Entity;

class SpawnGenerator : public engine::Component {
public:
    // authored ---------------------------------------------------------------
    std::vector<std::string> tags;  // an entity bearing one of them belongs to the wave

    // live -------------------------------------------------------------------
    std::vector<engine::Ref<Entity>> spawnedEntities;
    std::vector<engine::Ref<Entity>> alive;  // the listed ones that count as alive

    // events -----------------------------------------------------------------
    engine::Event<SpawnGenerator*, Entity*> onEntitySpawn;

    // Lists an entity bearing one of `tags` once; it also lives when it
    // counts as alive and has no despawn delay. Raises onEntitySpawn.
    void AddEntityToSpawnedList(Entity* entity);

    static void Describe(engine::TypeBuilder<SpawnGenerator>& t);
};

}  // namespace morvex
