#pragma once
// PlannerNode: one vertex of a planner's search (GoapPlanner.h) and the base
// of everything a monster can do (PlannerAction), move with (PlannerMove) or
// want (PlannerGoal). A component on the entity's object, or on the variant
// template whose lists the entity's planner shares; by itself it is also the
// planner's start node ("InitialStateAction").
//
// A node N may follow a node M when the facts reached at M satisfy N's
// preconditions (a goal: its desired facts). The facts reached at a node are
// the effects of its search path laid over each other, start first.
//
// Random draws (costs, delays, priorities) come from engine::Random::Global().
// The working fields (currentWorldState, neighbors, path) are never
// registered, so copies and clones never carry search state.
//
// Reflexes (isReflex) never enter a search: once initialised they watch the
// planner's world state and push themselves in front of the plan when their
// preconditions hold.

#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/Type.h"
#include "game/ai/AStar.h"
#include "game/ai/WorldState.h"
#include "game/base/ExtendedBehaviour.h"

namespace engine {
class Object;
}

namespace morvex {

class GoapPlanner;

class PlannerNode : public ExtendedBehaviour, public IAStarNode {
public:
    // authored ------------------------------------------------------------------
    std::string nodeName = "Action";
    WorldState preconditions;  // a goal: when it applies
    WorldState effects;        // a goal: the desired facts
    float cost = 1;
    bool temporary = false;  // made for a planning; at the next one a go-to node serves again, others are destroyed
    float minRange = 0;
    float maxRange = 1;
    bool mustBeInTargetRange = false;
    bool isReflex = false;
    bool interruptible = true;
    engine::Vector2 randomDelay{0, 0};  // seconds, x least, y greatest
    engine::Ref<engine::Object> target;  // null: the entity's current target (entity actions)

    virtual std::string ToString() const { return nodeName; }

    // search-node interface ---------------------------------------------------------
    // The node's object's serial, as text: nodes on one object share it.
    std::string GetID() const override;
    std::string NodeText() const override { return nodeName; }
    // The component is enabled.
    bool NodeIsOpen(AStar& search, const AStar::NodeProperty* parent) override;
    // cost plus a fresh draw in [-0.5, 0.5].
    float Cost(AStar& search, const AStar::NodeProperty* parent) override;
    float Heuristic(AStar& search, const AStar::NodeProperty* parentProperty, IAStarNode* destination) override;
    // Every other map node this node connects to, with the facts reached
    // along the search's current path to it.
    const std::vector<IAStarNode*>& Neighbors(AStar& search, const AStar::NodeProperty* currentProperty,
                                              const NodeSet& nodes) override;
    engine::Trackable* Tracked() override { return this; }

    // planning hooks -------------------------------------------------------------------
    // Lets a node write facts into the start state of a planning.
    virtual void UpdateStartNodeState(WorldState& startNodeState, GoapPlanner& planner);
    // Further nodes this node brings into a planning (go-to nodes).
    virtual std::vector<PlannerNode*> ExtraNodes(GoapPlanner& planner);
    virtual bool ConnectedToNode(PlannerNode& node);
    // Expanded in the search under way: the facts reached here against the
    // other's connecting facts; else this node's effects against its preconditions.
    virtual int NumberOfMismatchesWith(PlannerNode& action);
    virtual const WorldState& WorldStateToConnectWith() const { return preconditions; }
    // The effects of the path from the start (WorldStateToMergeWith of each
    // node, this one last) laid over each other, as MergeWorldStateWith would
    // chain them, into the reused currentWorldState.
    virtual void CalculateCurrentWorldState(const AStar::NodeProperty* parentProperty);
    virtual WorldState MergeWorldStateWith(const WorldState& worldState);
    virtual const WorldState& WorldStateToMergeWith() const { return effects; }
    // Clears the search state; a reflex starts watching.
    virtual void Init(GoapPlanner& planner);
    virtual bool CheckProceduralPrecondition(GoapPlanner& planner);
    // Reports itself done at once.
    virtual void Perform(GoapPlanner& planner);
    // False, changing nothing, for a node that is not interruptible without
    // force; else stops the node's routines, what it started (EndPerforming)
    // and its reflex watch.
    virtual bool Interrupt(GoapPlanner& planner, bool force = false);
    // Ends what a performance started for the planner's entity (a skill, a
    // listener), so nothing reports to a plan that moved on. A reflex that is
    // planned over or replaced gets only this: it keeps watching.
    virtual void EndPerforming(GoapPlanner&) {}
    virtual engine::Object* Target(GoapPlanner& planner);
    // Between the planner's object and the target; 0 without a target.
    virtual float DistanceBetween(GoapPlanner& planner, engine::Object* to);

    // helpers ----------------------------------------------------------------------------
    // The nodes from the search's start to the record's node; empty for none.
    const std::vector<PlannerNode*>& GetPathFrom(const AStar::NodeProperty* parentProperty);
    const WorldState& GetCurrentWorldState(const AStar::NodeProperty* parentProperty);
    bool HasCurrentWorldState() const { return hasCurrentWorldState; }
    // Within [minRange, maxRange] of the target, 0.1 of tolerance at both ends;
    // always true without mustBeInTargetRange.
    bool IsInRange(GoapPlanner& planner, bool includingMinRange = true);

    // reflexes ---------------------------------------------------------------------------
    void StartReflex(GoapPlanner& planner);
    void StopReflex(GoapPlanner& planner);
    void OnPlannerWorldStateChanged(GoapPlanner* planner);
    void CheckIfReflexMustBePerformed(GoapPlanner& planner);

    // The planner a search belongs to, or null for a search of another kind.
    static GoapPlanner* PlannerOf(AStar& search);

    static void Describe(engine::TypeBuilder<PlannerNode>& t);

protected:
    // working state of the search under way -----------------------------------------------
    WorldState currentWorldState;
    bool hasCurrentWorldState = false;
    std::vector<IAStarNode*> neighbors;
    std::vector<PlannerNode*> path;
};

}  // namespace morvex
