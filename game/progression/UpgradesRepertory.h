#pragma once
// UpgradesRepertory: one page of items. Completion(data) is the share, in
// percent (0 to 100), of the page's items that are not locked for that
// profile record; a page with no items is complete. Only pages with
// `countInProgression` make up a profile's progression.
//
// The profile lookup adds a locked record for an item it has not seen, as
// every lookup of the profile does.

#include <memory>
#include <vector>

#include "game/core/ProfileData.h"
#include "game/progression/GroupUpgrade.h"

namespace morvex {

class UpgradesRepertory {
public:
    std::vector<std::shared_ptr<GroupUpgrade>> upgrades;
    bool countInProgression = true;

    float Completion(ProfileData& data) const {
        if (upgrades.empty()) return 100;
        int open = 0;
        for (auto& item : upgrades)
            if (item && !data.IsUpgradeLocked(item.get())) ++open;
        return 100.0f * static_cast<float>(open) / static_cast<float>(upgrades.size());
    }
};

}  // namespace morvex
