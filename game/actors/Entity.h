#pragma once
// Entity: the actor component of everything that fights in a run (player
// character, monsters, bosses, drops, bullets, blocks) and of the characters
// of cutscenes. It holds the actor's identity, planner facts, gauges, target,
// own time scale and the events the skills, controllers, HUD and runs follow.
//
// One pooled life (RecyclableEntity drives it):
//   the pool hands the object out -> Init(), Reset(), Spawn()
//   alive: the frame hook counts aliveTime in Play, runs the stun and
//          attacked timers and the automatic despawn
//   Die(): the fact "Dead"; a dead root entity despawns 5 s later at most
//   Despawn(): through the "Despawn" animation, whose "DespawnEvent" returns
//          the object to the pool, or at once; ApplyDespawn() deactivates the
//          object and raises onDespawnEvent, once per life.
//
// Sub-entities: an entity whose `parent` is set forwards its planner state,
// tags, enemy tags, animator and the frozen, attacked and last-impact flags
// to its root (following parent links to their end). Its gauges, sounds,
// facing and target stay its own, and it never despawns itself.
//
// Time: an own time scale (0 or 0.75 frozen, climbing back to 1 while it
// unfreezes) times the game's time scale drives the mover, the animator's
// "TimeScale" and "MoveScale" and the stun countdown.

#include <map>
#include <string>
#include <string_view>
#include <typeinfo>
#include <vector>

#include "engine/audio/AudioMixer.h"
#include "engine/core/Event.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/core/Type.h"
#include "engine/physics/ContactListener.h"
#include "engine/physics/PhysicsTypes.h"
#include "game/actors/Damage.h"
#include "game/ai/WorldState.h"
#include "game/base/ExtendedBehaviour.h"
#include "game/presentation/EntitySoundsList.h"
#include "game/ui/TranslatedText.h"

namespace engine {
class Animator;
class AudioClip;
class Collider;
class Object;
class Rigidbody;
class SpriteRenderer;
}  // namespace engine

namespace morvex {

class Body;
class EntityVariant;
class EntityUpgrades;
class GameWorld;
class GaugeManager;
class HealthManager;
class HitBox;
class Impact;
class Orb;
class NavMover;
class Skill;

class Entity : public ExtendedBehaviour, public engine::ContactListener {
public:
    // Health owed to an attacker by a drain orb in flight.
    struct DrainingValue {
        engine::Ref<Entity> entity;  // receives the health: the attacker itself
        engine::Ref<Orb> orb;
        float amount = 0;
    };
    // The lasting damages on one gauge: one copy per sender, refreshed by it.
    struct DamageOverTime {
        std::vector<engine::Ref<Entity>> senders;
        std::vector<Damage> damages;  // parallel to senders, owned here

        explicit DamageOverTime(const Damage& damage);
        void UpdateWithDamage(const Damage& damage);
    };

    // The facts the entity writes on its current state.
    struct Property {
        static constexpr const char* dead = "Dead";
        static constexpr const char* locked = "Locked";
        static constexpr const char* hurt = "Hurt";
        static constexpr const char* stun = "Stun";
        static constexpr const char* frozen = "Frozen";
    };
    // Values of the animator integer "State".
    enum class AnimatorState { Normal = 0, Hurt = 1, Dead = 2 };

