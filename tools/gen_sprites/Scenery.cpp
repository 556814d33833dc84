/*
 * Paints backdrop pieces by filling signed distance shapes, negative inside, onto a canvas the
 * caller owns. Box is the shape under the bands, stones, shade and corner mask, and Hash gives
 * Masonry its variety without any stored state, so the same seed repeats the same wall. The
 * painters add to what is already there, so call order is layer order.
 */
#include "tools/gen_sprites/Scenery.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace spritegen {

// Unsigned arithmetic wraps, so negative or large indices are fine. Both 0 and 1 can come out.
float Hash(int i) {
    uint32_t x = static_cast<uint32_t>(i) * 2654435761u + 0x9e37u;
    x ^= x >> 13;
    x *= 0x5bd1e995u;
    x ^= x >> 15;
    return static_cast<float>(x & 0xFFFF) / 65535.0f;
}

float Clamp01(float v) { return std::clamp(v, 0.0f, 1.0f); }

float Box(Vec2 p, float left, float bottom, float right, float top, float radius) {
    const float cx = (left + right) / 2, cy = (bottom + top) / 2;
    const float hx = (right - left) / 2 - radius, hy = (top - bottom) / 2 - radius;
    const float dx = std::abs(p.x - cx) - hx, dy = std::abs(p.y - cy) - hy;
    return std::min(std::max(dx, dy), 0.0f) + std::hypot(std::max(dx, 0.0f), std::max(dy, 0.0f)) - radius;
}

// `band` must be above 0 or the loop never ends. Each band takes its colour at its lower edge:
// from 0 to 16 in bands of 8, t is 0 and then 0.5.
void Gradient(Canvas& c, float from, float to, Rgba bottom, Rgba top, int band) {
    for (float y = from; y < to; y += static_cast<float>(band)) {
        const float t = Clamp01((y - from) / std::max(1.0f, to - from));
        const float y1 = std::min(to, y + static_cast<float>(band));
        c.Fill([=](Vec2 p) { return Box(p, -1, y, static_cast<float>(c.Width()) + 1, y1, 0); }, Mix(bottom, top, t));
    }
}

void Masonry(Canvas& c, float from, float to, float course, float minWidth, float maxWidth, Rgba low, Rgba high, Rgba rim, int seed) {
    const float width = static_cast<float>(c.Width());
    int row = 0;
    for (float y = from; y < to; y += course, ++row) {
        // Starting left of the canvas by a random part of a block staggers the joints between
        // rows.
        float x = -maxWidth * Hash(seed + row * 31);
        for (int i = 0; x < width; ++i) {
            const float w = minWidth + (maxWidth - minWidth) * Hash(seed + row * 131 + i * 7);
            const float l = x + 1.5f, r = x + w - 1.5f, b = y + 1.5f, t = std::min(to, y + course) - 1.5f;
            // Advance before the skip below, or a skipped block would repeat forever. Rows clipped
            // to 5 pixels or less are dropped, as the mortar takes 3.
            x += w;
            if (r <= 0 || l >= width || t <= b + 2) continue;
            const float height = Clamp01((y - from) / std::max(1.0f, to - from));
            const float shade = (Hash(seed + row * 17 + i * 13) - 0.5f) * 0.35f;
            Rgba colour = Mix(low, high, height);
            colour = Mix(colour, shade > 0 ? Hex(0x5a5488) : Hex(0x05040c), std::abs(shade));
            const Sdf stone = [=](Vec2 p) { return Box(p, l, b, r, t, 2.5f); };
            c.Fill(stone, colour);
            c.Rim(stone, {0, 2}, WithAlpha(rim, rim.a * (1 - 0.6f * height)));
        }
    }
}

// Twelve faint layers all reach the top, each starting higher, so the darkness builds up in steps.
void TopShade(Canvas& c, float depth, float strength) {
    const float h = static_cast<float>(c.Height());
    for (int i = 0; i < 12; ++i) {
        const float y = h - depth + depth * static_cast<float>(i) / 12;
        c.Fill([=](Vec2 p) { return Box(p, -1, y, static_cast<float>(c.Width()) + 1, h + 1, 0); },
               Hex(0x000000, strength / 12 * 1.6f));
    }
}

// Call it last: the mask cuts only what is already drawn.
void RoundCorners(Canvas& c) {
    const float w = static_cast<float>(c.Width()), h = static_cast<float>(c.Height());
    c.Mask([=](Vec2 p) { return Box(p, 0, 0, w, h, 4); });
}

void GlowOn(Canvas& c, const Sdf& surface, const Sdf& shape, float radius, Rgba colour) {
    // The light gets its own canvas so that the mask trims it and not the picture in `c`.
    Canvas light(c.Width(), c.Height());
    light.Glow(shape, radius, colour);
    light.Mask(surface);
    c.Draw(light);
}

SpriteSet OneFrame(const char* name, const char* state, Canvas image, float pivotX, float pivotY, int pixelsPerUnit) {
    SpriteSet set;
    set.name = name;
    set.pivotX = pivotX;
    set.pivotY = pivotY;
    set.pixelsPerUnit = pixelsPerUnit;
    set.frames.push_back({state, std::move(image)});
    return set;
}

}  // namespace spritegen
