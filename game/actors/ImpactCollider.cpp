/*
 * Builds a trigger object, lets listeners judge its contacts and removes it when its time is up.
 * Create assembles the parts and activates the object, and OnWake finds the capsule and body and
 * sets them up. OnTriggerEnter does the counting, while OnFrame decides when DestroySelf runs.
 */
#include "game/actors/ImpactCollider.h"

#include "engine/core/Object.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/physics/CapsuleCollider3D.h"
#include "engine/physics/Rigidbody.h"

namespace morvex {

ImpactCollider* ImpactCollider::Create(engine::Vector3 point, float radius, ImpactLevel level, float lifespan, int maxCollisions) {
    engine::World* world = engine::World::Current();
    // Without a current world the result is null, so callers have to check it before subscribing.
    if (!world) return nullptr;
    engine::Object* o = world->CreateObject("ImpactCollider");
    // Kept inactive until its parts, radius and limits are in place; OnWake looks for the capsule
    // and the body.
    o->SetActive(false);
    o->layer = 0;
    o->GetTransform().SetPosition(point);
    auto* capsule = o->AddComponent<engine::CapsuleCollider3D>();
    o->AddComponent<engine::Rigidbody3D>();
    auto* collider = o->AddComponent<ImpactCollider>();
    capsule->SetRadius(radius);
    collider->lifespan_ = lifespan;
    collider->level = level;
    collider->maxCollisions = maxCollisions;
    o->SetActive(true);
    return collider;
}

float ImpactCollider::radius() const {
    const engine::CapsuleCollider3D* c = capsule.Get();
    return c ? c->Radius() : 0;
}

void ImpactCollider::OnWake() {
    if (!capsule) capsule = GetObject()->GetComponent<engine::CapsuleCollider3D>();
    if (engine::CapsuleCollider3D* c = capsule.Get()) {
        c->SetTrigger(true);
        c->SetHeight(20);  // end-on: its axis is z
    }
    if (!body) body = GetObject()->GetComponent<engine::Rigidbody3D>();
    if (engine::Rigidbody3D* b = body.Get()) {
        b->SetKinematic(true);
        b->SetGravityScale(0);
    }
}

void ImpactCollider::OnTriggerEnter(engine::Collider& other) {
    // With no listener a contact is dropped and not counted.
    if (onTrigger_.empty() || (maxCollisions != 0 && collisions >= maxCollisions)) return;
    bool counts = false;
    // A snapshot: a listener may add or clear listeners.
    std::vector<TriggerHandler> listeners = onTrigger_;
    for (TriggerHandler& handler : listeners) counts = handler(this, other);
    if (counts) ++collisions;
}

void ImpactCollider::OnFrame() {
    if (lifespan_ < 0) return;
    // A lifespan of 0.05 with frames of 0.02 s goes 0.03, 0.01, -0.01 and ends on the third frame.
    lifespan_ -= engine::Time::DeltaTime();
    if (lifespan_ <= 0 || (maxCollisions > 0 && collisions > maxCollisions)) DestroySelf();
}

void ImpactCollider::DestroySelf() {
    // An onDestroy listener may destroy this collider itself; the members below are then not
    // touched.
    engine::Ref<ImpactCollider> self(this);
    onDestroy.Invoke(this);
    if (!self) return;
    onDestroy.Clear();
    onTrigger_.clear();
    lifespan_ = -1;  // once
    if (engine::World* world = engine::World::Current()) world->Destroy(GetObject());
}

}  // namespace morvex
