/*
 * Registers a bonus effect's colour settings and its apply flag by name, so they can be set from
 * data.
 */
#include "game/presentation/BonusFX.h"

#include "engine/core/Fields.h"

namespace morvex {

void BonusFX::Describe(engine::TypeBuilder<BonusFX>& t) {
    t.Field("color", &BonusFX::color);
    t.Field("glow", &BonusFX::glow);
    t.Field("hue", &BonusFX::hue);
    t.Field("luminosity", &BonusFX::luminosity);
    t.Field("applyFXToEntity", &BonusFX::applyFXToEntity);
}

}  // namespace morvex
