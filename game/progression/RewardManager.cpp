/*
 * Logs how many rewards were not given, leaves the list unchanged, and raises the finished event
 * even when the list is empty.
 */
#include "game/progression/RewardManager.h"

#include <string>

#include "engine/core/Log.h"

namespace morvex {

void RewardManager::Describe(engine::TypeBuilder<RewardManager>&) {}

void RewardManager::GiveRewards(Rewards* list) {
    const Rewards& given = list ? *list : rewards;
    if (!given.empty())
        engine::Log::Warning("RewardManager: " + std::to_string(given.size()) + " rewards not given, no reward popup to show them");
    onAllRewardsGiven.Invoke();
}

}  // namespace morvex
