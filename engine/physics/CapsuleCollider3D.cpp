/*
 * Supplies a capsule's end-on circle and its z extent; a setter given the current value returns
 * early, so contacts are not restarted for nothing.
 */
#include "engine/physics/CapsuleCollider3D.h"

#include <algorithm>
#include <cmath>

namespace engine {

void CapsuleCollider3D::SetRadius(float value) {
    if (value == radius) return;
    radius = value;
    ShapeChanged();
}

void CapsuleCollider3D::SetHeight(float value) {
    if (value == height) return;
    height = value;
    ShapeChanged();
}

void CapsuleCollider3D::BuildShapes(Vector2 scale, std::vector<ShapePiece>& out) const {
    ShapePiece::AppendEndOnCircle(center, radius, scale, out);
}

void CapsuleCollider3D::DepthRange(float scaleZ, float& nearZ, float& farZ) const {
    // A capsule is never shorter than its two end caps.
    float half = std::max(std::abs(height), 2 * std::abs(radius)) * std::abs(scaleZ) * 0.5f;
    // The centre keeps the sign of scaleZ while half does not. Radius 0.5, height 0.5, center.z 1
    // and scaleZ -2 give half 1 and c -2, so -3 to -1.
    float c = center.z * scaleZ;
    nearZ = c - half;
    farZ = c + half;
}

void CapsuleCollider3D::Describe(TypeBuilder<CapsuleCollider3D>& t) {
    t.Base<Collider3D>();
    t.Field("radius", &CapsuleCollider3D::radius);
    t.Field("height", &CapsuleCollider3D::height);
}

}  // namespace engine
