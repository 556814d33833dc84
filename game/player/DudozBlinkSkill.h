#pragma once
// DudozBlinkSkill: the character's blink on the ground, a BlinkSkill that
// takes no aim: the stick's angle never moves where the character blinks to.

#include "engine/core/Fields.h"
#include "engine/core/Math.h"
#include "game/actors/BlinkSkill.h"

namespace morvex {

class DudozBlinkSkill : public BlinkSkill {
public:
    // The aiming skills' entry; ignored.
    virtual void SetAimingAngle(float /*angle*/, engine::Vector2 /*direction*/) {}

    static void Describe(engine::TypeBuilder<DudozBlinkSkill>& t) { t.Base<BlinkSkill>(); }
};

}  // namespace morvex
