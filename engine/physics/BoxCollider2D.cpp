/*
 * Builds one rectangle polygon from size, offset and the object's scale, and asks the base class
 * to reshape only when the size really changes.
 */
#include "engine/physics/BoxCollider2D.h"

#include <cmath>

namespace engine {

void BoxCollider2D::SetSize(Vector2 value) {
    if (value == size) return;
    size = value;
    ShapeChanged();
}

void BoxCollider2D::BuildShapes(Vector2 scale, std::vector<ShapePiece>& out) const {
    float hx = std::abs(size.x * scale.x) * 0.5f;
    float hy = std::abs(size.y * scale.y) * 0.5f;
    // Negated so that a NaN extent is dropped too, which a plain hx <= 0 would let through.
    if (!(hx > 0) || !(hy > 0)) return;
    Vector2 c = offset * scale;
    ShapePiece piece;
    piece.kind = ShapePiece::Kind::Polygon;
    piece.points = {c + Vector2{-hx, -hy}, c + Vector2{hx, -hy}, c + Vector2{hx, hy}, c + Vector2{-hx, hy}};
    out.push_back(std::move(piece));
}

void BoxCollider2D::Describe(TypeBuilder<BoxCollider2D>& t) {
    t.Base<Collider2D>();
    t.Field("size", &BoxCollider2D::size);
}

}  // namespace engine
