/*
 * Produces repeatable random numbers from 128 bits of state held in four words. Seed expands one
 * 64-bit seed into that state, NextUInt advances it, and the ranges, circle points and GUIDs all
 * draw from NextUInt, so the order of calls decides what each caller gets.
 */
#include "engine/core/Random.h"

#include <cmath>

#include "engine/core/Statics.h"

namespace engine {

namespace {
// Advances x through the reference, so successive calls yield different words from one seed.
uint64_t SplitMix(uint64_t& x) {
    uint64_t z = (x += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}
uint32_t Rotl(uint32_t x, int k) { return (x << k) | (x >> (32 - k)); }
}  // namespace

Random::Random(uint64_t seed) { Seed(seed); }

void Random::Seed(uint64_t seed) {
    uint64_t x = seed;
    uint64_t a = SplitMix(x), b = SplitMix(x);
    s_[0] = static_cast<uint32_t>(a);
    s_[1] = static_cast<uint32_t>(a >> 32);
    s_[2] = static_cast<uint32_t>(b);
    s_[3] = static_cast<uint32_t>(b >> 32);
    // Shifts, xors and rotations turn an all-zero state into itself, which would return 0 forever.
    if ((s_[0] | s_[1] | s_[2] | s_[3]) == 0) s_[0] = 1;
}

uint32_t Random::NextUInt() {
    uint32_t result = Rotl(s_[1] * 5, 7) * 9;
    uint32_t t = s_[1] << 9;
    s_[2] ^= s_[0];
    s_[3] ^= s_[1];
    s_[1] ^= s_[2];
    s_[0] ^= s_[3];
    s_[2] ^= t;
    s_[3] = Rotl(s_[3], 11);
    return result;
}

double Random::NextDouble() { return NextUInt() / 4294967296.0; }

int Random::Range(int a, int b) {
    if (b <= a) return a;
    // Widened before subtracting, because the distance between two ints can exceed an int.
    uint64_t span = static_cast<uint64_t>(static_cast<int64_t>(b) - a);
    // Rejection keeps every value equally likely.
    uint64_t limit = (0x100000000ull / span) * span;
    // With a span of 10 the limit is 4294967290; the six draws from there up are repeated, since
    // they would favour remainders 0 to 5.
    uint64_t v;
    do v = NextUInt();
    while (v >= limit);
    return static_cast<int>(a + static_cast<int64_t>(v % span));
}

float Random::Range(float a, float b) {
    // Inclusive of both ends: divide by 2^32 - 1.
    double t = NextUInt() / 4294967295.0;
    return static_cast<float>(a + (b - a) * t);
}

Vector2 Random::InsideUnitCircle() {
    double angle = NextDouble() * 2.0 * 3.14159265358979323846;
    // Area grows with the square of the radius, so the root stops points from crowding the centre:
    // a draw of 0.25 gives radius 0.5, which encloses a quarter of the area.
    double radius = std::sqrt(NextDouble());
    return {static_cast<float>(std::cos(angle) * radius), static_cast<float>(std::sin(angle) * radius)};
}

std::array<uint8_t, 16> Random::NewGuid() {
    std::array<uint8_t, 16> g{};
    for (int i = 0; i < 16; i += 4) {
        uint32_t v = NextUInt();
        for (int k = 0; k < 4; ++k) g[i + k] = static_cast<uint8_t>(v >> (8 * k));
    }
    g[7] = static_cast<uint8_t>((g[7] & 0x0F) | 0x40);  // version 4 (in the GUID's little-endian third field)
    g[8] = static_cast<uint8_t>((g[8] & 0x3F) | 0x80);  // variant
    return g;
}

Random& Random::Global() {
    static Random global;
    static StaticReset reset{"Random", [] { global.Seed(0x4D6F72766578ull); }};
    return global;
}

}  // namespace engine
