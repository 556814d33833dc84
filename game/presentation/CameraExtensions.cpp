/*
 * Converts viewport depth between distance from the camera and the normalised range; the two
 * methods undo each other for the same camera and clip planes.
 */
#include "game/presentation/CameraExtensions.h"

#include "engine/render/Camera.h"

namespace morvex {

using engine::Vector3;

Vector3 CameraExtensions::WorldToNormalizedViewportPoint(const engine::Camera& camera, Vector3 point) {
    Vector3 v = camera.WorldToViewportPoint(point);
    const float n = camera.nearClipPlane, f = camera.farClipPlane;
    // With planes at 1 and 3, distance 2 gives 0 in the orthographic case, while the perspective
    // form, 2 - 3 / z, is already 0 at 1.5.
    if (camera.orthographic)
        v.z = (v.z - n) * 2 / (f - n) - 1;
    else
        v.z = (f + n) / (f - n) + (1 / v.z) * (-2 * f * n / (f - n));
    return v;
}

Vector3 CameraExtensions::NormalizedViewportToWorldPoint(const engine::Camera& camera, Vector3 point) {
    const float n = camera.nearClipPlane, f = camera.farClipPlane;
    float depth;
    if (camera.orthographic)
        depth = (point.z + 1) * (f - n) * 0.5f + n;
    else
        depth = (-2 * f * n / (f - n)) / (point.z - (f + n) / (f - n));
    return camera.ViewportToWorldPoint({point.x, point.y, depth});
}

}  // namespace morvex
