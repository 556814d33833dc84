/*
 * Integrates the flight's velocity by hand and applies it either to the transform or, for a while
 * after a contact, to the rigidbody. SetAimingAngle supplies the acceleration, UpdateVelocity
 * turns it into velocity with limit and drag, and Move applies the result and clears the
 * acceleration, so the stick has to be sent again for every frame it should push. Contacts open
 * the physics window through ActivePhysics, and Bounce and Repel change the velocity and start
 * repelTimer, which mutes the stick and further pushes until it runs out. FlyingBlinkSkill writes
 * into the same velocity and limit flag.
 */
#include "game/player/FlyingSkill.h"

#include "engine/core/Object.h"
#include "engine/core/Time.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "game/actors/Entity.h"
#include "game/actors/HitBox.h"
#include "game/actors/TimeScaleManager.h"
#include "game/ai/NavMover.h"
#include "game/core/GameManager.h"
#include "game/core/Sensor.h"
#include "game/core/Sensor3D.h"
#include "game/input/ControllerManager.h"
#include "game/player/Player.h"
#include "game/player/PlayerManager.h"

namespace morvex {

namespace {

// The entity a collider belongs to: its hurt area's, else the nearest above it.
Entity* EntityOf(engine::Collider* collider) {
    engine::Object* o = collider ? collider->GetObject() : nullptr;
    if (!o) return nullptr;
    // A hurt area decides even when its entity is null; the search through the parents is only for
    // objects without one.
    if (HitBox* hit = o->GetComponent<HitBox>()) return hit->entity.Get();
    return o->GetComponentInParent<Entity>();
}

}  // namespace

void FlyingSkill::Describe(engine::TypeBuilder<FlyingSkill>& t) {
    t.Base<Skill>();
    t.Field("canUsePhysics", &FlyingSkill::canUsePhysics);
    t.Field("accelerationMultiplier", &FlyingSkill::accelerationMultiplier);
    t.Field("maxVelocity", &FlyingSkill::maxVelocity);
    t.Field("flyingCooldown", &FlyingSkill::flyingCooldown);
    t.Field("hasDrag", &FlyingSkill::hasDrag);
    t.Field("dragFactor", &FlyingSkill::dragFactor);
    t.Field("hasMultipliedStoppingDrag", &FlyingSkill::hasMultipliedStoppingDrag);
    t.Field("stoppingDragMultiplier", &FlyingSkill::stoppingDragMultiplier);
    t.Field("mobileDragMultiplier", &FlyingSkill::mobileDragMultiplier);
    t.Field("mobileAccelerationMultiplier", &FlyingSkill::mobileAccelerationMultiplier);
    t.Field("isMobile", &FlyingSkill::isMobile);
    t.Field("bounceFactor", &FlyingSkill::bounceFactor);
    t.Field("repelFactor", &FlyingSkill::repelFactor);
    t.Field("repelMultiplier", &FlyingSkill::repelMultiplier);
    t.Field("repelDuration", &FlyingSkill::repelDuration);
    t.Field("sensor3D", &FlyingSkill::sensor3D);
    t.Field("sensor2D", &FlyingSkill::sensor2D);
}

// ---------------------------------------------------------------------------
// set-up

void FlyingSkill::OnEnable() {
    Entity* e = entity ? entity.Get() : GetComponent<Entity>();
    player = PlayerManager::FindPlayerWithEntity(e);
    GaugeManager* gauge = e ? e->GetGauge(TimeScaleManager::Property::timeScale) : nullptr;
    // A gauge of another type, or none, leaves this null, and TimeScaleFactor then returns 1.
    timeScaleGauge = dynamic_cast<TimeScaleManager*>(gauge);
    Skill::OnEnable();
    Subscribe(true);
}

void FlyingSkill::OnDisable() {
    Subscribe(false);
    Skill::OnDisable();
}

void FlyingSkill::Subscribe(bool subscribe) {
    if (Sensor* s = sensor2D.Get()) {
        // Both events are cleared whichever way the call goes, so enabling twice still leaves one
        // registration for each.
        s->onTriggerEnter.Remove(this, &FlyingSkill::OnSensorContact);
        s->onTriggerStay.Remove(this, &FlyingSkill::OnSensorContact);
        if (subscribe) {
            s->onTriggerEnter.Add(this, &FlyingSkill::OnSensorContact);
            s->onTriggerStay.Add(this, &FlyingSkill::OnSensorContact);
        }
    }
    if (Sensor3D* s = sensor3D.Get()) {
        s->onTriggerEnter.Remove(this, &FlyingSkill::OnSensor3DContact);
        s->onTriggerStay.Remove(this, &FlyingSkill::OnSensor3DContact);
        if (subscribe) {
            s->onTriggerEnter.Add(this, &FlyingSkill::OnSensor3DContact);
            s->onTriggerStay.Add(this, &FlyingSkill::OnSensor3DContact);
        }
    }
}

void FlyingSkill::OnStart() {
    if (isMobile) {
        dragFactor *= mobileDragMultiplier;
        accelerationMultiplier *= mobileAccelerationMultiplier;
    }
    // Recorded after the mobile factors are applied, because every later reset of the drag starts
    // from this value: an authored 10 with a mobile multiplier of 0.5 makes it 5.
    initDrag = dragFactor;
}

// ---------------------------------------------------------------------------
// the stick, pushes and bounces

void FlyingSkill::SetAimingAngle(float angle, engine::Vector2 vector) {
    flyingAngle = angle;
    flyingVector = vector;
    // The stick's length is kept, so half a deflection accelerates half as much and also halves
    // the speed limit in UpdateVelocity.
    acceleration = {vector.x, vector.y, 0};
    // Restarts the wait before the stopping drag and takes back one already applied. The stronger
    // drag can therefore only set in once the stick has been silent for flyingCooldown.
    flyingTimer = flyingCooldown;
    dragFactor = initDrag;
    isDragDouble = false;
}

engine::Vector3 FlyingSkill::AwayFrom(engine::Vector3 from) {
    const engine::Vector3 centre = GetEventPosition();
    // Depth is ignored, as the flight stays in the plane. When both points coincide there is no
    // direction, and the zero vector tells Repel and Bounce to do nothing, without starting their
    // timer.
    const engine::Vector3 away{centre.x - from.x, centre.y - from.y, 0};
    const float length = glm::length(away);
    return length > 0 ? away / length : engine::Vector3{0, 0, 0};
}

void FlyingSkill::Repel(engine::Vector3 collisionPos, bool useMultiplier) {
    if (repelTimer > 0) return;
    const engine::Vector3 away = AwayFrom(collisionPos);
    if (away == engine::Vector3{0, 0, 0}) return;
    // Replaces the velocity, so the character leaves at a set speed whatever it was doing. Bounce
    // adds to the velocity instead, and a fast approach may be only partly turned back.
    currentVelocity = away * (repelFactor * (useMultiplier ? repelMultiplier : 1.f));
    repelTimer = repelDuration;
}

void FlyingSkill::Bounce(engine::Vector3 collisionPos, bool /*useMultiplier*/, float bounceMultiplier) {
    // Shares its timer with Repel: either push blocks both until repelDuration has passed, which
    // keeps a lasting contact from adding speed every step.
    if (repelTimer > 0) return;
    const engine::Vector3 away = AwayFrom(collisionPos);
    if (away == engine::Vector3{0, 0, 0}) return;
    currentVelocity += away * (bounceFactor * bounceMultiplier);
    repelTimer = repelDuration;
}

// ---------------------------------------------------------------------------
// physics

void FlyingSkill::ActivePhysics() {
    // Without canUsePhysics contacts leave the flight on the transform path, and the window never
    // opens.
    if (!canUsePhysics) return;
    usePhysics = true;
    Entity* e = entity.Get();
    if (engine::Rigidbody* rb = e ? e->rigidbody.Get() : nullptr) {
        rb->SetKinematic(true);
        rb->SetKinematic(false);
    }
    // Set, not added to: repeated contacts keep physics on for one full window after the last of
    // them.
    removePhysicsRemainingTime = kPhysicsWindow;
}

void FlyingSkill::DeactivatePhysics() {
    usePhysics = false;
    Entity* e = entity.Get();
    if (engine::Rigidbody* rb = e ? e->rigidbody.Get() : nullptr) {
        rb->SetKinematic(false);
        rb->SetKinematic(true);
        // A kinematic body moves by its velocity: without this it would go on
        // drifting with the last one physics gave it.
        rb->SetVelocity(engine::Vector2{0, 0});
    }
}

bool FlyingSkill::ShouldCollideWith(Entity* otherEntity) {
    // The character's own hurt area can touch its sensor, so its own entity is ruled out, along
    // with entities that are dead or have no colliding hurt area.
    if (!otherEntity || otherEntity == entity.Get()) return false;
    const HitBox* hit = otherEntity->hitbox.Get();
    return hit && hit->colliding && !otherEntity->IsDead();
}

void FlyingSkill::OnSensorContact(Sensor*, engine::Collider2D* other) {
    engine::Object* o = other ? other->GetObject() : nullptr;
    HitBox* hit = o ? o->GetComponent<HitBox>() : nullptr;
    // The sensor only turns physics on, ahead of a touch; the bounce comes from the collision
    // itself.
    if (hit && ShouldCollideWith(hit->entity.Get())) ActivePhysics();
}

void FlyingSkill::OnSensor3DContact(Sensor3D*, engine::Collider3D*) {}

void FlyingSkill::OnCollisionBegin(const engine::Collision& collision) {
    // A null collider gives a null entity and is turned away here.
    if (!ShouldCollideWith(EntityOf(collision.other))) return;
    ActivePhysics();
    // Pushes away from the other object's position, not from the point of contact.
    Bounce(collision.otherObject->GetTransform().Position(), false, 1);
}

// Every physics step the contact lasts: physics stays on, and a bounce that
// ended while still touching is given again.
void FlyingSkill::OnCollisionStay(const engine::Collision& collision) { OnCollisionBegin(collision); }

// ---------------------------------------------------------------------------
// the skill

void FlyingSkill::StartProcess() {
    // Each start begins at rest with the physics window closed, so nothing carries over from an
    // earlier flight.
    usePhysics = false;
    removePhysicsRemainingTime = 0;
    currentVelocity = {0, 0, 0};
    acceleration = {0, 0, 0};
}

void FlyingSkill::CopyFrom(Skill& source) {
    // The sensors, isMobile and flyingCooldown are not copied, and a source of another type stops
    // after the base part.
    Skill::CopyFrom(source);
    auto* other = dynamic_cast<FlyingSkill*>(&source);
    if (!other) return;
    accelerationMultiplier = other->accelerationMultiplier;
    maxVelocity = other->maxVelocity;
    isVelocityClamped = other->isVelocityClamped;
    hasDrag = other->hasDrag;
    dragFactor = other->dragFactor;
    hasMultipliedStoppingDrag = other->hasMultipliedStoppingDrag;
    stoppingDragMultiplier = other->stoppingDragMultiplier;
    mobileDragMultiplier = other->mobileDragMultiplier;
    mobileAccelerationMultiplier = other->mobileAccelerationMultiplier;
    repelFactor = other->repelFactor;
    bounceFactor = other->bounceFactor;
    repelMultiplier = other->repelMultiplier;
    repelDuration = other->repelDuration;
    canUsePhysics = other->canUsePhysics;
}

// ---------------------------------------------------------------------------
// the frame

void FlyingSkill::OnFrame() {
    const float dt = static_cast<float>(engine::Time::DeltaTime());
    // Must run before Move, which clears the acceleration that this consumes.
    UpdateVelocity(dt);
    Move(dt);
}

float FlyingSkill::ControllerDragFactor() const {
    const Player* owner = player.Get();
    // Any missing link, from the owner to the controller's record, gives 1 and leaves the drag
    // unscaled.
    if (!owner || !ControllerManager::HasInstance()) return 1;
    const ControllerManager::ControllerToModel* record = ControllerManager::Instance()->GetControllerToModel(owner->inputPlayer);
    return record ? record->dragFactor : 1;
}

void FlyingSkill::UpdateVelocity(float deltaTime) {
    const Entity* e = entity.Get();
    const NavMover* mover = e ? e->mover.Get() : nullptr;
    // The stick counts only while the mover is free, the game is in Play and no push is running.
    // Velocity already gained is kept, and drag goes on working on it.
    if (!mover || !mover->freeMovement || !GameManager::StateIs(GameState::Play) || repelTimer > 0)
        acceleration = {0, 0, 0};

    // Applied once for each release of the stick, with isDragDouble as the marker: an initDrag of
    // 5, a multiplier of 2 and a controller factor of 1 give 10 until SetAimingAngle restores 5.
    if (!isDragDouble && hasMultipliedStoppingDrag && flyingTimer <= 0 && repelTimer <= 0) {
        dragFactor = initDrag * stoppingDragMultiplier * ControllerDragFactor();
        isDragDouble = true;
    }
    flyingTimer -= deltaTime;
    repelTimer -= deltaTime;

    // The speed before accelerating decides below whether the limit is the stick's or the speed
    // already reached.
    const float before = glm::length(currentVelocity);
    currentVelocity += acceleration * (accelerationMultiplier * deltaTime);

    if (isVelocityClamped && repelTimer <= 0) {
        // The stick's deflection scales the limit. With MaxVelocity() at 10 and the stick at half,
        // a character at 4 may reach 5. One already at 8 is not pulled down to 5 at once: its
        // limit is 8, so it gains nothing and drag slows it. One at 14 is cut to 10.
        float limit = MaxVelocity() * glm::length(acceleration);
        if (before >= limit) limit = std::min(before, MaxVelocity());
        const float speed = glm::length(currentVelocity);
        if (speed > limit) currentVelocity *= limit / speed;
    }

    if (hasDrag) {
        const float speed = glm::length(currentVelocity);
        // Drag takes a fixed amount of speed per second, not a share of it, and keeps the
        // direction: a drag of 20 over 0.1 seconds takes 2, so 8 becomes 6. A speed of 1 stops
        // dead instead of reversing, and a speed of 0 is left out of the division.
        const float loss = dragFactor * deltaTime;
        if (speed < loss)
            currentVelocity = {0, 0, 0};
        else if (speed > 0)
            currentVelocity *= (speed - loss) / speed;
    }
}

float FlyingSkill::TimeScaleFactor() const {
    TimeScaleManager* gauge = timeScaleGauge.Get();
    if (!gauge) return 1;
    // A gauge that can hold nothing has no fill to slow the flight by.
    const float max = gauge->Max();
    if (!(max > 0)) return 1;
    // A half-full gauge, 50 of 100, gives 0.625. An empty one still leaves a quarter of the speed,
    // so the flight never stands still because of it.
    return engine::Lerp(0.25f, 1.f, gauge->Amount() / max);
}

void FlyingSkill::Move(float deltaTime) {
    // Tested before the time is reduced, so physics lasts through the frame in which the window
    // runs out and ends in the next one.
    if (removePhysicsRemainingTime <= 0 && usePhysics)
        DeactivatePhysics();
    else if (removePhysicsRemainingTime > 0)
        removePhysicsRemainingTime -= deltaTime;

    // Scaled only for this move; currentVelocity keeps its full value, so the flight regains its
    // speed as the gauge fills.
    const engine::Vector3 velocity = currentVelocity * TimeScaleFactor();
    Entity* e = entity.Get();
    engine::Rigidbody* rb = e ? e->rigidbody.Get() : nullptr;
    if (usePhysics && rb) {
        // The rigidbody advances by its velocity in the physics steps, so deltaTime must not be
        // applied here. The transform path below has nobody else to do it.
        rb->SetVelocity(engine::Vector2{velocity.x, velocity.y});
    } else if (e) {
        engine::Transform& t = e->GetTransform();
        t.SetPosition(t.Position() + velocity * deltaTime);
    }
    acceleration = {0, 0, 0};
}

}  // namespace morvex
