/*
 * Converts between PNG data and an in-memory RGBA8 buffer, and reads and writes single pixels as
 * float colours. Both loaders have stb decode to four channels and pass the result to FromStb,
 * which copies, frees and flips it. Saving makes the opposite flip on a copy, so a load followed
 * by a save keeps the picture upright.
 */
#include "engine/render/Image.h"

#include <stb_image.h>
#include <stb_image_write.h>

#include <algorithm>
#include <cstring>

#include "engine/core/Log.h"

namespace engine {

namespace {
// Adding 0.5 before the cast rounds to nearest instead of truncating: 0.5 gives 127.5 + 0.5 = 128,
// and 1.0 gives 255.5, cut to 255.
uint8_t ToByte(float v) { return static_cast<uint8_t>(Clamp01(v) * 255.0f + 0.5f); }
}  // namespace

Image::Image(int width, int height, Color fill) : width_(std::max(0, width)), height_(std::max(0, height)) {
    // Widening to size_t first keeps the product out of int arithmetic.
    pixels_.resize(static_cast<size_t>(width_) * height_ * 4);
    const uint8_t px[4] = {ToByte(fill.r), ToByte(fill.g), ToByte(fill.b), ToByte(fill.a)};
    for (size_t i = 0; i < pixels_.size(); i += 4) std::memcpy(&pixels_[i], px, 4);
}

Color Image::GetPixel(int x, int y) const {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return Color::Clear();
    // With width 4, pixel (1, 2) starts at byte (2 * 4 + 1) * 4 = 36.
    const uint8_t* p = &pixels_[(static_cast<size_t>(y) * width_ + x) * 4];
    return {p[0] / 255.0f, p[1] / 255.0f, p[2] / 255.0f, p[3] / 255.0f};
}

void Image::SetPixel(int x, int y, Color c) {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
    uint8_t* p = &pixels_[(static_cast<size_t>(y) * width_ + x) * 4];
    p[0] = ToByte(c.r), p[1] = ToByte(c.g), p[2] = ToByte(c.b), p[3] = ToByte(c.a);
}

void Image::FlipVertically() {
    const size_t row = static_cast<size_t>(width_) * 4;
    std::vector<uint8_t> tmp(row);
    // With an odd height the middle row stays put: height 5 swaps rows 0-4 and 1-3.
    for (int y = 0; y < height_ / 2; ++y) {
        uint8_t* a = &pixels_[y * row];
        uint8_t* b = &pixels_[(height_ - 1 - y) * row];
        std::memcpy(tmp.data(), a, row);
        std::memcpy(a, b, row);
        std::memcpy(b, tmp.data(), row);
    }
}

// Takes ownership of data, which must be non-null and hold w * h * 4 bytes.
static Image FromStb(unsigned char* data, int w, int h) {
    Image image(w, h);
    std::memcpy(image.Pixels().data(), data, static_cast<size_t>(w) * h * 4);
    stbi_image_free(data);
    image.FlipVertically();  // PNG rows are top first
    return image;
}

Image Image::LoadPng(const std::string& path) {
    int w = 0, h = 0, n = 0;
    unsigned char* data = stbi_load(path.c_str(), &w, &h, &n, 4);
    if (!data) {
        Log::Warning("Image: cannot load " + path + ": " + (stbi_failure_reason() ? stbi_failure_reason() : "unknown"));
        return {};
    }
    return FromStb(data, w, h);
}

Image Image::FromPngBytes(std::span<const uint8_t> bytes) {
    int w = 0, h = 0, n = 0;
    unsigned char* data = stbi_load_from_memory(bytes.data(), static_cast<int>(bytes.size()), &w, &h, &n, 4);
    if (!data) {
        Log::Warning(std::string("Image: cannot decode PNG data: ") +
                     (stbi_failure_reason() ? stbi_failure_reason() : "unknown"));
        return {};
    }
    return FromStb(data, w, h);
}

bool Image::SavePng(const std::string& path) const {
    if (Empty()) {
        Log::Warning("Image: nothing to save to " + path);
        return false;
    }
    // The flip works in place, so a copy keeps this const image unchanged.
    Image flipped = *this;
    flipped.FlipVertically();
    if (!stbi_write_png(path.c_str(), width_, height_, 4, flipped.pixels_.data(), width_ * 4)) {
        Log::Error("Image: cannot write " + path);
        return false;
    }
    return true;
}

}  // namespace engine
