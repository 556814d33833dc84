#pragma once
// ListExtension: in-place shuffle of any indexable list (music, pattern,
// spell and build pools, player spawn points, shockwave patterns).
//
// Each shuffle uses a new generator; its seed is drawn from the game's one
// seedable source (engine::Random::Global) rather than the clock, so a
// seeded run shuffles the same way every time.

#include <cstddef>
#include <utility>

#include "engine/core/Random.h"

namespace morvex {

struct ListExtension {
    // n := count; while n > 1: k := random index 0..n-1; n := n - 1; swap k and n.
    template <class List>
    static void Shuffle(List& list) {
        engine::Random random(engine::Random::Global().NextUInt());
        std::size_t n = list.size();
        while (n > 1) {
            auto k = static_cast<std::size_t>(random.Range(0, static_cast<int>(n)));
            n -= 1;
            using std::swap;
            swap(list[k], list[n]);
        }
    }
};

}  // namespace morvex
