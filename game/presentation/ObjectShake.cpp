/*
 * Offsets an object at random around a stored rest position, which Shake, the routine and
 * OnDisable share. At most one routine runs at a time.
 */
#include "game/presentation/ObjectShake.h"

#include "engine/core/Fields.h"
#include "engine/core/Object.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"

namespace morvex {

void ObjectShake::Shake(float scale) {
    // A shake that cuts into another keeps the first one's rest position.
    const bool restarting = shakeRoutine_.IsRunning();
    // IsRunning is read before this stop; read after it, a restart would look like a first shake
    // and take a mid-shake offset as the rest position.
    StopRoutine(shakeRoutine_);
    if (!restarting) originalPos = GetTransform().LocalPosition();
    if (!IsActiveAndEnabled()) return;
    shakeRoutine_ = StartRoutine(ShakeRoutine(scale));
}

void ObjectShake::Interrupt() { StopRoutine(shakeRoutine_); }

void ObjectShake::OnDisable() {
    // Deactivation stops the routine; leave the object at rest rather than mid-offset.
    if (shakeRoutine_.IsRunning()) {
        StopRoutine(shakeRoutine_);
        GetTransform().SetLocalPosition(originalPos);
    }
}

engine::Routine ObjectShake::ShakeRoutine(float scale) {
    float elapsed = 0;
    while (elapsed < shakeTime) {
        const engine::Vector2 p = engine::Random::Global().InsideUnitCircle();
        // With amplitude 0.07, scale 2 and a curve value of 0.8, the offset reaches at most 0.07 x
        // 0.8 x 2 = 0.112.
        const float strength = shakeAmplitude * curve.Evaluate(shakeTime > 0 ? elapsed / shakeTime : 1) * scale;
        GetTransform().SetLocalPosition(originalPos + engine::Vector3(p.x, p.y, 0) * strength);
        elapsed += engine::Time::DeltaTime();
        co_await engine::EndOfFrame{};
    }
    // With a shakeTime of 0 or less the loop is skipped and only this line runs.
    GetTransform().SetLocalPosition(originalPos);
}

void ObjectShake::Describe(engine::TypeBuilder<ObjectShake>& t) {
    t.Field("shakeTime", &ObjectShake::shakeTime);
    t.Field("shakeAmplitude", &ObjectShake::shakeAmplitude);
    t.Field("curve", &ObjectShake::curve);
}

}  // namespace morvex
