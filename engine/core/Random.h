#pragma once
// Random: the one random source of the game. Seedable and injectable: tests
// seed it (or install their own sequence); nothing under test calls rand() or
// seeds from the clock. The generator is our own (xoshiro128**), so a seed
// gives the same numbers on every platform and standard library.

#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <utility>

#include "engine/core/Math.h"

namespace engine {

class Random {
public:
    explicit Random(uint64_t seed = 0x4D6F72766578ull);

    void Seed(uint64_t seed);
    uint32_t NextUInt();
    // A real in [0, 1).
    double NextDouble();

    // Whole number in [a, b); a when b <= a.
    int Range(int a, int b);
    // Real number in [a, b], both ends included.
    float Range(float a, float b);
    float Value() { return Range(0.0f, 1.0f); }
    // A point inside the unit circle, uniformly.
    Vector2 InsideUnitCircle();
    // Fisher-Yates shuffle in place.
    template <class T>
    void Shuffle(std::span<T> items) {
        for (size_t n = items.size(); n > 1; --n) {
            size_t k = static_cast<size_t>(Range(0, static_cast<int>(n)));
            std::swap(items[k], items[n - 1]);
        }
    }
    // 16 random bytes laid out as a version-4 GUID.
    std::array<uint8_t, 16> NewGuid();

    // The shared source. Tests replace its seed through Statics::ResetAll (it
    // goes back to the default seed) or call Global().Seed(n).
    static Random& Global();

private:
    uint32_t s_[4];
};

}  // namespace engine
