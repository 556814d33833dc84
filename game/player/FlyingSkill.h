#pragma once
// FlyingSkill: the player character's flight in worlds where its mover is in
// free movement. The movement stick (SetAimingAngle) accelerates a velocity
// that is speed-limited and dragged, and that moves the entity every frame
// while the component is enabled; contacts with other entities bounce the
// flyer and switch its rigid body to physics for short moments.
//
// Each frame (OnFrame): UpdateVelocity, then Move.
//   UpdateVelocity:
//   1. no acceleration unless the mover is in free movement and the game
//      state is Play, nor while a bounce or push runs (repelTimer > 0);
//   2. once the stick has rested flyingCooldown and no push runs, with
//      hasMultipliedStoppingDrag: dragFactor = initDrag x
//      stoppingDragMultiplier x the player's controller model's dragFactor
//      (1 without a player or a record); a new angle restores initDrag;
//   3. flyingTimer and repelTimer fall by the frame time;
//   4. velocity += accelerationMultiplier x acceleration x frame time;
//   5. unless a push runs or the limit is lifted: the speed is cut to
//      MaxVelocity x |stick|, or, when it already was at least that, to
//      min(its speed before this frame, MaxVelocity): a faster flyer keeps
//      but never gains speed;
//   6. drag: dragFactor x frame time is taken off the speed; a smaller
//      speed becomes exactly zero.
//   Move: physics off 0.15 s after the last contact; k = Lerp(0.25, 1, the
//   "Time Scale" gauge's fill; 1 without the gauge or with its maximum 0); the rigid body's velocity (with physics) or
//   the position (without) follows velocity x k; the acceleration is spent.
//
// Contacts: sensor2D's trigger enter and stay with another living entity's
// colliding hurt area, and the rigid body's collisions with one, switch
// physics on (ActivePhysics, only with canUsePhysics); a collision also
// bounces the flyer away. sensor3D is heard but changes nothing.

#include <memory>

#include "engine/core/Fields.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/physics/ContactListener.h"
#include "game/actors/IAimingSkill.h"
#include "game/actors/Skill.h"

namespace engine {
class Collider;
class Collider2D;
class Collider3D;
}  // namespace engine

namespace morvex {

class Player;
class Sensor;
class Sensor3D;
class TimeScaleManager;

class FlyingSkill : public Skill, public IAimingSkill, public engine::ContactListener {
public:
    static constexpr const char* kSkillName = "Flying Skill";
    static constexpr float kPhysicsWindow = 0.15f;  // seconds of physics after a contact

    // authored and state, in the game's order ------------------------------------
    bool canUsePhysics = false;
    bool usePhysics = false;  // the rigid body is driven by physics now
    float accelerationMultiplier = 10;  // per unit of stick vector
    float flyingAngle = 0;              // degrees, the last angle received
    engine::Vector2 flyingVector{0, 0};
    engine::Vector3 acceleration{0, 0, 0};  // this frame's, z 0
    float speedFactor = 1;                  // upgrades multiply and divide it
    float maxVelocity = 3;                  // at full stick, before speedFactor
    bool isVelocityClamped = true;          // the blink lifts the limit
    float flyingTimer = 0;                  // seconds before the stopping drag may apply
    float flyingCooldown = 0.2f;
    engine::Vector3 currentVelocity{0, 0, 0};
    bool hasDrag = true;
    float dragFactor = 0.1f;  // speed lost per second; its value at start is the base
    bool hasMultipliedStoppingDrag = false;
    float stoppingDragMultiplier = 1;
    bool isDragDouble = false;  // the stopping drag is in force
    float initDrag = 0;
    float mobileDragMultiplier = 1;
    float mobileAccelerationMultiplier = 1;
    bool isMobile = false;
    float bounceFactor = 10;
    float repelFactor = 10;  // speed given by a push
    float repelMultiplier = 2;
    float repelTimer = 0;  // seconds left of the current bounce or push
    float repelDuration = 0.5f;
    engine::Ref<Player> player;  // found when enabled; none for a monster
    engine::Ref<TimeScaleManager> timeScaleGauge;
    float removePhysicsRemainingTime = 0;
    engine::Ref<Sensor3D> sensor3D;
    engine::Ref<Sensor> sensor2D;

    FlyingSkill() { skillName = kSkillName; }

    float MaxVelocity() const { return maxVelocity * speedFactor; }
    engine::Vector3 CurrentVelocity() const { return currentVelocity; }
    void CurrentVelocity(engine::Vector3 value) { currentVelocity = value; }
    bool IsRepelling() const { return repelTimer > 0; }

    // commands -------------------------------------------------------------------
    void SetAimingAngle(float angle, engine::Vector2 vector) override;
    // Unless a bounce or push runs: the velocity becomes the planar direction
    // from collisionPos to the entity's centre x repelFactor (x repelMultiplier
    // when useMultiplier). Nothing from the centre itself, which has no direction.
    void Repel(engine::Vector3 collisionPos, bool useMultiplier);
    // Unless a bounce or push runs: adds that direction x bounceFactor x
    // bounceMultiplier to the velocity (nothing from the centre either).
    // useMultiplier changes nothing.
    void Bounce(engine::Vector3 collisionPos, bool useMultiplier, float bounceMultiplier);
    // With canUsePhysics: the rigid body is driven by physics for the next 0.15 s.
    void ActivePhysics();
    void DeactivatePhysics();
    // Another living entity whose hurt area takes part in contacts.
    bool ShouldCollideWith(Entity* otherEntity);
    void StartProcess() override;
    void CopyFrom(Skill& source) override;

    // the frame's steps ------------------------------------------------------------
    void UpdateVelocity(float deltaTime);
    void Move(float deltaTime);

    static void Describe(engine::TypeBuilder<FlyingSkill>& t);

protected:
    void OnEnable() override;
    void OnDisable() override;
    void OnStart() override;
    void OnFrame() override;
    void OnCollisionBegin(const engine::Collision& collision) override;
    void OnCollisionStay(const engine::Collision& collision) override;

private:
    void Subscribe(bool subscribe);
    void OnSensorContact(Sensor* sensor, engine::Collider2D* other);
    void OnSensor3DContact(Sensor3D* sensor, engine::Collider3D* other);
    // The planar unit vector from `from` to the entity's centre, or zero.
    engine::Vector3 AwayFrom(engine::Vector3 from);
    float ControllerDragFactor() const;
    float TimeScaleFactor() const;
};

}  // namespace morvex
