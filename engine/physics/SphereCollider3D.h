#pragma once
// SphereCollider3D: a sphere of the 3D physics, seen as a circle in the x-y
// plane; for 3D rays it spans the diameter in depth.

#include "engine/physics/Collider.h"

namespace engine {

class SphereCollider3D : public Collider3D {
public:
    float Radius() const { return radius; }
    // Rebuilds the shape; a solid restarts its contacts, a trigger keeps those that still overlap (Collider.h).
    void SetRadius(float value);

    void DepthRange(float scaleZ, float& nearZ, float& farZ) const override;
    static void Describe(TypeBuilder<SphereCollider3D>& t);

protected:
    void BuildShapes(Vector2 scale, std::vector<ShapePiece>& out) const override;

    float radius = 0.5f;
};

}  // namespace engine
