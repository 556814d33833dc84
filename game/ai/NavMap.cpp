#include "game/ai/NavMap.h"

#include "engine/core/Object.h"
#include "game/ai/NavPoint.h"

namespace morvex {

void NavMap::Describe(engine::TypeBuilder<NavMap>& t) {
    t.Field("gravity", &NavMap::gravity);
    t.Field("widthScale", &NavMap::widthScale);
}

void NavMap::OnWake() { GatherWaypoints(); }

void NavMap::GatherWaypoints() {
    waypoints.clear();
    for (NavPoint* p : GetObject()->GetComponentsInChildren<NavPoint>(true)) {
        p->map = this;
        waypoints.push_back(p);
    }
}

}  // namespace morvex
