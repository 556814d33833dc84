/*
 * Samples Noise::Perlin at chosen points and along slanted lines, checking its rest value, range,
 * smoothness, repetition and handling of extreme input.
 */
#include "engine/core/Noise.h"

#include <cmath>
#include <limits>

#include <gtest/gtest.h>

namespace {

using engine::Noise;

TEST(NoiseTest, LatticePointsAreAtRest) {
    struct Case { const char* name; float x, y; };
    // At whole coordinates gradient noise is zero, which maps to 0.5, the middle of the unit
    // range.
    const Case cases[] = {{"origin", 0, 0}, {"positive", 3, 7}, {"negative", -5, 2}, {"wrapped", 256, -256}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_FLOAT_EQ(Noise::Perlin(c.x, c.y), 0.5f);
    }
}

TEST(NoiseTest, StaysInUnitRangeAndVaries) {
    // lo and hi start at the opposite ends of the range, so the first sample replaces both. The
    // step sizes are not simple fractions of a cell, so samples fall at many different places
    // within the cells.
    float lo = 1, hi = 0;
    for (int i = 0; i < 4000; ++i) {
        const float x = -50.0f + i * 0.0371f, y = 20.0f - i * 0.0219f;
        const float v = Noise::Perlin(x, y);
        ASSERT_GE(v, 0.0f);
        ASSERT_LE(v, 1.0f);
        lo = std::fmin(lo, v);
        hi = std::fmax(hi, v);
    }
    // A noise that barely moves would make shakes invisible.
    EXPECT_LT(lo, 0.25f);
    EXPECT_GT(hi, 0.75f);
}

TEST(NoiseTest, ContinuousAndRepeatable) {
    for (int i = 0; i < 1000; ++i) {
        const float x = i * 0.013f, y = 1.5f + i * 0.007f;
        const float a = Noise::Perlin(x, y);
        EXPECT_EQ(a, Noise::Perlin(x, y));
        // Small steps give small changes: no jumps at cell borders.
        EXPECT_NEAR(Noise::Perlin(x + 1e-3f, y), a, 0.01f);
    }
    // The pattern repeats every 256 units on each axis; y moves by two periods. The tolerance
    // allows for the coarser spacing of floats at these larger coordinates.
    EXPECT_NEAR(Noise::Perlin(0.3f, 0.6f), Noise::Perlin(256.3f, 512.6f), 1e-3f);
}

TEST(NoiseTest, HugeAndNonFiniteInputsAreSafe) {
    const float inf = std::numeric_limits<float>::infinity();
    // With no meaningful cell to look up, NaN and infinity give the neutral middle value exactly.
    EXPECT_EQ(Noise::Perlin(std::nanf(""), 0), 0.5f);
    EXPECT_EQ(Noise::Perlin(0, inf), 0.5f);
    // 3.0e9 is beyond the range of a 32-bit int, so finding the cell must not depend on a plain
    // conversion to int.
    const float v = Noise::Perlin(3.0e9f, -7.5e8f);
    EXPECT_GE(v, 0.0f);
    EXPECT_LE(v, 1.0f);
}

}  // namespace
