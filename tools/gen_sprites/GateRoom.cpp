// The hub's gate room: a temple hall at night. The back wall of indigo
// masonry with the great arch of the gate in its middle (runes along the
// arch, a faint violet light asleep in the recess) and two moonlit lancet
// windows; the floor of worn slabs; the side walls; the pillars that frame the
// hall; candles on stone dishes with their flames apart (a candle put out
// keeps its wax); and the white glow every light of the room wears, tinted by
// its renderer.

#include <algorithm>
#include <cmath>
#include <functional>

#include "tools/gen_sprites/Scenery.h"

namespace spritegen {

namespace {

constexpr Rgba kMortar = Hex(0x0a0916);
constexpr Rgba kStoneLow = Hex(0x2e2950);
constexpr Rgba kStoneHigh = Hex(0x15132a);
constexpr Rgba kCarved = Hex(0x4a4474);
constexpr Rgba kCarvedRim = Hex(0xa89ae0, 0.8f);
constexpr Rgba kRune = Hex(0xb98cff);
constexpr Rgba kMoon = Hex(0x7f9fe8);
constexpr Rgba kWarm = Hex(0xffb860);

// ---------------------------------------------------------------------------
// the back wall

constexpr int kBackWidth = 640, kBackHeight = 352, kBackFloor = 32;  // 32 pixels a unit

// The gate's opening: straight jambs, then a round arch.
float GateOpening(Vec2 p) {
    constexpr float cx = kBackWidth / 2.0f, half = 52, spring = kBackFloor + 76;
    const float jambs = Box(p, cx - half, kBackFloor - 8, cx + half, spring, 0);
    return Union(jambs, Circle(p, {cx, spring}, half));
}

// A lancet window, `cx` its middle.
float Lancet(Vec2 p, float cx) {
    constexpr float half = 18, bottom = kBackFloor + 48, spring = kBackFloor + 108;
    const float shaft = Box(p, cx - half, bottom, cx + half, spring, 0);
    // The pointed head: two circles crossing over the middle.
    const float head = Intersect(Intersect(Circle(p, {cx - half * 0.6f, spring}, half * 1.6f), Circle(p, {cx + half * 0.6f, spring}, half * 1.6f)),
                                 spring - 1 - p.y);
    return Union(shaft, head);
}

void DrawWindow(Canvas& c, float cx) {
    const Sdf window = [cx](Vec2 p) { return Lancet(p, cx); };
    c.Glow(window, 26, WithAlpha(kMoon, 0.22f));
    c.Outline(window, 6, Hex(0x0c0a1a));
    c.Fill([cx](Vec2 p) { return Lancet(p, cx) - 5; }, kCarved);
    c.Rim([cx](Vec2 p) { return Lancet(p, cx) - 5; }, {-2, 2}, kCarvedRim);
    c.Fill(window, Hex(0x223866));
    // Night sky: paler low, a few stars.
    c.Fill([=](Vec2 p) { return Intersect(Lancet(p, cx), p.y - (kBackFloor + 80)); }, Hex(0x2f4c86));
    for (int i = 0; i < 4; ++i) {
        const Vec2 s{cx - 12 + 24 * Hash(i * 5 + static_cast<int>(cx)), kBackFloor + 90 + 40 * Hash(i * 9 + static_cast<int>(cx))};
        c.Fill([=](Vec2 p) { return Intersect(Circle(p, s, 1.2f), Lancet(p, cx)); }, Hex(0xe8f0ff));
    }
    // Mullion and transom.
    c.Fill([=](Vec2 p) { return Intersect(Box(p, cx - 2, kBackFloor + 44, cx + 2, kBackFloor + 150, 0), Lancet(p, cx)); }, Hex(0x0c0a1a));
    c.Fill([=](Vec2 p) { return Intersect(Box(p, cx - 24, kBackFloor + 96, cx + 24, kBackFloor + 100, 0), Lancet(p, cx)); }, Hex(0x0c0a1a));
    // The sill.
    const Sdf sill = [cx](Vec2 p) { return Box(p, cx - 27, kBackFloor + 38, cx + 27, kBackFloor + 48, 2); };
    c.Fill(sill, kCarved);
    c.Rim(sill, {0, 2}, kCarvedRim);
}

void DrawGate(Canvas& c) {
    constexpr float cx = kBackWidth / 2.0f, spring = kBackFloor + 76;
    const Sdf frame = [](Vec2 p) { return Subtract(GateOpening(p) - 18, GateOpening(p)); };
    c.Glow([](Vec2 p) { return GateOpening(p) - 18; }, 30, Hex(0x6a4cc0, 0.25f));
    c.Outline(frame, 2, kMortar);
    c.Fill(frame, kCarved);
    c.Rim(frame, {0, 3}, kCarvedRim);
    // Joints of the arch's stones, fanned from its centre, and the jambs' courses.
    for (int i = 1; i < 9; ++i) {
        const float a = static_cast<float>(i) * 20;
        const Vec2 in = Vec2{cx, spring} + Polar(a, 52), out = Vec2{cx, spring} + Polar(a, 70);
        c.Fill([=](Vec2 p) { return Intersect(Capsule(p, in, out, 1.2f, 1.2f), frame(p)); }, kMortar);
    }
    for (float y = kBackFloor + 25; y < spring; y += 25)
        c.Fill([=](Vec2 p) { return Intersect(Box(p, 0, y, kBackWidth, y + 2, 0), frame(p)); }, kMortar);
    // The keystone.
    const Sdf key = [](Vec2 p) { return Box(p, cx - 10, spring + 48, cx + 10, spring + 76, 2); };
    c.Outline(key, 2, kMortar);
    c.Fill(key, Hex(0x5d5690));
    c.Rim(key, {0, 3}, kCarvedRim);
    c.Glow([](Vec2 p) { return Star(p, {cx, spring + 62}, 5, 4, 0.35f); }, 8, WithAlpha(kRune, 0.7f));
    c.Fill([](Vec2 p) { return Star(p, {cx, spring + 62}, 5, 4, 0.35f); }, Hex(0xe6d6ff));
    // Runes along the arch and down the jambs.
    for (int i = 0; i < 7; ++i) {
        const Vec2 at = Vec2{cx, spring} + Polar(22.5f + static_cast<float>(i) * 22.5f, 61);
        if (i == 3) continue;  // the keystone's place
        const Sdf rune = [at, i](Vec2 p) {
            return Union(Capsule(p, at + Vec2{0, -3.5f}, at + Vec2{0, 3.5f}, 0.9f, 0.9f),
                         Capsule(p, at + Vec2{-2.5f, i % 2 ? 1.5f : -1.5f}, at + Vec2{2.5f, i % 2 ? -1.5f : 1.5f}, 0.8f, 0.8f));
        };
        c.Glow(rune, 6, WithAlpha(kRune, 0.55f));
        c.Fill(rune, Hex(0xd8c4ff));
    }
    for (int side = -1; side <= 1; side += 2)
        for (int i = 0; i < 3; ++i) {
            const Vec2 at{cx + static_cast<float>(side) * 61, kBackFloor + 14 + 24 * static_cast<float>(i)};
            const Sdf rune = [at](Vec2 p) { return Union(Circle(p, at, 2.2f), Capsule(p, at + Vec2{0, 3}, at + Vec2{0, 7}, 0.8f, 0.4f)); };
            c.Glow(rune, 6, WithAlpha(kRune, 0.5f));
            c.Fill(rune, Hex(0xd8c4ff));
        }
    // The recess: deep dark, with the gate's sleeping light low in it.
    c.Fill(GateOpening, Hex(0x07060f));
    c.Glow([](Vec2 p) { return Intersect(Ellipse(p, {cx, kBackFloor + 52}, {24, 44}), GateOpening(p) + 4); }, 36, Hex(0x5b3fae, 0.45f));
    c.Glow([](Vec2 p) { return Ellipse(p, {cx, kBackFloor + 44}, {7, 20}); }, 22, Hex(0x9d7cff, 0.35f));
}

void DrawCornice(Canvas& c, float y) {
    const Sdf band = [y](Vec2 p) { return Box(p, -4, y, kBackWidth + 4, y + 12, 1); };
    c.Outline(band, 2, kMortar);
    c.Fill(band, Hex(0x3a3562));
    c.Rim(band, {0, 2}, kCarvedRim);
    // Dentils under it.
    for (float x = 2; x < kBackWidth; x += 14) {
        const Sdf d = [=](Vec2 p) { return Box(p, x, y - 7, x + 8, y - 1, 1); };
        c.Fill(d, Hex(0x2a2648));
        c.Rim(d, {0, 1}, WithAlpha(kCarvedRim, 0.4f));
    }
}

Canvas BackWall() {
    Canvas c(kBackWidth, kBackHeight);
    Gradient(c, 0, kBackHeight, Hex(0x14122a), Hex(0x06050e));
    Masonry(c, 0, kBackHeight, 28, 44, 76, kStoneLow, kStoneHigh, Hex(0x8478c0, 0.35f), 11);
    DrawCornice(c, kBackFloor + 28);
    DrawCornice(c, kBackFloor + 168);
    // A wide soft light round the gate, the hall's heart.
    c.Glow([](Vec2 p) { return Ellipse(p, {kBackWidth / 2.0f, kBackFloor + 60}, {110, 70}); }, 130, Hex(0x6c58b0, 0.12f));
    DrawGate(c);
    for (float x : {kBackWidth / 2.0f - 118, kBackWidth / 2.0f + 118}) DrawWindow(c, x);
    TopShade(c, kBackHeight - kBackFloor - 90, 0.6f);
    RoundCorners(c);
    return c;
}

// ---------------------------------------------------------------------------
// the floor

constexpr int kFloorWidth = 640, kFloorHeight = 192;  // 32 pixels a unit
constexpr float kFloorBack = 184, kFloorWalk = 176, kFloorLip = 116;  // the far edge, the walking line, the near edge
// Where the hall's candles stand, in pixels from the floor's middle: their light pools on it.
constexpr float kCandlePools[] = {-214, -66, 66, 214};

Canvas Floor() {
    constexpr float cx = kFloorWidth / 2.0f;
    Canvas c(kFloorWidth, kFloorHeight);
    // Below the near edge: courses of big stones sinking into the dark.
    Gradient(c, 0, kFloorLip, Hex(0x010103), Hex(0x110f26));
    Masonry(c, kFloorLip - 96, kFloorLip, 24, 80, 130, Hex(0x07060f), Hex(0x221e3c), Hex(0x6a60a0, 0.35f), 53);
    // The walking face, seen from a little above: its joints run towards a point high over the gate and its rows
    // narrow with distance.
    const Sdf face = [](Vec2 p) { return Box(p, -2, kFloorLip, kFloorWidth + 2, kFloorBack, 0); };
    Gradient(c, kFloorLip, kFloorBack, Hex(0x1e1a3c), Hex(0x4a4480), 4);
    constexpr float kVanish = 2.6f;  // how much wider the near edge is than the far one
    for (int i = -12; i <= 12; ++i) {
        const float far = cx + static_cast<float>(i) * 34, nearX = cx + static_cast<float>(i) * 34 * kVanish;
        c.Fill([=](Vec2 p) { return Intersect(Capsule(p, {far, kFloorBack}, {nearX, kFloorLip}, 0.6f, 1.3f), face(p)); }, Hex(0x16132c));
    }
    for (float y : {180.0f, 173.0f, 163.0f, 150.0f, 134.0f}) {
        const float width = 0.5f + (kFloorBack - y) / 40;
        c.Fill([=](Vec2 p) { return Intersect(Box(p, -2, y - width, kFloorWidth + 2, y + width, 0), face(p)); }, Hex(0x16132c));
    }
    // The gate's violet light and the candles' warm pools.
    GlowOn(c, face, [](Vec2 p) { return Ellipse(p, {cx, kFloorWalk}, {70, 8}); }, 90, Hex(0x9a80f0, 0.45f));
    for (float x : kCandlePools)
        GlowOn(c, face, [x](Vec2 p) { return Ellipse(p, {cx + x, kFloorWalk + 2}, {14, 4}); }, 40, Hex(0xffa850, 0.3f));
    // The far edge meets the wall in shadow; the near edge catches the light.
    c.Fill([](Vec2 p) { return Box(p, -2, kFloorBack - 3, kFloorWidth + 2, kFloorBack, 0); }, Hex(0x0a0918, 0.6f));
    const Sdf lip = [](Vec2 p) { return Box(p, -2, kFloorLip - 5, kFloorWidth + 2, kFloorLip + 1, 1); };
    c.Fill(lip, Hex(0x3a3464));
    c.Rim(lip, {0, 2}, Hex(0xb4a8ec, 0.8f));
    c.Fill([](Vec2 p) { return Box(p, -2, kFloorLip - 12, kFloorWidth + 2, kFloorLip - 5, 0); }, Hex(0x000000, 0.5f));
    RoundCorners(c);
    return c;
}

// ---------------------------------------------------------------------------
// side wall and pillar

Canvas SideWall() {
    // The left wall; the right one is this, flipped.
    constexpr int w = 96, h = 352;
    Canvas c(w, h);
    Gradient(c, 0, h, Hex(0x0e0c1e), Hex(0x040309));
    Masonry(c, 0, h, 40, 50, 90, Hex(0x24203f), Hex(0x0e0c1c), Hex(0x8478c0, 0.3f), 97);
    // The inner edge catches the hall's light; the outer side sinks into the dark.
    const Sdf edge = [](Vec2 p) { return Box(p, w - 14, -2, w + 2, h + 2, 0); };
    c.Fill(edge, Hex(0x2a2548));
    c.Rim([](Vec2 p) { return Box(p, w - 14, -2, w + 10, h + 2, 0); }, {-3, 0}, Hex(0xb0a0f0, 0.6f));
    for (int i = 0; i < 10; ++i) {
        const float x = static_cast<float>(i) * 7;
        c.Fill([=](Vec2 p) { return Box(p, x - 1, -1, x + 7, h + 1, 0); }, Hex(0x000000, 0.16f * (1 - static_cast<float>(i) / 10)));
    }
    TopShade(c, 110, 0.6f);
    RoundCorners(c);
    return c;
}

Canvas Pillar() {
    constexpr int w = 112, h = 448;  // 64 pixels a unit
    constexpr float cx = w / 2.0f, shaftL = cx - 26, shaftR = cx + 26;
    Canvas c(w, h);
    const Sdf plinth = [](Vec2 p) { return Union(Box(p, cx - 46, 4, cx + 46, 38, 3), Box(p, cx - 38, 36, cx + 38, 54, 3)); };
    const Sdf shaft = [](Vec2 p) { return Box(p, shaftL, 50, shaftR, 384, 1); };
    const Sdf capital = [](Vec2 p) {
        return Union(Box(p, cx - 34, 380, cx + 34, 404, 4), Union(Box(p, cx - 44, 404, cx + 44, 426, 3), Box(p, cx - 40, 426, cx + 40, h, 0)));
    };
    for (const Sdf& part : {plinth, shaft, capital}) c.Outline(part, 2, kMortar);
    // A round shaft: bands from the warm-lit left to the dark right, then flutes.
    for (int i = 0; i < 8; ++i) {
        const float l = shaftL + 52.0f * static_cast<float>(i) / 8, r = l + 52.0f / 8 + 0.5f;
        const float t = static_cast<float>(i) / 7;
        const float light = 1 - std::abs(t - 0.3f) * 1.3f;
        c.Fill([=](Vec2 p) { return Intersect(Box(p, l, 50, r, 384, 0), shaft(p)); }, Mix(Hex(0x141228), Hex(0x4a4478), Clamp01(light)));
    }
    for (int i = 1; i < 6; ++i) {
        const float x = shaftL + 52.0f * static_cast<float>(i) / 6;
        c.Fill([=](Vec2 p) { return Capsule(p, {x, 60}, {x, 374}, 1.3f, 1.3f); }, Hex(0x0c0a1a, 0.7f));
    }
    c.Rim(shaft, {3, 0}, Hex(0xffc078, 0.35f));
    c.Rim(shaft, {-3, 0}, Hex(0x9a86ff, 0.35f));
    for (const Sdf& part : {plinth, capital}) {
        c.Fill(part, Hex(0x2c2850));
        c.Rim(part, {0, 3}, kCarvedRim);
    }
    // Warm light from the candles at its foot, fading up the shaft.
    c.Glow([](Vec2 p) { return Ellipse(p, {cx, 40}, {50, 40}); }, 60, WithAlpha(kWarm, 0.12f));
    TopShade(c, 90, 0.7f);
    // The light and the shade fall on the stone only.
    c.Mask([=](Vec2 p) { return Union(Union(plinth(p), shaft(p)), capital(p)) - 2; });
    return c;
}

// ---------------------------------------------------------------------------
// candles, flames and glow

constexpr int kCandleWidth = 96, kCandleHeight = 112;  // 64 pixels a unit
struct Candle {
    float x, height, radius;
};
constexpr Candle kCandles[] = {{34, 46, 6}, {52, 64, 7}, {68, 34, 5.5f}};

Canvas Candles() {
    Canvas c(kCandleWidth, kCandleHeight);
    const Sdf dish = [](Vec2 p) { return Union(Ellipse(p, {48, 12}, {34, 7}), Box(p, 30, 4, 66, 12, 3)); };
    c.Fill([](Vec2 p) { return Ellipse(p, {48, 5}, {38, 4}); }, Hex(0x000000, 0.35f));
    c.Outline(dish, 1.5f, kMortar);
    c.Fill(dish, Hex(0x3a3458));
    c.Rim(dish, {0, 2}, kCarvedRim);
    for (size_t i = 0; i < std::size(kCandles); ++i) {
        const Candle k = kCandles[i];
        const float top = 14 + k.height;
        const Sdf wax = [k, top](Vec2 p) { return Box(p, k.x - k.radius, 12, k.x + k.radius, top, 2); };
        c.Outline(wax, 1.2f, Hex(0x2a1c18));
        c.Fill(wax, Hex(0xcdb894));
        // Shade on the right, drips down from the top.
        c.Fill([=](Vec2 p) { return Intersect(wax(p), k.x + k.radius * 0.3f - p.x); }, Hex(0x9a8468));
        for (int d = 0; d < 2; ++d) {
            const float x = k.x - k.radius * 0.5f + k.radius * static_cast<float>(d);
            const float len = 6 + 10 * Hash(static_cast<int>(i) * 3 + d);
            c.Fill([=](Vec2 p) { return Capsule(p, {x, top - 1}, {x, top - len}, 1.8f, 1.3f); }, Hex(0xe2d2b2));
        }
        c.Rim(wax, {0, 2}, Hex(0xffe6b0, 0.9f));
        c.Fill([=](Vec2 p) { return Capsule(p, {k.x, top}, {k.x + 0.5f, top + 5}, 0.9f, 0.7f); }, Hex(0x1a1210));
    }
    return c;
}

Canvas Flames() {
    Canvas c(kCandleWidth, kCandleHeight);
    for (size_t i = 0; i < std::size(kCandles); ++i) {
        const Candle k = kCandles[i];
        const Vec2 base{k.x, 14 + k.height + 6};
        const float size = 0.8f + 0.25f * Hash(static_cast<int>(i) + 40);
        const Sdf flame = [=](Vec2 p) { return SmoothUnion(Circle(p, base + Vec2{0, 3 * size}, 3.6f * size), Capsule(p, base + Vec2{0, 3 * size}, base + Vec2{0.8f, 15 * size}, 3, 0.3f), 2); };
        c.Glow(flame, 10, Hex(0xff9a3a, 0.45f));
        c.Fill(flame, Hex(0xff9a3a));
        c.Fill([=](Vec2 p) { return flame(p + Vec2{0, 1.5f}) + 1.4f; }, Hex(0xffd878));
        c.Fill([=](Vec2 p) { return Circle(p, base + Vec2{0, 3 * size}, 1.6f * size); }, Hex(0xfffbe8));
    }
    return c;
}

Canvas GlowDisc() {
    constexpr int size = 128;
    Canvas c(size, size);
    c.Glow([](Vec2 p) { return Circle(p, {size / 2.0f, size / 2.0f}, 2); }, 60, Hex(0xffffff, 0.85f));
    c.Glow([](Vec2 p) { return Circle(p, {size / 2.0f, size / 2.0f}, 1); }, 18, Hex(0xffffff, 0.6f));
    return c;
}

}  // namespace

SpriteSet MakeGateRoomBack() {
    return OneFrame("GateRoomBack", "Back", BackWall(), 0.5f, static_cast<float>(kBackFloor) / kBackHeight, 32);
}

SpriteSet MakeGateRoomFloor() {
    return OneFrame("GateRoomFloor", "Floor", Floor(), 0.5f, kFloorWalk / kFloorHeight, 32);
}

SpriteSet MakeGateRoomWall() { return OneFrame("GateRoomWall", "Wall", SideWall(), 0.5f, 0.0f, 32); }

SpriteSet MakeGateRoomPillar() { return OneFrame("GateRoomPillar", "Pillar", Pillar(), 0.5f, 4.0f / 448, 64); }

SpriteSet MakeGateRoomCandles() {
    SpriteSet set = OneFrame("GateRoomCandles", "Candles", Candles(), 0.5f, 4.0f / kCandleHeight, 64);
    set.frames.push_back({"Flames", Flames()});
    return set;
}

SpriteSet MakeGateRoomGlow() { return OneFrame("GateRoomGlow", "Glow", GlowDisc(), 0.5f, 0.5f, 64); }

}  // namespace spritegen
