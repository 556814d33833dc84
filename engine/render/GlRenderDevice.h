#pragma once
// GlRenderDevice: the OpenGL 3.3 core backend, through SDL2 and libepoxy.
// Create() opens its own window and context (window title, size, full
// screen, vsync); Adopt() draws into a window whose 3.3 core context the
// caller made current (the app's). The screen size is read from the window
// at every ask, so a resized window (or one put in full screen) is drawn at
// its new size from the next pass on. Either way the context must stay current
// on the main thread while the device lives, and Present() (swap) is the
// owner's call after the world's step. Under Xvfb, or with
// SDL_VIDEODRIVER=offscreen (EGL, no X server), Mesa's software GL serves,
// which is how tests and tools take screenshots. Failures to start (no video
// driver, no 3.3 context) log a line and give null.
//
// Per pass it uploads the whole vertex stream and the quads (as four packed
// corners each, DrawList.h) once, then one glDrawElements per draw call, or
// per run of packed calls (below). 2D: no depth test; blending per shader
// (Shader.h).
//
// Texture packing (on unless turned off): when the device first uploads a
// texture that can share (CPU pixels of its own size, clamped, not a render
// texture, at most half a page side with its border) it also copies it into
// an atlas page of its filter mode, with a 2-pixel border of its edge pixels
// so bilinear sampling does not bleed; pages fill by shelves, and more are
// made as they fill. Apply() rewrites the texture in its place (a new place
// when its size changed); a freed texture gives its place back. The texture
// keeps its own copy for everything else. A quad call whose shader samples
// _MainTex as given (Shader.h), whose material leaves _MainTex's scale and
// offset alone, whose main texture is in a page and whose quads' UVs lie in
// 0..1 draws from the page, its UVs remapped as the corners are written; such
// calls in a row with one material and one page go as one glDrawElements
// (opaque calls and see-through ones apart, so the opaque keep skipping the
// blend).
// Nothing above the device sees it: textures, sprites and the pipeline's
// calls stay as they are, and DrawCallsThisFrame counts the real draws.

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
    // The game's display settings reach the window (RenderDevice.h); off for
    // tests and tools, whose windows keep the size and mode made here.
    bool followsDisplaySettings = false;
};

class GlRenderDevice final : public RenderDevice {
public:
    static std::unique_ptr<GlRenderDevice> Create(const WindowSettings& settings);
    static std::unique_ptr<GlRenderDevice> Adopt(SDL_Window* window);
    // Whether the GL driver does its work on a submission thread of its own
    // (Mesa's GL threading): the calls made on the main thread only queue,
    // which takes a software driver's vertex work and triangle set-up off
    // the frame. The driver reads it as it opens its screen, so it is chosen
    // before the first GL window is made; Create() asks for it (on) unless
    // the process chose already, and a caller that makes its own window
    // (the app) chooses first. A "mesa_glthread" the user's environment
    // already has is the user's choice and stays; other drivers ignore it.
    static void UseDriverThread(bool on);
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
    bool FullScreen() const override;
    // False when the driver refuses (logged).
    bool SetVSync(bool on);
    bool SetVSyncCount(int count) override;
    bool VSync() const;
    std::string RendererName() const;  // GL_RENDERER, e.g. "llvmpipe (LLVM 15.0.6, 256 bits)"

    // texture packing -----------------------------------------------------------
    struct TexturePacking {
        bool enabled = true;
        int pageSize = 2048;  // a page's side, in pixels
    };
    // Off: every call draws from its texture's own copy, as the pipeline
    // merged it. A new page size drops the pages; textures are packed again
    // as they are next drawn.
    void SetTexturePacking(const TexturePacking& packing);
    const TexturePacking& GetTexturePacking() const;
    // Pages made so far (each pageSize square, RGBA8), for tests and tools.
    int AtlasPageCount() const;

private:
    GlRenderDevice() = default;
    bool Init();

    struct Impl;
    std::unique_ptr<Impl> impl_;
    SDL_Window* window_ = nullptr;
    void* context_ = nullptr;  // SDL_GLContext, owned when ownsWindow_
    bool ownsWindow_ = false;
    glm::ivec2 windowedSize_{0, 0};  // the window's size before full screen
};

}  // namespace engine
