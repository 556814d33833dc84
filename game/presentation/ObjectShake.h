#pragma once
// ObjectShake: shakes its own object around a rest position for shakeTime
// seconds of game time: each step (end of frame) the local position is the
// rest position plus a fresh random point of the unit circle x shakeAmplitude
// x curve(elapsed / shakeTime) x scale; at the end it is back at rest.
//
// The rest position is taken by the first shake and kept while shakes follow
// one another, so a shake started during another one does not drift from
// where the object stood. Interrupt() leaves the object where the last step
// put it (and the next shake takes that as its rest).

#include "engine/core/Component.h"
#include "engine/core/Curve.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/core/Type.h"

namespace morvex {

class ObjectShake : public engine::Component {
public:
    // authored ----------------------------------------------------------------
    engine::Ref<engine::Object> baseTransform;  // not read: the shake moves this object
    float shakeTime = 0.5f;
    float shakeAmplitude = 0.07f;
    engine::AnimationCurve curve;

    // state -------------------------------------------------------------------
    engine::Vector3 originalPos{0, 0, 0};

    void Shake(float scale);
    void Interrupt();
    bool IsShaking() const { return shakeRoutine_.IsRunning(); }

    static void Describe(engine::TypeBuilder<ObjectShake>& t);

protected:
    void OnDisable() override;

private:
    engine::Routine ShakeRoutine(float scale);
    engine::RoutineHandle shakeRoutine_;
};

}  // namespace morvex
