#pragma once
// InputSource: where raw input comes from. Two exist: SdlInputSource (the
// app hands it each SDL_Event) and ScriptedInputSource (tests and
// `morvex --headless`: events given per frame).
//
// RawInput calls Drain() once per frame in phase 1 (Frame.h) and applies the
// events in order. The output calls (rumble, cursor) come from the main
// thread whenever the game asks; a source that cannot do one ignores it.

#include <vector>

#include "engine/core/Math.h"
#include "engine/input/Cursor.h"
#include "engine/input/InputEvent.h"

namespace engine::input {

class InputSource {
public:
    virtual ~InputSource() = default;

    // Appends every event received since the last call, oldest first.
    virtual void Drain(std::vector<InputEvent>& out) = 0;

    // Whether a mouse can be present at all (false on phones).
    virtual bool MousePresent() const { return true; }
    // Whether the device has a tilt sensor (accelerometer).
    virtual bool HasTiltSensor() const { return false; }

    // outputs -----------------------------------------------------------
    // Levels 0..1 on the low- and high-frequency motors for `seconds`
    // (< 0: until changed). Both 0 stops.
    virtual void SetGamepadRumble(int /*gamepadId*/, float /*low*/, float /*high*/, float /*seconds*/) {}
    virtual void SetCursorVisible(bool /*visible*/) {}
    virtual void SetCursorLockMode(CursorLockMode /*mode*/) {}
    // Null image: the system cursor. The hot spot is in image pixels from the top-left.
    virtual void SetCursorImage(const CursorImage* /*image*/, Vector2 /*hotspot*/) {}
};

}  // namespace engine::input
