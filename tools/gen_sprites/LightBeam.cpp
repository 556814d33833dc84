// The light beam's decorations: wisps of light that flicker along the beam's
// edges (three variants, picked by the decoration animator's "Blend"), the
// splash where the beam hits something, the flare where two beams clash,
// and the light gathering at the caster before the beam leaves.
// White and pale gold: the beam tints them with its model's glow colour.

#include <cmath>

#include "tools/gen_sprites/Sprites.h"

namespace spritegen {

namespace {

constexpr Rgba kHalo = Hex(0xfff2c0, 0.35f);
constexpr Rgba kBody = Hex(0xfff8e0, 0.85f);
constexpr Rgba kCore = Hex(0xffffff);

// A thin flame-like wisp rising from the bottom, bent by `lean` pixels.
Canvas Wisp(float lean, float height) {
    Canvas c(32, 64);
    const Vec2 base{16, 6};
    const Vec2 top{16 + lean, 6 + height};
    const Sdf body = [=](Vec2 p) { return Capsule(p, base, top, 4, 1); };
    c.Glow(body, 5, kHalo);
    c.Fill(body, kBody);
    c.Fill([=](Vec2 p) { return Capsule(p, base, base + (top - base) * 0.6f, 1.5f, 0.5f); }, kCore);
    return c;
}

Canvas Splash() {
    Canvas c(128, 128);  // the size of the set's flare; the splash keeps to the middle
    const Vec2 centre{64, 64};
    const Sdf star = [=](Vec2 p) { return Star(p, centre, 22, 6, 0.35f); };
    c.Glow(star, 8, kHalo);
    c.Fill(star, kBody);
    c.Fill([=](Vec2 p) { return Circle(p, centre, 6); }, kCore);
    return c;
}

Canvas Flare() {
    Canvas c(128, 128);
    const Vec2 centre{64, 64};
    const Sdf disc = [=](Vec2 p) { return Circle(p, centre, 22); };
    c.Glow(disc, 30, kHalo);
    c.Fill(disc, kBody);
    for (int i = 0; i < 4; ++i) {
        const float a = 45.0f * static_cast<float>(i);
        c.Fill([=](Vec2 p) { return Capsule(p, centre - Polar(a, 58), centre + Polar(a, 58), 1, 1); }, kCore);
    }
    c.Fill([=](Vec2 p) { return Circle(p, centre, 10); }, kCore);
    return c;
}

// Light gathering at the caster before the beam leaves: motes on a ring
// drawn inward by `t` (0 wide, 1 nearly closed) round a core that swells.
Canvas Charge(float t) {
    Canvas c(96, 96);
    const Vec2 centre{48, 48};
    const float ring = 36 - 22 * t;
    const float core = 6 + 6 * t;
    c.Glow([=](Vec2 p) { return Circle(p, centre, core); }, 10 + 8 * t, kHalo);
    for (int i = 0; i < 8; ++i) {
        const float a = 45.0f * static_cast<float>(i) + 20 * t;
        const Vec2 mote = centre + Polar(a, ring);
        const Sdf streak = [=](Vec2 p) { return Capsule(p, mote, centre + Polar(a, ring + 6), 2, 0.5f); };
        c.Glow(streak, 3, kHalo);
        c.Fill(streak, kBody);
    }
    c.Fill([=](Vec2 p) { return Circle(p, centre, core); }, kBody);
    c.Fill([=](Vec2 p) { return Circle(p, centre, core * 0.5f); }, kCore);
    return c;
}

}  // namespace

SpriteSet MakeLightBeam() {
    SpriteSet set;
    set.name = "LightBeam";
    set.pivotX = 0.5f;
    set.pivotY = 0.5f;
    set.pixelsPerUnit = 128;
    set.frames.push_back({"Wisp", Wisp(-3, 40)});
    set.frames.push_back({"Wisp", Wisp(0, 50)});
    set.frames.push_back({"Wisp", Wisp(4, 34)});
    return set;
}

SpriteSet MakeLightBeamFX() {
    SpriteSet set;
    set.name = "LightBeamFX";
    set.pivotX = 0.5f;
    set.pivotY = 0.5f;
    set.pixelsPerUnit = 128;
    set.frames.push_back({"Splash", Splash()});
    set.frames.push_back({"Flare", Flare()});
    return set;
}

SpriteSet MakeLightBeamCharge() {
    SpriteSet set;
    set.name = "LightBeamCharge";
    set.pivotX = 0.5f;
    set.pivotY = 0.5f;
    set.pixelsPerUnit = 128;
    for (float t : {0.0f, 0.5f, 1.0f}) set.frames.push_back({"Charge", Charge(t)});
    return set;
}

}  // namespace spritegen
