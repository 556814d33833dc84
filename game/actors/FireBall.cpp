/*
 * Throws a ball along an arc timed by distance over speed, then freezes it when it touches the
 * ground. Hold keeps the body kinematic between throws; LaunchToward releases it with one velocity
 * change, and OnFixedStep bends the path by adding the scaled gravity while launch is true. The
 * starting velocity and that added pull both rest on Gravity(), so they have to change together or
 * the ball misses its target.
 */
#include "game/actors/FireBall.h"

#include <cmath>

#include "engine/anim/Animator.h"
#include "engine/core/Fields.h"
#include "engine/core/Object.h"
#include "engine/physics/Physics3D.h"
#include "engine/physics/Rigidbody.h"

namespace morvex {

void FireBall::Describe(engine::TypeBuilder<FireBall>& t) {
    t.Field("targetPosition", &FireBall::targetPosition);
    t.Field("target", &FireBall::target);
    t.Field("speed", &FireBall::speed);
    t.Field("launch", &FireBall::launch);
    t.Field("gravityFactor", &FireBall::gravityFactor);
}

engine::Vector3 FireBall::Gravity() const { return engine::Physics3D::Gravity() * gravityFactor; }

void FireBall::OnEnable() {
    rigidBody = GetComponent<engine::Rigidbody3D>();
    launch = false;
    Hold();
}

void FireBall::Hold() {
    engine::Rigidbody3D* rb = rigidBody.Get();
    if (!rb) return;
    rb->SetKinematic(true);
    rb->SetVelocity(engine::Vector3{0, 0, 0});
}

void FireBall::SetTrigger(const char* name) {
    if (auto* animator = GetComponent<engine::Animator>()) animator->SetTrigger(name);
}

void FireBall::LaunchToward(engine::Vector3 position) {
    targetPosition = position;
    engine::Transform& transform = GetTransform();
    const engine::Vector3 origin = transform.Position();
    const engine::Vector3 towards = position - origin;
    const engine::Vector3 up{0, 1, 0};
    // Straight up or down (or onto itself) has no turn that looks there.
    if (glm::length(glm::cross(towards, up)) > 1e-6f) transform.SetRotation(glm::quatLookAtLH(glm::normalize(towards), up));
    launch = true;
    // With speed 10 and a target 20 units away at the same height, the time is 2 s; under a
    // gravity of 9.8 the throw gets 10 across and 0.5 * 9.8 * 2 = 9.8 upwards.
    const float time = glm::length(towards) / speed;
    const engine::Vector3 velocity = CalculateBestThrowSpeed(origin, position, time);
    SetTrigger("Launch");
    if (engine::Rigidbody3D* rb = rigidBody.Get()) {
        // The body has to be dynamic before the push, since forces do not move a kinematic one.
        rb->SetKinematic(false);
        rb->AddForce(velocity, engine::ForceMode::VelocityChange);
    }
}

engine::Vector3 FireBall::CalculateBestThrowSpeed(engine::Vector3 origin, engine::Vector3 to, float timeToTarget) const {
    // The negated test also refuses a NaN time, which 0 / 0 gives for a ball already at its target
    // with speed 0.
    if (!(timeToTarget > 0) || !std::isfinite(timeToTarget)) return {0, 0, 0};
    const engine::Vector3 d = to - origin;
    const float g = glm::length(Gravity());
    engine::Vector3 velocity{0, d.y / timeToTarget + 0.5f * g * timeToTarget, 0};
    const float horizontal = glm::length(engine::Vector3{d.x, 0, d.z});
    if (horizontal > 0) {
        velocity.x = d.x / timeToTarget;
        velocity.z = d.z / timeToTarget;
    }
    return velocity;
}

void FireBall::OnFrame() {
    // LaunchToward stores the aimed position, so once that lies away from the origin this test
    // stops further throws.
    if (!launch || glm::length(targetPosition) >= 0.00001f) return;
    // Aimed at nothing: follow the target object, when there is one.
    if (engine::Object* aimed = target.Get()) LaunchToward(aimed->GetTransform().Position());
}

void FireBall::OnFixedStep() {
    if (!launch) return;
    if (engine::Rigidbody3D* rb = rigidBody.Get()) rb->AddForce(Gravity(), engine::ForceMode::Acceleration);
}

void FireBall::OnCollisionBegin(const engine::Collision& collision) {
    if (collision.otherTag != "Ground") return;
    Hold();
    launch = false;
    SetTrigger("Land");
}

}  // namespace morvex