    // authored -----------------------------------------------------------------
    engine::Ref<Entity> parent;  // set: a sub-entity of that one
    TranslatedText displayName;
    std::string codeName = "Entity";
    float difficultyLevel = 1;
    float baseScore = 1;
    WorldState initialState;
    std::vector<std::string> tags;
    std::vector<std::string> enemiesTags;
    engine::Vector2 shiftAtSpawn{0, 0};
    engine::Vector2 scaleAtSpawn{0, 0};  // (0, 0): no random scale
    float despawnAfterDelay = 0;         // 0 or less: never
    float spawnDuration = 1;
    float spawnScale = 1;
    bool avoidOccupiedWaypointOnSpawn = false;
    bool despawnWhenInactive = false;
    bool manualDespawn = false;
    bool canBeLimited = false;
    bool countsAsAlive = true;
    bool alwaysFaceTarget = false;
    bool invertFacing = false;  // the art faces left at a positive x scale
    bool handlePhysics = true;
    float repelFactor = 1;
    float gravityFactor = 1;
    bool impactedByTimescale = true;
    bool completeFreeze = true;  // a freeze stops time fully, else to 0.75
    engine::Ref<engine::Object> emitPoint;
    std::vector<engine::Ref<engine::Object>> emitPoints;
    engine::Ref<engine::Object> centerPoint;
    engine::Color idColor{0, 0, 0, 1};
    engine::Color mainColor{0.5f, 0, 0.5f, 1};
    engine::Color secondaryColor{0, 0, 0, 1};
    EntitySoundsList sounds;
    engine::AudioMixerGroupPtr mixerGroup;  // null: the audio service's entity group
    engine::Ref<Impact> impact;
    engine::Vector2 stunningDuration{2.5f, 3.5f};
    int lives = 1;
    bool animateHurt = true;
    bool stunAfterHurt = true;
    bool hurtWhenFrozen = false;
    bool displayLifeBar = false;
    bool uniqueLifeBar = true;
    bool debug = false;  // logs every animation request

    // live -----------------------------------------------------------------------
    WorldState currentState;
    WorldState previousState;
    bool preventNextAnimation = false;
    bool isDespawning = false;
    bool preventAutoDespawn = false;
    float aliveTime = 0;
    float currentScale = 1;
    engine::Ref<GameWorld> currentWorld;
    engine::Ref<Entity> currentTarget;
    engine::Ref<NavMover> mover;
    engine::Ref<EntityVariant> variant;  // the variants of a pooled template, or null
    bool isInAir = false, wasInAir = false;
    float inAirTime = 0;
    engine::Ref<engine::Rigidbody> rigidbody;
    bool useGravity = false;
    float mass = 0, drag = 0;
    engine::Ref<engine::Collider> groundCollider;
    engine::Vector3 forcesToApply{0, 0, 0};
    bool preventFreezing = false;
    engine::RoutineHandle unfreezeRoutine;
    float previousTimeScale = 0;
    std::map<int, engine::RoutineHandle> makeSoundRoutines;
    bool isSubscribedToTargetEvents = false;
    std::vector<engine::Ref<GaugeManager>> gauges;
    std::map<std::string, engine::Ref<GaugeManager>, std::less<>> gaugesWithName;
    engine::Ref<HealthManager> health;
    engine::Ref<EntityUpgrades> upgrades;  // optional, beside the entity
    bool isDotted = false;
    bool isAttacking = false;
    bool isDying = false;
    float stunRemainingTime = 0;
    float attackedRemainingTime = 0;
    float timeOfDeath = 0;
    bool initiated = false;
    engine::Ref<Entity> killer;
    engine::Ref<HitBox> hitbox;  // authored hurt area
    // damage pass (EntityDamage.cpp)
    engine::RoutineHandle dotRoutine;
    std::vector<DamageOverTime> damagesOverTime;
    std::vector<std::string> damagesGauges;  // parallel to damagesOverTime
    std::vector<Damage> newDamages, tempDamages, damagesToApply;
    std::vector<DrainingValue> drainingValues;  // only values whose orb is in flight

