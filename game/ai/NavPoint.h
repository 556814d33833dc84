#pragma once
// NavPoint: one waypoint of a NavMap, the object it sits on. Movers stand on
// waypoints and shift sideways from them along the waypoint's right axis.

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Fields.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"

namespace morvex {

class NavMap;

class NavPoint : public engine::Component {
public:
    float cost = 1;
    std::vector<std::string> allowedTags;  // empty admits every mover
    engine::Ref<NavMap> map;               // set by the map

    // The position shifted sideways by `shift` along the right axis, scaled
    // by the map's width scale and this waypoint's scale.
    engine::Vector3 Position(float shift = 0) const;
    // A mover of the map stands on this waypoint or heads for it.
    bool IsOccupied() const;

    static void Describe(engine::TypeBuilder<NavPoint>& t);
};

}  // namespace morvex
