/*
 * Defines the default ambient light and fog in one Reset(), which is also registered as a static
 * reset so both paths agree.
 */
#include "engine/render/RenderSettings.h"

#include "engine/core/Statics.h"

namespace engine {

void RenderSettings::Reset() {
    ambientLight = {0.2f, 0.2f, 0.2f, 1};
    fog = false;
    fogColor = {0.5f, 0.5f, 0.5f, 1};
    fogMode = FogMode::ExponentialSquared;
    fogDensity = 0.01f;
    fogStartDistance = 0;
    fogEndDistance = 300;
}

namespace {
StaticReset resetRenderSettings{"RenderSettings", [] { RenderSettings::Reset(); }};
}

}  // namespace engine
