#pragma once
// DynamicOptimization: lowers the frame rate to 30 whenever nothing moves and
// raises it to the allowed maximum (maxFPS, which the frame-rate setting sets
// to 60 or 30) while the camera or the aim stick moves or a menu animates
// (ChooseMaxFPS). Decided once per physics step, on real time: after
// unactivityDelayBeforeMinFPS seconds without activity the rate drops to 30.
// The rate is requested from the device (PowerSettings) only when it changes.
// An aim turn counts as activity in either direction.

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Type.h"
#include "game/core/ProfileEnvironment.h"

namespace morvex {

class DynamicOptimization : public engine::Component {
public:
    static constexpr int kMinFPS = 30;

    // Keeps the high rate for at least `duration` more seconds of real time.
    static void ChooseMaxFPS(float duration = 0);

    // static state ------------------------------------------------------------
    // The allowed maximum; the frame-rate setting writes it (one value with
    // the save side's ProfileEnvironment::maxFPS).
    static inline int& maxFPS = ProfileEnvironment::maxFPS;
    static double lastHighFPSTime;  // real time until which activity is assumed

    // fields --------------------------------------------------------------
    int _maxFPS = 120;
    float unactivityDelayBeforeMinFPS = 0.5f;
    float minCameraSpeedForMaxFPS = 0.1f;    // world units per second
    float minJoystickSpeedForMaxFPS = 0.1f;  // degrees per second
    bool evaluateCamera = true;
    bool evaluateJoystick = true;
    int currentTargetFPS = 0;
    engine::Vector3 previousCameraPosition{0, 0, 0};
    float previousJoystickAngle = 0;

    static void Describe(engine::TypeBuilder<DynamicOptimization>& t);

protected:
    void OnFixedStep() override;

private:
    void WatchCamera(float unscaledDelta);
    void WatchJoystick(float unscaledDelta);
};

}  // namespace morvex
