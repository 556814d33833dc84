/*
 * Turns the driver's facts and goals into a plan and walks through it node by node.
 * CalculateNewPlan interrupts what is running, refreshes the start node, lets the driver choose a
 * goal, and builds the map for the search, whose result comes back through OnAStarProcessDone.
 * PerformPlan then enters a loop: SelectNextActionFromPlan performs the front node, and that
 * node's OnActionDone selects the next until the plan is empty. The front of plan and
 * currentAction belong together, and a report from a node other than currentAction is logged and
 * ignored. Delays and reflex polling run as routines on this component, so StopAllRoutines ends
 * them together.
 */
#include "game/ai/GoapPlanner.h"

#include <algorithm>

#include "engine/core/Fields.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "game/ai/AStarManager.h"
#include "game/ai/AStarPlanner.h"
#include "game/ai/IGoapController.h"
#include "game/ai/PlannerAction.h"
#include "game/ai/PlannerGoal.h"
#include "game/ai/PlannerMove.h"
#include "game/ai/PlannerNode.h"
#include "game/ai/WorldState.h"

namespace morvex {

namespace {

// A list field whose storage is the shared list the member points to: content
// and cloning fill this planner's own list; an import later shares another's.
template <class T>
void SharedListField(engine::TypeBuilder<GoapPlanner>& t, const char* name,
                     std::shared_ptr<GoapPlanner::List<T>> GoapPlanner::*member) {
    auto info = std::make_shared<engine::FieldInfo>();
    info->name = name;
    info->type = &engine::FieldTypeOf<GoapPlanner::List<T>>();
    // The list is looked up on each call, so the field follows the member if it later points to
    // another list. The cast goes through Component because a void pointer must be turned back
    // into the type it was made from before moving to the derived class.
    info->address = [member](void* owner) -> void* {
        return (static_cast<GoapPlanner*>(static_cast<engine::Component*>(owner))->*member).get();
    };
    t.Info().fields.push_back(std::move(info));
}

// Compares the live pointers, so an entry whose component is gone reads as null and matches
// nothing but a null argument.
template <class T>
bool Holds(const GoapPlanner::List<T>& list, const engine::Component* c) {
    return std::any_of(list.begin(), list.end(), [c](const engine::Ref<T>& r) { return r.Get() == c; });
}

// Removes one occurrence, which matters when a plan holds the same node twice: finishing A in [A,
// B, A] leaves [B, A].
template <class T>
void EraseFirst(GoapPlanner::List<T>& list, const engine::Component* c) {
    auto it = std::find_if(list.begin(), list.end(), [c](const engine::Ref<T>& r) { return r.Get() == c; });
    if (it != list.end()) list.erase(it);
}

float Draw(engine::Vector2 range) { return engine::Random::Global().Range(range.x, range.y); }

}  // namespace

GoapPlanner::GoapPlanner() : aStar(std::make_unique<AStarPlanner>(this)) {}

// Defined here because the header merely declares AStarPlanner, and unique_ptr needs the complete
// type to delete it.
GoapPlanner::~GoapPlanner() = default;

void GoapPlanner::Describe(engine::TypeBuilder<GoapPlanner>& t) {
    t.Field("startNode", &GoapPlanner::startNode);
    t.Field("controller", &GoapPlanner::controller);
    SharedListField(t, "moves", &GoapPlanner::moves);
    SharedListField(t, "actions", &GoapPlanner::actions);
    SharedListField(t, "forcedReflexes", &GoapPlanner::forcedReflexes);
    SharedListField(t, "goals", &GoapPlanner::goals);
}

// ---------------------------------------------------------------------------
// lifecycle

void GoapPlanner::OnWake() { Controller(); }

// A list already filled, by content or by an import, is kept as it is.
void GoapPlanner::OnStart() {
    if (!moves->empty()) return;
    for (PlannerMove* m : GetObject()->GetComponentsInChildren<PlannerMove>(true))
        if (!Holds(*moves, m)) moves->emplace_back(m);
}

// Also empties previousGoals, so a planner that is enabled again ranks its goals without a
// history.
void GoapPlanner::OnDisable() { InterruptAll(); }

// The first match is stored in the controller field, so later calls skip the search. That field
// can hold any component, hence the cast on return: one that is not an IGoapController gives null.
IGoapController* GoapPlanner::Controller() {
    if (!controller)
        for (engine::Component* c : GetObject()->GetComponents<engine::Component>())
            if (dynamic_cast<IGoapController*>(c)) {
                controller = c;
                break;
            }
    return dynamic_cast<IGoapController*>(controller.Get());
}

WorldState* GoapPlanner::worldstate() const { return worldstateOwner_ ? worldstate_ : nullptr; }

void GoapPlanner::EnsureStartNode() {
    if (startNode) return;
    auto* node = GetObject()->AddComponent<PlannerNode>();
    node->nodeName = "InitialStateAction";
    startNode = node;
}

// ---------------------------------------------------------------------------
// planning

bool GoapPlanner::CalculateNewPlan() {
    IGoapController* driver = Controller();
    EnsureStartNode();
    // The goals chosen before outlive this planning's own interruption, so
    // that a goal may rank itself by them (an emote is not chosen twice running).
    previousGoals.swap(keptGoals_);
    InterruptAll(true);
    previousGoals.swap(keptGoals_);
    // InterruptAll stops the routines before it interrupts the action, so this second stop catches
    // any that the interruption itself started.
    StopAllRoutines();
    onNewPlanInitEvent.Invoke(this);
    isCalculatingNewPlan = true;
    if (!driver) {
        isCalculatingNewPlan = false;
        return false;
    }
    // Comes before the goals, because they are tested against the start node, which takes its
    // facts from the world state here.
    CheckWorldState();
    SelectNewGoal();
    if (currentGoal) {
        ClearTemporaryNodes();
        UpdateActionsList();
        InitActionNodes();
        GenerateMap();
        CalculatePlan();
        isCalculatingNewPlan = false;
        // True tells that a goal was chosen, not that a plan exists: a failed search has been
        // reported through OnPlanFailed by now.
        return true;
    }
    if (selectedActions.empty()) {
        // No goal: the forced reflexes are armed all the same.
        UpdateActionsList();
        InitActionNodes();
    }
    isCalculatingNewPlan = false;
    return false;
}

void GoapPlanner::StopListeningToWorldState() {
    // worldstate() answers null once the owner is gone, so the listener is removed only from a
    // state that still exists.
    if (WorldState* old = worldstate()) old->onUpdate.Remove(this, &GoapPlanner::OnWorldStateUpdate);
    worldstate_ = nullptr;
    worldstateOwner_.Reset(nullptr);
}

void GoapPlanner::CheckWorldState() {
    StopListeningToWorldState();
    IGoapController* driver = Controller();
    if (!driver) return;
    WorldState& state = driver->WorldState();
    engine::Trackable* owner = driver->WorldStateOwner();
    worldstate_ = &state;
    // A driver that names no owner is taken to hold the state itself, so the controller's lifetime
    // stands in for it.
    worldstateOwner_.Reset(owner ? owner : controller.Get());
    state.onUpdate.Add(this, &GoapPlanner::OnWorldStateUpdate);
    // Used without a null test: EnsureStartNode must have run before, as it does in
    // CalculateNewPlan.
    PlannerNode* start = startNode.Get();
    start->effects = state;
    // By index: a hook may add to the lists it is called from.
    for (size_t i = 0; i < actions->size(); ++i)
        if (PlannerAction* action = (*actions)[i].Get()) action->UpdateStartNodeState(start->effects, *this);
    for (size_t i = 0; i < moves->size(); ++i)
        if (PlannerMove* move = (*moves)[i].Get()) move->UpdateStartNodeState(start->effects, *this);
}

void GoapPlanner::OnWorldStateUpdate(WorldState*) { onWorldStateChangeEvent.Invoke(this); }

void GoapPlanner::UpdateGoalsList() {
    queuedGoals.Clear();
    PlannerNode* start = startNode.Get();
    start->Init(*this);
    // Fills the list itself, so planners that share it get these goals as well.
    if (goals->empty())
        for (PlannerGoal* g : GetObject()->GetComponents<PlannerGoal>()) goals->emplace_back(g);
    for (const engine::Ref<PlannerGoal>& ref : *goals) {
        PlannerGoal* goal = ref.Get();
        // The object's own flag: a variant template's goals sit under an inactive container.
        if (!goal || !goal->GetObject()->ActiveSelf() || !goal->IsEnabled()) continue;
        // Init runs before the precondition and the connection are tested, so both see the goal as
        // set up for this planning. The key falls as the priority rises: priority 80 gives key 20,
        // priority 30 gives key 70.
        goal->Init(*this);
        if (goal->CheckProceduralPrecondition(*this) && start->ConnectedToNode(*goal))
            queuedGoals.Enqueue(goal, 100 - goal->CurrentPriority(*this));
    }
}

void GoapPlanner::SelectNewGoal() {
    UpdateGoalsList();
    IGoapController* driver = Controller();
    currentGoal = driver ? driver->NextGoal() : nullptr;
    // Entered after the ranking, so while goals rank themselves GetLastGoal still names the
    // earlier choice. A planning without a goal enters a null, which GetLastGoal then returns.
    previousGoals.insert(previousGoals.begin(), currentGoal);
    // Keeps the history shorter than the goals list: with three goals, the third entry is dropped
    // at once and two remain. With a single goal nothing is remembered, so that goal never sees
    // itself as the last one.
    if (previousGoals.size() >= goals->size()) previousGoals.pop_back();
}

void GoapPlanner::ClearTemporaryNodes() {
    for (PlannerNode* n : GetObject()->GetComponents<PlannerNode>())
        if (n->temporary && !Holds(temporaries, n)) temporaries.emplace_back(n);
    // Go-to nodes stay as spares for this planning's go-to nodes (AsGoToNode
    // sets every field again): a planning then adds and removes no component.
    // Any other temporary goes.
    engine::World* world = GetWorld();
    std::erase_if(temporaries, [&](const engine::Ref<PlannerNode>& ref) {
        PlannerNode* n = ref.Get();
        // A node that is gone or sits on another object is dropped from the list but not
        // destroyed, since it is not this planner's to remove.
        if (!n || n->GetObject() != GetObject()) return true;
        if (dynamic_cast<PlannerMove*>(n)) return false;
        if (world) world->Destroy(n);
        return true;
    });
}

void GoapPlanner::UpdateActionsList() {
    selectedActions.clear();
    PlannerGoal* goal = currentGoal.Get();
    for (const engine::Ref<PlannerAction>& ref : *actions) {
        PlannerAction* action = ref.Get();
        if (!action || !action->IsEnabled()) continue;
        // With actions A, B and C, C a forced reflex and a goal that can use just A, the selection
        // is A and C. If the goal lists no usable nodes, A, B and C are all taken; without a goal,
        // C alone. A forced reflex must also be in the actions list, as that is the list walked
        // here.
        if (Holds(*forcedReflexes, action) ||
            (goal && (goal->usableNodes.empty() || Holds(goal->usableNodes, action))))
            selectedActions.emplace_back(action);
    }
}

void GoapPlanner::InitActionNodes() {
    extraNodes.clear();
    // The nodes selected before the extra ones, by index: Init may reach back into the planner.
    const size_t selected = selectedActions.size();
    for (size_t i = 0; i < selected && i < selectedActions.size(); ++i) {
        PlannerNode* node = selectedActions[i].Get();
        if (!node) continue;
        node->Init(*this);
        // Enabled is asked after Init, because Init may have switched the node off.
        if (node->IsEnabled())
            for (PlannerNode* extra : node->ExtraNodes(*this)) extraNodes.push_back(extra);
    }
    // Joined after the loop, so extra nodes are not initialised here and bring no extras of their
    // own.
    for (PlannerNode* extra : extraNodes)
        if (!Holds(selectedActions, extra)) selectedActions.emplace_back(extra);
    extraNodes.clear();
}

// Reflexes stay out because they push themselves into a plan instead of being planned. Start node
// and goal go in without a test, as they are the two ends of the search.
void GoapPlanner::GenerateMap() {
    map.Clear();
    for (const engine::Ref<PlannerNode>& ref : selectedActions)
        if (PlannerNode* node = ref.Get(); node && node->IsEnabled() && !node->isReflex && node->CheckProceduralPrecondition(*this))
            map.Add(node);
    map.Add(startNode.Get());
    map.Add(currentGoal.Get());
    if (AStarManager* debug = AStarPlanner::Debug()) {
        std::string line = "Map Generated (" + std::to_string(map.size()) + ") List : ";
        for (IAStarNode* n : map) line += n->NodeText() + " ";
        debug->Log(line);
    }
}

void GoapPlanner::CalculatePlan() {
    // On an inactive object no search runs, so the driver hears neither success nor failure.
    if (!GetObject()->ActiveInHierarchy()) return;
    StopAStarCoroutine();
    // The search runs whole inside this call and reports before it returns.
    aStar->CalculateShortestPath(startNode.Get(), currentGoal.Get(), map,
                                 [this](AStar& search, bool found, const std::vector<IAStarNode*>&) { OnAStarProcessDone(search, found); });
}

void GoapPlanner::StopAStarCoroutine() {
    // Searches finish inside the call that starts them: there is never one to stop
    // between frames. Kept as the planner's one place to stop a search.
}

void GoapPlanner::OnAStarProcessDone(AStar&, bool success) {
    IGoapController* driver = Controller();
    if (!aStar || !driver) return;
    if (!success) {
        // The old plan goes before the driver is told, so HasAPlan is already false inside
        // OnPlanFailed.
        plan.clear();
        driver->OnPlanFailed(currentGoal.Get());
        return;
    }
    plan.clear();
    // The search's raw pointers become Refs here, so a node destroyed before its turn reads as
    // null and can be skipped.
    for (PlannerNode* n : aStar->plan) plan.emplace_back(n);
    PlannerGoal* goal = currentGoal.Get();
    // A range of (0, 0) hands the plan over inside this call. A range of (1, 3) waits between 1
    // and 3 s, and an interruption in that time stops the routine, so the plan is not handed over.
    if (!goal || (goal->randomDelay.x == 0 && goal->randomDelay.y == 0)) {
        driver->OnPlanFound(goal, plan);
        return;
    }
    actionDelayRoutine = StartRoutine(HandOverPlanAfter(Draw(goal->randomDelay)));
}

// The driver, the goal and the plan are read after the wait, so the driver gets them as they stand
// then.
engine::Routine GoapPlanner::HandOverPlanAfter(float delay) {
    co_await engine::WaitSeconds{delay};
    if (IGoapController* driver = Controller()) driver->OnPlanFound(currentGoal.Get(), plan);
}

// ---------------------------------------------------------------------------
// performing

bool GoapPlanner::PerformPlan() {
    if (plan.empty()) return false;
    SelectNextActionFromPlan();
    return true;
}

// With plan [A, B], finishing A removes it and makes B current; finishing B leaves the plan empty
// and the goal is reached.
void GoapPlanner::SelectNextActionFromPlan() {
    RemoveCurrentAction();
    // Nodes destroyed since the planning (their object went) are skipped.
    while (!plan.empty() && !plan.front()) plan.erase(plan.begin());
    if (plan.empty()) {
        // Cleared before the report, so IsPerforming is false when the driver hears of the goal
        // and may plan again.
        currentAction.Reset(nullptr);
        OnGoalReached();
        return;
    }
    currentAction = plan.front();
    currentActionDelay = Draw(currentAction->randomDelay);
    PerformCurrentAction();
}

void GoapPlanner::PerformCurrentAction() {
    PlannerNode* action = currentAction.Get();
    if (!action) return;
    // Without a delay the node performs inside this call. If it also reports done at once, the
    // next node is selected before this call returns, so callers must not count on currentAction
    // being the same afterwards.
    if (currentActionDelay <= 0) {
        action->Perform(*this);
        return;
    }
    performRoutine = StartRoutine(PerformAfterDelay());
}

// With a delay of 0.05 s and frames of 0.02 s, the count goes to 0.03, 0.01 and -0.01, with a wait
// after each step, and the node performs after the third wait. The action is read again at the end
// rather than kept across the waits.
engine::Routine GoapPlanner::PerformAfterDelay() {
    while (currentActionDelay > 0) {
        currentActionDelay -= engine::Time::DeltaTime();
        co_await engine::EndOfFrame{};
    }
    if (PlannerNode* action = currentAction.Get()) action->Perform(*this);
}

// Takes the node out of the plan but leaves currentAction pointing at it. A temporary node on this
// object joins the spares, where GetTemporaryNode can find it again.
void GoapPlanner::RemoveCurrentAction() {
    PlannerNode* action = currentAction.Get();
    if (!action) return;
    EraseFirst(plan, action);
    if (action->temporary && action->GetObject() == GetObject() && !Holds(temporaries, action)) temporaries.emplace_back(action);
}

void GoapPlanner::LogNotCurrent(const char* what, PlannerNode* action) {
    PlannerNode* current = currentAction.Get();
    engine::Log::Warning(std::string(what) + (action ? action->nodeName : std::string()) +
                         "  current action: " + (current ? current->nodeName : std::string()));
}

void GoapPlanner::OnActionDone(PlannerNode* action) {
    // Reports can arrive late, from a node that was interrupted or replaced. Acting on one would
    // skip the node now being performed.
    if (!action || action != currentAction.Get()) return LogNotCurrent("Action done - not current action:", action);
    SelectNextActionFromPlan();
}

void GoapPlanner::OnActionFail(PlannerNode* action) {
    if (!action || action != currentAction.Get()) return LogNotCurrent("Action fail - not current action:", action);
    // Just the failed node leaves the plan; what happens to the rest is up to the driver in
    // OnPlanAborted.
    RemoveCurrentAction();
    if (IGoapController* driver = Controller()) driver->OnPlanAborted(action);
}

void GoapPlanner::OnGoalReached() {
    RemoveCurrentAction();
    if (IGoapController* driver = Controller()) driver->OnGoalReached();
}

void GoapPlanner::ClearPlan() {
    // Must come before the reset below, because the interruption works on currentAction.
    InterruptCurrentAction(true);
    currentAction.Reset(nullptr);
    plan.clear();
}

void GoapPlanner::InterruptAll(bool interruptReflexes) {
    previousGoals.clear();
    if (isCalculatingNewPlan) StopAStarCoroutine();
    // Reflexes are found through selectedActions, so they have to be stopped before that list is
    // cleared at the end. Walked by index, since StopReflex is given the planner and may change
    // the list.
    if (interruptReflexes)
        for (size_t i = 0; i < selectedActions.size(); ++i)
            if (PlannerNode* node = selectedActions[i].Get(); node && node->isReflex) node->StopReflex(*this);
    InterruptCurrentAction(true);
    selectedActions.clear();
}

bool GoapPlanner::InterruptCurrentAction(bool force) {
    // Ends more than the action's own routines: a plan waiting to be handed over, a node waiting
    // out its delay and the reflex poll stop as well.
    StopAllRoutines();
    PlannerNode* action = currentAction.Get();
    if (!action) return true;
    if (action->isReflex) {
        // Never interrupted (it keeps watching), but what it started ends: a
        // blink left running would report to the next plan and fight its move for the mover.
        action->EndPerforming(*this);
        return true;
    }
    // The action has the last word and may refuse when force is false, which PushAction relies on.
    return action->Interrupt(*this, force);
}

void GoapPlanner::PushAction(PlannerNode* node) {
    if (!node) return;
    if (currentAction && !InterruptCurrentAction(false)) return;
    plan.insert(plan.begin(), engine::Ref<PlannerNode>(node));
    // Clearing currentAction keeps the interrupted node in the plan, as SelectNextActionFromPlan
    // would otherwise remove it as finished. Pushing R while A of [A, B] is performing gives [R,
    // A, B], so A is performed anew after R.
    currentAction.Reset(nullptr);
    SelectNextActionFromPlan();
}

// ---------------------------------------------------------------------------
// reflexes

void GoapPlanner::AddToActiveReflexes(PlannerNode* reflex) {
    // A reflex entered twice would be checked twice in each round of the poll.
    if (!reflex || Holds(activeReflexes, reflex)) return;
    activeReflexes.emplace_back(reflex);
    if (reflexPollingStarted || !IsActiveAndEnabled()) return;
    reflexRoutine = StartRoutine(CheckReflexes());
    reflexPollingStarted = static_cast<bool>(reflexRoutine);
}

void GoapPlanner::RemoveFromActiveReflexes(PlannerNode* reflex) {
    EraseFirst(activeReflexes, reflex);
    if (activeReflexes.empty() && reflexRoutine) StopRoutine(reflexRoutine);
}

// Checks one reflex per wait and shares the quarter second among them: five reflexes are checked
// 0.05 s apart, so each still gets its turn about every 0.25 s.
engine::Routine GoapPlanner::CheckReflexes() {
    size_t index = static_cast<size_t>(-1);  // before the first entry
    while (!activeReflexes.empty()) {
        co_await engine::WaitRealSeconds{0.25f / static_cast<float>(activeReflexes.size())};
        // The list can change during the wait, so it is tested again before it is indexed.
        if (activeReflexes.empty()) break;
        // From the start value, adding 1 wraps to 0, the first entry. With three entries, index 2
        // goes back to 0, and an index left too high by a shrunken list does the same.
        index = index + 1 >= activeReflexes.size() ? 0 : index + 1;
        if (PlannerNode* reflex = activeReflexes[index].Get()) reflex->CheckIfReflexMustBePerformed(*this);
    }
}

// ---------------------------------------------------------------------------
// nodes

PlannerNode* GoapPlanner::GetTemporaryNode(const engine::TypeInfo& type) {
    for (auto it = temporaries.begin(); it != temporaries.end(); ++it) {
        PlannerNode* n = it->Get();
        // The type must match exactly, so a spare of a derived class is not handed out for its
        // base.
        if (n && n->GetObject() == GetObject() && engine::Types::Of(*n) == &type) {
            // Taken off the spares, so the same node cannot be given out twice in one planning.
            temporaries.erase(it);
            return n;
        }
    }
    const engine::TypeInfo* nodeType = engine::Types::Find(typeid(PlannerNode));
    // Tested before anything is created, so a type that is not a node, or one without a factory,
    // adds no component.
    if (!nodeType || !type.IsA(*nodeType) || !type.factory) return nullptr;
    return dynamic_cast<PlannerNode*>(GetObject()->AddComponent(type.factory()));
}

PlannerGoal* GoapPlanner::GetLastGoal() const { return previousGoals.empty() ? nullptr : previousGoals.front().Get(); }

// Replaces the pointers, not the contents, so a later addition to one of these lists shows in both
// planners. Shared ownership keeps the lists alive whichever planner goes first.
void GoapPlanner::ImportActionsAndGoalsFrom(GoapPlanner& other) {
    actions = other.actions;
    forcedReflexes = other.forcedReflexes;
    moves = other.moves;
    goals = other.goals;
}

}  // namespace morvex
