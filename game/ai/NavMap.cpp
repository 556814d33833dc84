/*
 * Keeps the waypoint graph: two lists gathered from the object tree, queries over them, and
 * editing operations that keep lists and components in step. Searches ask for a waypoint's edges
 * through an index that is rebuilt when the search number changes. Changes to the lists made here
 * set the indexed number back to 0, which no search may use, so the next query rebuilds. Entries
 * are weak enough to go dead, so the loops test each reference before using it.
 */
#include "game/ai/NavMap.h"

#include <algorithm>

#include "engine/core/Object.h"
#include "engine/core/Random.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "game/ai/NavEdge.h"
#include "game/ai/NavPoint.h"

namespace morvex {

void NavMap::Describe(engine::TypeBuilder<NavMap>& t) {
    t.Field("length", &NavMap::length);
    t.Field("hasWidth", &NavMap::hasWidth);
    t.Field("smooth", &NavMap::smooth);
    t.Field("showSurface", &NavMap::showSurface);
    t.Field("smoothStepDistance", &NavMap::smoothStepDistance);
    t.Field("widthScale", &NavMap::widthScale);
    t.Field("automaticallyRenameWaypoints", &NavMap::automaticallyRenameWaypoints);
    t.Field("gravity", &NavMap::gravity);
}

void NavMap::OnWake() { UpdateWayPointsList(); }

void NavMap::OnEnable() {
    UpdateWayPointsList();
    UpdateEdgesList();
}

// ---------------------------------------------------------------------------
// lists

void NavMap::UpdateWayPointsList() {
    waypoints.clear();
    int i = 0;
    for (NavPoint* p : GetObject()->GetComponentsInChildren<NavPoint>(false)) {
        ++i;
        if (automaticallyRenameWaypoints) {
            std::string name = "Waypoint #" + std::to_string(i);
            if (p->GetObject()->name != name) p->GetObject()->name = name;
        }
        // Listing a waypoint also makes this map its owner; movers standing on it take their map
        // from here.
        p->map = this;
        waypoints.push_back(p);
    }
    // Drops the index, since EdgesAt refuses search number 0 and so can never match it.
    indexedSearch_ = 0;
}

void NavMap::UpdateEdgesList() {
    edges.clear();
    for (NavEdge* e : GetObject()->GetComponents<NavEdge>()) edges.push_back(e);
    indexedSearch_ = 0;
}

// ---------------------------------------------------------------------------
// queries

NodeSet NavMap::GetNodes(const std::vector<std::string>& tags, NavPoint* target) const {
    NodeSet nodes;
    GetNodes(tags, target, nodes);
    return nodes;
}

void NavMap::GetNodes(const std::vector<std::string>& tags, NavPoint* target, NodeSet& out) const {
    out.Clear();
    // The target gets in even when its own tags refuse the caller, so that a search has its goal
    // in the set. Dead references are skipped.
    for (const engine::Ref<NavPoint>& ref : waypoints)
        if (NavPoint* p = ref.Get(); p && (p == target || p->AllowTags(tags))) out.Add(p);
}

NavEdge* NavMap::FindEdge(const NavPoint* w1, const NavPoint* w2) const {
    // Without this test, a null argument would match an edge that lacks an end.
    if (!w1 || !w2) return nullptr;
    for (const engine::Ref<NavEdge>& ref : edges)
        if (NavEdge* e = ref.Get(); e && e->ConnectedTo(w1, w2)) return e;
    return nullptr;
}

engine::Vector3 NavMap::CatmullRom(engine::Vector3 p0, engine::Vector3 p1, engine::Vector3 p2, engine::Vector3 p3, float t) {
    float t2 = t * t, t3 = t2 * t;
    // Gives p1 at t = 0 and p2 at t = 1; p0 and p3 only shape the tangents. With p0 = p1 = 0 and
    // p2 = p3 = 1, t = 0.5 gives 0.5.
    return 0.5f * (2.f * p1 + (p2 - p0) * t + (2.f * p0 - 5.f * p1 + 4.f * p2 - p3) * t2 + (3.f * p1 - p0 - 3.f * p2 + p3) * t3);
}

// The inner max keeps the upper bound from falling below 0, which std::clamp does not allow. With
// length 10, 12 becomes 10 and -3 becomes 0; a negative length gives 0.
float NavMap::KeepInPathBoundaries(float d) const { return std::clamp(d, 0.f, std::max(0.f, length)); }

std::vector<engine::Vector3> NavMap::GetShiftedPoints(float shift) const {
    std::vector<engine::Vector3> points;
    for (const engine::Ref<NavPoint>& ref : waypoints)
        if (NavPoint* p = ref.Get()) points.push_back(p->Position(shift));
    return points;
}

std::vector<engine::Vector3> NavMap::GetRandomlyShiftedPoints(float maxShift) const {
    // One draw serves all the points, so the whole line shifts together.
    return GetShiftedPoints(engine::Random::Global().Range(-maxShift, maxShift));
}

void NavMap::BuildIndex() {
    slots_.Clear();
    size_t n = 0;
    // Slots are numbered densely in list order, and a waypoint listed twice keeps its first slot.
    for (const engine::Ref<NavPoint>& ref : waypoints)
        if (NavPoint* p = ref.Get(); p && slots_.Find(p) < 0) slots_.Insert(p, static_cast<int32_t>(n++));
    // Grows but never shrinks, so the inner lists keep their storage between searches. Lists past
    // n may hold old edges, but no slot leads to them.
    if (edgesAt_.size() < n) edgesAt_.resize(n);
    for (size_t i = 0; i < n; ++i) edgesAt_[i].clear();
    for (const engine::Ref<NavEdge>& ref : edges) {
        NavEdge* e = ref.Get();
        if (!e) continue;
        NavPoint *s = e->startPoint.Get(), *t = e->endPoint.Get();
        if (int32_t i = slots_.Find(s); i >= 0) edgesAt_[static_cast<size_t>(i)].push_back(e);
        // An edge that starts and ends at the same waypoint is entered once, not twice.
        if (int32_t i = slots_.Find(t); i >= 0 && t != s) edgesAt_[static_cast<size_t>(i)].push_back(e);
    }
}

const std::vector<NavEdge*>* NavMap::EdgesAt(const NavPoint* waypoint, uint64_t searchNumber) {
    if (searchNumber == 0) return nullptr;
    // The first query of a search pays for the index and the rest reuse it. The returned list is
    // refilled by a later rebuild, so it must not be held across searches. Ends changed directly
    // on an edge show up only after a rebuild.
    if (indexedSearch_ != searchNumber) {
        BuildIndex();
        indexedSearch_ = searchNumber;
    }
    int32_t i = slots_.Find(waypoint);
    return i < 0 ? nullptr : &edgesAt_[static_cast<size_t>(i)];
}

// ---------------------------------------------------------------------------
// authoring

NavEdge* NavMap::ConnectWaypoints(NavPoint* w1, NavPoint* w2) {
    if (NavEdge* e = FindEdge(w1, w2)) return e;
    if (!w1 || !w2) return nullptr;
    auto* e = GetObject()->AddComponent<NavEdge>();
    e->map = this;
    e->startPoint = w1;
    e->endPoint = w2;
    edges.push_back(e);
    indexedSearch_ = 0;
    return e;
}

void NavMap::DisconnectWaypoints(NavPoint* w1, NavPoint* w2) {
    if (NavEdge* e = FindEdge(w1, w2)) RemoveEdge(e);
}

void NavMap::RemoveEdge(NavEdge* edge) {
    if (!edge) return;
    // Taken off the list before the component is destroyed; dead references go in the same pass.
    std::erase_if(edges, [edge](const engine::Ref<NavEdge>& r) { return r.Get() == edge || !r; });
    indexedSearch_ = 0;
    if (engine::World* world = GetWorld()) world->DestroyImmediate(edge);
}

NavEdge* NavMap::RemoveWaypoint(NavPoint* w) {
    if (!w) return nullptr;
    // A copy of the list, so RemoveEdge can change `edges` while this one is walked.
    std::vector<NavEdge*> at = w->ConnectedEdges();
    NavEdge* kept = nullptr;
    if (at.size() == 2) {
        kept = at[0];
        // With edges A-w and w-B, the first becomes A-B. The far end must be read before the
        // second edge is destroyed.
        kept->ReplaceWaypoint(w, at[1]->GetOppositeTo(w));
        RemoveEdge(at[1]);
    } else {
        for (NavEdge* e : at) RemoveEdge(e);
    }
    std::erase_if(waypoints, [w](const engine::Ref<NavPoint>& r) { return r.Get() == w || !r; });
    if (engine::World* world = GetWorld()) world->DestroyImmediate(w->GetObject());
    // Runs after the object is gone, so the remaining waypoints are listed and numbered without
    // it.
    UpdateWayPointsList();
    return kept;
}

void NavMap::RemoveComponentFromLostWaypoints() {
    // Collected first, because erasing from `waypoints` inside the loop over it would invalidate
    // the loop.
    std::vector<NavPoint*> lost;
    for (const engine::Ref<NavPoint>& ref : waypoints) {
        NavPoint* p = ref.Get();
        if (!p) continue;
        const auto& children = GetObject()->Children();
        // The test is by name alone: a waypoint deeper in the tree stays if some direct child
        // happens to bear its name.
        bool named = std::any_of(children.begin(), children.end(), [&](const auto& c) { return c->name == p->GetObject()->name; });
        if (!named) lost.push_back(p);
    }
    engine::World* world = GetWorld();
    for (NavPoint* p : lost) {
        std::erase_if(waypoints, [p](const engine::Ref<NavPoint>& r) { return r.Get() == p || !r; });
        if (world) world->DestroyImmediate(p);
    }
    indexedSearch_ = 0;
}

}  // namespace morvex
