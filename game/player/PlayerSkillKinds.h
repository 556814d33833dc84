#pragma once
// Two of the player's powers that monsters and bosses also use: the repel
// that throws bullets back (RepelSkill.h), and the lightning strike, so far a
// plain skill under its own name.

#include "game/actors/Skill.h"
#include "game/player/RepelSkill.h"

namespace morvex {

class LightningStrikeSkill : public Skill {
public:
    LightningStrikeSkill() { skillName = "LightningStrike"; }
    static void Describe(engine::TypeBuilder<LightningStrikeSkill>& t) { t.Base<Skill>(); }
};

}  // namespace morvex
