/*
 * Passes trigger contacts on to the sensor's events through one shared helper, which drops
 * colliders that are not 2D.
 */
#include "game/core/Sensor.h"

namespace morvex {

namespace {
void Relay(engine::Event<Sensor*, engine::Collider2D*>& event, Sensor* sensor, engine::Collider& other) {
    // The pointer form of the cast gives null for another collider type, where the reference form
    // would throw.
    auto* flat = dynamic_cast<engine::Collider2D*>(&other);
    if (flat && event.HasListeners()) event.Invoke(sensor, flat);
}
}  // namespace

void Sensor::OnTriggerEnter(engine::Collider& other) { Relay(onTriggerEnter, this, other); }
void Sensor::OnTriggerStay(engine::Collider& other) { Relay(onTriggerStay, this, other); }
void Sensor::OnTriggerExit(engine::Collider& other) { Relay(onTriggerExit, this, other); }

void Sensor::Describe(engine::TypeBuilder<Sensor>&) {}

}  // namespace morvex
