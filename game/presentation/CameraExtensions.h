#pragma once
// CameraExtensions: world points to viewport points whose depth is
// normalised to -1 (near plane) .. 1 (far plane), as a projection would give
// it, and back. Orthographic depth is linear; perspective depth follows 1/z.

#include "engine/core/Math.h"

namespace engine {
class Camera;
}

namespace morvex {

class CameraExtensions {
public:
    static engine::Vector3 WorldToNormalizedViewportPoint(const engine::Camera& camera, engine::Vector3 point);
    static engine::Vector3 NormalizedViewportToWorldPoint(const engine::Camera& camera, engine::Vector3 point);
};

}  // namespace morvex
