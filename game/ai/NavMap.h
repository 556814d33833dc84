#pragma once
// NavMap: a waypoint graph. Its waypoints are the NavPoints on its children,
// in child order, gathered when the map wakes. Movers register themselves in
// `movers` (NavMover::SetMap), in registration order: target searches walk
// that list, so the first registered of two equal candidates wins.

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Fields.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"

namespace morvex {

class NavMover;
class NavPoint;

class NavMap : public engine::Component {
public:
    std::vector<engine::Ref<NavPoint>> waypoints;
    std::vector<engine::Ref<NavMover>> movers;
    engine::Vector3 gravity{0, -10, 0};
    float widthScale = 1;

    // Re-reads the waypoints from the children.
    void GatherWaypoints();

    static void Describe(engine::TypeBuilder<NavMap>& t);

protected:
    void OnWake() override;
};

}  // namespace morvex
