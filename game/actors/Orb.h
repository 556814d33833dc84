#pragma once
// Orb: a pooled, glowing flying object (a chain of body sprites, a glow and a
// trail) launched towards a target object or a point; it reports its arrival
// through a callback. Bullets, drain, transform, score, spawn and moon orbs
// are all orbs.
//
// - The motion belongs to the OrbTrajectory on the orb's object or a child
//   (OrbTrajectory.h): the base arrives at once, OrbSimpleTrajectory flies
//   along authored curves in a fixed time, OrbCircularTrajectory homes in.
// - GetToTarget runs its launch (delay, "Attack" and its animation event)
//   as a routine of the ChainManager, so stopping the orb's own routines does
//   not cancel it. A launch belongs to the orb's current life and is the
//   orb's only one: it does nothing once the orb is disabled (despawned, or
//   spawned again), and a second GetToTarget replaces the first.
// - Life time: enabled while the game plays, an orb stays
//   clamp(d - 2, 0.5, d + 0.5) s, blinks its head for the rest of its life
//   time d (default 8 s: 6 s, then 2 s of blinking) and fades out.
// - Die fades it out: 0.1 s of fading alpha when it is active and has an
//   animator, else at once; then Despawn returns it to the pool.
// - generalFactor scales the orb's own time (blinking, fading, circular
//   flight); it is back to 1 on every enable.
// - onLost: the orb was disabled with a launch that had not arrived, so its
//   callback will never come.

#include <cstdint>
#include <functional>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/core/Type.h"

namespace engine {
class Animator;
class Collider3D;
class Object;
class Rigidbody3D;
class SpriteRenderer;
class TrailRenderer;
}  // namespace engine

namespace morvex {

class Impact;
class OrbTrajectory;
class Recyclable;

class Orb : public engine::Component {
public:
    using ReachedTargetCallback = std::function<void(Orb*)>;

    Orb();

    // authored and live, in the order content lists them -----------------------
    engine::Color orbColor = engine::Color::White();
    engine::Color mainColor = engine::Color::White();
    engine::Color secondaryColor = engine::Color::White();
    engine::Ref<engine::TrailRenderer> trailrender;  // found on wake when not set
    engine::Ref<engine::SpriteRenderer> glow;
    engine::Ref<Recyclable> recyclable;  // found on wake when not set
    std::vector<engine::Ref<engine::SpriteRenderer>> sprites;  // trail order, the head first
    engine::Ref<Impact> impact;  // its circle collider lives with the orb
    engine::Ref<engine::Object> target;
    engine::Vector3 targetPosition{0, 0, 0};  // fixed at launch; arrival measures against it
    float maxSpeed = 0;                       // world units per frame
    float maxDistance = 0.01f;                // longest gap between neighbouring body sprites
    float duration = 0;                       // flight time when a launch passes 0
    engine::Event<Orb*> onDespawn;
    bool physics = false;  // pops up and falls under half gravity before its launch
    int worldLayer = 0, guiLayer = 0;
    float generalFactor = 1;
    bool hasTarget = false;
    engine::Ref<engine::Animator> animator;
    bool hasAnimationEvent = false;  // the launch waits for "Attack"'s OnGetToTargetEvent
    std::vector<engine::Vector3> previousPositions;
    engine::Ref<engine::Rigidbody3D> body;
    engine::Ref<engine::Collider3D> collider;
    float initialVelocity = 0;
    float delayBeforeDespawn = 8;
    engine::Vector3 baseScale{1, 1, 1};
    float scaleFactor = 1;
    bool isDead = false;
    bool manualDeath = false;  // only Die(..., true) kills it
    engine::RoutineHandle blinkRoutine;
    engine::Ref<OrbTrajectory> trajectory;
    engine::Ref<engine::Object> targetToFollow;
    bool waitForAnimationEvent = false;
    const int animator_Attack;
    const int animator_OrbFadeIn;

    engine::Event<Orb*> onLost;

    // launch ---------------------------------------------------------------------
    // duration 0: the orb's own; a zero startDirection: none; delay in seconds.
    void GetToTarget(engine::Object* targetObject, ReachedTargetCallback reachedTargetCallback, float flightDuration,
                     engine::Vector3 startDirection, float delay);
    void GetToTarget(engine::Vector3 point, ReachedTargetCallback reachedTargetCallback, float flightDuration,
                     engine::Vector3 startDirection, float delay);
    // Ends the launch's wait after "Attack" (an animation event).
    void OnGetToTargetEvent() { waitForAnimationEvent = false; }

    // look -----------------------------------------------------------------------
    // An orbColor of (0, 0, 0, 0) keeps the current one; alpha goes to all three.
    void SetColors(engine::Color main, engine::Color secondary, engine::Color orb, float alpha);
    // Nothing when baseScale is zero.
    void SetScale(float scale);
    void Show();
    void SetVisible(bool visible);
    void Blink();
    void UpdateTrailPosition();
    void ResetPreviousPositions();
    void InitialVelocity();
    static void SetLayerRecursively(engine::Object* object, int newLayer);
    // Clockwise degrees from up, 0..360 (right 90, down 180, left 270).
    static float Angle(engine::Vector2 v);

    // life -----------------------------------------------------------------------
    void Die(bool animate, bool manual);
    void FadeOut(bool animate, std::string_view trigger);
    void Despawn();
    void DespawnAfterDelay(float lifeTime);
    void StayForever() { CancelInvoke(); }
    void Follow(engine::Object* followed) { targetToFollow = followed; }
    void Unfollow() {
        targetToFollow = nullptr;
        target = nullptr;
    }

    static void Describe(engine::TypeBuilder<Orb>& t);

protected:
    void OnWake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnFixedStep() override;

private:
    void Launch(engine::Object* targetObject, engine::Vector3 point, ReachedTargetCallback callback, float flightDuration,
                engine::Vector3 startDirection, float delay);
    static engine::Routine LaunchRoutine(engine::Ref<Orb> self, uint64_t launch, engine::Ref<engine::Object> targetObject,
                                         bool toObject, engine::Vector3 point, ReachedTargetCallback callback, float flightDuration,
                                         engine::Vector3 startDirection, float delay);
    engine::Routine LifeTimeRoutine(float lifeTime);
    engine::Routine BlinkRoutine();
    engine::Routine FadeRoutine();
    void SetImpactCollider(bool enabled);
    void SetHeadActive(bool active);
    bool Playing() const;

    uint64_t launch_ = 0;  // the current launch; bumped by a new one and on disable
    engine::RoutineHandle launchRoutine_;
    bool awaitingArrival_ = false;
};

}  // namespace morvex
