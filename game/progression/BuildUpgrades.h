#pragma once
// The five kinds of build item, one per slot of a player's build: the mask,
// the outfit, the sacrifice, the spells (primary or secondary slot, by the
// build entry's tag) and the rune. Each names itself, so an item's slot tag
// defaults to its kind. So far they carry no fields of their own.

#include <string>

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

class SacrificeUpgrade : public ImprovableUpgrade {
public:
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
