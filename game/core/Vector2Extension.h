#pragma once
// Vector2Extension: angles to unit vectors (the same as Toolbox's).

#include "engine/core/Math.h"

namespace morvex {

struct Vector2Extension {
    // (cos, sin) of the angle in radians.
    static engine::Vector2 RadianToVector2(float radian);
    // RadianToVector2(degree × 0.017453292).
    static engine::Vector2 DegreeToVector2(float degree);
};

}  // namespace morvex
