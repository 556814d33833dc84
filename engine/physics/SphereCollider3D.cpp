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
    float r = std::abs(radius) * std::max(std::abs(scale.x), std::abs(scale.y));
    if (!(r > 0)) return;
    ShapePiece piece;
    piece.kind = ShapePiece::Kind::Circle;
    piece.center = Vector2{center.x, center.y} * scale;
    piece.radius = r;
    out.push_back(std::move(piece));
}

void SphereCollider3D::DepthRange(float scaleZ, float& nearZ, float& farZ) const {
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
