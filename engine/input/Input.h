#pragma once
// Input: the raw input as game code reads it, without holding a RawInput.
// Every call reads RawInput::Current() and answers neutrally (false, zero,
// no touches, no pads) when there is none, so a component may ask at any time.

#include <memory>

#include "engine/input/RawInput.h"

namespace engine::input {

class Input {
public:
    // keyboard
    static bool GetKey(KeyCode key) { return In() && In()->GetKey(key); }
    static bool GetKeyDown(KeyCode key) { return In() && In()->GetKeyDown(key); }
    static bool GetKeyUp(KeyCode key) { return In() && In()->GetKeyUp(key); }
    static bool AnyKey() { return In() && In()->AnyKey(); }
    static bool AnyKeyDown() { return In() && In()->AnyKeyDown(); }

    // mouse
    static bool MousePresent() { return In() && In()->MousePresent(); }
    static Vector2 MousePosition() { return In() ? In()->MousePosition() : Vector2{0, 0}; }
    static Vector2 MouseDelta() { return In() ? In()->MouseDelta() : Vector2{0, 0}; }
    static Vector2 MouseScrollDelta() { return In() ? In()->MouseScrollDelta() : Vector2{0, 0}; }
    static bool GetMouseButton(int button) { return In() && In()->GetMouseButton(button); }
    static bool GetMouseButtonDown(int button) { return In() && In()->GetMouseButtonDown(button); }
    static bool GetMouseButtonUp(int button) { return In() && In()->GetMouseButtonUp(button); }

    // touches
    static int TouchCount() { return In() ? In()->TouchCount() : 0; }
    static Touch GetTouch(int i) { return In() ? In()->GetTouch(i) : Touch{}; }

    // pads and tilt
    static std::vector<std::string> JoystickNames() { return In() ? In()->JoystickNames() : std::vector<std::string>{}; }
    static Vector3 Acceleration() { return In() ? In()->Acceleration() : Vector3{0, 0, 0}; }
    static Vector3 TiltAngles() { return In() ? In()->TiltAngles() : Vector3{0, 0, 0}; }

    // cursor
    static void SetCursorVisible(bool visible) {
        if (In()) In()->SetCursorVisible(visible);
    }
    static bool CursorVisible() { return !In() || In()->CursorVisible(); }
    static void SetCursorLockMode(CursorLockMode mode) {
        if (In()) In()->SetCursorLockMode(mode);
    }
    static CursorLockMode GetCursorLockMode() { return In() ? In()->GetCursorLockMode() : CursorLockMode::None; }
    static void SetCursorImage(std::shared_ptr<const CursorImage> image, Vector2 hotspot = {0, 0}) {
        if (In()) In()->SetCursorImage(std::move(image), hotspot);
    }

private:
    static RawInput* In() { return RawInput::Current(); }
};

}  // namespace engine::input
