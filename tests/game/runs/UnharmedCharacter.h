#pragma once
// For tests about a run rather than its fight: the main player's character
// keeps his health whatever the monsters land on him (his health gauge takes
// hits without depleting). Call it every frame: the character comes with the
// run's first spawn.

#include "game/actors/Entity.h"
#include "game/actors/HealthManager.h"
#include "game/player/Player.h"
#include "game/player/PlayerManager.h"

namespace morvex::test {

inline void KeepMainCharacterUnharmed() {
    if (!PlayerManager::HasInstance()) return;
    Player* main = PlayerManager::Instance()->mainPlayer.Get();
    Entity* character = main ? main->entity.Get() : nullptr;
    if (HealthManager* health = character ? character->health.Get() : nullptr) health->dontDepleteOnImpact = true;
}

}  // namespace morvex::test
