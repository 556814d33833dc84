#pragma once
// LightBeamSkill: fires, holds and ends the light beam, for the player (the
// controls perform it while the aim stick is held and stop it on release) and
// for monsters (their beam action). Performing makes one LightBeamSpell,
// which takes the pooled beam object at the caster and gives it back when
// the beam stops. The skill owns the beam's base model and hands model
// changes to the beam's mesh.
//
// One performance:
//   Perform -> StartProcess: the spell, chainCount 0, the base model, the
//   attack animation (animationTrigger, "CastSpell" when empty), listening
//   to the chains -> the beam at once, or with waitForAnimationEvent on the
//   caster's "UseResourcesEvent" (the charge effect shows until then) ->
//   held: "Casting" 1, lightbeamShake on, resources drained -> End: beam
//   back to the pool, shake off, "Casting" 0, "StopCast" after a chain of
//   the caster's own, else idle (animation only).
// - A refused Perform (not a mere CanBePerformed query: planners ask that as
//   a precondition) shows the first resource's "no more" feedback when that
//   gauge is short, and always stuns the caster.
// - A hurt does not stop the beam: reservations and delayed calls are
//   dropped (the maxDuration limit too) and "CastSpell" plays again 0.25 s
//   later. A clash explosion stops the skill and stuns the caster.
// - An enemy's beam ends `duration` seconds after its "UseResourcesEvent".
// Main thread only.

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Fields.h"
#include "engine/core/Ref.h"
#include "game/actors/IAimingSkill.h"
#include "game/actors/Skill.h"

namespace morvex {

class LightBeam;
class LightBeamModel;
class LightBeamSpell;
class Recyclable;
class SpecialFX;

class LightBeamSkill : public Skill, public IAimingSkill {
public:
    static constexpr const char* kSkillName = "Light Beam";

    LightBeamSkill();

    // authored ------------------------------------------------------------------
    engine::Ref<LightBeamModel> beamModel;  // the base model; upgrades replace it
    float minLerpFactor = 0;                // turning factor with an empty time-scale gauge
    float beamSizeFactor = 1;               // written into beamModel before each use
    std::string animationTrigger;           // "CastSpell" when empty
    bool waitForAnimationEvent = true;
    bool flipedOrientation = false;
    float angleDelay = 0.1f;
    float maxDelta = 45;
    // How a monster's beam turns: faster when its target is far.
    float minBeamAngleSpeed = 0.5f;  // degrees per second
    float maxBeamAngleSpeed = 2;
    float minBeamDistance = 0.5f;
    float maxBeamDistance = 2;
    float chargeDuration = 1;
    engine::Ref<Recyclable> chargePrefab;  // shown on the caster until the beam starts
    float chargeScale = 1;

    // live ----------------------------------------------------------------------
    std::weak_ptr<LightBeamSpell> spell;  // the running action (owned by skillActions)
    engine::Ref<LightBeamModel> currentModel, previousModel;
    float lightBeamAngle = 0;  // the last aiming angle received
    int chainCount = 0;        // the caster's chain announced since the start
    std::vector<float> angles, timing;
    engine::Ref<SpecialFX> chargingFX;

    // events --------------------------------------------------------------------
    engine::Event<LightBeam*> onLightbeamGenerated;
    engine::Event<LightBeam*> onLightbeamRemoved;  // before it goes back to the pool

    // aiming --------------------------------------------------------------------
    // Stores the angle; a beam turns toward it, more slowly for a slowed caster.
    void SetAimingAngle(float angle, engine::Vector2 vector = {0, 0}) override;
    float GetAimingAngle() const { return lightBeamAngle; }

    // the beam ------------------------------------------------------------------
    void StartBeam();
    void StopBeam();
    void EndSkill() { End(true); }
    // The beam held now, or null.
    LightBeam* CurrentBeam() const;

    // models --------------------------------------------------------------------
    void ApplyBeamModel(LightBeamModel* model);
    void ApplyLerpModel(const LightBeamModel& a, const LightBeamModel& b, float t, bool useTransition);
    // beamModel with the skill's size and power factors.
    void RevertBeamModel();

    // skill ---------------------------------------------------------------------
    bool Perform(bool force) override;
    void StartProcess() override;
    void OnNoMoreResourcesOverTime() override { Stop(); }
    void OnEntityIsHurt(Entity* source, float damages) override;
    void OnAnimationEvent(Entity* source, std::string eventName) override;
    void End(bool sendDoneEvent) override;
    void CopyFrom(Skill& source) override;

    static void Describe(engine::TypeBuilder<LightBeamSkill>& t);

protected:
    void OnFrame() override;

private:
    std::shared_ptr<LightBeamSpell> Spell() const { return spell.lock(); }
    void OnPerformRefused();
    void ListenToChains(bool listen);
    void OnEntityChained(Entity* sender, Entity* victim, int count);
    void OnBeamIntersectionExplosion();
    void ResumeCastAnimation();
    void Shake(bool on);
    engine::Routine ListenToBeamAtEndOfFrame();

    engine::Ref<LightBeam> listenedBeam_;  // whose clash explosion we hear
};

}  // namespace morvex
