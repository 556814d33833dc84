/*
 * Both hooks go through one helper that multiplies or divides the gauge's damageFactor, so several
 * such levels can overlap on one gauge.
 */
#include "game/progression/DamagesReceivedImprovement.h"

#include "game/actors/Entity.h"
#include "game/actors/GaugeManager.h"

namespace morvex {

void DamagesReceivedImprovement::Scale(Entity* entity, float factor, bool apply) const {
    GaugeManager* gauge = entity && factor != 0 ? entity->GetGauge(gaugeName) : nullptr;
    if (!gauge) return;
    // With a value of 0.5, a factor of 1 becomes 0.5 on apply and 0.5 / 0.5 = 1 on removal.
    if (apply)
        gauge->damageFactor *= factor;
    else
        gauge->damageFactor /= factor;
}

void DamagesReceivedImprovement::ApplyToEntity(GroupUpgrade*, Entity* entity, const ImprovementValue& value) {
    Scale(entity, value.floatValue, true);
}

void DamagesReceivedImprovement::UnapplyFromEntity(GroupUpgrade*, Entity* entity, const ImprovementValue& value) {
    Scale(entity, value.floatValue, false);
}

}  // namespace morvex
