/*
 * Builds one circle from radius, offset and scale, and reshapes only when the radius changes.
 */
#include "engine/physics/CircleCollider2D.h"

#include <algorithm>
#include <cmath>

namespace engine {

void CircleCollider2D::SetRadius(float value) {
    if (value == radius) return;
    radius = value;
    ShapeChanged();
}

void CircleCollider2D::BuildShapes(Vector2 scale, std::vector<ShapePiece>& out) const {
    // A circle cannot become an ellipse, so the larger axis wins: radius 0.5 under scale (2, -3)
    // gives 1.5.
    float r = std::abs(radius) * std::max(std::abs(scale.x), std::abs(scale.y));
    if (!(r > 0)) return;
    ShapePiece piece;
    piece.kind = ShapePiece::Kind::Circle;
    piece.center = offset * scale;
    piece.radius = r;
    out.push_back(std::move(piece));
}

void CircleCollider2D::Describe(TypeBuilder<CircleCollider2D>& t) {
    t.Base<Collider2D>();
    t.Field("radius", &CircleCollider2D::radius);
}

}  // namespace engine
