// Zuvir, the oracle of the hub: a tall, floating elder in a deep teal robe
// with a golden mask, a glowing third eye and a ring of light behind his
// head, hands open before him. And the portraits of the hub's speakers.

#include <cmath>

#include "tools/gen_sprites/Sprites.h"

namespace spritegen {

namespace {

// Describes the oracle once as a set of distance functions, then paints that description at
// different heights, glows and scales. Build makes the shapes and Paint layers them; the body
// frames and the oracle's portrait both go through this pair, so a change to either shows in all
// of them. The second portrait is drawn by hand but uses the same ground, mask and border steps.
constexpr int kWidth = 160, kHeight = 192;
constexpr float kX = kWidth / 2.0f;

constexpr Rgba kLine = Hex(0x081a1c);
constexpr Rgba kRobe = Hex(0x1f6f72);
constexpr Rgba kRobeDark = Hex(0x134446);
constexpr Rgba kRim = Hex(0x8ff0e8);
constexpr Rgba kTrim = Hex(0xf2c14e);
constexpr Rgba kMask = Hex(0xffd978);
constexpr Rgba kMaskShade = Hex(0xc08a2a);
constexpr Rgba kEye = Hex(0xe8fffc);
constexpr Rgba kHalo = Hex(0x9ff8ff, 0.55f);
constexpr Rgba kHand = Hex(0xf4e2c4);
constexpr Rgba kShadow = Hex(0x000000, 0.28f);

// The shapes carry their own position and scale. The head's centre is kept as well because the
// halo is worked out from it while painting.
struct Figure {
    Sdf robe, sleeves, trim, hood, mask, eyes, third, hands;
    Vec2 head;
};

// The figure drawn around `base` (under the hem), the head `scale` times the body's.
Figure Build(Vec2 base, float scale) {
    Figure f;
    const Vec2 head = base + Vec2{0, 128 * scale};
    f.head = head;
    f.robe = [=](Vec2 p) {
        // The body narrows from a radius of 34 near the hem to 18 under the head.
        const float body = Capsule(p, base + Vec2{0, 20 * scale}, head + Vec2{0, -22 * scale}, 34 * scale, 18 * scale);
        const float hem = Ellipse(p, base + Vec2{0, 16 * scale}, {36 * scale, 14 * scale});
        return SmoothUnion(body, hem, 6 * scale);
    };
    f.sleeves = [=](Vec2 p) {
        return Union(Capsule(p, head + Vec2{-16 * scale, -30 * scale}, base + Vec2{-14 * scale, 66 * scale}, 10 * scale, 13 * scale),
                     Capsule(p, head + Vec2{16 * scale, -30 * scale}, base + Vec2{14 * scale, 66 * scale}, 10 * scale, 13 * scale));
    };
    // Captures a copy of the whole figure as it is at this point, so the robe must already be set;
    // moved above it, the trim would hold an empty robe. The strip is 8 pixels wide at scale 1.
    f.trim = [=](Vec2 p) { return Intersect(f.robe(p), std::abs(p.x - base.x) - 4 * scale); };
    f.hood = [=](Vec2 p) { return Ellipse(p, head + Vec2{0, 2 * scale}, {24 * scale, 27 * scale}); };
    f.mask = [=](Vec2 p) { return Ellipse(p, head + Vec2{0, -3 * scale}, {15 * scale, 19 * scale}); };
    f.eyes = [=](Vec2 p) {
        return Union(Ellipse(p, head + Vec2{-6 * scale, -4 * scale}, {3.5f * scale, 1.6f * scale}),
                     Ellipse(p, head + Vec2{6 * scale, -4 * scale}, {3.5f * scale, 1.6f * scale}));
    };
    f.third = [=](Vec2 p) { return Star(p, head + Vec2{0, 8 * scale}, 5 * scale, 4, 0.35f); };
    f.hands = [=](Vec2 p) {
        return Union(Circle(p, base + Vec2{-14 * scale, 62 * scale}, 7 * scale), Circle(p, base + Vec2{14 * scale, 62 * scale}, 7 * scale));
    };
    return f;
}

void Paint(Canvas& c, const Figure& f, float scale, float glow) {
    // The outer circle minus the inner one leaves a ring from 29 to 34 at scale 1. The hood's top
    // is 29 above the head's centre, so the ring just clears it, and the body painted next covers
    // the rest.
    c.Glow([=](Vec2 p) { return Intersect(Circle(p, f.head, 34 * scale), -Circle(p, f.head, 29 * scale)); }, 8 * scale,
           WithAlpha(kHalo, kHalo.a * glow));
    // One outline around the union keeps dark lines from crossing where robe, sleeves and hood
    // meet.
    const Sdf body = UnionOf({f.robe, f.sleeves, f.hood});
    c.Outline(body, 2, kLine);
    c.Fill(f.robe, kRobe);
    c.Rim(f.robe, {3, 2}, kRim);
    c.Fill(f.trim, kTrim);
    c.Fill(f.hood, kRobeDark);
    c.Rim(f.hood, {2, 3}, kRim);
    c.Fill(f.sleeves, kRobeDark);
    c.Rim(f.sleeves, {2, 2}, kRim);
    // The hands lie within the sleeves' ends, so they would vanish if painted before them.
    c.Fill(f.hands, kHand);
    c.Outline(f.mask, 1.5f, kLine);
    c.Fill(f.mask, kMask);
    c.Rim(f.mask, {-2, -3}, kMaskShade);
    c.Fill(f.eyes, kLine);
    c.Glow(f.third, 6 * scale * glow, Hex(0x9ff8ff, 0.8f));
    c.Fill(f.third, kEye);
}

// One body frame: floating `lift` pixels over its shadow, the third eye at `glow`.
Canvas Body(float lift, float glow) {
    Canvas c(kWidth, kHeight);
    // The ground line, at 15.36. The shadow stays on it while the lift moves only the figure.
    const float g = 0.08f * kHeight;
    c.Fill([=](Vec2 p) { return Ellipse(p, {kX, g}, {30, 5}); }, kShadow);
    // With a lift of 4 the halo's ring tops out near 187 of 192, so a higher float would soon meet
    // the canvas edge.
    Paint(c, Build({kX, g + 6 + lift}, 1), 1, glow);
    return c;
}

// A bust on a round ground, for the portrait windows.
Canvas ZuvirPortrait() {
    Canvas c(200, 200);
    const Sdf ground = [](Vec2 p) { return Circle(p, {100, 100}, 92); };
    c.Fill(ground, Hex(0x10282c));
    c.Glow([](Vec2 p) { return Circle(p, {100, 130}, 30); }, 40, Hex(0x4ad8d0, 0.5f));
    Canvas bust(200, 200);
    // At scale 2.1 a base of -140 puts the head at y 128.8 and drops the lower body off the
    // canvas, which leaves a bust.
    Paint(bust, Build({100, -140}, 2.1f), 2.1f, 1.3f);
    bust.Mask(ground);
    c.Draw(bust);
    // The border spans radius 91 to 96 and so covers the ground's edge at 92, where the bust was
    // cut.
    c.Fill([](Vec2 p) { return Intersect(Circle(p, {100, 100}, 96), -Circle(p, {100, 100}, 91)); }, Hex(0xf2c14e));
    return c;
}

// Veruvi: a hooded shadow with violet eyes and a crown of thorns.
Canvas VeruviPortrait() {
    Canvas c(200, 200);
    const Sdf ground = [](Vec2 p) { return Circle(p, {100, 100}, 92); };
    c.Fill(ground, Hex(0x1a0c24));
    c.Glow([](Vec2 p) { return Circle(p, {100, 110}, 36); }, 44, Hex(0x9a40ff, 0.45f));
    Canvas bust(200, 200);
    const Sdf shoulders = [](Vec2 p) { return Ellipse(p, {100, 18}, {86, 52}); };
    const Sdf hood = [](Vec2 p) { return Ellipse(p, {100, 104}, {48, 58}); };
    const Sdf face = [](Vec2 p) { return Ellipse(p, {100, 96}, {30, 38}); };
    const Sdf crown = [](Vec2 p) {
        float d = 1e9f;
        // Five three-pointed stars from x 64 to 136, the outermost 8 pixels lower to follow the
        // hood's curve. The hood is filled after them and hides their lower parts.
        for (int i = -2; i <= 2; ++i) d = Union(d, Star(p, {100.0f + 18.0f * i, 160.0f - 4.0f * std::abs(i)}, 14, 3, 0.2f, 0));
        return d;
    };
    bust.Outline(UnionOf({shoulders, hood, crown}), 3, Hex(0x05020a));
    bust.Fill(crown, Hex(0x3a1c52));
    bust.Fill(shoulders, Hex(0x2a1240));
    bust.Rim(shoulders, {0, 4}, Hex(0x9a60ff));
    bust.Fill(hood, Hex(0x24103a));
    bust.Rim(hood, {3, 3}, Hex(0xb080ff));
    bust.Fill(face, Hex(0x0a0410));
    const Sdf eyes = [](Vec2 p) {
        // Opposite tilts make the two eyes mirror each other.
        return Union(Ellipse(p, {88, 100}, {7, 3}, -12), Ellipse(p, {112, 100}, {7, 3}, 12));
    };
    bust.Glow(eyes, 10, Hex(0xd080ff, 0.9f));
    bust.Fill(eyes, Hex(0xf4e0ff));
    bust.Mask(ground);
    c.Draw(bust);
    c.Fill([](Vec2 p) { return Intersect(Circle(p, {100, 100}, 96), -Circle(p, {100, 100}, 91)); }, Hex(0x9a60ff));
    return c;
}

}  // namespace

SpriteSet MakeZuvir() {
    SpriteSet set;
    set.name = "Zuvir";
    set.frames.push_back({"Idle", Body(0, 1)});
    set.frames.push_back({"Idle", Body(4, 1.25f)});
    Canvas spawn = Body(2, 1.6f);
    // Tints the finished frame, so robe, mask and halo shift together.
    spawn.Tint(Hex(0xe8fffc), 0.55f);
    set.frames.push_back({"Spawn", spawn});
    for (int i = 1; i <= 2; ++i) {
        // Starts from a fresh body each time, so the second frame's 0.7 is not applied on top of
        // the first one's 0.35.
        Canvas gone = Body(2, 1.4f);
        gone.Dissolve(0.35f * static_cast<float>(i), 2000u + static_cast<uint32_t>(i), Hex(0x9ff8ff), 0.4f);
        set.frames.push_back({"Despawn", gone});
    }
    return set;
}

SpriteSet MakePortraits() {
    SpriteSet set;
    set.name = "Portraits";
    set.pivotX = set.pivotY = 0.5f;
    // The 200 pixel portraits come out 2 units wide.
    set.pixelsPerUnit = 100;
    set.frames.push_back({"Zuvir", ZuvirPortrait()});
    set.frames.push_back({"Veruvi", VeruviPortrait()});
    return set;
}

}  // namespace spritegen
