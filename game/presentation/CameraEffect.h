#pragma once
// CameraEffect: the bloom, last-stand and blur values of a level camera rig.
// They drive no image effect. The level rig pushes its bloom through
// SetBloomIntensity, gameplay adds LevelBloom, pausing, menus and runs call
// SetBlur (which, like CopyFrom, does nothing by design).
//
// Each of the four strengths is a pair: the field (which content and scene
// animations write) and the value behind the property. The property's setter
// writes both, only when the value differs; after all other per-frame work a
// field changed directly is copied to its pair.

#include "engine/core/Component.h"
#include "engine/core/Curve.h"
#include "engine/core/Routine.h"
#include "engine/core/Type.h"

namespace morvex {

class LevelCamera;

class CameraEffect : public engine::Component {
public:
    // Pausing blurs the picture behind the pause page; nothing is drawn differently.
    void SetBlur(bool enable, bool transition = true) {
        (void)enable;
        (void)transition;
    }
    void CopyFrom(const CameraEffect&) {}

    // Stores the value only while the current world's environment rig is
    // `levelCamera`'s level.
    void SetBloomIntensity(float value, LevelCamera* levelCamera);
    // Stops the animation; bloom and last-stand strength back to 0 (the
    // gameplay and per-unit blooms stay).
    void Reset();

    // clamp(LastStandBloom x LastStandIntensity + BloomIntensity + LevelBloom, 0, 2.5).
    float TargetBloom() const;
    // Moves the current values toward the targets over lerpToEffectDuration
    // along lerpEffectCurve (game time, at the end of each frame). Nothing
    // starts it on its own.
    engine::Routine AnimateRoutine();

    // properties -------------------------------------------------------------
    float LastStandIntensity() const { return _lastStandIntensity; }
    void LastStandIntensity(float v) { SetPair(lastStandIntensity, _lastStandIntensity, v); }
    float BloomIntensity() const { return _bloomIntensity; }
    void BloomIntensity(float v) { SetPair(bloomIntensity, _bloomIntensity, v); }
    float LastStandBloom() const { return _lastStandBloom; }
    void LastStandBloom(float v) { SetPair(lastStandBloom, _lastStandBloom, v); }
    float LevelBloom() const { return _levelBloom; }
    void LevelBloom(float v) { SetPair(levelBloom, _levelBloom, v); }

    // fields -----------------------------------------------------------------
    float lastStandIntensity = 0;
    float bloomIntensity = 0;
    float lastStandBloom = 0;
    float levelBloom = 0;
    float currentBloomIntensity = 0;
    float currentLastStandIntensity = 0;
    float currentBlurIntensity = 0;
    float blurIntensityTarget = 0;
    float lerpToEffectDuration = 1;
    engine::AnimationCurve lerpEffectCurve;
    bool disableOnStart = true;
    engine::RoutineHandle animateRoutine;

    static void Describe(engine::TypeBuilder<CameraEffect>& t);

protected:
    void OnLateFrame() override;

private:
    static void SetPair(float& field, float& value, float v) {
        if (value == v && field == v) return;
        field = v;
        value = v;
    }

    float _lastStandIntensity = 0;
    float _bloomIntensity = 0;
    float _lastStandBloom = 0;
    float _levelBloom = 0;
};

}  // namespace morvex
