#pragma once
// Touch: one finger on the screen in the current frame.
//
// Phases, numbered as the game stores them: Began (0) in the frame the finger
// comes down, Moved (1) in a frame its position changed, Stationary (2) in a
// frame it neither moved nor lifted (synthesised: sources only report
// changes), Ended (3) in the frame it lifts, Cancelled (4) when the system
// takes it away. A finger that comes down and lifts within one frame shows
// Began, then Ended in the next frame, so no tap is lost.
//
// Positions are screen pixels, origin bottom-left, y up (the mouse uses the
// same space).

#include "engine/core/Math.h"

namespace engine::input {

enum class TouchPhase : int { Began = 0, Moved = 1, Stationary = 2, Ended = 3, Cancelled = 4 };

const char* TouchPhaseName(TouchPhase phase);

struct Touch {
    int fingerId = 0;
    TouchPhase phase = TouchPhase::Began;
    Vector2 position{0, 0};
    Vector2 deltaPosition{0, 0};  // since the previous frame
};

}  // namespace engine::input
