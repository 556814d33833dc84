/*
 * Decides whether an item is unlocked by going from the player manager to the main player and its
 * profile; a gap on that path means locked.
 */
#include "game/progression/GroupUpgrade.h"

#include "game/core/ProfileData.h"
#include "game/player/Player.h"
#include "game/player/PlayerManager.h"

namespace morvex {

bool GroupUpgrade::IsUnlocked() const {
    PlayerManager* roster = PlayerManager::HasInstance() ? PlayerManager::Instance() : nullptr;
    Player* main = roster ? roster->mainPlayer.Get() : nullptr;
    ProfileData* profile = main ? main->data.get() : nullptr;
    return profile && !profile->IsUpgradeLocked(this);
}

}  // namespace morvex
