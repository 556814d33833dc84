#pragma once
// The five kinds of build item, one per slot of a player's build: the mask,
// the outfit, the sacrifice, the spells (primary or secondary slot, by the
// build entry's tag) and the rune. Each names itself, so an item's slot tag
// defaults to its kind.

#include <string>

#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "game/base/Recyclable.h"
#include "game/progression/ImprovableUpgrade.h"

namespace morvex {

class MaskUpgrade : public ImprovableUpgrade {
public:
    std::string TypeName() const override { return "MaskUpgrade"; }
};

class OutfitUpgrade : public ImprovableUpgrade {
public:
    std::string TypeName() const override { return "OutfitUpgrade"; }
};

// The sacrifice power: the character's body glows in `glowColor` while it
// lasts, and `stancePrefab`, when set, stands at the character meanwhile.
// It lasts GetDuration() seconds of play and is ready again GetCooldown()
// seconds after its end: the values of the main player's current level, or
// the item's own for an item without levels.
class SacrificeUpgrade : public ImprovableUpgrade {
public:
    engine::Color glowColor = engine::Color::White();
    engine::Ref<Recyclable> stancePrefab;
    float duration = 0;
    float cooldown = 0;

    float GetDuration() const {
        const Improvement* level = GetCurrentImprovement();
        return level ? level->duration : duration;
    }
    float GetCooldown() const {
        const Improvement* level = GetCurrentImprovement();
        return level ? level->cooldown : cooldown;
    }

    std::string TypeName() const override { return "SacrificeUpgrade"; }
};

class SpellUpgrade : public ImprovableUpgrade {
public:
    std::string TypeName() const override { return "SpellUpgrade"; }
};

class RuneUpgrade : public ImprovableUpgrade {
public:
    std::string TypeName() const override { return "RuneUpgrade"; }
};

}  // namespace morvex
