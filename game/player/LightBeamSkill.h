#pragma once
// LightBeamSkill: the player's light beam on the caster's entity. So far a
// plain skill under its own name; the chain of drained monsters ends once the
// beam stops performing (ChainManager). The beam itself comes with the
// player's powers.

#include "game/actors/Skill.h"

namespace morvex {

class LightBeamSkill : public Skill {
public:
    static constexpr const char* kSkillName = "LightBeam";

    LightBeamSkill() { skillName = kSkillName; }

    static void Describe(engine::TypeBuilder<LightBeamSkill>& t) { t.Base<Skill>(); }
};

}  // namespace morvex
