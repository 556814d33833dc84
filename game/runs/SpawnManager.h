#pragma once
// SpawnManager: the scene singleton that every entity spawn goes through
// (spawn points, portals, skills, drops). It keeps the registry of live
// spawned entities, applies the global spawn settings, holds the current
// world's wave generator and relays its wave steps as the wave events the
// rest of the game listens to.
//
// Wave events, in this order for each wave: onInitNextWave (the generator is
// reset), onWavePrepare (its monsters are planned), onWaveResume and
// onWaveStart (it runs), onWaveEndTime (the wave time reached the duration;
// carries the run's global wave), onWaveTimerEnd, onWaveEnd. The others carry
// the generator's local wave (1 without a generator).
//
// An entity leaves the registry when its pooled object despawns; the
// registry hears each pooled object once, however many lives it has.

#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "game/base/GameState.h"
#include "game/base/Singleton.h"

namespace engine {
class Object;
}

namespace morvex {

class Entity;
class GameWorld;
class GeneratorRules;
class NavPoint;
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
    bool manualStart = false;    // the generator is under manual control

    // live -------------------------------------------------------------------
    std::vector<engine::Ref<Entity>> spawnedEntities;  // read without copying
    engine::Ref<SpawnGenerator> currentGenerator;
    float totalWavesTime = 0;  // game seconds in Play with a generator since the game started

    // events -----------------------------------------------------------------
    engine::Event<SpawnGenerator*> onGeneratorLoaded;
    engine::Event<Entity*> onSpawn;
    engine::Event<Entity*> onEnemySpawn;
    engine::Event<SpawnGenerator*, int> onInitNextWave;
    engine::Event<SpawnGenerator*, int> onWavePrepare;
    engine::Event<SpawnGenerator*, int> onWaveStart;
    engine::Event<SpawnGenerator*, int> onWaveEndTime;
    engine::Event<SpawnGenerator*, int> onWaveResume;
    engine::Event<SpawnGenerator*, int> onWaveEnd;
    engine::Event<SpawnGenerator*, int> onWaveTimerEnd;

    // The run's global wave, 1 without a run; the generator's wave, 1 without one.
    int currentWave() const;
    int currentLocalWave() const;

    // spawning and registry ------------------------------------------------------
    // Takes the template's entity from the pool at `position` (no rotation),
    // in `world` (none: the game manager's current world), registered and
    // followed until it despawns; with addToGenerator also listed by the
    // current generator. None for no template, or for a canBeLimited entity
    // once the limit is reached.
    Entity* SpawnEntity(RecyclableEntity* prefab, engine::Vector3 position, GameWorld* world, bool addToGenerator);
    // The registry is full (the template is not looked at).
    bool ReachedLimit(RecyclableEntity* prefab) const;
    // A template some player of the roster spawns its character from.
    static bool IsPlayerTemplate(const RecyclableEntity* prefab);
    // Registered entities but `except` standing on or heading for the waypoint.
    std::vector<Entity*> GetEntitiesOnWaypoint(NavPoint* wayPoint, Entity* except) const;
    // The first registered entity whose codeName or object name is `entityName`.
    Entity* GetSpawnedEntity(const std::string& entityName) const;
    bool HasVisibleEntity(const std::string& entityName) const;
    // From a random index once round the registry: the first live, active
    // enemy of the sender that is neither sender nor except. None (and no
    // draw) for an empty registry.
    Entity* GetRandomVisibleEnemy(Entity* sender, Entity* except) const;

    // world changes --------------------------------------------------------------
    void SetEntitiesVisible(GameWorld* level, bool visible);
    void SetEntitiesInactive(GameWorld* level);
    void DespawnEntitiesInCurrentWorld(bool animate);
    // Despawns the level's entities (all of them for DespawnAllEntities) but
    // those despawned by hand, and forgets vanished entries. The walk goes
    // over a snapshot, so despawns that leave the registry skip nobody.
    void DespawnEntitiesInLevel(GameWorld* level, bool animate);
    void DespawnAllEntities(bool animate);

    // generator and waves -------------------------------------------------------
    void SetCurrentGenerator(SpawnGenerator* generator);
    void ClearGenerator();
    // The current generator's rules; nothing without a generator.
    void SetGeneratorRules(GeneratorRules* rules);
    // -1: the run's global wave.
    void InitNextWave(int localWave);
    void PrepareWave(bool force);
    void StartWave(bool force);
    void ResumeWave();
    void ResumeGenerator();
    void PauseGenerator();
    void PauseResumeGenerator(bool resume);
    float CurrentWaveProgression() const;
    void UpdateSpawnpointsTracking() {}

    static void Describe(engine::TypeBuilder<SpawnManager>& t);

protected:
    void OnEnable() override;
    void OnDisable() override;
    void OnFrame() override;

private:
    void OnEntityDespawned(Recyclable* recyclable);
    void OnWaveEnd(SpawnGenerator* generator);
    void OnGameStart();
    void OnGameOverOrSuccess(GameWorld* world, bool success);
    void OnCurrentLevelChanged(GameWorld* previous, GameWorld* current);
    void Despawn(GameWorld* level, bool allWorlds, bool animate);
};

}  // namespace morvex
