#pragma once
// A map whose waypoints stand at the given places, children of the map's
// object (in that order); the map is added last, so it finds them as it wakes.

#include <string>
#include <vector>

#include "engine/core/World.h"
#include "game/ai/NavMap.h"
#include "game/ai/NavPoint.h"

namespace morvex::test {

inline NavMap* MapWithWaypoints(engine::World& world, const std::vector<engine::Vector3>& places, std::vector<NavPoint*>& points) {
    engine::Object* m = world.CreateObject("Map");
    for (size_t i = 0; i < places.size(); ++i) {
        engine::Object* o = world.CreateChild(*m, "P" + std::to_string(i));
        o->GetTransform().SetLocalPosition(places[i]);
        points.push_back(o->AddComponent<NavPoint>());
    }
    return m->AddComponent<NavMap>();
}

// The map's waypoint of that name (a shipped scene's), null when it has none.
inline NavPoint* Named(const NavMap& map, const std::string& name) {
    for (const auto& r : map.waypoints)
        if (r && r->GetObject()->name == name) return r.Get();
    return nullptr;
}

}  // namespace morvex::test
