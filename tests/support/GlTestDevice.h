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

// A hidden width x height window, for tests that read its pixels back.
inline std::unique_ptr<GlRenderDevice> CreateHiddenGlTestDevice(int width, int height) {
    UseAGlVideoDriver();
    WindowSettings settings;
    settings.width = width;
    settings.height = height;
    settings.hidden = true;
    settings.vsync = false;
    return GlRenderDevice::Create(settings);
}

}  // namespace engine::test
