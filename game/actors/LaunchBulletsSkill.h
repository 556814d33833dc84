#pragma once
// LaunchBulletsSkill: the base of the monster skills that shoot bullet orbs
// (BulletOrb.h) at their entity's target. On the attack animation's
// "UseResourcesEvent" it generates one LaunchBulletSpell per bullet; each
// spawns its bullet at the entity's emit point and sends it to the target,
// its start direction turned aside by a random spread.
//
//   Perform -> StartProcess: no target ends it (done); else face the target
//   and play animationTrigger -> "UseResourcesEvent": pay, "End" armed for
//   0.1 s (unless shouldWaitForBulletDeath), GenerateBullet.
// canSpawnBullet is false from a shot until one of its bullets arrives or
// dies; with shouldWaitForBulletDeath, Perform is refused meanwhile. An
// arrival with a repelCount of at least possibleBulletRepels teaches the
// skill one more repel for its next bullets (up to maxBulletRepels).
//
// A spell outlives the skill's end for as long as its bullet flies: it keeps
// listening to the bullet's and the shooter's death (the shooter's kills the
// bullet) until the bullet arrives, dies or despawns, and then to nothing.
// Its callbacks reach the skill only while the skill exists.
//
// The members: LaunchDeadlyBulletsSkill and LaunchFireBallSkill (the same
// with another editor title), LaunchSmallBulletsSkill (touch damage against
// a flyer), LaunchRozideBulletsSkill (a ring around the boss) and
// LaunchRozozeBulletsSkill (bullets charged above the target).

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/core/Fields.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "game/actors/Damage.h"
#include "game/actors/RangedAttackSkill.h"
#include "game/actors/Spell.h"

namespace engine {
class Transform;
}

namespace morvex {

class BulletOrb;
class Impact;
class LaunchBulletSpell;
class Orb;
class Recyclable;

class LaunchBulletsSkill : public RangedAttackSkill {
public:
    using ReachedCallback = std::function<void(Entity*)>;
    using DeathCallback = std::function<void(LaunchBulletSpell*)>;

    // authored -------------------------------------------------------------------
    std::vector<Damage> damages;   // each bullet's impact gets a copy
    std::vector<int> maxBullets;   // per template of prefabs: the most bullets a shot (at least 1)
    float spreadAngle = 0;         // degrees, full angle: the widest deviation
    float deadAngle = 0;           // degrees, full angle: the narrowest deviation
    std::string animationTrigger = "Attack";
    bool shouldWaitForBulletDeath = false;
    int maxBulletRepels = 5;
    float repelSpeedFactor = 0.2f;

    // live -------------------------------------------------------------------------
    bool canSpawnBullet = true;  // no bullet of the last shot is pending
    int possibleBulletRepels = 0;
    ReachedCallback bulletReachedTargetCallback;  // OnBulletImpact
    DeathCallback bulletDeathCallback;            // OnBulletDeath

    LaunchBulletsSkill();

    // Refused while waiting for a bullet of the last shot.
    bool Perform(bool force) override;
    void StartProcess() override;
    void OnAnimationEvent(Entity* source, std::string eventName) override;
    void CopyFrom(Skill& source) override;

    // hooks --------------------------------------------------------------------------
    virtual void OnBulletDeath(LaunchBulletSpell* spell);
    virtual void OnBulletImpact(Entity* bulletEntity);
    // One shot: in the state Play only, maxBullets[i] bullets at most of each template i.
    virtual void GenerateBullet();
    // The entity's death ends the skill.
    virtual void OnDeath(Entity* source);

    // A new spell at `position` with the entity's current target (null when
    // none could be made); the caller spawns its bullet.
    virtual std::shared_ptr<LaunchBulletSpell> GenerateSpell(engine::Vector3 position);
    // The entity's emit point, else its centre.
    engine::Vector3 EmitPosition();
    // The end armed on "UseResourcesEvent", by its method name "End".
    void EndWithDoneEvent() { End(true); }

    static void Describe(engine::TypeBuilder<LaunchBulletsSkill>& t);
    // Refuses a maxBullets entry missing for a template, or below 1.
    void CheckContent(const engine::ContentErrorSink& error) const;

protected:
    // A uniform whole number in [low, high] (both inclusive).
    static int RandomCount(int low, int high);
    void ListenToDeath();
    // Gives a freshly spawned spell the callbacks, repels and speed of the skill.
    void ArmSpell(LaunchBulletSpell* spell);
};

class LaunchDeadlyBulletsSkill : public LaunchBulletsSkill {
public:
    bool Perform(bool force) override;
    static void Describe(engine::TypeBuilder<LaunchDeadlyBulletsSkill>& t) { t.Base<LaunchBulletsSkill>(); }
};

class LaunchFireBallSkill : public LaunchBulletsSkill {
public:
    bool Perform(bool force) override;
    static void Describe(engine::TypeBuilder<LaunchFireBallSkill>& t) { t.Base<LaunchBulletsSkill>(); }
};

// Against a flying target, the shooter's own attack area hurts on touch too.
class LaunchSmallBulletsSkill : public LaunchBulletsSkill {
public:
    bool hasTouchDamage = false;
    bool isFlyMode = false;  // the target's mover moves freely

    void StartProcess() override;
    void CopyFrom(Skill& source) override;

