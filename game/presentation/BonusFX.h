#pragma once
// BonusFX: the look of a bonus, as data (colour, glow, hue, luminosity).
// Nothing reads it yet; it has no behaviour.

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Type.h"

namespace morvex {

class BonusFX : public engine::Component {
public:
    engine::Color color{0, 0, 0, 0};
    engine::Color glow{0, 0, 0, 0};
    float hue = 0;
    float luminosity = 0;
    bool applyFXToEntity = true;

    static void Describe(engine::TypeBuilder<BonusFX>& t);
};

}  // namespace morvex
