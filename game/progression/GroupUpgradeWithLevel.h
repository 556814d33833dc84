#pragma once
// GroupUpgradeWithLevel: an item whose level on an entity follows the
// experience the entity's upgrades hold for it (EntityUpgrades::GetXP),
// through the item's level formula.

#include <memory>

#include "game/progression/GroupUpgrade.h"
#include "game/progression/LevelFormula.h"

namespace morvex {

class GroupUpgradeWithLevel : public GroupUpgrade {
public:
    std::shared_ptr<LevelFormula> xpFormula;  // none: every experience is level 0

    int GetLevelWithXP(float xp) const { return xpFormula ? xpFormula->GetLevelWithValue(xp) : 0; }
    std::string TypeName() const override { return "GroupUpgradeWithLevel"; }
};

}  // namespace morvex
