// The take-off: a ring of light bursting open under the character's feet as
// it rises, with streaks shooting upwards; `open` 0..1 over three frames.

#include <cmath>

#include "tools/gen_sprites/Sprites.h"

namespace spritegen {

namespace {

constexpr int kTakeOffSize = 160;  // two units across at 80 pixels per unit
constexpr Rgba kTakeOffHalo = Hex(0xbfe4ff, 0.4f);
constexpr Rgba kTakeOffCore = Hex(0xffffff);

Canvas TakeOffBurst(float open) {
    Canvas c(kTakeOffSize, kTakeOffSize);
    const Vec2 feet{kTakeOffSize * 0.5f, kTakeOffSize * 0.25f};
    const float alpha = 1 - 0.6f * open;
    // A flattened ring: the burst seen from the side.
    const float rx = 20 + 50 * open, ry = 6 + 10 * open;
    const Sdf ring = [=](Vec2 p) {
        const Vec2 q{(p.x - feet.x) / rx, (p.y - feet.y) / ry};
        return (std::sqrt(q.x * q.x + q.y * q.y) - 1) * ry;
    };
    const Sdf rim = [=](Vec2 p) { return std::abs(ring(p)) - (3 - 1.5f * open); };
    c.Glow(rim, 9, WithAlpha(kTakeOffHalo, alpha));
    c.Fill(rim, WithAlpha(kTakeOffCore, alpha));
    for (int i = 0; i < 7; ++i) {
        const float x = feet.x + (static_cast<float>(i) - 3) * (8 + 6 * open);
        const float length = (24 + 10 * static_cast<float>(i % 3)) * (0.5f + open);
        const Vec2 from{x, feet.y + 8 + 20 * open}, to{x, feet.y + 8 + 20 * open + length};
        const Sdf streak = [=](Vec2 p) { return Capsule(p, from, to, 2.2f, 0.6f); };
        c.Glow(streak, 5, WithAlpha(kTakeOffHalo, 0.6f * alpha));
        c.Fill(streak, WithAlpha(kTakeOffCore, 0.85f * alpha));
    }
    return c;
}

}  // namespace

SpriteSet MakeTakeOff() {
    SpriteSet set;
    set.name = "TakeOff";
    set.pivotX = 0.5f;
    set.pivotY = 0.25f;
    set.pixelsPerUnit = kTakeOffSize / 2;
    for (float open : {0.0f, 0.5f, 1.0f}) set.frames.push_back({"Burst", TakeOffBurst(open)});
    return set;
}

}  // namespace spritegen
