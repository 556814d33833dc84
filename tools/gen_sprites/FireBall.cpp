// The fire ball: a glowing ball of flame with a licking tail behind it (the
// ball flies towards the right of its sprite), and its burst on landing.

#include <cmath>

#include "tools/gen_sprites/Sprites.h"

namespace spritegen {

namespace {

constexpr int kSize = 64;
constexpr Vec2 kCentre{kSize * 0.5f + 6, kSize * 0.5f};

constexpr Rgba kHalo = Hex(0xff7a1a, 0.4f);
constexpr Rgba kOuter = Hex(0xe8420c);
constexpr Rgba kMiddle = Hex(0xff9a22);
constexpr Rgba kCore = Hex(0xfff0b0);
constexpr Rgba kEmber = Hex(0xffd060);

// The ball with its tail; `flicker` (degrees) sways the flames.
Canvas Flame(float flicker) {
    Canvas c(kSize, kSize);
    const float sway = 3 * std::sin(flicker * 3.14159265f / 180);
    const Sdf tail = [=](Vec2 p) {
        return Capsule(p, kCentre, kCentre + Vec2{-24, sway}, 11, 2);
    };
    const Sdf ball = [](Vec2 p) { return Circle(p, kCentre, 11); };
    const Sdf flame = [=](Vec2 p) { return SmoothUnion(ball(p), tail(p), 4); };
    c.Glow(flame, 8, kHalo);
    c.Fill(flame, kOuter);
    c.Fill([=](Vec2 p) { return SmoothUnion(Circle(p, kCentre, 8), Capsule(p, kCentre, kCentre + Vec2{-15, -sway}, 8, 1.5f), 3); },
           kMiddle);
    c.Fill([](Vec2 p) { return Circle(p, kCentre + Vec2{1, 1}, 5); }, kCore);
    return c;
}

// The burst: a ring of flame opening out, embers thrown round it.
Canvas Burst(float opening) {
    Canvas c(kSize, kSize);
    const Vec2 centre{kSize * 0.5f, kSize * 0.5f};
    const float radius = 6 + 16 * opening;
    const Sdf ring = [=](Vec2 p) { return std::abs(Circle(p, centre, radius)) - (5 - 3 * opening); };
    c.Glow(ring, 8, WithAlpha(kHalo, kHalo.a * (1.2f - opening)));
    c.Fill(ring, kOuter);
    c.Fill([=](Vec2 p) { return std::abs(Circle(p, centre, radius)) - (2.5f - 1.5f * opening); }, kMiddle);
    for (int i = 0; i < 6; ++i) {
        const Vec2 at = centre + Polar(60.0f * static_cast<float>(i) + 30 * opening, radius + 5);
        c.Fill([=](Vec2 p) { return Star(p, at, 2.5f, 4, 0.3f); }, kEmber);
    }
    return c;
}

}  // namespace

SpriteSet MakeFireBall() {
    SpriteSet set;
    set.name = "FireBall";
    set.pivotX = 0.5f;
    set.pivotY = 0.5f;
    set.pixelsPerUnit = 100;
    set.frames.push_back({"Fly", Flame(0)});
    set.frames.push_back({"Fly", Flame(90)});
    set.frames.push_back({"Land", Burst(0.2f)});
    set.frames.push_back({"Land", Burst(0.8f)});
    return set;
}

}  // namespace spritegen
