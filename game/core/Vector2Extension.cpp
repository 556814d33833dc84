/*
 * Turns angles into unit vectors by cosine and sine; 90 degrees gives roughly (0, 1).
 */
#include "game/core/Vector2Extension.h"

#include <cmath>

namespace morvex {

engine::Vector2 Vector2Extension::RadianToVector2(float radian) { return {std::cos(radian), std::sin(radian)}; }

engine::Vector2 Vector2Extension::DegreeToVector2(float degree) { return RadianToVector2(degree * 0.017453292f); }

}  // namespace morvex
