#pragma once
// Scenes: the names of the scenes the code loads by name.

namespace morvex {

struct Scenes {
    static constexpr const char* system = "System";
    static constexpr const char* screens = "Screens";
    static constexpr const char* game = "Game";
    static constexpr const char* menu = "GateRoom";
    static constexpr const char* templeScene = "Temple";
    static constexpr const char* portalScene = "Portal";
    static constexpr const char* level1 = "Level1";
    static constexpr const char* vault = "DarkVault";
};

}  // namespace morvex
