#pragma once
// BuffAreaSkill: a melee skill that arms an area which buffs instead of
// hurting; a totem arms its own area with it. It adds the size of the area
// and whether the buffed entity is locked while buffed.

#include "game/actors/MeleeAttackSkill.h"

namespace morvex {

class BuffAreaSkill : public MeleeAttackSkill {
public:
    float areaScale = 1;
    bool lockEntity = false;

    BuffAreaSkill() { skillName = "Buff Area"; }

    void CopyFrom(Skill& source) override;

    static void Describe(engine::TypeBuilder<BuffAreaSkill>& t);
};

}  // namespace morvex
