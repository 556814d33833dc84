#pragma once
// PlayerControls: binds input to the main player's skills. Only what the core
// reads so far: the current aiming angle, which the frame-rate governor
// watches for activity.

#include "engine/core/Component.h"

namespace morvex {

class PlayerControls : public engine::Component {
public:
    float currentAngle = 0;  // degrees
};

}  // namespace morvex
