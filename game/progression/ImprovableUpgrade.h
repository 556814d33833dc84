#pragma once
// ImprovableUpgrade: an item with improvement levels, each with its own
// price. The profile record keeps the level reached (0 = the first level).
// On an entity the item applies the variables of the main player's current
// level, and removes them again in reverse order.

#include <memory>
#include <vector>

#include "game/progression/GroupUpgrade.h"
#include "game/progression/ImprovementVariable.h"

namespace morvex {

class Player;

class ImprovableUpgrade : public GroupUpgrade {
public:
    struct Improvement {
        float price = 0;
        // Slot k of `variables` takes slot k of `values`; an empty slot is skipped.
        std::vector<std::shared_ptr<ImprovementVariable>> variables{};
        std::vector<ImprovementValue> values{};

        void ApplyToEntity(GroupUpgrade* upgrade, Entity* entity) const;
        void UnapplyFromEntity(GroupUpgrade* upgrade, Entity* entity) const;
        // The first variable of kind T (or derived from it), or none.
        template <class T>
        T* GetVariable() const {
            for (auto& variable : variables)
                if (auto* found = dynamic_cast<T*>(variable.get())) return found;
            return nullptr;
        }
    };

    std::vector<Improvement> improvements;

    int Count() const { return static_cast<int>(improvements.size()); }
    // The record of `level`; none outside 0 .. Count() - 1.
    const Improvement* GetImprovement(int level) const {
        if (level < 0 || level >= Count()) return nullptr;
        return &improvements[static_cast<size_t>(level)];
    }
    // The player's level of this item (the main player when none is given);
    // 0 without any player.
    int GetLevel(Player* player = nullptr) const;
    // The level record at GetLevel(player), clamped to the levels there are;
    // none for an item without levels.
    const Improvement* GetCurrentImprovement(Player* player = nullptr) const;

    void ApplyToEntity(Entity* entity) override;
    void UnapplyFromEntity(Entity* entity) override;
    std::string TypeName() const override { return "ImprovableUpgrade"; }
};

}  // namespace morvex
