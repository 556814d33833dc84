#pragma once
// BuffAreaSkill: a melee skill whose area buffs instead of hurting: it only
// adds the size of that area and whether the buffed entity is locked while
// buffed. A Totem arms its own area with it.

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
