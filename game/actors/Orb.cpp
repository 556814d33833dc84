#include "game/actors/Orb.h"

#include "engine/core/Fields.h"
#include "engine/core/Object.h"
#include "engine/core/Time.h"

namespace morvex {

void Orb::GetToTarget(engine::Vector3 target, ReachedTarget reachedTargetCallback, float flightDuration, engine::Vector3,
                      float delay) {
    hasTarget = true;
    targetPosition = target;
    StopRoutine(flight_);
    inFlight_ = false;
    if (!IsActiveAndEnabled()) return;
    inFlight_ = true;
    flight_ = StartRoutine(FlyRoutine(target, std::move(reachedTargetCallback), flightDuration > 0 ? flightDuration : duration, delay));
}

engine::Routine Orb::FlyRoutine(engine::Vector3 target, ReachedTarget callback, float flightDuration, float delay) {
    if (delay > 0) co_await engine::WaitSeconds{delay};
    const engine::Vector3 start = GetTransform().Position();
    float elapsed = 0;
    while (elapsed < flightDuration) {
        co_await engine::NextFrame{};
        elapsed += engine::Time::DeltaTime();
        GetTransform().SetPosition(engine::Lerp(start, target, flightDuration > 0 ? elapsed / flightDuration : 1));
    }
    GetTransform().SetPosition(target);
    inFlight_ = false;
    if (callback) callback(this);
}

void Orb::OnDisable() {
    if (!inFlight_) return;
    inFlight_ = false;
    onLost.Invoke(this);
}

void Orb::Describe(engine::TypeBuilder<Orb>& t) {
    t.Field("duration", &Orb::duration);
    t.Field("scaleFactor", &Orb::scaleFactor);
}

}  // namespace morvex
