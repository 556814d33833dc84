/*
 * Passes trigger contacts on to the sensor's events through one shared helper, which drops
 * colliders that are not 3D.
 */
#include "game/core/Sensor3D.h"

namespace morvex {

namespace {
void Relay(engine::Event<Sensor3D*, engine::Collider3D*>& event, Sensor3D* sensor, engine::Collider& other) {
    // A 2D collider gives null here and ends the relay, so listeners can use the pointer they
    // receive without a check.
    auto* solid = dynamic_cast<engine::Collider3D*>(&other);
    if (solid && event.HasListeners()) event.Invoke(sensor, solid);
}
}  // namespace

void Sensor3D::OnTriggerEnter(engine::Collider& other) { Relay(onTriggerEnter, this, other); }
void Sensor3D::OnTriggerStay(engine::Collider& other) { Relay(onTriggerStay, this, other); }
void Sensor3D::OnTriggerExit(engine::Collider& other) { Relay(onTriggerExit, this, other); }

void Sensor3D::Describe(engine::TypeBuilder<Sensor3D>&) {}

}  // namespace morvex
