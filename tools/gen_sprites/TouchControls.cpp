// The on-screen touch controls, drawn white or pale so the buttons' colours
// tint them: the aim stick's rest disc, its ring with eight notches and its
// knob of light; the round base of an action button; the four button icons
// (a spell's spark, the special beam's rays, the action's chevrons, the
// quick-time burst with its mark); the cooldown ring; the ripple a touch
// leaves on the screen.

#include <cmath>

#include "tools/gen_sprites/Sprites.h"

namespace spritegen {

namespace {

// Paints each touch control on its own square canvas and gathers them into one sprite set. A shape
// is a signed distance function, negative inside, and the canvas calls stack in order, so glows go
// down first and highlights last. Everything is placed from the shared centre, which is also where
// the set's pivot of one half falls, so a new size needs a new centre and new radii.
constexpr int kSize = 128;
const Vec2 kCentre{64, 64};

Canvas StickBase() {
    Canvas c(kSize, kSize);
    const Sdf disc = [](Vec2 p) { return Circle(p, kCentre, 58); };
    c.Fill(disc, Hex(0x0c1020, 0.35f));
    c.Outline(disc, 2, Hex(0xffffff, 0.25f));
    return c;
}

Canvas StickRing() {
    Canvas c(kSize, kSize);
    // Taking the absolute distance to a circle of radius 54 and subtracting 2.5 leaves a band from
    // 51.5 to 56.5.
    const Sdf ring = [](Vec2 p) { return std::abs(Circle(p, kCentre, 54)) - 2.5f; };
    c.Glow(ring, 6, Hex(0xfff2c0, 0.45f));
    c.Fill(ring, Hex(0xffffff, 0.9f));
    for (int i = 0; i < 8; ++i) {
        // Eight steps of 45 degrees close the circle. A notch's outer end is at 50 with radius 1,
        // so it stops at 51, just short of the ring's inner edge.
        const Vec2 a = kCentre + Polar(i * 45.0f, 44), b = kCentre + Polar(i * 45.0f, 50);
        c.Fill([=](Vec2 p) { return Capsule(p, a, b, 2, 1); }, Hex(0xffffff, 0.8f));
    }
    return c;
}

Canvas StickKnob() {
    Canvas c(kSize, kSize);
    const Sdf knob = [](Vec2 p) { return Circle(p, kCentre, 26); };
    c.Glow(knob, 14, Hex(0xffe08a, 0.6f));
    c.Fill(knob, Hex(0xfff4d8));
    c.Rim(knob, {-0.6f, 0.8f}, Hex(0xffffff));
    c.Outline(knob, 2, Hex(0xc89a3a));
    c.Fill([](Vec2 p) { return Circle(p, kCentre + Vec2{-8, 9}, 6); }, Hex(0xffffff));
    return c;
}

Canvas ButtonBase() {
    Canvas c(kSize, kSize);
    const Sdf disc = [](Vec2 p) { return Circle(p, kCentre, 50); };
    c.Glow(disc, 8, Hex(0xffffff, 0.3f));
    c.Fill(disc, Hex(0xe8ecf4, 0.55f));
    c.Outline(disc, 3, Hex(0xffffff));
    c.Rim(disc, {-0.6f, 0.8f}, Hex(0xffffff, 0.8f));
    return c;
}

Canvas Icon(const Sdf& symbol) {
    Canvas c(kSize, kSize);
    c.Glow(symbol, 6, Hex(0xffffff, 0.5f));
    c.Fill(symbol, Hex(0xffffff));
    c.Outline(symbol, 2, Hex(0x2a3040, 0.8f));
    return c;
}

Canvas CooldownRing() {
    Canvas c(kSize, kSize);
    // The band runs from 52 to 60, leaving 4 pixels to the canvas edge at 64.
    const Sdf ring = [](Vec2 p) { return std::abs(Circle(p, kCentre, 56)) - 4; };
    c.Fill(ring, Hex(0xffffff, 0.85f));
    return c;
}

Canvas Ripple() {
    Canvas c(kSize, kSize);
    const Sdf ring = [](Vec2 p) { return std::abs(Circle(p, kCentre, 36)) - 3; };
    c.Glow(ring, 12, Hex(0xffffff, 0.5f));
    c.Fill(ring, Hex(0xffffff, 0.8f));
    c.Fill([](Vec2 p) { return Circle(p, kCentre, 10); }, Hex(0xffffff, 0.5f));
    return c;
}

}  // namespace

SpriteSet MakeTouchControls() {
    SpriteSet set;
    set.name = "TouchControls";
    set.pivotX = 0.5f;
    set.pivotY = 0.5f;
    set.pixelsPerUnit = 48;
    set.frames.push_back({"StickBase", StickBase()});
    set.frames.push_back({"StickRing", StickRing()});
    set.frames.push_back({"StickKnob", StickKnob()});
    set.frames.push_back({"ButtonBase", ButtonBase()});
    // The 45 degree turn is half the spacing of four points, so the points land where the gaps
    // would be.
    const Sdf spark = [](Vec2 p) { return Star(p, kCentre, 30, 4, 0.35f, 45); };
    const Sdf rays = [](Vec2 p) {
        float d = Circle(p, kCentre, 10);
        for (int i = 0; i < 3; ++i) {
            // Angles 60, 90 and 120 spread the rays evenly about the vertical.
            const float a = 60 + i * 30.0f;
            d = Union(d, Capsule(p, kCentre, kCentre + Polar(a, 34), 5, 2));
        }
        return d;
    };
    const Sdf chevrons = [](Vec2 p) {
        // Starts farther than any pixel can be, so the first union replaces it.
        float d = 1e9f;
        for (int i = 0; i < 2; ++i) {
            // The tips lie at y 82 and 60, and y grows upwards, so both chevrons point up.
            const Vec2 tip = kCentre + Vec2{0, 18.0f - i * 22};
            d = Union(d, Union(Capsule(p, tip + Vec2{-20, -14}, tip, 4, 4), Capsule(p, tip, tip + Vec2{20, -14}, 4, 4)));
        }
        return d;
    };
    const Sdf burst = [](Vec2 p) {
        // Only a 4 pixel band of the star is kept, leaving its middle open for the mark. The bar's
        // round end stops at y 57 and the dot's top at 55, which keeps them apart.
        const float star = std::abs(Star(p, kCentre, 36, 8, 0.7f)) - 2;
        const float bar = Capsule(p, kCentre + Vec2{0, -2}, kCentre + Vec2{0, 20}, 5, 5);
        const float dot = Circle(p, kCentre + Vec2{0, -14}, 5);
        return Union(star, Union(bar, dot));
    };
    set.frames.push_back({"SecondaryIcon", Icon(spark)});
    set.frames.push_back({"SpecialIcon", Icon(rays)});
    set.frames.push_back({"ActionIcon", Icon(chevrons)});
    set.frames.push_back({"QteIcon", Icon(burst)});
    set.frames.push_back({"CooldownRing", CooldownRing()});
    set.frames.push_back({"TouchFeedback", Ripple()});
    return set;
}

}  // namespace spritegen
