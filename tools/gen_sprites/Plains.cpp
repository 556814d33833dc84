// The plains' sky and shrine lights: the moon that hangs over the Level1
// plain (a pale disc with its craters, a halo and a violet ring, since the
// moon is where the spawn orbs come from) and the candles on the shrine
// stones, two frames of a flickering flame.

#include <cmath>

#include "tools/gen_sprites/Sprites.h"

namespace spritegen {

namespace {

void DrawMoon(Canvas& c) {
    const Vec2 centre{128, 128};
    const Sdf disc = [=](Vec2 p) { return Circle(p, centre, 78); };
    c.Glow(disc, 44, Hex(0xcfd6ff, 0.45f));
    const Sdf ring = [=](Vec2 p) { return std::abs(Circle(p, centre, 96)) - 2.5f; };
    c.Fill(ring, Hex(0xa58cff, 0.55f));
    c.Fill(disc, Hex(0xe9ecf7));
    // The shaded side, away from the light.
    const Sdf shade = [=](Vec2 p) { return Intersect(Circle(p, centre, 78), -Circle(p, centre + Vec2{-22, 18}, 80)); };
    c.Fill(shade, Hex(0xb4b9d6, 0.8f));
    const Vec2 craters[] = {{100, 150}, {150, 100}, {162, 158}, {112, 96}, {140, 136}};
    const float sizes[] = {14, 11, 8, 7, 5};
    for (int i = 0; i < 5; ++i) {
        const Sdf crater = [=](Vec2 p) { return Circle(p, craters[i], sizes[i]); };
        c.Fill(crater, Hex(0xc3c7de));
        c.Rim(crater, {-1, -2}, Hex(0xf8f9ff, 0.9f));
    }
    c.Rim(disc, {-2, 3}, Hex(0xffffff, 0.8f));
}

// A candle: the stick of wax with its drips, the wick and a flame that leans
// and stretches a little with `flicker`.
void DrawCandle(Canvas& c, float flicker) {
    const Sdf stick = [](Vec2 p) { return std::max({18 - p.x, p.x - 30, 4 - p.y, p.y - 52}); };
    const Sdf drips = [](Vec2 p) { return Union(Capsule(p, {20, 52}, {20, 40}, 3, 2), Capsule(p, {28, 52}, {28, 44}, 2.5f, 1.5f)); };
    const Sdf wax = [=](Vec2 p) { return SmoothUnion(stick(p), drips(p), 2); };
    c.Outline(wax, 1.5f, Hex(0x3a2a22));
    c.Fill(wax, Hex(0xefe2c4));
    c.Rim(wax, {2, 0}, Hex(0xfff8e6, 0.9f));
    const Sdf wick = [](Vec2 p) { return Capsule(p, {24, 52}, {24, 58}, 1, 0.8f); };
    c.Fill(wick, Hex(0x2a1c14));
    const Vec2 tip{24 + 2 * flicker, 78 + 4 * flicker};
    const Sdf flame = [=](Vec2 p) { return Capsule(p, {24, 61}, tip, 5, 0.5f); };
    c.Glow(flame, 14, Hex(0xffb347, 0.55f));
    c.Fill(flame, Hex(0xffc861));
    const Sdf core = [=](Vec2 p) { return Capsule(p, {24, 61}, Vec2{24, 61} + (tip - Vec2{24, 61}) * 0.5f, 2.5f, 0.5f); };
    c.Fill(core, Hex(0xfffbe8));
}

}  // namespace

SpriteSet MakePlains() {
    SpriteSet set;
    set.name = "Plains";
    set.pivotX = 0.5f;
    set.pivotY = 0.5f;
    set.pixelsPerUnit = 100;
    Canvas moon(256, 256);
    DrawMoon(moon);
    set.frames.push_back({"Moon", std::move(moon)});
    return set;
}

SpriteSet MakeCandle() {
    SpriteSet set;
    set.name = "Candle";
    set.pivotX = 0.5f;
    set.pivotY = 4.0f / 96;  // the foot of the stick
    set.pixelsPerUnit = 100;
    for (float flicker : {0.0f, 1.0f}) {
        Canvas candle(48, 96);
        DrawCandle(candle, flicker);
        set.frames.push_back({"Idle", std::move(candle)});
    }
    return set;
}

}  // namespace spritegen
