#pragma once
// SpawnManager: the scene singleton that entity spawns go through (spawn
// points, portals, skills, drops). It keeps the registry of live spawned
// entities, applies the global spawn settings and holds the current world's
// wave generator. So far the spawning and the registry; the waves come with
// the runs.
//
// An entity leaves the registry when its pooled object despawns; the
// registry hears each pooled object once, however many lives it has.

#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "game/base/Singleton.h"

namespace engine {
class Object;
}

namespace morvex {

class Entity;
class GameWorld;
class Recyclable;
class RecyclableEntity;
class SpawnGenerator;

class SpawnManager : public Singleton<SpawnManager> {
public:
    // authored ---------------------------------------------------------------
    float movingSpeedFactor = 1;          // the speed factor of every spawned entity's mover
    float maxSimultaneousEntities = 100;  // registry size at which canBeLimited entities are refused
    std::vector<std::string> enemiesTags;  // a spawned entity so tagged raises onEnemySpawn
    engine::Ref<engine::Object> spawnOrbPrefab;  // carries each generator spawn in
    float spawnOrbDelay = 2;   // seconds of flight for an entity that sets none
    int maxRandomSideDelta = 3;  // left and right spawns may differ this much before the side is forced

    // live -------------------------------------------------------------------
    std::vector<engine::Ref<Entity>> spawnedEntities;  // read without copying
    engine::Ref<SpawnGenerator> currentGenerator;

    // events -----------------------------------------------------------------
    engine::Event<Entity*> onSpawn;
    engine::Event<Entity*> onEnemySpawn;

    // Takes the template's entity from the pool at `position` (no rotation),
    // in `world` (none: the game manager's current world), registered and
    // followed until it despawns; with addToGenerator also listed by the
    // current generator. None for no template, or for a canBeLimited entity
    // once the limit is reached.
    Entity* SpawnEntity(RecyclableEntity* prefab, engine::Vector3 position, GameWorld* world, bool addToGenerator);
    // The registry is full (the template is not looked at).
    bool ReachedLimit(RecyclableEntity* prefab) const;

    static void Describe(engine::TypeBuilder<SpawnManager>& t);

private:
    void OnEntityDespawned(Recyclable* recyclable);
};

}  // namespace morvex