    // events -----------------------------------------------------------------------
    engine::Event<Entity*> onReset;
    engine::Event<Entity*, std::string> onAnimationEvent;
    engine::Event<Entity*> onTargetDeathEvent;
    engine::Event<Entity*, float> onHurtEvent;
    // An impact is about to apply its damages; listeners may change the list.
    engine::Event<Entity*, Impact*, std::vector<Damage>&> onBeforeDamageEvent;
    engine::Event<Entity*, Entity*> onKillEvent;  // killer, victim
    engine::Event<Entity*> onInterruptEvent;
    engine::Event<Entity*> onIdleEvent;
    engine::Event<Entity*> onStunEvent;
    engine::Event<Entity*> onUnstunEvent;
    engine::Event<Entity*> onLockEvent;
    engine::Event<Entity*> onUnlockEvent;
    engine::Event<Entity*> onFreezeEvent;
    engine::Event<Entity*> onUnfreezeEvent;
    engine::Event<Entity*> onSpawnEvent;
    engine::Event<Entity*> onDespawnEvent;
    engine::Event<Entity*> onDeathEvent;
    engine::Event<Entity*> onGetsAttackedEvent;  // the attacker

    // forwarded to the root --------------------------------------------------------
    Entity* Root();
    WorldState& CurrentState() { return Root()->currentState; }
    WorldState& PreviousState() { return Root()->previousState; }
    const std::vector<std::string>& Tags() { return Root()->tags; }
    const std::vector<std::string>& EnemiesTags() { return Root()->enemiesTags; }
    engine::Animator* animator();
    bool IsFrozen();
    void SetFrozen(bool value);
    bool IsAttacked();
    void SetAttacked(bool value);
    Impact* LastReceivedImpact();
    void SetLastReceivedImpact(Impact* value);
    engine::Object* CenterPoint() const;
    // The body on the root's sprite object (any child), or null.
    Body* body();

    // lifecycle ----------------------------------------------------------------------
    // One-time set-up; later calls do nothing.
    virtual void Init();
    // Back to the start of a life (held upgrades applied again); ends with onReset.
    void Reset();
    // Frozen, attacking, despawning and killer cleared; the facts back to the initial ones.
    void ResetState();
    // Starts a life; ends with onSpawnEvent.
    void Spawn();
    // Ends a life through the "Despawn" animation, or at once.
    void Despawn(bool noDelay = false);
    void DespawnNoDelay() { Despawn(true); }
    // Deactivates the object and raises onDespawnEvent, once per life.
    void ApplyDespawn();
    // ApplyDespawn after `delay` seconds of game time (offered to authored data).
    void DespawnAfterDelay(float delay);
    void SetScale(float scale);
    void SetRandomScale();

    // gauges ---------------------------------------------------------------------------
    GaugeManager* GetGauge(std::string_view name);
    void ClearGaugesReservations();
    void ClearReservations() { ClearGaugesReservations(); }
    void ResetGauges();
    void UpdateGaugesFromChildren();

    // tags and targets -------------------------------------------------------------------
    void SetTags(const std::vector<std::string>& list);
    void SetEnemiesTags(const std::vector<std::string>& list);
    bool HasTag(const std::vector<std::string>& list);
    bool HasTag(std::string_view tag);
    bool IsEnemyWith(Entity* other);
    virtual Entity* FindNewEnemyTarget();
    virtual Entity* FindClosestTargetWithTag(const std::vector<std::string>& withTags, const std::vector<Entity*>* discarded = nullptr);
    virtual Entity* FindRandomTargetWithTag(const std::vector<std::string>& withTags, const std::vector<Entity*>* discarded,
                                            float maxRadius);
    void SetTarget(Entity* entity);
    Entity* CurrentTarget() const { return currentTarget.Get(); }
    bool HasTarget() const;
    bool HasTargetWithTag(const std::vector<std::string>& withTags);
    bool CurrentTargetIsEnemy();
    const std::vector<engine::Ref<engine::Object>>& GetEmitPoints();
    void CopyFrom(Entity& source, bool onlyEntity);
    // The skill of exactly that type on the object: the only one, else the
    // first named `name`, else the first; null when there is none.
    Skill* GetSkill(const std::type_info& type, std::string_view name) const;
    template <class T>
    T* GetSkill(std::string_view name) const { return static_cast<T*>(GetSkill(typeid(T), name)); }
    void CameraShake(engine::Object* shake);
    void ScreenFX();

