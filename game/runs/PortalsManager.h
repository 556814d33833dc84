#pragma once
// PortalsManager: the scene singleton of the portals between worlds. So far
// only whether a passage through a portal is under way (goingThroughPortal),
// which the players' spawn reads.

#include "engine/core/Type.h"
#include "game/base/Singleton.h"

namespace morvex {

class PortalsManager : public Singleton<PortalsManager> {
public:
    bool goingThroughPortal = false;  // a passage is under way

    static void Describe(engine::TypeBuilder<PortalsManager>&) {}
};

}  // namespace morvex
