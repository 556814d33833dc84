#pragma once
// BoxCollider3D: a box of the 3D physics; its x-y cross-section (size.x by
// size.y around the centre) is the shape, size.z its depth for 3D rays.

#include "engine/physics/Collider.h"

namespace engine {

class BoxCollider3D : public Collider3D {
public:
    Vector3 Size() const { return size; }
    // Rebuilds the shape; a solid restarts its contacts, a trigger keeps those that still overlap (Collider.h).
    void SetSize(Vector3 value);

    void DepthRange(float scaleZ, float& nearZ, float& farZ) const override;
    static void Describe(TypeBuilder<BoxCollider3D>& t);

protected:
    void BuildShapes(Vector2 scale, std::vector<ShapePiece>& out) const override;

    Vector3 size{1, 1, 1};
};

}  // namespace engine
