#pragma once
// BoxCollider2D: a rectangle of the 2D physics, `size` wide and high around
// `offset`, turned and scaled with its object. Collider.h has the rules.

#include "engine/physics/Collider.h"

namespace engine {

class BoxCollider2D : public Collider2D {
public:
    Vector2 Size() const { return size; }
    // Rebuilds the shape; a solid restarts its contacts, a trigger keeps those that still overlap (Collider.h).
    void SetSize(Vector2 value);

    static void Describe(TypeBuilder<BoxCollider2D>& t);

protected:
    void BuildShapes(Vector2 scale, std::vector<ShapePiece>& out) const override;

    Vector2 size{1, 1};
};

}  // namespace engine
