#pragma once
// TaleUpgrade: a memory of the story, an item of the memories page. A hub
// character can wait behind one (the director's characters): it appears
// once the main profile has unlocked it.

#include <string>

#include "game/progression/ImprovableUpgrade.h"

namespace morvex {

class TaleUpgrade : public ImprovableUpgrade {
public:
    std::string TypeName() const override { return "TaleUpgrade"; }
};

}  // namespace morvex
