#include "game/ai/NavMover.h"

#include <algorithm>
#include <numbers>

#include "engine/core/Random.h"
#include "game/ai/NavMap.h"
#include "game/ai/NavPoint.h"

namespace morvex {

void NavMover::Describe(engine::TypeBuilder<NavMover>& t) {
    t.Field("tags", &NavMover::tags);
    t.Field("freeMovement", &NavMover::freeMovement);
    t.Field("baseSpeed", &NavMover::baseSpeed);
    t.Field("animationSpeed", &NavMover::animationSpeed);
    t.Field("speedRandomRange", &NavMover::speedRandomRange);
    t.Field("acceleration", &NavMover::acceleration);
    t.Field("deceleration", &NavMover::deceleration);
    t.Field("sinusoidalSpeed", &NavMover::sinusoidalSpeed);
    t.Field("sinusoidalAmplitude", &NavMover::sinusoidalAmplitude);
    t.Field("circularMovement", &NavMover::circularMovement);
    t.Field("angularSpeed", &NavMover::angularSpeed);
    t.Field("startAngles", &NavMover::startAngles);
    t.Field("boundAngles", &NavMover::boundAngles);
    t.Field("rotationRadius", &NavMover::rotationRadius);
    t.Field("pingPong", &NavMover::pingPong);
    t.Field("setStartAngleOnWaypoint", &NavMover::setStartAngleOnWaypoint);
    t.Field("shift", &NavMover::shift);
}

void NavMover::SetMap(NavMap* map) {
    NavMap* old = map_.Get();
    if (old == map) return;
    if (old) std::erase_if(old->movers, [this](const engine::Ref<NavMover>& m) { return m.Get() == this || !m; });
    map_ = map;
    if (map) {
        map->movers.push_back(this);
    } else {
        currentWaypoint_ = nullptr;
    }
}

void NavMover::SetCurrentWaypoint(NavPoint* waypoint) {
    previousWaypoint_ = currentWaypoint_;
    currentWaypoint_ = waypoint;
}

void NavMover::StopMoving(bool completeStop) {
    targetSpeed = 0;
    if (!completeStop) return;
    isMoving_ = false;
    targetWaypoint_ = nullptr;
}

void NavMover::Reset() {
    paused = false;
    wasMoving = false;
    engine::Random& random = engine::Random::Global();
    randomFactor = random.Range(1 - speedRandomRange / 2, 1 + speedRandomRange / 2);
    isMoving_ = false;
    targetWaypoint_ = nullptr;
    currentSpeed = targetSpeed = 0;
    sinusoidalAngle = random.Range(0.f, 2 * std::numbers::pi_v<float>);
}

void NavMover::Pause() {
    if (paused) return;
    wasMoving = isMoving_;
    paused = true;
    StopMoving(false);
}

void NavMover::Resume() {
    if (!paused) return;
    paused = false;
    isMoving_ = wasMoving;
}

void NavMover::CopyFrom(const NavMover& other) {
    baseSpeed = other.baseSpeed;
    acceleration = other.acceleration;
    deceleration = other.deceleration;
    animationSpeed = other.animationSpeed;
    speedRandomRange = other.speedRandomRange;
    sinusoidalSpeed = other.sinusoidalSpeed;
    sinusoidalAmplitude = other.sinusoidalAmplitude;
    freeMovement = other.freeMovement;
    circularMovement = other.circularMovement;
    angularSpeed = other.angularSpeed;
    startAngles = other.startAngles;
    boundAngles = other.boundAngles;
    rotationRadius = other.rotationRadius;
    pingPong = other.pingPong;
}

void NavMover::OnDestroy() { SetMap(nullptr); }

}  // namespace morvex
