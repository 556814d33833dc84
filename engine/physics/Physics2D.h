#pragma once
// Physics2D: the game's entry to the 2D physics of the current World
// (World::Current()): gravity and queries. Queries see colliders as the
// physics last read them (PhysicsScene.h); with no current world they hit
// nothing.
//
// Rays: `direction` need not be normalised; a zero one, a negative distance
// or an empty mask hit nothing; an infinite distance stops at
// kMaxRayDistance. Hits are sorted by distance, then by collider id.

#include <limits>
#include <vector>

#include "engine/physics/PhysicsLayers.h"
#include "engine/physics/PhysicsTypes.h"

namespace engine {

class Physics2D {
public:
    // The reach of a touch's screen ray.
    static constexpr float kPickDistance = 50.0f;
    static constexpr float kInfinity = std::numeric_limits<float>::infinity();

    // Zero until set.
    static Vector2 Gravity();
    static void SetGravity(Vector2 gravity);

    // The first collider on the segment, and every collider on it (one hit each).
    static RaycastHit2D Raycast(Vector2 origin, Vector2 direction, float distance = kInfinity,
                                uint32_t layerMask = PhysicsLayers::kAllLayers);
    static std::vector<RaycastHit2D> RaycastAll(Vector2 origin, Vector2 direction, float distance = kInfinity,
                                                uint32_t layerMask = PhysicsLayers::kAllLayers);

    // Touch picking: a 3D (screen) ray against 2D colliders, each lying in the
    // plane of its object's world z; `distance` is along the ray.
    static RaycastHit2D GetRayIntersection(const Ray& ray, float distance = kPickDistance,
                                           uint32_t layerMask = PhysicsLayers::kAllLayers);
    static std::vector<RaycastHit2D> GetRayIntersectionAll(const Ray& ray, float distance = kPickDistance,
                                                           uint32_t layerMask = PhysicsLayers::kAllLayers);

    // Reads every 2D collider's transform now.
    static void SyncTransforms();
};

}  // namespace engine
