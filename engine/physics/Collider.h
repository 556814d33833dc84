#pragma once
// Collider: the shape of an object in the physics of its dimension (2D or 3D,
// PhysicsTypes.h). Solid colliders are Box2D fixtures; triggers are our own
// shapes, tested once per fixed step by the physics scene's overlap pass.
//
// - A collider takes part while it is enabled on an active object. It is
//   attached to the nearest enabled Rigidbody of its dimension on its object
//   or a parent (looked up again when a body comes or goes, or its object
//   gets another parent); without one it is static and follows its transform.
// - Its world pose is its object's: x-y position, rotation about z, and the
//   lossy scale applied to its shape (z is only used by 3D ray casts and by
//   2D ray intersections). The physics reads transforms at every fixed step
//   and at the first query of each frame (Physics2D::SyncTransforms forces it).
// - Two colliders can touch only when the layer matrix lets their objects'
//   layers touch (PhysicsLayers), they are not attached to the same body, and
//   at least one of them is attached to a kinematic or dynamic body.
// - Switching between trigger and solid rebuilds the collider and restarts
//   its contacts: exits now, enters again at the next fixed step. Changing
//   the shape through a setter (size, radius, points, offset) rebuilds it
//   too: a solid restarts its contacts the same way; a trigger keeps them,
//   and at the next fixed step the pairs that still overlap stay (no exit
//   and enter) while only those that no longer overlap exit (a shape
//   rewritten every frame, such as a growing circle, keeps its contacts).
//   Moving or scaling the object keeps them.
// Contacts are heard through ContactListener.h. Setters may be called at any
// time, also before the collider is enabled.

#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Type.h"
#include "engine/physics/PhysicsTypes.h"

namespace engine {

class PhysicsScene;
class Rigidbody;
struct ColliderBinding;

class Collider : public Component {
public:
    ~Collider() override;

    PhysicsDimension Dimension() const { return dimension_; }
    bool IsTrigger() const { return isTrigger; }
    void SetTrigger(bool trigger);

    // The body this collider moves with, or null (static). Resolved when the
    // physics next reads it; valid for the current call.
    Rigidbody* AttachedRigidbody() const;
    // True while the collider takes part in the physics with a usable shape.
    bool IsInPhysics() const;
    // Unique per world, in the order colliders were first enabled; 0 before.
    uint32_t PhysicsId() const;
    // Whether the world point lies inside the shape (x-y), as of the last sync.
    bool OverlapPoint(Vector2 worldPoint) const;

    static void Describe(TypeBuilder<Collider>& t);

protected:
    explicit Collider(PhysicsDimension dimension);

    // Appends the convex pieces of the shape, in the object's local space,
    // with `scale` (the object's lossy x-y scale) applied. An empty result
    // leaves the collider without a shape (it touches nothing).
    virtual void BuildShapes(Vector2 scale, std::vector<ShapePiece>& out) const = 0;
    // Derived setters call this after changing the shape.
    void ShapeChanged();

    void OnEnable() override;
    void OnDisable() override;

    // fields ---------------------------------------------------------------
    bool isTrigger = false;

private:
    friend class PhysicsScene;
    PhysicsDimension dimension_;
    std::unique_ptr<ColliderBinding> binding_;
};

// A collider of the 2D physics.
class Collider2D : public Collider {
public:
    Vector2 Offset() const { return offset; }
    void SetOffset(Vector2 value);

    static void Describe(TypeBuilder<Collider2D>& t);

protected:
    Collider2D() : Collider(PhysicsDimension::Two) {}
    Vector2 offset{0, 0};  // shape centre in the object's local space
};

// A collider of the 3D physics, seen in the x-y plane: its cross-section is
// the shape, extruded along z over DepthRange for 3D ray casts.
class Collider3D : public Collider {
public:
    Vector3 Center() const { return center; }
    void SetCenter(Vector3 value);

    // The shape's z extent relative to the object's world z (centre included).
    virtual void DepthRange(float scaleZ, float& nearZ, float& farZ) const = 0;

    static void Describe(TypeBuilder<Collider3D>& t);

protected:
    Collider3D() : Collider(PhysicsDimension::Three) {}
    Vector3 center{0, 0, 0};  // shape centre in the object's local space
};

}  // namespace engine
