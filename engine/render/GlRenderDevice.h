#pragma once
// GlRenderDevice: the OpenGL 3.3 core backend, through SDL2 and libepoxy.
// Create() opens its own window and context (window title, size, full
// screen, vsync); Adopt() draws into a window whose 3.3 core context the
// caller made current (the app's). Either way the context must stay current
// on the main thread while the device lives, and Present() (swap) is the
// owner's call after the world's step. Under Xvfb, or with
// SDL_VIDEODRIVER=offscreen (EGL, no X server), Mesa's software GL serves,
// which is how tests and tools take screenshots. Failures to start (no video
// driver, no 3.3 context) log a line and give null.
//
// Per pass it uploads the whole vertex stream and the quads (as four packed
// corners each, DrawList.h) once, then one glDrawElements per draw call.
// 2D: no depth test; blending per shader (Shader.h).

#include <memory>
#include <string>
#include <unordered_map>

#include "engine/render/RenderDevice.h"

struct SDL_Window;

namespace engine {

struct WindowSettings {
    std::string title = "Morvex";
    int width = 1280, height = 720;
    bool fullScreen = false;
    bool vsync = true;
    bool hidden = false;  // for tools and tests that only read pixels
};

class GlRenderDevice final : public RenderDevice {
public:
    static std::unique_ptr<GlRenderDevice> Create(const WindowSettings& settings);
    static std::unique_ptr<GlRenderDevice> Adopt(SDL_Window* window);
    ~GlRenderDevice() override;

    std::string_view Name() const override { return "opengl"; }
    glm::ivec2 ScreenSize() const override;

    void BeginFrame() override;
    void RenderPass(const struct RenderPass& pass) override;
    void Blit(const Texture& source, RenderTexture* destination, const Material* material) override;
    void Marker(CameraHookMarker hook, std::string_view camera) override;
    bool ReadPixels(RenderTexture* source, Image& out) override;

    // window ------------------------------------------------------------------
    SDL_Window* Window() const { return window_; }
    void Present();
    // Window size in screen coordinates (the drawable may be larger on HiDPI).
    void SetResolution(int width, int height) override;
    void SetFullScreen(bool fullScreen) override;
    bool FullScreen() const;
    // False when the driver refuses (logged).
    bool SetVSync(bool on);
    bool SetVSyncCount(int count) override;
    bool VSync() const;
    std::string RendererName() const;  // GL_RENDERER, e.g. "llvmpipe (LLVM 15.0.6, 256 bits)"

private:
    GlRenderDevice() = default;
    bool Init();

    struct Impl;
    std::unique_ptr<Impl> impl_;
    SDL_Window* window_ = nullptr;
    void* context_ = nullptr;  // SDL_GLContext, owned when ownsWindow_
    bool ownsWindow_ = false;
};

}  // namespace engine
