#pragma once
// CameraOrient: tilts its object (a camera) from mouse drags, the gyroscope
// or the accelerometer, each angle held within [minRotation, maxRotation].
// With simulateWithMouse a drag (a touch or the left button) tilts it; else
// the change of the gyroscope's gravity, or of the accelerometer when the
// gyroscope gives none, does. The engine's input has no gyroscope, so the
// accelerometer drives it; on a desktop both read zero and nothing moves.

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Type.h"

namespace morvex {

class CameraOrient : public engine::Component {
public:
    engine::Vector3 minRotation{-10, -10, 0};
    engine::Vector3 maxRotation{10, 10, 0};
    float sensitivity = 1;
    bool simulateWithMouse = false;

    engine::Vector2 previousMousePosition{0, 0};
    engine::Vector3 previousAcceleration{0, 0, 0};
    engine::Vector3 currentAcceleration{0, 0, 0};
    engine::Vector3 previousGyro{0, 0, 0};
    engine::Vector3 currentGyro{0, 0, 0};
    engine::Vector3 currentRotation{0, 0, 0};

    // An angle moved by a tilt, kept inside [min, max] (one turn below first
    // when that lands strictly inside).
    static float Bounded(float angle, float min, float max);

    static void Describe(engine::TypeBuilder<CameraOrient>& t);

protected:
    void OnStart() override;
    void OnFrame() override;

private:
    void ReadSensors();
    bool DragIsDown() const;
};

}  // namespace morvex
