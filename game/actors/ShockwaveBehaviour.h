#pragma once
// ShockwaveBehaviour: one Rozoze shockwave, beside the shockwave entity's
// Entity (a pooled template with a time-scale gauge, a NavMover and an
// Impact). Sent by RozozeShockwaveSkill, it runs along the floor to just
// short of where the boss's target stood, leaving harmless spikes
// (ShockwaveSpikeFX) as the skill's timing curve says, and ends with one
// final spike that carries the skill's damages.
//
// One life:
//   enable       listens to its attack area and its entity's death; its
//                mover is switched off 0.01 s later (it moves by itself)
//   SetValuesAndEnable(skill)   target point, first spike due at once
//   frame        moves at shockwaveSpeed x its entity's delta time (play
//                state, own time scale); closer than 0.1: the final spike,
//                and "Die" 0.5 s later (killed without animation, despawned;
//                its spikes end by themselves)
//   late frame   travelling spikes by the curve of the travelled fraction;
//                spikes take the body's colour and the time scale's speed
//   killed on the way: its death effect stays where it died and the
//                travelling spikes retract.
// The pending "Die" and "DisableNavMover" belong to the life that armed them.

#include <cstdint>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/Type.h"
#include "game/base/ExtendedBehaviour.h"

namespace engine {
class Transform;
}

namespace morvex {

class Entity;
class HitBox;
class Impact;
class NavMover;
class Recyclable;
class RozozeShockwaveSkill;
class ShockwaveSpikeFX;
class TimeScaleManager;

class ShockwaveBehaviour : public ExtendedBehaviour {
public:
    // authored ----------------------------------------------------------------
    engine::Ref<Entity> entity;
    engine::Ref<Impact> impact;
    engine::Ref<NavMover> nav;
    engine::Ref<Recyclable> deathFX;  // optional SpecialFX template

    // live --------------------------------------------------------------------
    engine::Ref<RozozeShockwaveSkill> skill;
    engine::Ref<Entity> target;
    engine::Vector3 targetPosition{0, 0, 0};
    float distanceToTarget = 0, currentDistanceToTarget = 0;
    float spikeSpawnTimer = 0, timingCurveTimer = 0;
    std::vector<engine::Ref<ShockwaveSpikeFX>> spikes;
    bool hasReachedTarget = false;
    engine::Ref<TimeScaleManager> timescale;

    // Takes the skill's boss target and sends the shockwave toward it. False
    // (nothing changed) without a skill, a boss or a target.
    bool SetValuesAndEnable(RozozeShockwaveSkill* sender);
    void MoveToTarget();
    void SpawnSpikes(int index, bool flip, float scale);
    void SpawnFinalSpike(bool flip);
    // Negative local x scale when flipped, positive otherwise; size kept.
    static void Flip(engine::Transform& transform, bool flip);
    // Kills the entity without animation and despawns it, quietly.
    void Die();
    void OnDeath(Entity* source);
    void DespawnFX(Entity* source);
    void DisableNavMover();
    void OnImpact(HitBox* hitbox);

    static void Describe(engine::TypeBuilder<ShockwaveBehaviour>& t);

protected:
    void OnEnable() override;
    void OnDisable() override;
    void OnFrame() override;
    void OnLateFrame() override;

private:
    void Listen(bool listen);
    // Calls `method` after `delay` unless this life has ended by then.
    void InvokeForThisLife(void (ShockwaveBehaviour::*method)(), const char* name, float delay);
    void CancelLifeCalls();
    void SpawnDueSpike();
    void TintSpikes();
    // The spike while it is still out for this shockwave, else null.
    ShockwaveSpikeFX* OwnSpike(const engine::Ref<ShockwaveSpikeFX>& ref) const;
    bool FlipAt() const;
    engine::Vector3 Position() const;

    uint64_t life_ = 0;
};

}  // namespace morvex
