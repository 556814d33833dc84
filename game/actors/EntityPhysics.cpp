// Entity: the hand-over between the mover and the rigid body (throws, jumps,
// landings), the force queue and gravity of the physics step, and the
// rigid-body values against the entity's time scale.

#include <algorithm>
#include <cmath>

#include "engine/core/Object.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics3D.h"
#include "engine/physics/Rigidbody.h"
#include "game/actors/Entity.h"
#include "game/actors/EntityAnimation.h"
#include "game/ai/NavMap.h"
#include "game/ai/NavMover.h"
#include "game/core/GameManager.h"

namespace morvex {

namespace {

constexpr float kGroundColliderDelay = 0.1f;  // the take-off must not land at once
// Seconds in the air after which a freely moving entity lands without touching any ground.
constexpr float kFreeMovementLanding = 0.5f;

// Drops z, as the rigid body takes forces in the x and y plane only.
engine::Vector2 Planar(engine::Vector3 v) { return {v.x, v.y}; }

void SetGroundCollider(engine::Collider* collider, bool solid, bool enabled) {
    if (!collider) return;
    collider->SetTrigger(!solid);
    collider->SetEnabled(enabled);
}

// The queued velocity is softened for big entities and raised for small ones.
float JumpScale(float scale) { return std::clamp(scale, 0.95f, 1.2f); }

}  // namespace

// Hands the entity back from the rigid body. A body that is already kinematic is left alone, so a
// second call does not overwrite wasInAir with false.
void Entity::RemovePhysics() {
    engine::Rigidbody* rb = rigidbody.Get();
    if (!handlePhysics || !rb || rb->IsKinematic()) return;
    rb->SetKinematic(true);
    useGravity = false;
    wasInAir = isInAir;
    isInAir = false;
    SetGroundCollider(groundCollider.Get(), false, false);
}

// With handlePhysics the entity ends up kinematic, its ground collider off. Without it,
// RemovePhysics does nothing and the body is made dynamic with a solid collider.
void Entity::ResetPhysics() {
    RemovePhysics();
    if (handlePhysics) return;
    if (engine::Rigidbody* rb = rigidbody.Get()) rb->SetKinematic(false);
    SetGroundCollider(groundCollider.Get(), true, true);
}

// Hands the entity to the rigid body. The time scale noted here decides in OnFixedStep whether
// queued forces may be released.
void Entity::PreparePhysics() {
    if (!handlePhysics) return;
    previousTimeScale = globalTimeScale();
    if (engine::Rigidbody* rb = rigidbody.Get()) rb->SetKinematic(false);
    useGravity = true;
    SetGroundCollider(groundCollider.Get(), true, true);
}

// The map's gravity wins over the engine's when the mover has a map; gravityFactor scales either
// one.
engine::Vector3 Entity::GetLocalGravity() {
    NavMover* m = mover.Get();
    NavMap* map = m ? m->Map() : nullptr;
    return (map ? map->gravity : engine::Physics3D::Gravity()) * gravityFactor;
}

// Queues a velocity and marks the take-off; the body receives it in OnFixedStep. Calls before that
// step add up, and the force mode argument is ignored. The mover is switched off so that it does
// not steer during the flight, and GroundCollision switches it on again.
void Entity::AddForce(engine::Vector3 force, engine::ForceMode) {
    if (engine::Collider* c = groundCollider.Get()) c->SetEnabled(false);
    if (NavMover* m = mover.Get()) m->SetEnabled(false);
    isInAir = true;
    inAirTime = static_cast<float>(engine::Time::GameTime());
    forcesToApply += force;
}

// Solves the throw so that gravity brings the body to target after timeToTarget. For an offset of
// (4, 1, 0), 0.5 s and gravity 10, the vertical speed is 1 / 0.5 + 10 * 0.5 * 0.5 = 4.5 and the
// horizontal 4 / 0.5 = 8. Only the length of gravity is used, which takes it to point down. A time
// of zero or less, or NaN, gives no speed.
engine::Vector3 Entity::calculateBestThrowSpeed(engine::Vector3 origin, engine::Vector3 target, float timeToTarget) {
    if (!(timeToTarget > 0)) return {0, 0, 0};
    const engine::Vector3 d = target - origin;
    const engine::Vector3 h{d.x, 0, d.z};
    const float g = glm::length(GetLocalGravity());
    engine::Vector3 result{0, d.y / timeToTarget + g * 0.5f * timeToTarget, 0};
    // Straight up or down: no horizontal part to normalise.
    const float horizontal = glm::length(h);
    if (horizontal > 0) {
        const engine::Vector3 planar = h / horizontal * (horizontal / timeToTarget);
        result.x = planar.x;
        result.z = planar.z;
    }
    return result;
}

void Entity::Jump(float distance) {
    NavMover* m = mover.Get();
    const float speed = m ? m->UnscaledSpeed() : 0;
    // A jump of no length, or by a mover that cannot move, has no flight time.
    if (!(speed > 0)) return;
    // Distance 4 at speed 3 gives 0.2 s of flight and a horizontal 20 before JumpScale. A longer
    // jump lasts longer and rises higher at the same horizontal speed.
    const float t = distance * 0.15f / speed;
    if (!(t > 0) || !std::isfinite(t)) return;
    const engine::Vector3 position = GetTransform().Position();
    const engine::Vector3 target = position + engine::Vector3{IsFacingLeft() ? -distance : distance, 0, 0};
    AddForce(calculateBestThrowSpeed(position, target, t) / JumpScale(currentScale));
}

void Entity::VerticalJump(float force) { AddForce(engine::Vector3{0, force, 0} / JumpScale(currentScale)); }

void Entity::Project(float force) { ProjectWith(force, -15, 15); }

// Angles are in degrees from straight up, positive towards +x: 15 degrees gives about (0.26, 0.97)
// times the force. A force of 0 asks for a random one between 2 and 2.5.
void Entity::ProjectWith(float force, float minAngle, float maxAngle) {
    if (!handlePhysics) return;
    engine::Rigidbody* rb = rigidbody.Get();
    // PreparePhysics switches the ground collider on, so it has to run before the collider is
    // disabled below.
    if (rb && rb->IsKinematic()) PreparePhysics();
    engine::Random& random = engine::Random::Global();
    const float angle = glm::radians(random.Range(minAngle, maxAngle));
    if (force == 0) force = random.Range(2.f, 2.5f);
    const engine::Vector3 v = engine::Vector3{std::sin(angle), std::cos(angle), 0} * force;
    isInAir = true;
    inAirTime = static_cast<float>(engine::Time::GameTime());
    if (engine::Collider* c = groundCollider.Get()) c->SetEnabled(false);
    // A body authored without mass throws as one of mass 1.
    const float bodyMass = rb && rb->Mass() > 0 ? rb->Mass() : 1.f;
    // The queue is applied as a velocity change, which ignores mass, so the division by mass is
    // done here.
    AddForce(v / bodyMass);
    Animate(EntityAnimation::fall, "", true);
    Interrupt();
}

// Ends a flight. The body is released first, then the mover finds its place on the map before it
// is enabled again. A dead entity stops at the crash animation with its mover still off. A living
// one that is not attacking is stunned, with 1 instead of 0.5 if it was stunned already.
void Entity::GroundCollision() {
    RemovePhysics();
    NavMover* m = mover.Get();
    if (m) m->CalculatePositionInMap();
    if (engine::Rigidbody* rb = rigidbody.Get()) rb->SetVelocity(engine::Vector2{0, 0});
    if (IsDead()) {
        Animate(EntityAnimation::crash, "", true);
        return;
    }
    if (m) m->SetEnabled(true);
    if (!isAttacking) Stun(true, IsStun() ? 1.f : 0.5f);
}

void Entity::OnFixedStep() {
    if (!handlePhysics || !GameManager::StateIs(GameState::Play)) return;
    engine::Rigidbody* rb = rigidbody.Get();
    if (isInAir) {
        const double inAir = engine::Time::GameTime() - inAirTime;
        if (inAir > kGroundColliderDelay)
            if (engine::Collider* c = groundCollider.Get()) c->SetEnabled(true);
        NavMover* m = mover.Get();
        // With free movement there may be no ground contact to wait for, so time alone ends the
        // flight.
        if (inAir > kFreeMovementLanding && m && m->FreeMovement()) GroundCollision();
    }
    // While the noted time scale is 0 the forces stay in the queue and are not lost.
    if (previousTimeScale > 0) {
        if (forcesToApply != engine::Vector3{0, 0, 0}) {
            if (rb) rb->AddForce(Planar(forcesToApply), engine::ForceMode::VelocityChange);
            forcesToApply = {0, 0, 0};
        }
        previousTimeScale = 1;
    }
    // With a fixed step of 0.02 s the factor 0.02 * 50 is 1, so the full gravity applies.
    if (useGravity && rb) rb->AddForce(Planar(GetLocalGravity() * engine::Time::FixedDeltaTime() * 50.f), engine::ForceMode::Acceleration);
}

void Entity::OnCollisionBegin(const engine::Collision& collision) {
    if (isInAir && collision.otherTag == "Ground") GroundCollision();
}

void Entity::RestorePhysicsScale() {
    engine::Rigidbody* rb = rigidbody.Get();
    if (!handlePhysics || !rb) return;
    rb->SetMass(rb->Mass() * previousTimeScale);
    rb->SetVelocity(rb->Velocity() / previousTimeScale);
    rb->SetAngularVelocity(rb->AngularVelocity() * previousTimeScale);
    // With the scale back at 1, another call multiplies and divides by 1 and changes nothing.
    previousTimeScale = 1;
}

// At scale 0.5 a body of mass 2 and velocity 6 gets mass 4 and velocity 3. It works on the current
// values, so repeated calls compound.
void Entity::ApplyTimeScaleToPhysics() {
    engine::Rigidbody* rb = rigidbody.Get();
    const float scale = globalTimeScale();
    // A stopped clock would divide the mass by zero.
    if (!handlePhysics || !rb || scale == 0) return;
    rb->SetMass(rb->Mass() / scale);
    rb->SetVelocity(rb->Velocity() * scale);
    rb->SetAngularVelocity(rb->AngularVelocity() * scale);
}

}  // namespace morvex
