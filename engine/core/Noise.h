#pragma once
// Noise: two-dimensional Perlin gradient noise, for shakes and other motion
// that should wander smoothly rather than jump. Pure functions of their
// arguments (one fixed permutation table), so the same input always gives the
// same value on every machine; nothing to reset between tests.
//
// - Perlin(x, y) lies in [0, 1]. It is 0.5 on every whole-number lattice
//   point (Perlin(0, 0) = 0.5), so a motion that starts at time 0 starts at
//   rest, and it repeats every 256 units along each axis.
// - Non-finite arguments give 0.5.

namespace engine {

class Noise {
public:
    static float Perlin(float x, float y);
};

}  // namespace engine
