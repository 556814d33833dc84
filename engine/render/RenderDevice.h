#pragma once
// RenderDevice: the backend the pipeline draws through. Two exist:
// GlRenderDevice (OpenGL 3.3 core through SDL2) and NullRenderDevice (records
// what it is asked to draw, for tests). The pipeline (RenderPipeline.h) calls,
// in phase 8 of each frame: BeginFrame, then per camera Marker lines around
// its hooks and one RenderPass, Blits from render-image hooks, then EndFrame.
// Presenting the frame (swapping the window) is the owner's call, after the
// world's step.
//
// Textures are keyed by Texture::Id(); a device uploads a texture on first
// use and again when its Version() changes, and frees its copy once the
// texture is gone (Texture::TakeFreed).

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/Math.h"
#include "engine/render/Camera.h"
#include "engine/render/DrawList.h"
#include "engine/render/Image.h"
#include "engine/render/Rect.h"
#include "engine/render/RenderSettings.h"

namespace engine {

class Material;
class Texture;
class RenderTexture;

// The camera hooks a marker names (CameraHooks.h).
enum class CameraHookMarker { PreCull, PreRender, PostRender, RenderImage };
// "OnPreCull", "OnPreRender", "OnPostRender", "OnRenderImage".
const char* MarkerName(CameraHookMarker hook);

// Consecutive sorted items that share material and texture.
struct DrawCall {
    const Material* material = nullptr;
    const Texture* mainTexture = nullptr;  // null: the material's "_MainTex"
    uint32_t firstIndex = 0, indexCount = 0;
    uint32_t firstQuad = 0, quadCount = 0;  // a call draws indices or quads, never both
    uint32_t firstItem = 0, itemCount = 0;  // into RenderPass::list->items
    bool opaque = false;  // every item opaque (DrawItem)
    bool tinted = true;   // some item tinted
};

// The per-camera copy of RenderSettings.
struct EnvironmentSettings {
    Color ambientLight;
    bool fog = false;
    Color fogColor;
    FogMode fogMode = FogMode::ExponentialSquared;
    float fogDensity = 0, fogStart = 0, fogEnd = 0;
};

struct RenderPass {
    std::string cameraName;
    RenderTexture* target = nullptr;  // null: the screen
    Rect viewport;                    // pixels of the target
    CameraClearFlags clearFlags = CameraClearFlags::SolidColor;
    Color backgroundColor;
    glm::mat4 view{1}, projection{1};
    EnvironmentSettings environment;
    const DrawList* list = nullptr;   // items already sorted
    std::vector<DrawCall> calls;
};

class RenderDevice {
public:
    virtual ~RenderDevice() = default;
    virtual std::string_view Name() const = 0;
    // Drawable size of the screen, in pixels.
    virtual glm::ivec2 ScreenSize() const = 0;

    virtual void BeginFrame() {}
    virtual void RenderPass(const struct RenderPass& pass) = 0;
    // Draws `source` over the whole of `destination` (null: the screen) with
    // `material` (null: a plain copy); the source is its "_MainTex".
    virtual void Blit(const Texture& source, RenderTexture* destination, const Material* material) = 0;
    virtual void EndFrame() {}
    // A note in the frame's command stream before a camera's hooks run
    // (debuggers show it; the null device records "OnPreCull Main").
    virtual void Marker(CameraHookMarker /*hook*/, std::string_view /*camera*/) {}

    // Pixels of the screen (null) or of a render texture; false when the
    // device has none to give.
    virtual bool ReadPixels(RenderTexture* source, Image& out) = 0;

    // Draw calls issued since BeginFrame.
    int DrawCallsThisFrame() const { return drawCalls_; }

    // Display settings, as the game's stored settings ask (a device without
    // a window keeps them and changes nothing else). Window size in screen
    // coordinates; the swap interval counts refreshes per frame (0: off).
    virtual void SetResolution(int width, int height) { resolution_ = {width, height}; }
    // The desktop's full screen (the display's own mode) or back to a window.
    virtual void SetFullScreen(bool fullScreen) { fullScreen_ = fullScreen; }
    virtual bool FullScreen() const { return fullScreen_; }
    // Whether the game's stored display settings (full screen) reach this
    // device. The app's window follows them; a window made for a test or a
    // tool, and a scripted run's, keep the size and mode their owner gave.
    bool followsDisplaySettings = true;
    // The size the settings ask the screen to be drawn at (their share of
    // the native resolution). Only kept: every device draws at its screen's
    // size, and a window keeps the size and mode its owner gave it, so
    // asking again at each start changes nothing (0 x 0 while none was).
    void SetRenderResolution(int width, int height) { renderResolution_ = {width, height}; }
    glm::ivec2 RenderResolution() const { return renderResolution_; }
    virtual bool SetVSyncCount(int count) { return vSyncCount_ = count, true; }
    // The quality level the game runs at (2 normal, 3 high graphics).
    void SetQualityLevel(int level) { qualityLevel_ = level; }
    int QualityLevel() const { return qualityLevel_; }

protected:
    int drawCalls_ = 0;
    glm::ivec2 resolution_{0, 0};
    glm::ivec2 renderResolution_{0, 0};
    bool fullScreen_ = false;
    int vSyncCount_ = 0;
    int qualityLevel_ = 2;
};

}  // namespace engine
