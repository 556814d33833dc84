// Controller glyphs: the buttons of a Sony, an Xbox-style and a Nintendo-style
// pad and the keys of a keyboard, each a label or symbol on its button, with a
// lit second frame for the glyphs that animate (content/input/glyphs.json).

#include <cmath>
#include <string>

#include "tools/gen_sprites/Letters.h"
#include "tools/gen_sprites/Sprites.h"

namespace spritegen {

namespace {

constexpr int kSize = 48;
const Vec2 kCentre{24, 24};

float Box(Vec2 p, Vec2 centre, Vec2 half, float radius) {
    const float dx = std::abs(p.x - centre.x) - (half.x - radius), dy = std::abs(p.y - centre.y) - (half.y - radius);
    const float ox = std::max(dx, 0.0f), oy = std::max(dy, 0.0f);
    return std::sqrt(ox * ox + oy * oy) + std::min(std::max(dx, dy), 0.0f) - radius;
}

// A symbol stroked `width` wide (or a label filled) on a body, in the pad's
// dark plastic; the lit frame glows and draws the mark in white.
Canvas PadGlyph(const Sdf& body, const Sdf& mark, float width, Rgba colour, bool lit) {
    Canvas c(kSize, kSize);
    if (lit) c.Glow(body, 3, Hex(0xffffff, 0.6f));
    c.Fill(body, lit ? Hex(0x3a3f4c) : Hex(0x22252e));
    c.Outline(body, 1.5f, Hex(0x0b0c10));
    c.Rim(body, {-0.6f, 0.8f}, Hex(0x6a7080, 0.7f));
    c.Outline(mark, width, lit ? Hex(0xffffff) : colour);
    return c;
}

Canvas Button(const Sdf& symbol, Rgba colour, bool lit) {
    const Sdf disc = [](Vec2 p) { return Circle(p, kCentre, 21); };
    return PadGlyph(disc, symbol, 3, colour, lit);
}

// A round face button with a letter.
Canvas Face(const char* letter, Rgba colour, bool lit) {
    const Sdf disc = [](Vec2 p) { return Circle(p, kCentre, 21); };
    return PadGlyph(disc, Label(letter, kCentre, 3.4f), 0, colour, lit);
}

// A shoulder button (a flat pill) or a trigger (a tall rounded block) with its label.
Canvas Shoulder(const char* label, bool trigger) {
    const Sdf body = trigger ? Sdf([](Vec2 p) { return Box(p, kCentre, {19, 21}, 9); })
                             : Sdf([](Vec2 p) { return Box(p, kCentre, {21, 12}, 8); });
    return PadGlyph(body, Label(label, kCentre, std::string(label).size() > 1 ? 2.6f : 3.0f), 0, Hex(0xe6e8ee), false);
}

// A small round button in the middle of the pad, with a label or a symbol.
Canvas Small(const Sdf& mark, float width) {
    const Sdf disc = [](Vec2 p) { return Circle(p, kCentre, 15); };
    return PadGlyph(disc, mark, width, Hex(0xe6e8ee), false);
}

// The d-pad, the arm `degrees` round from up lit.
Canvas DPad(float degrees) {
    const Sdf cross = [](Vec2 p) { return Union(Box(p, kCentre, {7, 21}, 3), Box(p, kCentre, {21, 7}, 3)); };
    Canvas c(kSize, kSize);
    c.Fill(cross, Hex(0x22252e));
    c.Outline(cross, 1.5f, Hex(0x0b0c10));
    c.Rim(cross, {-0.6f, 0.8f}, Hex(0x6a7080, 0.7f));
    const Vec2 tip = kCentre + Polar(90 - degrees, 15), left = kCentre + Polar(90 - degrees + 28, 7),
               right = kCentre + Polar(90 - degrees - 28, 7);
    const Sdf arrow = [=](Vec2 p) {
        return Union(Union(Capsule(p, tip, left, 1, 1), Capsule(p, left, right, 1, 1)), Capsule(p, right, tip, 1, 1));
    };
    c.Fill(arrow, Hex(0xffffff));
    c.Outline(arrow, 1.2f, Hex(0xffffff));
    return c;
}

// A thumbstick seen from above, "L" or "R" on its cap.
Canvas Stick(const char* side) {
    const Sdf well = [](Vec2 p) { return Circle(p, kCentre, 21); };
    const Sdf cap = [](Vec2 p) { return Circle(p, kCentre, 14); };
    Canvas c(kSize, kSize);
    c.Fill(well, Hex(0x15171d));
    c.Outline(well, 1.5f, Hex(0x0b0c10));
    c.Fill(cap, Hex(0x2c303b));
    c.Rim(cap, {-0.6f, 0.8f}, Hex(0x6a7080, 0.8f));
    c.Fill(Label(side, kCentre, 2.4f), Hex(0xe6e8ee));
    return c;
}

// An arrow pointing `degrees` round from up, for keys and the shift.
Sdf Arrow(float degrees, float length) {
    const Vec2 head = kCentre + Polar(90 - degrees, length / 2), tail = kCentre + Polar(90 - degrees, -length / 2);
    const Vec2 wingA = head + Polar(90 - degrees + 145, 7), wingB = head + Polar(90 - degrees - 145, 7);
    return [=](Vec2 p) {
        return Union(Capsule(p, tail, head, 1, 1), Union(Capsule(p, head, wingA, 1, 1), Capsule(p, head, wingB, 1, 1)));
    };
}

// A key cap; its label or symbol in dark ink, the lit frame brighter and ringed with light.
Canvas Key(const Sdf& mark, float width, bool lit) {
    const Sdf cap = [](Vec2 p) { return Box(p, {24, 25}, {20, 19}, 5); };
    const Sdf side = [](Vec2 p) { return Box(p, {24, 22}, {21, 20}, 6); };
    Canvas c(kSize, kSize);
    if (lit) c.Glow(side, 3, Hex(0xffe9a0, 0.7f));
    c.Fill(side, Hex(0x8a909c));
    c.Outline(side, 1, Hex(0x22252e));
    c.Fill(cap, lit ? Hex(0xffffff) : Hex(0xdde1e8));
    c.Rim(cap, {0.6f, -0.8f}, Hex(0xb0b6c2, 0.8f));
    c.Outline(mark, width, lit ? Hex(0xb86a00) : Hex(0x1c1f26));
    return c;
}
Canvas KeyLabel(const std::string& label, bool lit = false) {
    const float cell = label.size() == 1 ? 3.2f : label.size() == 2 ? 2.6f : 2.0f;
    return Key(Label(label, {24, 25}, cell), 0, lit);
}

void AddDPadAndSticks(SpriteSet& set) {
    const struct {
        const char* name;
        float degrees;
    } arms[] = {{"DPadUp", 0}, {"DPadRight", 90}, {"DPadDown", 180}, {"DPadLeft", 270}};
    for (const auto& a : arms) set.frames.push_back({a.name, DPad(a.degrees)});
    set.frames.push_back({"LeftStick", Stick("L")});
    set.frames.push_back({"RightStick", Stick("R")});
}

SpriteSet GlyphSet(const char* name) {
    SpriteSet set;
    set.name = name;
    set.pivotX = 0.5f;
    set.pivotY = 0.5f;
    return set;
}

}  // namespace

SpriteSet MakeSonyGlyphs() {
    SpriteSet set = GlyphSet("GlyphsSony");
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
    for (const char* s : {"L1", "R1"}) set.frames.push_back({s, Shoulder(s, false)});
    for (const char* s : {"L2", "R2"}) set.frames.push_back({s, Shoulder(s, true)});
    // Options: three bars; Share: a bar over a small cap.
    const Sdf bars = [](Vec2 p) {
        return Union(Capsule(p, {17, 19}, {31, 19}, 0.5f, 0.5f),
                     Union(Capsule(p, {17, 24}, {31, 24}, 0.5f, 0.5f), Capsule(p, {17, 29}, {31, 29}, 0.5f, 0.5f)));
    };
    set.frames.push_back({"Options", Small(bars, 1.2f)});
    set.frames.push_back({"Share", Small(Arrow(0, 14), 0.8f)});
    AddDPadAndSticks(set);
    return set;
}

SpriteSet MakeXboxGlyphs() {
    SpriteSet set = GlyphSet("GlyphsXbox");
    const struct {
        const char* letter;
        uint32_t colour;
    } faces[] = {{"A", 0x62c24e}, {"B", 0xe2483c}, {"X", 0x3f80e4}, {"Y", 0xeac23c}};
    for (const auto& f : faces) set.frames.push_back({f.letter, Face(f.letter, Hex(f.colour), false)});
    set.frames.push_back({"ALit", Face("A", Hex(0x62c24e), true)});
    for (const char* s : {"LB", "RB"}) set.frames.push_back({s, Shoulder(s, false)});
    for (const char* s : {"LT", "RT"}) set.frames.push_back({s, Shoulder(s, true)});
    // View: two overlapping windows; Menu: three bars.
    const Sdf view = [](Vec2 p) {
        return Union(std::abs(Box(p, {21, 27}, {6, 4.5f}, 1)) - 0.6f, std::abs(Box(p, {27, 21}, {6, 4.5f}, 1)) - 0.6f);
    };
    const Sdf menu = [](Vec2 p) {
        return Union(Capsule(p, {18, 19}, {30, 19}, 0.5f, 0.5f),
                     Union(Capsule(p, {18, 24}, {30, 24}, 0.5f, 0.5f), Capsule(p, {18, 29}, {30, 29}, 0.5f, 0.5f)));
    };
    set.frames.push_back({"View", Small(view, 0.6f)});
    set.frames.push_back({"Menu", Small(menu, 1.2f)});
    AddDPadAndSticks(set);
    return set;
}

SpriteSet MakeNintendoGlyphs() {
    SpriteSet set = GlyphSet("GlyphsNintendo");
    // Read by position: B at the bottom, A on the right, Y on the left, X on top.
    for (const char* letter : {"B", "A", "Y", "X"}) set.frames.push_back({letter, Face(letter, Hex(0xf2f2f2), false)});
    set.frames.push_back({"BLit", Face("B", Hex(0xf2f2f2), true)});
    for (const char* s : {"L", "R"}) set.frames.push_back({s, Shoulder(s, false)});
    for (const char* s : {"ZL", "ZR"}) set.frames.push_back({s, Shoulder(s, true)});
    set.frames.push_back({"Minus", Small(Label("-", kCentre, 3), 0)});
    set.frames.push_back({"Plus", Small(Label("+", kCentre, 3), 0)});
    AddDPadAndSticks(set);
    return set;
}

SpriteSet MakeKeyboardGlyphs() {
    SpriteSet set = GlyphSet("GlyphsKeyboard");
    for (char c = 'A'; c <= 'Z'; ++c) set.frames.push_back({std::string(1, c), KeyLabel(std::string(1, c))});
    for (char c = '0'; c <= '9'; ++c) set.frames.push_back({std::string("Digit") + c, KeyLabel(std::string(1, c))});
    set.frames.push_back({"Escape", KeyLabel("ESC")});
    // Space: the bracket under a space; Return: the bent arrow; Shift: a hollow up arrow.
    const Sdf space = [](Vec2 p) {
        return Union(Capsule(p, {13, 20}, {35, 20}, 0.5f, 0.5f),
                     Union(Capsule(p, {13, 20}, {13, 27}, 0.5f, 0.5f), Capsule(p, {35, 20}, {35, 27}, 0.5f, 0.5f)));
    };
    const Sdf ret = [](Vec2 p) {
        return Union(Union(Capsule(p, {33, 33}, {33, 21}, 0.5f, 0.5f), Capsule(p, {33, 21}, {15, 21}, 0.5f, 0.5f)),
                     Union(Capsule(p, {15, 21}, {21, 27}, 0.5f, 0.5f), Capsule(p, {15, 21}, {21, 15}, 0.5f, 0.5f)));
    };
    const Sdf shift = [](Vec2 p) {
        const Vec2 top{24, 36}, l{13, 25}, r{35, 25}, il{19, 25}, ir{29, 25}, bl{19, 15}, br{29, 15};
        float d = Union(Capsule(p, top, l, 0.5f, 0.5f), Capsule(p, top, r, 0.5f, 0.5f));
        d = Union(d, Union(Capsule(p, l, il, 0.5f, 0.5f), Capsule(p, r, ir, 0.5f, 0.5f)));
        d = Union(d, Union(Capsule(p, il, bl, 0.5f, 0.5f), Capsule(p, ir, br, 0.5f, 0.5f)));
        return Union(d, Capsule(p, bl, br, 0.5f, 0.5f));
    };
    set.frames.push_back({"Space", Key(space, 1.2f, false)});
    set.frames.push_back({"Return", Key(ret, 1.2f, false)});
    set.frames.push_back({"ReturnLit", Key(ret, 1.2f, true)});
    set.frames.push_back({"Shift", Key(shift, 0.9f, false)});
    const struct {
        const char* name;
        float degrees;
    } arrows[] = {{"UpArrow", 0}, {"RightArrow", 90}, {"DownArrow", 180}, {"LeftArrow", 270}};
    for (const auto& a : arrows) set.frames.push_back({a.name, Key(Arrow(a.degrees, 20), 1.2f, false)});
    return set;
}

// The mouse's glyphs (shown when the mouse counts as its own model): the
// body seen from above with the button bound filled in light (the left one
// also in a paler frame it alternates with), and the body with four arrows
// for its movement.
SpriteSet MakeMouseGlyphs() {
    SpriteSet set = GlyphSet("GlyphsMouse");
    const Sdf body = [](Vec2 p) { return Box(p, {24, 22}, {13, 19}, 12); };
    auto mouse = [&](int lit, bool moves, Rgba tint = Hex(0xffc24a)) {
        Canvas c(kSize, kSize);
        c.Outline(body, 1.5f, Hex(0x1c1f26));
        c.Fill(body, Hex(0xdde1e8));
        c.Rim(body, {0.6f, -0.8f}, Hex(0xb0b6c2, 0.8f));
        // The split between the buttons and the line under them.
        const Sdf seams = [](Vec2 p) { return Union(Capsule(p, {24, 41}, {24, 27}, 0.7f, 0.7f), Capsule(p, {11, 27}, {37, 27}, 0.7f, 0.7f)); };
        const Sdf left = [&](Vec2 p) { return std::max(body(p), Box(p, {17.5f, 34}, {6.5f, 7}, 1)); };
        const Sdf right = [&](Vec2 p) { return std::max(body(p), Box(p, {30.5f, 34}, {6.5f, 7}, 1)); };
        const Sdf wheel = [](Vec2 p) { return Box(p, {24, 34}, {2.2f, 4.5f}, 2); };
        if (lit == 0) c.Fill(left, tint);
        if (lit == 1) c.Fill(right, tint);
        c.Fill(seams, Hex(0x1c1f26));
        c.Outline(wheel, 0.8f, Hex(0x1c1f26));
        c.Fill(wheel, lit == 2 ? Hex(0xffc24a) : Hex(0x5a606c));
        if (moves)
            for (float a : {0.0f, 90.0f, 180.0f, 270.0f}) {
                const Vec2 tip = Vec2{24, 22} + Polar(90 - a, 21), wa = tip + Polar(90 - a + 145, 5), wb = tip + Polar(90 - a - 145, 5);
                const Sdf arrow = [=](Vec2 p) { return Union(Capsule(p, tip, wa, 1.2f, 1.2f), Capsule(p, tip, wb, 1.2f, 1.2f)); };
                c.Outline(arrow, 0.8f, Hex(0x1c1f26));
                c.Fill(arrow, Hex(0xffc24a));
            }
        return c;
    };
    set.frames.push_back({"LeftButton", mouse(0, false)});
    set.frames.push_back({"LeftButtonLit", mouse(0, false, Hex(0xfff4cc))});
    set.frames.push_back({"RightButton", mouse(1, false)});
    set.frames.push_back({"MiddleButton", mouse(2, false)});
    set.frames.push_back({"Move", mouse(-1, true)});
    return set;
}

}  // namespace spritegen

