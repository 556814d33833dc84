#pragma once
// Comparing colours and vectors within a tolerance. A test file names its
// tolerance once, as an object called the way its checks call it:
//
//   constexpr engine::test::NearWithin Near{0.15f};           // Near(pixel, kSky)
//   constexpr engine::test::ExpectNearWithin ExpectNear{1e-3f}; // ExpectNear(got, expected)
//
// A file whose checks each state their tolerance uses the functions below.

#include <cmath>

#include <gtest/gtest.h>

#include "engine/core/Math.h"

namespace engine::test {

// Colours alike, channel by channel, within the tolerance. A pixel read back
// from a screen has no alpha worth comparing: alpha counts only when asked.
// Points (Vector3) are alike when they lie within the tolerance of each other.
struct NearWithin {
    float tolerance;
    bool alpha = false;

    bool operator()(Color a, Color b) const { return (*this)(a, b, tolerance); }
    bool operator()(Color a, Color b, float within) const {
        return std::abs(a.r - b.r) <= within && std::abs(a.g - b.g) <= within && std::abs(a.b - b.b) <= within &&
               (!alpha || std::abs(a.a - b.a) <= within);
    }
    // A colour carried in a vector (a vertex's colour or tint channel).
    bool operator()(Vector4 a, Vector4 b) const { return (*this)(a, b, tolerance); }
    bool operator()(Vector4 a, Vector4 b, float within) const {
        return (*this)(Color(a.x, a.y, a.z, a.w), Color(b.x, b.y, b.z, b.w), within);
    }
    bool operator()(Vector3 a, Vector3 b) const { return glm::length(a - b) <= tolerance; }
};

// Expects two vectors alike axis by axis, one EXPECT_NEAR an axis so that a
// failure names it; `what` says which check failed.
inline void ExpectNear(Vector3 actual, Vector3 expected, float tolerance, const char* what = "") {
    EXPECT_NEAR(actual.x, expected.x, tolerance) << what;
    EXPECT_NEAR(actual.y, expected.y, tolerance) << what;
    EXPECT_NEAR(actual.z, expected.z, tolerance) << what;
}
inline void ExpectNear(Vector2 actual, Vector2 expected, float tolerance) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
}
// Two matrices alike entry by entry; a failure names the entry.
inline void ExpectNear(const glm::mat4& actual, const glm::mat4& expected, float tolerance) {
    for (int c = 0; c < 4; ++c)
        for (int r = 0; r < 4; ++r) EXPECT_NEAR(actual[c][r], expected[c][r], tolerance) << "column " << c << " row " << r;
}

// The ExpectNear above with a file's own tolerance.
struct ExpectNearWithin {
    float tolerance;

    void operator()(Vector2 actual, Vector2 expected) const { ExpectNear(actual, expected, tolerance); }
    void operator()(Vector3 actual, Vector3 expected, const char* what = "") const { ExpectNear(actual, expected, tolerance, what); }
    void operator()(const glm::mat4& actual, const glm::mat4& expected) const { ExpectNear(actual, expected, tolerance); }
};

}  // namespace engine::test
