/*
 * Supplies the default behaviour of a planner's search nodes: which node may follow which, what a
 * step costs, and how a step is performed or interrupted. On expansion a node first rebuilds the
 * facts reached along its path, then compares them with what the other nodes ask for. Init must
 * clear that state between plannings, or old facts would decide the new connections. Reflexes take
 * another way in: they listen for changes of the world state and push themselves as the current
 * action.
 */
#include "game/ai/PlannerNode.h"

#include <algorithm>

#include <glm/geometric.hpp>

#include "engine/core/Fields.h"
#include "engine/core/Object.h"
#include "engine/core/Random.h"
#include "game/ai/AStarManager.h"
#include "game/ai/AStarPlanner.h"
#include "game/ai/GoapPlanner.h"

namespace morvex {

// A setting missing from this list would not reach go-to nodes, since PlannerMove::CopyFieldsTo
// copies registered fields only.
void PlannerNode::Describe(engine::TypeBuilder<PlannerNode>& t) {
    t.Base<ExtendedBehaviour>();
    t.Field("nodeName", &PlannerNode::nodeName);
    t.Field("preconditions", &PlannerNode::preconditions);
    t.Field("effects", &PlannerNode::effects);
    t.Field("cost", &PlannerNode::cost);
    t.Field("temporary", &PlannerNode::temporary);
    t.Field("minRange", &PlannerNode::minRange);
    t.Field("maxRange", &PlannerNode::maxRange);
    t.Field("mustBeInTargetRange", &PlannerNode::mustBeInTargetRange);
    t.Field("isReflex", &PlannerNode::isReflex);
    t.Field("interruptible", &PlannerNode::interruptible);
    t.Field("randomDelay", &PlannerNode::randomDelay);
    t.Field("target", &PlannerNode::target);
}

GoapPlanner* PlannerNode::PlannerOf(AStar& search) {
    auto* planned = dynamic_cast<AStarPlanner*>(&search);
    return planned ? planned->planner.Get() : nullptr;
}

// ---------------------------------------------------------------------------
// search-node interface

std::string PlannerNode::GetID() const { return std::to_string(GetObject() ? GetObject()->Serial() : 0); }

bool PlannerNode::NodeIsOpen(AStar&, const AStar::NodeProperty*) { return IsEnabled(); }

// Cost 1 gives 0.5 to 1.5, drawn again at each call, so plans of similar cost can change places
// from one planning to the next.
float PlannerNode::Cost(AStar&, const AStar::NodeProperty*) { return cost + engine::Random::Global().Range(-0.5f, 0.5f); }

float PlannerNode::Heuristic(AStar&, const AStar::NodeProperty*, IAStarNode* destination) {
    // A planner's search always heads for a goal, a planner node.
    return destination ? static_cast<float>(NumberOfMismatchesWith(*static_cast<PlannerNode*>(destination))) : 0.f;
}

const std::vector<IAStarNode*>& PlannerNode::Neighbors(AStar&, const AStar::NodeProperty* currentProperty, const NodeSet& nodes) {
    neighbors.clear();
    // This has to precede the loop, as ConnectedToNode reads the facts it builds. The path handed
    // over ends at the parent because CalculateCurrentWorldState lays this node's own facts on top
    // itself.
    CalculateCurrentWorldState(currentProperty ? currentProperty->parent : nullptr);
    AStarManager* debug = AStarPlanner::Debug();
    if (debug) {
        std::string line = "CurrentProperty : " + (currentProperty ? currentProperty->ToString() : std::string("none")) +
                           " Nodes (" + std::to_string(nodes.size()) + ") ";
        for (IAStarNode* n : nodes) line += n->NodeText() + ", ";
        debug->Log(line);
    }
    for (IAStarNode* n : nodes) {
        if (n == this) continue;
        // Every node of a planner's map is a planner node.
        auto* node = static_cast<PlannerNode*>(n);
        if (ConnectedToNode(*node)) neighbors.push_back(n);
    }
    return neighbors;
}

// ---------------------------------------------------------------------------
// planning hooks

void PlannerNode::UpdateStartNodeState(WorldState&, GoapPlanner&) {}

std::vector<PlannerNode*> PlannerNode::ExtraNodes(GoapPlanner&) { return {}; }

bool PlannerNode::ConnectedToNode(PlannerNode& node) {
    int mismatches = NumberOfMismatchesWith(node);
    if (AStarManager* debug = AStarPlanner::Debug())
        debug->Log("<color=yellow>" + nodeName + (mismatches == 0 ? " is " : " is not ") + " connected to " + node.nodeName +
                   " (mismatches : " + std::to_string(mismatches) + "</color>");
    return mismatches == 0;
}

// The first branch sees the whole path, the second this node alone. If an earlier step gave A and
// this one gives B, a node that needs both has no mismatch once this node is expanded, but one
// mismatch by effects alone.
int PlannerNode::NumberOfMismatchesWith(PlannerNode& action) {
    if (hasCurrentWorldState) return currentWorldState.NumberOfMismatches(action.WorldStateToConnectWith());
    return effects.NumberOfMismatches(action.preconditions);
}

namespace {
// `over` laid over `facts` in place, as WorldState::MergeWith orders them: the
// facts whose key `over` lacks, then all of `over`'s. The buffer keeps its
// storage from one expansion to the next.
void LayOver(WorldState& facts, const WorldState& over) {
    // Old facts must go before the new ones are added, or a key could stand with two values.
    // Laying B = false over A = true, B = true leaves A = true, B = false.
    for (const std::string& key : over.Keys())
        while (facts.HasKey(key)) facts.Remove(key);
    for (const WorldState::Fact& f : over.Facts()) facts.Add(f);
}
}  // namespace

void PlannerNode::CalculateCurrentWorldState(const AStar::NodeProperty* parentProperty) {
    static const WorldState none;
    currentWorldState = none;  // emptied, its storage kept
    // Built from the start at each call, because the facts depend on the parent record passed in.
    // A later step overrides an earlier one on the same key, so the order of the path matters.
    for (PlannerNode* n : GetPathFrom(parentProperty)) LayOver(currentWorldState, n->WorldStateToMergeWith());
    LayOver(currentWorldState, WorldStateToMergeWith());
    hasCurrentWorldState = true;
    if (AStarManager* debug = AStarPlanner::Debug())
        debug->Log("Current World State at " + nodeName + ": " + currentWorldState.ToString());
}

WorldState PlannerNode::MergeWorldStateWith(const WorldState& worldState) { return worldState.MergeWith(WorldStateToMergeWith()); }

void PlannerNode::Init(GoapPlanner& planner) {
    currentWorldState = WorldState();
    // Until the next expansion, NumberOfMismatchesWith falls back to the plain effects.
    hasCurrentWorldState = false;
    if (isReflex) StartReflex(planner);
}

bool PlannerNode::CheckProceduralPrecondition(GoapPlanner&) { return true; }

void PlannerNode::Perform(GoapPlanner& planner) { planner.OnActionDone(this); }

bool PlannerNode::Interrupt(GoapPlanner& planner, bool force) {
    // The refusal stands before any change, so a caller that gets false still has a running
    // action.
    if (!interruptible && !force) return false;
    StopAllRoutines();
    EndPerforming(planner);
    if (isReflex) StopReflex(planner);
    return true;
}

engine::Object* PlannerNode::Target(GoapPlanner&) { return target.Get(); }

float PlannerNode::DistanceBetween(GoapPlanner& planner, engine::Object* to) {
    if (!to || !planner.GetObject()) return 0;
    return glm::distance(planner.GetTransform().Position(), to->GetTransform().Position());
}

// ---------------------------------------------------------------------------
// helpers

const std::vector<PlannerNode*>& PlannerNode::GetPathFrom(const AStar::NodeProperty* parentProperty) {
    path.clear();
    // The parent links lead from the record back to the start, hence the reversal below. The
    // returned list is the reused member, and the next call overwrites it.
    for (const AStar::NodeProperty* p = parentProperty; p; p = p->parent) path.push_back(static_cast<PlannerNode*>(p->node));
    std::reverse(path.begin(), path.end());
    return path;
}

const WorldState& PlannerNode::GetCurrentWorldState(const AStar::NodeProperty* parentProperty) {
    CalculateCurrentWorldState(parentProperty);
    return currentWorldState;
}

bool PlannerNode::IsInRange(GoapPlanner& planner, bool includingMinRange) {
    if (!mustBeInTargetRange) return true;
    float d = DistanceBetween(planner, Target(planner));
    // With minRange 2 and maxRange 5, distances from 1.9 to 5.1 pass; without the lower check,
    // anything up to 5.1 does. A missing target counts as distance 0, which fails the lower check
    // once minRange exceeds 0.1.
    if (includingMinRange && minRange > d + 0.1f) return false;
    return maxRange >= d - 0.1f;
}

// ---------------------------------------------------------------------------
// reflexes

void PlannerNode::StartReflex(GoapPlanner& planner) {
    planner.AddToActiveReflexes(this);
    // Remove first: starting twice watches once.
    planner.onWorldStateChangeEvent.Remove(this, &PlannerNode::OnPlannerWorldStateChanged);
    planner.onWorldStateChangeEvent.Add(this, &PlannerNode::OnPlannerWorldStateChanged);
}

void PlannerNode::StopReflex(GoapPlanner& planner) {
    planner.RemoveFromActiveReflexes(this);
    planner.onWorldStateChangeEvent.Remove(this, &PlannerNode::OnPlannerWorldStateChanged);
}

void PlannerNode::OnPlannerWorldStateChanged(GoapPlanner* planner) {
    if (planner) CheckIfReflexMustBePerformed(*planner);
}

void PlannerNode::CheckIfReflexMustBePerformed(GoapPlanner& planner) {
    PlannerNode* current = planner.currentAction.Get();
    // The exact class is compared, not the instance, so another node of this class that is already
    // running also holds the reflex back.
    if (current && typeid(*current) == typeid(*this)) return;
    const WorldState* facts = planner.worldstate();
    if (!facts || !facts->Contains(preconditions)) return;
    if (!CheckProceduralPrecondition(planner)) return;
    if (current && !current->interruptible) return;
    // The current plan is interrupted only after the checks above have passed, so a reflex that is
    // turned down leaves it running. The push comes last, which keeps the reflex itself out of the
    // interruption.
    planner.InterruptAll(false);
    planner.PushAction(this);
}

}  // namespace morvex
