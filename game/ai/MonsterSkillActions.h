#pragma once
// The monsters' skill actions: each a UseSkillAction whose constructor fixes
// its node name, skill class, range, facts and reflex flag, some with a
// procedural condition or a touch of behaviour around the skill. Authored
// on templates and listed in their planners.

#include <unordered_map>

#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/Type.h"
#include "game/ai/UseSkillAction.h"

namespace morvex {

class LightBeamSkill;

// Fixes the settings every catalogue skill action is built with.
// min < 0: no range (mustBeInTargetRange off).
void SetUpSkillAction(UseSkillAction& action, const char* nodeName, const char* skillType, float minRange, float maxRange,
                      WorldState preconditions, WorldState effects, bool isReflex = false);

#define MORVEX_SKILL_ACTION(Name, BaseClass)                                                       \
    class Name : public BaseClass {                                                                \
    public:                                                                                        \
        Name();                                                                                    \
        static void Describe(engine::TypeBuilder<Name>& t) { t.Base<BaseClass>(); }                \
    }

MORVEX_SKILL_ACTION(MeleeAttackAction, UseSkillAction);
MORVEX_SKILL_ACTION(DashAttackAction, UseSkillAction);
MORVEX_SKILL_ACTION(LaunchFireBallAction, UseSkillAction);
MORVEX_SKILL_ACTION(LaunchSmallBulletsAction, UseSkillAction);
MORVEX_SKILL_ACTION(LaunchDeadlyBulletsAction, UseSkillAction);
MORVEX_SKILL_ACTION(LaunchConstrainerBulletsAction, UseSkillAction);
MORVEX_SKILL_ACTION(LaunchRozozeBulletsAction, UseSkillAction);
MORVEX_SKILL_ACTION(RozozeShockwaveAction, UseSkillAction);
MORVEX_SKILL_ACTION(LightningStrikeAction, UseSkillAction);
MORVEX_SKILL_ACTION(TransformTargetAction, UseSkillAction);
MORVEX_SKILL_ACTION(BuffAction, UseSkillAction);
MORVEX_SKILL_ACTION(InvokeAction, UseSkillAction);
MORVEX_SKILL_ACTION(BlinkAction, UseSkillAction);

#undef MORVEX_SKILL_ACTION

// The entity faces its target while the skill runs: from its start to its
// done report, or to the interruption that stops it.
class FacingSkillAction : public UseSkillAction {
public:
    void OnSkillPerform(GoapPlanner& planner, Skill& skill) override;
    void OnSkillActionDone(Skill* skill) override;
    void EndPerforming(GoapPlanner& planner) override;
};

class LaunchRozideBulletsAction : public FacingSkillAction {
public:
    LaunchRozideBulletsAction();
    static void Describe(engine::TypeBuilder<LaunchRozideBulletsAction>& t) { t.Base<UseSkillAction>(); }
};

// A reflex blink, neither while attacking nor while frozen.
class BlinkRozideAction : public FacingSkillAction {
public:
    BlinkRozideAction();
    bool CheckProceduralPrecondition(GoapPlanner& planner) override;
    static void Describe(engine::TypeBuilder<BlinkRozideAction>& t) { t.Base<UseSkillAction>(); }
};

class BlinkSecondaryRozideAction : public BlinkRozideAction {
public:
    BlinkSecondaryRozideAction();
    static void Describe(engine::TypeBuilder<BlinkSecondaryRozideAction>& t) { t.Base<BlinkRozideAction>(); }
};

class EvadeWithBlinkAction : public UseSkillAction {
public:
    EvadeWithBlinkAction();
    bool CheckProceduralPrecondition(GoapPlanner& planner) override;
    static void Describe(engine::TypeBuilder<EvadeWithBlinkAction>& t) { t.Base<UseSkillAction>(); }
};

// A reflex on an enemy's bullet ("ImpactBullet"); back to idle when done.
class RepelBulletAction : public UseSkillAction {
public:
    RepelBulletAction();
    bool CheckProceduralPrecondition(GoapPlanner& planner) override;
    void OnSkillActionDone(Skill* skill) override;
    static void Describe(engine::TypeBuilder<RepelBulletAction>& t) { t.Base<UseSkillAction>(); }
};

// A reflex while the entity is dying; the skill is checked only when performing.
class ExplosionOnDeathAction : public UseSkillAction {
public:
    ExplosionOnDeathAction();
    bool CheckProceduralPrecondition(GoapPlanner& planner) override;
    static void Describe(engine::TypeBuilder<ExplosionOnDeathAction>& t) { t.Base<UseSkillAction>(); }
};

// Aims the light beam at the target while it runs, turning at most
// angleSpeed degrees per second of entity time, faster when the target is
// far. The aim lives per entity: one action may serve several.
class LightBeamAction : public FacingSkillAction {
public:
    struct Aim {
        engine::Vector3 targetPos{0, 0, 0};
        float maxAngleSpeed = 2, minAngleSpeed = 0.5f;
        float minBeamDistance = 0.5f, maxBeamDistance = 2;
        float lastAngle = 0;  // degrees
        float chargeDuration = 1;
        float angleSpeed = 1;  // degrees per second of entity time
    };

    LightBeamAction();

    float maxAngleSpeed = 2;
    float minAngleSpeed = 0.5f;
    float minBeamDistance = 0.5f;
    float maxBeamDistance = 2;
    float chargeDuration = 1;
    float angleSpeed = 1;
    std::unordered_map<const Entity*, Aim> aims;  // only while the entity's beam steers

    void OnSkillPerform(GoapPlanner& planner, Skill& skill) override;
    void OnSkillActionDone(Skill* skill) override;
    void EndPerforming(GoapPlanner& planner) override;

    // The angle that turns the up direction onto to - from; `previous` when they meet.
    static float AimAngle(engine::Vector3 from, engine::Vector3 to, float previous);
    // min + (max - min) x t, t = (distance - minBeamDistance) / maxBeamDistance
    // clamped to [0, 1]; a maxBeamDistance of 0 gives t = 1.
    static float AngleSpeed(const Aim& aim, float distance);
    // `from` turned towards `to` the shortest way round by at most maxStep degrees.
    static float TurnTowards(float from, float to, float maxStep);
    // The entity's emit point, else its position.
    static engine::Vector3 EmitPosition(Entity& entity);
    // The centre point of the target, else its position.
    static engine::Vector3 AimPoint(Entity& target);

    static void Describe(engine::TypeBuilder<LightBeamAction>& t);

private:
    engine::Routine Steer(engine::Ref<Entity> entity, engine::Ref<LightBeamSkill> skill);
};

}  // namespace morvex