namespace spritegen {

// The cursors worn in play: a reticle of light, open while aiming (Hover),
// drawn tight and blazing while the beam fires (Pressed). The hot spot is the
// centre (16, 16).
SpriteSet MakeCursors() {
    SpriteSet set = GlyphSet("Cursors");
    const Vec2 centre{16, 16};
    auto reticle = [&](float radius, float gap, Rgba colour, float glow) {
        Canvas c(32, 32);
        const Sdf ring = [=](Vec2 p) { return std::abs(Circle(p, centre, radius)) - 1.0f; };
        const Sdf ticks = [=](Vec2 p) {
            float d = 1e9f;
            for (float a : {0.0f, 90.0f, 180.0f, 270.0f})
                d = Union(d, Capsule(p, centre + Polar(a, gap), centre + Polar(a, 15), 1, 0.6f));
            return d;
        };
        const Sdf dot = [=](Vec2 p) { return Circle(p, centre, 1.6f); };
        c.Glow(ring, glow, WithAlpha(colour, 0.5f));
        c.Outline(ring, 1, Hex(0x10131a, 0.8f));
        c.Outline(ticks, 1, Hex(0x10131a, 0.8f));
        c.Fill(ring, colour);
        c.Fill(ticks, colour);
        c.Fill(dot, Hex(0xffffff));
        return c;
    };
    set.frames.push_back({"AttackHover", reticle(9, 11, Hex(0xffe7a0), 2)});
    set.frames.push_back({"AttackPress", reticle(6, 8, Hex(0xffffff), 4)});
    return set;
}

}  // namespace spritegen
