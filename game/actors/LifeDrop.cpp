/*
 * Keeps the drop's darkness gauge at its base maximum by filling it on enable and again at each
 * reset of the entity.
 */
#include "game/actors/LifeDrop.h"

#include "engine/core/Fields.h"
#include "game/actors/DarknessManager.h"
#include "game/actors/Entity.h"

namespace morvex {

void LifeDrop::Describe(engine::TypeBuilder<LifeDrop>& t) {
    t.Base<Drop>();
    t.Field("healthGain", &LifeDrop::healthGain);
    t.Field("creditsGain", &LifeDrop::creditsGain);
}

void LifeDrop::OnEnable() {
    FillDarkness();
    Drop::OnEnable();
    if (Entity* e = entity.Get()) {
        // Removing first keeps a single subscription even if an earlier one is still there.
        e->onReset.Remove(this, &LifeDrop::FillDarkness);
        e->onReset.Add(this, &LifeDrop::FillDarkness);
    }
}

void LifeDrop::OnDisable() {
    Drop::OnDisable();
    if (Entity* e = entity.Get()) e->onReset.Remove(this, &LifeDrop::FillDarkness);
}

void LifeDrop::FillDarkness(Entity*) {
    if (DarknessManager* d = darkness.Get()) d->ForceAmount(d->BaseMax());
}

}  // namespace morvex
