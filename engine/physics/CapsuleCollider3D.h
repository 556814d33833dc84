#pragma once
// CapsuleCollider3D: a capsule of the 3D physics seen end-on, so a circle of
// its radius in the x-y plane; its height is its depth for 3D rays.

#include "engine/physics/Collider.h"

namespace engine {

class CapsuleCollider3D : public Collider3D {
public:
    float Radius() const { return radius; }
    float Height() const { return height; }
    // Both rebuild the shape and restart its contacts (Collider.h).
    void SetRadius(float value);
    void SetHeight(float value);

    void DepthRange(float scaleZ, float& nearZ, float& farZ) const override;
    static void Describe(TypeBuilder<CapsuleCollider3D>& t);

protected:
    void BuildShapes(Vector2 scale, std::vector<ShapePiece>& out) const override;

    float radius = 0.5f;
    float height = 2.0f;
};

}  // namespace engine
