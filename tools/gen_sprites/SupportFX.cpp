// The monsters' support effects: the buff burst (a ring of rising motes of
// light round the caster) and the time-freeze wave (an icy disc with a clock's
// ticks, drawn at a radius of one unit, which its explosion scales).

#include <cmath>

#include "tools/gen_sprites/Sprites.h"

namespace spritegen {

namespace {

constexpr int kBurstSize = 128;
constexpr Rgba kBuffHalo = Hex(0x9cff7a, 0.35f);
constexpr Rgba kBuffRing = Hex(0x6be08a);
constexpr Rgba kBuffCore = Hex(0xe8ffd8);

// `rise` 0..1 lifts the motes and opens the ring.
Canvas BuffBurst(float rise) {
    Canvas c(kBurstSize, kBurstSize);
    const Vec2 centre{kBurstSize * 0.5f, kBurstSize * 0.5f};
    const float radius = 38 + 12 * rise;
    const Sdf ring = [=](Vec2 p) { return std::abs(Circle(p, centre, radius)) - 3; };
    c.Glow(ring, 14, kBuffHalo);
    c.Fill(ring, WithAlpha(kBuffRing, 0.8f));
    c.Fill([=](Vec2 p) { return std::abs(Circle(p, centre, radius)) - 1; }, kBuffCore);
    for (int i = 0; i < 8; ++i) {
        const float a = 45.0f * static_cast<float>(i) + 20 * rise;
        const Vec2 at = centre + Polar(a, radius - 10 + 6 * std::sin(static_cast<float>(i))) + Vec2{0, -14 * rise};
        const Sdf mote = [=](Vec2 p) { return Circle(p, at, 3.5f); };
        c.Glow(mote, 5, kBuffHalo);
        c.Fill(mote, kBuffCore);
    }
    return c;
}

constexpr int kWaveSize = 128;  // one unit of radius at 64 pixels per unit
constexpr Rgba kFrostHalo = Hex(0x7ad8ff, 0.4f);
constexpr Rgba kFrostDisc = Hex(0x3a6ed8, 0.35f);
constexpr Rgba kFrostRim = Hex(0xbfefff);
constexpr Rgba kFrostTick = Hex(0xffffff);

Canvas FreezeWave() {
    Canvas c(kWaveSize, kWaveSize);
    const Vec2 centre{kWaveSize * 0.5f, kWaveSize * 0.5f};
    const float radius = kWaveSize * 0.5f - 6;
    const Sdf disc = [=](Vec2 p) { return Circle(p, centre, radius); };
    c.Glow(disc, 6, kFrostHalo);
    c.Fill(disc, kFrostDisc);
    c.Fill([=](Vec2 p) { return std::abs(Circle(p, centre, radius)) - 2; }, kFrostRim);
    c.Fill([=](Vec2 p) { return std::abs(Circle(p, centre, radius * 0.55f)) - 1; }, WithAlpha(kFrostRim, 0.6f));
    for (int i = 0; i < 12; ++i) {
        const float a = 30.0f * static_cast<float>(i);
        const float inner = i % 3 == 0 ? radius - 14 : radius - 8;
        c.Fill([=](Vec2 p) { return Capsule(p, centre + Polar(a, inner), centre + Polar(a, radius - 3), 1.5f, 1.5f); }, kFrostTick);
    }
    // The two hands, stopped.
    c.Fill([=](Vec2 p) { return Capsule(p, centre, centre + Polar(0, radius * 0.5f), 2.5f, 1.5f); }, kFrostTick);
    c.Fill([=](Vec2 p) { return Capsule(p, centre, centre + Polar(120, radius * 0.7f), 2, 1); }, kFrostTick);
    return c;
}

}  // namespace

SpriteSet MakeBuffBurst() {
    SpriteSet set;
    set.name = "BuffBurst";
    set.pivotX = 0.5f;
    set.pivotY = 0.5f;
    set.pixelsPerUnit = 100;
    set.frames.push_back({"Burst", BuffBurst(0)});
    set.frames.push_back({"Burst", BuffBurst(0.5f)});
    set.frames.push_back({"Burst", BuffBurst(1)});
    return set;
}

SpriteSet MakeTimeFreeze() {
    SpriteSet set;
    set.name = "TimeFreeze";
    set.pivotX = 0.5f;
    set.pivotY = 0.5f;
    set.pixelsPerUnit = kWaveSize / 2;
    set.frames.push_back({"Wave", FreezeWave()});
    return set;
}

}  // namespace spritegen
