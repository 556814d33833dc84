#pragma once
// GroupUpgrade: one unlockable item, as far as the profile record reads it:
// its id, whether it is unlocked by buying (`unlockable`) and can be bought,
// and its price. The item's type name tags its build slot when no tag is
// given (an outfit fills the slot "OutfitUpgrade"), so every item class
// names itself through TypeName().
//
// Items are data: they live for the whole game, shared through
// std::shared_ptr (UpgradesList holds them).

#include <string>

namespace morvex {

class GroupUpgrade {
public:
    virtual ~GroupUpgrade() = default;

    int id = 0;
    bool unlockable = true;
    bool canBeBought = true;
    float price = 0;

    virtual float GetPrice() const { return price; }
    virtual std::string TypeName() const { return "GroupUpgrade"; }
};

}  // namespace morvex
