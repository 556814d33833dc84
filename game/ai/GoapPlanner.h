#pragma once
// GoapPlanner: decides what a monster or boss does next. Asked by its driver
// (IGoapController, usually BotController) for a plan, it:
//   1. takes the driver's world state (and listens to it) as the start facts;
//   2. ranks the goals that apply (key 100 - priority; equal keys in list
//      order; a goal may look at the goals chosen before, GetLastGoal) and
//      lets the driver pick one (NextGoal);
//   3. keeps its spare go-to nodes for reuse and destroys its other
//      temporary nodes, selects the actions usable for the goal (plus the
//      forced reflexes), initialises them and adds the go-to nodes of the
//      in-range ones;
//   4. searches (AStarPlanner) from the start node to the goal over the map of
//      enabled, non-reflex nodes whose procedural precondition holds; the
//      search ends inside the call and reports to the driver, at once or
//      after the goal's random delay.
// It then performs the plan one node after another, each after its own
// random delay (counted down at the routine's start and at the end of each
// frame), and reports success, failure and the goal reached to the driver.
//
// Reflexes watch every change of the world state (and a 0.25 s real-time
// poll, which once stopped by an interruption or a planning is never started
// again) and push themselves in front of the plan.
//
// Lists: actions, forcedReflexes, moves and goals may be shared with a
// variant template's planner (ImportActionsAndGoalsFrom). The spare
// temporary nodes never are: a planner reuses and destroys only temporaries
// on its own object, so one monster's planning never destroys another's
// go-to node.
//
// The world state is held through its owner (IGoapController::WorldStateOwner):
// once the owner is gone the planner neither reads it nor removes its listener.

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/core/Type.h"
#include "game/ai/AStar.h"
#include "game/base/PriorityQueue.h"

namespace engine {
struct TypeInfo;
}

namespace morvex {

class AStarPlanner;
class IGoapController;
class PlannerAction;
class PlannerGoal;
class PlannerMove;
class PlannerNode;
class WorldState;

class GoapPlanner : public engine::Component {
public:
    template <class T>
    using List = std::vector<engine::Ref<T>>;

    GoapPlanner();
    ~GoapPlanner() override;

    // authored (the four node lists may be shared, see above) --------------------
    engine::Ref<PlannerNode> startNode;  // made ("InitialStateAction") when absent at a planning
    engine::Ref<engine::Component> controller;  // null: the first IGoapController on the object
    std::shared_ptr<List<PlannerMove>> moves = std::make_shared<List<PlannerMove>>();
    std::shared_ptr<List<PlannerAction>> actions = std::make_shared<List<PlannerAction>>();
    std::shared_ptr<List<PlannerAction>> forcedReflexes = std::make_shared<List<PlannerAction>>();
    std::shared_ptr<List<PlannerGoal>> goals = std::make_shared<List<PlannerGoal>>();

    // live -------------------------------------------------------------------------
    std::unique_ptr<AStarPlanner> aStar;
    engine::Ref<PlannerGoal> currentGoal;
    // The goals that apply, during a planning only (the driver's NextGoal reads it).
    PriorityQueue<float, PlannerGoal*> queuedGoals;
    List<PlannerGoal> previousGoals;  // most recent first; kept by a planning, emptied by other interruptions
    List<PlannerNode> selectedActions;
    List<PlannerNode> temporaries;  // spares, all on this object; never shared
    List<PlannerNode> plan;         // still to perform, the current one first
    engine::Ref<PlannerNode> currentAction;
    NodeSet map;  // the search map of the current planning
    bool isCalculatingNewPlan = false;
    List<PlannerNode> activeReflexes;
    float currentActionDelay = 0;
    engine::RoutineHandle actionDelayRoutine;
    engine::RoutineHandle performRoutine;
    engine::RoutineHandle reflexRoutine;

    // events -------------------------------------------------------------------------
    engine::Event<GoapPlanner*> onNewPlanInitEvent;
    engine::Event<GoapPlanner*> onWorldStateChangeEvent;

    // The world state of the last planning; null before one or once its owner is gone.
    WorldState* worldstate() const;
    IGoapController* Controller();

    // planning -----------------------------------------------------------------------
    // True when a goal was chosen and its search started.
    bool CalculateNewPlan();
    virtual void CalculatePlan();
    virtual void CheckWorldState();
    virtual void GenerateMap();
    virtual void InitActionNodes();
    virtual void OnAStarProcessDone(AStar& search, bool success);
    void StopAStarCoroutine();

    // performing ---------------------------------------------------------------------
    // False for an empty plan; otherwise selects its first node.
    virtual bool PerformPlan();
    virtual void SelectNextActionFromPlan();
    virtual void PerformCurrentAction();
    virtual void RemoveCurrentAction();
    virtual void OnActionDone(PlannerNode* action);
    virtual void OnActionFail(PlannerNode* action);
    virtual void OnGoalReached();
    bool HasAPlan() const { return !plan.empty(); }
    bool IsPerforming() const { return static_cast<bool>(currentAction); }
    void ClearPlan();
    void InterruptAll(bool interruptReflexes = true);
    // Stops the planner's routines; true without a current action or for a reflex.
    bool InterruptCurrentAction(bool force = false);
    // Puts the node first in the plan and performs it, unless the current
    // action refuses to be interrupted.
    void PushAction(PlannerNode* node);

    // reflexes -----------------------------------------------------------------------
    void AddToActiveReflexes(PlannerNode* reflex);
    void RemoveFromActiveReflexes(PlannerNode* reflex);

    // nodes ----------------------------------------------------------------------------
    // A spare temporary of exactly that class, else a new one on this object;
    // null for a class that is not a planner node.
    PlannerNode* GetTemporaryNode(const engine::TypeInfo& type);
    PlannerGoal* GetLastGoal() const;
    // Uses the other planner's actions, forced reflexes, moves and goals
    // lists themselves; the spare temporaries stay this planner's own.
    void ImportActionsAndGoalsFrom(GoapPlanner& other);

    static void Describe(engine::TypeBuilder<GoapPlanner>& t);

protected:
    void OnWake() override;
    void OnStart() override;
    void OnDisable() override;

    void SelectNewGoal();
    void UpdateGoalsList();
    void UpdateActionsList();
    void ClearTemporaryNodes();

private:
    void OnWorldStateUpdate(WorldState* state);
    void StopListeningToWorldState();
    void EnsureStartNode();
    void LogNotCurrent(const char* what, PlannerNode* action);
    engine::Routine HandOverPlanAfter(float delay);
    engine::Routine PerformAfterDelay();
    engine::Routine CheckReflexes();

    WorldState* worldstate_ = nullptr;       // valid while worldstateOwner_ lives
    engine::Ref<engine::Trackable> worldstateOwner_;
    std::vector<PlannerNode*> extraNodes;
    List<PlannerGoal> keptGoals_;  // holds previousGoals while a planning interrupts
    bool reflexPollingStarted = false;
};

}  // namespace morvex
