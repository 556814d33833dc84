/*
 * Enters the planning and navigation classes in the engine's type registry, each under a string
 * equal to its class name. The work is one straight run of calls in which order matters: a type's
 * description can take over the fields of a base, so the base has to be entered first. The planner
 * nodes and planners come first, then the concrete actions and goals, then the drivers and the
 * navigation types.
 */
#include "game/ai/AiTypes.h"

#include "engine/core/Fields.h"
#include "game/ai/AStarManager.h"
#include "game/ai/BotController.h"
#include "game/ai/EntityController.h"
#include "game/ai/EntityPlanner.h"
#include "game/ai/EntityPlannerAction.h"
#include "game/ai/EntityPlannerMove.h"
#include "game/ai/EntityWaitActions.h"
#include "game/ai/MonsterActions.h"
#include "game/ai/MonsterSkillActions.h"
#include "game/ai/NavEdge.h"
#include "game/ai/NavMap.h"
#include "game/ai/NavMover.h"
#include "game/ai/NavPoint.h"
#include "game/ai/PlannerAction.h"
#include "game/ai/PlannerGoal.h"
#include "game/ai/PlannerMove.h"
#include "game/ai/PlannerNode.h"
#include "game/ai/UseSkillAction.h"
#include "game/input/Controller.h"

namespace morvex {

// The strings are what content refers to, so a class can be renamed in C++ without touching
// content as long as its string stays as it is. A new type needs its header included above and its
// line placed after the line of its base.
void RegisterAiTypes() {
    engine::RegisterType<PlannerNode>("PlannerNode");
    engine::RegisterType<PlannerAction>("PlannerAction");
    engine::RegisterType<PlannerMove>("PlannerMove");
    engine::RegisterType<PlannerGoal>("PlannerGoal");
    // GoapPlanner has to precede EntityPlanner, whose description names it as base and adds no
    // field of its own. The entity reference and the counters of delayed checks are therefore
    // run-time state that content does not see.
    engine::RegisterType<GoapPlanner>("GoapPlanner");
    engine::RegisterType<EntityPlanner>("EntityPlanner");
    // This description adds nothing to PlannerAction's either. It is a link in the chain:
    // PlannerAction comes before it, and actions built on it come after.
    engine::RegisterType<EntityPlannerAction>("EntityPlannerAction");
    engine::RegisterType<EntityPlannerMove>("EntityPlannerMove");
    engine::RegisterType<WalkAction>("WalkAction");
    engine::RegisterType<RunAction>("RunAction");
    engine::RegisterType<UseSkillAction>("UseSkillAction");
    engine::RegisterType<WaitForResourceAction>("WaitForResourceAction");
    engine::RegisterType<WaitForAnimationEndAction>("WaitForAnimationEndAction");
    // the monsters' catalogue (after the bases whose fields they take)
    engine::RegisterType<MeleeAttackAction>("MeleeAttackAction");
    engine::RegisterType<DashAttackAction>("DashAttackAction");
    engine::RegisterType<LaunchFireBallAction>("LaunchFireBallAction");
    engine::RegisterType<LaunchSmallBulletsAction>("LaunchSmallBulletsAction");
    engine::RegisterType<LaunchDeadlyBulletsAction>("LaunchDeadlyBulletsAction");
    engine::RegisterType<LaunchConstrainerBulletsAction>("LaunchConstrainerBulletsAction");
    engine::RegisterType<LaunchRozideBulletsAction>("LaunchRozideBulletsAction");
    engine::RegisterType<LaunchRozozeBulletsAction>("LaunchRozozeBulletsAction");
    engine::RegisterType<RozozeShockwaveAction>("RozozeShockwaveAction");
    engine::RegisterType<LightningStrikeAction>("LightningStrikeAction");
    engine::RegisterType<LightBeamAction>("LightBeamAction");
    engine::RegisterType<TransformTargetAction>("TransformTargetAction");
    engine::RegisterType<BuffAction>("BuffAction");
    engine::RegisterType<InvokeAction>("InvokeAction");
    engine::RegisterType<BlinkAction>("BlinkAction");
    engine::RegisterType<RepelBulletAction>("RepelBulletAction");
    engine::RegisterType<EvadeWithBlinkAction>("EvadeWithBlinkAction");
    engine::RegisterType<BlinkRozideAction>("BlinkRozideAction");
    engine::RegisterType<BlinkSecondaryRozideAction>("BlinkSecondaryRozideAction");
    engine::RegisterType<ExplosionOnDeathAction>("ExplosionOnDeathAction");
    engine::RegisterType<FindEnemyAction>("FindEnemyAction");
    engine::RegisterType<FindTargetAction>("FindTargetAction");
    engine::RegisterType<EmoteAction>("EmoteAction");
    engine::RegisterType<SuicideAttackAction>("SuicideAttackAction");
    engine::RegisterType<RecoverGaugeAction>("RecoverGaugeAction");
    engine::RegisterType<EvadeWithDespawnAction>("EvadeWithDespawnAction");
    engine::RegisterType<FindEnemyTargetGoal>("FindEnemyTargetGoal");
    engine::RegisterType<FindTargetGoal>("FindTargetGoal");
    engine::RegisterType<KillEnemyGoal>("KillEnemyGoal");
    engine::RegisterType<TransformTargetGoal>("TransformTargetGoal");
    engine::RegisterType<InvokeGoal>("InvokeGoal");
    engine::RegisterType<EmoteGoal>("EmoteGoal");
    // The drivers' base lives in input, registered later: registering it here
    // first (a second registration returns the same entry) keeps its fields.
    engine::RegisterType<Controller>("Controller");
    // BotController takes the fields of Controller and adds immediatPlanning and the callable
    // ResumePlan; EntityController takes those in turn and adds waitForPlayMode. The three lines
    // have to keep this order.
    engine::RegisterType<BotController>("BotController");
    engine::RegisterType<EntityController>("EntityController");
    engine::RegisterType<NavMap>("NavMap");
    engine::RegisterType<NavPoint>("NavPoint");
    engine::RegisterType<NavEdge>("NavEdge");
    // Only the debug switch is described for this type, so content can turn the search's debug
    // lines on, while the stored paths and their count stay out of its reach.
    engine::RegisterType<AStarManager>("AStarManager");
    engine::RegisterType<NavMover>("NavMover");
    engine::RegisterType<NavMovement>("NavMovement");
    engine::RegisterType<NavAnimation>("NavAnimation");
}

}  // namespace morvex
