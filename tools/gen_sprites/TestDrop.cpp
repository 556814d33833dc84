// The test drop: a shard of dark crystal floating over its shadow, violet
// facets lit from above, wrapped in a pale halo and a few sparks, so it reads
// as something to pick up next to the monsters and the player.

#include <cmath>

#include "tools/gen_sprites/Sprites.h"

namespace spritegen {

namespace {

constexpr int kSize = 96;
constexpr float kX = kSize / 2.0f;

constexpr Rgba kShadow = Hex(0x000000, 0.3f);
constexpr Rgba kLine = Hex(0x1a0e2e);
constexpr Rgba kFacetDark = Hex(0x3c2370);
constexpr Rgba kFacetLight = Hex(0x7a54c8);
constexpr Rgba kCore = Hex(0xd8c8ff);
constexpr Rgba kRim = Hex(0xf0e8ff, 0.9f);
constexpr Rgba kHalo = Hex(0xb89cff, 0.45f);
constexpr Rgba kSpark = Hex(0xfff8ff);

// A rhombus of half-width w and half-height h round c: a cut stone's outline.
float Diamond(Vec2 p, Vec2 c, float w, float h) {
    const float dx = std::fabs(p.x - c.x) / w, dy = std::fabs(p.y - c.y) / h;
    return (dx + dy - 1) * w * h / std::hypot(w, h);
}

struct Pose {
    float lift = 0;   // pixels above its resting height
    float glow = 1;   // the halo's strength
    float scale = 1;  // the shard's size
    float sparks = 0; // degrees along the sparks' circle
};

Canvas Shard(const SpriteSet& set, const Pose& pose) {
    Canvas c(kSize, kSize);
    const float ground = set.Ground(kSize);
    c.Fill([=](Vec2 p) { return Ellipse(p, {kX, ground + 2}, {16 * pose.scale, 4}); }, kShadow);
    const Vec2 centre{kX, ground + 36 + pose.lift};
    const float w = 15 * pose.scale, h = 26 * pose.scale;
    const Sdf stone = [=](Vec2 p) { return Diamond(p, centre, w, h); };
    c.Glow(stone, 14 * pose.glow, WithAlpha(kHalo, kHalo.a * std::fmin(pose.glow, 1.4f)));
    c.Outline(stone, 2, kLine);
    c.Fill(stone, kFacetDark);
    // The lit left facet and the bright core running up the middle.
    c.Fill([=](Vec2 p) { return Intersect(stone(p), p.x - centre.x); }, kFacetLight);
    c.Fill([=](Vec2 p) { return Diamond(p, centre + Vec2{-1, 3}, w * 0.3f, h * 0.55f); }, kCore);
    c.Rim(stone, {0, 3}, kRim);
    for (int i = 0; i < 3; ++i) {
        const Vec2 at = centre + Polar(pose.sparks + 120.0f * static_cast<float>(i), 24 * pose.scale);
        c.Fill([=](Vec2 p) { return Star(p, at, 3.5f, 4, 0.25f); }, kSpark);
    }
    return c;
}

}  // namespace

SpriteSet MakeTestDrop() {
    SpriteSet set;
    set.name = "TestDrop";
    set.pivotY = 0.1f;
    set.frames.push_back({"Spawn", Shard(set, {0, 1.4f, 0.6f, 30})});
    set.frames.push_back({"Idle", Shard(set, {0, 1, 1, 0})});
    set.frames.push_back({"Idle", Shard(set, {3, 1.2f, 1, 60})});
    // A soft white halo behind the shard, for the drop to tint in its colour.
    Canvas halo(kSize, kSize);
    const Vec2 centre{kX, set.Ground(kSize) + 36};
    halo.Glow([=](Vec2 p) { return Circle(p, centre, 10); }, 26, Hex(0xffffff, 0.5f));
    set.frames.push_back({"Halo", std::move(halo)});
    for (int i = 0; i < 2; ++i) {
        Canvas gone = Shard(set, {2.0f * static_cast<float>(i), 1.2f, 1, 20.0f * static_cast<float>(i)});
        gone.Dissolve(0.35f + 0.35f * static_cast<float>(i), 0x7d0b5u, kSpark, 0.5f);
        set.frames.push_back({"Despawn", std::move(gone)});
    }
    return set;
}

}  // namespace spritegen
