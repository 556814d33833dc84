// The plains at night, at 32 pixels per unit: the sky under the moon, the
// far mountains, the hills with the ruins of the old shrine, the trees
// nearer by and the ground the monsters walk on. Each layer is its own
// sprite so the scene can draw the far ones slower (Parallax). The moon
// stands high on the right, so every rim is lit from the upper right; the
// layers behind the walking line stay a dim blue, never black, so the dark
// monsters' outlines and auras still read against them.

#include <algorithm>
#include <cmath>

#include "tools/gen_sprites/Scenery.h"

namespace spritegen {

namespace {

constexpr int kWidth = 1016;  // near 32 units, for the widest screens with room to drift; narrow enough to share an atlas page
constexpr Vec2 kToMoon{2, 3};

// A ridge line along the canvas: the sum of a few waves, `base` to `base + height` pixels.
float Ridge(float x, float base, float height, int seed) {
    float y = 0;
    for (int i = 0; i < 4; ++i) {
        const float wave = 90.0f / static_cast<float>(i + 1) + 60 * Hash(seed + i);
        y += std::sin(x / wave + 6.28f * Hash(seed + 7 * i)) / static_cast<float>(i + 1);
    }
    return base + height * (0.5f + 0.28f * y);
}

// ---------------------------------------------------------------------------
// the sky

// Only a little below the horizon (the layers in front hide it) and seven
// units above it: what is never on screen is never filled.
constexpr int kSkyHeight = 264;
constexpr float kHorizon = 40;

Canvas PlainsSky() {
    Canvas c(kWidth, kSkyHeight);
    Gradient(c, 0, kHorizon, Hex(0x283456), Hex(0x2a3860), 4);
    Gradient(c, kHorizon, kSkyHeight, Hex(0x2a3860), Hex(0x0d1330), 4);
    // The glow low over the horizon, stronger under the moon.
    c.Glow([](Vec2 p) { return Ellipse(p, {700, kHorizon}, {360, 10}); }, 70, Hex(0x5a6aa8, 0.35f));
    // A faint band of far stars across the sky.
    for (int i = 0; i < 14; ++i) {
        const Vec2 at{70.0f * static_cast<float>(i) + 30 * Hash(i), 150 + 4 * static_cast<float>(i) + 30 * Hash(i + 40)};
        c.Glow([=](Vec2 p) { return Ellipse(p, at, {40, 14}, 12); }, 30, Hex(0x3a4a80, 0.12f));
    }
    for (int i = 0; i < 150; ++i) {
        const Vec2 at{kWidth * Hash(i * 3 + 1), kHorizon + 30 + (kSkyHeight - kHorizon - 30) * Hash(i * 5 + 2)};
        const float size = 0.6f + 1.2f * Hash(i * 7 + 3) * Hash(i * 11);
        const float bright = 0.35f + 0.6f * Hash(i * 13 + 4);
        if (size > 1.3f) c.Glow([=](Vec2 p) { return Circle(p, at, size); }, 4, Hex(0xc8d4ff, 0.35f * bright));
        c.Fill([=](Vec2 p) { return Circle(p, at, size); }, Hex(0xe8eeff, bright));
    }
    RoundCorners(c);
    return c;
}

// ---------------------------------------------------------------------------
// the far mountains

constexpr int kFarHeight = 128;

// A range of peaks: the highest of `count` sloped cones, each roughened by a wave.
float Peaks(Vec2 p, float base, float height, int count, int seed) {
    float top = base;
    for (int i = 0; i < count; ++i) {
        const float x = kWidth * (static_cast<float>(i) + Hash(seed + i)) / static_cast<float>(count);
        const float h = height * (0.45f + 0.55f * Hash(seed + i + 31));
        const float slope = 0.35f + 0.3f * Hash(seed + i + 57);
        top = std::max(top, base + h - std::abs(p.x - x) * slope + 3 * std::sin(p.x * 0.13f + static_cast<float>(i)));
    }
    return p.y - top;
}

Canvas PlainsMountains() {
    Canvas c(kWidth, kFarHeight);
    const Sdf back = [](Vec2 p) { return Peaks(p, 34, 86, 7, 11); };
    c.Fill(back, Hex(0x323c66));
    c.Rim(back, {1.5f, 2}, Hex(0x8898d0, 0.5f));
    const Sdf front = [](Vec2 p) { return Peaks(p + Vec2{180, 0}, 20, 50, 9, 29); };
    c.Fill(front, Hex(0x2a3358));
    c.Rim(front, {1.5f, 2}, Hex(0x8090c8, 0.4f));
    // Haze at their feet.
    Gradient(c, 0, 30, Hex(0x34406a, 0.7f), Hex(0x34406a, 0.0f), 3);
    RoundCorners(c);
    return c;
}

// ---------------------------------------------------------------------------
// the hills and the ruins of the old shrine

constexpr int kHillsHeight = 128;
constexpr Rgba kRuinStone = Hex(0x2e3850);
constexpr Rgba kRuinRim = Hex(0xa8b8e8, 0.6f);

float HillLine(float x) { return Ridge(x, 14, 40, 53); }

void DrawRuinColumn(Canvas& c, float x, float height, float tilt, bool broken) {
    const float foot = HillLine(x) - 4;
    const Sdf shaft = [=](Vec2 p) {
        const Vec2 q = Rotate(p - Vec2{x, foot}, tilt);
        float d = Box(q, -7, 0, 7, height, 1);
        if (broken) d = Intersect(d, q.y - (height - 6 + 0.5f * q.x + 2 * std::sin(q.x * 1.3f)));
        return d;
    };
    c.Fill(shaft, kRuinStone);
    c.Rim(shaft, kToMoon, kRuinRim);
    if (!broken) {
        const Sdf capital = [=](Vec2 p) { return Box(Rotate(p - Vec2{x, foot}, tilt), -11, height - 2, 11, height + 5, 1); };
        c.Fill(capital, kRuinStone);
        c.Rim(capital, kToMoon, kRuinRim);
    }
}

// Half an arch still standing: the left pier, the stump of the right one
// and the arc broken off past its top.
void DrawRuinArch(Canvas& c, float cx) {
    const float foot = HillLine(cx) - 6, spring = foot + 52;
    const Sdf arch = [=](Vec2 p) {
        const float left = Box(p, cx - 34, foot, cx - 20, spring, 0);
        const float right = Box(p, cx + 20, foot, cx + 34, foot + 30 + 4 * std::sin(p.x * 0.5f), 0);
        const float arc = Intersect(std::abs(Circle(p, {cx, spring}, 27)) - 7, Intersect(spring - p.y, p.x - (cx + 27) + 0.6f * (p.y - spring)));
        return Union(Union(left, right), arc);
    };
    c.Fill(arch, kRuinStone);
    for (int i = 0; i < 5; ++i) {
        const float y = foot + 12 + 14 * static_cast<float>(i);
        c.Fill([=](Vec2 p) { return Intersect(Box(p, cx - 40, y, cx + 40, y + 1.5f, 0), arch(p)); }, Hex(0x1a2034));
    }
    c.Rim(arch, kToMoon, kRuinRim);
    // Its fallen stones in the grass.
    for (int i = 0; i < 3; ++i) {
        const float x = cx + 44 + 16 * static_cast<float>(i);
        const Vec2 at{x, HillLine(x) + 1};
        const Sdf stone = [=](Vec2 p) { return Box(Rotate(p - at, 20 * Hash(i + 70)), -7, -4, 7, 4, 2); };
        c.Fill(stone, kRuinStone);
        c.Rim(stone, kToMoon, kRuinRim);
    }
}

// A ring of standing stones, the lintel across the middle pair.
void DrawStandingStones(Canvas& c, float cx) {
    const float xs[] = {-46, -22, 22, 46};
    const float hs[] = {26, 40, 42, 24};
    for (int i = 0; i < 4; ++i) {
        const float x = cx + xs[i], foot = HillLine(x) - 4;
        const Sdf stone = [=](Vec2 p) { return Box(Rotate(p - Vec2{x, foot}, (Hash(i + 90) - 0.5f) * 10), -6, 0, 6, hs[i], 3); };
        c.Fill(stone, kRuinStone);
        c.Rim(stone, kToMoon, kRuinRim);
    }
    const Sdf lintel = [=](Vec2 p) { return Box(p, cx - 32, HillLine(cx) + 36, cx + 32, HillLine(cx) + 44, 2); };
    c.Fill(lintel, kRuinStone);
    c.Rim(lintel, kToMoon, kRuinRim);
}

Canvas PlainsHills() {
    Canvas c(kWidth, kHillsHeight);
    DrawRuinArch(c, 250);
    DrawStandingStones(c, 600);
    DrawRuinColumn(c, 790, 64, 0, false);
    DrawRuinColumn(c, 822, 44, 0, true);
    DrawRuinColumn(c, 852, 30, -14, true);
    const Sdf hills = [](Vec2 p) { return p.y - HillLine(p.x); };
    c.Fill(hills, Hex(0x232e40));
    c.Rim(hills, kToMoon, Hex(0x7890c0, 0.5f));
    RoundCorners(c);
    return c;
}

// ---------------------------------------------------------------------------
// the trees nearer by

constexpr int kTreesHeight = 192;
constexpr Rgba kBark = Hex(0x1a222c);
constexpr Rgba kBarkRim = Hex(0x8ca4d8, 0.55f);

// A bare tree: a leaning trunk forking into crooked branches.
void DrawBareTree(Canvas& c, float x, float height, float lean, int seed) {
    const Vec2 foot{x, 6};
    const Vec2 fork = foot + Vec2{lean * height * 0.3f, height * 0.55f};
    Sdf tree = [=](Vec2 p) { return Capsule(p, foot, fork, 7, 4); };
    for (int i = 0; i < 4; ++i) {
        const float side = i % 2 == 0 ? -1.0f : 1.0f;
        const Vec2 end = fork + Vec2{side * height * (0.25f + 0.2f * Hash(seed + i)), height * (0.2f + 0.3f * Hash(seed + i + 5))};
        const Vec2 twig = end + Vec2{side * height * 0.12f, height * 0.1f * (Hash(seed + i + 9) - 0.2f)};
        const Sdf prev = tree;
        tree = [=](Vec2 p) { return Union(prev(p), Union(Capsule(p, fork, end, 3.5f, 1.5f), Capsule(p, end, twig, 1.5f, 0.6f))); };
    }
    c.Fill(tree, kBark);
    c.Rim(tree, {1.5f, 1}, kBarkRim);
}

// A round-crowned tree: a trunk under a cloud of foliage.
void DrawLeafyTree(Canvas& c, float x, float height, int seed) {
    const Sdf trunk = [=](Vec2 p) { return Capsule(p, {x, 6}, {x + 2, height * 0.5f}, 6, 4); };
    const Sdf crown = [=](Vec2 p) {
        float d = Circle(p, {x, height * 0.62f}, height * 0.28f);
        for (int i = 0; i < 6; ++i) {
            const Vec2 at = Vec2{x, height * 0.62f} + Polar(60.0f * static_cast<float>(i) + 20 * Hash(seed + i), height * 0.22f);
            d = SmoothUnion(d, Circle(p, at, height * (0.14f + 0.06f * Hash(seed + i + 3))), 6);
        }
        return d;
    };
    c.Fill(trunk, kBark);
    c.Rim(trunk, {1.5f, 1}, kBarkRim);
    c.Fill(crown, Hex(0x1a2a2c));
    c.Rim(crown, kToMoon, Hex(0x88a8c8, 0.5f));
}

Canvas PlainsTrees() {
    Canvas c(kWidth, kTreesHeight);
    // The middle is left open: the monsters fight there against the hills.
    DrawBareTree(c, 70, 170, 0.3f, 3);
    DrawLeafyTree(c, 170, 150, 8);
    DrawBareTree(c, 300, 110, -0.4f, 21);
    DrawBareTree(c, 760, 120, 0.5f, 37);
    DrawLeafyTree(c, 880, 180, 44);
    DrawBareTree(c, 985, 150, -0.3f, 52);
    const Sdf bushes = [](Vec2 p) {
        float d = p.y - 4;
        for (int i = 0; i < 22; ++i) {
            const float x = 48.0f * static_cast<float>(i) + 20 * Hash(i + 100);
            const float edge = std::min(std::abs(x - 512) / 260, 1.0f);  // lower towards the middle
            d = SmoothUnion(d, Circle(p, {x, 4}, 6 + 12 * edge * Hash(i + 120)), 5);
        }
        return d;
    };
    c.Fill(bushes, Hex(0x1a262a));
    c.Rim(bushes, kToMoon, Hex(0x7898b8, 0.45f));
    RoundCorners(c);
    return c;
}

// ---------------------------------------------------------------------------
// the ground

constexpr int kGroundHeight = 224;
constexpr float kWalk = 176;  // the walking line
// Where the shrine's candles stand (world x -7.2, -5, 5, 7.2), in pixels.
constexpr float kCandles[] = {kWidth / 2.0f - 7.2f * 32, kWidth / 2.0f - 5 * 32, kWidth / 2.0f + 5 * 32, kWidth / 2.0f + 7.2f * 32};

Canvas PlainsGround() {
    Canvas c(kWidth, kGroundHeight);
    const Sdf earth = [](Vec2 p) { return p.y - kWalk; };
    Gradient(c, 0, kWalk, Hex(0x050608), Hex(0x1e2226), 2);
    // Stones and roots in the earth, fading into the dark.
    for (int i = 0; i < 40; ++i) {
        const Vec2 at{kWidth * Hash(i * 3 + 500), kWalk - 30 - 110 * Hash(i * 5 + 501)};
        const float fade = Clamp01((at.y - 20) / (kWalk - 50));
        const Sdf stone = [=](Vec2 p) { return Ellipse(p, at, {5 + 8 * Hash(i + 502), 3 + 4 * Hash(i + 503)}, 30 * Hash(i + 504)); };
        c.Fill(stone, Mix(Hex(0x08090c), Hex(0x343438), fade));
        c.Rim(stone, {0, 1.5f}, Hex(0x8088a0, 0.35f * fade));
    }
    // The turf: a band of moonlit grass over the earth.
    const Sdf turf = [](Vec2 p) { return Intersect(p.y - kWalk, kWalk - 22 + 3 * std::sin(p.x * 0.11f) - p.y); };
    c.Fill(turf, Hex(0x2c4034));
    GlowOn(c, turf, [](Vec2 p) { return p.y - kWalk; }, 24, Hex(0x5a7a60, 0.5f));
    // Tufts along the walking line, leaning off the night wind.
    for (int i = 0; i < 150; ++i) {
        const float x = kWidth * (static_cast<float>(i) + Hash(i + 600)) / 150;
        const float h = 5 + 9 * Hash(i + 601);
        const Sdf blade = [=](Vec2 p) { return Capsule(p, {x, kWalk - 2}, {x + 2 + 3 * Hash(i + 602), kWalk + h}, 1.6f, 0.4f); };
        c.Fill(blade, Hex(0x3a5844));
        c.Rim(blade, {1, 1}, Hex(0x9ac0a8, 0.6f));
    }
    c.Rim(earth, {0, 2}, Hex(0xa8c8b0, 0.55f));
    // The candles' warm light on the turf round their feet.
    for (float x : kCandles) GlowOn(c, [=](Vec2 p) { return Union(turf(p), Intersect(p.y - kWalk - 14, kWalk - 2 - p.y)); }, [=](Vec2 p) { return Circle(p, {x, kWalk}, 4); }, 48, Hex(0xffb050, 0.4f));
    RoundCorners(c);
    return c;
}

}  // namespace

SpriteSet MakePlainsSky() { return OneFrame("PlainsSky", "Back", PlainsSky(), 0.5f, kHorizon / kSkyHeight, 32); }
SpriteSet MakePlainsMountains() { return OneFrame("PlainsMountains", "Far", PlainsMountains(), 0.5f, 0.0f, 32); }
SpriteSet MakePlainsHills() { return OneFrame("PlainsHills", "Middle", PlainsHills(), 0.5f, 0.0f, 32); }
SpriteSet MakePlainsTrees() { return OneFrame("PlainsTrees", "Near", PlainsTrees(), 0.5f, 0.0f, 32); }
SpriteSet MakePlainsGround() { return OneFrame("PlainsGround", "Ground", PlainsGround(), 0.5f, kWalk / kGroundHeight, 32); }

}  // namespace spritegen
