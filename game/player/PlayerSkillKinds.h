#pragma once
// The player's repel, which monsters and bosses also use, so far as a plain
// skill under its own name: it throws bullets back. The lightning strike,
// the other power monsters share, is in LightningStrikeSkill.h.

#include "game/actors/Skill.h"
#include "game/player/LightningStrikeSkill.h"

namespace morvex {

class RepelSkill : public Skill {
public:
    RepelSkill() { skillName = "Repel"; }
    static void Describe(engine::TypeBuilder<RepelSkill>& t) { t.Base<Skill>(); }
};

}  // namespace morvex