    // damage (EntityDamage.cpp) ---------------------------------------------------------
    // Applies the impact's damages for this entity when it is active and the
    // impact may affect it; onBeforeDamageEvent may change them first.
    void ApplyImpactsFrom(Impact* impact);
    void ApplyDamage(const Damage& damage, Entity* sender);
    // Stamps the sender; lasting damages are recorded, the others applied.
    void UpdateDamagesWith(std::vector<Damage>& damages, Entity* sender);
    // The central step: drains, the gauges, one kill credit at most, the
    // attacked fact and event, and the hurt of a "Hurt" damage.
    void ApplyDamages(std::vector<Damage>& damages, bool damagesOverTime);
    void UpdateDamagesOverTime(const Damage& damage);
    DamageOverTime& GetDamageOverTime(const Damage& damage);
    bool HasDamagesOverTime() const { return !damagesOverTime.empty(); }
    void AddDamageOverTime() { isDotted = true; }
    // Also takes the body's state colour off: the damage that lit it is over.
    void RemoveDamageOverTime();
    DrainingValue GetDrainingValue(const Orb* orb) const;
    void RemoveDrainingValue(const Orb* orb);
    // Pays the drained health to the entity the value names, when it lives.
    void OnDrainOrbReachTarget(Orb* orb);

    // state ----------------------------------------------------------------------------
    void Interrupt();
    virtual void Idle(bool force, bool onlyAnimation);
    virtual void OnIdle() { Idle(true, false); }
    void Lock(bool onlyState = false);
    void Unlock();
    void Stun(bool animate, float factor);
    void Stun(float factor, bool animate) { Stun(animate, factor); }
    void CheckIfStun();
    void Hurt(float damages, bool animate, bool force);
    void Die(bool animate);
    void Freeze(bool showState);
    void Unfreeze(float transitionDuration = 0);
    void StopUnfreezeroutine();
    bool IsStun();
    bool IsLocked();
    bool IsDead();
    bool ShouldBeDead();
    bool Attack(const std::string& trigger);
    void Emote();
    void OnHasKilled(Entity* victim) { onKillEvent.Invoke(this, victim); }
    void GetKilledBy(Entity* by);
    // health handlers
    virtual void OnHeal(GaugeManager* gauge, float amount);
    virtual void OnHurt(GaugeManager* gauge, float damages);
    virtual void OnDie(GaugeManager* gauge);
    virtual void OnRecover(GaugeManager* gauge);

    // time ------------------------------------------------------------------------------
    float timeScale() const { return timeScale_; }
    void SetTimeScale(float value);
    float globalTimeScale() const;
    void UpdateTimeScale(float ignored = -1);
    float DeltaTime(bool inPlayModeOnly, bool useGlobalTimeScale) const;

    // animation ----------------------------------------------------------------------------
    virtual bool Animate(const std::string& trigger, const std::string& fallback = "", bool forceAnimation = false);
    // Called by animation clips with the event's name.
    void AnimationEvent(std::string eventName);
    void PreventNextAnimation() { preventNextAnimation = true; }
    // The body's sprites drawn `offset` orders further, and back (authored data calls these).
    void OffsetSortingOrder(int offset);
    void ResetSortingOrder();
    // Negates the local z of each renderer.
    void InvertZAxis(const std::vector<engine::Ref<engine::SpriteRenderer>>& renderers);

    // facing ---------------------------------------------------------------------------------
    void FaceLeft();
    void FaceRight();
    bool IsFacingLeft() const;
    bool IsFacingRight() const;
    void FaceToward(engine::Vector3 from, engine::Vector3 to);
    void FaceTarget();
    void FaceCenter();
    void FaceSameDirection(Entity* other);
    void SetAngle(float angle);
    void SetAimingAngle(float angle);

