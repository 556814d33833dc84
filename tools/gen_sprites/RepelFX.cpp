// The repel and the spell reactions' effects: the repel's ring of light and
// its sigils (drawn at a radius of one unit, which the repel scales), its
// burst, the heal's rising sparks and the dash impact's star.

#include <cmath>

#include "tools/gen_sprites/Sprites.h"

namespace spritegen {

namespace {

// Draws the effect frames as distance shapes, usually a soft glow first and the bright core over
// it. The animated drawings take a progress from 0 to 1 that drives size, position and opacity
// together, and the two public functions sample it at a few fixed steps. Frames that share a state
// name are added in order of rising progress. A common helper centres the pivot of both sets, so
// successive frames grow around the same point.
constexpr int kRepelSize = 160;  // two units across at 80 pixels per unit
constexpr Rgba kRepelHalo = Hex(0xfff3c4, 0.35f);
constexpr Rgba kRepelRim = Hex(0xffffff);
constexpr Rgba kRepelFill = Hex(0xfff8e0, 0.18f);

Vec2 Middle(int size) { return {size * 0.5f, size * 0.5f}; }

Canvas RepelRing() {
    Canvas c(kRepelSize, kRepelSize);
    const Vec2 centre = Middle(kRepelSize);
    const float radius = kRepelSize * 0.5f - 8;
    const Sdf disc = [=](Vec2 p) { return Circle(p, centre, radius); };
    c.Fill(disc, kRepelFill);
    // Taking the absolute distance turns the disc's edge into a line, here 2.5 pixels to either
    // side of radius 72.
    const Sdf rim = [=](Vec2 p) { return std::abs(Circle(p, centre, radius)) - 2.5f; };
    c.Glow(rim, 7, kRepelHalo);
    c.Fill(rim, kRepelRim);
    return c;
}

// A circle of twelve runes between two thin rings.
Canvas RepelSigils() {
    Canvas c(kRepelSize, kRepelSize);
    const Vec2 centre = Middle(kRepelSize);
    // The rings lie at radii 66 and 50. Runes centred at 58 reach less than 7 pixels from their
    // middle, so their strokes stay clear of both lines.
    const float outer = kRepelSize * 0.5f - 14, inner = outer - 16;
    for (float r : {outer, inner}) c.Fill([=](Vec2 p) { return std::abs(Circle(p, centre, r)) - 1; }, WithAlpha(kRepelRim, 0.8f));
    for (int i = 0; i < 12; ++i) {
        const float a = 30.0f * static_cast<float>(i);
        const Vec2 at = centre + Polar(a, (outer + inner) * 0.5f);
        // The extra turn cycles through 0, 45 and 90 degrees, so neighbours differ. Rune 4 stands
        // at 120 and is turned by 165.
        const float turn = a + 45.0f * static_cast<float>(i % 3);
        const Sdf rune = [=](Vec2 p) {
            // Turning the sample point backwards by `turn` makes the rune itself appear turned
            // forwards.
            const Vec2 q = Rotate(p - at, -turn);
            return Union(Capsule(q, {-4, -4}, {4, 4}, 1, 1), Capsule(q, {4, -4}, {0, 2}, 1, 1));
        };
        c.Glow(rune, 3, kRepelHalo);
        c.Fill(rune, kRepelRim);
    }
    return c;
}

// `open` 0..1: the burst's ring widens and fades.
Canvas RepelBurst(float open) {
    Canvas c(kRepelSize, kRepelSize);
    const Vec2 centre = Middle(kRepelSize);
    // Over the three steps the radius goes 25.2, 46.8, 68.4, while the ring's half thickness
    // shrinks 6, 4, 2 and its alpha falls 1, 0.65, 0.3.
    const float radius = (0.35f + 0.6f * open) * (kRepelSize * 0.5f - 8);
    const float alpha = 1 - 0.7f * open;
    const Sdf ring = [=](Vec2 p) { return std::abs(Circle(p, centre, radius)) - (6 - 4 * open); };
    c.Glow(ring, 10, WithAlpha(kRepelHalo, 0.35f * alpha));
    c.Fill(ring, WithAlpha(kRepelRim, alpha));
    for (int i = 0; i < 8; ++i) {
        const float a = 45.0f * static_cast<float>(i) + 22.5f;
        // Both ends scale with the radius, so the rays travel outwards with the ring.
        const Sdf ray = [=](Vec2 p) { return Capsule(p, centre + Polar(a, radius * 0.6f), centre + Polar(a, radius * 1.05f), 2.5f, 0.5f); };
        c.Fill(ray, WithAlpha(kRepelRim, alpha * 0.8f));
    }
    return c;
}

constexpr int kSparkSize = 96;
constexpr Rgba kHealHalo = Hex(0x9cff9c, 0.35f);
constexpr Rgba kHealCore = Hex(0xeaffd8);

// Crosses of light rising round the centre; `rise` 0..1.
Canvas HealSparks(float rise) {
    Canvas c(kSparkSize, kSparkSize);
    const Vec2 centre = Middle(kSparkSize);
    for (int i = 0; i < 5; ++i) {
        const float x = -30.0f + 15.0f * static_cast<float>(i);
        // The sine depends only on the index, so the crosses sit at uneven heights yet each climbs
        // straight up, 36 pixels from first frame to last.
        const Vec2 at = centre + Vec2{x, -20 + 36 * rise + 6 * std::sin(static_cast<float>(i) * 1.7f)};
        const float arm = 6 - 2 * rise;
        const Sdf cross = [=](Vec2 p) {
            return Union(Capsule(p, at + Vec2{-arm, 0}, at + Vec2{arm, 0}, 1.6f, 1.6f), Capsule(p, at + Vec2{0, -arm}, at + Vec2{0, arm}, 1.6f, 1.6f));
        };
        c.Glow(cross, 5, kHealHalo);
        c.Fill(cross, WithAlpha(kHealCore, 1 - 0.5f * rise));
    }
    return c;
}

// A white star with a hot centre, `size` 0..1.
Canvas ImpactStar(float size) {
    Canvas c(kSparkSize, kSparkSize);
    const Vec2 centre = Middle(kSparkSize);
    // Grows from 18 to 40 pixels, leaving 8 to the canvas edge for the glow.
    const float radius = 18 + 22 * size;
    const Sdf star = [=](Vec2 p) { return Star(p, centre, radius, 6, 0.35f, 15 * size); };
    c.Glow(star, 8, WithAlpha(kRepelHalo, 0.5f));
    c.Fill(star, WithAlpha(kRepelRim, 1 - 0.4f * size));
    // The core shrinks from 6 to 4 and stays opaque while the star around it fades.
    c.Fill([=](Vec2 p) { return Circle(p, centre, 6 - 2 * size); }, Hex(0xfffbe8));
    return c;
}

SpriteSet Centred(const char* name, int pixelsPerUnit) {
    SpriteSet set;
    set.name = name;
    set.pivotX = 0.5f;
    set.pivotY = 0.5f;
    set.pixelsPerUnit = pixelsPerUnit;
    return set;
}

}  // namespace

SpriteSet MakeLightRepel() {
    // Half the canvas size as pixels per unit keeps the sprite two units across if the size
    // changes.
    SpriteSet set = Centred("LightRepel", kRepelSize / 2);
    set.frames.push_back({"Ring", RepelRing()});
    set.frames.push_back({"Sigils", RepelSigils()});
    for (float open : {0.0f, 0.5f, 1.0f}) set.frames.push_back({"Burst", RepelBurst(open)});
    return set;
}

SpriteSet MakeSpellReactions() {
    SpriteSet set = Centred("SpellReactions", 100);
    set.frames.push_back({"Heal", HealSparks(0)});
    set.frames.push_back({"Heal", HealSparks(1)});
    set.frames.push_back({"Impact", ImpactStar(0)});
    set.frames.push_back({"Impact", ImpactStar(1)});
    return set;
}

}  // namespace spritegen
