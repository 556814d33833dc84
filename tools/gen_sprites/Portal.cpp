// The portal: its ring (normal and selected), the halo behind it, the
// spiral over its interior, and the still pictures of the worlds it opens on.

#include <cmath>

#include "tools/gen_sprites/Sprites.h"

namespace spritegen {

namespace {

// Paints the portal's pictures by layering signed distance shapes on canvases, where a shape
// covers the points at which its function is negative. The ring and halo share one canvas size and
// centre, so both stay aligned under a single pivot and scale. The spiral and the world previews
// are smaller and go into a second, textures-only set with the same name.
constexpr int kRing = 192;
constexpr float kPi = 3.14159265f;

Vec2 Centre(int size) { return {size / 2.0f, size / 2.0f}; }

// A torus of stone with a lit inner lip and eight runes.
Canvas Ring(Rgba stone, Rgba lip, Rgba rune) {
    Canvas c(kRing, kRing);
    const Vec2 o = Centre(kRing);
    // The negated inner circle cuts the hole, leaving stone between radii 70 and 88.
    const Sdf torus = [=](Vec2 p) { return Intersect(Circle(p, o, 88), -Circle(p, o, 70)); };
    c.Glow(torus, 6, WithAlpha(lip, 0.35f));
    c.Outline(torus, 2, Hex(0x0c0a14));
    c.Fill(torus, stone);
    c.Rim(torus, {0, 3}, Mix(stone, Hex(0xffffff), 0.35f));
    c.Fill([=](Vec2 p) { return Intersect(Circle(p, o, 74), -Circle(p, o, 70)); }, lip);
    for (int i = 0; i < 8; ++i) {
        const float a = static_cast<float>(i) * kPi / 4;
        // Radius 79 is the middle of the stone. A rune of radius 5 reaches in to 74, just where
        // the lip painted above ends.
        const Vec2 at = o + Vec2{std::cos(a), std::sin(a)} * 79;
        c.Fill([=](Vec2 p) { return Star(p, at, 5, 4, 0.4f, static_cast<float>(i) * 45); }, rune);
    }
    return c;
}

Canvas Halo() {
    Canvas c(kRing, kRing);
    const Vec2 o = Centre(kRing);
    // Glow without a fill, so no hard edge shows behind the stone.
    c.Glow([=](Vec2 p) { return Intersect(Circle(p, o, 86), -Circle(p, o, 60)); }, 14, Hex(0xffffff, 0.8f));
    return c;
}

// Three light arms winding to the middle, on a clear ground.
Canvas Spiral() {
    constexpr int size = 128;
    Canvas c(size, size);
    const Vec2 o = Centre(size);
    for (int arm = 0; arm < 3; ++arm) {
        for (int k = 0; k < 40; ++k) {
            const float t = static_cast<float>(k) / 40;
            // Arms start 120 degrees apart, and each winds up to 1.3 turns as t grows. The last
            // dot has t = 39/40, so r ends at 58.65, inside the half width of 64.
            const float a = static_cast<float>(arm) * 2 * kPi / 3 + t * 2.6f * kPi;
            const float r = 6 + t * 54;
            const Vec2 at = o + Vec2{std::cos(a), std::sin(a)} * r;
            c.Glow([=](Vec2 p) { return Circle(p, at, 0.6f + 2.4f * t); }, 3 + 3 * t, Hex(0xffffff, 0.22f + 0.3f * t));
        }
    }
    return c;
}

// A still picture of a world: sky, horizon, ground, a glow where its light is.
Canvas Preview(Rgba sky, Rgba horizon, Rgba ground, Rgba light) {
    constexpr int size = 128;
    Canvas c(size, size);
    for (int band = 0; band < 16; ++band) {
        // Each band is 8 pixels high plus one that the next band paints over, so no seam shows
        // between them.
        const float y0 = static_cast<float>(band) * size / 16.0f, y1 = y0 + size / 16.0f + 1;
        // Dividing by 15 rather than 16 lets the top band reach the pure sky colour.
        const float t = static_cast<float>(band) / 15;
        c.Fill([=](Vec2 p) { return std::max(y0 - p.y, p.y - y1); }, Mix(horizon, sky, t));
    }
    c.Glow([=](Vec2 p) { return Circle(p, {size * 0.68f, size * 0.62f}, 9); }, 26, WithAlpha(light, 0.8f));
    c.Fill([=](Vec2 p) { return Circle(p, {size * 0.68f, size * 0.62f}, 9); }, light);
    // Painted last to cover the bands and glow below the land. The wave runs between y 30 and 46,
    // and the circle adds a hill up to 50 on the left.
    c.Fill([=](Vec2 p) { return Union(p.y - (38 + 8 * std::sin(p.x * 0.07f)), Circle(p, {30, 20}, 30)); }, ground);
    return c;
}

}  // namespace

SpriteSet MakePortal() {
    SpriteSet set;
    set.name = "Portal";
    set.pivotX = set.pivotY = 0.5f;
    // 192 pixels at 96 per unit make the portal two units across.
    set.pixelsPerUnit = 96;
    set.frames.push_back({"Ring", Ring(Hex(0x3a3550), Hex(0x9fd8ff), Hex(0xe8f6ff))});
    set.frames.push_back({"RingSelected", Ring(Hex(0x4a3a30), Hex(0xffd070), Hex(0xfff4c8))});
    set.frames.push_back({"Halo", Halo()});
    return set;
}

SpriteSet MakePortalTextures() {
    SpriteSet set;
    set.name = "Portal";
    set.texturesOnly = true;
    set.frames.push_back({"Spiral", Spiral()});
    set.frames.push_back({"PreviewPlains", Preview(Hex(0x6fa8e8), Hex(0xf2d6a0), Hex(0x3f7a3a), Hex(0xfff3c0))});
    set.frames.push_back({"PreviewTemple", Preview(Hex(0x2a1c3c), Hex(0x8a5a4a), Hex(0x5a4a3a), Hex(0xffb060))});
    set.frames.push_back({"PreviewSky", Preview(Hex(0x3060c0), Hex(0xbfe0ff), Hex(0xe8f0ff), Hex(0xffffff))});
    set.frames.push_back({"PreviewVault", Preview(Hex(0x101018), Hex(0x30304a), Hex(0x20202a), Hex(0x8080ff))});
    set.frames.push_back({"PreviewVoid", Preview(Hex(0x05020a), Hex(0x3a1060), Hex(0x0a0612), Hex(0xc070ff))});
    return set;
}

}  // namespace spritegen
