/*
 * Moves its own transform, where the listener hears from, toward the current camera. Enabling
 * snaps it there; ChangeCamera records the present pose as a start point and runs Glide, which
 * moves it a step each frame. At most one glide runs at a time.
 */
#include "game/presentation/AudioCameraSwaper.h"

#include "engine/core/Fields.h"
#include "engine/core/Time.h"

namespace morvex {

void AudioCameraSwaper::Describe(engine::TypeBuilder<AudioCameraSwaper>& t) {
    t.Field("currentCamera", &AudioCameraSwaper::currentCamera);
    t.Field("defaultTransitionDelay", &AudioCameraSwaper::defaultTransitionDelay);
    t.Field("transitionCurve", &AudioCameraSwaper::transitionCurve);
}

void AudioCameraSwaper::OnEnable() {
    if (!currentCamera) currentCamera = engine::Camera::Main();
    if (engine::Camera* cam = currentCamera.Get()) {
        GetTransform().SetPosition(cam->GetTransform().Position());
        GetTransform().SetRotation(cam->GetTransform().Rotation());
    }
}

// Starting from the present pose lets a change in mid-glide carry on without a jump. The old glide
// must stop first, or two would write the same transform. A null camera ends the glide and leaves
// the listener where it is.
void AudioCameraSwaper::ChangeCamera(engine::Camera* camera, float delay) {
    if (camera == currentCamera.Get()) return;
    currentCamera = camera;
    transitionDelay = delay;
    previousPosition = GetTransform().Position();
    previousRotation = GetTransform().Rotation();
    StopAllRoutines();
    if (camera) StartRoutine(Glide());
}

engine::Routine AudioCameraSwaper::Glide() {
    float elapsed = 0;
    for (;;) {
        engine::Camera* cam = currentCamera.Get();
        if (!cam) co_return;
        engine::Vector3 targetPos = cam->GetTransform().Position();
        engine::Quaternion targetRot = cam->GetTransform().Rotation();
        engine::Transform& self = GetTransform();
        // Checked before moving, so a landed glide ends a frame later only if the camera has
        // stayed still; otherwise it is placed on the camera again.
        if (self.Position() == targetPos && self.Rotation() == targetRot) co_return;
        elapsed += engine::Time::DeltaTime();
        // With a delay of 2 and 0.5 seconds elapsed, t is 0.25, a quarter of the way on a linear
        // curve. A delay of zero or less gives 1 at once and avoids the division.
        float t = transitionDelay > 0 ? engine::Clamp01(elapsed / transitionDelay) : 1.0f;
        float a = transitionCurve.Evaluate(t);
        if (t >= 1 && a >= 1) {
            // Land exactly: interpolation at 1 may miss the target by a rounding error.
            self.SetPosition(targetPos);
            self.SetRotation(targetRot);
        } else {
            self.SetPosition(glm::mix(previousPosition, targetPos, a));
            self.SetRotation(glm::slerp(previousRotation, targetRot, a));
        }
        co_await engine::EndOfFrame{};
    }
}

}  // namespace morvex
