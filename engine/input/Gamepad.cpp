/*
 * Translates gamepad buttons, axes and pad types to and from their text names, and groups pad
 * types into families. Buttons and axes use tables indexed by enum value, which the reverse
 * lookups scan; pad types use a switch, which their reverse lookup calls for each candidate value.
 */
#include "engine/input/Gamepad.h"

namespace engine::input {

namespace {
// Entries must stay in GamepadButton order, since the enum value is the index: DPadUp is 11 and
// reads the twelfth name.
constexpr std::string_view kButtonNames[kGamepadButtonCount] = {
    "South", "East", "West", "North", "Back", "Guide", "Start", "LeftStick", "RightStick", "LeftShoulder",
    "RightShoulder", "DPadUp", "DPadDown", "DPadLeft", "DPadRight", "Misc", "Paddle1", "Paddle2", "Paddle3",
    "Paddle4", "Touchpad",
};
constexpr std::string_view kAxisNames[kGamepadAxisCount] = {"LeftX", "LeftY", "RightX", "RightY", "LeftTrigger",
                                                            "RightTrigger"};
}  // namespace

std::string_view GamepadButtonName(GamepadButton button) {
    int i = static_cast<int>(button);
    // The range check covers integers cast to the enum; one outside the table gives an empty view
    // instead of reading past the end.
    return i >= 0 && i < kGamepadButtonCount ? kButtonNames[i] : std::string_view{};
}

std::string_view GamepadAxisName(GamepadAxis axis) {
    int i = static_cast<int>(axis);
    return i >= 0 && i < kGamepadAxisCount ? kAxisNames[i] : std::string_view{};
}

int GamepadButtonFromName(std::string_view name) {
    for (int i = 0; i < kGamepadButtonCount; ++i)
        if (kButtonNames[i] == name) return i;
    return -1;
}

int GamepadAxisFromName(std::string_view name) {
    for (int i = 0; i < kGamepadAxisCount; ++i)
        if (kAxisNames[i] == name) return i;
    return -1;
}

GamepadType GamepadTypeFromName(std::string_view name) {
    // NvidiaShield has to remain the last enumerator, or this bound must move with it; a type
    // placed after it would never be found by name.
    for (int i = 0; i <= static_cast<int>(GamepadType::NvidiaShield); ++i)
        if (GamepadTypeName(static_cast<GamepadType>(i)) == name) return static_cast<GamepadType>(i);
    return GamepadType::Unknown;
}

std::string_view GamepadTypeName(GamepadType type) {
    switch (type) {
        case GamepadType::Xbox360: return "Xbox360";
        case GamepadType::XboxOne: return "XboxOne";
        case GamepadType::PS3: return "PS3";
        case GamepadType::PS4: return "PS4";
        case GamepadType::PS5: return "PS5";
        case GamepadType::SwitchPro: return "SwitchPro";
        case GamepadType::SwitchJoyConLeft: return "SwitchJoyConLeft";
        case GamepadType::SwitchJoyConRight: return "SwitchJoyConRight";
        case GamepadType::SwitchJoyConPair: return "SwitchJoyConPair";
        case GamepadType::Virtual: return "Virtual";
        case GamepadType::AmazonLuna: return "AmazonLuna";
        case GamepadType::GoogleStadia: return "GoogleStadia";
        case GamepadType::NvidiaShield: return "NvidiaShield";
        case GamepadType::Unknown: break;
    }
    // Also reached by a value that matches no enumerator, so the result is never empty.
    return "Unknown";
}

// GamepadTemplate::HardwareElementName compares these exact strings to pick its name tables, so a
// changed spelling here would silently turn that family's element names into the generic ones.
std::string_view GamepadFamilyName(GamepadType type) {
    switch (type) {
        case GamepadType::Xbox360:
        case GamepadType::XboxOne: return "Xbox";
        case GamepadType::PS3:
        case GamepadType::PS4:
        case GamepadType::PS5: return "Sony";
        case GamepadType::SwitchPro:
        case GamepadType::SwitchJoyConLeft:
        case GamepadType::SwitchJoyConRight:
        case GamepadType::SwitchJoyConPair: return "Nintendo";
        default: return "Gamepad";
    }
}

}  // namespace engine::input
