// Dudoz, the player: a small hooded figure in an amber robe, facing right,
// with a bright mask for a face, a crimson scarf and a staff topped by a
// glowing orb of light. Warm and bright where the monsters are dark.

#include <cmath>
#include <vector>

#include "tools/gen_sprites/Sprites.h"

namespace spritegen {

namespace {

constexpr int kWidth = 144, kHeight = 144;
constexpr float kX = kWidth / 2.0f;  // the feet, under the pivot

constexpr Rgba kShadow = Hex(0x000000, 0.3f);
constexpr Rgba kLine = Hex(0x4a2210);
constexpr Rgba kRobe = Hex(0xe8922e);
constexpr Rgba kRobeFar = Hex(0xb4601e);
constexpr Rgba kHood = Hex(0xdc7c26);
constexpr Rgba kRim = Hex(0xffd58a);
constexpr Rgba kTrim = Hex(0xffd24a);
constexpr Rgba kScarf = Hex(0xcf3a2a);
constexpr Rgba kScarfRim = Hex(0xff7a5a);
constexpr Rgba kBoot = Hex(0x5a2e16);
constexpr Rgba kHollow = Hex(0x3a1a10);
constexpr Rgba kMask = Hex(0xfff4dc);
constexpr Rgba kMaskGlow = Hex(0xffe08a, 0.6f);
constexpr Rgba kMaskEyes = Hex(0x2a160c);
constexpr Rgba kGlove = Hex(0xfff0d8);
constexpr Rgba kStaff = Hex(0x8a5522);
constexpr Rgba kStaffRim = Hex(0xd89a58);
constexpr Rgba kOrb = Hex(0xfff6c0);
constexpr Rgba kOrbCore = Hex(0xffffff);
constexpr Rgba kLight = Hex(0xffd040, 0.55f);
constexpr Rgba kWing = Hex(0xfffbe8, 0.85f);
constexpr Rgba kSpark = Hex(0xfffbe0);

enum class Eyes { Open, Shut, Dazed };

struct Pose {
    Vec2 shift;          // the whole figure
    float lean = 0;      // degrees forward, about the feet
    float crouch = 0;    // the robe shorter, pixels
    float step = 0;      // -1 .. 1, which foot is ahead
    float hem = 0;       // the robe's hem swung back, pixels
    float headTilt = 0;  // degrees; above 0 the face looks down
    float staff = 0;     // degrees from upright, forward
    Vec2 hand;           // the staff hand moved from where it rests
    float grip = 46;     // how far below the orb the hand holds the staff
    float orb = 1;       // the orb's light, 0 out .. 1.6 blazing
    Eyes eyes = Eyes::Open;
    float scarf = 0;     // the scarf's flutter, any phase
    float wings = -1;    // light wings' flap 0 .. 1, or none
    bool feet = true;
};

struct Look {
    float opacity = 1;
    float turn = 0;        // the whole figure turned about its feet (lying down)
    Vec2 move;             // ... and moved after
    Rgba tint{0, 0, 0, 0}; // a flash over the whole body (alpha: how much)
    float pillar = 0;      // the column of light it appears in
    int sparks = 0;        // sparkles around it
    float sparkRise = 0;
    float stars = -1;      // the dazed stars' turn in degrees, or none
    int beam = 0;          // the beam's start at the orb: 0 none, 1, 2 wider
    float dissolve = 0;    // breaking into light
    float shadow = 1;
};

struct Parts {
    Sdf robe, trim, hood, hollow, mask, eyes, mark, farArm, nearArm, glove, feet, farFoot, scarf, staff, orb, orbCore, wings;
    Vec2 orbCentre, headCentre;
    float staffDegrees = 90;
};

Parts Build(const Pose& o, float g) {
    const Vec2 base{kX + o.shift.x, g + o.shift.y};
    auto at = [base](float x, float y) { return base + Vec2{x, y}; };
    const float top = 50 - o.crouch, hem = o.hem;
    // The robe sways from the waist down: the lower a point, the further back.
    auto sway = [base, hem](Vec2 p) {
        const float k = std::fmax(0.0f, 1 - (p.y - base.y) / 40);
        return Vec2{p.x + hem * k, p.y};
    };
    Parts parts;
    const bool feet = o.feet;
    parts.robe = [=](Vec2 p) {
        const Vec2 q = sway(p);
        float d = Capsule(q, at(0, 14), at(1, top), 21, 10);
        d = SmoothUnion(d, Ellipse(q, at(0, 13), {24, 8}), 4);
        // standing, the hem is cut level just above the boots; in flight it hangs round
        return feet ? Intersect(d, base.y + 5 - p.y) : d;
    };
    const Sdf robe = parts.robe;
    parts.trim = [=](Vec2 p) {
        const float band = Union(p.y - (base.y + 11), std::abs(p.y - (base.y + top - 16)) - 2);
        return Intersect(robe(p), band);
    };
    const Vec2 headC = at(1, top + 16);
    const float tilt = -o.headTilt;
    auto head = [=](float x, float y) { return headC + Rotate({x, y}, tilt); };
    parts.headCentre = headC;
    parts.hood = [=](Vec2 p) {
        const float d = Circle(p, headC, 17);
        return SmoothUnion(d, Limb(p, {head(-4, 9), head(-15, 17), head(-24, 12)}, {11, 5, 1.5f}), 3);
    };
    parts.hollow = [=](Vec2 p) { return Ellipse(p, head(5, -1), {11.5f, 12.5f}, tilt); };
    parts.mask = [=](Vec2 p) { return Ellipse(p, head(7, -1.5f), {9, 10.5f}, tilt); };
    switch (o.eyes) {
        case Eyes::Open:
            parts.eyes = [=](Vec2 p) {
                return Union(Ellipse(p, head(4.5f, 0.5f), {1.7f, 2.8f}, tilt), Ellipse(p, head(11, 0.5f), {1.7f, 2.8f}, tilt));
            };
            break;
        case Eyes::Shut:
            parts.eyes = [=](Vec2 p) {
                return Union(Capsule(p, head(2.5f, 1.5f), head(5.5f, 0), 0.9f, 0.9f), Capsule(p, head(9.5f, 0), head(12.5f, 1.5f), 0.9f, 0.9f));
            };
            break;
        case Eyes::Dazed:
            parts.eyes = [=](Vec2 p) {
                return Union(std::abs(Circle(p, head(4.5f, 0.5f), 2.2f)) - 0.7f, std::abs(Circle(p, head(11, 0.5f), 2.2f)) - 0.7f);
            };
            break;
    }
    parts.mark = [=](Vec2 p) { return Star(p, head(8, 6), 2.4f, 4, 0.5f, tilt); };

    const Vec2 shoulder = at(5, top - 2), hand = at(20, top - 12) + o.hand;
    parts.nearArm = [=](Vec2 p) { return Capsule(p, shoulder, hand, 6.5f, 5); };
    parts.glove = [=](Vec2 p) { return Circle(p, hand, 3.8f); };
    const Vec2 farShoulder = at(-5, top - 2);
    parts.farArm = [=](Vec2 p) { return Capsule(p, farShoulder, at(-10, top - 14), 5.5f, 4); };

    const float step = o.step;
    parts.feet = [=](Vec2 p) { return feet ? Ellipse(p, at(4 + step * 6, 3), {6.5f, 3.4f}) : 1e9f; };
    parts.farFoot = [=](Vec2 p) { return feet ? Ellipse(p, at(-4 - step * 6, 3.5f), {6, 3.2f}) : 1e9f; };

    const float f = o.scarf;
    parts.scarf = [=](Vec2 p) {
        return Limb(p, {at(-2, top + 1), at(-14, top - 1 + 2 * std::sin(f)), at(-24, top + 2 + 2 * std::sin(f + 1.5f)),
                        at(-32 - hem * 0.3f, top - 1 + 3 * std::sin(f + 3))},
                    {5, 4, 3.2f, 1.6f});
    };

    parts.staffDegrees = 90 - o.staff;
    const Vec2 dir = Polar(parts.staffDegrees, 1);
    const Vec2 foot = hand - dir * (76 - o.grip), tip = hand + dir * o.grip;
    parts.staff = [=](Vec2 p) {
        const float shaft = Capsule(p, foot, tip, 2.4f, 2);
        // two prongs cupping the orb
        const Vec2 side{-dir.y, dir.x};
        const float prongs = Union(Capsule(p, tip, tip + dir * 9 + side * 6, 1.8f, 0.7f), Capsule(p, tip, tip + dir * 9 - side * 6, 1.8f, 0.7f));
        return Union(shaft, prongs);
    };
    parts.orbCentre = tip + dir * 9;
    const Vec2 oc = parts.orbCentre;
    parts.orb = [=](Vec2 p) { return Circle(p, oc, 6.5f); };
    parts.orbCore = [=](Vec2 p) { return Circle(p, oc + Vec2{1, 1.2f}, 3.4f); };

    const float flap = o.wings;
    parts.wings = [=](Vec2 p) {
        if (flap < 0) return 1e9f;
        float d = 1e9f;
        // five long feathers fanned back from the shoulders, lower as they beat
        const float angles[5] = {178, 158, 138, 118, 98}, lengths[5] = {30, 40, 44, 40, 30};
        for (int i = 0; i < 5; ++i) {
            const float a = angles[i] - 40 * flap + 8 * i * flap;
            const Vec2 root = at(-4, top - 4);
            d = Union(d, Capsule(p, root + Polar(a, 4), root + Polar(a, lengths[i]), 2, 4.5f));
        }
        return d;
    };
    return parts;
}

Canvas Draw(const Pose& pose, const Look& look = {}) {
    const float g = 0.08f * kHeight;
    Parts parts = Build(pose, g);
    const Placement lean{.pivot = {kX, g}, .degrees = -pose.lean};
    const Placement lie{.pivot = {kX, g}, .degrees = look.turn, .offset = look.move};
    auto P = [&](const Sdf& s) { return lie.Apply(lean.Apply(s)); };
    auto at = [&](Vec2 local) { return lie.Map(lean.Map(local)); };
    const Sdf robe = P(parts.robe), hood = P(parts.hood), nearArm = P(parts.nearArm), glove = P(parts.glove);
    const Sdf farArm = P(parts.farArm), scarf = P(parts.scarf), staff = P(parts.staff), orb = P(parts.orb);
    const Sdf feet = P(parts.feet), farFoot = P(parts.farFoot), wings = P(parts.wings);
    const Vec2 lightDir{2, 2.5f};

    Canvas figure(kWidth, kHeight);
    if (pose.wings >= 0) {
        figure.Glow(wings, 10, WithAlpha(kLight, 0.5f));
        figure.Fill(wings, kWing);
        figure.Rim(wings, {0, -2}, WithAlpha(Hex(0xffc850), 0.8f));
    }
    figure.Outline(UnionOf({scarf, farArm, farFoot}), 1.3f, kLine);
    figure.Fill(scarf, kScarf);
    figure.Rim(scarf, {0, 2}, kScarfRim);
    figure.Fill(farArm, kRobeFar);
    figure.Fill(farFoot, Mix(kBoot, kHollow, 0.5f));
    figure.Outline(UnionOf({robe, hood, feet}), 1.4f, kLine);
    figure.Fill(feet, kBoot);
    figure.Fill(robe, kRobe);
    figure.Fill(P(parts.trim), kTrim);
    figure.Rim(robe, lightDir, kRim);
    figure.Fill(hood, kHood);
    figure.Rim(hood, lightDir, kRim);
    figure.Fill(P(parts.hollow), kHollow);
    const Sdf mask = P(parts.mask);
    figure.Glow(mask, 4, kMaskGlow);
    figure.Fill(mask, kMask);
    figure.Fill(P(parts.eyes), kMaskEyes);
    figure.Fill(P(parts.mark), kTrim);
    figure.Outline(staff, 1.1f, kLine);
    figure.Fill(staff, kStaff);
    figure.Rim(staff, {1.5f, 1}, kStaffRim);
    figure.Outline(UnionOf({nearArm, glove}), 1.1f, kLine);
    figure.Fill(nearArm, kRobe);
    figure.Rim(nearArm, lightDir, kRim);
    figure.Fill(glove, kGlove);
    const float light = std::fmin(1.0f, pose.orb);
    figure.Glow(orb, 10 + 10 * pose.orb, WithAlpha(kLight, kLight.a * light));
    figure.Fill(orb, Mix(Hex(0x8a7a50), kOrb, light));
    figure.Fill(P(parts.orbCore), Mix(Hex(0xb0a070), kOrbCore, light));
    const Vec2 oc = at(parts.orbCentre);
    if (pose.orb > 1) {
        // rays when it blazes
        for (int i = 0; i < 8; ++i) {
            const float a = i * 45.0f + 22.5f, len = (i % 2 ? 10 : 15) * (pose.orb - 0.6f);
            const Sdf ray = [oc, a, len](Vec2 p) { return Capsule(p, oc + Polar(a, 8), oc + Polar(a, 8 + len), 1.6f, 0.3f); };
            figure.Fill(ray, WithAlpha(kSpark, 0.9f));
        }
    }
    if (look.beam > 0) {
        // the beam's layers where it leaves the orb: a wide soft halo, a gold body, a white core
        const float w = 3.0f + 1.5f * look.beam;
        const Vec2 end{static_cast<float>(kWidth) + 4, oc.y};
        figure.Glow([=](Vec2 p) { return Capsule(p, oc, end, w, w + 1); }, 8, WithAlpha(kLight, 0.5f));
        figure.Fill([=](Vec2 p) { return Capsule(p, oc, end, w, w + 1); }, Hex(0xffd860, 0.85f));
        figure.Fill([=](Vec2 p) { return Capsule(p, oc, end, w * 0.45f, w * 0.5f); }, kOrbCore);
    }
    if (look.tint.a > 0) figure.Tint(look.tint, look.tint.a);
    figure.Mask([g](Vec2 p) { return g - 2 - p.y; });  // a dropped staff or a fallen body stays above the ground
    if (look.dissolve > 0) figure.Dissolve(look.dissolve, 11, kSpark, 0.4f, 0.35f);

    Canvas out(kWidth, kHeight);
    if (look.shadow > 0)
        out.Fill([&](Vec2 p) { return Ellipse(p, {kX + pose.shift.x, g}, {26 * look.shadow, 4 * look.shadow}); },
                 WithAlpha(kShadow, kShadow.a * look.opacity));
    if (look.pillar > 0) {
        const Sdf column = [&](Vec2 p) { return Capsule(p, {kX, g}, {kX, kHeight - 8.0f}, 16 * look.pillar, 10 * look.pillar); };
        out.Glow(column, 12, WithAlpha(kLight, 0.45f));
        out.Fill(column, WithAlpha(kOrb, 0.55f));
    }
    out.Draw(figure, 0, 0, look.opacity);
    if (look.pillar > 0)
        out.Fill([&](Vec2 p) { return Capsule(p, {kX, g}, {kX, kHeight - 8.0f}, 5 * look.pillar, 3 * look.pillar); },
                 WithAlpha(kOrbCore, 0.8f));
    for (int i = 0; i < look.sparks; ++i) {
        const float a = i * 137.5f;  // spread round the figure without a pattern
        const Vec2 s = Vec2{kX, g + 50} + Vec2{30 * std::cos(a * 3.14159265f / 180), 40 * std::sin(a * 3.14159265f / 180)} +
                       Vec2{0, look.sparkRise * (10.0f + 4 * (i % 3))};
        const float r = 3.5f + (i % 3);
        const Sdf spark = [s, r](Vec2 p) { return Star(p, s, r, 4, 0.05f); };
        out.Glow(spark, 4, WithAlpha(kLight, 0.5f));
        out.Fill(spark, kSpark);
    }
    if (look.stars >= 0) DrawDazedStars(out, at(parts.headCentre) + Vec2{0, 22}, {16, 4.5f}, look.stars, kLine);
    return out;
}

// Every frame of the character, in order: its state, pose and look.
struct DudozFrame {
    const char* state;
    Pose pose;
    Look look;
};

std::vector<DudozFrame> DudozFrames() {
    std::vector<DudozFrame> frames;
    auto add = [&](const char* state, const Pose& pose, const Look& look = {}) { frames.push_back({state, pose, look}); };

    add("Spawn", {}, {.opacity = 0.35f, .tint = Hex(0xffffff, 0.7f), .pillar = 1});
    add("Spawn", {}, {.tint = Hex(0xffffff, 0.2f), .pillar = 0.35f, .sparks = 5});
    add("Idle", {});
    add("Idle", {.shift = {0, -1}, .crouch = 1.5f, .orb = 0.85f, .scarf = 1.2f});
    add("Move", {.shift = {0, 1}, .lean = 6, .step = 1, .hem = 3, .scarf = 2});
    add("Move", {.lean = 6, .step = -1, .hem = -1, .scarf = 3.5f});
    add("Attack", {.lean = 6, .hem = 2, .staff = 55, .hand = {0, 8}, .grip = 20, .orb = 1.3f, .scarf = 2.5f});
    add("Attack", {.lean = 8, .hem = 4, .staff = 57, .hand = {2, 8}, .grip = 20, .orb = 1.6f, .scarf = 4}, {.beam = 2});
    add("Hurt", {.shift = {-4, 0}, .lean = -12, .hem = -3, .headTilt = -10, .staff = 8, .hand = {-4, -2}, .orb = 0.6f,
                 .eyes = Eyes::Shut},
        {.tint = Hex(0xff5a3c, 0.4f)});
    for (float stars : {0.0f, 60.0f})
        add("Stun", {.crouch = 3, .headTilt = 12, .staff = 25, .hand = {0, -4}, .orb = 0.35f, .eyes = Eyes::Dazed, .scarf = 0.5f},
            {.stars = stars});
    const Pose fallen{.lean = 18, .crouch = 10, .headTilt = 25, .staff = 18, .hand = {2, -6}, .orb = 0.25f, .eyes = Eyes::Shut};
    add("Die", fallen);
    // on its back, the staff fallen along it
    add("Die", {.crouch = 2, .headTilt = -8, .staff = 0, .hand = {-4, 4}, .orb = 0.1f, .eyes = Eyes::Shut}, {.turn = 90, .move = {40, 24}, .shadow = 1.6f});
    add("Despawn", {}, {.tint = Hex(0xfff6d0, 0.35f), .sparks = 4, .sparkRise = 0.5f, .dissolve = 0.3f});
    add("Despawn", {}, {.opacity = 0.8f, .tint = Hex(0xfff6d0, 0.6f), .sparks = 6, .sparkRise = 1.5f, .dissolve = 0.65f});
    add("Fly", {.shift = {-6, 10}, .lean = 24, .hem = 9, .staff = 10, .orb = 1, .scarf = 4, .wings = 0, .feet = false}, {.shadow = 0.5f});
    add("Fly", {.shift = {-6, 12}, .lean = 24, .hem = 11, .staff = 10, .orb = 1, .scarf = 5.5f, .wings = 1, .feet = false},
        {.shadow = 0.5f});
    return frames;
}

// The colour map of one frame, laid out like it: white where the sprite keeps
// its own colours, the cloth's colours on the robe, the hood and the sleeves.
Canvas DrawColorMap(const Pose& pose, const Look& look) {
    const float g = 0.08f * kHeight;
    Parts parts = Build(pose, g);
    const Placement lean{.pivot = {kX, g}, .degrees = -pose.lean};
    const Placement lie{.pivot = {kX, g}, .degrees = look.turn, .offset = look.move};
    auto P = [&](const Sdf& s) { return lie.Apply(lean.Apply(s)); };
    constexpr Rgba kKeep = Hex(0xffffff), kClothMap = Hex(0xf4a63c), kHoodMap = Hex(0xe27a26), kSleeveMap = Hex(0xc8641e);
    Canvas map(kWidth, kHeight);
    map.Fill([](Vec2) { return -1.0f; }, kKeep);
    // painted in the order the figure is, so what covers the cloth stays white
    map.Fill(P(parts.farArm), kSleeveMap);
    map.Fill(P(parts.robe), kClothMap);
    map.Fill(P(parts.trim), kKeep);
    map.Fill(P(parts.hood), kHoodMap);
    map.Fill(UnionOf({P(parts.hollow), P(parts.mask), P(parts.staff)}), kKeep);
    map.Fill(P(parts.nearArm), kSleeveMap);
    map.Fill(UnionOf({P(parts.glove), P(parts.orb)}), kKeep);
    return map;
}

}  // namespace

SpriteSet MakeDudoz() {
    SpriteSet set;
    set.name = "Dudoz";
    for (const DudozFrame& f : DudozFrames()) set.frames.push_back({f.state, Draw(f.pose, f.look)});
    return set;
}

SpriteSet MakeDudozColorMap() {
    SpriteSet set;
    set.name = "DudozColorMap";
    set.texturesOnly = true;
    for (const DudozFrame& f : DudozFrames()) set.frames.push_back({f.state, DrawColorMap(f.pose, f.look)});
    return set;
}

}  // namespace spritegen
