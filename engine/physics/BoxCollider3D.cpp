/*
 * Builds the x-y rectangle of a box for the simulation and, separately, its z extent for rays.
 * Only a changed size triggers a reshape.
 */
#include "engine/physics/BoxCollider3D.h"

#include <cmath>

namespace engine {

void BoxCollider3D::SetSize(Vector3 value) {
    if (value == size) return;
    size = value;
    ShapeChanged();
}

void BoxCollider3D::BuildShapes(Vector2 scale, std::vector<ShapePiece>& out) const {
    float hx = std::abs(size.x * scale.x) * 0.5f;
    float hy = std::abs(size.y * scale.y) * 0.5f;
    if (!(hx > 0) || !(hy > 0)) return;
    Vector2 c = Vector2{center.x, center.y} * scale;
    ShapePiece piece;
    piece.kind = ShapePiece::Kind::Polygon;
    piece.points = {c + Vector2{-hx, -hy}, c + Vector2{hx, -hy}, c + Vector2{hx, hy}, c + Vector2{-hx, hy}};
    out.push_back(std::move(piece));
}

void BoxCollider3D::DepthRange(float scaleZ, float& nearZ, float& farZ) const {
    // The absolute value keeps nearZ <= farZ under a mirrored scale: size.z 2, center.z 1 and
    // scaleZ -3 give half 3 and c -3, so -6 to 0.
    float half = std::abs(size.z * scaleZ) * 0.5f;
    float c = center.z * scaleZ;
    nearZ = c - half;
    farZ = c + half;
}

void BoxCollider3D::Describe(TypeBuilder<BoxCollider3D>& t) {
    t.Base<Collider3D>();
    t.Field("size", &BoxCollider3D::size);
}

}  // namespace engine
