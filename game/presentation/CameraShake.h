#pragma once
// CameraShake: one camera shake: an amplitude and a noise frequency per axis,
// an optional duration, and ease-in and ease-out curves. As its time advances
// it produces a small 2D offset from Perlin noise, at most half of
// amplitude x 0.01 x factor per axis. CameraManager keeps the active shakes,
// advances them once per frame after all other per-frame work and adds their
// sum to the camera (CameraManager::Shake, CameraManager::RemoveShake).
//
// Phases of SetTime(t):
//   ease-out  duration > 0 and t >= duration - easeOut: the authored amplitude
//             fades by the ease-out curve; past the duration the shake fully
//             stops (onFullstop).
//   ease-in   t below the ease-in curve's last key: amplitude and frequency
//             blend from the start values to the authored ones.
//   full      the authored values.
// A shake with duration 0 is endless and only ends when it is removed.

#include "engine/core/Component.h"
#include "engine/core/Curve.h"
#include "engine/core/Event.h"
#include "engine/core/Math.h"
#include "engine/core/Type.h"

namespace morvex {

class CameraShake : public engine::Component {
public:
    CameraShake();

    // playing -------------------------------------------------------------
    // Time 0, destination = the authored values. With a chained shake the
    // start values are that shake's current ones and the chained shake fully
    // stops; without one the amplitude starts from zero.
    void StartShake(CameraShake* chainedCameraShake = nullptr);
    // Stops producing offsets and raises onFullstop.
    void FullStop();
    // Endless shakes and shakes without ease-out keys stop at once; a timed
    // shake with ease-out keys jumps to the start of its ease-out.
    void Stop();

    float GetEaseInDuration() const { return easeInCurve.LastKeyTime(); }
    float GetEaseOutDuration() const { return easeOutCurve.LastKeyTime(); }
    void AddDeltaTime(float deltaTime) { SetTime(time + deltaTime); }
    void SetTime(float t);
    // The offset of the current step while playing, else zero.
    engine::Vector2 GetVector() const { return isPlaying ? offset : engine::Vector2{0, 0}; }

    // events --------------------------------------------------------------
    engine::Event<CameraShake*> onFullstop;

    // authored ------------------------------------------------------------
    int id = 0;  // drawn from a new GUID at creation; copies keep it
    engine::AnimationCurve easeInCurve;
    engine::AnimationCurve easeOutCurve;
    engine::Vector2 amplitude{1, 1};
    engine::Vector2 damper{1, 1};
    float duration = 0;

    // state ---------------------------------------------------------------
    engine::Vector2 currentAmplitude{0, 0};
    engine::Vector2 currentDamper{0, 0};
    bool manualTimeUpdate = false;
    float time = 0;
    float factor = 1;
    float easeDuration = 0;
    engine::Vector2 offset{0, 0};
    engine::Vector2 startAmplitude{0, 0};
    engine::Vector2 startDamper{0, 0};
    engine::Vector2 destAmplitude{0, 0};
    engine::Vector2 destDamper{0, 0};
    bool isPlaying = false;

    static void Describe(engine::TypeBuilder<CameraShake>& t);
};

}  // namespace morvex
