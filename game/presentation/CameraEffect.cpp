/*
 * Holds the strengths of a rig's effects and derives the bloom target from them. The setters write
 * a field and its private value together, while OnLateFrame picks up fields written directly, so
 * TargetBloom sees such a change only after that step. AnimateRoutine moves the current values
 * toward the targets.
 */
#include "game/presentation/CameraEffect.h"

#include "engine/core/Fields.h"
#include "engine/core/Math.h"
#include "engine/core/Time.h"
#include "game/presentation/CameraWorld.h"
#include "game/presentation/LevelCamera.h"

namespace morvex {

void CameraEffect::Describe(engine::TypeBuilder<CameraEffect>& t) {
    t.Field("LastStandIntensity", &CameraEffect::lastStandIntensity);
    t.Field("BloomIntensity", &CameraEffect::bloomIntensity);
    t.Field("LastStandBloom", &CameraEffect::lastStandBloom);
    t.Field("LevelBloom", &CameraEffect::levelBloom);
    t.Field("lerpToEffectDuration", &CameraEffect::lerpToEffectDuration);
    t.Field("lerpEffectCurve", &CameraEffect::lerpEffectCurve);
    t.Field("disableOnStart", &CameraEffect::disableOnStart);
}

void CameraEffect::SetBloomIntensity(float value, LevelCamera* levelCamera) {
    if (!levelCamera || !CameraWorld::IsEnvironmentLevel(levelCamera->manager.Get())) return;
    BloomIntensity(value);
}

void CameraEffect::Reset() {
    // A running animation would go on writing the current values. Its handle is cleared here
    // because the stopped routine no longer reaches its own last line.
    StopAllRoutines();
    animateRoutine = {};
    BloomIntensity(0);
    LastStandIntensity(0);
}

float CameraEffect::TargetBloom() const {
    // For example 2 x 1 + 0.4 + 0.3 = 2.7 is cut to 2.5.
    return engine::Clamp(LastStandBloom() * LastStandIntensity() + BloomIntensity() + LevelBloom(), 0, 2.5f);
}

void CameraEffect::OnLateFrame() {
    if (lastStandIntensity != _lastStandIntensity) _lastStandIntensity = lastStandIntensity;
    if (bloomIntensity != _bloomIntensity) _bloomIntensity = bloomIntensity;
    if (lastStandBloom != _lastStandBloom) _lastStandBloom = lastStandBloom;
    if (levelBloom != _levelBloom) _levelBloom = levelBloom;
}

engine::Routine CameraEffect::AnimateRoutine() {
    // Start values are taken once, while the targets are read again at each step, so a target
    // changed on the way is followed.
    const float fromBloom = currentBloomIntensity;
    const float fromLastStand = currentLastStandIntensity;
    const float fromBlur = currentBlurIntensity;
    float elapsed = 0;
    while (elapsed < lerpToEffectDuration) {
        // Time is added before the curve is read, so the last step may evaluate past 1; the lines
        // after the loop then set bloom and last-stand exactly.
        elapsed += engine::Time::DeltaTime();
        const float k = lerpEffectCurve.Evaluate(elapsed / lerpToEffectDuration);
        currentBloomIntensity = engine::Lerp(fromBloom, TargetBloom(), k);
        currentLastStandIntensity = engine::Lerp(fromLastStand, LastStandIntensity(), k);
        currentBlurIntensity = engine::Lerp(fromBlur, blurIntensityTarget, k);
        co_await engine::EndOfFrame{};
    }
    // The blur keeps its last step.
    currentBloomIntensity = TargetBloom();
    currentLastStandIntensity = LastStandIntensity();
    animateRoutine = {};
}

}  // namespace morvex
