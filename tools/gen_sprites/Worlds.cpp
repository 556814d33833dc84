// The run worlds beyond the plains, at 32 pixels per unit unless said.
// The Temple: a shrine of warm sandstone at dusk, its back wall with the sun
// carved over the altar between two arches open on the evening sky, the
// floor of great slabs, the columns, the altar ledges the monsters climb to
// and the braziers burning along the hall. The sky: a bright day over a sea
// of clouds, the sun high on the right, cloud banks, and the floating islands
// of grass and rock the waypoints stand on.

#include <algorithm>
#include <cmath>

#include "tools/gen_sprites/Scenery.h"

namespace spritegen {

namespace {

// Paints the scenery of two worlds, each piece on its own canvas from back to front, and wraps the
// results as sprite sets. Shapes are signed distance functions, negative inside, with y growing
// upwards. The constants for floor and walking lines serve twice: the painters place the surfaces
// by them and the functions at the end divide them by the canvas height to get the pivot, so art
// and pivot move together. Scatter comes from Hash over fixed integers, so changing a seed or a
// loop's formula changes the picture.
constexpr Rgba kSandLow = Hex(0x6a4630);
constexpr Rgba kSandHigh = Hex(0x2c1c22);
constexpr Rgba kSandRim = Hex(0xffc890, 0.55f);
constexpr Rgba kDuskHigh = Hex(0x2a1c3c);
constexpr Rgba kDuskLow = Hex(0xc0704a);
constexpr Rgba kGold = Hex(0xffb060);
constexpr Rgba kFire = Hex(0xffa040);

// ---------------------------------------------------------------------------
// the Temple

constexpr int kTempleWidth = 768, kTempleHeight = 448, kTempleFloor = 64;

// An arch open on the sky, `cx` its middle.
float Arch(Vec2 p, float cx) {
    // The circle's radius equals the box's half width and its centre sits on the box's top edge,
    // so the straight sides run into the curve without a step. The opening peaks at 64 + 70 + 42 =
    // 176.
    constexpr float half = 42, bottom = kTempleFloor, spring = kTempleFloor + 70;
    return Union(Box(p, cx - half, bottom - 4, cx + half, spring, 0), Circle(p, {cx, spring}, half));
}

// Lays the frame over the wall first, then covers its middle with a sky prepared on a separate
// canvas.
void DrawArch(Canvas& c, float cx) {
    const Sdf arch = [cx](Vec2 p) { return Arch(p, cx); };
    c.Outline(arch, 10, Hex(0x1a1016));
    // Subtracting 8 from a distance grows the shape by 8 pixels, which makes the stone surround.
    // It fills the opening too, and the sky drawn later hides that part.
    c.Fill([cx](Vec2 p) { return Arch(p, cx) - 8; }, Hex(0x8a5a3a));
    c.Rim([cx](Vec2 p) { return Arch(p, cx) - 8; }, {-2, 2}, kSandRim);
    // The evening through it: violet high, a glowing horizon, far hills.
    Canvas sky(c.Width(), c.Height());
    // The gradient takes no horizontal limits, which is why the sky has its own canvas. It ends at
    // y 184, above the arch's peak at 176, so no part of the opening is left without sky.
    Gradient(sky, kTempleFloor, kTempleFloor + 120, kDuskLow, kDuskHigh, 3);
    sky.Glow([cx](Vec2 p) { return Ellipse(p, {cx, kTempleFloor + 24}, {60, 8}); }, 36, Hex(0xffc070, 0.6f));
    sky.Fill([cx](Vec2 p) { return Ellipse(p, {cx + 10, kTempleFloor + 6}, {60, 20}); }, Hex(0x4a2c3a));
    sky.Fill([cx](Vec2 p) { return Ellipse(p, {cx - 30, kTempleFloor + 2}, {50, 16}); }, Hex(0x3a2030));
    for (int i = 0; i < 6; ++i) {
        // The arch's middle is part of the seed, so the two arches get different stars.
        const Vec2 s{cx - 30 + 60 * Hash(i * 11 + static_cast<int>(cx)), kTempleFloor + 60 + 50 * Hash(i * 5 + static_cast<int>(cx))};
        sky.Fill([=](Vec2 p) { return Circle(p, s, 1.3f); }, Hex(0xfff0e0, 0.8f));
    }
    // The cut to the opening must come before the sky is drawn on the wall, or the hills and
    // gradient would cover the stone around it.
    sky.Mask(arch);
    c.Draw(sky);
}

// The sun carved over the altar: a disc in a ring of rays, in gold.
void DrawSun(Canvas& c, Vec2 centre) {
    // Paints the sun outwards in and bottom to top: the 58 pixel star first, then the 32 pixel
    // disc over its middle, so that only the points of the rays show around it.
    c.Glow([=](Vec2 p) { return Circle(p, centre, 40); }, 50, WithAlpha(kGold, 0.28f));
    const Sdf rays = [=](Vec2 p) { return Star(p, centre, 58, 16, 0.62f); };
    c.Outline(rays, 3, Hex(0x2a1408));
    c.Fill(rays, Hex(0xc07830));
    c.Rim(rays, {0, 2}, Hex(0xffe0a0, 0.8f));
    const Sdf disc = [=](Vec2 p) { return Circle(p, centre, 32); };
    c.Outline(disc, 3, Hex(0x2a1408));
    c.Fill(disc, kGold);
    // A band from radius 20 to 24, engraved inside the disc.
    c.Fill([=](Vec2 p) { return std::abs(Circle(p, centre, 22)) - 2; }, Hex(0xc06a20));
    c.Fill([=](Vec2 p) { return Circle(p, centre, 8); }, Hex(0xfff2c8));
    c.Rim(disc, {-2, 3}, Hex(0xffffff, 0.6f));
}

// Builds the wall from masonry up to its fittings. The shade and the rounded corners come last
// because they must act on everything painted before them.
Canvas TempleBack() {
    constexpr float cx = kTempleWidth / 2.0f;
    Canvas c(kTempleWidth, kTempleHeight);
    Gradient(c, 0, kTempleHeight, Hex(0x1a0e10), Hex(0x140a12));
    // The stones start 8 pixels below the floor line, so the wall has no gap where the floor meets
    // it.
    Masonry(c, kTempleFloor - 8, kTempleHeight, 26, 60, 120, kSandLow, kSandHigh, kSandRim, 71);
    // The middles fall at 204 and 564. With its 8 pixel surround an arch reaches 50 pixels to
    // either side, so the left one ends at 254, clear of the niche, which begins at 322.
    for (float x : {cx - 180, cx + 180}) DrawArch(c, x);
    // The altar's niche under the sun, lit from the braziers.
    const Sdf niche = [=](Vec2 p) { return Union(Box(p, cx - 62, kTempleFloor - 4, cx + 62, kTempleFloor + 30, 0), Circle(p, {cx, kTempleFloor + 30}, 62)); };
    c.Outline(niche, 8, Hex(0x1a1016));
    c.Fill(niche, Hex(0x2a1618));
    // The light's source lies just under the floor line and its glow is confined to the niche, so
    // it brightens the niche from below without spilling onto the wall.
    GlowOn(c, niche, [=](Vec2 p) { return Box(p, cx - 60, kTempleFloor - 10, cx + 60, kTempleFloor, 0); }, 90, Hex(0xff9040, 0.45f));
    const Sdf altar = [=](Vec2 p) { return Box(p, cx - 44, kTempleFloor - 2, cx + 44, kTempleFloor + 24, 3); };
    c.Fill(altar, Hex(0x9a6a44));
    c.Rim(altar, {0, 3}, Hex(0xffd8a0, 0.85f));
    c.Fill([=](Vec2 p) { return Box(p, cx - 50, kTempleFloor + 22, cx + 50, kTempleFloor + 30, 2); }, Hex(0xb07c50));
    // The centre is at y 188, so the lowest rays reach 130 while the niche peaks at 156. The two
    // overlap, and the sun has to follow the niche to stay in front.
    DrawSun(c, {cx, kTempleFloor + 124});
    // The cornice under the dark of the roof.
    const Sdf cornice = [](Vec2 p) { return Box(p, -2, kTempleHeight - 70, kTempleWidth + 2, kTempleHeight - 54, 0); };
    c.Fill(cornice, Hex(0x7a5036));
    c.Rim(cornice, {0, -2}, Hex(0xffc890, 0.4f));
    // Comes after the cornice so that the cornice darkens with the wall.
    TopShade(c, 150, 0.7f);
    RoundCorners(c);
    return c;
}

constexpr int kTempleFloorWidth = 768, kTempleFloorHeight = 192;
// The walking line lies 10 pixels above the lip, inside the slabs' face, so whatever stands on it
// has some floor showing in front of it.
constexpr float kTempleWalk = 160, kTempleLip = 150;

Canvas TempleFloor() {
    Canvas c(kTempleFloorWidth, kTempleFloorHeight);
    Gradient(c, 0, kTempleLip, Hex(0x050203), Hex(0x2a1810));
    Masonry(c, kTempleLip - 120, kTempleLip, 30, 90, 150, Hex(0x120a08), Hex(0x4a3020), Hex(0xffb070, 0.3f), 83);
    // The walking face: great slabs, warm where the braziers' light falls.
    const Sdf face = [](Vec2 p) { return Box(p, -2, kTempleLip, kTempleFloorWidth + 2, kTempleFloorHeight - 8, 0); };
    // The slabs end 8 pixels under the canvas top, at y 184, and the gradient uses the same limits
    // as the face above; change both together.
    Gradient(c, kTempleLip, kTempleFloorHeight - 8, Hex(0x8a5a38), Hex(0xb88050), 3);
    for (int i = 0; i < 9; ++i) {
        // The hash shifts each joint from its 90 pixel grid so the slabs differ in width. The
        // joint's box runs to the canvas top and is cut back to the face by the intersection.
        const float x = 40 + 90 * static_cast<float>(i) + 20 * Hash(i * 3);
        c.Fill([=](Vec2 p) { return Intersect(Box(p, x, kTempleLip, x + 2, kTempleFloorHeight, 0), face(p)); }, Hex(0x4a2c1c));
    }
    // The pools of light mirror each other about the middle: 96 + 672 and 300 + 468 both make 768.
    for (float x : {96.0f, 672.0f, 300.0f, 468.0f})
        GlowOn(c, face, [=](Vec2 p) { return Circle(p, {x, kTempleWalk}, 6); }, 80, Hex(0xffa050, 0.35f));
    c.Rim(face, {0, -2}, Hex(0xffe0b0, 0.7f));
    RoundCorners(c);
    return c;
}

constexpr int kColumnWidth = 80, kColumnHeight = 384;

Canvas TempleColumn() {
    constexpr float cx = kColumnWidth / 2.0f;
    Canvas c(kColumnWidth, kColumnHeight);
    const Sdf base = [](Vec2 p) { return Box(p, 4, 2, kColumnWidth - 4, 26, 3); };
    // The shaft runs from 24 to 348, overlapping the base's top at 26 and the capital's bottom at
    // 346 by 2 pixels, so no gap opens at the joints.
    const Sdf shaft = [](Vec2 p) { return Box(p, 14, 24, kColumnWidth - 14, kColumnHeight - 36, 0); };
    const Sdf capital = [](Vec2 p) { return Box(p, 2, kColumnHeight - 38, kColumnWidth - 2, kColumnHeight - 6, 4); };
    // All three outlines go down before any fill, so the fills cover the lines where the parts
    // overlap.
    for (const Sdf& part : {base, shaft, capital}) c.Outline(part, 2, Hex(0x140a08));
    c.Fill(shaft, Hex(0x7a5034));
    for (int i = 0; i < 4; ++i) {
        // The grooves start at 20, 32, 44 and 56, each 3 wide, which keeps them inside the shaft's
        // 14 to 66.
        const float x = 20 + 12 * static_cast<float>(i);
        c.Fill([=](Vec2 p) { return Intersect(Box(p, x, 24, x + 3, kColumnHeight - 36, 0), shaft(p)); }, Hex(0x4a2c1c));
    }
    // Warm light from the braziers below, fading up the shaft.
    GlowOn(c, shaft, [=](Vec2 p) { return Circle(p, {cx, 0}, 20); }, 220, Hex(0xffa050, 0.5f));
    c.Rim(shaft, {2, 0}, Hex(0xffd0a0, 0.6f));
    // Base and capital are filled after the shaft's glow, and so cover the shaft's ends and the
    // light on them.
    for (const Sdf& part : {base, capital}) {
        c.Fill(part, Hex(0x9a6a44));
        c.Rim(part, {0, 2}, Hex(0xffd8a0, 0.8f));
    }
    c.Fill([](Vec2 p) { return Box(p, 8, kColumnHeight - 30, kColumnWidth - 8, kColumnHeight - 24, 1); }, kGold);
    return c;
}

constexpr int kLedgeWidth = 160, kLedgeHeight = 64;
// The slab's top edge is at 60, so feet stand 4 pixels into it rather than on its very edge.
constexpr float kLedgeWalk = 56;

Canvas TempleLedge() {
    Canvas c(kLedgeWidth, kLedgeHeight);
    const Sdf top = [](Vec2 p) { return Box(p, 4, kLedgeWalk - 14, kLedgeWidth - 4, kLedgeWalk + 4, 3); };
    const Sdf corbel = [](Vec2 p) {
        return Union(Ellipse(p, {kLedgeWidth / 2.0f, kLedgeWalk - 14}, {52, 30}), Box(p, 30, kLedgeWalk - 30, kLedgeWidth - 30, kLedgeWalk - 12, 4));
    };
    c.Outline(corbel, 2, Hex(0x140a08));
    c.Fill(corbel, Hex(0x4a2c1c));
    c.Rim(corbel, {0, -2}, Hex(0xffa050, 0.4f));
    c.Outline(top, 2, Hex(0x140a08));
    c.Fill(top, Hex(0xa87448));
    c.Rim(top, {0, 3}, Hex(0xffe0b0, 0.85f));
    for (float x : {40.0f, 80.0f, 120.0f})
        c.Fill([=](Vec2 p) { return Intersect(Box(p, x - 1, kLedgeWalk - 14, x + 1, kLedgeWalk + 4, 0), top(p)); }, Hex(0x5a3a24));
    return c;
}

constexpr int kBrazierWidth = 96, kBrazierHeight = 160;  // at 64 pixels a unit

Canvas TempleBrazier() {
    constexpr float cx = kBrazierWidth / 2.0f;
    Canvas c(kBrazierWidth, kBrazierHeight);
    const Sdf legs = [=](Vec2 p) {
        // The outer legs lean from 24 pixels off the middle at the feet to 10 at the top. They end
        // at y 56, above the bowl's bottom at 48, so the bowl painted later hides their ends.
        return Union(Capsule(p, {cx - 24, 4}, {cx - 10, 56}, 3, 2.5f), Union(Capsule(p, {cx + 24, 4}, {cx + 10, 56}, 3, 2.5f), Capsule(p, {cx, 4}, {cx, 56}, 2.5f, 2.5f)));
    };
    // Keeps the part of the ellipse below y 76, which gives a round bottom and a flat mouth.
    const Sdf bowl = [=](Vec2 p) { return Intersect(Ellipse(p, {cx, 70}, {34, 22}), p.y - 76); };
    c.Outline(legs, 1.5f, Hex(0x140a06));
    c.Fill(legs, Hex(0x6a4420));
    c.Glow([=](Vec2 p) { return Ellipse(p, {cx, 96}, {22, 30}); }, 30, WithAlpha(kFire, 0.5f));
    // The fire: three tongues over the coals.
    const Sdf flames = [=](Vec2 p) {
        // Each tongue is a capsule narrowing from a wide foot to a radius of 1, leaning a little
        // aside. The middle one is the tallest, its tip at 141 of the canvas's 160.
        return Union(Capsule(p, {cx, 76}, {cx + 3, 140}, 17, 1), Union(Capsule(p, {cx - 14, 76}, {cx - 20, 118}, 10, 1), Capsule(p, {cx + 14, 76}, {cx + 22, 114}, 10, 1)));
    };
    c.Fill(flames, Hex(0xff7a28));
    // The hotter colours use shorter and thinner capsules, ending at 122 and 100 against the outer
    // flame's 140, so orange stays visible around yellow and yellow around white.
    c.Fill([=](Vec2 p) { return Capsule(p, {cx, 78}, {cx + 2, 122}, 10, 1); }, Hex(0xffc040));
    c.Fill([=](Vec2 p) { return Capsule(p, {cx, 78}, {cx + 1, 100}, 5, 1); }, Hex(0xfff4c0));
    // The bowl follows the fire because the tongues' round feet dip below its mouth, down to y 59
    // for the middle one.
    c.Outline(bowl, 2, Hex(0x140a06));
    c.Fill(bowl, Hex(0x9a6428));
    c.Rim(bowl, {0, -3}, Hex(0xffb060, 0.8f));
    c.Fill([=](Vec2 p) { return Box(p, cx - 36, 72, cx + 36, 78, 2); }, Hex(0xc08038));
    return c;
}

// ---------------------------------------------------------------------------
// the sky

constexpr int kSkyWidth = 768, kSkyHeight = 448;

// A cloud of `puffs` round blobs along an ellipse, flat at the bottom.
float CloudShape(Vec2 p, Vec2 centre, Vec2 radii, int puffs, int seed) {
    // The flattened ellipse joins the puffs into one body. With no puffs the loop is skipped, its
    // division too, and the ellipse alone remains.
    float d = Ellipse(p, centre, {radii.x, radii.y * 0.55f});
    for (int i = 0; i < puffs; ++i) {
        // Takes the middle of each puff's slot: five puffs give 0.1, 0.3, 0.5, 0.7 and 0.9, so
        // none sits right at the cloud's end.
        const float t = (static_cast<float>(i) + 0.5f) / static_cast<float>(puffs);
        const float x = centre.x - radii.x * 0.85f + 1.7f * radii.x * t;
        // The sine makes the middle puff the largest: before the hash varies it, the factor is 1
        // at t 0.5 and about 0.62 at t 0.1.
        const float r = radii.y * (0.45f + 0.55f * std::sin(t * 3.14159f)) * (0.8f + 0.4f * Hash(seed + i));
        d = SmoothUnion(d, Circle(p, {x, centre.y + r * 0.35f}, r), 8);
    }
    // Cuts everything below 0.45 of the vertical radius under the centre; with a radius of 60 the
    // base is flat 27 pixels down.
    return Intersect(d, centre.y - radii.y * 0.45f - p.y);
}

void DrawCloud(Canvas& c, Vec2 centre, Vec2 radii, int puffs, int seed, float opacity) {
    const Sdf cloud = [=](Vec2 p) { return CloudShape(p, centre, radii, puffs, seed); };
    c.Fill(cloud, Hex(0xdce8f8, opacity));
    // The same seed gives the white copy the same puffs, so it follows the outline. Being smaller
    // and moved up and left, it leaves blue shade at the lower right: for a vertical radius of 60
    // its base lies about 6.6 pixels above the blue one's.
    c.Fill([=](Vec2 p) { return CloudShape(p, centre + Vec2{-3, 5}, radii * 0.94f, puffs, seed); }, Hex(0xffffff, opacity));
    c.Rim(cloud, {0, -4}, Hex(0xa8bcd8, opacity * 0.8f));
}

Canvas SkyBack() {
    Canvas c(kSkyWidth, kSkyHeight);
    Gradient(c, 0, kSkyHeight, Hex(0xcfe4ff), Hex(0x2f5cb8), 4);
    c.Glow([](Vec2 p) { return Circle(p, {590, 340}, 30); }, 160, Hex(0xfff6d8, 0.55f));
    c.Fill([](Vec2 p) { return Circle(p, {590, 340}, 30); }, Hex(0xfffbee));
    // Far islands, pale with distance.
    for (int i = 0; i < 3; ++i) {
        const Vec2 at{120 + 260 * static_cast<float>(i) + 40 * Hash(i * 7), 170 + 60 * Hash(i * 13)};
        // Only the ellipse below y + 4 is kept; the green ellipse that follows is centred on that
        // cut and 2 pixels wider to either side, so it hides the straight edge.
        const Sdf rock = [=](Vec2 p) { return Intersect(Ellipse(p, at, {44, 30}), p.y - at.y - 4); };
        c.Fill(rock, Hex(0x8ea8d0));
        c.Fill([=](Vec2 p) { return Ellipse(p, at + Vec2{0, 4}, {46, 6}); }, Hex(0x9cc0b8));
    }
    // The sea of clouds below, in banks.
    for (int i = 0; i < 7; ++i)
        DrawCloud(c, {60 + 115 * static_cast<float>(i), 70 + 18 * Hash(i * 3)}, {110, 60}, 5, 300 + i * 9, 0.95f);
    // Painted over the banks to hide their flat undersides: a bank centred at y 70 is cut off at
    // 43, inside this strip.
    Gradient(c, 0, 60, Hex(0xeef4ff), Hex(0xe4eeff), 4);
    for (int i = 0; i < 4; ++i)
        DrawCloud(c, {100 + 190 * static_cast<float>(i), 300 + 70 * Hash(i * 17)}, {60, 22}, 4, 500 + i * 5, 0.5f);
    RoundCorners(c);
    return c;
}

constexpr int kCloudWidth = 320, kCloudHeight = 128;

Canvas SkyCloud(int seed) {
    Canvas c(kCloudWidth, kCloudHeight);
    // Seeds 0 and 1 give five and six puffs. The hash seeds run from 700 to 704 and from 711 to
    // 716, so the two clouds share no puff size seed.
    DrawCloud(c, {kCloudWidth / 2.0f, 50}, {140, 44}, 5 + seed % 2, 700 + seed * 11, 1);
    return c;
}

constexpr int kIslandWidth = 160, kIslandHeight = 128;
constexpr float kIslandWalk = 100;

// A floating island `half` pixels wide: grass on top, rock tapering under, a crystal in its side.
Canvas SkyIsland(float half, int seed) {
    constexpr float cx = kIslandWidth / 2.0f;
    Canvas c(kIslandWidth, kIslandHeight);
    const Sdf rock = [=](Vec2 p) {
        // Runs from 0 at the walking line to 1 at y 8. The clamp matters because the width uses t
        // squared, which would narrow the rock again above the line and turn the width negative
        // below y 8.
        const float t = Clamp01((kIslandWalk - p.y) / (kIslandWalk - 8));
        // Halfway down, at y 54, t is 0.5 and the width is three quarters of half: 54 for an
        // island of 72, before the sine takes off up to a fifth.
        const float width = half * (1 - t * t) * (0.9f + 0.1f * std::sin(p.y * 0.3f + static_cast<float>(seed)));
        return std::max({std::abs(p.x - cx) - width, p.y - kIslandWalk, 8 - p.y});
    };
    c.Outline(rock, 2, Hex(0x2a2a3a));
    c.Fill(rock, Hex(0x7a6a6a));
    c.Rim(rock, {3, 0}, Hex(0xb0a0a0, 0.8f));
    for (int i = 0; i < 5; ++i) {
        const float y = 30 + 14 * static_cast<float>(i), x = cx + (Hash(seed * 7 + i) - 0.5f) * half;
        // The rock narrows towards the bottom, so the intersection trims cracks that would stick
        // out of it.
        c.Fill([=](Vec2 p) { return Intersect(Capsule(p, {x - 8, y}, {x + 8, y - 2}, 1.2f, 1.2f), rock(p)); }, Hex(0x4a3e44));
    }
    // Scales with the island, so the crystal stays in the rock: at y 66 the rock is at least 0.69
    // of half wide to a side, and the crystal sits at 0.3.
    const Vec2 gem{cx + half * 0.3f, kIslandWalk - 34};
    c.Glow([=](Vec2 p) { return Circle(p, gem, 5); }, 14, Hex(0x9fe8ff, 0.6f));
    c.Fill([=](Vec2 p) { return Star(p, gem, 8, 4, 0.45f); }, Hex(0xc8f4ff));
    // The turf overhangs the rock by 4 pixels a side. For half at 72 it spans 4 to 156 of the
    // canvas's 160, so there is little room for a wider island.
    const Sdf grass = [=](Vec2 p) { return Box(p, cx - half - 4, kIslandWalk - 8, cx + half + 4, kIslandWalk + 4, 5); };
    c.Outline(grass, 2, Hex(0x1e3a20));
    c.Fill(grass, Hex(0x5aa050));
    c.Rim(grass, {0, 3}, Hex(0xc8f0a0, 0.9f));
    for (int i = 0; i < 9; ++i) {
        // Places each tuft in the middle of one of nine equal slots; for half at 72 they are 16
        // pixels apart, from x 16 to 144.
        const float x = cx - half + 2 * half * (static_cast<float>(i) + 0.5f) / 9;
        c.Fill([=](Vec2 p) { return Capsule(p, {x, kIslandWalk - 8}, {x + 1, kIslandWalk - 14 - 4 * Hash(seed + i)}, 3, 1); }, Hex(0x4a8a44));
    }
    return c;
}

}  // namespace

SpriteSet MakeTempleBack() {
    // The cast is needed because both constants are integers: 64 / 448 would give 0 rather than
    // about 0.143, and the pivot would drop from the floor line to the canvas bottom.
    return OneFrame("TempleBack", "Back", TempleBack(), 0.5f, static_cast<float>(kTempleFloor) / kTempleHeight, 32);
}

SpriteSet MakeTempleFloor() { return OneFrame("TempleFloor", "Floor", TempleFloor(), 0.5f, kTempleWalk / kTempleFloorHeight, 32); }

SpriteSet MakeTempleColumn() { return OneFrame("TempleColumn", "Column", TempleColumn(), 0.5f, 0.0f, 32); }

SpriteSet MakeTempleLedge() { return OneFrame("TempleLedge", "Ledge", TempleLedge(), 0.5f, kLedgeWalk / kLedgeHeight, 32); }

// The legs' lower ends are centred at y 4, so the pivot puts the brazier's feet on the ground.
SpriteSet MakeTempleBrazier() { return OneFrame("TempleBrazier", "Brazier", TempleBrazier(), 0.5f, 4.0f / kBrazierHeight, 64); }

SpriteSet MakeSkyBack() { return OneFrame("SkyBack", "Back", SkyBack(), 0.5f, 0.5f, 32); }

SpriteSet MakeSkyCloud() {
    SpriteSet set = OneFrame("SkyCloud", "Cloud", SkyCloud(0), 0.5f, 0.5f, 32);
    set.frames.push_back({"Cloud", SkyCloud(1)});
    return set;
}

// One pivot serves both islands because the walking line does not depend on their size.
SpriteSet MakeSkyIsland() {
    SpriteSet set = OneFrame("SkyIsland", "Island", SkyIsland(72, 3), 0.5f, kIslandWalk / kIslandHeight, 32);
    set.frames.push_back({"Island", SkyIsland(46, 8)});
    return set;
}

}  // namespace spritegen
