#include "game/runs/RunManager.h"

#include "game/player/Player.h"
#include "game/player/PlayerManager.h"

namespace morvex {

std::shared_ptr<ProfileData::RunStats> GameRun::GetStats() const {
    if (!PlayerManager::HasInstance()) return nullptr;
    PlayerManager* roster = PlayerManager::Instance();
    if (!roster || !roster->mainPlayer || !roster->mainPlayer->data) return nullptr;
    ProfileData& data = *roster->mainPlayer->data;
    ProfileData::RunStats& stats = data.GetRunStats(id);
    for (const auto& r : data.runs)
        if (r.get() == &stats) return r;
    return nullptr;
}

}  // namespace morvex
