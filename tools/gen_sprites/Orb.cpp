// The orbs' sprites, drawn white so an orb's colours tint them: a bright head
// with a hot core and a thin halo ring, a softer body bead for the trail
// behind it, and the wide glow around the whole orb.

#include <cmath>

#include "tools/gen_sprites/Sprites.h"

namespace spritegen {

namespace {

constexpr int kSize = 64;
constexpr Vec2 kCentre{kSize * 0.5f, kSize * 0.5f};

Canvas Head() {
    Canvas c(kSize, kSize);
    const Sdf ring = [](Vec2 p) { return std::abs(Circle(p, kCentre, 19)) - 1.2f; };
    c.Glow(ring, 5, Hex(0xffffff, 0.35f));
    c.Fill(ring, Hex(0xffffff, 0.55f));
    const Sdf core = [](Vec2 p) { return Circle(p, kCentre, 11); };
    c.Glow(core, 9, Hex(0xffffff, 0.7f));
    c.Fill(core, Hex(0xf2f2f2));
    c.Fill([](Vec2 p) { return Circle(p, kCentre, 5); }, Hex(0xffffff));
    // A glint up and to the left, so the head reads as a sphere of light.
    c.Fill([](Vec2 p) { return Ellipse(p, kCentre + Vec2{-4, 4}, {3, 2}, 35); }, Hex(0xffffff));
    return c;
}

Canvas Bead() {
    Canvas c(kSize, kSize);
    const Sdf bead = [](Vec2 p) { return Circle(p, kCentre, 7); };
    c.Glow(bead, 8, Hex(0xffffff, 0.5f));
    c.Fill(bead, Hex(0xe8e8e8, 0.9f));
    return c;
}

Canvas Halo() {
    Canvas c(kSize, kSize);
    const Sdf halo = [](Vec2 p) { return Circle(p, kCentre, 6); };
    c.Glow(halo, 24, Hex(0xffffff, 0.45f));
    c.Fill(halo, Hex(0xffffff, 0.6f));
    return c;
}

}  // namespace

SpriteSet MakeOrb() {
    SpriteSet set;
    set.name = "Orb";
    set.pivotX = 0.5f;
    set.pivotY = 0.5f;
    set.pixelsPerUnit = 100;
    set.frames.push_back({"Head", Head()});
    set.frames.push_back({"Body", Bead()});
    set.frames.push_back({"Glow", Halo()});
    return set;
}

}  // namespace spritegen
