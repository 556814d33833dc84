// The test arena's floor: a strip of old paving stones under a thin rim of
// pale moss, lit from above, so the entities have a ground line to stand on.

#include <cmath>

#include "tools/gen_sprites/Sprites.h"

namespace spritegen {

namespace {

constexpr int kWidth = 512, kHeight = 80;
constexpr float kTop = kHeight - 12.0f;  // the walking line, under the moss

// A fixed scatter, the same on every run.
float Hash(int i) {
    uint32_t x = static_cast<uint32_t>(i) * 2654435761u;
    x ^= x >> 13;
    x *= 0x5bd1e995u;
    x ^= x >> 15;
    return static_cast<float>(x & 0xFFFF) / 65535.0f;
}

}  // namespace

SpriteSet MakeArena() {
    SpriteSet set;
    set.name = "Arena";
    set.pivotX = 0.5f;
    set.pivotY = kTop / kHeight;  // the pivot sits on the walking line
    set.pixelsPerUnit = 64;
    Canvas floor(kWidth, kHeight);
    const Sdf slab = [](Vec2 p) { return std::max({2 - p.x, p.x - (kWidth - 2), 2 - p.y, p.y - kTop}); };
    floor.Fill(slab, Hex(0x1c2032));
    // Two courses of stones, each a rounded block with a lit top edge.
    float x = 3;
    for (int i = 0; x < kWidth - 8; ++i) {
        const float w = 38 + 30 * Hash(i);
        for (int row = 0; row < 2; ++row) {
            const float top = row == 0 ? kTop - 2 : kTop - 32;
            const float bottom = row == 0 ? kTop - 30 : 4;
            const float shift = row == 0 ? 0 : w * 0.5f;
            const float left = x + shift, right = std::min<float>(x + shift + w - 3, kWidth - 4);
            if (left >= right - 4) continue;
            const Sdf stone = [=](Vec2 p) {
                const float dx = std::max(left - p.x, p.x - right), dy = std::max(bottom - p.y, p.y - top);
                return std::min(std::max(dx, dy), 0.0f) + std::hypot(std::max(dx + 4, 0.0f), std::max(dy + 4, 0.0f)) - 4;
            };
            const float shade = 0.1f * Hash(i * 7 + row);
            floor.Outline(stone, 1.2f, Hex(0x1a1e2e));
            floor.Fill(stone, Mix(Hex(0x646c8c), Hex(0x7a84a6), shade * 5));
            floor.Rim(stone, {0, 1}, Hex(0xc0c8e6, 0.9f));
        }
        x += w;
    }
    // The moss rim along the top, a little uneven.
    const Sdf moss = [](Vec2 p) {
        const float edge = kTop + 4 + 3 * std::sin(p.x * 0.07f) + 2 * std::sin(p.x * 0.23f + 1.3f);
        return std::max({p.y - edge, kTop - 3 - p.y, 1 - p.x, p.x - (kWidth - 1)});
    };
    floor.Fill(moss, Hex(0x6f8f5a));
    floor.Rim(moss, {0, 1}, Hex(0xb8d890, 0.9f));
    set.frames.push_back({"Floor", std::move(floor)});
    return set;
}

}  // namespace spritegen
