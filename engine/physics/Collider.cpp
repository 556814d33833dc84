/*
 * Connects a collider component to the physics scene of its dimension. Enabling adds it to that
 * scene, which then works through binding_; setters and queries go on to the scene only while the
 * binding is registered. Before that, setters just store the value and queries give null, false or
 * 0.
 */
#include "engine/physics/Collider.h"

#include "engine/core/World.h"
#include "engine/physics/PhysicsScene.h"
#include "engine/physics/PhysicsWorld.h"

namespace engine {

Collider::Collider(PhysicsDimension dimension) : dimension_(dimension) {}
// Defined here because unique_ptr needs the full ColliderBinding to delete it, and the header only
// declares that type.
Collider::~Collider() = default;

void Collider::OnEnable() {
    World* world = GetWorld();
    if (!world) return;
    PhysicsWorld::Of(*world).Scene(dimension_).AddCollider(*this);
}

void Collider::OnDisable() {
    // Still enabled on an active object: this is a destroy, and the
    // collider's own object does not hear it go.
    bool goingAway = IsEnabled() && GetObject()->ActiveInHierarchy();
    if (binding_ && binding_->scene) binding_->scene->RemoveCollider(*this, !goingAway);
}

void Collider::SetTrigger(bool trigger) {
    if (trigger == isTrigger) return;
    isTrigger = trigger;
    if (binding_ && binding_->registered) binding_->scene->RestartCollider(*this);
}

void Collider::ShapeChanged() {
    if (binding_ && binding_->registered) binding_->scene->ReshapeCollider(*this);
}

Rigidbody* Collider::AttachedRigidbody() const {
    if (!binding_ || !binding_->registered) return nullptr;
    // The scene takes a mutable collider, so this const getter has to cast.
    return binding_->scene->ResolveBody(const_cast<Collider&>(*this));
}

bool Collider::IsInPhysics() const {
    if (!binding_ || !binding_->registered) return false;
    // A dirty shape counts as present because its pieces are not rebuilt yet; once they are, an
    // empty list means false.
    return binding_->shapeDirty || !binding_->shapes.empty();
}

uint32_t Collider::PhysicsId() const { return binding_ ? binding_->id : 0; }

bool Collider::OverlapPoint(Vector2 worldPoint) const {
    if (!binding_ || !binding_->registered) return false;
    return binding_->scene->OverlapPoint(*this, worldPoint);
}

void Collider::Describe(TypeBuilder<Collider>& t) { t.Field("isTrigger", &Collider::isTrigger); }

void Collider2D::SetOffset(Vector2 value) {
    if (value == offset) return;
    offset = value;
    ShapeChanged();
}

void Collider2D::Describe(TypeBuilder<Collider2D>& t) {
    t.Base<Collider>();
    t.Field("offset", &Collider2D::offset);
}

void Collider3D::SetCenter(Vector3 value) {
    if (value == center) return;
    center = value;
    ShapeChanged();
}

void Collider3D::Describe(TypeBuilder<Collider3D>& t) {
    t.Base<Collider>();
    t.Field("center", &Collider3D::center);
}

}  // namespace engine
