#pragma once
// Orb: a pooled, glowing flying object launched towards a point, which
// reports its arrival through a callback (score, drain, spawn and moon orbs,
// bullets).
//
// For now it flies in a straight line to the point over its flight time
// (game time; a launch duration of 0 means the orb's own `duration`), after
// an optional delay, and calls back on arrival; the authored trajectories,
// trail, colours and life time come with the orbs themselves. A launch runs
// as a routine of the orb, so it ends when the orb goes back to the pool:
// onLost tells that a launch will never arrive.

#include <functional>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Math.h"
#include "engine/core/Routine.h"
#include "engine/core/Type.h"

namespace morvex {

class Orb : public engine::Component {
public:
    using ReachedTarget = std::function<void(Orb*)>;

    float duration = 1;     // flight time when a launch passes 0
    float scaleFactor = 1;  // set before a launch
    engine::Vector3 targetPosition{0, 0, 0};
    bool hasTarget = false;

    // The orb was disabled (despawned) with a launch in flight.
    engine::Event<Orb*> onLost;

    void GetToTarget(engine::Vector3 target, ReachedTarget reachedTargetCallback, float flightDuration, engine::Vector3 startDirection,
                     float delay);

    static void Describe(engine::TypeBuilder<Orb>& t);

protected:
    void OnEnable() override { hasTarget = false; }
    void OnDisable() override;

private:
    engine::Routine FlyRoutine(engine::Vector3 target, ReachedTarget callback, float flightDuration, float delay);
    engine::RoutineHandle flight_;
    bool inFlight_ = false;
};

}  // namespace morvex
