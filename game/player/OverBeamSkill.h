#pragma once
// OverBeamSkill: swells the caster's held light beam for a while, then eases
// it back to the beam skill's base model along `revertCurve`.
//
// Two forms, by the skill's type:
// - Passive: performed (forced) by the skill framework on the entity's reset
//   and when its settings are copied. Started by the framework `delay`
//   seconds later, it charges for `delay` seconds of Play time (the
//   caster's emitter point hidden), then is ready (emitter point
//   shown, in Play only) and casts 0.05 s after every beam start while it
//   stays ready. A beam started during the charge stops the charge; the end
//   of the beam starts a new charge.
// - Any other type: performed by the controls; starts the beam at angle 0
//   when none is held, casts at once, and stops itself after `duration`
//   seconds or when the beam ends.
// A cast puts `beamModel` on the beam, then every frame blends the base
// model and `beamModel` by the curve over `duration`; from 70 % of it on the
// beam is back at its base model. Casting without a beam object does nothing.
// Main thread only.

#include "engine/core/Curve.h"
#include "engine/core/Fields.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "game/actors/Skill.h"
#include "game/base/GameState.h"

namespace morvex {

class LightBeam;
class LightBeamModel;
class LightBeamSkill;

class OverBeamSkill : public Skill {
public:
    static constexpr const char* kSkillName = "Overbeam Skill";

    OverBeamSkill() { skillName = kSkillName; }

    // authored ------------------------------------------------------------------
    engine::Ref<LightBeamModel> beamModel;
    engine::Ref<LightBeamModel> previousModel;  // kept by the upgrades that change beamModel
    engine::Ref<LightBeamModel> minBeamModel;
    engine::AnimationCurve revertCurve;  // weight of beamModel over `duration`
    float beamSizeFactor = 1;            // written into beamModel before it is applied

    // live ----------------------------------------------------------------------
    bool overbeamIsActive = false;
    engine::Ref<LightBeamSkill> lightBeamSkill;  // the caster's, found when enabled
    float loadingTime = 0;                        // Play time charged so far
    engine::RoutineHandle prepareRoutine;

    // commands ------------------------------------------------------------------
    // Only while the beam skill performs with a beam object.
    void CastOverbeam();
    // Starts a new charge, not ready meanwhile.
    void PrepareOverbeam();
    void StopOverbeamPreparation();
    // The emitter point is shown exactly when ready in Play.
    void SetReady(bool ready);
    // Puts beamModel (with beamSizeFactor) on the beam while the overbeam is active.
    void ApplyBeamModel();
    // Back to the base model when the overbeam's model is on; not ready afterwards.
    void RevertBeam();

    // beam skill handlers ---------------------------------------------------------
    void OnLightBeamStart(Skill* skill);
    void OnLightBeamEnd(Skill* skill);
    void UnlinkFromBeam(LightBeam* beam);

    // skill -----------------------------------------------------------------------
    bool CanBePerformed() override;
    void StartProcess() override;
    void End(bool sendDoneEvent) override;
    void CopyFrom(Skill& source) override;

    static void Describe(engine::TypeBuilder<OverBeamSkill>& t);

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    bool IsPassive() const { return type == Type::Passive; }
    void ListenToBeamSkill(bool listen);
    void ShowReadyDisplay(bool shown);
    void OnGameStateChange(GameState state);
    engine::Routine Charge();
    engine::Routine Revert();
};

// The same overbeam under a type of its own.
class PrecisionBeamSkill : public OverBeamSkill {
public:
    static void Describe(engine::TypeBuilder<PrecisionBeamSkill>& t) { t.Base<OverBeamSkill>(); }
};

}  // namespace morvex