    // physics (EntityPhysics.cpp) -----------------------------------------------------------
    // Carried: kinematic body, ground collider a disabled trigger, no gravity.
    // Airborne: dynamic body with its own gravity, solid ground collider (after
    // 0.1 s in the air), mover off. All of it only with handlePhysics, except
    // that AddForce, Jump and VerticalJump always queue their force.
    // Back to carried; the air state is kept in wasInAir.
    void RemovePhysics();
    // RemovePhysics; an entity without handlePhysics gets a dynamic, solid body.
    void ResetPhysics();
    // Dynamic body with gravity and a solid ground collider.
    void PreparePhysics();
    // The mover's map gravity, else the 3D physics gravity, times gravityFactor.
    engine::Vector3 GetLocalGravity();
    // Queues a velocity change for the next physics step and marks the entity
    // airborne (mover and ground collider off). The mode is not used.
    void AddForce(engine::Vector3 force, engine::ForceMode mode = engine::ForceMode::VelocityChange);
    // Jumps `distance` units along x, the way the entity faces.
    void Jump(float distance);
    void VerticalJump(float force);
    // ProjectWith(force, -15, 15).
    void Project(float force);
    // Throws the entity at a random angle from straight up, in degrees; a
    // force of 0 takes a random one between 2 and 2.5. Divided by the mass.
    void ProjectWith(float force, float minAngle, float maxAngle);
    // The starting velocity of a ballistic flight reaching `target` after
    // `timeToTarget` seconds; zero for a time of 0 or less.
    engine::Vector3 calculateBestThrowSpeed(engine::Vector3 origin, engine::Vector3 target, float timeToTarget);
    // Landing: back to carried; a dead entity crashes, a living one is stunned.
    void GroundCollision();
    // Undoes the time scale the body was prepared at (mass, velocities).
    void RestorePhysicsScale();
    // Scales mass and velocities by the global time scale; nothing at scale 0.
    void ApplyTimeScaleToPhysics();

    // sounds -----------------------------------------------------------------------------------
    void MakeSound(const std::shared_ptr<const engine::AudioClip>& clip);
    virtual void MakeSound(const std::string& name, float delay);
    virtual void MakeSound(int soundId, float delay);
    void StopAllSounds();

    static void Describe(engine::TypeBuilder<Entity>& t);
    // Refuses an authored entity the code cannot run: no mover, no centre
    // point, two gauges of one name, a controller without its despawn.
    void CheckContent(const engine::ContentErrorSink& error) const;

protected:
    void OnWake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnFrame() override;
    void OnFixedStep() override;
    void OnCollisionBegin(const engine::Collision& collision) override;

private:
    void InitGauges();
    void OnTargetDies(Entity* dead);
    void DropTarget();
    void BindHealth(bool bind);
    void BindMover(bool bind);
    void OnGameTimeScaleChange(float scale);
    void OnMoverSpeedChange(NavMover* m, float speed);
    void OnMoverMoved(NavMover* m, engine::Vector3 from, engine::Vector3 to);
    void OnMoverStart(NavMover* m);
    void OnMoverEnd(NavMover* m);
    bool HasTagOnRoot(std::string_view tag);
    engine::Routine MakeSoundAfterDelay(engine::Ref<Entity> self, int soundId, float delay);
    engine::Routine UnfreezeRoutine(float transitionDuration);
    engine::Routine DespawnAfterDelayRoutine(float delay);
    engine::Routine ApplyDamagesOverTime();
    void StartDamagesOverTime();
    void ClearDamagesOverTime();
    void LaunchDrainOrb(DrainingValue& value);
    void OnDrainOrbLost(Orb* orb);
    void SetAnimatorFloat(std::string_view name, float value);

    engine::Ref<engine::Animator> animator_;
    engine::Ref<Body> body_;
    engine::Ref<Impact> lastReceivedImpact_;
    float timeScale_ = 1;
    bool isFrozen_ = false;
    bool isAttacked_ = false;
    bool despawnedThisLife_ = false;
};

}  // namespace morvex
