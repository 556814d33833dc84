// gen_sprites: draws every generated sprite of the default game from code.
//   gen_sprites <content> [--sheet <png> [zoom]]
// Writes render/sprites/<Template>/<State>[N].png and beside each the sprite
// file <State>[N].json naming it; a set of textures only goes under
// render/textures/<Template>, without sprite files. Same bytes on every run
// (no clock, fixed seeds), so the committed files can be checked by running
// it again.
// --sheet also lays every frame out on a dark and a light ground, `zoom`
// pixels per sprite pixel (1: play size), to look at.

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "tools/gen_sprites/Sprites.h"

using namespace spritegen;

namespace {

constexpr int kColumns = 6;
constexpr int kGap = 4;

bool WriteSpriteFile(const std::filesystem::path& path, const std::string& image, const SpriteSet& set) {
    std::ofstream out(path, std::ios::binary);
    char pivot[64];
    std::snprintf(pivot, sizeof pivot, "[%g, %g]", set.pivotX, set.pivotY);
    out << "{\"image\": \"" << image << "\", \"pivot\": " << pivot << ", \"pixelsPerUnit\": " << set.pixelsPerUnit << "}\n";
    return static_cast<bool>(out);
}

// Frame file names in order: "Idle1", "Idle2", "Hurt" ...
std::vector<std::string> FrameNames(const SpriteSet& set) {
    std::vector<std::string> names;
    for (size_t i = 0; i < set.frames.size(); ++i) {
        const std::string& state = set.frames[i].state;
        int count = 0, index = 0;
        for (size_t k = 0; k < set.frames.size(); ++k) {
            if (set.frames[k].state != state) continue;
            ++count;
            if (k <= i) ++index;
        }
        names.push_back(count > 1 ? state + std::to_string(index) : state);
    }
    return names;
}

// Every frame of every set in a grid, once over a night ground and once over a pale one.
Canvas ContactSheet(const std::vector<SpriteSet>& sets, int zoom) {
    int width = 0, height = 0;
    for (const SpriteSet& s : sets) {
        const Canvas& f = s.frames.front().image;
        const int rows = (static_cast<int>(s.frames.size()) + kColumns - 1) / kColumns;
        width = std::max(width, kColumns * (f.Width() * zoom + kGap) + kGap);
        height += 2 * rows * (f.Height() * zoom + kGap) + kGap * 4;
    }
    Canvas sheet(width, height);
    sheet.Fill([](Vec2) { return -1.0f; }, Hex(0x303030));
    int top = height - kGap;
    for (const SpriteSet& s : sets) {
        for (Rgba ground : {Hex(0x161c30), Hex(0xa8b4c4)}) {
            const int cw = s.frames.front().image.Width() * zoom, ch = s.frames.front().image.Height() * zoom;
            for (size_t i = 0; i < s.frames.size(); ++i) {
                const int x = kGap + static_cast<int>(i % kColumns) * (cw + kGap);
                const int y = top - static_cast<int>(i / kColumns + 1) * (ch + kGap);
                const Sdf cell = [=](Vec2 p) { return std::max({x - p.x, p.x - (x + cw), y - p.y, p.y - (y + ch)}); };
                sheet.Fill(cell, ground);
                sheet.Draw(s.frames[i].image, x, y, 1, zoom);
            }
            top -= static_cast<int>((s.frames.size() + kColumns - 1) / kColumns) * (ch + kGap) + kGap;
        }
        top -= kGap * 2;
    }
    return sheet;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2 && argc != 4 && argc != 5) {
        std::fprintf(stderr, "usage: gen_sprites <content> [--sheet <png> [zoom]]\n");
        return 2;
    }
    const std::filesystem::path root = argv[1];
    const std::vector<SpriteSet> sets = {
        MakeCreeper(), MakeDudoz(), MakeArena(), MakeTestDrop(), MakeOrb(), MakeBullet(), MakeFireBall(),
        MakeBomber(), MakeBombExplosion(),
        MakeBuffBurst(), MakeTimeFreeze(),
        MakeRozide(),
        MakeConstrainerBullet(), MakeConstrainerBurst(),
        MakeRozoze(), MakeShockwave(),
        MakeBomb(), MakeTotem(), MakeBonus(), MakeLightBlock(), MakeLifeShard(), MakeSpellUpgradeDrop(),
        MakeSonyGlyphs(), MakeXboxGlyphs(), MakeNintendoGlyphs(), MakeKeyboardGlyphs(), MakeCursors(),
        MakeTouchControls(),
        MakeMouseGlyphs(),
        MakeLightBeam(), MakeLightBeamFX(),
        MakeGateRoomBack(), MakeGateRoomFloor(), MakeGateRoomWall(), MakeGateRoomPillar(), MakeGateRoomCandles(), MakeGateRoomGlow(),
        MakeDudozColorMap(),
        MakeLightBeamCharge(),
        MakePlains(), MakeCandle(),
        MakePlainsSky(), MakePlainsMountains(), MakePlainsHills(), MakePlainsTrees(), MakePlainsGround(),
        MakeLightRepel(), MakeSpellReactions(),
        MakeLightSphere(), MakeLightZone(), MakeLightningStrike(),
        MakePortal(), MakePortalTextures(),
        MakeScoreOrb(),
        MakeTempleBack(), MakeTempleFloor(), MakeTempleColumn(), MakeTempleLedge(), MakeTempleBrazier(),
        MakeSkyBack(), MakeSkyCloud(), MakeSkyIsland(),
        MakeZuvir(), MakePortraits(),
        MakeScreenFade(), MakePlayerDeath(),
        MakeVault(), MakeDangerZone(), MakeArenaPatterns(),
        MakeTakeOff(),
    };
    int failures = 0;
    for (const SpriteSet& set : sets) {
        const std::string folder = (set.texturesOnly ? "render/textures/" : "render/sprites/") + set.name;
        std::filesystem::create_directories(root / folder);
        const std::vector<std::string> names = FrameNames(set);
        for (size_t i = 0; i < set.frames.size(); ++i) {
            const std::string image = folder + "/" + names[i] + ".png";
            if (!set.frames[i].image.SavePng((root / image).string()) ||
                (!set.texturesOnly && !WriteSpriteFile(root / (folder + "/" + names[i] + ".json"), image, set))) {
                std::fprintf(stderr, "gen_sprites: cannot write %s\n", (root / image).c_str());
                ++failures;
            }
        }
    }
    if (argc >= 4) {
        const int zoom = argc == 5 ? std::max(1, std::atoi(argv[4])) : 1;
        if (std::string(argv[2]) != "--sheet" || !ContactSheet(sets, zoom).SavePng(argv[3])) {
            std::fprintf(stderr, "gen_sprites: cannot write the contact sheet %s\n", argv[3]);
            ++failures;
        }
    }
    return failures == 0 ? 0 : 1;
}
