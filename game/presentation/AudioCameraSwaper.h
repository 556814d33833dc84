#pragma once
// AudioCameraSwaper: the audio camera (where the listener hears from) glides
// from one camera's place to another's. The glide follows its target while it
// moves and ends when the audio camera sits on it.

#include "engine/core/Curve.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/render/Camera.h"
#include "game/base/Singleton.h"

namespace morvex {

class AudioCameraSwaper : public Singleton<AudioCameraSwaper> {
public:
    engine::Ref<engine::Camera> currentCamera;
    float defaultTransitionDelay = 1;
    engine::AnimationCurve transitionCurve = engine::AnimationCurve::Linear(0, 0, 1, 1);
    float transitionDelay = 0;
    engine::Vector3 previousPosition{0};
    engine::Quaternion previousRotation{1, 0, 0, 0};

    void ChangeCamera(engine::Camera* camera) { ChangeCamera(camera, defaultTransitionDelay); }
    // Ignored when `camera` is already the current one.
    void ChangeCamera(engine::Camera* camera, float delay);

    static void Describe(engine::TypeBuilder<AudioCameraSwaper>& t);

protected:
    void OnEnable() override;

private:
    engine::Routine Glide();
};

}  // namespace morvex
