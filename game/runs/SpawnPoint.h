#pragma once
// SpawnPoint: a place where monsters appear, standing on a waypoint; its
// object's world position is also where spawn orbs fly to.
//
// For now it holds its kind and side; the waypoint, the spawn checks and the
// spawning come with the wave generator.

#include "engine/core/Component.h"
#include "engine/core/Type.h"

namespace morvex {

class SpawnPoint : public engine::Component {
public:
    // In spawn-point searches Any matches every type or side.
    enum class Type { Far = 0, Middle = 1, Near = 2, Rotating = 3, Any = 4, Special = 5 };
    enum class Side { Any = 0, Left = 1, Right = 2 };

    Type type = Type::Any;
    Side side = Side::Any;

    static void Describe(engine::TypeBuilder<SpawnPoint>& t);
};

}  // namespace morvex
