// The monster bullets' sprites, drawn in greys and white so the bullet's
// colours tint them: a small bullet's head (a dark-rimmed bead of energy), a
// deadly bullet's head (a thorned star round a hot core), Rozide's head (a
// flame-tailed comet), Rozoze's head (a ringed eye of energy), the trail
// bead, the deformer (a wavering ring round the head), the two frames of the
// burst a bullet leaves where it dies and the two frames of the charge that
// gathers round a bullet before it strikes.

#include <cmath>

#include "tools/gen_sprites/Sprites.h"

namespace spritegen {

namespace {

constexpr int kSize = 64;
constexpr Vec2 kCentre{kSize * 0.5f, kSize * 0.5f};

Canvas SmallHead() {
    Canvas c(kSize, kSize);
    const Sdf bead = [](Vec2 p) { return Circle(p, kCentre, 10); };
    c.Glow(bead, 7, Hex(0xffffff, 0.4f));
    c.Outline(bead, 1.5f, Hex(0x505050));
    c.Fill(bead, Hex(0xb0b0b0));
    c.Fill([](Vec2 p) { return Circle(p, kCentre, 6); }, Hex(0xffffff));
    c.Rim(bead, {-2, 2}, Hex(0xffffff, 0.8f));
    return c;
}

Canvas DeadlyHead() {
    Canvas c(kSize, kSize);
    const Sdf thorns = [](Vec2 p) { return Star(p, kCentre, 17, 8, 0.5f, 22.5f); };
    c.Glow(thorns, 6, Hex(0xffffff, 0.35f));
    c.Outline(thorns, 1.5f, Hex(0x404040));
    c.Fill(thorns, Hex(0x8c8c8c));
    c.Rim(thorns, {-2, 2}, Hex(0xe0e0e0, 0.9f));
    const Sdf core = [](Vec2 p) { return Circle(p, kCentre, 7); };
    c.Glow(core, 5, Hex(0xffffff, 0.7f));
    c.Fill(core, Hex(0xffffff));
    return c;
}

Canvas RozideHead() {
    Canvas c(kSize, kSize);
    // A comet whose tail trails to the left: the bullet turns to fly head first.
    const Sdf comet = [](Vec2 p) { return Union(Circle(p, kCentre, 9), Capsule(p, kCentre, kCentre + Vec2{-18, 0}, 8, 2)); };
    c.Glow(comet, 7, Hex(0xffffff, 0.4f));
    c.Outline(comet, 1.5f, Hex(0x484848));
    c.Fill(comet, Hex(0x9a9a9a));
    c.Rim(comet, {-2, 2}, Hex(0xffffff, 0.8f));
    c.Fill([](Vec2 p) { return Circle(p, kCentre + Vec2{1, 0}, 5); }, Hex(0xffffff));
    return c;
}

Canvas RozozeHead() {
    Canvas c(kSize, kSize);
    const Sdf ring = [](Vec2 p) { return std::abs(Circle(p, kCentre, 14)) - 2.2f; };
    const Sdf eye = [](Vec2 p) { return Ellipse(p, kCentre, {9, 6}); };
    c.Glow(ring, 6, Hex(0xffffff, 0.35f));
    c.Fill(ring, Hex(0xc8c8c8));
    c.Outline(eye, 1.5f, Hex(0x404040));
    c.Fill(eye, Hex(0xa0a0a0));
    c.Glow([](Vec2 p) { return Circle(p, kCentre, 4); }, 4, Hex(0xffffff, 0.8f));
    c.Fill([](Vec2 p) { return Circle(p, kCentre, 3.5f); }, Hex(0xffffff));
    return c;
}

// Sparks drawn inward onto the bullet, `gathered` of the way.
Canvas Charge(float gathered) {
    Canvas c(kSize, kSize);
    const float radius = 26 - 12 * gathered;
    c.Glow([](Vec2 p) { return Circle(p, kCentre, 5); }, 10, Hex(0xffffff, 0.25f + 0.35f * gathered));
    for (int i = 0; i < 6; ++i) {
        const float a = 60.0f * static_cast<float>(i) + 30 * gathered;
        const Vec2 from = kCentre + Polar(a, radius), to = kCentre + Polar(a, radius - 6);
        const Sdf spark = [=](Vec2 p) { return Capsule(p, from, to, 1.8f, 0.8f); };
        c.Glow(spark, 3, Hex(0xffffff, 0.35f));
        c.Fill(spark, Hex(0xffffff, 0.9f));
    }
    return c;
}

Canvas Bead() {
    Canvas c(kSize, kSize);
    const Sdf bead = [](Vec2 p) { return Circle(p, kCentre, 6); };
    c.Glow(bead, 6, Hex(0xffffff, 0.45f));
    c.Fill(bead, Hex(0xd0d0d0, 0.85f));
    return c;
}

Canvas Deformer() {
    Canvas c(kSize, kSize);
    // Twelve soft waves round the head: read as the bullet's air quivering.
    const Sdf ring = [](Vec2 p) {
        const Vec2 d = p - kCentre;
        const float wave = 20 + 1.6f * std::sin(12 * std::atan2(d.y, d.x));
        return std::abs(std::hypot(d.x, d.y) - wave) - 1.4f;
    };
    c.Glow(ring, 4, Hex(0xffffff, 0.3f));
    c.Fill(ring, Hex(0xffffff, 0.6f));
    return c;
}

// A ring of sparks flying out, `spread` of the way.
Canvas Burst(float spread) {
    Canvas c(kSize, kSize);
    const float radius = 8 + 16 * spread;
    const float flash = 1 - spread;
    c.Glow([&](Vec2 p) { return Circle(p, kCentre, 4 + 6 * flash); }, 10, Hex(0xffffff, 0.6f * flash + 0.1f));
    for (int i = 0; i < 8; ++i) {
        const float a = 22.5f + 45.0f * static_cast<float>(i);
        const Vec2 from = kCentre + Polar(a, radius - 5), to = kCentre + Polar(a, radius);
        const Sdf spark = [=](Vec2 p) { return Capsule(p, from, to, 1.0f, 2.2f - spread); };
        c.Glow(spark, 3, Hex(0xffffff, 0.4f));
        c.Fill(spark, Hex(0xffffff));
    }
    return c;
}

}  // namespace

SpriteSet MakeBullet() {
    SpriteSet set;
    set.name = "Bullet";
    set.pivotX = 0.5f;
    set.pivotY = 0.5f;
    set.pixelsPerUnit = 100;
    set.frames.push_back({"SmallHead", SmallHead()});
    set.frames.push_back({"DeadlyHead", DeadlyHead()});
    set.frames.push_back({"Body", Bead()});
    set.frames.push_back({"Deformer", Deformer()});
    set.frames.push_back({"Burst", Burst(0.25f)});
    set.frames.push_back({"Burst", Burst(0.85f)});
    set.frames.push_back({"RozideHead", RozideHead()});
    set.frames.push_back({"RozozeHead", RozozeHead()});
    set.frames.push_back({"Charge", Charge(0.2f)});
    set.frames.push_back({"Charge", Charge(0.8f)});
    return set;
}

}  // namespace spritegen
