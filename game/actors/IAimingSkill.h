#pragma once
// IAimingSkill: a skill that takes the aim of a stick. The controls hand it
// the stick's angle (degrees from +y, 90 toward +x) and its vector (length at
// most 1) whenever the stick moves.

#include "engine/core/Math.h"

namespace morvex {

class IAimingSkill {
public:
    virtual ~IAimingSkill() = default;
    virtual void SetAimingAngle(float angle, engine::Vector2 vector) = 0;
};

}  // namespace morvex
