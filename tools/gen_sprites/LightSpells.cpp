// The player's light spells: the light sphere a marked monster leaves (a
// warm orb of light with a halo), the light zone (a wide pale disc of light
// on the ground with a ring of rays) and the lightning strike (a jagged bolt
// from the sky to a flash on the ground, in two frames).

#include <cmath>

#include "tools/gen_sprites/Sprites.h"

namespace spritegen {

namespace {

constexpr Rgba kWarmHalo = Hex(0xffe9a8, 0.35f);
constexpr Rgba kWarmCore = Hex(0xfff6d8);
constexpr Rgba kWarmRim = Hex(0xffd36b);
constexpr Rgba kBoltHalo = Hex(0x9fd8ff, 0.4f);
constexpr Rgba kBoltCore = Hex(0xffffff);

constexpr int kSphereSize = 96;

Canvas Sphere(float pulse) {
    Canvas c(kSphereSize, kSphereSize);
    const Vec2 centre{kSphereSize * 0.5f, kSphereSize * 0.5f};
    const float radius = 20 + 4 * pulse;
    const Sdf orb = [=](Vec2 p) { return Circle(p, centre, radius); };
    c.Glow(orb, 22, kWarmHalo);
    c.Fill(orb, WithAlpha(kWarmRim, 0.85f));
    c.Fill([=](Vec2 p) { return Circle(p, centre + Vec2{-4, 4}, radius * 0.6f); }, kWarmCore);
    for (int i = 0; i < 6; ++i) {
        const Vec2 at = centre + Polar(60.0f * static_cast<float>(i) + 30 * pulse, radius + 10);
        const Sdf mote = [=](Vec2 p) { return Circle(p, at, 2.5f); };
        c.Glow(mote, 4, kWarmHalo);
        c.Fill(mote, kWarmCore);
    }
    return c;
}

constexpr int kZoneSize = 192;  // 1.5 units of radius at 64 pixels per unit

Canvas Zone() {
    Canvas c(kZoneSize, kZoneSize);
    const Vec2 centre{kZoneSize * 0.5f, kZoneSize * 0.5f};
    const float radius = kZoneSize * 0.5f - 6;
    const Sdf disc = [=](Vec2 p) { return Circle(p, centre, radius); };
    c.Glow(disc, 6, kWarmHalo);
    c.Fill(disc, Hex(0xfff0c0, 0.22f));
    c.Fill([=](Vec2 p) { return std::abs(Circle(p, centre, radius)) - 2.5f; }, WithAlpha(kWarmRim, 0.9f));
    c.Fill([=](Vec2 p) { return std::abs(Circle(p, centre, radius * 0.62f)) - 1.2f; }, WithAlpha(kWarmCore, 0.6f));
    for (int i = 0; i < 16; ++i) {
        const float a = 22.5f * static_cast<float>(i);
        const float inner = i % 2 == 0 ? radius * 0.68f : radius * 0.78f;
        c.Fill([=](Vec2 p) { return Capsule(p, centre + Polar(a, inner), centre + Polar(a, radius - 6), 2, 1); }, WithAlpha(kWarmCore, 0.8f));
    }
    return c;
}

constexpr int kBoltWidth = 64;
constexpr int kBoltHeight = 256;  // four units tall, the ground at the bottom

Canvas Bolt(float flash) {
    Canvas c(kBoltWidth, kBoltHeight);
    const float mid = kBoltWidth * 0.5f;
    const Vec2 points[] = {{mid + 4, 256}, {mid - 8, 200}, {mid + 6, 150}, {mid - 6, 96}, {mid + 8, 52}, {mid, 10}};
    for (size_t i = 0; i + 1 < std::size(points); ++i) {
        const Vec2 a = points[i], b = points[i + 1];
        const Sdf segment = [=](Vec2 p) { return Capsule(p, a, b, 2.5f, 2.5f); };
        c.Glow(segment, 8, kBoltHalo);
        c.Fill(segment, kBoltCore);
    }
    const Sdf splash = [=](Vec2 p) { return Ellipse(p, {mid, 10}, {14 + 10 * flash, 6 + 3 * flash}); };
    c.Glow(splash, 10, kBoltHalo);
    c.Fill(splash, WithAlpha(kBoltCore, 0.9f));
    return c;
}

}  // namespace

SpriteSet MakeLightSphere() {
    SpriteSet set;
    set.name = "LightSphere";
    set.pivotX = 0.5f;
    set.pivotY = 0.5f;
    set.pixelsPerUnit = 64;
    set.frames.push_back({"Sphere", Sphere(0)});
    set.frames.push_back({"Sphere", Sphere(1)});
    return set;
}

SpriteSet MakeLightZone() {
    SpriteSet set;
    set.name = "LightZone";
    set.pivotX = 0.5f;
    set.pivotY = 0.5f;
    set.pixelsPerUnit = 64;
    set.frames.push_back({"Zone", Zone()});
    return set;
}

SpriteSet MakeLightningStrike() {
    SpriteSet set;
    set.name = "LightningStrike";
    set.pivotX = 0.5f;
    set.pivotY = 10.0f / kBoltHeight;
    set.pixelsPerUnit = 64;
    set.frames.push_back({"Strike", Bolt(0)});
    set.frames.push_back({"Strike", Bolt(1)});
    return set;
}

}  // namespace spritegen
