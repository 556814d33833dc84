#pragma once
// Gamepad: SDL's standard gamepad layout, as every game controller is read.
// Buttons and axes carry SDL's numbering (SDL_GameControllerButton and
// SDL_GameControllerAxis), so a map written once fits every pad. Face buttons
// are by position (bottom, right, left, top), whatever their label.
// Axes: sticks -1..1 with +x right and +y UP (SDL's y is flipped on the way
// in); triggers 0..1.

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace engine::input {

enum class GamepadButton : int {
    South = 0,  // A / Cross / B on Nintendo pads
    East,       // B / Circle / A
    West,       // X / Square / Y
    North,      // Y / Triangle / X
    Back,
    Guide,
    Start,
    LeftStick,
    RightStick,
    LeftShoulder,
    RightShoulder,
    DPadUp,
    DPadDown,
    DPadLeft,
    DPadRight,
    Misc,
    Paddle1,
    Paddle2,
    Paddle3,
    Paddle4,
    Touchpad,
};
inline constexpr int kGamepadButtonCount = 21;

enum class GamepadAxis : int { LeftX = 0, LeftY, RightX, RightY, LeftTrigger, RightTrigger };
inline constexpr int kGamepadAxisCount = 6;

// The family of a pad, from SDL's controller type.
enum class GamepadType {
    Unknown,
    Xbox360,
    XboxOne,
    PS3,
    PS4,
    PS5,
    SwitchPro,
    SwitchJoyConLeft,
    SwitchJoyConRight,
    SwitchJoyConPair,
    Virtual,
    AmazonLuna,
    GoogleStadia,
    NvidiaShield,
};

// Names as content and scripts write them ("South", "DPadUp", "LeftX"...).
std::string_view GamepadButtonName(GamepadButton button);
std::string_view GamepadAxisName(GamepadAxis axis);
// -1 for an unknown name.
int GamepadButtonFromName(std::string_view name);
int GamepadAxisFromName(std::string_view name);

std::string_view GamepadTypeName(GamepadType type);
// Inverse of GamepadTypeName; Unknown for an unknown name.
GamepadType GamepadTypeFromName(std::string_view name);
// The family's name ("Xbox", "Sony", "Nintendo"), or "Gamepad" for the rest.
std::string_view GamepadFamilyName(GamepadType type);

// What a pad is, as told when it connects.
struct GamepadInfo {
    int id = -1;               // stable while connected; never reused by the same source
    std::string name;          // the device's own name (SDL's)
    GamepadType type = GamepadType::Unknown;
    std::string guid;          // hardware type id (SDL's GUID text)
    bool hasRumble = false;
};

// One pad's state in the current frame.
struct GamepadState {
    GamepadInfo info;
    uint32_t held = 0;  // bit per GamepadButton
    uint32_t down = 0;  // went down this frame
    uint32_t up = 0;    // went up this frame
    std::array<float, kGamepadAxisCount> axes{};
    std::array<float, kGamepadAxisCount> previousAxes{};  // last frame's values
    // Rumble as last asked for (levels 0..1; until: real seconds since start-up, <0 = until stopped).
    float rumbleLow = 0, rumbleHigh = 0;
    double rumbleUntil = 0;

    bool GetButton(GamepadButton b) const { return held & Bit(b); }
    bool GetButtonDown(GamepadButton b) const { return down & Bit(b); }
    bool GetButtonUp(GamepadButton b) const { return up & Bit(b); }
    float GetAxis(GamepadAxis a) const { return axes[static_cast<int>(a)]; }
    static uint32_t Bit(GamepadButton b) { return 1u << static_cast<int>(b); }
};

}  // namespace engine::input
