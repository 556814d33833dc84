#pragma once
// InputController: one controller as the controller-input service sees it:
// the keyboard, the mouse, or one joystick (a connected game controller).
// The service owns them; the keyboard and the mouse live as long as the
// service, a joystick until it disconnects. Hold one past the current call
// through Ref<InputController>: it reads null once the pad is gone.
//
// Elements: the keyboard's buttons are its key codes; the mouse has buttons
// 0..4 and axes 0 "Mouse Horizontal", 1 "Mouse Vertical", 2 "Mouse Wheel",
// 3 "Mouse Wheel Horizontal"; a joystick has SDL's standard layout (Gamepad.h)
// and the generic gamepad template.
// State is the current frame's: a button reads pressed in the frame it went
// down even if it came up again before the frame, so no tap is lost.

#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "engine/core/Ref.h"
#include "engine/input/ControllerInputSettings.h"
#include "engine/input/Gamepad.h"
#include "engine/input/GamepadTemplate.h"
#include "engine/input/InputBinding.h"

namespace engine::input {

class RawInput;

class InputController : public Trackable {
public:
    InputController(ControllerType type, int id, RawInput& raw, const ControllerInputSettings& settings);

    // identity ----------------------------------------------------------
    ControllerType type;
    int id;                      // 0 for the keyboard and the mouse; joysticks count from 0
    std::string name;            // "Keyboard", "Mouse", or the pad's family ("Xbox", "Sony", "Nintendo", "Gamepad")
    std::string hardwareName;    // the device's own name
    std::string hardwareTypeGuid;
    std::string hardwareIdentifier;
    bool enabled = true;         // a disabled controller drives no action

    // joysticks only
    int gamepadId = -1;          // the raw pad (RawInput::GetGamepad)
    GamepadType gamepadType = GamepadType::Unknown;
    bool supportsVibration = false;
    // The generic gamepad for joysticks; null for the keyboard and the mouse.
    const GamepadTemplate* Template() const;

    // elements ----------------------------------------------------------
    int ButtonCount() const;
    int AxisCount() const;
    // The element's name on this controller; empty when it has no such element.
    std::string ElementName(ElementType type, int index) const;
    // Element names content uses for a kind of controller: key names, mouse
    // names, or the template's descriptive names for joysticks.
    static std::optional<std::pair<ElementType, int>> FindElement(ControllerType type, std::string_view name);
    static bool HasElement(ControllerType type, ElementType elementType, int index);

    // state this frame --------------------------------------------------
    bool GetButton(int index) const;
    bool GetButtonDown(int index) const;
    bool GetButtonUp(int index) const;
    // Joystick axes with the dead zone applied; mouse axes scaled.
    float GetAxis(int index) const;
    // A button went down, a stick crossed the button threshold, the mouse moved or scrolled.
    bool HadActivityThisFrame() const;

    // vibration (joysticks) ---------------------------------------------
    // Levels 0..1 on the two motors; seconds < 0 until changed. False without motors.
    bool SetVibration(float low, float high, float seconds = -1);
    void StopVibration();
    float VibrationLow() const;
    float VibrationHigh() const;

private:
    const GamepadState* Pad() const;

    RawInput* raw_;
    const ControllerInputSettings* settings_;
};

}  // namespace engine::input
