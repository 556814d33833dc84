/*
 * Keeps a shuffled bag of spells and passes apply and unapply on to the one drawn, with the
 * entity's death event as a second way into the unapply.
 */
#include "game/progression/ChaosSpellUpgrade.h"

#include "game/actors/Entity.h"
#include "game/core/ListExtension.h"

namespace morvex {

void ChaosSpellUpgrade::SelectRandomSpell() {
    // The refill waits for the draw after the last one: with three spells, the fourth call copies
    // and shuffles `spells` again.
    if (pool.empty()) {
        pool = spells;
        ListExtension::Shuffle(pool);
    }
    if (pool.empty()) return;
    currentSpell = pool.front();
    pool.erase(pool.begin());
}

void ChaosSpellUpgrade::CheckCurrentSpell() {
    if (!currentSpell) SelectRandomSpell();
}

void ChaosSpellUpgrade::ApplyToEntity(Entity* entity) {
    SpellUpgrade::ApplyToEntity(entity);
    if (!entity) return;
    if (currentSpell) currentSpell->UnapplyFromEntity(entity);
    CheckCurrentSpell();
    if (currentSpell) currentSpell->ApplyToEntity(entity);
    // Removing first keeps a single handler on the entity when the item is applied again.
    entity->onDeathEvent.Remove(this, &ChaosSpellUpgrade::OnDeathEvent);
    entity->onDeathEvent.Add(this, &ChaosSpellUpgrade::OnDeathEvent);
}

void ChaosSpellUpgrade::UnapplyFromEntity(Entity* entity) {
    if (entity) {
        entity->onDeathEvent.Remove(this, &ChaosSpellUpgrade::OnDeathEvent);
        if (currentSpell) currentSpell->UnapplyFromEntity(entity);
    }
    SpellUpgrade::UnapplyFromEntity(entity);
    SelectRandomSpell();
}

}  // namespace morvex
