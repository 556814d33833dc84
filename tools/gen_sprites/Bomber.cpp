// The Bomber: a bloated ball of darkness on stubby legs, its hide split by
// cracks of molten orange light and a fuse-horn sparking on top, so that it
// reads as something not to let close. Its fuse frames swell and blaze; its
// death frames are the last flash before the blast. The explosion set is the
// effect that hangs on it while armed and the blast itself.

#include <cmath>

#include "tools/gen_sprites/Sprites.h"

namespace spritegen {

namespace {

constexpr int kWidth = 144, kHeight = 144;
constexpr float kX = kWidth / 2.0f;

constexpr Rgba kShadow = Hex(0x000000, 0.3f);
constexpr Rgba kLine = Hex(0x120818);
constexpr Rgba kHide = Hex(0x2a1833);
constexpr Rgba kHideLight = Hex(0x4a2c58);
constexpr Rgba kCrack = Hex(0xff7a1a);
constexpr Rgba kCrackHot = Hex(0xffe27a);
constexpr Rgba kEye = Hex(0xfff2a0);
constexpr Rgba kRim = Hex(0x9a70c0, 0.8f);
constexpr Rgba kSpark = Hex(0xfff6c8);
constexpr Rgba kHeat = Hex(0xff8a2a, 0.35f);

struct Look {
    float swell = 1;      // the body's size
    float squash = 1;     // its height against its width
    float heat = 0;       // 0 dull cracks, 1 blazing
    float step = 0;       // degrees of the walk cycle: the legs swing with it
    float lift = 0;       // pixels off the ground
    float lean = 0;       // degrees, forward is right
    float dissolve = 0;   // eaten into smoke
    float stars = -1;     // dazed stars' angle, none below 0
    bool eyeShut = false;
};

Canvas Figure(const SpriteSet& set, const Look& look) {
    Canvas c(kWidth, kHeight);
    const float ground = set.Ground(kHeight);
    c.Fill([=](Vec2 p) { return Ellipse(p, {kX, ground + 2}, {34 * look.swell, 6}); }, kShadow);

    const float r = 30 * look.swell;
    const Vec2 centre{kX, ground + 12 + r * look.squash + look.lift};
    const Sdf body = [=](Vec2 p) { return Ellipse(p, centre, {r, r * look.squash}, look.lean); };
    // Two stubby legs under the belly, swinging opposite each other.
    const float swing = 6 * std::sin(look.step * 3.14159265f / 180);
    const Sdf legs = [=](Vec2 p) {
        return Union(Capsule(p, centre + Vec2{-13, -r * look.squash * 0.6f}, {kX - 15 + swing, ground + 4 + look.lift}, 7, 5),
                     Capsule(p, centre + Vec2{13, -r * look.squash * 0.6f}, {kX + 15 - swing, ground + 4 + look.lift}, 7, 5));
    };
    // The fuse-horn, bent back, a spark at its tip.
    const Vec2 hornBase = centre + Rotate({-4, r * look.squash * 0.9f}, look.lean);
    const Vec2 hornTip = hornBase + Rotate({-10, 16}, look.lean);
    const Sdf horn = [=](Vec2 p) { return Capsule(p, hornBase, hornTip, 5, 2); };
    const Sdf figure = [=](Vec2 p) { return Union(Union(body(p), legs(p)), horn(p)); };

    Canvas fig(kWidth, kHeight);
    if (look.heat > 0) fig.Glow(body, 10 + 14 * look.heat, WithAlpha(kHeat, kHeat.a * (0.6f + look.heat)));
    fig.Outline(figure, 2.5f, kLine);
    fig.Fill(figure, kHide);
    fig.Fill([=](Vec2 p) { return Intersect(body(p), Circle(p, centre + Vec2{-10, 12}, r * 0.8f)); }, kHideLight);
    // Cracks: thin capsules zig-zagging over the hide, hotter as the fuse burns.
    const Rgba crack = Mix(kCrack, kCrackHot, look.heat);
    const float width = 1.6f + 2.2f * look.heat;
    const Vec2 zig[][3] = {{{-24, -4}, {-12, 4}, {-4, -8}}, {{6, 14}, {16, 4}, {24, 10}}, {{-8, -18}, {4, -10}, {14, -20}}};
    for (const auto& z : zig) {
        const Vec2 a = centre + Rotate(z[0] * look.swell, look.lean), b = centre + Rotate(z[1] * look.swell, look.lean),
                   e = centre + Rotate(z[2] * look.swell, look.lean);
        const Sdf line = [=](Vec2 p) { return Intersect(Union(Capsule(p, a, b, width, width * 0.6f), Capsule(p, b, e, width * 0.6f, 0.5f)), body(p)); };
        fig.Glow(line, 3 + 5 * look.heat, WithAlpha(crack, 0.5f));
        fig.Fill(line, crack);
    }
    // One eye, a slit when shut.
    const Vec2 eye = centre + Rotate({12, 8}, look.lean);
    if (look.eyeShut)
        fig.Fill([=](Vec2 p) { return Capsule(p, eye + Vec2{-5, 0}, eye + Vec2{5, 0}, 1.5f, 1.5f); }, kEye);
    else {
        fig.Glow([=](Vec2 p) { return Circle(p, eye, 5); }, 6, WithAlpha(kEye, 0.5f));
        fig.Fill([=](Vec2 p) { return Circle(p, eye, 5); }, kEye);
        fig.Fill([=](Vec2 p) { return Ellipse(p, eye + Vec2{1.5f, 0}, {1.6f, 3.5f}); }, kLine);
    }
    fig.Rim(body, {0, 3}, kRim);
    fig.Glow([=](Vec2 p) { return Circle(p, hornTip, 2); }, 6 + 6 * look.heat, WithAlpha(kSpark, 0.7f));
    fig.Fill([=](Vec2 p) { return Star(p, hornTip, 4 + 3 * look.heat, 4, 0.3f, 20 * look.heat); }, kSpark);

    if (look.dissolve > 0) fig.Dissolve(look.dissolve, 0xb0b0u, kCrackHot, 0.3f);
    c.Draw(fig);
    if (look.stars >= 0) DrawDazedStars(c, centre + Vec2{0, r * look.squash + 10}, {18, 5}, look.stars, kLine);
    return c;
}

// What the blast leaves: a scorch on the ground and a few falling cinders.
Canvas Cinders(const SpriteSet& set) {
    Canvas c(kWidth, kHeight);
    const float ground = set.Ground(kHeight);
    c.Fill([=](Vec2 p) { return Ellipse(p, {kX, ground + 2}, {26, 4}); }, Hex(0x1a0c10, 0.7f));
    for (int i = 0; i < 6; ++i) {
        const Vec2 at{kX - 25 + 10.0f * static_cast<float>(i), ground + 8 + 9.0f * static_cast<float>((i * 5) % 4)};
        c.Glow([=](Vec2 p) { return Circle(p, at, 1.5f); }, 4, WithAlpha(kCrack, 0.6f));
        c.Fill([=](Vec2 p) { return Circle(p, at, 2); }, kCrackHot);
    }
    return c;
}

// The explosion effect, drawn white and warm so the tint and the blast colour show.
constexpr int kBlast = 256;

// Armed: a faint ring of heat pulsing round the monster.
Canvas Armed(float pulse) {
    Canvas c(kBlast, kBlast);
    const Vec2 centre{kBlast * 0.5f, kBlast * 0.5f};
    const float radius = 44 + 6 * pulse;
    c.Glow([=](Vec2 p) { return std::fabs(Circle(p, centre, radius)) - 1.5f; }, 10, Hex(0xff9a3a, 0.25f + 0.15f * pulse));
    c.Fill([=](Vec2 p) { return std::fabs(Circle(p, centre, radius)) - 1; }, Hex(0xffc870, 0.6f + 0.2f * pulse));
    return c;
}

// The blast: a ball of fire thrown open, a white-hot core, a shock ring and debris.
Canvas Blast(float open) {
    Canvas c(kBlast, kBlast);
    const Vec2 centre{kBlast * 0.5f, kBlast * 0.5f};
    const float radius = 48 + 64 * open;
    const float fade = 1.1f - open;
    const Sdf ball = [=](Vec2 p) { return Circle(p, centre, radius * (0.85f + 0.15f * std::sin(8 * std::atan2(p.y - centre.y, p.x - centre.x)))); };
    c.Glow(ball, 16, Hex(0xff6a12, 0.5f * fade));
    c.Fill(ball, Hex(0xe8420c, std::fmin(1.0f, fade + 0.1f)));
    c.Fill([=](Vec2 p) { return Circle(p, centre, radius * 0.7f); }, Hex(0xff9a22, std::fmin(1.0f, fade + 0.2f)));
    c.Fill([=](Vec2 p) { return Circle(p, centre, radius * 0.4f * fade); }, Hex(0xfff6d8, fade));
    c.Fill([=](Vec2 p) { return std::fabs(Circle(p, centre, radius + 6)) - 2 * fade; }, Hex(0xffffff, 0.7f * fade));
    for (int i = 0; i < 8; ++i) {
        const Vec2 at = centre + Polar(45.0f * static_cast<float>(i) + 10 * open, radius + 10 + 8 * open);
        c.Fill([=](Vec2 p) { return Star(p, at, 4 * fade + 1, 4, 0.3f, 15.0f * static_cast<float>(i)); }, Hex(0xffd060, fade));
    }
    if (open > 0.6f) c.Dissolve((open - 0.6f) * 1.5f, 0xb1a57u, Hex(0x2a1010), 0);
    return c;
}

}  // namespace

SpriteSet MakeBomber() {
    SpriteSet set;
    set.name = "Bomber";
    set.frames.push_back({"Spawn", Figure(set, {0.5f, 0.6f, 0, 0, 0, 0, 0.4f})});
    set.frames.push_back({"Spawn", Figure(set, {0.85f, 0.85f, 0.2f})});
    set.frames.push_back({"Idle", Figure(set, {1, 1, 0.1f})});
    set.frames.push_back({"Idle", Figure(set, {1.03f, 0.95f, 0.25f})});
    for (int i = 0; i < 4; ++i)
        set.frames.push_back({"Move", Figure(set, {1, 1, 0.15f, 90.0f * static_cast<float>(i), i % 2 ? 3.0f : 0.0f, 8})});
    set.frames.push_back({"Fuse", Figure(set, {1.12f, 0.92f, 0.8f})});
    set.frames.push_back({"Fuse", Figure(set, {1.2f, 1.0f, 1})});
    set.frames.push_back({"Hurt", Figure(set, {0.95f, 0.85f, 0.5f, 0, 0, -14, 0, -1, true})});
    set.frames.push_back({"Stun", Figure(set, {1, 0.9f, 0, 0, 0, 0, 0, 0, true})});
    set.frames.push_back({"Stun", Figure(set, {1, 0.9f, 0, 0, 0, 0, 0, 120, true})});
    set.frames.push_back({"Die", Figure(set, {1.3f, 1.05f, 1, 0, 0, 0, 0, -1, true})});
    set.frames.push_back({"Die", Figure(set, {1.4f, 1.1f, 1, 0, 0, 0, 0.6f, -1, true})});
    set.frames.push_back({"Die", Cinders(set)});  // blown away: a few cinders left
    set.frames.push_back({"Despawn", Figure(set, {1, 1, 0, 0, 0, 0, 0.35f})});
    set.frames.push_back({"Despawn", Figure(set, {1, 1, 0, 0, 0, 0, 0.7f})});
    // The self glow: a soft white halo round the body, coloured by the body's glow colour.
    Canvas glow(kWidth, kHeight);
    const Sdf halo = [&set](Vec2 p) { return Circle(p, {kX, set.Ground(kHeight) + 42}, 34); };
    glow.Fill(halo, Hex(0xffffff, 0.3f));
    glow.Glow(halo, 22, Hex(0xffffff, 0.85f));
    set.frames.push_back({"Glow", std::move(glow)});
    return set;
}

SpriteSet MakeBombExplosion() {
    SpriteSet set;
    set.name = "BombExplosion";
    set.pivotX = 0.5f;
    set.pivotY = 0.5f;
    set.frames.push_back({"Armed", Armed(0)});
    set.frames.push_back({"Armed", Armed(1)});
    set.frames.push_back({"Blast", Blast(0)});
    set.frames.push_back({"Blast", Blast(0.4f)});
    set.frames.push_back({"Blast", Blast(0.8f)});
    return set;
}

}  // namespace spritegen