    static void Describe(engine::TypeBuilder<LaunchSmallBulletsSkill>& t);
};

// A ring of bullets around the boss, one every delayBetweenSpawns, each first
// pointing outward; the skill ends when the last of them arrived or died.
class LaunchRozideBulletsSkill : public LaunchBulletsSkill {
public:
    // authored -------------------------------------------------------------------
    float bulletSpawnRadius = 0.5f;
    float bulletDelay = 0;
    float delayBetweenSpawns = 0.2f;
    std::vector<int> minBullets;  // entry 0: the fewest bullets of a ring
    engine::Vector3 spawnOffset{0, 0.2f, 0};
    engine::Asset<engine::AudioClip> bulletsAudio;
    float audioDelay = 0.5f;

    // live -------------------------------------------------------------------------
    int spawnedBullets = 0;  // bullets of the ring still out
    engine::Ref<Impact> bodyImpact;
    bool ringDone = false;  // every bullet of the ring is out

    LaunchRozideBulletsSkill();

    void StartProcess() override;
    void OnAnimationEvent(Entity* source, std::string eventName) override;
    void GenerateBullet() override;
    // The ring's own: each arrival and each death lowers the count.
    void OnBulletImpact(Entity* bulletEntity) override;
    void OnBulletDeath(LaunchBulletSpell* spell) override;
    void CopyFrom(Skill& source) override;
    void PlaySound();

    static void Describe(engine::TypeBuilder<LaunchRozideBulletsSkill>& t);
    void CheckContent(const engine::ContentErrorSink& error) const;

protected:
    engine::Routine Ring();
    void BulletGone();
};

// Bullets appear with a charge effect above the target, hover for
// bulletDelay and strike; the skill ends delayBetweenSpawns after the last.
class LaunchRozozeBulletsSkill : public LaunchBulletsSkill {
public:
    // authored -------------------------------------------------------------------
    engine::Ref<Recyclable> chargePrefab;  // a pooled effect that follows the bullet
    float chargeScale = 0.01f;
    float bulletSpawnRadiusMin = 1;
    float bulletSpawnRadiusMax = 1.5f;
    float bulletDelay = 3;
    float delayBetweenSpawns = 0.2f;
    std::vector<int> minBullets;  // entry 0: the fewest bullets of a shot
    float bulletSpawnAngle = 90;  // degrees around straight up
    engine::Asset<engine::AudioClip> audioClip;
    float audioDelay = 0;

    LaunchRozozeBulletsSkill();

    void GenerateBullet() override;
    // Its own callbacks do nothing.
    void OnBulletImpact(Entity*) override {}
    void OnBulletDeath(LaunchBulletSpell*) override {}
    void CopyFrom(Skill& source) override;
    void PlaySound();
    void EndAfterDelay() { End(true); }

    static void Describe(engine::TypeBuilder<LaunchRozozeBulletsSkill>& t);
    void CheckContent(const engine::ContentErrorSink& error) const;

protected:
    engine::Routine Charge();
};

// One bullet of a launching skill: spawns it, aims it with the skill's
// spread and follows it until it arrives, dies or despawns.
class LaunchBulletSpell : public Spell {
public:
    engine::Ref<Entity> target;  // the entity's current target at the start
    LaunchBulletsSkill::ReachedCallback skillBulletReachedTargetCallback;
    LaunchBulletsSkill::DeathCallback skillBulletDeathCallback;
    engine::Ref<BulletOrb> bulletOrb;
    float bulletDelay = 0;  // seconds before the bullet starts toward the target
    bool hasSetInitRotation = false;
    engine::Vector3 initTarget{0, 0, 0};

    ~LaunchBulletSpell() override;

    // Takes the target; the spell stays alive.
    void Start() override;
    void SetCallbacks(LaunchBulletsSkill::ReachedCallback reached, LaunchBulletsSkill::DeathCallback death);
    void SetBulletDelay(float seconds) { bulletDelay = seconds; }
    void SetMaxRepelsAndSpeed(int count, float repelSpeed);
    // The bullet's transform; null without a bullet.
    engine::Transform* GetBulletTransform();

    // Spawn template i: at the emit point, at a position, or at a position
    // pointing first at initialTarget. Nothing spawned (or nobody to aim at):
    // the spell ends with notification. True when a bullet is out.
    virtual bool GenerateBulletOrb(int index);
    virtual bool GenerateBulletOrbAtPosition(int index, engine::Vector3 position);
    virtual bool GenerateBulletOrbAtPositionWithInitialTarget(int index, engine::Vector3 position, engine::Vector3 initialTarget);

    void InitSpawnedObject(engine::Object* object) override;
    void SetInitTarget();

    // handlers -------------------------------------------------------------------
    void OnBulletReachTarget(Orb* orb);
    void OnBulletDeath(Entity* bullet);
    void OnSenderDeath(Entity* sender);
    void OnBulletDespawn(Entity* bullet);

    // Ends the spell's part in the skill; the bullet is still followed.
    void End(bool sendEndAction) override;

    bool IsFollowingBullet() const { return following_; }

private:
    void Follow(Entity* bullet, Entity* sender);
    void StopFollowing();
    engine::Vector3 TargetCentre() const;
    engine::Object* TargetCentreObject() const;

    // Our handlers carry no life check: they are removed before the spell goes.
    engine::Ref<Entity> followedBullet_, followedSender_;
    bool following_ = false;
    bool ended_ = false;
};

}  // namespace morvex
