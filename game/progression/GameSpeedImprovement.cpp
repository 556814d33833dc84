/*
 * Both hooks ignore the entity and scale one factor on the game manager, so applications add up:
 * 0.5 applied twice to a scale of 1 gives 0.25.
 */
#include "game/progression/GameSpeedImprovement.h"

#include "game/core/GameManager.h"

namespace morvex {

namespace {

void Scale(float factor, bool apply) {
    // Without a game manager there is nothing to scale.
    if (factor == 0 || !GameManager::HasInstance()) return;
    GameManager* game = GameManager::Instance();
    if (apply)
        game->assistTimeScale *= factor;
    else
        game->assistTimeScale /= factor;
}

}  // namespace

void GameSpeedImprovement::ApplyToEntity(GroupUpgrade*, Entity*, const ImprovementValue& value) { Scale(value.floatValue, true); }

void GameSpeedImprovement::UnapplyFromEntity(GroupUpgrade*, Entity*, const ImprovementValue& value) {
    Scale(value.floatValue, false);
}

}  // namespace morvex
