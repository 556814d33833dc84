#pragma once
// RawInput: the frame's keyboard, mouse, touches, gamepads and tilt, read
// from one InputSource.
//
// - Created by the app (or a test) on a World: it polls its source once per
//   frame in phase 1 (World::AddSystem(SystemPhase::Input), Frame.h), applies
//   the events in order, then raises onPolled (still in phase 1; the
//   controller-input service updates there). It must be destroyed before
//   its World and its source.
// - The newest one is Current(); Input (Input.h) reads it for game code.
// - "Down"/"up" mean "in this frame": a key pressed and released between two
//   frames reads down and up, not held. Key repeats are not presses.
// - Touches: at most kMaxTouches, oldest finger first; phases in Touch.h.
// - Gamepads: in connection order; a disconnect removes the pad after
//   onGamepadDisconnected has seen its last state, so nothing stays held.
// - Tilt: zero when the device has no sensor.
// Main thread only.

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Math.h"
#include "engine/core/Statics.h"
#include "engine/input/Cursor.h"
#include "engine/input/Gamepad.h"
#include "engine/input/InputSource.h"
#include "engine/input/KeyCode.h"
#include "engine/input/Touch.h"

namespace engine {
class World;
}

namespace engine::input {

class RawInput {
public:
    static constexpr int kMaxTouches = 10;
    static constexpr int kMouseButtons = 5;

    RawInput(World& world, InputSource& source);
    ~RawInput();
    RawInput(const RawInput&) = delete;
    RawInput& operator=(const RawInput&) = delete;

    static RawInput* Current() { return current_; }
    InputSource& Source() { return *source_; }

    // Drains the source and rebuilds this frame's state. The World calls it in
    // phase 1; call it by hand only when no World steps.
    void Poll();

    // events ------------------------------------------------------------
    Event<const GamepadState&> onGamepadConnected;
    Event<const GamepadState&> onGamepadDisconnected;  // the pad's last state; it is gone right after
    Event<> onPolled;

    // keyboard ----------------------------------------------------------
    bool GetKey(KeyCode key) const { return Bit(keysHeld_, key); }
    bool GetKeyDown(KeyCode key) const { return Bit(keysDown_, key); }
    bool GetKeyUp(KeyCode key) const { return Bit(keysUp_, key); }
    bool AnyKey() const;
    bool AnyKeyDown() const { return anyKeyDown_; }

    // mouse -------------------------------------------------------------
    bool MousePresent() const { return source_->MousePresent(); }
    Vector2 MousePosition() const { return mousePosition_; }
    Vector2 MouseDelta() const { return mouseDelta_; }          // pixels this frame
    Vector2 MouseScrollDelta() const { return mouseWheel_; }    // notches this frame
    bool GetMouseButton(int button) const { return MouseBit(mouseHeld_, button); }
    bool GetMouseButtonDown(int button) const { return MouseBit(mouseDown_, button); }
    bool GetMouseButtonUp(int button) const { return MouseBit(mouseUp_, button); }

    // touches -----------------------------------------------------------
    int TouchCount() const { return static_cast<int>(touches_.size()); }
    // i in 0..TouchCount()-1; out of range gives an empty record.
    const Touch& GetTouch(int i) const;
    const std::vector<Touch>& Touches() const { return touches_; }

    // gamepads ----------------------------------------------------------
    const std::vector<GamepadState>& Gamepads() const { return pads_; }
    const GamepadState* GetGamepad(int id) const;
    // The connected pads' names, in connection order.
    std::vector<std::string> JoystickNames() const;
    // Levels are clamped to 0..1; seconds < 0 hold until changed. False for an
    // unknown pad or one without motors.
    bool SetGamepadRumble(int id, float low, float high, float seconds);
    bool StopGamepadRumble(int id) { return SetGamepadRumble(id, 0, 0, 0); }

    // tilt --------------------------------------------------------------
    bool HasTiltSensor() const { return source_->HasTiltSensor(); }
    // Gravity and motion in g, device axes (x right, y up the screen, z out of it).
    Vector3 Acceleration() const { return acceleration_; }
    // Pitch (x) and roll (y) in degrees, from gravity alone (no yaw: z is 0);
    // 0, 0 lying flat face up. Zero without a sensor.
    Vector3 TiltAngles() const;

    // cursor ------------------------------------------------------------
    void SetCursorVisible(bool visible);
    bool CursorVisible() const { return cursorVisible_; }
    void SetCursorLockMode(CursorLockMode mode);
    CursorLockMode GetCursorLockMode() const { return lockMode_; }
    // Null: the system cursor. The image is kept alive while it is worn.
    void SetCursorImage(std::shared_ptr<const CursorImage> image, Vector2 hotspot = {0, 0});
    const CursorImage* GetCursorImage() const { return cursorImage_.get(); }

private:
    using KeyBits = std::vector<bool>;
    static bool Bit(const KeyBits& bits, KeyCode key) {
        int k = static_cast<int>(key);
        return k > 0 && k < kKeyCodeCount && bits[k];
    }
    static bool MouseBit(unsigned bits, int button) { return button >= 0 && button < kMouseButtons && (bits >> button) & 1u; }

    struct TrackedTouch {
        int fingerId = 0;
        Vector2 position{0, 0};
        Vector2 previous{0, 0};
        bool began = false, moved = false, ended = false, cancelled = false;
        bool endNextFrame = false, cancelNextFrame = false;
        Vector2 endPosition{0, 0};
    };

    void BeginFrame();
    void Apply(const InputEvent& e);
    void ApplyTouch(const InputEvent& e);
    void ApplyGamepad(const InputEvent& e);
    void BuildTouches();
    GamepadState* FindPad(int id);

    static inline RawInput* current_ = nullptr;
    static StaticReset statics_;

    World* world_;
    InputSource* source_;
    int systemId_ = 0;
    std::vector<InputEvent> events_;

    KeyBits keysHeld_ = KeyBits(kKeyCodeCount), keysDown_ = KeyBits(kKeyCodeCount), keysUp_ = KeyBits(kKeyCodeCount);
    bool anyKeyDown_ = false;

    Vector2 mousePosition_{0, 0}, mouseDelta_{0, 0}, mouseWheel_{0, 0};
    unsigned mouseHeld_ = 0, mouseDown_ = 0, mouseUp_ = 0;

    std::vector<TrackedTouch> tracked_;
    std::vector<Touch> touches_;

    std::vector<GamepadState> pads_;
    Vector3 acceleration_{0, 0, 0};

    bool cursorVisible_ = true;
    CursorLockMode lockMode_ = CursorLockMode::None;
    std::shared_ptr<const CursorImage> cursorImage_;
};

}  // namespace engine::input
