#pragma once
// CircleCollider2D: a circle of the 2D physics around `offset`; the object's
// larger x-y scale scales the radius. Collider.h has the rules.

#include "engine/physics/Collider.h"

namespace engine {

class CircleCollider2D : public Collider2D {
public:
    float Radius() const { return radius; }
    // Rebuilds the shape; a solid restarts its contacts, a trigger keeps those that still overlap (Collider.h).
    void SetRadius(float value);

    static void Describe(TypeBuilder<CircleCollider2D>& t);

protected:
    void BuildShapes(Vector2 scale, std::vector<ShapePiece>& out) const override;

    float radius = 0.5f;
};

}  // namespace engine
