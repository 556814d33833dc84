#pragma once
// How many samples in a 9 x 9 grid, 0.05 apart, about the character's body
// read as his orange robe. `at(world point)` reads the picture's colour there.

#include "engine/core/Math.h"

namespace morvex::test {

inline bool IsRobe(engine::Color c) { return c.r > 0.6f && c.r > c.b + 0.3f; }

template <class At>
int RobePixelsAround(engine::Vector3 body, At&& at) {
    int robe = 0;
    for (int y = -4; y <= 4; ++y)
        for (int x = -4; x <= 4; ++x)
            if (IsRobe(at(body + engine::Vector3{x * 0.05f, y * 0.05f, 0}))) ++robe;
    return robe;
}

}  // namespace morvex::test
