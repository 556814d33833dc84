#pragma once
// Two of the player's powers that monsters and bosses also use, so far as
// plain skills under their own names: the repel that throws bullets back,
// and the lightning strike.

#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "game/actors/Skill.h"

namespace morvex {

class RepelSkill : public Skill {
public:
    RepelSkill() { skillName = "Repel"; }
    // At the end of a repel: the repelled monsters and whether it was perfect.
    engine::Event<const std::vector<engine::Ref<Entity>>&, bool> onRepelEnd;
    static void Describe(engine::TypeBuilder<RepelSkill>& t) { t.Base<Skill>(); }
};

class LightningStrikeSkill : public Skill {
public:
    LightningStrikeSkill() { skillName = "LightningStrike"; }
    static void Describe(engine::TypeBuilder<LightningStrikeSkill>& t) { t.Base<Skill>(); }
};

}  // namespace morvex
