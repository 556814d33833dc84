// The constraining bullets' sprites and the burst of a broken grip. The
// bullet is drawn in greys and white so its colours tint it: a head (a bead
// locked in a ring of four shackle bars) and the shackle (a ring of hooks
// curling in, the deformer). The burst is white, tinted by its effect: a
// flash with the shackle snapping open (Start), shards and a shock ring
// flying out (Idle), the last sparks fading (End).

#include <algorithm>
#include <cmath>

#include "tools/gen_sprites/Sprites.h"

namespace spritegen {

namespace {

constexpr int kBulletSize = 64;
constexpr Vec2 kBulletCentre{kBulletSize * 0.5f, kBulletSize * 0.5f};
constexpr int kBurstSize = 192;
constexpr Vec2 kBurstCentre{kBurstSize * 0.5f, kBurstSize * 0.5f};

float Ring(Vec2 p, Vec2 centre, float radius, float half) { return std::abs(Circle(p, centre, radius)) - half; }

Canvas BulletHead() {
    Canvas c(kBulletSize, kBulletSize);
    const Sdf bead = [](Vec2 p) { return Circle(p, kBulletCentre, 8); };
    // Four bars across the ring, like a lock round the bead.
    const Sdf cage = [](Vec2 p) {
        float d = Ring(p, kBulletCentre, 14, 1.6f);
        for (int i = 0; i < 4; ++i) {
            const float a = 45.0f + 90.0f * static_cast<float>(i);
            d = Union(d, Capsule(p, kBulletCentre + Polar(a, 9), kBulletCentre + Polar(a, 18), 2.2f, 1.2f));
        }
        return d;
    };
    c.Glow(cage, 6, Hex(0xffffff, 0.35f));
    c.Outline(cage, 1.2f, Hex(0x383838));
    c.Fill(cage, Hex(0x9a9a9a));
    c.Rim(cage, {-1.5f, 1.5f}, Hex(0xe8e8e8, 0.9f));
    c.Glow(bead, 5, Hex(0xffffff, 0.7f));
    c.Outline(bead, 1.2f, Hex(0x505050));
    c.Fill(bead, Hex(0xd8d8d8));
    c.Fill([](Vec2 p) { return Circle(p, kBulletCentre + Vec2{-2, 2}, 3.5f); }, Hex(0xffffff));
    return c;
}

// Six hooks round the head, curling inward: the grip it carries.
Canvas Shackle() {
    Canvas c(kBulletSize, kBulletSize);
    const Sdf hooks = [](Vec2 p) {
        float d = 1e9f;
        for (int i = 0; i < 6; ++i) {
            const float a = 60.0f * static_cast<float>(i);
            const Vec2 base = kBulletCentre + Polar(a, 26), bend = kBulletCentre + Polar(a + 18, 24),
                       tip = kBulletCentre + Polar(a + 30, 19);
            d = Union(d, Limb(p, {base, bend, tip}, {2.0f, 1.6f, 0.6f}));
        }
        return d;
    };
    c.Glow(hooks, 4, Hex(0xffffff, 0.3f));
    c.Fill(hooks, Hex(0xffffff, 0.75f));
    return c;
}

// The burst at `t` of its life (0 the grip snapping, 1 the last spark).
Canvas Burst(float t) {
    Canvas c(kBurstSize, kBurstSize);
    const float flash = std::max(0.0f, 1 - 2.5f * t);
    if (flash > 0) c.Glow([&](Vec2 p) { return Circle(p, kBurstCentre, 12 + 20 * flash); }, 30, Hex(0xffffff, 0.7f * flash));
    // The shock ring: thin and wide as it travels.
    const float ringRadius = 20 + 70 * t, ringWidth = 5 * (1 - t) + 0.8f;
    const float fade = 1 - 0.45f * t;
    const Sdf ring = [=](Vec2 p) { return Ring(p, kBurstCentre, ringRadius, ringWidth); };
    c.Glow(ring, 8, Hex(0xffffff, 0.35f * fade));
    c.Fill(ring, Hex(0xffffff, 0.8f * fade));
    // The shackle's six bars, flung out and turning as they go.
    for (int i = 0; i < 6; ++i) {
        const float a = 60.0f * static_cast<float>(i) + 15;
        const float along = 14 + 62 * t;
        const Vec2 mid = kBurstCentre + Polar(a, along);
        const Vec2 half = Polar(a + 90 + 160 * t, 9 - 4 * t);
        const Sdf bar = [=](Vec2 p) { return Capsule(p, mid - half, mid + half, 3.2f - 1.8f * t, 2.4f - 1.6f * t); };
        c.Glow(bar, 5, Hex(0xffffff, 0.4f * fade));
        c.Fill(bar, Hex(0xffffff, fade));
    }
    // Sparks between the bars.
    for (int i = 0; i < 12; ++i) {
        const float a = 30.0f * static_cast<float>(i);
        const float r = 24 + 56 * t + 6 * static_cast<float>(i % 3);
        const Vec2 from = kBurstCentre + Polar(a, r - 6), to = kBurstCentre + Polar(a, r);
        const Sdf spark = [=](Vec2 p) { return Capsule(p, from, to, 1.0f, 2.0f - 1.2f * t); };
        c.Fill(spark, Hex(0xffffff, 0.9f * fade));
    }
    return c;
}

}  // namespace

SpriteSet MakeConstrainerBullet() {
    SpriteSet set;
    set.name = "ConstrainerBullet";
    set.pivotX = 0.5f;
    set.pivotY = 0.5f;
    set.pixelsPerUnit = 100;
    set.frames.push_back({"Head", BulletHead()});
    set.frames.push_back({"Shackle", Shackle()});
    return set;
}

SpriteSet MakeConstrainerBurst() {
    SpriteSet set;
    set.name = "ConstrainerBurst";
    set.pivotX = 0.5f;
    set.pivotY = 0.5f;
    set.pixelsPerUnit = 100;
    set.frames.push_back({"Start", Burst(0)});
    set.frames.push_back({"Start", Burst(0.12f)});
    set.frames.push_back({"Idle", Burst(0.3f)});
    set.frames.push_back({"Idle", Burst(0.5f)});
    set.frames.push_back({"End", Burst(0.72f)});
    set.frames.push_back({"End", Burst(0.92f)});
    return set;
}

}  // namespace spritegen
