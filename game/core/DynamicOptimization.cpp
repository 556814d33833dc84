/*
 * Picks a target frame rate from recent activity and passes it on when it differs from the last
 * one requested. WatchCamera and WatchJoystick measure speeds between steps and report movement
 * through ChooseMaxFPS, which pushes the shared lastHighFPSTime forward. OnFixedStep runs both
 * before it compares that time with the clock, so movement counts in the step that sees it.
 */
#include "game/core/DynamicOptimization.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Fields.h"
#include "engine/core/Statics.h"
#include "engine/core/Time.h"
#include "engine/platform/PowerSettings.h"
#include "game/core/GameManager.h"
#include "game/player/PlayerControls.h"
#include "game/presentation/CameraManager.h"

namespace morvex {

double DynamicOptimization::lastHighFPSTime = 0;

namespace {
engine::StaticReset resetStatics{"DynamicOptimization", [] { DynamicOptimization::lastHighFPSTime = 0; }};

// Signed shortest turn from `from` to `to`, in (-180, 180].
float DeltaAngle(float from, float to) {
    // fmod keeps the sign of its first argument, so both corrections are needed: from 350 to 10
    // gives -340, then 20; from 10 to 350 gives 340, then -20.
    float d = std::fmod(to - from, 360.0f);
    if (d < 0) d += 360;
    if (d > 180) d -= 360;
    return d;
}
}  // namespace

void DynamicOptimization::Describe(engine::TypeBuilder<DynamicOptimization>& t) {
    t.Field("unactivityDelayBeforeMinFPS", &DynamicOptimization::unactivityDelayBeforeMinFPS);
    t.Field("minCameraSpeedForMaxFPS", &DynamicOptimization::minCameraSpeedForMaxFPS);
    t.Field("minJoystickSpeedForMaxFPS", &DynamicOptimization::minJoystickSpeedForMaxFPS);
    t.Field("evaluateCamera", &DynamicOptimization::evaluateCamera);
    t.Field("evaluateJoystick", &DynamicOptimization::evaluateJoystick);
}

void DynamicOptimization::ChooseMaxFPS(float duration) {
    // Taking the larger time means a short request cannot cut a longer one: after a 2 s request, a
    // call with 0 changes nothing.
    lastHighFPSTime = std::max(lastHighFPSTime, engine::Time::RealtimeSinceStartup() + duration);
}

void DynamicOptimization::OnFixedStep() {
    _maxFPS = maxFPS;
    int target = maxFPS;
    // At a maximum of 30 or less there is nothing to lower, so the watching is skipped.
    if (target > kMinFPS) {
        float dt = engine::Time::UnscaledDeltaTime();
        WatchCamera(dt);
        WatchJoystick(dt);
        // The delay counts from the end of the assumed activity: ChooseMaxFPS(2) at 10 s holds the
        // rate until 12.5 s with the default delay.
        if (engine::Time::RealtimeSinceStartup() - lastHighFPSTime > unactivityDelayBeforeMinFPS) target = kMinFPS;
    }
    // currentTargetFPS starts at 0, so the first step makes a request for a positive maximum.
    if (target != currentTargetFPS) {
        currentTargetFPS = target;
        engine::platform::PowerSettings::Current().SetTargetFrameRate(target);
    }
}

void DynamicOptimization::WatchCamera(float dt) {
    if (!evaluateCamera || !CameraManager::HasInstance()) return;
    CameraManager* cameras = CameraManager::Instance();
    if (!cameras || !cameras->gameCamera) return;
    engine::Vector3 position = CameraManager::cameraPosition;
    float distance = glm::length(position - previousCameraPosition);
    // Stored whether or not the speed passes the limit, so each step is measured alone and slow
    // drift does not add up.
    previousCameraPosition = position;
    if (dt > 0 && distance / dt > minCameraSpeedForMaxFPS) ChooseMaxFPS(0);
}

void DynamicOptimization::WatchJoystick(float dt) {
    if (!evaluateJoystick || !GameManager::HasInstance()) return;
    GameManager* game = GameManager::Instance();
    PlayerControls* controls = game ? game->mechanics.Get() : nullptr;
    if (!controls) return;
    float angle = controls->currentAngle;
    float turn = DeltaAngle(previousJoystickAngle, angle);
    previousJoystickAngle = angle;
    // Either direction of turn is activity (a signed test missed every turn to the right).
    if (dt > 0 && std::abs(turn) / dt > minJoystickSpeedForMaxFPS) ChooseMaxFPS(0);
}

}  // namespace morvex
