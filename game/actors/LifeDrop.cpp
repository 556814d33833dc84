#include "game/actors/LifeDrop.h"

#include "engine/core/Fields.h"
#include "game/actors/DarknessManager.h"

namespace morvex {

void LifeDrop::Describe(engine::TypeBuilder<LifeDrop>& t) {
    t.Base<Drop>();
    t.Field("healthGain", &LifeDrop::healthGain);
    t.Field("creditsGain", &LifeDrop::creditsGain);
}

void LifeDrop::OnEnable() {
    if (DarknessManager* d = darkness.Get()) d->ForceAmount(d->BaseMax());
    Drop::OnEnable();
}

}  // namespace morvex
