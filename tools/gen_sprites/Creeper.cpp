// The Creeper: a low, hunched crawler made of darkness, facing right. Spines
// on its back, horns, long clawed arms with the elbows up, a wisp of a tail,
// two burning yellow eyes and a faint purple aura around it all.

#include <cmath>

#include "tools/gen_sprites/Sprites.h"

namespace spritegen {

namespace {

constexpr int kWidth = 176, kHeight = 128;
// Build measures x from here, so a body x of 80 lands on canvas x 88, the middle of the 176 pixel
// canvas and the x that Draw uses as its pivot.
constexpr float kLeft = 8;  // the rest pose's left edge; the canvas centre is under its middle

constexpr Rgba kShadow = Hex(0x000000, 0.35f);
constexpr Rgba kAura = Hex(0x8a4dff, 0.42f);
constexpr Rgba kLine = Hex(0x06030b);
constexpr Rgba kSkin = Hex(0x1c1030);
constexpr Rgba kFarSkin = Hex(0x110920);
constexpr Rgba kRim = Hex(0x6a48a8);
constexpr Rgba kClaw = Hex(0xa892c8);
constexpr Rgba kEye = Hex(0xffd23c);
// The unlit ends of the eye colours: Draw mixes from this toward kEye and kEyeCore by Pose::eyes,
// so 0 leaves both parts of the eye this flat brown.
constexpr Rgba kEyeDim = Hex(0x5a4a30);
constexpr Rgba kEyeCore = Hex(0xfffbe6);
constexpr Rgba kEyeGlow = Hex(0xffa21f, 0.65f);
constexpr Rgba kMouth = Hex(0x9a1440);
constexpr Rgba kMouthGlow = Hex(0xff3a78, 0.5f);
constexpr Rgba kTooth = Hex(0xeee2f6);
constexpr Rgba kSlash = Hex(0xe2d4ff, 0.85f);
constexpr Rgba kBurn = Hex(0xb57cff);

// Offsets from the rest pose, so an empty Pose is the creature at rest. MakeCreeper fills it with
// designated initializers, which must follow declaration order: moving a field here stops those
// calls compiling.
struct Pose {
    Vec2 shift;          // the whole body
    float hump = 0;      // the back raised, pixels
    // Build adds this to the chest and the head alike, so the neck keeps its length. The shoulders
    // don't follow; they move with shift alone.
    float stretch = 0;   // the chest reaching for the head, pixels
    Vec2 head;           // moved from its rest place
    float headTurn = 0;  // degrees; above 0 the muzzle lifts
    float mouth = 0;     // 0 shut .. 1 wide open
    Vec2 nearHand, farHand, nearFoot, farFoot;  // moved from where they rest
    float claws = 0;     // 0 curled .. 1 spread to strike
    float tail = 0;      // swing, -1 .. 1
    float eyes = 1;      // 0 dark .. 1 burning
    float squint = 0;    // 1 shut tight
};

// What is drawn around or over the body.
struct Look {
    float squash = 1;       // flattened onto the ground
    // Above 0 this also turns off the ground shadow and makes Draw cut away what lies below the
    // ground.
    float sink = 0;         // pixels under the ground, rising out of a puddle
    float puddle = 0;       // the darkness it rises from, 0 none .. 1 wide
    // 0 is a real angle, used by the first Stun frame, so "none" has to be negative.
    float stars = -1;       // the dazed stars' turn in degrees, or none
    bool slash = false;     // the claws' swipe
    int howlRings = 0;
    Rgba tint{0, 0, 0, 0};  // a flash over the whole body (alpha: how much)
    float dissolve = 0;     // eaten away into darkness
    float opacity = 1;
    float wisps = 0;        // smoke rising off it, 0 none .. 1 high
};

// The joint of a two-bone limb from `from` to `to`, bent to the left of that
// line (`bend` 1) or to its right (-1).
Vec2 Joint(Vec2 from, Vec2 to, float l1, float l2, float bend) {
    // The law of cosines: `a` is how far along the line the joint's foot lies, `h` how far the
    // joint stands off it. The resting near arm spans (22, -24), about 32.6 long, with bones 17
    // and 21, giving a = 13.9 and h = 9.7. The two ends must differ, as both the length and the
    // reach are divisors.
    const Vec2 d = to - from;
    const float len = std::sqrt(d.x * d.x + d.y * d.y);
    // A target beyond both bones is treated as just within reach, which keeps the limb nearly
    // straight. The caller still draws to the real end, so the second bone stretches to meet it.
    const float reach = std::fmin(len, (l1 + l2) * 0.999f);
    const float a = (l1 * l1 - l2 * l2 + reach * reach) / (2 * reach);
    // The clamp covers ends too close together for the two bone lengths, where the root would
    // otherwise be of a negative number; the joint then falls on the line itself.
    const float h = std::sqrt(std::fmax(0.0f, l1 * l1 - a * a));
    const Vec2 u = d * (1 / len);
    return from + u * a + Vec2{-u.y, u.x} * (h * bend);
}

// Counterclockwise from facing right, in -180 to 180, as y grows upward on these canvases.
float Degrees(Vec2 v) { return std::atan2(v.y, v.x) * 180 / 3.14159265f; }

// A fan of curved talons at the end of a limb pointing along `degrees`.
float Talons(Vec2 p, Vec2 hand, float degrees, float spread, float length, int count) {
    // A distance far outside everything, so the first Union simply takes the first talon.
    float d = 1e9f;
    for (int i = 0; i < count; ++i) {
        // Runs from -0.5 to 0.5 across the fan: three talons with a spread of 50 sit at -25, 0 and
        // 25 degrees. A single talon is handled apart because count - 1 would divide by zero.
        const float t = count == 1 ? 0 : static_cast<float>(i) / (count - 1) - 0.5f;
        const float a = degrees + t * spread;
        const Vec2 mid = hand + Polar(a, length * 0.55f);
        // The outer half turns 45 degrees clockwise from the inner one, which hooks each talon
        // toward the ground when the limb points forward.
        const Vec2 tip = mid + Polar(a - 45, length * 0.5f);
        d = Union(d, Limb(p, {hand, mid, tip}, {2.2f, 1.4f, 0.3f}));
    }
    return d;
}

// Distance fields, negative inside, in canvas pixels before Draw applies its placement. Each holds
// copies of the values it needs, so it stays usable after Build returns and its Pose is gone.
struct Parts {
    Sdf body, head, jaw, mouth, teeth, nearLimbs, nearClaws, farLimbs, farClaws, eyes, eyeCores;
    Vec2 headCentre, mouthPoint;
    float mouthDegrees = 0;
};

// Turns a pose into shapes. `g` is the height of the ground the figure stands on, which Draw
// lowers to sink the whole figure, planted hands and feet included.
Parts Build(const Pose& o, float g) {
    auto at = [o, g](float x, float y) { return Vec2{kLeft + x + o.shift.x, g + y + o.shift.y}; };
    // The hump's centre rises by half of o.hump and its upright radius grows by the other half, so
    // its top climbs the full amount while the belly stays put: a hump of 5 moves both by 2.5.
    const Vec2 hip = at(50, 30), hump = at(72, 40 + o.hump * 0.5f), chest = at(100 + o.stretch, 33);
    const Vec2 headC = at(124 + o.stretch, 30) + o.head;
    const float turn = o.headTurn;
    // Maps face coordinates to the canvas. Horns, muzzle, eyes, upper teeth and the jaw hinge go
    // through it, so they all follow the head's move and turn together.
    auto head = [=](float x, float y) { return headC + Rotate({x, y}, turn); };
    const float tail = o.tail;
    const float humpRise = o.hump;

    Parts parts;
    parts.headCentre = headC;
    parts.body = [=](Vec2 p) {
        float d = Ellipse(p, hump, {34, 24 + humpRise * 0.5f}, 4);
        d = SmoothUnion(d, Ellipse(p, hip, {20, 15}), 8);
        d = SmoothUnion(d, Ellipse(p, chest, {22, 16}, -22), 8);
        d = SmoothUnion(d, Capsule(p, chest, headC, 11, 9), 6);
        d = SmoothUnion(d, Limb(p, {hip + Vec2{-12, 6}, at(24, 45 + tail * 2), at(11, 51 + tail * 4), at(5, 62 + tail * 5)},
                                {8, 4.5f, 2.4f, 0.6f}),
                        4);
        // spines down the hump, leaning back
        const float angles[4] = {142, 117, 92, 67};
        const float lengths[4] = {10, 14, 13, 9};
        for (int i = 0; i < 4; ++i) {
            const float t = angles[i] * 3.14159265f / 180;
            // Each spine starts on an ellipse 3 to 4 pixels inside the hump's own, so its root
            // stays buried as the back rises or drops.
            const Vec2 base = hump + Vec2{30 * std::cos(t), (21 + humpRise * 0.5f) * std::sin(t)};
            d = Union(d, Capsule(p, base, base + Polar(angles[i] + 22, lengths[i] + humpRise * 0.3f), 4.5f, 0.5f));
        }
        return d;
    };
    parts.head = [=](Vec2 p) {
        float d = Ellipse(p, headC, {17, 14}, turn);
        d = SmoothUnion(d, Ellipse(p, head(11, -2), {11, 7.5f}, turn - 8), 4);
        d = Union(d, Capsule(p, head(-5, 10), head(-18, 21), 4, 0.5f));
        d = Union(d, Capsule(p, head(3, 12), head(-4, 26), 3.6f, 0.5f));
        return d;
    };
    const Vec2 hinge = head(0, -5);
    // The jaw swings down 30 degrees at full opening, and the mouth below turns by half of that,
    // so the cavity stays midway between skull and jaw.
    const float jawTurn = turn - o.mouth * 30;
    parts.jaw = [=](Vec2 p) { return Ellipse(p, hinge + Rotate({10, -2}, jawTurn), {11, 4.5f}, jawTurn); };
    const float open = o.mouth;
    parts.mouth = [=](Vec2 p) {
        // A nearly shut mouth is put infinitely far off in effect, since its ellipse would still
        // be 1.5 pixels high either way and show as a slit.
        if (open < 0.05f) return 1e9f;
        return Ellipse(p, hinge + Rotate({11, -1}, turn - open * 15), {11, 1.5f + 5.5f * open}, turn - open * 15);
    };
    const Sdf mouth = parts.mouth;
    parts.teeth = [=](Vec2 p) {
        if (open < 0.05f) return 1e9f;
        float d = 1e9f;
        for (float x : {7.0f, 11.0f, 15.0f, 19.0f}) {
            // The upper tooth hangs from the skull, while the lower one below is placed by jawTurn
            // and drops with the jaw.
            d = Union(d, Capsule(p, head(x, -5), head(x - 0.5f, -9.5f), 1.6f, 0.2f));
            const Vec2 base = hinge + Rotate({x - 1, -3}, jawTurn);
            d = Union(d, Capsule(p, base, base + Rotate({0.5f, 3.5f}, jawTurn), 1.4f, 0.2f));
        }
        // Clipped to the mouth grown by 1.5 pixels, so teeth can't stick out of a half-open one.
        return Intersect(d, mouth(p) - 1.5f);
    };
    parts.mouthPoint = head(20, -6);
    parts.mouthDegrees = turn - open * 15;

    // Limbs: the hands and feet rest on the ground; the body carries the shoulders and hips.
    // A limb with its talons. Arms bend their elbows back, legs their knees forward.
    struct Reach {
        Vec2 root, end;
        float l1, l2, bend, radius, talon;
        int talons;
    };
    // The joint is solved once here and the returned shape keeps its own copy of the Reach, so the
    // per-pixel calls only measure distance.
    auto limb = [](const Reach& r) {
        const Vec2 joint = Joint(r.root, r.end, r.l1, r.l2, r.bend);
        return [=](Vec2 p) { return Limb(p, {r.root, joint, r.end}, {r.radius, r.radius * 0.7f, r.radius * 0.55f}); };
    };
    // The fan opens from 50 to 100 degrees as the claws spread. It is shared by the feet too,
    // whose talons, unlike the hands', keep their length.
    const float spread = 50 + 50 * o.claws;
    auto talons = [spread](const Reach& r) {
        const float along = Degrees(r.end - Joint(r.root, r.end, r.l1, r.l2, r.bend));
        return [=](Vec2 p) { return Talons(p, r.end, along, spread, r.talon, r.talons); };
    };
    // Roots go through `at` and follow the body's shift; ends start from kLeft and g, so hands and
    // feet stay planted when the body moves, and Joint bends the limb to fit. For limbs reaching
    // down, -1 puts the elbow behind and 1 puts the knee in front.
    const Reach nearArm{at(106, 27), Vec2{kLeft + 128, g + 3} + o.nearHand, 17, 21, -1, 6, 9 + 5 * o.claws, 3};
    const Reach farArm{at(96, 31), Vec2{kLeft + 112, g + 4} + o.farHand, 16, 20, -1, 5, 8 + 4 * o.claws, 3};
    const Reach nearLeg{at(58, 24), Vec2{kLeft + 44, g + 3} + o.nearFoot, 16, 18, 1, 7, 7, 2};
    const Reach farLeg{at(46, 28), Vec2{kLeft + 28, g + 4} + o.farFoot, 15, 17, 1, 6, 6, 2};
    auto nearA = limb(nearArm), nearL = limb(nearLeg), farA = limb(farArm), farL = limb(farLeg);
    auto nearAT = talons(nearArm), nearLT = talons(nearLeg), farAT = talons(farArm), farLT = talons(farLeg);
    parts.nearLimbs = [=](Vec2 p) { return Union(nearA(p), nearL(p)); };
    parts.farLimbs = [=](Vec2 p) { return Union(farA(p), farL(p)); };
    parts.nearClaws = [=](Vec2 p) { return Union(nearAT(p), nearLT(p)); };
    parts.farClaws = [=](Vec2 p) { return Union(farAT(p), farLT(p)); };

    // Even a full squint keeps a fifth of the eye's height, leaving a thin slit rather than an
    // ellipse of zero height.
    const float lid = 1 - 0.8f * o.squint;
    parts.eyes = [=](Vec2 p) {
        return Union(Ellipse(p, head(10, 3), {5.4f, 3.2f * lid}, turn - 20), Ellipse(p, head(1.5f, 5.5f), {4, 2.6f * lid}, turn - 20));
    };
    parts.eyeCores = [=](Vec2 p) {
        return Union(Ellipse(p, head(10.5f, 3), {2.4f, 1.3f * lid}, turn - 20), Ellipse(p, head(2, 5.5f), {1.8f, 1.1f * lid}, turn - 20));
    };
    return parts;
}

// Paints the creature on its own canvas from back to front, then lays it over the shadow and
// puddle. Tint, mask, dissolve and opacity therefore act on the creature alone.
Canvas Draw(const Pose& pose, const Look& look = {}) {
    const float g = 0.08f * kHeight;
    Parts parts = Build(pose, g - look.sink);
    const Placement place{.pivot = {kWidth / 2.0f, g}, .squash = look.squash};
    auto P = [&](const Sdf& s) { return place.Apply(s); };
    const Sdf body = P(parts.body), head = P(UnionOf({parts.head, parts.jaw})), jaw = P(parts.jaw);
    const Sdf nearLimbs = P(parts.nearLimbs), nearClaws = P(parts.nearClaws), farLimbs = P(parts.farLimbs);
    const Sdf farClaws = P(parts.farClaws);
    const Sdf silhouette = UnionOf({body, head, P(parts.mouth), nearLimbs, nearClaws, farLimbs, farClaws});

    Canvas figure(kWidth, kHeight);
    figure.Glow(silhouette, 12, kAura);
    figure.Outline(UnionOf({farLimbs, farClaws}), 1.2f, kLine);
    figure.Fill(farLimbs, kFarSkin);
    figure.Fill(farClaws, Mix(kClaw, kFarSkin, 0.45f));
    // One outline round the union leaves no lines where the near parts meet. The fills that follow
    // cover its inner side, so jaw and near limbs get outlines of their own later.
    figure.Outline(UnionOf({body, head, P(parts.mouth), nearLimbs, nearClaws}), 1.5f, kLine);
    figure.Fill(body, kSkin);
    figure.Rim(body, {0, 3}, kRim);
    figure.Fill(P(parts.mouth), kMouth);
    // Adding 3 shrinks the shape by 3 pixels, so the glow starts inside the mouth instead of at
    // its lip.
    figure.Glow([&](Vec2 p) { return P(parts.mouth)(p) + 3; }, 4, kMouthGlow);
    figure.Fill(P(parts.teeth), kTooth);
    // Painted after the mouth and teeth, so the skull, and then the jaw, hide the tooth roots and
    // the cavity's edges.
    figure.Fill(P(parts.head), kSkin);
    figure.Rim(P(parts.head), {-1, 2.5f}, kRim);
    figure.Outline(jaw, 0.8f, kLine);
    figure.Fill(jaw, kSkin);
    figure.Rim(jaw, {0, 1.5f}, Mix(kSkin, kRim, 0.6f));
    figure.Outline(nearLimbs, 1.0f, kLine);
    figure.Fill(nearLimbs, kSkin);
    figure.Rim(nearLimbs, {0, 2}, kRim);
    figure.Fill(nearClaws, kClaw);
    // The eyes come after the near limbs, so a raised arm can't cover them.
    const Sdf eyes = P(parts.eyes);
    figure.Glow(eyes, 7, WithAlpha(kEyeGlow, kEyeGlow.a * pose.eyes));
    figure.Fill(eyes, Mix(kEyeDim, kEye, pose.eyes));
    figure.Fill(P(parts.eyeCores), Mix(kEyeDim, kEyeCore, pose.eyes));

    if (look.slash) {
        const Vec2 c{kLeft + 122, g + 30};
        const Sdf arc = [c](Vec2 p) {
            const float crescent = Subtract(Circle(p, c, 28), Circle(p, c + Vec2{-7, 5}, 27));
            return Intersect(crescent, c.y + 26 - p.y);
        };
        figure.Glow(arc, 5, WithAlpha(kAura, 0.5f));
        figure.Fill(arc, kSlash);
    }
    for (int i = 1; i <= look.howlRings; ++i) {
        const Vec2 m = place.Map(parts.mouthPoint), dir = Polar(parts.mouthDegrees, 1);
        const float r = 7.0f * i;
        // Keeps the part of the ring within 0.75 r of its foremost point, an arc of about 88
        // degrees facing where the mouth points. The rings have radii 7, 14 and 21 and alphas 0.7,
        // 0.5 and 0.3; a fifth would have a negative alpha.
        const Sdf ring = [m, dir, r](Vec2 p) { return Intersect(std::abs(Circle(p, m, r)) - 1.3f, Circle(p, m + dir * r, r * 0.75f)); };
        figure.Fill(ring, WithAlpha(kRim, 0.9f - 0.2f * i));
    }
    if (look.tint.a > 0) figure.Tint(look.tint, look.tint.a);
    // Keeps only what stands above one pixel below the ground line, so the sunken part doesn't
    // show beneath the puddle.
    if (look.sink > 0) figure.Mask([g](Vec2 p) { return g - 1 - p.y; });
    if (look.dissolve > 0) figure.Dissolve(look.dissolve, 7, kBurn, 0.35f);

    Canvas out(kWidth, kHeight);
    // The shadow trails the body at half its shift and narrows as the figure fades: at opacity 0.6
    // its half-width is 36 instead of 60.
    if (look.sink <= 0) out.Fill([&](Vec2 p) { return Ellipse(p, {kLeft + 76 + pose.shift.x * 0.5f, g}, {60 * look.opacity, 5}); }, kShadow);
    if (look.puddle > 0) {
        const Sdf pool = [&](Vec2 p) { return Ellipse(p, {kLeft + 76, g}, {56 * look.puddle, 8 * look.puddle}); };
        out.Glow(pool, 8, kAura);
        out.Fill(pool, kFarSkin);
    }
    out.Draw(figure, 0, 0, look.opacity);
    if (look.puddle > 0) {
        // The puddle's front lip, over the body rising out of it.
        const Sdf lip = [&](Vec2 p) { return Intersect(Ellipse(p, {kLeft + 76, g}, {56 * look.puddle, 8 * look.puddle}), p.y - g); };
        out.Fill(lip, kFarSkin);
        out.Rim(lip, {0, 2}, WithAlpha(kRim, 0.6f));
    }
    // Map carries the head's centre through the same placement as the shapes, so the stars stay
    // over the head as drawn.
    if (look.stars >= 0) DrawDazedStars(out, place.Map(parts.headCentre) + Vec2{-2, 22}, {17, 5}, look.stars, kLine);
    for (int i = 0; i < 5 && look.wisps > 0; ++i) {
        // Smoke height follows wisps, so going from 0.3 to 0.8 over the two Despawn frames lifts
        // each puff 15 pixels. Every second puff sits 8 higher to break up the row.
        const Vec2 w{kLeft + 30 + 22 * i, g + 44 + 30 * look.wisps + 8 * (i % 2)};
        out.Glow([w, i](Vec2 p) { return Circle(p, w, 1.5f + i % 3); }, 5, WithAlpha(kAura, 0.6f));
    }
    return out;
}

// One of four poses a quarter turn apart; a fifth would repeat the first. The near hand pairs with
// the far foot and the far hand with the near foot: frame 1 lifts the first pair, frame 3 the
// second, and frames 0 and 2 have all four down. The back is 2 pixels up in the even frames and 2
// down in the odd ones.
Pose Crawl(int frame) {
    const float phase = frame * 90 * 3.14159265f / 180;
    const float s = std::sin(phase), c = std::cos(phase);
    Pose o;
    o.nearHand = {9 * c, 5 * std::fmax(0.0f, s)};
    o.farHand = {-9 * c, 5 * std::fmax(0.0f, -s)};
    o.nearFoot = {-7 * c, 4 * std::fmax(0.0f, -s)};
    o.farFoot = {7 * c, 4 * std::fmax(0.0f, s)};
    o.shift = {0, 1.5f * std::sin(2 * phase)};
    o.hump = 2 * std::cos(2 * phase);
    o.head = {1, -1 + 1.5f * std::cos(2 * phase)};
    o.tail = s;
    return o;
}

}  // namespace

SpriteSet MakeCreeper() {
    SpriteSet set;
    set.name = "Creeper";
    // Draws the frame at once and appends it, so the order of the calls below is the order of the
    // frames in the set.
    auto add = [&](const char* state, const Pose& pose, const Look& look = {}) { set.frames.push_back({state, Draw(pose, look)}); };

    // The back's top rests about 64 pixels above the ground, so a sink of 30 shows roughly its
    // upper 34 and the next frame's 10 about 54.
    add("Spawn", {.nearHand = {-6, 10}, .farHand = {-2, 6}, .claws = 0.6f}, {.sink = 30, .puddle = 1});
    add("Spawn", {.nearHand = {0, 4}, .claws = 0.3f}, {.sink = 10, .puddle = 0.8f});
    add("Idle", {});
    add("Idle", {.shift = {0, -1.5f}, .hump = 2, .head = {0, -1.5f}, .tail = 0.5f});
    for (int i = 0; i < 4; ++i) add("Move", Crawl(i));
    add("Attack", {.shift = {-6, 2}, .hump = 5, .head = {-4, 5}, .headTurn = 10, .mouth = 0.3f, .nearHand = {-12, 36},
                   .farHand = {-4, 0}, .claws = 1});
    add("Attack", {.shift = {6, -2}, .stretch = 5, .head = {8, 0}, .headTurn = 8, .mouth = 1, .nearHand = {22, 14},
                   .farHand = {10, 6}, .claws = 1});
    add("Attack", {.shift = {8, -3}, .stretch = 4, .head = {10, -4}, .headTurn = -12, .mouth = 0.6f, .nearHand = {14, 2},
                   .farHand = {8, 0}, .claws = 1},
        {.slash = true});
    add("Hurt", {.shift = {-8, 1}, .hump = 3, .head = {-6, 4}, .headTurn = 22, .mouth = 0.5f, .nearHand = {-6, 6}, .eyes = 0.9f,
                 .squint = 1},
        {.tint = Hex(0xe0ccff, 0.4f)});
    // Both frames hold the same pose; only the stars turn.
    for (float stars : {0.0f, 60.0f})
        add("Stun", {.shift = {0, -3}, .hump = -2, .head = {2, -6}, .headTurn = -18, .mouth = 0.15f, .eyes = 0.2f, .squint = 0.4f},
            {.stars = stars});
    const Pose fallen{.shift = {-2, -6}, .hump = -6, .head = {4, -10}, .headTurn = -25, .nearHand = {8, 0}, .farHand = {-6, 0},
                      .eyes = 0.15f, .squint = 0.6f};
    add("Die", fallen);
    // The body repeats the values of `fallen` with the eyes out. Change both together, or the
    // corpse jumps between the two Die frames.
    add("Die", {.shift = {-2, -6}, .hump = -6, .head = {4, -10}, .headTurn = -25, .nearHand = {8, 0}, .farHand = {-6, 0},
                .eyes = 0, .squint = 1},
        {.squash = 0.7f, .dissolve = 0.45f});
    add("Despawn", {}, {.dissolve = 0.35f, .wisps = 0.3f});
    add("Despawn", {}, {.dissolve = 0.7f, .opacity = 0.6f, .wisps = 0.8f});
    add("Howl", {.shift = {-2, 4}, .hump = 3, .head = {-2, 14}, .headTurn = 30, .mouth = 0.6f, .nearHand = {-4, 0}}, {.howlRings = 1});
    add("Howl", {.shift = {-3, 6}, .hump = 4, .head = {-4, 20}, .headTurn = 45, .mouth = 1, .nearHand = {-4, 0}}, {.howlRings = 3});
    // The self glow: a soft white halo around the crouching body, coloured by the body's glow colour.
    Canvas glow(kWidth, kHeight);
    // Set in canvas coordinates, apart from any pose. Half-width 56 plus the 24 pixel glow reaches
    // 80 of the 88 pixels to either side, so the halo fades out before the canvas's left and right
    // edges.
    const Sdf halo = [](Vec2 p) { return Ellipse(p, {kWidth * 0.5f, 44}, {56, 30}); };
    glow.Fill(halo, Hex(0xffffff, 0.3f));
    glow.Glow(halo, 24, Hex(0xffffff, 0.85f));
    set.frames.push_back({"Glow", std::move(glow)});
    return set;
}

}  // namespace spritegen
