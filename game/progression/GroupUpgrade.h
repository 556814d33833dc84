#pragma once
// GroupUpgrade: one unlockable item, as far as the profile record reads it:
// its id, whether it is unlocked by buying (`unlockable`) and can be bought,
// and its price. The item's type name tags its build slot when no tag is
// given (an outfit fills the slot "OutfitUpgrade"), so every item class
// names itself through TypeName().
//
// On an entity (EntityUpgrades.h) an item is applied and unapplied. The item
// classes with effects do their work in those two hooks; a plain item has no
// effects, so it changes nothing on the entity.
//
// Items are data: they live for the whole game, shared through
// std::shared_ptr (UpgradesList holds them).

#include <string>

#include "engine/core/Math.h"

namespace morvex {

class Entity;

class GroupUpgrade {
public:
    virtual ~GroupUpgrade() = default;

    int id = 0;
    bool unlockable = true;
    bool canBeBought = true;
    float price = 0;
    engine::Color color = engine::Color::White();  // the item's tint in menus and effects
    bool autoApplyToPlayer = false;  // on the player's entity whatever the build
    bool applyManually = false;      // a build item its own owner applies
    bool isLimitedInTime = false;    // acts for a while; never applied as a build item

    virtual float GetPrice() const { return price; }
    // Unlocked in the main player's profile (true for an item that is not
    // unlockable, or under the unlock-all switch); false without a profile.
    virtual bool IsUnlocked() const;
    virtual std::string TypeName() const { return "GroupUpgrade"; }

    // Applies the item's effects to the entity (EntityUpgrades calls it once
    // when the item becomes active there).
    virtual void ApplyToEntity(Entity*) {}
    // Removes what the last ApplyToEntity applied.
    virtual void UnapplyFromEntity(Entity*) {}
};

}  // namespace morvex
