#pragma once
// DashAttackSkill: against a target that flies (its mover moves freely) the
// monster charges in a straight line to twice the target's distance along
// dashAttackCurve, with a ghost trail; against a grounded target it is a
// plain melee attack ("Attack").
//
// Fly mode: "Special1" -> aim (for targetPosDelay s it re-aims each frame at
// the moving target, keeping the first length) -> "UseResourcesEvent": the
// dash sound after audioClipDelay and the dash (dashDuration s of entity
// time; a frozen entity stands still with `impact` off) -> end. Any end puts
// back the rotation and the always-face-target flag the dash started from.
// A dash with no target to aim at ends at once; one of no length or no
// duration lands at once.

#include "engine/audio/AudioClip.h"
#include "engine/core/Curve.h"
#include "engine/core/Fields.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "game/actors/MeleeAttackSkill.h"

namespace morvex {

class DashAttackSkill : public MeleeAttackSkill {
public:
    // authored -------------------------------------------------------------------
    float targetPosDelay = 0.1f;
    engine::AnimationCurve dashAttackCurve = engine::AnimationCurve::Linear(0, 0, 1, 1);
    float dashDuration = 2;
    engine::Asset<engine::AudioClip> audioClip;
    float audioClipDelay = 0;
    engine::Ref<Impact> impact;  // the dash's attack area, off while frozen

    // live -------------------------------------------------------------------------
    bool isFlyMode = false;
    engine::Vector3 goalPosition{0, 0, 0};
    engine::Vector3 directionToMove{0, 0, 0};
    engine::Vector3 startPosition{0, 0, 0};
    engine::Vector3 myPosWithoutZ{0, 0, 0};
    float dashTimer = 0;
    float dashDistance = 0;
    engine::Quaternion initRotation{1, 0, 0, 0};
    float remainingTimeForRotation = 0;
    bool isFrozen = false;

    DashAttackSkill() { skillName = "Dash Attack"; }

    void StartProcess() override;
    void OnAnimationEvent(Entity* source, std::string eventName) override;
    void End(bool sendDoneEvent) override;
    void CopyFrom(Skill& source) override;

    void UpdateTargetPosition();
    void PlaySound();
    void OnDeathEvent(Entity* source);

    static void Describe(engine::TypeBuilder<DashAttackSkill>& t);

protected:
    void OnFrame() override;

private:
    void ListenToDeath(bool listen);
    engine::Routine Dash();

    bool aimed_ = false;  // rotation and facing flag saved, to put back at the end
    bool initAlwaysFaceTarget_ = false;
};

}  // namespace morvex
