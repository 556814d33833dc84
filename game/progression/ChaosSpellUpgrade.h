#pragma once
// ChaosSpellUpgrade: a spell item that stands for another spell, drawn from a
// bag of `spells`. Each spell is drawn once per pass through the bag, in a
// new random order each pass; with an empty bag the current spell stays.
//
// On an entity: its own level applies first, then the current spell (drawn
// when there is none) is put on, and the entity's death takes the chaos off
// again. Taking it off removes the current spell, then its own level, then
// draws the next spell, so each application brings another one. The item
// keeps its slot in the build as a spell.

#include <memory>
#include <vector>

#include "game/progression/BuildUpgrades.h"

namespace morvex {

class ChaosSpellUpgrade : public SpellUpgrade {
public:
    // authored ------------------------------------------------------------------
    std::vector<std::shared_ptr<SpellUpgrade>> spells;

    // state ---------------------------------------------------------------------
    std::vector<std::shared_ptr<SpellUpgrade>> pool;  // not drawn yet in this pass
    std::shared_ptr<SpellUpgrade> currentSpell;

    void SelectRandomSpell();
    // Draws only when no spell is current.
    void CheckCurrentSpell();

    void ApplyToEntity(Entity* entity) override;
    void UnapplyFromEntity(Entity* entity) override;
    void OnDeathEvent(Entity* entity) { UnapplyFromEntity(entity); }
};

}  // namespace morvex
