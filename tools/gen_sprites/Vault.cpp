// The hidden vault, where the versus rounds are fought: its backdrop (a
// dark hall of arches lit by violet lamps), the danger zone's wall of red
// light, and the arena patterns, pictures read cell by cell by the run in
// four exact colours only: black a light block, blue an unbreakable one,
// green a player's spawn point, yellow a bonus point; white is empty.

#include <cmath>
#include <string>
#include <vector>

#include "tools/gen_sprites/Sprites.h"

namespace spritegen {

namespace {

// A sprite keeps clear corners: the canvas with its corners rounded off.
Sdf RoundedCanvas(const Canvas& c, float radius) {
    const float w = static_cast<float>(c.Width()), h = static_cast<float>(c.Height());
    return [=](Vec2 p) {
        const float dx = std::max(std::abs(p.x - w / 2) - (w / 2 - radius), 0.0f);
        const float dy = std::max(std::abs(p.y - h / 2) - (h / 2 - radius), 0.0f);
        return std::sqrt(dx * dx + dy * dy) - radius + 0.5f;
    };
}

constexpr int kBackWidth = 1152, kBackHeight = 640;

void DrawBack(Canvas& c) {
    // The hall's depth: bands from a near-black floor up to a violet vault.
    const int bands = 32;
    for (int i = 0; i < bands; ++i) {
        const float y0 = kBackHeight * i / static_cast<float>(bands), y1 = kBackHeight * (i + 1) / static_cast<float>(bands);
        const Sdf band = [=](Vec2 p) { return std::max({-p.x, p.x - kBackWidth, y0 - p.y, p.y - y1}); };
        c.Fill(band, Mix(Hex(0x07060e), Hex(0x231a3d), static_cast<float>(i) / (bands - 1)));
    }
    // Five arches on their pillars, each with a lamp glowing at its keystone.
    for (int i = 0; i < 5; ++i) {
        const float cx = 128 + 224.0f * i;
        const Sdf pillarL = [=](Vec2 p) { return std::max({cx - 92 - p.x, p.x - (cx - 70), 40 - p.y, p.y - 420}); };
        const Sdf pillarR = [=](Vec2 p) { return std::max({cx + 70 - p.x, p.x - (cx + 92), 40 - p.y, p.y - 420}); };
        const Sdf arch = [=](Vec2 p) { return Intersect(std::abs(Circle(p, {cx, 420}, 81)) - 11, 420 - p.y); };
        const Sdf stone = [=](Vec2 p) { return Union(Union(pillarL(p), pillarR(p)), arch(p)); };
        const Sdf opening = [=](Vec2 p) {
            return Union(std::max({cx - 70 - p.x, p.x - (cx + 70), 40 - p.y, p.y - 420}), Intersect(Circle(p, {cx, 420}, 70), 420 - p.y));
        };
        c.Fill(opening, Hex(0x0b0916));
        c.Outline(stone, 2, Hex(0x05040a));
        c.Fill(stone, Hex(0x2e2650));
        c.Rim(stone, {0, 3}, Hex(0x6a5aa8, 0.8f));
        const Sdf lamp = [=](Vec2 p) { return Circle(p, {cx, 470}, 9); };
        c.Glow(lamp, 60, Hex(0x9a6bff, 0.35f));
        c.Fill(lamp, Hex(0xd9c8ff));
    }
    // The floor the rounds are fought on.
    const Sdf floor = [](Vec2 p) { return std::max({-p.x, p.x - kBackWidth, -p.y, p.y - 40}); };
    c.Fill(floor, Hex(0x140f24));
    const Sdf edge = [](Vec2 p) { return std::max({-p.x, p.x - kBackWidth, 38 - p.y, p.y - 42}); };
    c.Fill(edge, Hex(0x8c74e0, 0.7f));
    c.Mask(RoundedCanvas(c, 6));
}

// The zone: a tall wall of red light, brightest at its core, with bright
// ripples running up it, `phase` shifting them between the two frames.
void DrawZone(Canvas& c, float phase) {
    const float w = static_cast<float>(c.Width()), h = static_cast<float>(c.Height()), mid = w / 2;
    const Sdf wall = [=](Vec2 p) { return std::max({mid - 18 - p.x, p.x - (mid + 18), 4 - p.y, p.y - (h - 4)}); };
    c.Glow(wall, 26, Hex(0xff2a4a, 0.5f));
    c.Fill(wall, Hex(0xb3122e, 0.85f));
    const Sdf core = [=](Vec2 p) { return std::max({mid - 5 - p.x, p.x - (mid + 5), 4 - p.y, p.y - (h - 4)}); };
    c.Fill(core, Hex(0xffb0bc));
    for (int i = 0; i < 10; ++i) {
        const float y = std::fmod(40 + 64.0f * i + phase * 32, h - 20);
        const Sdf ripple = [=](Vec2 p) { return Ellipse(p, {mid, y}, {16, 5}); };
        c.Fill(ripple, Hex(0xffe0e6, 0.7f));
    }
    c.Mask(RoundedCanvas(c, 6));
}

// Arena patterns, top row first; 24 x 13 cells each. Each keeps a yellow
// (bonus) point on either side of the middle: the generator picks a side first.
const std::vector<std::vector<std::string>> kPatterns = {
    {
        "........................",
        "..B..................B..",
        "........#......#........",
        ".P....###......###....P.",
        "......#..........#......",
        "..........Y..Y..........",
        "....BB....####....BB....",
        "........................",
        "...##..............##...",
        ".P.#.......BB.......#.P.",
        "...#................#...",
        ".........#....#.........",
        "........................",
    },
    {
        "........................",
        ".P.....#..........#...P.",
        "......###..Y.....###....",
        ".......#..........#.....",
        "...B................B...",
        "...B....########....B...",
        "...B.......BB.......B...",
        "...B....########....B...",
        "...B................B...",
        ".......#..........#.....",
        "......###.....Y..###....",
        ".P.....#..........#...P.",
        "........................",
    },
    {
        "........................",
        ".P..#.............#..P..",
        "....#....BBBBBB...#.....",
        "....#.............#.....",
        "........#.......#.......",
        "..###...#..Y....#...###.",
        "........................",
        "..###...#.......#...###.",
        "........#...Y...#.......",
        "....#.............#.....",
        "....#....BBBBBB...#.....",
        ".P..#.............#..P..",
        "........................",
    },
};

Canvas PatternImage(const std::vector<std::string>& rows) {
    const int h = static_cast<int>(rows.size()), w = static_cast<int>(rows.front().size());
    Canvas c(w, h);
    for (int r = 0; r < h; ++r)
        for (int x = 0; x < w; ++x) {
            const char k = rows[static_cast<size_t>(r)][static_cast<size_t>(x)];
            const Rgba colour = k == '#' ? Rgba{0, 0, 0, 1}
                                : k == 'B' ? Rgba{0, 0, 1, 1}
                                : k == 'P' ? Rgba{0, 1, 0, 1}
                                : k == 'Y' ? Rgba{1, 1, 0, 1}
                                           : Rgba{1, 1, 1, 1};
            const float y = static_cast<float>(h - 1 - r);
            // Far inside one pixel and far outside the others: exact colours, no edge blend.
            const Sdf cell = [=](Vec2 p) { return std::max({x - p.x, p.x - (x + 1), y - p.y, p.y - (y + 1)}) * 100; };
            c.Fill(cell, colour);
        }
    return c;
}

}  // namespace

SpriteSet MakeVault() {
    SpriteSet set;
    set.name = "Vault";
    set.pivotX = 0.5f;
    set.pivotY = 0.5f;
    set.pixelsPerUnit = 64;
    Canvas back(kBackWidth, kBackHeight);
    DrawBack(back);
    set.frames.push_back({"Back", back});
    return set;
}

SpriteSet MakeDangerZone() {
    SpriteSet set;
    set.name = "DangerZone";
    set.pivotX = 0.5f;
    set.pivotY = 0.5f;
    set.pixelsPerUnit = 64;
    for (float phase : {0.0f, 1.0f}) {
        Canvas zone(64, 640);
        DrawZone(zone, phase);
        set.frames.push_back({"Idle", zone});
    }
    return set;
}

SpriteSet MakeArenaPatterns() {
    SpriteSet set;
    set.name = "ArenaPatterns";
    set.texturesOnly = true;
    for (const auto& rows : kPatterns) set.frames.push_back({"Pattern", PatternImage(rows)});
    // The vault's portal preview: the backdrop's middle arches.
    Canvas preview(256, 256);
    Canvas back(kBackWidth, kBackHeight);
    DrawBack(back);
    preview.Draw(back, -448, -192);
    set.frames.push_back({"Preview", preview});
    return set;
}

}  // namespace spritegen
