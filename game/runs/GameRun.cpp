#include "game/player/Player.h"
#include "game/player/PlayerManager.h"
#include "game/runs/RunManager.h"

namespace morvex {

namespace {
ProfileData* MainProfile() {
    if (!PlayerManager::HasInstance()) return nullptr;
    PlayerManager* players = PlayerManager::Instance();
    if (!players || !players->mainPlayer) return nullptr;
    return players->mainPlayer->data.get();
}
}  // namespace

ProfileData::RunStats* GameRun::GetStats() const {
    ProfileData* data = MainProfile();
    return data ? &data->GetRunStats(id) : nullptr;
}

}  // namespace morvex
