#pragma once
// BulletChargeFX: the one-shot effect type of the charge effects put on
// bullets; a SpecialFX (SpecialFX.h) with nothing added.

#include "game/presentation/SpecialFX.h"

namespace morvex {

class BulletChargeFX : public SpecialFX {
public:
    static void Describe(engine::TypeBuilder<BulletChargeFX>& t) { t.Base<SpecialFX>(); }
};

}  // namespace morvex
