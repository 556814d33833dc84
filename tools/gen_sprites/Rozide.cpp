// Rozide: the flying boss, facing right. A hooded wraith of darkness with a
// crown of horns, three burning crimson eyes, two great ragged wings that
// beat, clawed hands and a body that thins into a smoking tail; a crimson
// aura round it all. Its shield and hurt flashes are frames of the same set.

#include <cmath>

#include "tools/gen_sprites/Sprites.h"

namespace spritegen {

namespace {

constexpr int kWidth = 192, kHeight = 176;
constexpr float kCx = kWidth * 0.5f, kCy = 92;  // the body's centre

constexpr Rgba kAura = Hex(0xff2a4a, 0.4f);
constexpr Rgba kLine = Hex(0x0a0206);
constexpr Rgba kSkin = Hex(0x24101c);
constexpr Rgba kWing = Hex(0x170a14);
constexpr Rgba kMembrane = Hex(0x4a1030, 0.85f);
constexpr Rgba kRim = Hex(0xb03a66);
constexpr Rgba kHorn = Hex(0xd8c4d0);
constexpr Rgba kEye = Hex(0xff3040);
constexpr Rgba kEyeCore = Hex(0xfff0e0);
constexpr Rgba kEyeGlow = Hex(0xff5a1f, 0.7f);
constexpr Rgba kBurn = Hex(0xff6a8a);
constexpr Rgba kShield = Hex(0x9ad8ff, 0.75f);
constexpr Rgba kShieldGlow = Hex(0x4aa8ff, 0.6f);

struct Pose {
    Vec2 shift;
    float wings = 0;   // -1 down .. 1 up
    float lean = 0;    // degrees; above 0 leaning forward
    Vec2 hand;         // the near hand moved from its rest
    float eyes = 1;    // 0 dark .. 1 burning
    float tail = 0;    // swing, -1 .. 1
};

struct Look {
    Rgba tint{0, 0, 0, 0};
    float dissolve = 0;
    float opacity = 1;
    float stars = -1;
    float scale = 1;
    float streak = 0;  // ghosts left behind by a blink, pixels
};

// One wing from the shoulder: three long fingers fanned from `first` degrees
// by `step`, the torn membrane between them, the whole fan raised by `beat`.
Sdf Wing(Vec2 shoulder, float first, float step, float beat) {
    return [=](Vec2 p) {
        float bones = 1e9f, membrane = 1e9f;
        Vec2 previous{};
        for (int i = 0; i < 3; ++i) {
            const float length = 70 - 10.0f * i;
            const Vec2 tip = shoulder + Polar(first + step * i + beat * 18, length);
            bones = Union(bones, Capsule(p, shoulder, tip, 3.5f, 0.8f));
            if (i > 0) {
                // the skin between two fingers, its trailing edge bitten out
                const Vec2 mid = (previous + tip) * 0.5f;
                const float web = Intersect(Capsule(p, shoulder, mid, 2, 22), Circle(p, shoulder, length));
                membrane = Union(membrane, Subtract(web, Circle(p, mid + (mid - shoulder) * 0.25f, 12)));
            }
            previous = tip;
        }
        return Union(bones, membrane);
    };
}

Canvas Draw(const Pose& o, const Look& look) {
    const Vec2 c{kCx + o.shift.x, kCy + o.shift.y};
    const Placement place{.pivot = c, .degrees = -o.lean, .scale = look.scale};
    const Vec2 shoulder = c + Vec2{-4, 18};
    const Sdf farWing = place.Apply(Wing(shoulder + Vec2{6, 2}, 40, -25, o.wings * 0.8f));
    const Sdf nearWing = place.Apply(Wing(shoulder, 150, 25, -o.wings));
    const float tail = o.tail;
    const Sdf body = place.Apply([=](Vec2 p) {
        float d = Ellipse(p, c + Vec2{0, 4}, {22, 30});
        d = SmoothUnion(d, Limb(p, {c + Vec2{0, -18}, c + Vec2{-6 + tail * 6, -40}, c + Vec2{-14 + tail * 12, -60}},
                                {14, 6, 0.8f}),
                        8);
        d = SmoothUnion(d, Circle(p, c + Vec2{8, 40}, 15), 6);  // the hooded head
        return d;
    });
    const Sdf horns = place.Apply([=](Vec2 p) {
        float d = 1e9f;
        for (int i = 0; i < 3; ++i) {
            const Vec2 base = c + Vec2{0.0f + 8 * i, 50 - 2.0f * i};
            d = Union(d, Capsule(p, base, base + Polar(120 - 25 * i, 18 - 3 * i), 3.5f, 0.4f));
        }
        return d;
    });
    const Vec2 hand = c + Vec2{24, 4} + o.hand;
    const Sdf arm = place.Apply([=](Vec2 p) {
        float d = Limb(p, {c + Vec2{8, 18}, c + Vec2{22, 12} + o.hand * 0.5f, hand}, {6, 4.5f, 3});
        for (int i = 0; i < 3; ++i) d = Union(d, Capsule(p, hand, hand + Polar(-30 + 25 * i, 9), 2, 0.3f));
        return d;
    });
    const Sdf eyes = place.Apply([=](Vec2 p) {
        return Union(Union(Circle(p, c + Vec2{12, 42}, 3), Circle(p, c + Vec2{19, 41}, 2.6f)), Circle(p, c + Vec2{15.5f, 47}, 2.2f));
    });

    Canvas figure(kWidth, kHeight);
    const Sdf all = UnionOf({farWing, nearWing, body, horns, arm});
    figure.Glow(all, 12, kAura);
    figure.Outline(all, 1.5f, kLine);
    figure.Fill(farWing, kWing);
    figure.Fill(farWing, WithAlpha(kMembrane, 0.5f));
    figure.Fill(body, kSkin);
    figure.Rim(body, {0, 3}, kRim);
    figure.Fill(horns, kHorn);
    figure.Fill(nearWing, kWing);
    figure.Fill(nearWing, kMembrane);
    figure.Rim(nearWing, {0, 2}, WithAlpha(kRim, 0.7f));
    figure.Fill(arm, kSkin);
    figure.Rim(arm, {0, 2}, kRim);
    if (o.eyes > 0) {
        figure.Glow(eyes, 6 * o.eyes, WithAlpha(kEyeGlow, kEyeGlow.a * o.eyes));
        figure.Fill(eyes, Mix(kSkin, kEye, o.eyes));
        figure.Fill([&](Vec2 p) { return eyes(p) + 1.2f; }, Mix(kSkin, kEyeCore, o.eyes));
    }
    if (look.tint.a > 0) figure.Tint(look.tint, look.tint.a);
    if (look.dissolve > 0) figure.Dissolve(look.dissolve, 11, kBurn, -0.3f);

    Canvas out(kWidth, kHeight);
    for (int i = 3; i >= 1 && look.streak > 0; --i) out.Draw(figure, static_cast<int>(-look.streak * i / 3), 0, 0.18f * (4 - i));
    out.Draw(figure, 0, 0, look.opacity);
    if (look.stars >= 0) DrawDazedStars(out, c + Vec2{10, 66}, {20, 5}, look.stars, kLine);
    return out;
}

// The barrier that flashes where the shield is struck: a crescent of light in front of the boss.
Canvas Shield(float open) {
    Canvas out(kWidth, kHeight);
    const Vec2 c{kCx + 10, kCy + 10};
    const Sdf crescent = [=](Vec2 p) { return Subtract(Circle(p, c, 58 * open), Circle(p, c + Vec2{-22 * open, 0}, 52 * open)); };
    out.Glow(crescent, 10, kShieldGlow);
    out.Fill(crescent, kShield);
    out.Fill([=](Vec2 p) { return crescent(p) + 4 * open; }, Hex(0xeaf8ff, 0.85f));
    return out;
}

// The hurt flash over the body: a burst of crimson sparks.
Canvas HurtFlash() {
    Canvas out(kWidth, kHeight);
    const Vec2 c{kCx, kCy + 10};
    const Sdf burst = [=](Vec2 p) { return Star(p, c, 34, 8, 0.35f, 10); };
    out.Glow(burst, 12, WithAlpha(kBurn, 0.7f));
    out.Fill(burst, Hex(0xffd0dc, 0.8f));
    out.Fill([=](Vec2 p) { return Circle(p, c, 10); }, Hex(0xffffff, 0.9f));
    return out;
}

}  // namespace

SpriteSet MakeRozide() {
    SpriteSet set;
    set.name = "Rozide";
    set.pivotY = 0.5f;
    auto add = [&](const char* state, const Pose& pose, const Look& look = {}) { set.frames.push_back({state, Draw(pose, look)}); };

    add("Spawn", {.wings = -0.8f, .eyes = 0.3f}, {.dissolve = 0.6f, .opacity = 0.6f, .scale = 0.7f});
    add("Spawn", {.wings = 0.6f, .eyes = 0.8f}, {.dissolve = 0.2f, .scale = 0.9f});
    add("Idle", {.wings = 0.8f});
    add("Idle", {.shift = {0, -3}, .wings = -0.6f, .tail = 0.5f});
    add("Move", {.wings = 1, .lean = 12, .tail = -0.6f});
    add("Move", {.shift = {0, -4}, .wings = -1, .lean = 14, .tail = 0.6f});
    add("Attack", {.shift = {-4, 2}, .wings = 1, .lean = -8, .hand = {-10, 16}});
    add("Attack", {.shift = {6, -2}, .wings = -0.8f, .lean = 16, .hand = {16, 2}}, {.tint = Hex(0xff8aa0, 0.15f)});
    add("Hurt", {.shift = {-6, 2}, .wings = 0.4f, .lean = -14, .hand = {-6, 10}, .eyes = 0.8f}, {.tint = Hex(0xffd0dc, 0.45f)});
    for (float stars : {0.0f, 60.0f}) add("Stun", {.shift = {0, -6}, .wings = -0.9f, .lean = -6, .eyes = 0.25f}, {.stars = stars});
    add("Die", {.shift = {0, -10}, .wings = -1, .lean = -20, .eyes = 0.1f});
    add("Die", {.shift = {0, -16}, .wings = -1, .lean = -28, .eyes = 0}, {.dissolve = 0.45f});
    add("Despawn", {.wings = -0.4f}, {.dissolve = 0.35f});
    add("Despawn", {.wings = -0.4f}, {.dissolve = 0.7f, .opacity = 0.6f});
    add("Blink", {.wings = -1, .lean = 20, .eyes = 1}, {.tint = Hex(0xffffff, 0.3f), .streak = 24});
    add("Blink", {.wings = 1, .lean = 10}, {.opacity = 0.55f, .streak = 40});
    set.frames.push_back({"Shield", Shield(0.8f)});
    set.frames.push_back({"Shield", Shield(1)});
    set.frames.push_back({"HurtFlash", HurtFlash()});
    // The self glow: a soft white halo round the body, coloured by the body's glow colour.
    Canvas glow(kWidth, kHeight);
    const Sdf halo = [](Vec2 p) { return Ellipse(p, {kCx, kCy + 10}, {60, 56}); };
    glow.Fill(halo, Hex(0xffffff, 0.3f));
    glow.Glow(halo, 24, Hex(0xffffff, 0.85f));
    set.frames.push_back({"Glow", std::move(glow)});
    return set;
}

}  // namespace spritegen
