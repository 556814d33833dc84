#pragma once
// BulletsExplosionSkill: a player's spell that fires a burst of bullet orbs
// from the caster's emit points, one to each living enemy among the spawned
// entities in turn, and ends once they have had time to arrive. Starting it
// stops the caster's light beam. Its numbers live in a BulletsExplosionModel,
// which upgrades replace or blend (ApplyLerp).
//
//   start (paid) -> cast animation -> 0.05 s -> every bullet in one frame
//   -> timeToReachTarget -> end (done). The bullets then live on their own.
// A hurt that counts as an attack only delays the cast animation; the burst
// goes on. With no spawned entity at all, bullets fly to random points
// around the caster.

#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/core/Fields.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "game/actors/Damage.h"
#include "game/actors/Skill.h"

namespace morvex {

class LightBeamSkill;
class Orb;
class Recyclable;

class BulletsExplosionModel : public engine::Component {
public:
    engine::Ref<Recyclable> bulletPrefab;  // an Orb with an Impact
    std::vector<Damage> damages;           // each bullet's impact gets a copy
    engine::Color bulletsColor = engine::Color::White();
    int bulletsCount = 1;
    float timeToReachTarget = 1;  // seconds
    float lifeTime = 4;           // seconds
    engine::Ref<Recyclable> specialFX;  // at the caster when the burst starts
    engine::Asset<engine::AudioClip> audioClip;

    void CopyFrom(const BulletsExplosionModel& source);
    // This model becomes a blended from a towards b at t (0..1): the bullet and
    // the sound are b's, the effect b's only past 0.3, the count truncated.
    void ApplyLerp(const BulletsExplosionModel& a, const BulletsExplosionModel& b, float t);

    static void Describe(engine::TypeBuilder<BulletsExplosionModel>& t);
};

class BulletsExplosionSkill : public Skill {
public:
    // authored -------------------------------------------------------------------
    float aimingAngle = 0;  // kept; the burst does not aim
    float minLerpFactor = 0;
    std::string animationTrigger;  // empty: "Repel"
    bool flipedOrientation = false;
    float angleDelay = 0.1f;
    float maxDelta = 45;
    engine::Ref<BulletsExplosionModel> model;
    int additionalBullets = 0;

    // live -------------------------------------------------------------------------
    std::vector<float> angles, timing;
    float timeSinceLastShoot = -1;
    float previousAngle = 1000;
    engine::RoutineHandle shootingRoutine;
    engine::Ref<LightBeamSkill> lightBeamSkill;

    BulletsExplosionSkill() {
        skillName = "Bullets Explosion";
        maxSimultaneousSkillActions = 0;
    }

    void Reset() override;
    void StartProcess() override;
    void OnNoMoreResourcesOverTime() override;
    // No stop: an attack only delays the cast animation.
    void OnEntityIsHurt(Entity* source, float damages) override;
    void End(bool sendDoneEvent) override;
    void CopyFrom(Skill& source) override;
    virtual void SetAimingAngle(float angle, engine::Vector2 direction);

    void StartExplosion();
    void StopExplosion();
    void OnBulletReachedEntity(Orb* orb);
    void ResumeCastAnimation();
    void UpdateEntity();

    static void Describe(engine::TypeBuilder<BulletsExplosionSkill>& t);

protected:
    void OnEnable() override;

private:
    engine::Routine ExplosionRoutine();
    void Shoot(Entity* caster, Entity* to, engine::Vector3 from);
};

}  // namespace morvex
