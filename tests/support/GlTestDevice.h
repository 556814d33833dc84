#pragma once
// A GL window for a screenshot test: a video driver with OpenGL, no vsync.
// Null where no OpenGL can be had; the test then skips.

#include <memory>

#include "engine/render/GlRenderDevice.h"
#include "tests/support/GlVideoDriver.h"

namespace engine::test {

inline std::unique_ptr<GlRenderDevice> CreateGlTestDevice() {
    UseAGlVideoDriver();
    WindowSettings settings;
    settings.vsync = false;
    return GlRenderDevice::Create(settings);
}

}  // namespace engine::test
