#pragma once
// ImprovableUpgrade: an item with improvement levels, each with its own
// price. The profile record keeps the level reached (0 = the first level).

#include <vector>

#include "game/progression/GroupUpgrade.h"

namespace morvex {

class ImprovableUpgrade : public GroupUpgrade {
public:
    struct Improvement {
        float price = 0;
    };

    std::vector<Improvement> improvements;

    int Count() const { return static_cast<int>(improvements.size()); }
    // The record of `level`; none outside 0 .. Count() - 1.
    const Improvement* GetImprovement(int level) const {
        if (level < 0 || level >= Count()) return nullptr;
        return &improvements[static_cast<size_t>(level)];
    }
    std::string TypeName() const override { return "ImprovableUpgrade"; }
};

}  // namespace morvex
