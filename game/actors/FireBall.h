#pragma once
// FireBall: a pooled ball thrown on a parabola at a point, under its own
// scaled gravity, that lands on the ground; it hurts through the Impact of
// its template whenever that touches a hit box.
//
// Pooled and kinematic -> launched (dynamic, gravity x gravityFactor added
// every physics step) -> landed on an object tagged "Ground" (kinematic,
// stopped, "Land") -> back to the pool when its template despawns it. The
// throw assumes that scaled gravity is the only one acting on the ball: the
// template's body has its own gravity off.

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/Type.h"
#include "engine/physics/ContactListener.h"

namespace engine {
class Object;
class Rigidbody3D;
}  // namespace engine

namespace morvex {

class FireBall : public engine::Component, public engine::ContactListener {
public:
    // authored ---------------------------------------------------------------
    engine::Vector3 targetPosition{0, 0, 0};  // zero: aim at `target`'s position
    engine::Ref<engine::Object> target;
    float speed = 1;  // divides the straight distance to give the flight time
    float gravityFactor = 1;

    // live -------------------------------------------------------------------
    bool launch = false;  // in flight
    engine::Ref<engine::Rigidbody3D> rigidBody;

    // Throws the ball so that it reaches `position` after distance / speed
    // seconds: turned towards it, "Launch" set, the body made dynamic.
    void LaunchToward(engine::Vector3 position);
    // The starting velocity that covers the horizontal distance at constant
    // speed and reaches the target's height after `timeToTarget` under the
    // ball's gravity; zero for a time that is not above 0 or not finite.
    engine::Vector3 CalculateBestThrowSpeed(engine::Vector3 origin, engine::Vector3 target, float timeToTarget) const;
    // The world gravity times gravityFactor.
    engine::Vector3 Gravity() const;

    static void Describe(engine::TypeBuilder<FireBall>& t);

protected:
    void OnEnable() override;
    void OnFrame() override;
    void OnFixedStep() override;
    void OnCollisionBegin(const engine::Collision& collision) override;

private:
    // Kinematic and still: a kinematic body would go on moving by its velocity.
    void Hold();
    void SetTrigger(const char* name);
};

}  // namespace morvex
