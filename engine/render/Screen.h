#pragma once
// Screen: the size of what cameras draw to when they have no target texture:
// the render device's drawable size (the window's, or the null device's).
// 0 x 0 while no device is installed (RenderPipeline installs one).

namespace engine {

class RenderDevice;

class Screen {
public:
    static int Width();
    static int Height();
    // Set by RenderPipeline; null clears it.
    static void SetDevice(RenderDevice* device);
    static RenderDevice* Device();
};

}  // namespace engine
