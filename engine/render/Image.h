#pragma once
// Image: RGBA pixels in memory, rows from the bottom up (as the GPU reads
// them), and PNG files through stb. Used for texture data and screenshots.
// Loading never throws: a missing or broken file logs one line and gives an
// empty image.

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "engine/core/Math.h"

namespace engine {

class Image {
public:
    Image() = default;
    Image(int width, int height, Color fill = Color::Clear());

    int Width() const { return width_; }
    int Height() const { return height_; }
    bool Empty() const { return width_ <= 0 || height_ <= 0; }
    // RGBA8, width * height * 4 bytes, bottom row first.
    std::vector<uint8_t>& Pixels() { return pixels_; }
    const std::vector<uint8_t>& Pixels() const { return pixels_; }

    // (0, 0) is the bottom-left pixel; outside reads give Clear and writes do nothing.
    Color GetPixel(int x, int y) const;
    void SetPixel(int x, int y, Color c);

    static Image LoadPng(const std::string& path);
    static Image FromPngBytes(std::span<const uint8_t> bytes);
    // False (and a log line) when the file cannot be written.
    bool SavePng(const std::string& path) const;
    // Turns rows read top-first into bottom-first, or back.
    void FlipVertically();

private:
    int width_ = 0, height_ = 0;
    std::vector<uint8_t> pixels_;
};

}  // namespace engine
