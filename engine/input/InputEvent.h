#pragma once
// InputEvent: one raw change reported by an input source (SDL or scripted).
// Sources only translate; RawInput applies the events of a frame in order and
// derives the frame's state (went down, held, went up, touch phases).
//
// Units: positions in screen pixels (origin bottom-left, y up); mouse deltas
// in pixels (y up); wheel in notches (y away from the user is positive);
// gamepad axes in -1..1 (sticks, y up) or 0..1 (triggers); acceleration in g.

#include <string>

#include "engine/core/Math.h"
#include "engine/input/Gamepad.h"
#include "engine/input/KeyCode.h"

namespace engine::input {

enum class InputEventType {
    KeyDown,
    KeyUp,
    MouseMove,
    MouseButtonDown,
    MouseButtonUp,
    MouseWheel,
    TouchDown,
    TouchMove,
    TouchUp,
    TouchCancel,
    GamepadConnected,
    GamepadDisconnected,
    GamepadButtonDown,
    GamepadButtonUp,
    GamepadAxisMotion,
    Acceleration,
};

struct InputEvent {
    InputEventType type = InputEventType::KeyDown;
    KeyCode key = KeyCode::None;  // keys
    int index = 0;                // mouse button (0 left, 1 right, 2 middle...), finger id, gamepad id
    int element = 0;              // gamepad button or axis
    float value = 0;              // gamepad axis value
    Vector2 position{0, 0};       // mouse and touch position
    Vector2 delta{0, 0};          // mouse motion, wheel notches
    Vector3 vector{0, 0, 0};      // acceleration
    GamepadInfo gamepad;          // GamepadConnected only

    // builders ----------------------------------------------------------
    static InputEvent KeyDown(KeyCode k) { return Key(InputEventType::KeyDown, k); }
    static InputEvent KeyUp(KeyCode k) { return Key(InputEventType::KeyUp, k); }
    static InputEvent MouseMove(Vector2 position, Vector2 delta) {
        InputEvent e = Make(InputEventType::MouseMove);
        e.position = position;
        e.delta = delta;
        return e;
    }
    static InputEvent MouseButtonDown(int button, Vector2 position) {
        return Mouse(InputEventType::MouseButtonDown, button, position);
    }
    static InputEvent MouseButtonUp(int button, Vector2 position) {
        return Mouse(InputEventType::MouseButtonUp, button, position);
    }
    static InputEvent MouseWheel(Vector2 notches) {
        InputEvent e = Make(InputEventType::MouseWheel);
        e.delta = notches;
        return e;
    }
    static InputEvent TouchDown(int finger, Vector2 position) { return Finger(InputEventType::TouchDown, finger, position); }
    static InputEvent TouchMove(int finger, Vector2 position) { return Finger(InputEventType::TouchMove, finger, position); }
    static InputEvent TouchUp(int finger, Vector2 position) { return Finger(InputEventType::TouchUp, finger, position); }
    static InputEvent TouchCancel(int finger) { return Finger(InputEventType::TouchCancel, finger, {0, 0}); }
    static InputEvent GamepadConnected(GamepadInfo info) {
        InputEvent e = Make(InputEventType::GamepadConnected);
        e.index = info.id;
        e.gamepad = std::move(info);
        return e;
    }
    static InputEvent GamepadDisconnected(int id) {
        InputEvent e = Make(InputEventType::GamepadDisconnected);
        e.index = id;
        return e;
    }
    static InputEvent GamepadButtonDown(int id, GamepadButton b) { return Pad(InputEventType::GamepadButtonDown, id, static_cast<int>(b), 0); }
    static InputEvent GamepadButtonUp(int id, GamepadButton b) { return Pad(InputEventType::GamepadButtonUp, id, static_cast<int>(b), 0); }
    static InputEvent GamepadAxisMotion(int id, GamepadAxis a, float value) {
        return Pad(InputEventType::GamepadAxisMotion, id, static_cast<int>(a), value);
    }
    static InputEvent Acceleration(Vector3 g) {
        InputEvent e = Make(InputEventType::Acceleration);
        e.vector = g;
        return e;
    }

private:
    static InputEvent Make(InputEventType t) {
        InputEvent e;
        e.type = t;
        return e;
    }
    static InputEvent Key(InputEventType t, KeyCode k) {
        InputEvent e = Make(t);
        e.key = k;
        return e;
    }
    static InputEvent Mouse(InputEventType t, int button, Vector2 position) {
        InputEvent e = Make(t);
        e.index = button;
        e.position = position;
        return e;
    }
    static InputEvent Finger(InputEventType t, int finger, Vector2 position) {
        InputEvent e = Make(t);
        e.index = finger;
        e.position = position;
        return e;
    }
    static InputEvent Pad(InputEventType t, int id, int element, float value) {
        InputEvent e = Make(t);
        e.index = id;
        e.element = element;
        e.value = value;
        return e;
    }
};

}  // namespace engine::input
