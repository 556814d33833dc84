#pragma once
// Sensor3D: Sensor for the 3D physics: relays the 3D trigger contacts of its
// object, with the other 3D collider, for the flight skill.

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Type.h"
#include "engine/physics/Collider.h"
#include "engine/physics/ContactListener.h"

namespace morvex {

class Sensor3D : public engine::Component, public engine::ContactListener {
public:
    // events: (this sensor, the other 3D collider) -------------------------
    engine::Event<Sensor3D*, engine::Collider3D*> onTriggerEnter;
    engine::Event<Sensor3D*, engine::Collider3D*> onTriggerStay;
    engine::Event<Sensor3D*, engine::Collider3D*> onTriggerExit;

    static void Describe(engine::TypeBuilder<Sensor3D>& t);

protected:
    void OnTriggerEnter(engine::Collider& other) override;
    void OnTriggerStay(engine::Collider& other) override;
    bool WantsTriggerStay() const override { return onTriggerStay.HasListeners(); }
    void OnTriggerExit(engine::Collider& other) override;
};

}  // namespace morvex
