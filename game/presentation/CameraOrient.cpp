/*
 * Turns the frame-to-frame change of the pointer or the sensors into a bounded rotation of the
 * object. OnStart takes the first readings as the previous ones, so tilting starts from the pose
 * the object already has. OnFrame reads again, adds the difference to currentRotation, writes that
 * to the transform and keeps the readings for the next frame.
 */
#include "game/presentation/CameraOrient.h"

#include "engine/core/Fields.h"
#include "engine/input/Input.h"

namespace morvex {

using engine::input::Input;

void CameraOrient::Describe(engine::TypeBuilder<CameraOrient>& t) {
    t.Field("minRotation", &CameraOrient::minRotation);
    t.Field("maxRotation", &CameraOrient::maxRotation);
    t.Field("sensitivity", &CameraOrient::sensitivity);
    t.Field("simulateWithMouse", &CameraOrient::simulateWithMouse);
}

// With bounds -10 and 10, 355 becomes -5, while 12 stays on its turn and is clamped to 10.
float CameraOrient::Bounded(float angle, float min, float max) {
    if (angle - 360 > min && angle - 360 < max) angle -= 360;
    return engine::Clamp(angle, min, max);
}

void CameraOrient::ReadSensors() {
    currentAcceleration = Input::Acceleration() * 100.0f;
    currentGyro = {0, 0, 0};  // no gyroscope in the engine's input
}

bool CameraOrient::DragIsDown() const {
    if (Input::TouchCount() > 0) {
        const auto phase = Input::GetTouch(0).phase;
        if (phase != engine::input::TouchPhase::Ended && phase != engine::input::TouchPhase::Cancelled) return true;
    }
    return simulateWithMouse && Input::GetMouseButton(0);
}

void CameraOrient::OnStart() {
    previousMousePosition = Input::MousePosition();
    currentRotation = GetTransform().LocalEulerAngles();
    ReadSensors();
    previousAcceleration = currentAcceleration;
    previousGyro = currentGyro;
}

void CameraOrient::OnFrame() {
    ReadSensors();
    const engine::Vector2 mouse = Input::MousePosition();
    const bool down = DragIsDown();
    if (!down) previousMousePosition = mouse;

    const bool dragging = simulateWithMouse && down;
    float tiltX, tiltY;
    // Each axis picks its source alone, so a purely horizontal drag leaves this one to the
    // sensors. A drag from y 100 to 104 gives -4.
    if (dragging && mouse.y != previousMousePosition.y) {
        tiltX = previousMousePosition.y - mouse.y;
    } else {
        tiltX = previousGyro.y - currentGyro.y;
        if (tiltX == 0) tiltX = previousAcceleration.y - currentAcceleration.y;
    }
    if (dragging && mouse.x != previousMousePosition.x) {
        tiltY = -(previousMousePosition.x - mouse.x);
    } else {
        tiltY = previousGyro.x - currentGyro.x;
        if (tiltY == 0) tiltY = previousAcceleration.x - currentAcceleration.x;
        tiltY = -tiltY;
    }

    // The clamped value is what accumulates: movement past a bound is dropped, and turning back
    // takes effect at once.
    currentRotation.x = Bounded(currentRotation.x + tiltX * sensitivity, minRotation.x, maxRotation.x);
    currentRotation.y = Bounded(currentRotation.y + tiltY * sensitivity, minRotation.y, maxRotation.y);
    currentRotation.z = 0;
    GetTransform().SetLocalEulerAngles(currentRotation);

    previousMousePosition = mouse;
    previousAcceleration = currentAcceleration;
    previousGyro = currentGyro;
}

}  // namespace morvex
