/*
 * Finds paths with a best-first search ordered by cost so far plus heuristic.
 * CalculateShortestPath stores the parameters, clears the previous state and runs the loop: take
 * the node with the best priority, stop if it is the target, otherwise offer its neighbours to
 * ProcessNeighbor. Each improvement makes a new property record linked to its parent's record, and
 * the result is read by walking those links back. reachedIndex_ maps a node to its slot in
 * reached_, which holds its latest record and its open and closed flags.
 */
#include "game/ai/AStar.h"

#include <algorithm>
#include <charconv>
#include <cstring>

#include "engine/core/Log.h"
#include "game/ai/AStarManager.h"

namespace morvex {

// ---------------------------------------------------------------------------
// NodeIndex and NodeSet

size_t NodeIndex::Slot(const IAStarNode* node) const {
    // Mixes the pointer's bits so that nodes at nearby addresses spread out. The mask stands in
    // for a modulo and needs a power-of-two table size, which Grow keeps by starting at 64 and
    // doubling.
    auto bits = reinterpret_cast<uintptr_t>(node);
    bits ^= bits >> 17;
    bits *= 0x9E3779B97F4A7C15ull;
    return static_cast<size_t>(bits >> 7) & (entries_.size() - 1);
}

int32_t NodeIndex::Find(const IAStarNode* node) const {
    // An empty table must be ruled out first, because size() - 1 would wrap round. The probe below
    // ends because Insert keeps at least half the slots empty, so a free one is always met.
    if (entries_.empty() || !node) return -1;
    for (size_t i = Slot(node);; i = (i + 1) & (entries_.size() - 1)) {
        if (entries_[i].node == node) return entries_[i].index;
        if (!entries_[i].node) return -1;
    }
}

void NodeIndex::Grow() {
    std::vector<Entry> old = std::move(entries_);
    entries_.assign(old.empty() ? 64 : old.size() * 2, Entry{});
    // Slots depend on the table size, so every entry is placed again. The count starts from zero
    // because Insert counts each one anew.
    size_ = 0;
    for (const Entry& e : old)
        if (e.node) Insert(e.node, e.index);
}

void NodeIndex::Insert(const IAStarNode* node, int32_t index) {
    // Keeps the table at most half full: 64 slots take 32 nodes, and the 33rd (66 > 64) doubles
    // the table to 128. The first insert into an empty table also grows it. No duplicate check is
    // made, so a node must be absent beforehand; Set is the call that handles both cases.
    if ((size_ + 1) * 2 > entries_.size()) Grow();
    size_t i = Slot(node);
    while (entries_[i].node) i = (i + 1) & (entries_.size() - 1);
    entries_[i] = {node, index};
    ++size_;
}

void NodeIndex::Set(const IAStarNode* node, int32_t index) {
    if (!entries_.empty()) {
        for (size_t i = Slot(node); entries_[i].node; i = (i + 1) & (entries_.size() - 1)) {
            if (entries_[i].node == node) {
                entries_[i].index = index;
                return;
            }
        }
    }
    Insert(node, index);
}

void NodeIndex::Clear() {
    if (size_ == 0) return;
    std::fill(entries_.begin(), entries_.end(), Entry{});
    size_ = 0;
}

bool NodeSet::Add(IAStarNode* node) {
    if (!node || Contains(node)) return false;
    // The stored index is the node's place in order_, so it must be taken before the push. Null
    // and repeated nodes were turned away above.
    index_.Insert(node, static_cast<int32_t>(order_.size()));
    order_.push_back(node);
    return true;
}

void NodeSet::Clear() {
    order_.clear();
    index_.Clear();
}

// ---------------------------------------------------------------------------
// properties

namespace {
constexpr size_t kChunk = 256;

std::string FloatText(float f) {
    char buf[32];
    auto r = std::to_chars(buf, buf + sizeof buf, f);
    // to_chars writes no terminating zero, so the text ends at r.ptr.
    return std::string(buf, r.ptr);
}
}  // namespace

std::string AStar::NodeProperty::ToString() const {
    std::string parentText = parent && parent->node ? parent->node->NodeText() : "none";
    return "[Node " + (node ? node->NodeText() : "none") + " parent = " + parentText + " force = " + FloatText(force) + "] ";
}

AStar::AStar() = default;
AStar::~AStar() = default;

AStar::NodeProperty* AStar::NewProperty(IAStarNode* node, const NodeProperty* parent, float totalcost, float force,
                                        std::any extra) {
    // Records fill fixed chunks: number 300 lies in chunk 1 at place 44. A chunk is added only
    // when all are full, and existing ones never move, so parent pointers stay valid.
    if (used_ == chunks_.size() * kChunk) chunks_.push_back(std::make_unique<NodeProperty[]>(kChunk));
    NodeProperty* p = &chunks_[used_ / kChunk][used_ % kChunk];
    ++used_;
    *p = NodeProperty{node, parent, totalcost, force, std::move(extra)};
    return p;
}

bool AStar::SetProperty(IAStarNode* node, NodeProperty* property) {
    int32_t i = reachedIndex_.Find(node);
    if (i >= 0) {
        // Only the record changes here; the open and closed flags keep their values.
        reached_[static_cast<size_t>(i)].property = property;
        return true;
    }
    reachedIndex_.Insert(node, static_cast<int32_t>(reached_.size()));
    reached_.push_back({property, false, false});
    reachedOrder_.push_back(node);
    return false;
}

const AStar::NodeProperty* AStar::PropertyOf(const IAStarNode* node) const {
    int32_t i = reachedIndex_.Find(node);
    return i < 0 ? nullptr : reached_[static_cast<size_t>(i)].property;
}

bool AStar::InOpenList(const IAStarNode* node) const {
    int32_t i = reachedIndex_.Find(node);
    return i >= 0 && reached_[static_cast<size_t>(i)].open;
}

bool AStar::InClosedList(const IAStarNode* node) const {
    int32_t i = reachedIndex_.Find(node);
    return i >= 0 && reached_[static_cast<size_t>(i)].closed;
}

void AStar::Queue(IAStarNode* node, float priority) {
    queueList.Enqueue(node, priority);
    // The open flag is set only for a node already recorded, so SetProperty has to come before
    // Queue.
    int32_t i = reachedIndex_.Find(node);
    if (i >= 0) reached_[static_cast<size_t>(i)].open = true;
}

void AStar::Requeue(IAStarNode* node, float oldPriority, float newPriority) {
    queueList.Replace(node, oldPriority, newPriority);
    int32_t i = reachedIndex_.Find(node);
    if (i >= 0) reached_[static_cast<size_t>(i)].open = true;
}

// ---------------------------------------------------------------------------
// the steps

void AStar::InitNewProcess() {
    path.clear();
    currentNode = nullptr;
    currentProperty = nullptr;
}

void AStar::SaveParameters(IAStarNode* start, IAStarNode* target, const NodeSet& nodes, Callback done) {
    startNode = start;
    targetNode = target;
    // When the caller passes this search's own map there is nothing to copy.
    if (&nodes != &map) map = nodes;
    callback = std::move(done);
}

void AStar::ResetLists() {
    queueList.Clear();
    reached_.clear();
    reachedOrder_.clear();
    reachedIndex_.Clear();
    closedOrder_.clear();
    // The chunks are kept for the next search, but the extra values are released now instead of
    // lingering until their records are overwritten.
    for (size_t i = 0; i < used_; ++i) chunks_[i / kChunk][i % kChunk].extra.reset();
    used_ = 0;
    expansions_ = 0;
    failedPath.clear();
}

void AStar::AddStartNodeToOpenList() {
    // The start needs no real priority, being alone in the queue. Its recorded force of 0 also
    // means that, with heuristics of 0 or more, no later way back to it counts as better.
    NodeProperty* p = NewProperty(startNode, nullptr, 0, 0, startNode->ExtraProperty(*this, nullptr));
    SetProperty(startNode, p);
    Queue(startNode, 0);
}

bool AStar::OpenListIsNotEmpty() const { return !queueList.IsEmpty(); }

void AStar::RetrieveNextNodeAndMoveToCloseList() {
    // The queue must not be empty here; the loop tests that first.
    currentNode = *queueList.Dequeue();
    int32_t i = reachedIndex_.Find(currentNode);
    Reached& r = reached_[static_cast<size_t>(i)];
    r.open = false;
    // A node that was improved after its expansion comes through here again, but is listed only
    // once.
    if (!r.closed) closedOrder_.push_back(currentNode);
    r.closed = true;
    currentProperty = r.property;
}

bool AStar::NodeIsNotTarget() const { return currentNode != targetNode; }
bool AStar::ReachedTarget() const { return currentNode == targetNode; }

const std::vector<IAStarNode*>& AStar::CurrentNodeNeighbors() { return currentNode->Neighbors(*this, currentProperty, map); }

bool AStar::NeighborCanBeProcessed(IAStarNode* neighbor) {
    // Membership is tested first, so nodes outside the map are never asked whether they are open.
    return map.Contains(neighbor) && neighbor->NodeIsOpen(*this, currentProperty);
}

void AStar::ProcessNeighbor(IAStarNode* neighbor) {
    // A negative step would let a cycle lower its cost for ever.
    float step = std::max(0.f, neighbor->Cost(*this, currentProperty));
    float g = currentProperty->totalcost + step;
    // With 3 spent so far, a step of 2 and a heuristic of 4, g is 5 and f is 9. That replaces an
    // earlier force of 10, but not one of 9: ties keep the way found first.
    float f = g + neighbor->Heuristic(*this, currentProperty, targetNode);
    int32_t i = reachedIndex_.Find(neighbor);
    if (i >= 0 && !(f < reached_[static_cast<size_t>(i)].property->force)) return;
    // The old record is left untouched because records of other nodes may name it as their parent.
    NodeProperty* p = NewProperty(neighbor, currentProperty, g, f, neighbor->ExtraProperty(*this, currentProperty));
    if (i >= 0) {
        Reached& r = reached_[static_cast<size_t>(i)];
        // The old force is passed to the queue, so this must run before r.property is replaced. A
        // closed node can return to the queue this way; its closed flag stays set.
        queueList.Replace(neighbor, r.property->force, f);
        r.property = p;
        r.open = true;
    } else {
        reachedIndex_.Insert(neighbor, static_cast<int32_t>(reached_.size()));
        reached_.push_back({p, true, false});
        reachedOrder_.push_back(neighbor);
        queueList.Enqueue(neighbor, f);
    }
}

void AStar::Rebuild(const NodeProperty* last, std::vector<IAStarNode*>& out) {
    out.clear();
    // The walk ends because a record's parent was made before it, so the links cannot form a loop.
    // Both end nodes are included.
    for (const NodeProperty* p = last; p; p = p->parent) out.push_back(p->node);
}

void AStar::RebuildPath() { Rebuild(currentProperty, path); }

// ---------------------------------------------------------------------------
// the search

void AStar::RunSearch() {
    static uint64_t searches = 0;
    // The counter is shared by all AStar objects, so two searches never carry the same number,
    // whichever object ran them.
    searchNumber_ = ++searches;
    // Nodes can be expanded more than once, hence a limit well above the map size: 10 nodes allow
    // 640 expansions, and the 641st gives up.
    const size_t limit = 64 * map.size();
    AddStartNodeToOpenList();
    while (OpenListIsNotEmpty()) {
        RetrieveNextNodeAndMoveToCloseList();
        // The target counts as reached when it leaves the queue, not when it is first seen, since
        // a cheaper way to it may still turn up. This comes before the limit test, so arriving
        // never counts as giving up.
        if (ReachedTarget()) return Finish(true);
        if (static_cast<size_t>(++expansions_) > limit) {
            engine::Log::Warning("A* search from " + startNode->NodeText() + " to " +
                                 (targetNode ? targetNode->NodeText() : std::string("none")) + " gave up after " +
                                 std::to_string(expansions_ - 1) + " expansions");
            break;
        }
        const std::vector<IAStarNode*>& neighbors = CurrentNodeNeighbors();
        for (size_t i = 0; i < neighbors.size(); ++i)
            if (NeighborCanBeProcessed(neighbors[i])) ProcessNeighbor(neighbors[i]);
    }
    Finish(false);
}

void AStar::Finish(bool found) {
    if (found) {
        RebuildPath();
        // The path is stored before the callback runs, so the callback already finds it in the
        // manager.
        if (cachePaths)
            if (AStarManager* manager = AStarManager::Instance()) manager->StorePath(startNode, targetNode, path);
        if (callback) callback(*this, true, path);
        return;
    }
    // The failed path leads back from the node taken last, which need not be the one closest to
    // the target.
    Rebuild(currentProperty, failedPath);
    if (callback) callback(*this, false, failedPath);
}

void AStar::CalculateShortestPath(IAStarNode* start, IAStarNode* target, const NodeSet& nodes, Callback done) {
    SaveParameters(start, target, nodes, std::move(done));
    InitNewProcess();
    ResetLists();
    // A null start reports failure with an empty path and takes no search number. A null target is
    // allowed: no node matches it, so the search runs until the queue or the limit ends it.
    if (!startNode) {
        if (callback) callback(*this, false, failedPath);
        return;
    }
    RunSearch();
}

engine::Routine AStar::CalculateShortestPathRoutine(IAStarNode* start, IAStarNode* target, NodeSet nodes, Callback done) {
    // nodes was taken by value because the routine may first run after the caller's set is gone.
    // start and target are bare pointers and must live until then.
    CalculateShortestPath(start, target, nodes, std::move(done));
    co_return;
}

void AStar::OutputProperties() const {
    std::string line;
    // reached_ and reachedOrder_ grow together, so one index serves both.
    for (size_t i = 0; i < reachedOrder_.size(); ++i) line += reached_[i].property->ToString();
    // Without a manager the line is dropped.
    if (AStarManager* manager = AStarManager::Instance()) manager->Log(line);
}

}  // namespace morvex
