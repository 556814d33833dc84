#pragma once
// SpawnPoint: a place where monsters, players and other entities come into
// a world, standing on a waypoint of the world's graph. Its type is a distance
// class that also rates how hard a monster coming from there is and how long
// it takes to cross the arena (the wave planning reads both); its side is the
// half of the arena it stands in.
//
// A point spawns through the spawn registry (SpawnManager) and announces the
// entity with onSpawn, which the wave generator of its world listens to.

#include <array>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Fields.h"
#include "engine/core/Ref.h"
#include "engine/core/Type.h"
#include "game/actors/EntityVariant.h"

namespace morvex {

class Entity;
class LevelManager;
class NavPoint;
class RecyclableEntity;
class SpawnGenerator;
struct EntitySpawn;

class SpawnPoint : public engine::Component {
public:
    // In spawn-point searches Any matches every type or side.
    enum class Type { Far = 0, Middle = 1, Near = 2, Rotating = 3, Any = 4, Special = 5 };
    enum class Side { Any = 0, Left = 1, Right = 2 };

    // Indexed Far..Any; a Special point has no entry of its own and is rated as Any.
    static constexpr std::array<float, 5> difficultyFactorByType{1, 1.5f, 2, 2.5f, 1.75f};
    static constexpr std::array<float, 5> distancePerType{4, 3, 2, 2, 3};

    // authored ---------------------------------------------------------------
    Type type = Type::Any;
    Side side = Side::Any;
    engine::Ref<NavPoint> waypoint;
    float shift = 0;             // carried
    float difficultyLevel = 1;   // carried

    // live -------------------------------------------------------------------
    bool isSpawning = false;  // carried
    engine::Ref<LevelManager> manager;
    engine::Ref<SpawnGenerator> generator;

    // events -----------------------------------------------------------------
    // An entity spawned here with events (not the main player's template).
    engine::Event<SpawnPoint*, Entity*> onSpawn;
    engine::Event<SpawnPoint*, Entity*> onDespawn;  // declared, not raised

    // An entity tagged "Bonus" keeps its own difficulty; any other is scaled
    // by the point's class and rounded up to one decimal.
    static float EvaluateDifficulty(Entity* entity, Type spawnPointType);
    // Seconds the plan counts the entity: its despawn delay when it has one,
    // else the class's distance over its mover's base speed (unbounded for a
    // speed of 0 or no mover).
    static float EvaluateLifeSpan(Entity* entity, Type spawnPointType);

    // The point has a waypoint that admits the record's entity (by its tags)
    // and, for an entity that avoids occupied waypoints, no spawn orb flying
    // to it and nobody registered on or heading for its waypoint.
    bool CanSpawn(EntitySpawn* spawn) const;
    // A shift drawn within the template entity's shiftAtSpawn.
    static float GetRandomShift(RecyclableEntity* prefab);
    // Spawns the record (template, variant, start angle and radius) with
    // events; raises the record's onSpawn with its reference. None for no
    // record or when the registry refuses.
    Entity* SpawnEntity(EntitySpawn* spawn, float shift);
    // Spawns a pooled template on the waypoint at `shift` (-2 or less: drawn),
    // or at the point itself without a waypoint unless the template needs one.
    Entity* SpawnEntity(RecyclableEntity* prefab, EntityVariant::Variant variant, bool player, float shift, float startAngle,
                        float startRadius, bool sendEvent);

    // The entity a record would spawn: its variant's model, else the template's own.
    static Entity* EntityOf(EntitySpawn& spawn);
    // A shift of -2 drawn within the entity's shiftAtSpawn; others as given.
    static float ResolveShift(Entity* model, float shift);

    static void Describe(engine::TypeBuilder<SpawnPoint>& t);

private:
    static bool IsMainPlayerTemplate(const RecyclableEntity* prefab);
    static size_t TableIndex(Type type);
};

}  // namespace morvex

template <>
struct engine::EnumNames<morvex::SpawnPoint::Type> {
    static constexpr engine::EnumName<morvex::SpawnPoint::Type> values[] = {
        {"Far", morvex::SpawnPoint::Type::Far},           {"Middle", morvex::SpawnPoint::Type::Middle},
        {"Near", morvex::SpawnPoint::Type::Near},         {"Rotating", morvex::SpawnPoint::Type::Rotating},
        {"Any", morvex::SpawnPoint::Type::Any},           {"Special", morvex::SpawnPoint::Type::Special}};
};
template <>
struct engine::EnumNames<morvex::SpawnPoint::Side> {
    static constexpr engine::EnumName<morvex::SpawnPoint::Side> values[] = {
        {"Any", morvex::SpawnPoint::Side::Any}, {"Left", morvex::SpawnPoint::Side::Left}, {"Right", morvex::SpawnPoint::Side::Right}};
};
