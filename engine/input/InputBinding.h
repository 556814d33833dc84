#pragma once
// InputAction and InputBinding: the vocabulary of the controller-input
// service. An action is what the game asks for by name ("Validate",
// "AimHorizontal"); a binding ties one element of one kind of controller (a
// key, a mouse button or axis, a gamepad button or axis) to one action, on
// one side of it.
//
// Sides: a binding drives its action's positive side or its negative side
// ("W" pushes "FlyVertical" up, "S" pushes it down). A button action is
// driven on its positive side. An axis element can be read whole or by half
// (`range`), so a stick's left half can press "Left".
// Descriptive names: an action's own, and one per side of an axis action
// ("Up"/"Down", "Right"/"Left"); a binding's descriptive name is the name of
// the side it drives (the action's own name for buttons).

#include <cstdint>
#include <string>
#include <string_view>

#include "engine/input/KeyCode.h"

namespace engine::input {

enum class ControllerType { Keyboard, Mouse, Joystick };
enum class ElementType { Button, Axis };
enum class AxisRange { Full, Positive, Negative };
enum class Pole { Positive, Negative };
enum class InputActionType { Button, Axis };

// Modifier keys a keyboard binding needs held, as bits.
enum ModifierKey : uint8_t { ModifierNone = 0, ModifierShift = 1, ModifierControl = 2, ModifierAlt = 4, ModifierCommand = 8 };

std::string_view ControllerTypeName(ControllerType type);  // "Keyboard", "Mouse", "Joystick"

struct InputAction {
    int id = -1;
    std::string name;
    InputActionType type = InputActionType::Button;
    std::string descriptiveName;
    std::string positiveDescriptiveName;  // axis actions
    std::string negativeDescriptiveName;
};

struct InputBinding {
    int id = -1;  // given by the service; unique among all maps
    int actionId = -1;
    ElementType elementType = ElementType::Button;
    int elementIndex = 0;  // key code for the keyboard; button or axis number otherwise
    AxisRange range = AxisRange::Full;
    Pole pole = Pole::Positive;
    bool invert = false;
    uint8_t modifierKeys = ModifierNone;
    bool enabled = true;
    // Filled by the map: the element's name on its controller ("W", "Cross"),
    // and the descriptive name of the side it drives.
    std::string elementIdentifierName;
    std::string descriptiveName;

    KeyCode keyCode() const { return static_cast<KeyCode>(elementIndex); }
};

}  // namespace engine::input
