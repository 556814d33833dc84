// The screen's own looks and the death of a player: the two looks of a fade
// layer (a plain white square, and a frame round a clear middle whose edge
// darkens softly into the screen's corners), stretched over the interface
// camera's view and tinted by the fade; and the burst of light a player
// leaves when it dies, white so the player's colour tints it.

#include <algorithm>
#include <cmath>

#include "tools/gen_sprites/Sprites.h"

namespace spritegen {

namespace {

constexpr int kScreenSize = 128;  // one unit, stretched over the view
constexpr int kDeathSize = 256;   // two units, pivot in the middle
constexpr Rgba kWhite = Hex(0xffffff);
constexpr Rgba kHalo = Hex(0xffffff, 0.35f);

// The rounded middle a hollowed layer leaves clear.
float Middle(Vec2 p) {
    const float half = kScreenSize * 0.5f, inner = half * 0.62f, round = half * 0.3f;
    const float dx = std::max(std::abs(p.x - half) - (inner - round), 0.0f);
    const float dy = std::max(std::abs(p.y - half) - (inner - round), 0.0f);
    return std::sqrt(dx * dx + dy * dy) - round;
}

Canvas Filled() {
    Canvas c(kScreenSize, kScreenSize);
    c.Fill([](Vec2) { return -1.0f; }, kWhite);
    return c;
}

// Opaque at the edges, clear from the middle's rim inwards.
Canvas Hollowed() {
    Canvas c(kScreenSize, kScreenSize);
    const float reach = kScreenSize * 0.2f;
    c.Glow([reach](Vec2 p) { return -Middle(p) + reach; }, reach, kWhite);
    return c;
}

// `t` 0..1: the flash at the heart, the ring opening, the rays and motes
// flying out and fading.
Canvas DeathBurst(float t) {
    Canvas c(kDeathSize, kDeathSize);
    const Vec2 centre{kDeathSize * 0.5f, kDeathSize * 0.5f};
    const float fade = 1 - 0.75f * t;
    const float ring = 22 + 80 * t;
    const Sdf core = [=](Vec2 p) { return Circle(p, centre, 26 * (1 - 0.6f * t)); };
    c.Glow(core, 30, WithAlpha(kHalo, 0.5f * fade));
    c.Fill(core, WithAlpha(kWhite, 0.9f * fade));
    const Sdf band = [=](Vec2 p) { return std::abs(Circle(p, centre, ring)) - (5 - 3 * t); };
    c.Glow(band, 12, WithAlpha(kHalo, fade));
    c.Fill(band, WithAlpha(kWhite, 0.85f * fade));
    for (int i = 0; i < 8; ++i) {
        const float a = 45.0f * static_cast<float>(i) + 22.5f;
        const Vec2 from = centre + Polar(a, 14 + 40 * t), to = centre + Polar(a, 40 + 80 * t);
        c.Fill([=](Vec2 p) { return Capsule(p, from, to, 4 * fade, 0.5f); }, WithAlpha(kWhite, 0.8f * fade));
    }
    for (int i = 0; i < 12; ++i) {
        const float a = 30.0f * static_cast<float>(i) + 7 * std::sin(static_cast<float>(i) * 2.3f);
        const Vec2 at = centre + Polar(a, 30 + (90 + 8 * std::cos(static_cast<float>(i))) * t);
        const Sdf mote = [=](Vec2 p) { return Circle(p, at, 4 - 2 * t); };
        c.Glow(mote, 6, WithAlpha(kHalo, fade));
        c.Fill(mote, WithAlpha(kWhite, fade));
    }
    return c;
}

}  // namespace

SpriteSet MakeScreenFade() {
    SpriteSet set;
    set.name = "ScreenFade";
    set.texturesOnly = true;  // full-screen looks, made sprites by the cutscene manager
    set.pivotX = 0.5f;
    set.pivotY = 0.5f;
    set.pixelsPerUnit = kScreenSize;
    set.frames.push_back({"Filled", Filled()});
    set.frames.push_back({"Hollowed", Hollowed()});
    return set;
}

SpriteSet MakePlayerDeath() {
    SpriteSet set;
    set.name = "PlayerDeath";
    set.pivotX = 0.5f;
    set.pivotY = 0.5f;
    set.pixelsPerUnit = kDeathSize / 2;
    set.frames.push_back({"Burst", DeathBurst(0)});
    set.frames.push_back({"Burst", DeathBurst(0.4f)});
    set.frames.push_back({"Burst", DeathBurst(0.75f)});
    set.frames.push_back({"Burst", DeathBurst(1)});
    return set;
}

}  // namespace spritegen
