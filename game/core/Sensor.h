#pragma once
// Sensor: relays the 2D trigger contacts of its object (its own colliders and
// those attached to the body on it) as events, for drops, the flying boss,
// light blocks and the flight skill to listen to. Each event is raised only
// when it has listeners; contacts with 3D colliders are not relayed (see
// Sensor3D). When the contacts arrive is in engine/physics/ContactListener.h.

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Type.h"
#include "engine/physics/Collider.h"
#include "engine/physics/ContactListener.h"

namespace morvex {

class Sensor : public engine::Component, public engine::ContactListener {
public:
    // events: (this sensor, the other 2D collider) -------------------------
    engine::Event<Sensor*, engine::Collider2D*> onTriggerEnter;
    engine::Event<Sensor*, engine::Collider2D*> onTriggerStay;
    engine::Event<Sensor*, engine::Collider2D*> onTriggerExit;

    static void Describe(engine::TypeBuilder<Sensor>& t);

protected:
    void OnTriggerEnter(engine::Collider& other) override;
    void OnTriggerStay(engine::Collider& other) override;
    bool WantsTriggerStay() const override { return onTriggerStay.HasListeners(); }
    void OnTriggerExit(engine::Collider& other) override;
};

}  // namespace morvex
