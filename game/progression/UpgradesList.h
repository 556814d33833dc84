#pragma once
// UpgradesList: the registry of every item and of the item pages. Items and
// pages are added by whoever loads them (content, tests) and stay until
// removed or until the statics reset. GetUpgrade(id) is the first item with
// that id, or none.

#include <algorithm>
#include <memory>
#include <vector>

#include "engine/core/Statics.h"
#include "game/progression/GroupUpgrade.h"
#include "game/progression/UpgradesRepertory.h"

namespace morvex {

class UpgradesList {
public:
    static inline std::vector<std::shared_ptr<GroupUpgrade>> Upgrades;
    static inline std::vector<std::shared_ptr<UpgradesRepertory>> Repertories;

    static void Add(std::shared_ptr<GroupUpgrade> upgrade) {
        if (upgrade) Upgrades.push_back(std::move(upgrade));
    }
    static void AddRepertory(std::shared_ptr<UpgradesRepertory> page) {
        if (!page) return;
        for (auto& item : page->upgrades)
            if (std::find(Upgrades.begin(), Upgrades.end(), item) == Upgrades.end()) Add(item);
        Repertories.push_back(std::move(page));
    }
    static GroupUpgrade* GetUpgrade(int id) {
        for (auto& item : Upgrades)
            if (item && item->id == id) return item.get();
        return nullptr;
    }
    // The same, shared.
    static std::shared_ptr<GroupUpgrade> Find(int id) {
        for (auto& item : Upgrades)
            if (item && item->id == id) return item;
        return nullptr;
    }

private:
    static inline engine::StaticReset reset_{"UpgradesList", [] {
        Upgrades.clear();
        Repertories.clear();
    }};
};

}  // namespace morvex
