/*
 * Fixes the facts that let a planner chain these actions and goals, and carries out the actions
 * that use no skill. A goal puts the facts it wants in its effects, and an action that brings
 * those facts about can serve it. Perform either reports to the planner in the same call or leaves
 * a routine or animation handler behind, which finds the planner again through the entity and
 * reports by ReportTo. SuicideAttackAction and EvadeWithDespawnAction send no report. The goals
 * share one set-up and one base priority; InvokeGoal adds a condition of its own and EmoteGoal a
 * shifting priority.
 */
#include "game/ai/MonsterActions.h"

#include "engine/core/Fields.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "game/actors/Entity.h"
#include "game/actors/GaugeManager.h"
#include "game/actors/InvokeSkill.h"
#include "game/ai/EntityPlanner.h"

namespace morvex {

namespace {
using AP = ActionProperty;
// MonsterSkillActions.cpp spells the same key for its reflexes; the two must stay equal for both
// sets of reflexes to answer the same fact.
constexpr const char* kAttacked = "Attacked";
constexpr const char* kHasEnough = "HasEnough:";
// Together with `this` it identifies the emote's event handler, so Add and each Remove must use
// the same pair.
constexpr const char* kEmoteKey = "EmoteAction";

WorldState Facts(std::initializer_list<WorldState::Fact> facts) {
    WorldState s;
    for (const WorldState::Fact& f : facts) s.Add(f);
    return s;
}

// Sets `key` to `present` in the start facts: (key, true) added or removed.
void SetStartFact(WorldState& facts, const char* key, bool present) {
    // Removing first gives the same result whether or not the fact was there. An absent target is
    // expressed by the missing (key, true) fact; (key, false) is not written.
    facts.Remove(key, WorldState::Value{true});
    if (present) facts.Add(key, WorldState::Value{true});
}

// Used for reports that come after Perform has returned. When no planner is found for the entity
// by then, the report is dropped.
void ReportTo(EntityPlanner* planner, PlannerNode* node, bool success) {
    if (!planner) return;
    if (success)
        planner->OnActionDone(node);
    else
        planner->OnActionFail(node);
}
}  // namespace

// ---------------------------------------------------------------------------
// finding an enemy

FindEnemyAction::FindEnemyAction() {
    nodeName = "FindEnemy";
    // Turning this fact from false to true lets the action stand before those that need an enemy,
    // such as SuicideAttackAction.
    preconditions = Facts({{AP::HasEnemyTarget, false}});
    effects = Facts({{AP::HasEnemyTarget, true}});
}

void FindEnemyAction::Describe(engine::TypeBuilder<FindEnemyAction>& t) {
    t.Base<EntityPlannerAction>();
    t.Field("maxWaitTimeForEnemyToSpawn", &FindEnemyAction::maxWaitTimeForEnemyToSpawn);
}

void FindEnemyAction::UpdateStartNodeState(WorldState& startNodeState, GoapPlanner& planner) {
    Entity* entity = GetEntity(planner);
    // A missing entity counts as having no enemy, so the fact is removed.
    SetStartFact(startNodeState, AP::HasEnemyTarget, entity && entity->CurrentTargetIsEnemy());
}

void FindEnemyAction::Perform(GoapPlanner& planner) {
    // Must come before the wait starts: WaitForEnemy gets its planner from GetPlanner(entity), not
    // from this call's argument.
    SavePlanner(planner);
    Entity* entity = GetEntity(planner);
    if (!entity) return planner.OnActionFail(this);
    // An enemy already targeted is kept, because the search runs only when the first test fails.
    if (entity->CurrentTargetIsEnemy() || entity->FindNewEnemyTarget()) return planner.OnActionDone(this);
    // On the planner: its interruption stops the wait with the rest of its timed routines.
    planner.StartRoutine(WaitForEnemy(entity));
}

// The entity is held by Ref because it can disappear during a wait; the routine then ends without
// a report. The action itself is used after each wait too, so it must outlive the routine.
engine::Routine FindEnemyAction::WaitForEnemy(engine::Ref<Entity> entity) {
    float elapsed = 0;
    while (entity) {
        if (entity->FindNewEnemyTarget()) co_return ReportTo(GetPlanner(entity.Get()), this, true);
        co_await engine::WaitSeconds{engine::Random::Global().Range(0.8f, 2.f)};
        if (!entity) co_return;
        elapsed += engine::Time::DeltaTime();  // one frame's time per poll, not the time waited
        if (elapsed > maxWaitTimeForEnemyToSpawn) co_return ReportTo(GetPlanner(entity.Get()), this, false);
    }
}

// ---------------------------------------------------------------------------
// finding a tagged target

FindTargetAction::FindTargetAction() {
    nodeName = "FindTarget";
    preconditions = Facts({{AP::HasTarget, false}});
    effects = Facts({{AP::HasTarget, true}});
}

void FindTargetAction::Describe(engine::TypeBuilder<FindTargetAction>& t) {
    t.Base<EntityPlannerAction>();
    t.Field("maxRadius", &FindTargetAction::maxRadius);
    t.Field("maxWaitTimeForTargetToSpawn", &FindTargetAction::maxWaitTimeForTargetToSpawn);
    t.Field("targetTags", &FindTargetAction::targetTags);
}

void FindTargetAction::UpdateStartNodeState(WorldState& startNodeState, GoapPlanner& planner) {
    Entity* entity = GetEntity(planner);
    // The fact depends on this action's own targetTags: a target carrying none of them does not
    // count as HasTarget here.
    SetStartFact(startNodeState, AP::HasTarget, entity && entity->HasTargetWithTag(targetTags));
}

void FindTargetAction::Perform(GoapPlanner& planner) {
    SavePlanner(planner);
    Entity* entity = GetEntity(planner);
    if (!entity) return planner.OnActionFail(this);
    if (entity->HasTargetWithTag(targetTags) || entity->FindRandomTargetWithTag(targetTags, nullptr, maxRadius))
        return planner.OnActionDone(this);
    planner.StartRoutine(WaitForTarget(entity));
}

engine::Routine FindTargetAction::WaitForTarget(engine::Ref<Entity> entity) {
    float elapsed = 0;
    while (entity) {
        if (entity->FindRandomTargetWithTag(targetTags, nullptr, maxRadius)) co_return ReportTo(GetPlanner(entity.Get()), this, true);
        co_await engine::WaitSeconds{0.5};
        if (!entity) co_return;
        elapsed += 0.5f;
        // With the limit at 10 the routine searches 20 times and fails after the 20th wait,
        // without another search; 0.5 adds up exactly in a float. A limit of 0 still allows one
        // search and one wait.
        if (elapsed >= maxWaitTimeForTargetToSpawn) co_return ReportTo(GetPlanner(entity.Get()), this, false);
    }
}

// ---------------------------------------------------------------------------
// emote, suicide, gauges, despawn

EmoteAction::EmoteAction() {
    nodeName = "Emote";
    preconditions = Facts({{AP::HasEnemyTarget, true}});
    effects = Facts({{AP::Emote, true}});
}

void EmoteAction::Describe(engine::TypeBuilder<EmoteAction>& t) {
    t.Base<EntityPlannerAction>();
    t.Field("triggers", &EmoteAction::triggers);
}

void EmoteAction::Perform(GoapPlanner& planner) {
    SavePlanner(planner);
    Entity* entity = GetEntity(planner);
    if (!entity) return planner.OnActionFail(this);
    if (triggers.empty()) {
        engine::Log::Warning("EmoteAction on " + entity->GetObject()->name + " has no trigger to play");
        return planner.OnActionFail(this);
    }
    // The list is not empty here. The index must stay below size(), so this relies on the integer
    // Range leaving out its upper bound.
    const std::string& trigger = triggers[static_cast<size_t>(engine::Random::Global().Range(0, static_cast<int>(triggers.size())))];
    // Fails before the handler is added, so an animation that did not start leaves nothing waiting
    // for its event.
    if (!entity->Animate(trigger)) return planner.OnActionFail(this);
    entity->MakeSound("Emote", 0);
    // Keeps a single handler when the emote is performed again before an event has arrived.
    entity->onAnimationEvent.Remove(this, kEmoteKey);
    // The event's name is ignored, so whichever animation event comes first ends the emote. The
    // handler is taken off before the report, because the report may lead to a new Perform whose
    // fresh handler a later Remove would delete.
    entity->onAnimationEvent.Add(this, kEmoteKey, [this](Entity* e, std::string) {
        e->onAnimationEvent.Remove(this, kEmoteKey);
        ReportTo(GetPlanner(e), this, true);
    });
}

void EmoteAction::EndPerforming(GoapPlanner& planner) {
    // Without this, an event arriving after the action has ended would still report it as done.
    if (Entity* entity = GetEntity(planner)) entity->onAnimationEvent.Remove(this, kEmoteKey);
}

SuicideAttackAction::SuicideAttackAction() {
    nodeName = "SuicideAttack";
    preconditions = Facts({{AP::HasEnemyTarget, true}});
    // HitEnemy is the fact KillEnemyGoal wants, so this action can fulfil that goal.
    effects = Facts({{AP::HitEnemy, true}});
    mustBeInTargetRange = true;
    minRange = 0;
    maxRange = 1;
    interruptible = false;
}

void SuicideAttackAction::Perform(GoapPlanner& planner) {
    SavePlanner(planner);
    if (Entity* entity = GetEntity(planner)) entity->Animate("Special1", "", true);
}

RecoverGaugeAction::RecoverGaugeAction() {
    nodeName = "RecoverGauge";
    preconditions = Facts({{kHasEnough, false}});
    effects = Facts({{kHasEnough, true}});
}

void RecoverGaugeAction::Describe(engine::TypeBuilder<RecoverGaugeAction>& t) {
    t.Base<EntityPlannerAction>();
    t.Field("gauge", &RecoverGaugeAction::gauge);
}

void RecoverGaugeAction::Perform(GoapPlanner& planner) {
    SavePlanner(planner);
    Entity* entity = GetEntity(planner);
    // `gauge` serves as a sample of the class and is not filled itself. When it is null, `kind` is
    // null too, the search is skipped and the action fails.
    const engine::TypeInfo* kind = gauge ? engine::Types::Of(*gauge) : nullptr;
    GaugeManager* own = nullptr;
    if (entity && kind)
        for (GaugeManager* g : entity->GetObject()->GetComponents<GaugeManager>())
            if (engine::Types::Of(*g) == kind) {
                // The first gauge of the class wins; further ones of the same class stay as they
                // are.
                own = g;
                break;
            }
    if (!own) return planner.OnActionFail(this);
    own->SetAmount(own->Max());
    planner.OnActionDone(this);
}

EvadeWithDespawnAction::EvadeWithDespawnAction() {
    nodeName = "Evade With Despawn";
    preconditions = Facts({{kAttacked, true}});
    effects = Facts({{kAttacked, false}});
    isReflex = true;
}

void EvadeWithDespawnAction::Perform(GoapPlanner& planner) {
    if (Entity* entity = GetEntity(planner)) entity->Despawn();
    SavePlanner(planner);
}

// ---------------------------------------------------------------------------
// goals

void SetUpGoal(PlannerGoal& goal, const char* nodeName, WorldState preconditions, WorldState wanted) {
    goal.nodeName = nodeName;
    goal.preconditions = std::move(preconditions);
    // Wanted facts sit in the same field where actions state what they bring about, which is how
    // the two are matched.
    goal.effects = std::move(wanted);
    goal.priority = 80;
}

FindEnemyTargetGoal::FindEnemyTargetGoal() {
    // Asks for the opposite value of HasEnemyTarget to KillEnemyGoal, so their preconditions do
    // not hold together.
    SetUpGoal(*this, "FindEnemyTarget", Facts({{AP::HasEnemyTarget, false}}), Facts({{AP::HasEnemyTarget, true}}));
}
FindTargetGoal::FindTargetGoal() { SetUpGoal(*this, "FindTarget", Facts({{AP::HasTarget, false}}), Facts({{AP::HasTarget, true}})); }
KillEnemyGoal::KillEnemyGoal() { SetUpGoal(*this, "KillEnemy", Facts({{AP::HasEnemyTarget, true}}), Facts({{AP::HitEnemy, true}})); }
TransformTargetGoal::TransformTargetGoal() {
    SetUpGoal(*this, "TransformTarget", Facts({{AP::HasTarget, true}}), Facts({{AP::TransformTarget, true}}));
}
// No fact is required; whether the goal applies rests on CheckProceduralPrecondition.
InvokeGoal::InvokeGoal() { SetUpGoal(*this, "Invoke", {}, Facts({{AP::Invoke, true}})); }

bool InvokeGoal::CheckProceduralPrecondition(GoapPlanner& planner) {
    Entity* entity = GetEntity(planner);
    InvokeSkill* skill = entity ? entity->GetObject()->GetComponent<InvokeSkill>() : nullptr;
    return skill && skill->HasAllResources();
}

EmoteGoal::EmoteGoal() { SetUpGoal(*this, "EmoteGoal", Facts({{AP::HasEnemyTarget, true}}), Facts({{AP::Emote, true}})); }

// With a base of 80 this gives 180 after a stun, 70 when the last goal was this one, and 80
// otherwise. The stun is tested first, so a repeated emote after a stun still gets 180.
float EmoteGoal::CurrentPriority(GoapPlanner& planner) {
    float value = PlannerGoal::CurrentPriority(planner);
    Entity* entity = GetEntity(planner);
    if (entity && entity->PreviousState().Contains(Entity::Property::stun, WorldState::Value{true}))
        value += 100;
    else if (planner.GetLastGoal() == this)
        value -= 10;
    return value;
}

}  // namespace morvex
