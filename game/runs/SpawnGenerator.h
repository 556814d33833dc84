#pragma once
// SpawnGenerator: the wave generator of a world. So far what the spawned-
// entity registry hands it (the entities of the wave, those bearing one of
// its tags, and among them the living ones) and what skills ask of it:
// spawning a record at one of its spawn points, each spawn carried in by a
// spawn orb in flight for a while, or at once. The waves and their plan come
// with the runs: until then there is no next planned spawn.

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/core/Type.h"
#include "game/actors/EntitySpawn.h"
#include "game/runs/SpawnPoint.h"

namespace morvex {

class Entity;

class SpawnGenerator : public engine::Component {
public:
    // authored ---------------------------------------------------------------
    std::vector<std::string> tags;  // an entity bearing one of them belongs to the wave
    std::vector<engine::Ref<SpawnPoint>> spawnPoints;

    // live -------------------------------------------------------------------
    std::vector<engine::Ref<Entity>> spawnedEntities;
    std::vector<engine::Ref<Entity>> alive;  // the listed ones that count as alive
    int leftSpawns = 0, rightSpawns = 0;     // sides chosen so far

    // events -----------------------------------------------------------------
    engine::Event<SpawnGenerator*, Entity*> onEntitySpawn;

    // Lists an entity bearing one of `tags` once; it also lives when it
    // counts as alive and has no despawn delay. Raises onEntitySpawn.
    void AddEntityToSpawnedList(Entity* entity);

    // From a random one, the first point (cyclically) named `name`, or with
    // an empty name of that type and side (Any matches all), that can take
    // the record (when one is given).
    SpawnPoint* FindSpawnPoint(EntitySpawn* spawn, SpawnPoint::Type type, SpawnPoint::Side side, const std::string& name);
    // Picks a side (balancing left and right when Any), a point, and starts
    // the spawn: after the record's spawn duration (an orb flying from
    // `orbStart`, or from this object when that is zero) the point spawns
    // the entity in play or in a cutscene; a difficulty other than -100
    // replaces the entity's own. False when this object is inactive or no
    // point fits. A spawn duration of -1 is decided here and written back.
    bool SpawnEntity(EntitySpawn* spawn, SpawnPoint::Type type, SpawnPoint::Side side, float shift, float difficulty,
                     engine::Vector3 orbStart, const std::string& pointName);
    // Spawns the wave's next planned monster like SpawnEntity (a duration
    // of -1 takes the plan's delay). Nothing is planned yet: nothing spawns.
    virtual void SpawnNextEntity(float spawnDuration, float shift, engine::Vector3 orbStart);

    static void Describe(engine::TypeBuilder<SpawnGenerator>& t);

private:
    SpawnPoint::Side ChooseSide(SpawnPoint::Type type, SpawnPoint::Side side);
    // Copies the record: the flight outlives whoever asked.
    engine::Routine SpawnRoutine(EntitySpawn spawn, engine::Ref<SpawnPoint> point, float shift, float difficulty,
                                 engine::Vector3 orbStart);
};

}  // namespace morvex
