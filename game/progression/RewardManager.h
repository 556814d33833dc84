#pragma once
// RewardManager: the scene singleton through which items earned in play are
// handed to the player. The game's scenes place none yet: callers ask
// HasInstance() first and go on without rewards when there is none.
//
// GiveRewards gives a list (none: the pending list) and raises
// onAllRewardsGiven once the whole list is given. Callers that wait for the
// end add themselves to onAllRewardsGiven before the call and remove
// themselves in their handler.

#include <memory>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Type.h"
#include "game/base/Singleton.h"

namespace morvex {

class GroupUpgrade;

class RewardManager : public Singleton<RewardManager> {
public:
    using Rewards = std::vector<std::shared_ptr<GroupUpgrade>>;

    // Items are earned through drops, codex entries and shop conditions, none
    // of which exists yet, and their popups come with them: an item in the
    // list is reported as not given and left in it. onAllRewardsGiven is
    // raised before the call returns.
    void GiveRewards(Rewards* list = nullptr);
    bool HasRewards() const { return !rewards.empty(); }

    // state ------------------------------------------------------------------
    Rewards rewards;  // pending

    // events -----------------------------------------------------------------
    engine::Event<> onAllRewardsGiven;

    static void Describe(engine::TypeBuilder<RewardManager>& t);
};

}  // namespace morvex
