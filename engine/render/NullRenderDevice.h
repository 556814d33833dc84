#pragma once
// NullRenderDevice: draws nothing and records everything, so tests can read
// a frame: each camera pass with its sorted items (renderer, sorting layer
// and order, material and its parameters), its merged draw calls, the
// markers around camera hooks, and blits. Records are kept for the last
// frame only (BeginFrame clears them). The screen size is whatever is set.

#include <map>
#include <string>
#include <vector>

#include "engine/render/RenderDevice.h"

namespace engine {

class NullRenderDevice final : public RenderDevice {
public:
    explicit NullRenderDevice(int width = 1280, int height = 720) : size_(width, height) {}

    struct ItemRecord {
        std::string object;        // the renderer's object name
        std::string rendererType;  // "SpriteRenderer", "MeshRenderer", ...
        std::string sortingLayer;
        int sortingOrder = 0;
        std::string material;
        std::string shader;
        std::string texture;       // what "_MainTex" samples ("" for none)
        std::map<std::string, float> floats;
        std::map<std::string, Color> colors;
        std::map<std::string, Vector4> vectors;
        std::map<std::string, std::string> textures;  // parameter -> texture name
        uint32_t indexCount = 0;
    };
    struct PassRecord {
        std::string camera;
        bool toTexture = false;
        Rect viewport;
        CameraClearFlags clearFlags = CameraClearFlags::SolidColor;
        Color backgroundColor;
        EnvironmentSettings environment;
        std::vector<ItemRecord> items;
        int drawCalls = 0;
    };

    std::string_view Name() const override { return "null"; }
    glm::ivec2 ScreenSize() const override { return size_; }
    void SetScreenSize(int width, int height) { size_ = {width, height}; }

    void BeginFrame() override;
    void RenderPass(const struct RenderPass& pass) override;
    void Blit(const Texture& source, RenderTexture* destination, const Material* material) override;
    void Marker(std::string_view text) override { events_.emplace_back(text); }
    bool ReadPixels(RenderTexture*, Image&) override { return false; }

    // The last frame: every event in order ("pass Main", "blit", markers).
    const std::vector<std::string>& Events() const { return events_; }
    const std::vector<PassRecord>& Passes() const { return passes_; }
    int FramesBegun() const { return frames_; }
    // The display settings last asked for (0 x 0 while none was).
    glm::ivec2 RequestedResolution() const { return resolution_; }
    bool RequestedFullScreen() const { return fullScreen_; }
    int RequestedVSyncCount() const { return vSyncCount_; }

private:
    glm::ivec2 size_;
    std::vector<std::string> events_;
    std::vector<PassRecord> passes_;
    int frames_ = 0;
};

}  // namespace engine
