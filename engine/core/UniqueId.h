#pragma once
// UniqueId: numbers and GUIDs that must differ from one install and one run
// to the next (the local user id, save slots, temporary file names). They
// come from the operating system's entropy (getrandom), never from Random:
// the game's random source starts from the same seed on every fresh install,
// so it would hand every player the same "unique" id. Play keeps drawing from
// Random, seeded and injectable. Safe to call from any thread.

#include <array>
#include <cstdint>
#include <span>

namespace engine {

class UniqueId {
public:
    // 16 bytes laid out as a version-4 GUID (as Random::NewGuid lays them out).
    static std::array<uint8_t, 16> NewGuid();
    // Whole number in [a, b), every value equally likely; a when b <= a.
    static int Range(int a, int b);
    // Fills `bytes` from the system's entropy.
    static void Fill(std::span<uint8_t> bytes);
};

}  // namespace engine
