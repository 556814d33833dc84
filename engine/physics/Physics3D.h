#pragma once
// Physics3D: the game's entry to the 3D physics of the current World:
// gravity and ray casts. The 3D physics simulates in the x-y plane; its
// colliders are extruded along z (Collider3D::DepthRange) for rays, so a ray
// may come from any direction (a screen ray along z hits a collider's face).
// A ray that starts inside a collider does not hit it. Otherwise as Physics2D.

#include <limits>
#include <vector>

#include "engine/physics/PhysicsLayers.h"
#include "engine/physics/PhysicsTypes.h"

namespace engine {

class Physics3D {
public:
    static constexpr float kInfinity = std::numeric_limits<float>::infinity();

    // Zero until set; z is ignored (the simulation is in the x-y plane).
    static Vector3 Gravity();
    static void SetGravity(Vector3 gravity);

    static RaycastHit3D Raycast(const Ray& ray, float distance = kInfinity, uint32_t layerMask = PhysicsLayers::kAllLayers);
    static std::vector<RaycastHit3D> RaycastAll(const Ray& ray, float distance = kInfinity,
                                                uint32_t layerMask = PhysicsLayers::kAllLayers);

    static void SyncTransforms();
};

}  // namespace engine
