// The score's sprites: the score orb's head, a four-pointed spark of light in
// a ring so a flying point reads apart from the round spawn orbs, its trail
// bead, and the score display's icon (a ring round a soul spark, whose arc
// the display fills). All white: the orbs' and the display's colours tint
// them.

#include <cmath>

#include "tools/gen_sprites/Sprites.h"

namespace spritegen {

namespace {

constexpr int kSize = 64;
constexpr Vec2 kCentre{kSize * 0.5f, kSize * 0.5f};

Canvas Head() {
    Canvas c(kSize, kSize);
    const Sdf spark = [](Vec2 p) { return Star(p, kCentre, 17, 4, 0.32f, 45); };
    c.Glow(spark, 9, Hex(0xffffff, 0.6f));
    c.Fill(spark, Hex(0xf4f4f4));
    const Sdf ring = [](Vec2 p) { return std::abs(Circle(p, kCentre, 12)) - 1.0f; };
    c.Fill(ring, Hex(0xffffff, 0.5f));
    c.Fill([](Vec2 p) { return Circle(p, kCentre, 4); }, Hex(0xffffff));
    return c;
}

Canvas Bead() {
    Canvas c(kSize, kSize);
    const Sdf bead = [](Vec2 p) { return Star(p, kCentre, 8, 4, 0.4f, 45); };
    c.Glow(bead, 7, Hex(0xffffff, 0.45f));
    c.Fill(bead, Hex(0xe8e8e8, 0.9f));
    return c;
}

Canvas Icon() {
    Canvas c(kSize, kSize);
    const Sdf ring = [](Vec2 p) { return std::abs(Circle(p, kCentre, 26)) - 2.5f; };
    c.Glow(ring, 3, Hex(0xffffff, 0.3f));
    c.Fill(ring, Hex(0xffffff, 0.85f));
    const Sdf spark = [](Vec2 p) { return Star(p, kCentre, 16, 4, 0.35f, 0); };
    c.Glow(spark, 6, Hex(0xffffff, 0.5f));
    c.Fill(spark, Hex(0xffffff));
    return c;
}

}  // namespace

SpriteSet MakeScoreOrb() {
    SpriteSet set;
    set.name = "ScoreOrb";
    set.pivotX = 0.5f;
    set.pivotY = 0.5f;
    set.pixelsPerUnit = 100;
    set.frames.push_back({"Head", Head()});
    set.frames.push_back({"Body", Bead()});
    set.frames.push_back({"Icon", Icon()});
    return set;
}

}  // namespace spritegen
