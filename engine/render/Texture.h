#pragma once
// Texture: an image the renderer samples. Pixels live on the CPU side; a
// device uploads them on first use and again after Apply(). Each texture has
// a process-unique id the devices key their GPU copies by; when a texture is
// freed its id is queued so a device can release its copy (Texture::TakeFreed).
// Held through std::shared_ptr (materials, sprites and fonts share them).
// Main thread only.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/render/Image.h"

namespace engine {

enum class FilterMode { Point, Bilinear };
enum class WrapMode { Clamp, Repeat };

class Texture {
public:
    Texture(int width, int height);
    explicit Texture(Image image);
    virtual ~Texture();
    Texture(const Texture&) = delete;
    Texture& operator=(const Texture&) = delete;

    // Null (and a log line) when the file is missing or not a PNG.
    static std::shared_ptr<Texture> LoadPng(const std::string& path);
    // A PNG under the content root ("render/sprites/Creeper/Idle.png"), loaded
    // once and shared (RenderAssets.h). Null when it does not load: `why`
    // says why, or without `why` an error line does.
    static std::shared_ptr<Texture> Load(std::string_view contentPath, std::string* why = nullptr);
    // A shared 1x1 white texture, what untextured draws sample.
    static const std::shared_ptr<Texture>& White();

    std::string name;
    // The content path it was loaded from; "" when made in code.
    const std::string& ContentPath() const { return contentPath_; }
    void SetContentPath(std::string path) { contentPath_ = std::move(path); }
    FilterMode filterMode = FilterMode::Bilinear;
    WrapMode wrapMode = WrapMode::Clamp;

    int Width() const { return width_; }
    int Height() const { return height_; }
    uint64_t Id() const { return id_; }
    // Bumped by Apply(); a device re-uploads when it differs from its copy.
    uint32_t Version() const { return version_; }
    virtual bool IsRenderTarget() const { return false; }

    // CPU pixels (empty for render textures). Change them, then Apply(),
    // which also takes the image's size as the texture's (a new image may
    // have another).
    Image& GetImage() { return image_; }
    const Image& GetImage() const { return image_; }
    void Apply();

    // Ids of textures freed since the last call (for devices).
    static std::vector<uint64_t> TakeFreed();

protected:
    Texture(int width, int height, bool renderTarget);

private:
    int width_, height_;
    uint64_t id_;
    uint32_t version_ = 1;
    Image image_;
    std::string contentPath_;
};

// A texture a camera can draw into (Camera::targetTexture) and a material can
// then sample. Its pixels live on the device only (RenderDevice::ReadPixels).
class RenderTexture : public Texture {
public:
    RenderTexture(int width, int height) : Texture(width, height, true) {}
    bool IsRenderTarget() const override { return true; }
};

}  // namespace engine
