#pragma once
// NullRenderDevice: draws nothing and records everything, so tests can read
// a frame: each camera pass with its sorted items (renderer, sorting layer
// and order, material and its parameters), its merged draw calls, the
// markers around camera hooks, and blits. Records are kept for the last
// frame only (BeginFrame clears them); their storage is reused, so a steady
// frame records without allocating. The screen size is whatever is set.

#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/render/RenderDevice.h"

namespace engine {

// Parameter name -> value, as recorded for one item. Entries are kept for
// reuse when a frame records fewer; only the first Size() count.
template <class V>
class ParameterRecord {
public:
    const V& at(std::string_view name) const;  // throws std::out_of_range when missing
    bool contains(std::string_view name) const { return Find(name) != nullptr; }
    size_t size() const { return size_; }
    bool empty() const { return size_ == 0; }
    auto begin() const { return entries_.begin(); }
    auto end() const { return entries_.begin() + static_cast<std::ptrdiff_t>(size_); }

    void clear() { size_ = 0; }
    void Set(std::string_view name, const V& value) {
        if (size_ == entries_.size()) entries_.emplace_back();
        entries_[size_].first.assign(name);
        entries_[size_].second = value;
        ++size_;
    }

private:
    const V* Find(std::string_view name) const {
        for (size_t i = 0; i < size_; ++i)
            if (entries_[i].first == name) return &entries_[i].second;
        return nullptr;
    }
    std::vector<std::pair<std::string, V>> entries_;
    size_t size_ = 0;
};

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
        ParameterRecord<float> floats;
        ParameterRecord<Color> colors;
        ParameterRecord<Vector4> vectors;
        ParameterRecord<std::string> textures;  // parameter -> texture name
        uint32_t indexCount = 0;   // six for a quad

        bool opaque = false, tinted = true;  // DrawItem's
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
    void Marker(CameraHookMarker hook, std::string_view camera) override;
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
    std::string& NextEvent();

    glm::ivec2 size_;
    std::vector<std::string> events_;
    std::vector<PassRecord> passes_;
    // Records of earlier frames, kept for their storage.
    std::vector<std::string> spareEvents_;
    std::vector<PassRecord> sparePasses_;
    std::vector<ItemRecord> spareItems_;
    int frames_ = 0;
};

}  // namespace engine
