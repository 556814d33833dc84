// Controller glyphs: the face buttons of a Sony pad as their four symbols on
// a dark round button, each with a lit second frame for animated glyphs.

#include <cmath>
#include <string>

#include "tools/gen_sprites/Sprites.h"

namespace spritegen {

namespace {

constexpr int kSize = 48;
const Vec2 kCentre{24, 24};

Canvas Button(const Sdf& symbol, Rgba colour, bool lit) {
    Canvas c(kSize, kSize);
    const Sdf disc = [](Vec2 p) { return Circle(p, kCentre, 21); };
    if (lit) c.Glow(disc, 3, Hex(0xffffff, 0.6f));
    c.Fill(disc, lit ? Hex(0x3a3f4c) : Hex(0x22252e));
    c.Outline(disc, 1.5f, Hex(0x0b0c10));
    c.Rim(disc, {-0.6f, 0.8f}, Hex(0x6a7080, 0.7f));
    c.Outline(symbol, 3, lit ? Hex(0xffffff) : colour);
    return c;
}

}  // namespace

SpriteSet MakeSonyGlyphs() {
    SpriteSet set;
    set.name = "GlyphsSony";
    set.pivotX = 0.5f;
    set.pivotY = 0.5f;
    const Sdf cross = [](Vec2 p) {
        return Union(Capsule(p, {16, 16}, {32, 32}, 0.5f, 0.5f), Capsule(p, {16, 32}, {32, 16}, 0.5f, 0.5f));
    };
    const Sdf circle = [](Vec2 p) { return std::abs(Circle(p, kCentre, 9)) - 0.5f; };
    const Sdf square = [](Vec2 p) {
        return Union(Union(Capsule(p, {16, 16}, {32, 16}, 0.5f, 0.5f), Capsule(p, {32, 16}, {32, 32}, 0.5f, 0.5f)),
                     Union(Capsule(p, {32, 32}, {16, 32}, 0.5f, 0.5f), Capsule(p, {16, 32}, {16, 16}, 0.5f, 0.5f)));
    };
    const Sdf triangle = [](Vec2 p) {
        return Union(Union(Capsule(p, {15, 17}, {33, 17}, 0.5f, 0.5f), Capsule(p, {33, 17}, {24, 33}, 0.5f, 0.5f)),
                     Capsule(p, {24, 33}, {15, 17}, 0.5f, 0.5f));
    };
    struct Face {
        const char* name;
        const Sdf* symbol;
        uint32_t colour;
    };
    const Face faces[] = {{"Cross", &cross, 0x7cb2e8}, {"Circle", &circle, 0xff6a6a},
                          {"Square", &square, 0xe88ad6}, {"Triangle", &triangle, 0x3fd6b0}};
    for (const Face& f : faces) {
        set.frames.push_back({f.name, Button(*f.symbol, Hex(f.colour), false)});
        set.frames.push_back({std::string(f.name) + "Lit", Button(*f.symbol, Hex(f.colour), true)});
    }
    return set;
}

}  // namespace spritegen
