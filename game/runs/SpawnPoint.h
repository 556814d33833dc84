#pragma once
// SpawnPoint: a place where monsters appear, standing on a waypoint; its
// object's world position is also where spawn orbs fly to.

#include "engine/core/Component.h"
#include "engine/core/Fields.h"
#include "engine/core/Ref.h"
#include "engine/core/Type.h"

namespace morvex {

class Entity;
class NavPoint;
struct EntitySpawn;

class SpawnPoint : public engine::Component {
public:
    // In spawn-point searches Any matches every type or side.
    enum class Type { Far = 0, Middle = 1, Near = 2, Rotating = 3, Any = 4, Special = 5 };
    enum class Side { Any = 0, Left = 1, Right = 2 };

    Type type = Type::Any;
    Side side = Side::Any;
    engine::Ref<NavPoint> waypoint;

    // The point has a waypoint that admits the record's entity (by its tags)
    // and, for an entity that avoids occupied waypoints, that nobody stands
    // on or heads for.
    bool CanSpawn(EntitySpawn* spawn) const;
    // Spawns the record's template in its variant on the waypoint, `shift`
    // sideways (-2: at random within the entity's shiftAtSpawn); none for no
    // record or when the registry refuses. Raises the record's onSpawn.
    Entity* SpawnEntity(EntitySpawn* spawn, float shift);

    // The entity a record would spawn: its variant's model, else the template's own.
    static Entity* EntityOf(EntitySpawn& spawn);
    // A shift of -2 drawn within the entity's shiftAtSpawn; others as given.
    static float ResolveShift(Entity* model, float shift);

    static void Describe(engine::TypeBuilder<SpawnPoint>& t);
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
