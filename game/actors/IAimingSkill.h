#pragma once
// IAimingSkill: a skill that takes the aim stick's angle. The controls call
// it every frame the stick moves, a monster's action as it steers.

#include "engine/core/Math.h"

namespace morvex {

class IAimingSkill {
public:
    // Degrees from the up direction, 90 pointing right; `vector` is the stick
    // (length at most 1), zero when the caller has none.
    virtual void SetAimingAngle(float angle, engine::Vector2 vector) = 0;

protected:
    ~IAimingSkill() = default;
};

}  // namespace morvex
