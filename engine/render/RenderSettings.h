#pragma once
// RenderSettings: the scene-wide ambient light and fog. Read once per camera,
// after that camera's pre-render hooks, so a hook may change them for its
// camera alone (and put them back in its post-render hook). Reset with the
// statics.

#include "engine/core/Math.h"

namespace engine {

enum class FogMode { Linear = 1, Exponential = 2, ExponentialSquared = 3 };

struct RenderSettings {
    static inline Color ambientLight{0.2f, 0.2f, 0.2f, 1};
    static inline bool fog = false;
    static inline Color fogColor{0.5f, 0.5f, 0.5f, 1};
    static inline FogMode fogMode = FogMode::ExponentialSquared;
    static inline float fogDensity = 0.01f;
    static inline float fogStartDistance = 0;
    static inline float fogEndDistance = 300;

    static void Reset();
};

}  // namespace engine
