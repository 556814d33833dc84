/*
 * Registers the module's component types and turns round colliders into circle pieces. The circle
 * helper keeps no state: it appends at most one piece to the caller's list.
 */
#include "engine/physics/PhysicsTypes.h"

#include <algorithm>
#include <cmath>

#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/BoxCollider3D.h"
#include "engine/physics/CapsuleCollider3D.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/HingeJoint2D.h"
#include "engine/physics/PolygonCollider2D.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider3D.h"

namespace engine {

void RegisterPhysicsTypes() {
    // Bases first: a derived type finds its base at registration.
    RegisterType<Collider>("Collider");
    RegisterType<Collider2D>("Collider2D");
    RegisterType<Collider3D>("Collider3D");
    RegisterType<BoxCollider2D>("BoxCollider2D");
    RegisterType<CircleCollider2D>("CircleCollider2D");
    RegisterType<PolygonCollider2D>("PolygonCollider2D");
    RegisterType<BoxCollider3D>("BoxCollider3D");
    RegisterType<SphereCollider3D>("SphereCollider3D");
    RegisterType<CapsuleCollider3D>("CapsuleCollider3D");
    RegisterType<Rigidbody>("Rigidbody");
    RegisterType<Rigidbody2D>("Rigidbody2D");
    RegisterType<Rigidbody3D>("Rigidbody3D");
    RegisterType<HingeJoint2D>("HingeJoint2D");
}

void ShapePiece::AppendEndOnCircle(Vector3 center, float radius, Vector2 scale, std::vector<ShapePiece>& out) {
    // The absolute values keep the radius positive for a mirrored object: radius 0.5 with scale
    // (2, -3) gives 0.5 * 3 = 1.5.
    float r = std::abs(radius) * std::max(std::abs(scale.x), std::abs(scale.y));
    // Negated so that a NaN radius is dropped along with zero.
    if (!(r > 0)) return;
    ShapePiece piece;
    piece.kind = ShapePiece::Kind::Circle;
    // The centre takes the signed scale per axis, so mirroring moves it across the origin.
    piece.center = Vector2{center.x, center.y} * scale;
    piece.radius = r;
    out.push_back(std::move(piece));
}

}  // namespace engine
