// Rozoze: the boss that strikes the ground. A hulking shape of dark stone,
// facing right, with a horned head sunk between its shoulders, two huge
// fists, a glowing teal crack across its chest and two teal eyes. Its
// shockwave: a low ripple of teal light running along the floor, the rock
// spikes it raises (three looks and the tall final one) and the burst left
// when the player breaks it.

#include <cmath>

#include "tools/gen_sprites/Sprites.h"

namespace spritegen {

namespace {

constexpr int kWidth = 224, kHeight = 192;
constexpr float kMid = kWidth * 0.5f;

constexpr Rgba kShadow = Hex(0x000000, 0.35f);
constexpr Rgba kAura = Hex(0x1fc8b4, 0.35f);
constexpr Rgba kLine = Hex(0x05080a);
constexpr Rgba kStone = Hex(0x26303a);
constexpr Rgba kFarStone = Hex(0x171e25);
constexpr Rgba kRim = Hex(0x6f8a9a);
constexpr Rgba kHorn = Hex(0xb7c2c8);
constexpr Rgba kCrack = Hex(0x3dffe0);
constexpr Rgba kCrackGlow = Hex(0x1fc8b4, 0.7f);
constexpr Rgba kEye = Hex(0x9afff0);
constexpr Rgba kEyeDim = Hex(0x30504c);

// Frames name these fields in designated initializers, so the declaration order must stay as it
// is. Crouch moves the chest and what hangs from it, while feet and fists are placed from the
// ground and stay put.
struct Pose {
    Vec2 shift;              // the whole body
    float crouch = 0;        // pixels the torso sinks
    Vec2 nearFist, farFist;  // moved from where they hang
    float headTurn = 0;      // degrees; above 0 the head lifts
    float eyes = 1;          // 0 dark .. 1 burning
};

// The defaults draw a plain frame: zero tint alpha, zero dissolve and zero rings skip their steps.
// Stars needs -1 for none, because 0 is a valid angle.
struct Look {
    float sink = 0;         // pixels under the ground
    float stars = -1;       // the dazed stars' turn, or none
    int rings = 0;          // the slam's rings on the ground
    Rgba tint{0, 0, 0, 0};  // a flash over the body
    float dissolve = 0;
    float opacity = 1;
};

Canvas Draw(const Pose& pose, const Look& look) {
    const float ground = 0.08f * kHeight;
    Canvas body(kWidth, kHeight);
    const Vec2 o = pose.shift + Vec2{0, -look.sink - pose.crouch};
    const Vec2 chest = Vec2{kMid, ground + 78} + o;
    // The turn shifts the head by only 2 pixels; the rest of the tilt comes from rotating the
    // skull by half the angle.
    const Vec2 head = chest + Vec2{14, 44} + Polar(90 + pose.headTurn, 2);
    const Vec2 nearShoulder = chest + Vec2{30, 20}, farShoulder = chest + Vec2{-34, 24};
    const Vec2 nearFist = Vec2{kMid + 58, ground + 26} + pose.shift + pose.nearFist + Vec2{0, -look.sink};
    const Vec2 farFist = Vec2{kMid - 50, ground + 30} + pose.shift + pose.farFist + Vec2{0, -look.sink};
    // The elbow is the midpoint from shoulder to fist plus a fixed offset, so the arm keeps a bend
    // wherever a pose puts the fist.
    const Sdf farArm = [=](Vec2 p) {
        return Union(Limb(p, {farShoulder, farShoulder + (farFist - farShoulder) * 0.5f + Vec2{-8, 4}, farFist}, {16, 13, 11}),
                     Circle(p, farFist, 19));
    };
    // Hips follow the chest and feet follow only the shift, so a crouch shortens the legs: 40
    // pixels from hip to foot at rest, 16 at a crouch of 24.
    const Sdf legs = [=](Vec2 p) {
        return Union(Capsule(p, chest + Vec2{-20, -30}, Vec2{kMid - 26, ground + 8} + pose.shift, 18, 15),
                     Capsule(p, chest + Vec2{20, -30}, Vec2{kMid + 22, ground + 8} + pose.shift, 18, 15));
    };
    const Sdf torso = [=](Vec2 p) {
        return SmoothUnion(Ellipse(p, chest, {50, 44}, -8), Ellipse(p, chest + Vec2{-4, -30}, {34, 22}), 10);
    };
    const Sdf skull = [=](Vec2 p) { return Ellipse(p, head, {22, 18}, pose.headTurn * 0.5f); };
    const Sdf horns = [=](Vec2 p) {
        return Union(Capsule(p, head + Vec2{-10, 12}, head + Vec2{-30, 38}, 6, 1.5f), Capsule(p, head + Vec2{10, 12}, head + Vec2{22, 40}, 6, 1.5f));
    };
    const Sdf nearArm = [=](Vec2 p) {
        return Union(Limb(p, {nearShoulder, nearShoulder + (nearFist - nearShoulder) * 0.5f + Vec2{10, 4}, nearFist}, {18, 15, 12}),
                     Circle(p, nearFist, 22));
    };
    // Aura and outline go round the union, so no dark line is drawn where two parts meet. The
    // fills after it run from back to front.
    const Sdf all = UnionOf({farArm, legs, torso, skull, horns, nearArm});

    body.Glow(all, 16, kAura);
    body.Outline(all, 2.5f, kLine);
    body.Fill(farArm, kFarStone);
    body.Fill(legs, kFarStone);
    body.Fill(torso, kStone);
    body.Rim(torso, {0, 4}, kRim);
    // Both strokes meet at the same point with the same radius, 3.5, so the crack bends without a
    // step.
    const Sdf crack = [=](Vec2 p) {
        return Union(Capsule(p, chest + Vec2{-26, 10}, chest + Vec2{-4, -2}, 2.5f, 3.5f), Capsule(p, chest + Vec2{-4, -2}, chest + Vec2{22, 12}, 3.5f, 2));
    };
    // The crack dims with the eyes but keeps a faint light: its glow alpha is 0.9 at eyes 1 and
    // still 0.2 at eyes 0.
    body.Glow(crack, 10, WithAlpha(kCrackGlow, 0.7f * pose.eyes + 0.2f));
    body.Fill(crack, Mix(kEyeDim, kCrack, pose.eyes));
    // Horns go under the skull, which hides their roots.
    body.Fill(horns, kHorn);
    body.Fill(skull, kStone);
    body.Rim(skull, {0, 3}, kRim);
    // Both eyes sit right of the head's centre because the boss faces right. At 0.3 or less they
    // lose their glow, as in the first Spawn frame and the Stun frames.
    for (float dx : {4.0f, 16.0f}) {
        const Sdf eye = [=](Vec2 p) { return Ellipse(p, head + Vec2{dx, 2}, {4, 2.5f}); };
        if (pose.eyes > 0.3f) body.Glow(eye, 7, WithAlpha(kCrackGlow, pose.eyes));
        body.Fill(eye, Mix(kEyeDim, kEye, pose.eyes));
    }
    // The near arm comes last, so a raised fist passes in front of the head and horns.
    body.Fill(nearArm, kStone);
    body.Rim(nearArm, {0, 4}, kRim);

    // These effects touch the body's own canvas before it is laid over the shadow and rings, which
    // therefore stay whole while the body flashes, dissolves or rises.
    if (look.tint.a > 0) body.Tint(look.tint, look.tint.a);
    if (look.dissolve > 0) body.Dissolve(look.dissolve, 0x7020e, kCrack, 0.6f);
    // Negative means kept, so this cuts whatever lies more than 2 pixels under the ground line.
    // Frames that are not sunk skip it, since the feet's round ends reach 7 pixels below the line
    // (centre 8 above, radius 15).
    if (look.sink > 0) body.Mask([=](Vec2 p) { return ground - 2 - p.y; });

    Canvas c(kWidth, kHeight);
    c.Fill([=](Vec2 p) { return Ellipse(p, {kMid, ground}, {80, 9}); }, kShadow);
    // Radii run 48, 66, 84 and the alpha is divided by the index, so outer rings are fainter. The
    // third ends at x 216 of 224; a fourth would reach 234 and be cut off.
    for (int i = 1; i <= look.rings; ++i) {
        const float r = 30.0f + 18.0f * static_cast<float>(i);
        const Sdf ring = [=](Vec2 p) { return std::abs(Ellipse(p, {kMid + 20, ground}, {r, r * 0.16f})) - 1.5f; };
        c.Glow(ring, 5, WithAlpha(kCrackGlow, 0.6f / static_cast<float>(i)));
        c.Fill(ring, WithAlpha(kCrack, 0.8f / static_cast<float>(i)));
    }
    c.Draw(body, 0, 0, look.opacity);
    // Drawn after the body, so its opacity and dissolve leave the stars alone.
    if (look.stars >= 0) DrawDazedStars(c, head + Vec2{0, 30}, {26, 7}, look.stars, kLine);
    return c;
}

// The shockwave's own sprites, 96 x 96, the pivot on the ground line.
constexpr int kWave = 96;
constexpr float kWaveGround = 0.08f * kWave;

// The sine makes the crest's half-height swing between 6 and 14 pixels, repeating about every 31
// pixels along x. Raising the phase by 2 moves the bumps 10 pixels left.
Canvas Ripple(float phase) {
    Canvas c(kWave, kWave);
    const Sdf crest = [=](Vec2 p) {
        const float h = 10 + 4 * std::sin(phase + p.x * 0.2f);
        return Ellipse(p, {kWave * 0.5f, kWaveGround}, {34, h});
    };
    c.Glow(crest, 10, kCrackGlow);
    c.Fill(crest, Hex(0x133b3a, 0.9f));
    c.Rim(crest, {0, 3}, kCrack);
    return c;
}

// A spike of rock out of the ground: `height` pixels, leaning `lean` degrees.
Canvas Spike(float height, float lean, float width) {
    Canvas c(kWave, kWave);
    // The tip must fit the canvas: the tallest spike, 80, ends at about 88 of 96, leaving just
    // enough room for its glow.
    const Vec2 base{kWave * 0.5f, kWaveGround};
    const Vec2 tip = base + Polar(90 - lean, height);
    // The side shard leans 30 degrees further left than the spike and is 0.4 of its height, so it
    // keeps its angle to the spike at any lean.
    const Sdf rock = [=](Vec2 p) {
        return Union(Capsule(p, base, tip, width, 1), Capsule(p, base + Vec2{-width, 0}, base + Polar(120 - lean, height * 0.4f), width * 0.6f, 1));
    };
    c.Fill([=](Vec2 p) { return Ellipse(p, base, {width * 2, 3}); }, kShadow);
    c.Glow(rock, 5, WithAlpha(kCrackGlow, 0.5f));
    c.Outline(rock, 1.5f, kLine);
    c.Fill(rock, kStone);
    c.Rim(rock, {-2, 2}, kRim);
    c.Fill([=](Vec2 p) { return Capsule(p, base + (tip - base) * 0.2f, base + (tip - base) * 0.7f, 1.2f, 0.6f); }, kCrack);
    return c;
}

// Seven chips fan upwards from 20 to 158 degrees, stone and teal in turn. Keep `spread` within
// 0..1: at 0.2 a chip spans 10.8 to 18 pixels from the centre, at 0.8 it spans 25.2 to 36, thinner
// and fainter.
Canvas Burst(float spread) {
    Canvas c(kWave, kWave);
    const Vec2 centre{kWave * 0.5f, kWaveGround + 10};
    for (int i = 0; i < 7; ++i) {
        const float a = 20.0f + 23.0f * static_cast<float>(i);
        const Vec2 from = centre + Polar(a, 6 + 24 * spread), to = centre + Polar(a, 12 + 30 * spread);
        const Sdf chip = [=](Vec2 p) { return Capsule(p, from, to, 3 - 2 * spread, 1); };
        c.Glow(chip, 4, WithAlpha(kCrackGlow, 0.8f - 0.6f * spread));
        c.Fill(chip, i % 2 ? kStone : kCrack);
    }
    return c;
}

}  // namespace

SpriteSet MakeRozoze() {
    SpriteSet set;
    set.name = "Rozoze";
    // Frames are drawn and appended at once, so the order of these calls is the frame order within
    // a state.
    auto add = [&](const char* state, const Pose& pose, const Look& look = {}) { set.frames.push_back({state, Draw(pose, look)}); };

    add("Spawn", {.eyes = 0.3f}, {.sink = 70});
    add("Spawn", {.eyes = 0.7f}, {.sink = 25});
    add("Idle", {});
    add("Idle", {.crouch = 3, .nearFist = {0, -2}, .farFist = {0, -2}});
    add("Move", {.shift = {-3, 2}, .nearFist = {-6, 4}, .farFist = {6, 0}});
    add("Move", {.shift = {3, 0}, .nearFist = {6, 0}, .farFist = {-6, 4}});
    // Wind-up with the fists overhead, the slam, then the follow-through: the last two share their
    // fist positions while the crouch eases from 12 to 8 and the rings spread from one to three.
    add("Attack", {.crouch = -6, .nearFist = {-30, 110}, .farFist = {30, 100}, .headTurn = 12});
    add("Attack", {.crouch = 12, .nearFist = {-4, -14}, .farFist = {10, -16}, .headTurn = -8}, {.rings = 1});
    add("Attack", {.crouch = 8, .nearFist = {-4, -14}, .farFist = {10, -16}, .headTurn = -4}, {.rings = 3});
    add("Hurt", {.shift = {-8, 2}, .nearFist = {-10, 10}, .headTurn = 18, .eyes = 0.8f}, {.tint = Hex(0xd8fff8, 0.4f)});
    // Three stars stand 120 degrees apart, so a turn of 60 is half a step and the two frames loop
    // evenly.
    for (float stars : {0.0f, 60.0f}) add("Stun", {.crouch = 8, .headTurn = -15, .eyes = 0.2f}, {.stars = stars});
    add("Die", {.crouch = 16, .nearFist = {0, -6}, .farFist = {0, -6}, .headTurn = -25, .eyes = 0.1f});
    add("Die", {.crouch = 24, .nearFist = {0, -6}, .farFist = {0, -6}, .headTurn = -30, .eyes = 0}, {.dissolve = 0.45f});
    add("Despawn", {}, {.dissolve = 0.35f});
    add("Despawn", {}, {.dissolve = 0.7f, .opacity = 0.6f});
    // The halo uses the same canvas size as the body frames, so it lines up with them on the
    // pivot.
    Canvas glow(kWidth, kHeight);
    const Sdf halo = [](Vec2 p) { return Ellipse(p, {kMid, 90}, {80, 70}); };
    glow.Fill(halo, Hex(0xffffff, 0.3f));
    glow.Glow(halo, 26, Hex(0xffffff, 0.85f));
    set.frames.push_back({"Glow", std::move(glow)});
    return set;
}

// The pivot keeps its default, which puts it on kWaveGround. The final spike is twice as tall as
// the tallest of the three looks.
SpriteSet MakeShockwave() {
    SpriteSet set;
    set.name = "Shockwave";
    set.frames.push_back({"Body", Ripple(0)});
    set.frames.push_back({"Body", Ripple(2)});
    set.frames.push_back({"SpikeA", Spike(34, 8, 6)});
    set.frames.push_back({"SpikeB", Spike(26, -10, 5)});
    set.frames.push_back({"SpikeC", Spike(40, 0, 7)});
    set.frames.push_back({"FinalSpike", Spike(80, 0, 12)});
    set.frames.push_back({"Burst", Burst(0.2f)});
    set.frames.push_back({"Burst", Burst(0.8f)});
    return set;
}

}  // namespace spritegen
