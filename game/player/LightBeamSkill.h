#pragma once
// LightBeamSkill: the player's light beam on the caster's entity. So far a
// plain skill under its own name; the chain of drained monsters ends once the
// beam stops performing (ChainManager). The beam itself comes with the
// player's powers.

#include "engine/core/Fields.h"
#include "game/actors/Skill.h"

namespace morvex {

class LightBeamSkill : public Skill {
public:
    static constexpr const char* kSkillName = "LightBeam";

    LightBeamSkill() { skillName = kSkillName; }

    // How a monster's beam turns: faster when its target is far.
    float minBeamAngleSpeed = 0.5f;  // degrees per second
    float maxBeamAngleSpeed = 2;
    float minBeamDistance = 0.5f;
    float maxBeamDistance = 2;
    float chargeDuration = 1;
    float aimingAngle = 0;  // degrees, the last angle the beam was aimed at

    void SetAimingAngle(float angle) { aimingAngle = angle; }

    // The blink in flight holds the beam while it runs: the beam's own start
    // and stop, nothing yet.
    void StartBeam() {}
    void StopBeam() {}

    static void Describe(engine::TypeBuilder<LightBeamSkill>& t) {
        t.Base<Skill>();
        t.Field("minBeamAngleSpeed", &LightBeamSkill::minBeamAngleSpeed);
        t.Field("maxBeamAngleSpeed", &LightBeamSkill::maxBeamAngleSpeed);
        t.Field("minBeamDistance", &LightBeamSkill::minBeamDistance);
        t.Field("maxBeamDistance", &LightBeamSkill::maxBeamDistance);
        t.Field("chargeDuration", &LightBeamSkill::chargeDuration);
    }
};

}  // namespace morvex
