#pragma once
// FlyingBlinkSkill: the character's blink in flight, a short burst along the
// flight direction. It needs a FlyingSkill on the same object, and refuses
// to start while the flight velocity is zero.
//
// One blink (a routine, each step at the end of the frame):
//   1. burst: the beam stops (interruptLightbeam), the flight's speed limit
//      is lifted, physics on, the flight velocity becomes
//      normalised(flyingVector) x blinkSpeedCurve(|flyingVector|) x
//      blinkVelocity, the "Blink" sound; one frame;
//   2. physics on again; the blink is fast when the flight speed exceeds
//      minVelocityToImpact; the entity's attack area is on exactly when fast
//      and not stunned;
//   3. fast: particles and trails on, the effect ahead of the entity and the
//      body turned along the flight for `duration` (frame time); slow: a wait
//      of `duration` (game time); either way the limit comes back and the
//      flight's sensor object is activated;
//   4. recovery until recoveryDuration from the blink's start: the trails
//      fade out (and the body turns back after a fast blink);
//   5. Stop(), whose End gives back everything the blink took.

#include <vector>

#include "engine/core/Curve.h"
#include "engine/core/Fields.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "game/actors/IAimingSkill.h"
#include "game/actors/Skill.h"

namespace engine {
class ParticleSystem;
}

namespace morvex {

class FlyingSkill;
class GhostTrail;
class LightBeamSkill;
class Recyclable;
class SpecialFX;

class FlyingBlinkSkill : public Skill, public IAimingSkill {
public:
    // authored and state, in the game's order ------------------------------------
    float blinkVelocity = 3;      // speed at curve value 1
    float recoveryDuration = 0.5f;  // seconds from the blink's start
    bool interruptLightbeam = false;
    engine::Ref<Recyclable> specialFX;  // pooled SpecialFX shown ahead of a fast blink
    engine::Ref<engine::ParticleSystem> particles;
    float specialFXDistance = 1;
    engine::Color trailColor = engine::Color::White();
    engine::AnimationCurve blinkSpeedCurve = engine::AnimationCurve::Linear(0, 0, 1, 1);
    float minVelocityToImpact = 5;
    engine::Ref<FlyingSkill> flyingSkill;
    engine::Ref<LightBeamSkill> lightBeamSkill;
    std::vector<engine::Ref<GhostTrail>> trails;
    engine::RoutineHandle blinkRoutine;
    engine::Vector2 aimingVector{0, 0};  // kept only
    engine::Ref<SpecialFX> currentFX;

    FlyingBlinkSkill() { skillName = "Flying Blink"; }

    bool CanBePerformed() override;
    void StartProcess() override;
    void End(bool sendDoneEvent) override;
    void CopyFrom(Skill& source) override;
    void SetAimingAngle(float angle, engine::Vector2 vector) override;

    void EndSpecialFX();
    void SetTrailAlpha(float alpha);
    void SetTrailActive(bool active);

    static void Describe(engine::TypeBuilder<FlyingBlinkSkill>& t);

protected:
    void OnEnable() override;

private:
    engine::Routine Blink();
    void SetImpactActive(bool active);
    void SetBodyRotation(engine::Vector3 degrees);
    void ActivateSensor();

    bool beamStopped_ = false;  // this blink stopped the beam
};

}  // namespace morvex
