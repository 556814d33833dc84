#pragma once
// PowerZone: an animated power zone whose animation events set its state
// and tell the listeners of onPowerZoneEvent; the last one destroys it.

#include "engine/anim/Animator.h"
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Type.h"

namespace morvex {

class PowerZone : public engine::Component {
public:
    enum class State { normal = 0, medium = 1, high = 2, canceled = 3, destroyed = 4 };

    State state = State::normal;
    engine::Event<PowerZone*, State> onPowerZoneEvent;

    // animation events ----------------------------------------------------------
    void OnStartNormalPower() { SetState(State::normal); }
    void OnStartMediumPower() { SetState(State::medium); }
    void OnStartHighPower() { SetState(State::high); }
    void OnStopPower() { SetState(State::canceled); }
    // Tells the listeners, lets them go, and destroys the zone's object.
    void OnPowerDestroy();

    // Asks the animation to stop ("Stop"), unless the zone was already cancelled.
    void InterruptEffect();

    static void Describe(engine::TypeBuilder<PowerZone>& t);

private:
    void SetState(State s);
};

}  // namespace morvex
