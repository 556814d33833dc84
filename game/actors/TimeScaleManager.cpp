/*
 * Turns a gauge's fill level into its entity's time scale, and its empty and full events into
 * Freeze and Unfreeze. A gauge with a parent leaves the entity alone.
 */
#include "game/actors/TimeScaleManager.h"

#include "engine/core/Fields.h"
#include "game/actors/Entity.h"

namespace morvex {

void TimeScaleManager::Describe(engine::TypeBuilder<TimeScaleManager>& t) {
    t.Base<GaugeManager>();
    t.Field("unfreezeDelay", &TimeScaleManager::unfreezeDelay);
}

void TimeScaleManager::SetAmount(float newAmount, Entity* sender) {
    // The base goes first because the scale is computed from the amount it stores, and the frozen
    // test below must see the state after the change.
    GaugeManager::SetAmount(newAmount, sender);
    Entity* e = GetEntity();
    if (parent || !e || e->IsDead() || e->IsFrozen()) return;
    const float max = GetMax();
    // An amount of 0.5 with a maximum of 2 gives a scale of 0.25.
    e->SetTimeScale(max > 0 ? amount / max : 0.f);
}

void TimeScaleManager::CopyFrom(const GaugeManager& gauge, bool scale) {
    if (auto* t = dynamic_cast<const TimeScaleManager*>(&gauge)) unfreezeDelay = t->unfreezeDelay;
    GaugeManager::CopyFrom(gauge, scale);
}

void TimeScaleManager::Freeze() {
    if (Entity* e = GetEntity(); e && !parent) e->Freeze(!e->IsFrozen());
}

void TimeScaleManager::Unfreeze() {
    if (Entity* e = GetEntity(); e && !parent) e->Unfreeze(unfreezeDelay);
}

void TimeScaleManager::OnDepleted(Entity* sender) {
    GaugeManager::OnDepleted(sender);
    Freeze();
}

void TimeScaleManager::OnFull(Entity* sender) {
    GaugeManager::OnFull(sender);
    Unfreeze();
}

}  // namespace morvex
