#pragma once
// OrbTrajectory: how an orb flies to its target. The base arrives at once;
// OrbSimpleTrajectory flies along authored curves in a fixed time;
// OrbCircularTrajectory homes in, turning at a limited, slowly growing rate.
//
// - GetToTarget takes the orb and starts the flight routine on this
//   trajectory (only when it is active: an inactive one never calls back).
//   A flight replaces the running one, and with it its pending "Die".
// - Arrival: the callback with the orb, then "Die" 0.5 s later. That death
//   belongs to the flight that armed it: a new flight, RepelToSender or the
//   trajectory's disabling (the orb's despawn) cancels it.
// - ReachedTarget: a collision of the orb's impact with the target's hit box,
//   or a 2D distance to the orb's targetPosition above 0 and at most
//   targetTolerance (exactly on the point is no arrival by distance).

#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/Curve.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/core/Type.h"
#include "game/actors/Orb.h"

namespace morvex {

class Entity;
class HitBox;

class OrbTrajectory : public engine::Component {
public:
    using Callback = Orb::ReachedTargetCallback;

    float precisionSpeed = 0.02f;  // growth of precision per second of flight
    float targetTolerance = 0.2f;
    float precision = 0;
    float speedFactor = 1;
    float rotationFactor = 1;
    engine::Ref<Orb> orb;
    bool collisionWithTarget = false;
    engine::Ref<engine::Object> target;

    virtual void GetToTarget(Orb* flown, engine::Object* targetObject, engine::Vector3 targetPoint, engine::Vector3 startDirection,
                             Callback reachedTargetCallback, float flightDuration);
    // Back to the current sender of the orb's impact, which newSender replaces.
    virtual void RepelToSender(Entity* newSender);

    // Degrees, atan2 of the way from here to the target (none given: our own
    // target; none at all: the world point (0, 1, 0)).
    float GetAngleToTarget(engine::Object* to = nullptr) const;
    bool ReachedTarget() const;
    void SendReachedTargetEvent(const Callback& reachedTargetCallback);
    void Die();
    void OnHitBoxEnter(HitBox* hitbox);
    // Stops the running flight and its pending "Die".
    void StopFlight();

    static void Describe(engine::TypeBuilder<OrbTrajectory>& t);

protected:
    // Resumed at the end of each frame.
    virtual engine::Routine OrbTrajectoryRoutine(Orb* flown, engine::Vector3 targetPoint, engine::Vector3 startDirection,
                                                 Callback reachedTargetCallback, float flightDuration);
    void OnDisable() override { CancelInvoke(); }
    // GameManager's own time scale (1 without one); withAssist adds the assist factor.
    static float GameTimeScale(bool withAssist);

    // Bumped by every new or stopped flight: what a flight arms is its own.
    uint64_t FlightId() const { return flightId_; }

private:
    engine::RoutineHandle flight_;
    uint64_t flightId_ = 0;
};

class OrbSimpleTrajectory : public OrbTrajectory {
public:
    // Over the normalised flight time 0..1.
    engine::AnimationCurve linearPositionCurve;  // free path (0) to aim point (1)
    engine::AnimationCurve velocityCurve;        // fraction of the orb's maxSpeed
    engine::AnimationCurve aimingCurve;          // start direction (0) to target direction (1)
    engine::AnimationCurve spritesFadeCurve;

    static void Describe(engine::TypeBuilder<OrbSimpleTrajectory>& t);

protected:
    engine::Routine OrbTrajectoryRoutine(Orb* flown, engine::Vector3 targetPoint, engine::Vector3 startDirection,
                                         Callback reachedTargetCallback, float flightDuration) override;
};

class OrbCircularTrajectory : public OrbTrajectory {
public:
    float minRotationSpeed = 80, maxRotationSpeed = 120;  // degrees per second
    float minMovementSpeed = 1.75f, maxMovementSpeed = 2.25f;  // world units per second
    float rotationSpeed = 0, movementSpeed = 0;  // drawn at each start

    static void Describe(engine::TypeBuilder<OrbCircularTrajectory>& t);

protected:
    // No time limit: ends on arrival, on the orb's death or with its despawn.
    engine::Routine OrbTrajectoryRoutine(Orb* flown, engine::Vector3 targetPoint, engine::Vector3 startDirection,
                                         Callback reachedTargetCallback, float flightDuration) override;
};

}  // namespace morvex
