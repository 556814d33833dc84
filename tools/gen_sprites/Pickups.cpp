// The pickups and props of a run: the bomb, the totem, the bonus star, the
// light block and the small drops (life shard, spell upgrade). Each is drawn
// by one function of a pose, so its states are the same thing lit, lifted,
// swollen or dissolving; the drops carry a white halo their entity tints.

#include <cmath>
#include <functional>

#include "tools/gen_sprites/Sprites.h"

namespace spritegen {

namespace {

constexpr Rgba kShadow = Hex(0x000000, 0.3f);
constexpr Rgba kSpark = Hex(0xfff8ff);

struct Pose {
    float lift = 0;    // pixels above the resting height
    float glow = 1;    // strength of the light it gives off
    float scale = 1;   // size of the body
    float turn = 0;    // degrees: sparks, points and runes move with it
};

using Draw = std::function<Canvas(const SpriteSet&, int size, const Pose&)>;

void Shadow(Canvas& c, const SpriteSet& set, int size, float width) {
    const float x = static_cast<float>(size) / 2;
    c.Fill([=](Vec2 p) { return Ellipse(p, {x, set.Ground(size) + 2}, {width, 4}); }, kShadow);
}

// The common frames of a drop: a blazing small spawn, a two-frame bob, two
// frames dissolving into sparks and a white halo round its heart at `heart`
// pixels above the ground.
void DropFrames(SpriteSet& set, int size, const Draw& draw, float heart, uint32_t seed) {
    set.frames.push_back({"Spawn", draw(set, size, {0, 1.5f, 0.6f, 30})});
    set.frames.push_back({"Idle", draw(set, size, {0, 1, 1, 0})});
    set.frames.push_back({"Idle", draw(set, size, {3, 1.25f, 1, 40})});
    for (int i = 0; i < 2; ++i) {
        const float f = static_cast<float>(i);
        Canvas gone = draw(set, size, {2 * f, 1.2f, 1, 20 * f});
        gone.Dissolve(0.3f + 0.25f * f, seed + static_cast<uint32_t>(i), kSpark, 0.5f);
        set.frames.push_back({"Despawn", std::move(gone)});
    }
    Canvas halo(size, size);
    const Vec2 centre{static_cast<float>(size) / 2, set.Ground(size) + heart};
    halo.Glow([=](Vec2 p) { return Circle(p, centre, static_cast<float>(size) / 10); }, static_cast<float>(size) / 3.5f,
              Hex(0xffffff, 0.5f));
    set.frames.push_back({"Halo", std::move(halo)});
}

// ---------------------------------------------------------------------------
// bomb: a round shell of darkness with a violet core showing through its
// cracks and a burning fuse on top

Canvas BombBody(const SpriteSet& set, int size, const Pose& pose, float crack) {
    Canvas c(size, size);
    const float x = static_cast<float>(size) / 2;
    Shadow(c, set, size, 18 * pose.scale);
    const Vec2 centre{x, set.Ground(size) + 26 + pose.lift};
    const float r = 20 * pose.scale;
    const Sdf shell = [=](Vec2 p) { return Circle(p, centre, r); };
    c.Glow(shell, 10 * pose.glow, Hex(0x9a5cff, 0.35f * std::fmin(pose.glow, 2.0f)));
    c.Outline(shell, 2, Hex(0x0c0614));
    c.Fill(shell, Hex(0x241838));
    c.Fill([=](Vec2 p) { return Circle(p, centre + Vec2{-6, 7}, r * 0.35f); }, Hex(0x3e2c5c));
    // Cracks of the core: thin capsules from the centre, wider as it swells.
    for (int i = 0; i < 4; ++i) {
        const float a = pose.turn + 90.0f * static_cast<float>(i) + 20;
        const Vec2 end = centre + Polar(a, r * 0.9f);
        c.Fill([=](Vec2 p) { return Capsule(p, centre, end, 1 + 3 * crack, 0.5f); }, Hex(0xc8a0ff));
    }
    c.Fill([=](Vec2 p) { return Circle(p, centre, r * (0.2f + 0.3f * crack)); }, Hex(0xf0e0ff));
    c.Rim(shell, {0, 3}, Hex(0xb090e0, 0.8f));
    // The fuse and its spark.
    const Vec2 top = centre + Vec2{0, r};
    const Vec2 tip = top + Vec2{6, 9};
    c.Fill([=](Vec2 p) { return Capsule(p, top, tip, 2.5f, 1.5f); }, Hex(0x4a3a2a));
    c.Glow([=](Vec2 p) { return Circle(p, tip, 2); }, 6 * pose.glow, Hex(0xffc860, 0.8f));
    c.Fill([=](Vec2 p) { return Star(p, tip, 4.5f * pose.glow, 5, 0.35f, pose.turn); }, Hex(0xfff0a0));
    return c;
}

// ---------------------------------------------------------------------------
// totem: a carved standing stone with two rune eyes and a crown of spikes

Canvas TotemBody(const SpriteSet& set, int size, const Pose& pose) {
    Canvas c(size, size);
    const float x = static_cast<float>(size) / 2, ground = set.Ground(size);
    Shadow(c, set, size, 20);
    const float h = 62 * pose.scale, w = 15 * pose.scale;
    const Vec2 base{x, ground + 2 + pose.lift};
    const Sdf stone = [=](Vec2 p) {
        const float body = Capsule(p, base + Vec2{0, 6}, base + Vec2{0, h}, w, w * 0.75f);
        float crown = Star(p, base + Vec2{0, h + 8}, 13 * pose.scale, 5, 0.45f, 90);
        return Union(body, crown);
    };
    c.Glow(stone, 8 * pose.glow, Hex(0x60ffb0, 0.3f));
    c.Outline(stone, 2, Hex(0x0e1410));
    c.Fill(stone, Hex(0x38403c));
    c.Fill([=](Vec2 p) { return Intersect(stone(p), p.x - x); }, Hex(0x4e5a54));
    c.Rim(stone, {0, 3}, Hex(0xa0b8ac, 0.8f));
    // Carved bands and the two eyes, glowing green.
    for (int i = 0; i < 3; ++i) {
        const float y = base.y + 14 + 12 * static_cast<float>(i);
        c.Fill([=](Vec2 p) { return Capsule(p, {x - w * 0.8f, y}, {x + w * 0.8f, y}, 1.2f, 1.2f); }, Hex(0x1e2420));
    }
    const float eyes = base.y + h - 8;
    for (float side : {-1.0f, 1.0f}) {
        const Vec2 eye{x + side * 6 * pose.scale, eyes};
        c.Glow([=](Vec2 p) { return Circle(p, eye, 2); }, 6 * pose.glow, Hex(0x80ffc0, 0.8f));
        c.Fill([=](Vec2 p) { return Ellipse(p, eye, {3.5f, 2.2f}); }, Hex(0xd8ffe8));
    }
    const Vec2 rune = base + Vec2{0, h * 0.45f};
    c.Fill([=](Vec2 p) { return Star(p, rune, 5 * pose.glow, 4, 0.3f, pose.turn); }, Hex(0x9cffcc));
    return c;
}

// ---------------------------------------------------------------------------
// bonus: a golden eight-pointed star inside a thin ring

Canvas BonusBody(const SpriteSet& set, int size, const Pose& pose) {
    Canvas c(size, size);
    const float x = static_cast<float>(size) / 2;
    Shadow(c, set, size, 14 * pose.scale);
    const Vec2 centre{x, set.Ground(size) + 36 + pose.lift};
    const Sdf star = [=](Vec2 p) { return Star(p, centre, 22 * pose.scale, 8, 0.5f, pose.turn); };
    const Sdf ring = [=](Vec2 p) { return std::fabs(Circle(p, centre, 27 * pose.scale)) - 1.5f; };
    c.Glow(star, 12 * pose.glow, Hex(0xffd060, 0.4f));
    c.Fill(ring, Hex(0xffe8a0, 0.85f));
    c.Outline(star, 2, Hex(0x3a2404));
    c.Fill(star, Hex(0xd89a20));
    c.Fill([=](Vec2 p) { return Star(p, centre + Vec2{0, 1}, 11 * pose.scale, 8, 0.5f, pose.turn); }, Hex(0xfff0b0));
    c.Rim(star, {0, 3}, Hex(0xfffae0, 0.9f));
    return c;
}

// ---------------------------------------------------------------------------
// light block: a square of dark stone with a seam of light crystal

Canvas BlockBody(const SpriteSet& set, int size, const Pose& pose, float cracks) {
    Canvas c(size, size);
    const float x = static_cast<float>(size) / 2, ground = set.Ground(size);
    Shadow(c, set, size, 30);
    const float half = 26 * pose.scale;
    const Vec2 centre{x, ground + half + 1 + pose.lift};
    const Sdf block = [=](Vec2 p) {
        const float dx = std::fabs(p.x - centre.x) - half, dy = std::fabs(p.y - centre.y) - half;
        return std::fmax(dx, dy) + 0.0f;
    };
    c.Glow(block, 6 * pose.glow, Hex(0xfff0c0, 0.25f));
    c.Outline(block, 2, Hex(0x0c0c12));
    c.Fill(block, Hex(0x30303e));
    c.Fill([=](Vec2 p) { return Intersect(block(p), centre.y + half * 0.3f - p.y); }, Hex(0x262634));
    c.Rim(block, {0, 3}, Hex(0x9090b0, 0.8f));
    // The seam of light, and the cracks that grow from it.
    const Vec2 a = centre + Vec2{-half * 0.7f, -half * 0.4f}, b = centre + Vec2{half * 0.1f, half * 0.2f};
    const Vec2 d = centre + Vec2{half * 0.7f, half * 0.5f};
    c.Glow([=](Vec2 p) { return Union(Capsule(p, a, b, 2, 2), Capsule(p, b, d, 2, 2)); }, 6 * pose.glow, Hex(0xffe8a0, 0.7f));
    c.Fill([=](Vec2 p) { return Union(Capsule(p, a, b, 2, 2), Capsule(p, b, d, 2, 2)); }, Hex(0xfff6d8));
    for (int i = 0; i < 3 && cracks > 0; ++i) {
        const Vec2 from = centre + Polar(60 + 120.0f * static_cast<float>(i), half * 0.2f);
        const Vec2 to = centre + Polar(40 + 120.0f * static_cast<float>(i), half * (0.5f + 0.6f * cracks));
        c.Fill([=](Vec2 p) { return Capsule(p, from, to, 1.5f, 0.5f); }, Hex(0xfff6d8));
    }
    c.Mask([=](Vec2 p) { return block(p) - 8; });
    return c;
}

// ---------------------------------------------------------------------------
// the small drops

Canvas LifeShardBody(const SpriteSet& set, int size, const Pose& pose) {
    Canvas c(size, size);
    const float x = static_cast<float>(size) / 2;
    Shadow(c, set, size, 10 * pose.scale);
    const Vec2 centre{x, set.Ground(size) + 26 + pose.lift};
    const float s = pose.scale;
    const Sdf heart = [=](Vec2 p) {
        const float lobes = Union(Circle(p, centre + Vec2{-6 * s, 4 * s}, 7 * s), Circle(p, centre + Vec2{6 * s, 4 * s}, 7 * s));
        const float tip = Capsule(p, centre + Vec2{0, 2 * s}, centre + Vec2{0, -11 * s}, 9 * s, 1);
        return SmoothUnion(lobes, tip, 3);
    };
    c.Glow(heart, 8 * pose.glow, Hex(0xff5070, 0.4f));
    c.Outline(heart, 2, Hex(0x2a0610));
    c.Fill(heart, Hex(0xb01834));
    c.Fill([=](Vec2 p) { return Intersect(heart(p), p.x - x); }, Hex(0xe83a58));
    c.Fill([=](Vec2 p) { return Ellipse(p, centre + Vec2{-5 * s, 5 * s}, {2.5f * s, 3.5f * s}, 30); }, Hex(0xffd0d8));
    c.Rim(heart, {0, 3}, Hex(0xffe0e8, 0.9f));
    return c;
}

Canvas SpellUpgradeBody(const SpriteSet& set, int size, const Pose& pose) {
    Canvas c(size, size);
    const float x = static_cast<float>(size) / 2;
    Shadow(c, set, size, 10 * pose.scale);
    const Vec2 centre{x, set.Ground(size) + 26 + pose.lift};
    const float r = 12 * pose.scale;
    const Sdf disc = [=](Vec2 p) { return Circle(p, centre, r); };
    c.Glow(disc, 9 * pose.glow, Hex(0x60a8ff, 0.45f));
    c.Outline(disc, 2, Hex(0x061028));
    c.Fill(disc, Hex(0x1c3c88));
    c.Fill([=](Vec2 p) { return std::fabs(Circle(p, centre, r * 0.75f)) - 1; }, Hex(0x9cc8ff));
    c.Fill([=](Vec2 p) { return Star(p, centre, r * 0.6f, 4, 0.3f, pose.turn); }, Hex(0xe8f4ff));
    c.Rim(disc, {0, 3}, Hex(0xd0e4ff, 0.9f));
    return c;
}

}  // namespace

SpriteSet MakeBomb() {
    SpriteSet set;
    set.name = "Bomb";
    set.pivotY = 0.1f;
    constexpr int kSize = 96;
    const Draw plain = [](const SpriteSet& s, int size, const Pose& p) { return BombBody(s, size, p, 0); };
    DropFrames(set, kSize, plain, 26, 0xb0b1u);
    // Swelling, its cracks opening, then the core bursting out in light.
    set.frames.push_back({"Attack", BombBody(set, kSize, {0, 1.6f, 1.15f, 10}, 0.6f)});
    Canvas burst = BombBody(set, kSize, {0, 2.4f, 1.3f, 25}, 1);
    burst.Glow([&](Vec2 p) { return Circle(p, {kSize / 2.0f, set.Ground(kSize) + 26}, 18); }, 26, Hex(0xf0e0ff, 0.7f));
    set.frames.push_back({"Attack", std::move(burst)});
    return set;
}

SpriteSet MakeTotem() {
    SpriteSet set;
    set.name = "Totem";
    set.pivotY = 0.08f;
    DropFrames(set, 112, TotemBody, 50, 0x70e3u);
    return set;
}

SpriteSet MakeBonus() {
    SpriteSet set;
    set.name = "Bonus";
    set.pivotY = 0.1f;
    DropFrames(set, 96, BonusBody, 36, 0xb025u);
    return set;
}

SpriteSet MakeLightBlock() {
    SpriteSet set;
    set.name = "LightBlock";
    set.pivotY = 0.08f;
    constexpr int kSize = 80;
    set.frames.push_back({"Spawn", BlockBody(set, kSize, {0, 1.6f, 0.8f, 0}, 0)});
    set.frames.push_back({"Idle", BlockBody(set, kSize, {0, 1, 1, 0}, 0)});
    set.frames.push_back({"Hurt", BlockBody(set, kSize, {0, 1.8f, 1, 0}, 0.3f)});
    for (int i = 0; i < 2; ++i)
        set.frames.push_back({"Die", BlockBody(set, kSize, {0, 1.5f + static_cast<float>(i), 1, 0}, 0.6f + 0.4f * static_cast<float>(i))});
    for (int i = 0; i < 2; ++i) {
        Canvas gone = BlockBody(set, kSize, {0, 2, 1, 0}, 1);
        gone.Dissolve(0.35f + 0.35f * static_cast<float>(i), 0xb10cu + static_cast<uint32_t>(i), Hex(0xfff6d8), 0.3f);
        set.frames.push_back({"Despawn", std::move(gone)});
    }
    return set;
}

SpriteSet MakeLifeShard() {
    SpriteSet set;
    set.name = "LifeShard";
    set.pivotY = 0.1f;
    DropFrames(set, 64, LifeShardBody, 26, 0x11f3u);
    return set;
}

SpriteSet MakeSpellUpgradeDrop() {
    SpriteSet set;
    set.name = "SpellUpgradeDrop";
    set.pivotY = 0.1f;
    DropFrames(set, 64, SpellUpgradeBody, 26, 0x5be1u);
    return set;
}

}  // namespace spritegen
