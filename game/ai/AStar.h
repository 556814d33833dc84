#pragma once
// AStar: the one shortest-path search of the game, over abstract nodes
// (IAStarNode) so that it serves the waypoint graph (NavPoint) and the
// planner's action graph alike. A search runs to its end inside the call
// that starts it and reports through its callback before that call returns.
//
// Determinism: every set the search keeps iterates in insertion order, never
// in pointer order, and equal priorities leave the queue first in, first out,
// so the same graph gives the same path from run to run.
//
// Bounds: a step cost below 0 counts as 0, and a search that has expanded
// more than 64 x the size of its node set fails (logging its ends), so no
// graph makes a search run without end.
//
// The found path runs from the target back to the start; callers that want
// walking order pass the destination as the start. `path` and `failedPath`
// are reused by the next search of the same object.

#include <any>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "game/base/PriorityQueue.h"

namespace morvex {

class AStar;
class IAStarNode;

// A hash from node to a small index, flat and reused (no allocation once
// grown). Internal to the search and the node sets.
class NodeIndex {
public:
    // The index stored for the node, or -1.
    int32_t Find(const IAStarNode* node) const;
    // Stores the index for a node not yet present.
    void Insert(const IAStarNode* node, int32_t index);
    void Set(const IAStarNode* node, int32_t index);
    void Clear();
    size_t Size() const { return size_; }

private:
    size_t Slot(const IAStarNode* node) const;
    void Grow();

    struct Entry {
        const IAStarNode* node = nullptr;
        int32_t index = -1;
    };
    std::vector<Entry> entries_;
    size_t size_ = 0;
};

// A set of nodes that iterates in insertion order.
class NodeSet {
public:
    // False when the node was already there.
    bool Add(IAStarNode* node);
    bool Contains(const IAStarNode* node) const { return index_.Find(node) >= 0; }
    void Clear();
    size_t size() const { return order_.size(); }
    bool empty() const { return order_.empty(); }
    auto begin() const { return order_.begin(); }
    auto end() const { return order_.end(); }
    const std::vector<IAStarNode*>& Nodes() const { return order_; }

private:
    std::vector<IAStarNode*> order_;
    NodeIndex index_;
};

class AStar {
public:
    // One node the search has reached: how, at what cost, with what priority.
    struct NodeProperty {
        IAStarNode* node = nullptr;
        const NodeProperty* parent = nullptr;  // none for the start
        float totalcost = 0;                   // from the start
        float force = 0;                       // totalcost + heuristic: the priority
        std::any extra;
        // "[Node N parent = P force = F] "
        std::string ToString() const;
    };
    using Callback = std::function<void(AStar& search, bool found, const std::vector<IAStarNode*>& path)>;

    AStar();
    virtual ~AStar();
    AStar(const AStar&) = delete;
    AStar& operator=(const AStar&) = delete;

    // state ----------------------------------------------------------------------
    std::vector<IAStarNode*> path;
    std::any data;  // the user's value
    bool cachePaths = false;  // store found paths in AStarManager
    std::vector<IAStarNode*> failedPath;
    NodeSet map;  // the nodes this search may enter: a copy of the caller's
    IAStarNode* startNode = nullptr;
    IAStarNode* targetNode = nullptr;
    IAStarNode* currentNode = nullptr;
    const NodeProperty* currentProperty = nullptr;
    Callback callback;

    // searching ------------------------------------------------------------------
    // The search as a routine for the caller to start on one of its
    // components; it runs whole in its first step.
    engine::Routine CalculateShortestPathRoutine(IAStarNode* start, IAStarNode* target, NodeSet nodes, Callback done);
    // The same search, run at once.
    void CalculateShortestPath(IAStarNode* start, IAStarNode* target, const NodeSet& nodes, Callback done);

    // What the search has reached: the latest property of a node, or none.
    const NodeProperty* PropertyOf(const IAStarNode* node) const;
    bool InOpenList(const IAStarNode* node) const;
    bool InClosedList(const IAStarNode* node) const;
    // Nodes expanded, in the order they were first expanded.
    const std::vector<IAStarNode*>& ClosedList() const { return closedOrder_; }
    int Expansions() const { return expansions_; }
    // Each search started anywhere gets a new number (graphs key caches on it).
    uint64_t SearchNumber() const { return searchNumber_; }

    // One debug line of every node's property, in the order nodes were reached.
    void OutputProperties() const;

protected:
    // steps, in slot order; the planner's search overrides some -------------------
    virtual void InitNewProcess();
    virtual void SaveParameters(IAStarNode* start, IAStarNode* target, const NodeSet& nodes, Callback done);
    virtual void ResetLists();
    virtual void AddStartNodeToOpenList();
    virtual bool OpenListIsNotEmpty() const;
    virtual void RetrieveNextNodeAndMoveToCloseList();
    virtual bool NodeIsNotTarget() const;
    virtual bool ReachedTarget() const;
    virtual const std::vector<IAStarNode*>& CurrentNodeNeighbors();
    virtual void ProcessNeighbor(IAStarNode* neighbor);
    virtual bool NeighborCanBeProcessed(IAStarNode* neighbor);
    virtual void RebuildPath();

    // helpers for the steps ------------------------------------------------------
    // A new property record, valid until the next search of this object.
    NodeProperty* NewProperty(IAStarNode* node, const NodeProperty* parent, float totalcost, float force, std::any extra);
    // Records the node's latest property; false when it had none before.
    bool SetProperty(IAStarNode* node, NodeProperty* property);
    void Queue(IAStarNode* node, float priority);
    void Requeue(IAStarNode* node, float oldPriority, float newPriority);
    // Walks the parents from `last` into `out`.
    static void Rebuild(const NodeProperty* last, std::vector<IAStarNode*>& out);

    PriorityQueue<float, IAStarNode*> queueList;

private:
    void RunSearch();
    void Finish(bool found);

    struct Reached {
        NodeProperty* property = nullptr;
        bool open = false;
        bool closed = false;
    };
    std::vector<Reached> reached_;
    std::vector<IAStarNode*> reachedOrder_;
    NodeIndex reachedIndex_;
    std::vector<IAStarNode*> closedOrder_;
    // property records in chunks that keep their addresses while the search grows
    std::vector<std::unique_ptr<NodeProperty[]>> chunks_;
    size_t used_ = 0;
    int expansions_ = 0;
    uint64_t searchNumber_ = 0;
};

// A node of the search. Every call receives the running search; a parent or
// current property is none for the start.
class IAStarNode {
public:
    virtual ~IAStarNode() = default;
    // A text id, unique among the nodes of one graph (cache keys use it).
    virtual std::string GetID() const = 0;
    // The text a debug line shows for the node.
    virtual std::string NodeText() const { return GetID(); }
    virtual bool NodeIsOpen(AStar& search, const AStar::NodeProperty* parentProperty) = 0;
    // The cost of stepping onto this node from that parent.
    virtual float Cost(AStar& search, const AStar::NodeProperty* parentProperty) = 0;
    virtual float Heuristic(AStar& search, const AStar::NodeProperty* parentProperty, IAStarNode* target) = 0;
    // The nodes reachable in one step; the list lives in the node until its
    // next call.
    virtual const std::vector<IAStarNode*>& Neighbors(AStar& search, const AStar::NodeProperty* currentProperty,
                                                      const NodeSet& nodes) = 0;
    virtual std::any ExtraProperty(AStar&, const AStar::NodeProperty*) { return {}; }
    // The thing whose destruction ends the node (a component), so that a kept
    // path can tell a dead node.
    virtual engine::Trackable* Tracked() = 0;
};

}  // namespace morvex
