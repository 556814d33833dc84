#pragma once
// SpriteBlend: a SpriteExtended (SpriteExtended.h) under another name.

#include "game/presentation/SpriteExtended.h"

namespace morvex {

class SpriteBlend : public SpriteExtended {
public:
    static void Describe(engine::TypeBuilder<SpriteBlend>& t) { t.Base<SpriteExtended>(); }
};

}  // namespace morvex
