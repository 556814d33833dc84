#pragma once
// PolygonCollider2D: a simple polygon of the 2D physics (convex or not, either
// winding), its points in the object's local space around `offset`. A convex
// outline of up to 8 points is one shape; any other is cut into triangles.
// Fewer than 3 points, a flat outline or one that crosses itself leaves the
// collider without a shape (or part of it), with a warning.

#include <span>

#include "engine/physics/Collider.h"

namespace engine {

class PolygonCollider2D : public Collider2D {
public:
    const std::vector<Vector2>& Points() const { return points; }
    // Rebuilds the shape; a solid restarts its contacts, a trigger keeps those that still overlap (Collider.h).
    void SetPoints(std::vector<Vector2> value);
    // The same, copying into the points already held: an outline rewritten
    // every frame with as many points allocates nothing.
    void SetPoints(std::span<const Vector2> value);

    static void Describe(TypeBuilder<PolygonCollider2D>& t);

protected:
    void BuildShapes(Vector2 scale, std::vector<ShapePiece>& out) const override;

    std::vector<Vector2> points;
};

}  // namespace engine
