#pragma once
// One input's world for the targets that read a table into live objects:
// statics and clock back at their start, a world on a manual clock for
// `body(world, clock)`, and the statics reset again once the world is gone,
// so no input leaves anything to the next.

#include "engine/core/Statics.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"

namespace fuzz {

template <class Body>
void InFreshWorld(Body&& body) {
    engine::Statics::ResetAll();
    engine::Time::Reset();
    engine::ManualClock clock;
    {
        engine::World world(&clock);
        body(world, clock);
    }
    engine::Statics::ResetAll();
}

}  // namespace fuzz
