/*
 * Describes a sphere twice: as a circle in the x-y plane and as an interval in depth.
 */
#include "engine/physics/SphereCollider3D.h"

#include <algorithm>
#include <cmath>

namespace engine {

void SphereCollider3D::SetRadius(float value) {
    if (value == radius) return;
    radius = value;
    ShapeChanged();
}

void SphereCollider3D::BuildShapes(Vector2 scale, std::vector<ShapePiece>& out) const {
    ShapePiece::AppendEndOnCircle(center, radius, scale, out);
}

void SphereCollider3D::DepthRange(float scaleZ, float& nearZ, float& farZ) const {
    // The absolute value keeps nearZ at or below farZ when z is mirrored: radius 0.5, centre z 1,
    // scale -2 give -3 to -1.
    float r = std::abs(radius * scaleZ);
    float c = center.z * scaleZ;
    nearZ = c - r;
    farZ = c + r;
}

void SphereCollider3D::Describe(TypeBuilder<SphereCollider3D>& t) {
    t.Base<Collider3D>();
    t.Field("radius", &SphereCollider3D::radius);
}

}  // namespace engine
