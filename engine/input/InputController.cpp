/*
 * Gives the keyboard, the mouse and a joystick one interface of numbered buttons and axes by
 * switching on the controller type in nearly every method. The static lookups turn content names
 * into element numbers and check them, and the state methods take those numbers and read RawInput.
 * No input state is stored here: each query reads the current frame, and joystick queries fetch
 * the pad anew through Pad(), which may be null. The RawInput and the settings are held by
 * pointer, so both must outlive the controller.
 */
#include "engine/input/InputController.h"

#include <cmath>

#include "engine/core/Time.h"
#include "engine/input/RawInput.h"

namespace engine::input {

namespace {

// The position in the table is the button number, used both to find a name and to give it back, so
// reordering the entries changes what loaded bindings refer to.
constexpr std::string_view kMouseButtons[RawInput::kMouseButtons] = {
    "Left Mouse Button", "Right Mouse Button", "Middle Mouse Button", "Mouse Button 4", "Mouse Button 5",
};
constexpr int kMouseAxes = 4;
// This order must match the cases in GetAxis, where 2 is the vertical wheel and 3 the horizontal
// one.
constexpr std::string_view kMouseAxisNames[kMouseAxes] = {"Mouse Horizontal", "Mouse Vertical", "Mouse Wheel",
                                                          "Mouse Wheel Horizontal"};

}  // namespace

std::string_view ControllerTypeName(ControllerType type) {
    switch (type) {
        case ControllerType::Keyboard: return "Keyboard";
        case ControllerType::Mouse: return "Mouse";
        case ControllerType::Joystick: return "Joystick";
    }
    // Reached only by a value outside the enum, such as one cast from a bad integer.
    return "Unknown";
}

// Both names start as the type's name; the joystick fields keep their defaults, so a pad reads as
// absent or idle until gamepadId is set to a connected one.
InputController::InputController(ControllerType type_, int id_, RawInput& raw, const ControllerInputSettings& settings)
    : type(type_), id(id_), raw_(&raw), settings_(&settings) {
    name = std::string(ControllerTypeName(type_));
    hardwareName = name;
}

const GamepadTemplate* InputController::Template() const {
    return type == ControllerType::Joystick ? &GamepadTemplate::Generic() : nullptr;
}

// For the keyboard this is the size of the key code range, not a number of real keys: HasElement
// also turns down codes that have no name.
int InputController::ButtonCount() const {
    switch (type) {
        case ControllerType::Keyboard: return kKeyCodeCount;
        case ControllerType::Mouse: return RawInput::kMouseButtons;
        case ControllerType::Joystick: return kGamepadButtonCount;
    }
    return 0;
}

int InputController::AxisCount() const {
    switch (type) {
        case ControllerType::Keyboard: return 0;
        case ControllerType::Mouse: return kMouseAxes;
        case ControllerType::Joystick: return kGamepadAxisCount;
    }
    return 0;
}

// Static, so an element can be checked for a kind of controller when none is connected.
bool InputController::HasElement(ControllerType type, ElementType elementType, int index) {
    if (index < 0) return false;
    switch (type) {
        case ControllerType::Keyboard:
            return elementType == ElementType::Button && index < kKeyCodeCount &&
                   !KeyCodeName(static_cast<KeyCode>(index)).empty();
        case ControllerType::Mouse:
            return index < (elementType == ElementType::Button ? RawInput::kMouseButtons : kMouseAxes);
        case ControllerType::Joystick:
            return index < (elementType == ElementType::Button ? kGamepadButtonCount : kGamepadAxisCount);
    }
    return false;
}

std::string InputController::ElementName(ElementType elementType, int index) const {
    // This check also keeps the index inside the name tables read below.
    if (!HasElement(type, elementType, index)) return {};
    switch (type) {
        case ControllerType::Keyboard: return std::string(KeyCodeName(static_cast<KeyCode>(index)));
        case ControllerType::Mouse:
            return std::string(elementType == ElementType::Button ? kMouseButtons[index] : kMouseAxisNames[index]);
        case ControllerType::Joystick:
            // Names here follow the pad's family, while FindElement takes the generic template's
            // names, so a name returned here is for display and may not be found there.
            return std::string(GamepadTemplate::HardwareElementName(gamepadType, elementType, index));
    }
    return {};
}

std::optional<std::pair<ElementType, int>> InputController::FindElement(ControllerType type, std::string_view name) {
    switch (type) {
        case ControllerType::Keyboard: {
            auto key = KeyCodeFromName(name);
            // None is a valid code but not a key, so it is turned down instead of becoming a
            // bindable element.
            if (!key || *key == KeyCode::None) return std::nullopt;
            return std::make_pair(ElementType::Button, static_cast<int>(*key));
        }
        case ControllerType::Mouse:
            for (int i = 0; i < RawInput::kMouseButtons; ++i)
                if (kMouseButtons[i] == name) return std::make_pair(ElementType::Button, i);
            for (int i = 0; i < kMouseAxes; ++i)
                if (kMouseAxisNames[i] == name) return std::make_pair(ElementType::Axis, i);
            return std::nullopt;
        case ControllerType::Joystick:
            if (const TemplateElement* e = GamepadTemplate::Generic().FindElement(name))
                return std::make_pair(e->type, e->index);
            return std::nullopt;
    }
    return std::nullopt;
}

// Looked up on each call and not kept, since a pad can disconnect between calls. Callers must test
// for null, which is also the answer for a keyboard or mouse.
const GamepadState* InputController::Pad() const {
    return type == ControllerType::Joystick ? raw_->GetGamepad(gamepadId) : nullptr;
}

// Held and went-down are combined so that a tap within one frame counts. With held 0 and down 8,
// button 3 gives (8 >> 3) & 1 = 1 and reads pressed.
bool InputController::GetButton(int index) const {
    switch (type) {
        case ControllerType::Keyboard: {
            auto key = static_cast<KeyCode>(index);
            return raw_->GetKey(key) || raw_->GetKeyDown(key);
        }
        case ControllerType::Mouse: return raw_->GetMouseButton(index) || raw_->GetMouseButtonDown(index);
        case ControllerType::Joystick: {
            const GamepadState* pad = Pad();
            // The range is checked before the shift, because shifting by a negative or too large
            // amount is undefined.
            if (!pad || index < 0 || index >= kGamepadButtonCount) return false;
            return ((pad->held | pad->down) >> index) & 1u;
        }
    }
    return false;
}

bool InputController::GetButtonDown(int index) const {
    switch (type) {
        case ControllerType::Keyboard: return raw_->GetKeyDown(static_cast<KeyCode>(index));
        case ControllerType::Mouse: return raw_->GetMouseButtonDown(index);
        case ControllerType::Joystick: {
            const GamepadState* pad = Pad();
            return pad && index >= 0 && index < kGamepadButtonCount && ((pad->down >> index) & 1u);
        }
    }
    return false;
}

// Independent of GetButtonDown: after a tap inside one frame both can be true.
bool InputController::GetButtonUp(int index) const {
    switch (type) {
        case ControllerType::Keyboard: return raw_->GetKeyUp(static_cast<KeyCode>(index));
        case ControllerType::Mouse: return raw_->GetMouseButtonUp(index);
        case ControllerType::Joystick: {
            const GamepadState* pad = Pad();
            return pad && index >= 0 && index < kGamepadButtonCount && ((pad->up >> index) & 1u);
        }
    }
    return false;
}

// Mouse values are movement for this frame and are not limited to -1..1; wheel notches are passed
// on without the mouse scale.
float InputController::GetAxis(int index) const {
    switch (type) {
        case ControllerType::Keyboard: return 0;
        case ControllerType::Mouse: {
            switch (index) {
                case 0: return raw_->MouseDelta().x * settings_->mouseAxisScale;
                case 1: return raw_->MouseDelta().y * settings_->mouseAxisScale;
                // The wheel's main direction is the y component, so y comes before x here, the
                // reverse of the two motion axes.
                case 2: return raw_->MouseScrollDelta().y;
                case 3: return raw_->MouseScrollDelta().x;
                default: return 0;
            }
        }
        case ControllerType::Joystick: {
            const GamepadState* pad = Pad();
            if (!pad || index < 0 || index >= kGamepadAxisCount) return 0;
            float v = pad->axes[index];
            // Values past the dead zone are not rescaled, so the output jumps at its edge: with a
            // dead zone of 0.25, 0.24 gives 0 and 0.25 gives 0.25.
            return std::abs(v) < settings_->axisDeadZone ? 0.0f : v;
        }
    }
    return 0;
}

// For keys and buttons only the press counts, so holding one down is not activity in later frames.
bool InputController::HadActivityThisFrame() const {
    switch (type) {
        case ControllerType::Keyboard: return raw_->AnyKeyDown();
        case ControllerType::Mouse: {
            for (int b = 0; b < RawInput::kMouseButtons; ++b)
                if (raw_->GetMouseButtonDown(b)) return true;
            return raw_->MouseDelta() != Vector2{0, 0} || raw_->MouseScrollDelta() != Vector2{0, 0};
        }
        case ControllerType::Joystick: {
            const GamepadState* pad = Pad();
            if (!pad) return false;
            if (pad->down) return true;
            // A stick counts in the frame its size passes the threshold, so one held over is not
            // activity every frame. With 0.5, going from 0.4 to 0.6 counts and from 0.6 to 0.7
            // does not. The axes are read raw, without the dead zone.
            const float t = settings_->buttonThreshold;
            for (int a = 0; a < kGamepadAxisCount; ++a)
                if (std::abs(pad->axes[a]) > t && std::abs(pad->previousAxes[a]) <= t) return true;
            return false;
        }
    }
    return false;
}

// False means the request was not passed on, or that RawInput returned false for it.
bool InputController::SetVibration(float low, float high, float seconds) {
    if (type != ControllerType::Joystick || !supportsVibration) return false;
    return raw_->SetGamepadRumble(gamepadId, low, high, seconds);
}

// On a controller without motors this does nothing, so it can be called on any type.
void InputController::StopVibration() { SetVibration(0, 0, 0); }

namespace {
// A negative end time means the rumble has no end. The null test comes first, which lets the two
// methods below read the pad's levels once this returns true.
bool Rumbling(const GamepadState* pad) {
    return pad && (pad->rumbleUntil < 0 || Time::RealtimeSinceStartup() < pad->rumbleUntil);
}
}  // namespace

// The end time is compared at each read, so the level drops to 0 when the time is up even if the
// stored level is unchanged.
float InputController::VibrationLow() const {
    const GamepadState* pad = Pad();
    return Rumbling(pad) ? pad->rumbleLow : 0.0f;
}

float InputController::VibrationHigh() const {
    const GamepadState* pad = Pad();
    return Rumbling(pad) ? pad->rumbleHigh : 0.0f;
}

}  // namespace engine::input
