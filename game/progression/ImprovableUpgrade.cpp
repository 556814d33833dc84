/*
 * Finds the record of the player's current level and passes apply and unapply on to its variables.
 * The level is looked up on each call and not remembered, so a removal matches its apply only
 * while the level stays the same.
 */
#include "game/progression/ImprovableUpgrade.h"

#include <algorithm>

#include "game/player/Player.h"
#include "game/player/PlayerManager.h"

namespace morvex {

void ImprovableUpgrade::Improvement::ApplyToEntity(GroupUpgrade* upgrade, Entity* entity) const {
    // A variable without a slot in `values` gets a default value: 0 and no object.
    for (size_t k = 0; k < variables.size(); ++k)
        if (variables[k]) variables[k]->ApplyToEntity(upgrade, entity, k < values.size() ? values[k] : ImprovementValue{});
}

void ImprovableUpgrade::Improvement::UnapplyFromEntity(GroupUpgrade* upgrade, Entity* entity) const {
    // The test comes before the decrement, so three variables run 2, 1, 0 and an empty list ends
    // at once.
    for (size_t k = variables.size(); k-- > 0;)
        if (variables[k]) variables[k]->UnapplyFromEntity(upgrade, entity, k < values.size() ? values[k] : ImprovementValue{});
}

int ImprovableUpgrade::GetLevel(Player* player) const {
    if (!player && PlayerManager::HasInstance()) player = PlayerManager::Instance()->mainPlayer.Get();
    return player ? player->GetUpgradeLevel(this) : 0;
}

const ImprovableUpgrade::Improvement* ImprovableUpgrade::GetCurrentImprovement(Player* player) const {
    if (improvements.empty()) return nullptr;
    // With three levels, a recorded level of 5 reads as 2. The empty list is handled above because
    // the upper bound would be -1.
    return GetImprovement(std::clamp(GetLevel(player), 0, Count() - 1));
}

void ImprovableUpgrade::ApplyToEntity(Entity* entity) {
    if (auto* level = GetCurrentImprovement()) level->ApplyToEntity(this, entity);
}

void ImprovableUpgrade::UnapplyFromEntity(Entity* entity) {
    if (auto* level = GetCurrentImprovement()) level->UnapplyFromEntity(this, entity);
}

}  // namespace morvex
