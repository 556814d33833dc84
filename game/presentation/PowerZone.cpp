/*
 * Stores a power zone's state and reports each one set to its listeners, up to the zone's
 * destruction.
 */
#include "game/presentation/PowerZone.h"

#include "engine/core/Object.h"
#include "engine/core/World.h"

namespace morvex {

void PowerZone::SetState(State s) {
    state = s;
    // The state is stored first, so a listener that reads the zone sees the new value.
    onPowerZoneEvent.Invoke(this, s);
}

void PowerZone::OnPowerDestroy() {
    SetState(State::destroyed);
    // Listeners hear of the destruction first, and are dropped before the object goes.
    onPowerZoneEvent.Clear();
    if (engine::World* world = GetWorld()) world->Destroy(GetObject());
}

void PowerZone::InterruptEffect() {
    // A canceled zone gets no Stop trigger.
    if (state == State::canceled) return;
    if (auto* animator = GetComponent<engine::Animator>()) animator->SetTrigger("Stop");
}

void PowerZone::Describe(engine::TypeBuilder<PowerZone>& t) {
    t.Method("OnStartNormalPower", &PowerZone::OnStartNormalPower);
    t.Method("OnStartMediumPower", &PowerZone::OnStartMediumPower);
    t.Method("OnStartHighPower", &PowerZone::OnStartHighPower);
    t.Method("OnStopPower", &PowerZone::OnStopPower);
    t.Method("OnPowerDestroy", &PowerZone::OnPowerDestroy);
}

}  // namespace morvex
