#pragma once
// How bright a pixel reads: the mean of its red, green and blue, for
// screenshot tests that tell lit from dark whatever the hue.

#include "engine/core/Math.h"

namespace engine::test {

inline float Brightness(Color c) { return (c.r + c.g + c.b) / 3; }

}  // namespace engine::test
