/*
 * Sets up the skill actions through SetUpSkillAction and adds conditions or behaviour around the
 * skill where one needs it. Attacks turn HasEnemyTarget into HitEnemy, while most reflexes turn
 * "Attacked" from true to false. The overrides wrap UseSkillAction's hooks: OnSkillPerform
 * prepares the entity, and OnSkillActionDone or EndPerforming undoes that, depending on whether
 * the skill finished or was stopped. LightBeamAction also starts a routine that steers the beam
 * frame by frame, with its state kept per entity in `aims`.
 */
#include "game/ai/MonsterSkillActions.h"

#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>

#include "engine/core/Fields.h"
#include "engine/core/Object.h"
#include "game/actors/Entity.h"
#include "game/actors/Impact.h"
#include "game/actors/Skill.h"
#include "game/ai/EntityPlanner.h"
#include "game/player/LightBeamSkill.h"

namespace morvex {

namespace {
using AP = ActionProperty;
constexpr const char* kAttacked = "Attacked";

WorldState Facts(std::initializer_list<WorldState::Fact> facts) {
    WorldState s;
    for (const WorldState::Fact& f : facts) s.Add(f);
    return s;
}
// Shared by the constructors below, which pass copies. They are built during static
// initialisation, so the actions must be constructed after that.
const WorldState kHasEnemy = Facts({{AP::HasEnemyTarget, true}});
const WorldState kHitEnemy = Facts({{AP::HitEnemy, true}});
const WorldState kHasTarget = Facts({{AP::HasTarget, true}});
const WorldState kTransform = Facts({{AP::TransformTarget, true}});
const WorldState kAttackedNow = Facts({{kAttacked, true}});
const WorldState kAttackedOver = Facts({{kAttacked, false}});
// A negative minimum switches the range off, and the maximum passed beside it is then ignored.
constexpr float kNoRange = -1;

// Passes a null skill on as a null entity, so callers need a single test.
Entity* SkillEntity(Skill* skill) { return skill ? skill->entity.Get() : nullptr; }

bool FreeToBlink(UseSkillAction& action, GoapPlanner& planner) {
    Entity* entity = action.GetEntity(planner);
    return entity && !entity->isAttacking && !entity->IsFrozen();
}
}  // namespace

void SetUpSkillAction(UseSkillAction& action, const char* nodeName, const char* skillType, float minRange, float maxRange,
                      WorldState preconditions, WorldState effects, bool isReflex) {
    action.nodeName = nodeName;
    // The skill class is given as text, so the compiler does not catch a misspelt or renamed
    // class.
    action.skillType = skillType;
    // A minimum of 0 is still a range: 0 and 1 mean up to 1 away, while -1 means no range at all.
    // Without a range, minRange and maxRange keep the values they already had.
    action.mustBeInTargetRange = minRange >= 0;
    if (action.mustBeInTargetRange) {
        action.minRange = minRange;
        action.maxRange = maxRange;
    }
    action.preconditions = std::move(preconditions);
    action.effects = std::move(effects);
    action.isReflex = isReflex;
}

MeleeAttackAction::MeleeAttackAction() { SetUpSkillAction(*this, "MeleeAttack", "MeleeAttackSkill", 0, 1, kHasEnemy, kHitEnemy); }
DashAttackAction::DashAttackAction() { SetUpSkillAction(*this, "DashAttack", "DashAttackSkill", 0, 1, kHasEnemy, kHitEnemy); }
LaunchFireBallAction::LaunchFireBallAction() {
    SetUpSkillAction(*this, "LaunchFireBall", "FireBallSkill", 2, 10, kHasEnemy, kHitEnemy);
}
LaunchSmallBulletsAction::LaunchSmallBulletsAction() {
    SetUpSkillAction(*this, "LaunchBullets", "LaunchSmallBulletsSkill", 1, 1.5f, kHasEnemy, kHitEnemy);
}
// Shares its node name with the small and constrainer bullets; only the skill class tells the
// three apart.
LaunchDeadlyBulletsAction::LaunchDeadlyBulletsAction() {
    SetUpSkillAction(*this, "LaunchBullets", "LaunchDeadlyBulletsSkill", 1, 1.5f, kHasEnemy, kHitEnemy);
}
LaunchConstrainerBulletsAction::LaunchConstrainerBulletsAction() {
    SetUpSkillAction(*this, "LaunchBullets", "LaunchConstrainerBulletsSkill", 1, 1.5f, kHasEnemy, kHitEnemy);
}
LaunchRozideBulletsAction::LaunchRozideBulletsAction() {
    SetUpSkillAction(*this, "LaunchRozideBullets", "LaunchRozideBulletsSkill", 0, 5, kHasEnemy, kHitEnemy);
}
LaunchRozozeBulletsAction::LaunchRozozeBulletsAction() {
    SetUpSkillAction(*this, "LaunchRozozeBullets", "LaunchRozozeBulletsSkill", 0, 5, kHasEnemy, kHitEnemy);
}
RozozeShockwaveAction::RozozeShockwaveAction() {
    SetUpSkillAction(*this, "RozozeShockwave", "RozozeShockwaveSkill", 0, 5, kHasEnemy, kHitEnemy);
}
LightningStrikeAction::LightningStrikeAction() {
    SetUpSkillAction(*this, "LightningStrike", "LightningStrikeSkill", kNoRange, 0, kHasEnemy, kHitEnemy);
}
TransformTargetAction::TransformTargetAction() {
    SetUpSkillAction(*this, "VariantTransform", "TransformTargetSkill", 1, 1.5f, kHasTarget, kTransform);
}
// Has the same facts as TransformTargetAction, so it can serve TransformTargetGoal as well, but
// without a range.
BuffAction::BuffAction() { SetUpSkillAction(*this, "Buff", "BuffRadiusSkill", kNoRange, 0, kHasTarget, kTransform); }
InvokeAction::InvokeAction() { SetUpSkillAction(*this, "Invoke", "InvokeSkill", kNoRange, 0, {}, Facts({{AP::Invoke, true}})); }
// Its effect is HitEnemy false, so it does not fulfil KillEnemyGoal, which wants true.
BlinkAction::BlinkAction() { SetUpSkillAction(*this, "Blink", "BlinkSkill", kNoRange, 0, {}, Facts({{AP::HitEnemy, false}})); }

// ---------------------------------------------------------------------------
// facing while the skill runs

void FacingSkillAction::OnSkillPerform(GoapPlanner&, Skill& skill) {
    if (Entity* e = SkillEntity(&skill)) e->alwaysFaceTarget = true;
}

void FacingSkillAction::OnSkillActionDone(Skill* skill) {
    // Cleared before the base handles the report, so that a facing action started as a result
    // keeps the flag it sets.
    if (Entity* e = SkillEntity(skill)) e->alwaysFaceTarget = false;
    UseSkillAction::OnSkillActionDone(skill);
}

void FacingSkillAction::EndPerforming(GoapPlanner& planner) {
    Skill* skill = GetSkill(planner);
    // Read before the base call, which may stop the skill and make this false. When the skill was
    // not running the flag is left alone.
    const bool running = skill && skill->isPerforming();
    UseSkillAction::EndPerforming(planner);
    // A stopped skill sends no done report: without this the entity would face its target for good.
    if (Entity* e = running ? SkillEntity(skill) : nullptr) e->alwaysFaceTarget = false;
}

BlinkRozideAction::BlinkRozideAction() {
    SetUpSkillAction(*this, "Rozide Blink", "BlinkSkillRozide", kNoRange, 0, kAttackedNow, kAttackedOver, true);
}
bool BlinkRozideAction::CheckProceduralPrecondition(GoapPlanner& planner) {
    // The base condition comes first; a missing, attacking or frozen entity then rules the blink
    // out.
    return UseSkillAction::CheckProceduralPrecondition(planner) && FreeToBlink(*this, planner);
}
BlinkSecondaryRozideAction::BlinkSecondaryRozideAction() {
    // The BlinkRozideAction constructor has already run, and this call replaces its name and
    // skill. The condition on attacking and frozen entities is inherited.
    SetUpSkillAction(*this, "Rozide Secondary Blink", "BlinkSkillSecondaryRozide", kNoRange, 0, kAttackedNow, kAttackedOver,
                     true);
}

EvadeWithBlinkAction::EvadeWithBlinkAction() {
    // Uses the same skill as BlinkAction, but as a reflex to "Attacked". Unlike BlinkRozideAction
    // it does not make the entity face its target.
    SetUpSkillAction(*this, "Evade With Blink", "BlinkSkill", kNoRange, 0, kAttackedNow, kAttackedOver, true);
}
bool EvadeWithBlinkAction::CheckProceduralPrecondition(GoapPlanner& planner) {
    return UseSkillAction::CheckProceduralPrecondition(planner) && FreeToBlink(*this, planner);
}

// ---------------------------------------------------------------------------
// reflexes

RepelBulletAction::RepelBulletAction() {
    SetUpSkillAction(*this, "Repel Bullet", "RepelSkill", kNoRange, 0, kAttackedNow, kAttackedOver, true);
}

// Looks at the last received impact alone. Its object must still exist and carry the bullet tag,
// and its sender must still exist and be an enemy. Unlike the blinks, this method does not ask
// whether the entity is attacking.
bool RepelBulletAction::CheckProceduralPrecondition(GoapPlanner& planner) {
    if (!UseSkillAction::CheckProceduralPrecondition(planner)) return false;
    Entity* entity = GetEntity(planner);
    if (!entity || entity->IsFrozen()) return false;
    Impact* impact = entity->LastReceivedImpact();
    if (!impact || !impact->GetObject() || impact->GetObject()->tag != "ImpactBullet") return false;
    Entity* sender = impact->sender.Get();
    return sender && entity->IsEnemyWith(sender);
}

void RepelBulletAction::OnSkillActionDone(Skill* skill) {
    // Set before the base reports, so that it cannot replace an animation begun by whatever
    // follows the report.
    if (Entity* e = SkillEntity(skill)) e->Animate("Idle");
    UseSkillAction::OnSkillActionDone(skill);
}

ExplosionOnDeathAction::ExplosionOnDeathAction() {
    // With no facts on either side, the action depends on its reflex flag and on the dying test
    // below.
    SetUpSkillAction(*this, "Explode on death", "BuffRadiusSkill", kNoRange, 0, {}, {}, true);
}

bool ExplosionOnDeathAction::CheckProceduralPrecondition(GoapPlanner& planner) {
    Entity* entity = GetEntity(planner);
    return entity && entity->isDying;
}

// ---------------------------------------------------------------------------
// the light beam

LightBeamAction::LightBeamAction() {
    SetUpSkillAction(*this, "LightBeam", "LightBeamSkill", kNoRange, 0, kHasEnemy, kHitEnemy);
}

void LightBeamAction::Describe(engine::TypeBuilder<LightBeamAction>& t) {
    t.Base<UseSkillAction>();
    t.Field("maxAngleSpeed", &LightBeamAction::maxAngleSpeed);
    t.Field("minAngleSpeed", &LightBeamAction::minAngleSpeed);
    t.Field("minBeamDistance", &LightBeamAction::minBeamDistance);
    t.Field("maxBeamDistance", &LightBeamAction::maxBeamDistance);
    t.Field("chargeDuration", &LightBeamAction::chargeDuration);
    t.Field("angleSpeed", &LightBeamAction::angleSpeed);
}

float LightBeamAction::AimAngle(engine::Vector3 from, engine::Vector3 to, float previous) {
    const engine::Vector3 d = to - from;
    // Two points that nearly meet give no direction, so the last angle is kept instead of jumping
    // to an arbitrary one.
    if (glm::length(d) < 1e-6f) return previous;
    // The z turn from up onto d, as Euler angles give it (0 to 360), negated.
    float z = glm::degrees(std::atan2(-d.x, d.y));
    // Straight up gives 0. A target to the left (-1, 0) gives z = 90 and returns -90; one to the
    // right (1, 0) gives z = -90, wrapped to 270, and returns -270. Results thus run from 0 down
    // towards -360.
    if (z < 0) z += 360;
    return -z;
}

float LightBeamAction::AngleSpeed(const Aim& aim, float distance) {
    // With Aim's defaults, a distance of 1.5 gives t = (1.5 - 0.5) / 2 = 0.5 and a speed of 0.5 +
    // 1.5 x 0.5 = 1.25. t reaches 1 at distance 2.5, the sum of the two distances.
    float t = aim.maxBeamDistance > 0 ? std::clamp((distance - aim.minBeamDistance) / aim.maxBeamDistance, 0.f, 1.f) : 1.f;
    return aim.minAngleSpeed + (aim.maxAngleSpeed - aim.minAngleSpeed) * t;
}

float LightBeamAction::TurnTowards(float from, float to, float maxStep) {
    // The remainder lies between -360 and 360, and the two tests fold it to the shorter way round.
    // From -350 to -10 the difference of 340 becomes -20, so a step of at most 5 leads to -355
    // rather than -345.
    float delta = std::fmod(to - from, 360.f);
    if (delta > 180) delta -= 360;
    if (delta < -180) delta += 360;
    // maxStep must not be negative, since std::clamp needs its lower bound no higher than its
    // upper one. The result is not wrapped and may leave the 0 to -360 span; the remainder above
    // copes with that on the next call.
    return from + std::clamp(delta, -maxStep, maxStep);
}

engine::Vector3 LightBeamAction::EmitPosition(Entity& entity) {
    engine::Object* emit = entity.emitPoint.Get();
    return emit ? emit->GetTransform().Position() : entity.GetTransform().Position();
}

engine::Vector3 LightBeamAction::AimPoint(Entity& target) {
    engine::Object* centre = target.centerPoint.Get();
    return centre ? centre->GetTransform().Position() : target.GetTransform().Position();
}

void LightBeamAction::OnSkillPerform(GoapPlanner& planner, Skill& skill) {
    Entity* entity = SkillEntity(&skill);
    auto* beam = dynamic_cast<LightBeamSkill*>(&skill);
    // Tested before the base call, so a skill that is not a LightBeamSkill gets neither facing nor
    // steering.
    if (!entity || !beam) return;
    FacingSkillAction::OnSkillPerform(planner, skill);
    Aim& aim = aims[entity];
    // Speeds and distances come from the running skill, not from the action's own fields of the
    // same names.
    aim.minAngleSpeed = beam->minBeamAngleSpeed;
    aim.maxAngleSpeed = beam->maxBeamAngleSpeed;
    aim.minBeamDistance = beam->minBeamDistance;
    aim.maxBeamDistance = beam->maxBeamDistance;
    aim.chargeDuration = beam->chargeDuration;
    // Without a target the aim keeps its position, which is the origin for a new entry.
    if (Entity* target = entity->CurrentTarget()) aim.targetPos = AimPoint(*target);
    const engine::Vector3 from = EmitPosition(*entity);
    // The starting angle is taken straight from the target without a turning limit; from then on
    // Steer limits each step.
    aim.lastAngle = AimAngle(from, aim.targetPos, aim.lastAngle);
    aim.angleSpeed = AngleSpeed(aim, glm::distance(from, aim.targetPos));
    planner.StartRoutine(Steer(entity, beam));
}

engine::Routine LightBeamAction::Steer(engine::Ref<Entity> entityRef, engine::Ref<LightBeamSkill> skill) {
    // The aim goes with the beam: a gone entity's address may come back as another's.
    const Entity* key = entityRef.Get();
    while (true) {
        Entity* entity = entityRef.Get();
        // Looked up anew each frame, since the entity may be gone or have changed its target while
        // the routine was suspended.
        Entity* target = entity ? entity->CurrentTarget() : nullptr;
        if (!skill || !skill->isPerforming() || !target) break;
        // Fetched again on each pass, because the entry may have been erased while the routine was
        // suspended and an old reference would then dangle.
        Aim& aim = aims[entity];
        aim.targetPos = AimPoint(*target);
        const engine::Vector3 from = EmitPosition(*entity);
        aim.angleSpeed = AngleSpeed(aim, glm::distance(from, aim.targetPos));
        const float wanted = AimAngle(from, aim.targetPos, aim.lastAngle);
        // At an angleSpeed of 2 and a time step of 0.02 the beam turns at most 0.04 degrees in
        // this pass.
        aim.lastAngle = TurnTowards(aim.lastAngle, wanted, aim.angleSpeed * entity->DeltaTime(false, true));
        skill->SetAimingAngle(aim.lastAngle);
        co_await engine::EndOfFrame{};
    }
    // Reached whenever the loop ends, even with the entity gone; `key` is compared as an address
    // and not dereferenced.
    aims.erase(key);
}

void LightBeamAction::OnSkillActionDone(Skill* skill) {
    // Erased before the report, so that a beam started as a result of it keeps its new aim. A null
    // entity matches no entry and erases nothing.
    aims.erase(SkillEntity(skill));
    FacingSkillAction::OnSkillActionDone(skill);
}

void LightBeamAction::EndPerforming(GoapPlanner& planner) {
    FacingSkillAction::EndPerforming(planner);
    // Covers a beam that was stopped rather than finished. Erasing an entry that is already gone
    // has no effect.
    aims.erase(GetEntity(planner));
}

}  // namespace morvex
