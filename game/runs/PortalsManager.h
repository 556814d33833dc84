#pragma once
// PortalsManager: the scene singleton of the portals between worlds. So far
// only whether a passage through a portal is under way (goingThroughPortal),
// which the players' spawn reads, and the open portals (spawnedPortals), which
// the perfect repel reads to leave the lights alone.

#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/Type.h"
#include "game/base/Singleton.h"

namespace morvex {

class Portal;

class PortalsManager : public Singleton<PortalsManager> {
public:
    bool goingThroughPortal = false;  // a passage is under way
    std::vector<engine::Ref<Portal>> spawnedPortals;  // open portals

    static void Describe(engine::TypeBuilder<PortalsManager>&) {}
};

}  // namespace morvex
