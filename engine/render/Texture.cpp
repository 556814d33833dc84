/*
 * Gives textures their ids, sizes and versions, and queues the ids of destroyed ones. The
 * destructor adds to that queue and TakeFreed empties it, so an id is handed out once.
 */
#include "engine/render/Texture.h"

#include <algorithm>

#include "engine/core/Statics.h"

namespace engine {

namespace {
uint64_t nextId = 1;
// Never destroyed: textures held by static caches die after any static
// vector would, and still report their ids on the way out.
std::vector<uint64_t>& Freed() {
    static auto* freed = new std::vector<uint64_t>;
    return *freed;
}
}  // namespace

Texture::Texture(int width, int height) : Texture(Image(width, height)) {}

// Width and height are declared before image_ and so are read before the image is moved from; keep
// that order.
Texture::Texture(Image image)
    : width_(image.Width()), height_(image.Height()), id_(nextId++), image_(std::move(image)) {}

Texture::Texture(int width, int height, bool) : width_(std::max(0, width)), height_(std::max(0, height)), id_(nextId++) {}

Texture::~Texture() { Freed().push_back(id_); }

// A render target has no CPU image, so taking its size would set it to 0 x 0.
void Texture::Apply() {
    if (!IsRenderTarget()) {
        width_ = image_.Width();
        height_ = image_.Height();
    }
    ++version_;
}

std::shared_ptr<Texture> Texture::LoadPng(const std::string& path) {
    Image image = Image::LoadPng(path);
    if (image.Empty()) return nullptr;
    auto texture = std::make_shared<Texture>(std::move(image));
    // "render/Idle.png" is named "Idle.png".
    const size_t slash = path.find_last_of('/');
    texture->name = slash == std::string::npos ? path : path.substr(slash + 1);
    return texture;
}

const std::shared_ptr<Texture>& Texture::White() {
    static const std::shared_ptr<Texture> white = [] {
        auto t = std::make_shared<Texture>(Image(1, 1, Color::White()));
        t->name = "White";
        return t;
    }();
    return white;
}

std::vector<uint64_t> Texture::TakeFreed() {
    std::vector<uint64_t> out;
    out.swap(Freed());
    return out;
}

}  // namespace engine
