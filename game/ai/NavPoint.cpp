/*
 * Waypoints as nodes of a path search, and as points that circle when their object carries the
 * Rotating tag. During a search, Neighbors lists the reachable points and leaves its edges in the
 * map's shared expansion record, which Cost and Heuristic then read to skip lookups and casts.
 * That record and the positions kept per point are keyed by the search number, and 0 turns both
 * off. Circling works by turning and scaling the parent object: SetCircularMovement stores the
 * settings, and a routine sweeps the angle between two bounds frame by frame.
 */
#include "game/ai/NavPoint.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "game/ai/NavEdge.h"
#include "game/ai/NavMap.h"
#include "game/ai/NavMover.h"
#include "game/core/GameManager.h"

namespace morvex {

// The state of a running sweep, such as startAngle, currentAngle and destAngle, is not registered
// here; SetAngle and SetStartMovement work it out.
void NavPoint::Describe(engine::TypeBuilder<NavPoint>& t) {
    t.Field("cost", &NavPoint::cost);
    t.Field("allowedTags", &NavPoint::allowedTags);
    t.Field("map", &NavPoint::map);
    t.Field("circularMovement", &NavPoint::circularMovement);
    t.Field("pingPong", &NavPoint::pingPong);
    t.Field("minMaxAngle", &NavPoint::minMaxAngle);
    t.Field("radius", &NavPoint::radius);
    t.Field("angularSpeed", &NavPoint::angularSpeed);
    t.Field("rotationFactor", &NavPoint::rotationFactor);
    t.Field("clockWise", &NavPoint::clockWise);
    t.Field("rotationCurve", &NavPoint::rotationCurve);
    t.Field("nodeIsOpen", &NavPoint::nodeIsOpen);
}

// ---------------------------------------------------------------------------
// place

engine::Vector3 NavPoint::Position(float shift) const {
    const engine::Transform& tr = GetObject()->GetTransform();
    if (shift == 0) return tr.Position();
    // Without a map the width counts as 1. A shift of 0.5 with widthScale 2 and an x scale of 1
    // moves the position 1 unit along the object's right axis.
    float widthScale = map ? map->widthScale : 1.f;
    return tr.Position() + tr.Right() * (shift * widthScale * tr.LossyScale().x);
}

bool NavPoint::AllowTags(const std::vector<std::string>& tags) const {
    // An empty list admits everyone. Otherwise one shared tag is enough, and a mover without tags
    // is refused.
    if (allowedTags.empty()) return true;
    return std::any_of(tags.begin(), tags.end(), [&](const std::string& tag) {
        return std::find(allowedTags.begin(), allowedTags.end(), tag) != allowedTags.end();
    });
}

// Sets only this side of the link; the map's own lists of movers and edges are left as they are.
void NavPoint::SetMap(NavMap* m) { map = m; }

bool NavPoint::IsOccupied() const {
    NavMap* m = map.Get();
    if (!m) return false;
    for (const engine::Ref<NavMover>& ref : m->movers) {
        const NavMover* mover = ref.Get();
        // A mover counts from the moment it targets this point, before it arrives. One that merely
        // passes through on its way elsewhere counts only while this is its current waypoint.
        if (mover && (mover->CurrentWaypoint() == this || mover->TargetWaypoint() == this)) return true;
    }
    return false;
}

// ---------------------------------------------------------------------------
// graph

const std::vector<NavEdge*>& NavPoint::ConnectedEdges() {
    // The list is rebuilt on each call by walking the map's edges, so a reference from an earlier
    // call shows the new contents.
    connectedEdges.clear();
    if (NavMap* m = map.Get())
        for (const engine::Ref<NavEdge>& ref : m->edges)
            if (NavEdge* e = ref.Get(); e && e->ConnectedTo(this)) connectedEdges.push_back(e);
    return connectedEdges;
}

namespace {
void AddNeighbor(std::vector<IAStarNode*>& out, NavEdge* edge, const NavPoint* from, const NodeSet& nodes) {
    if (!edge->isOpen) return;
    NavPoint* end = edge->GetOppositeTo(from);
    if (!end || !end->nodeIsOpen || !nodes.Contains(end)) return;
    // Parallel edges can lead to the same point, which must be listed once.
    if (std::find(out.begin(), out.end(), end) == out.end()) out.push_back(end);
}
}  // namespace

void NavPoint::FindNeighbors(const NodeSet& nodes) {
    neighbors.clear();
    for (NavEdge* e : ConnectedEdges()) AddNeighbor(neighbors, e, this, nodes);
}

engine::Vector3 NavPoint::SearchPosition(const AStar& search) {
    // Outside a numbered search nothing is kept, since a stored position could not be told from a
    // stale one.
    if (search.SearchNumber() == 0) return Position();
    if (positionSearch_ != search.SearchNumber()) {
        searchPosition_ = Position();
        positionSearch_ = search.SearchNumber();
    }
    return searchPosition_;
}

NavEdge* NavPoint::EdgeTo(const NavPoint* other, const AStar& search) {
    NavMap* m = map.Get();
    if (!m) return nullptr;
    // An index that exists is final: no match in it means no edge. The map's own search is used
    // only when there is no index for this search number.
    if (const std::vector<NavEdge*>* here = m->EdgesAt(this, search.SearchNumber())) {
        for (NavEdge* e : *here)
            if (e->ConnectedTo(this, other)) return e;
        return nullptr;
    }
    return m->FindEdge(this, other);
}

// ---------------------------------------------------------------------------
// as a search node

std::string NavPoint::GetID() const { return std::to_string(GetObject()->Serial()); }
std::string NavPoint::NodeText() const { return GetObject()->name; }

bool NavPoint::NodeIsOpen(AStar&, const AStar::NodeProperty*) { return nodeIsOpen; }

float NavPoint::Cost(AStar& search, const AStar::NodeProperty* parentProperty) {
    // The start of a path has no step leading to it, so only its own cost counts.
    if (!parentProperty) return cost;
    // The parent is most often the waypoint whose neighbours were just listed.
    NavMap* m = map.Get();
    // The recorded edges hold only for the point expanded last in this very search; any other
    // parent takes the slower lookup below.
    if (m && search.SearchNumber() != 0 && m->expansion.search == search.SearchNumber() &&
        parentProperty->node == static_cast<const IAStarNode*>(m->expansion.point)) {
        auto* parent = const_cast<NavPoint*>(m->expansion.point);
        NavEdge* edge = nullptr;
        for (const auto& [far, first] : m->expansion.firstEdges)
            if (far == this) edge = first;
        // A point of cost 1, 3 units from its parent over an edge of cost 2, adds 1 + 3 + 2 = 6.
        return cost + glm::distance(SearchPosition(search), parent->SearchPosition(search)) + (edge ? edge->Cost() : 0.f);
    }
    auto* parent = dynamic_cast<NavPoint*>(parentProperty->node);
    if (!parent) return cost;
    NavEdge* edge = EdgeTo(parent, search);
    return cost + glm::distance(SearchPosition(search), parent->SearchPosition(search)) + (edge ? edge->Cost() : 0.f);
}

float NavPoint::Heuristic(AStar& search, const AStar::NodeProperty*, IAStarNode* target) {
    NavPoint* point = nullptr;
    NavMap* m = map.Get();
    if (m && search.SearchNumber() != 0) {
        NavMap::Expansion& x = m->expansion;
        // The cast is remembered per target and search, because this runs for many points against
        // the same target.
        if (x.targetNode != target || x.search != search.SearchNumber()) {
            x.targetNode = target;
            x.target = dynamic_cast<NavPoint*>(target);
        }
        point = x.target;
    } else {
        point = dynamic_cast<NavPoint*>(target);
    }
    // Straight-line distance cannot exceed the real path cost as long as point and edge costs are
    // not negative. A target that is no NavPoint gives 0.
    return point ? glm::distance(SearchPosition(search), point->SearchPosition(search)) : 0.f;
}

const std::vector<IAStarNode*>& NavPoint::Neighbors(AStar& search, const AStar::NodeProperty*, const NodeSet& nodes) {
    // The map's index, rebuilt once per search, stands in for a walk over
    // every edge of the map at every expansion.
    NavMap* m = map.Get();
    const std::vector<NavEdge*>* here = m ? m->EdgesAt(this, search.SearchNumber()) : nullptr;
    if (!here) {
        FindNeighbors(nodes);
        return neighbors;
    }
    neighbors.clear();
    NavMap::Expansion& x = m->expansion;
    // This must come before the new number is stored; otherwise Heuristic would take a target cast
    // in an earlier search for a current one.
    if (x.search != search.SearchNumber()) x.targetNode = nullptr;
    x.search = search.SearchNumber();
    x.point = this;
    x.firstEdges.clear();
    for (NavEdge* e : *here) {
        const NavPoint* far = e->GetOppositeTo(this);
        bool seen = false;
        for (const auto& fe : x.firstEdges) seen |= fe.first == far;
        // Only the first edge to each far point is kept, so Cost finds at most one match.
        if (!seen) x.firstEdges.push_back({far, e});
        AddNeighbor(neighbors, e, this, nodes);
    }
    return neighbors;
}

// ---------------------------------------------------------------------------
// circling

bool NavPoint::IsRotating() const { return GetObject()->CompareTag("Rotating"); }

void NavPoint::SetCircularMovement(bool circular, float startAngleValue, float radiusValue, bool clockWiseValue,
                                   bool pingPongValue, float minAngle, float maxAngle, float angularSpeedValue,
                                   const engine::AnimationCurve& curve, bool setStartAngle) {
    if (!IsRotating()) return;
    // The old routine has to stop before the settings change, as it reads them every frame.
    StopCircularMovement();
    engine::Log::Info(std::string("Circular movement pingpong = ") + (pingPongValue ? "True" : "False"));
    circularMovement = circular;
    startAngle = startAngleValue;
    radius = radiusValue;
    clockWise = clockWiseValue;
    pingPong = pingPongValue;
    minMaxAngle = {minAngle, maxAngle};
    angularSpeed = angularSpeedValue;
    rotationCurve = curve;
    // The radius must already be set, since SetAngle scales the parent by it. Without
    // setStartAngle the parent keeps its scale and angle, and the sweep starts from currentAngle.
    if (setStartAngle) SetAngle(startAngle);
    StartCircularMovement(setStartAngle);
}

void NavPoint::StartCircularMovement(bool setStartAngle) {
    if (!IsRotating()) return;
    if (setStartAngle) SetAngle(startAngle);
    // Stopping first keeps two routines from turning the same parent.
    rotationRoutine.Stop();
    rotationRoutine = StartRoutine(CircularMovementRoutine());
}

void NavPoint::StopCircularMovement() {
    if (!IsRotating()) return;
    // currentAngle survives the stop, so a later start without setStartAngle carries on from
    // there.
    rotationRoutine.Stop();
}

void NavPoint::SetAngle(float angle) {
    if (!IsRotating()) return;
    currentAngle = startAngle = angle;
    engine::Object* parent = GetObject()->Parent();
    if (!parent) return;
    engine::Transform& tr = parent->GetTransform();
    // The point is carried by its parent, so scaling x and y by the radius widens the circle.
    // Without a parent only the angles are recorded.
    tr.SetLocalScale({radius, radius, tr.LocalScale().z});
    tr.SetLocalEulerAngles(SetParentAngle(tr.LocalEulerAngles(), angle));
}

void NavPoint::SetStartMovement(bool clockWiseValue) {
    if (!IsRotating()) return;
    startAngle = currentAngle;
    // Clockwise runs towards the upper bound, counterclockwise towards the lower one.
    destAngle = clockWiseValue ? minMaxAngle.y : minMaxAngle.x;
    float sweep = std::abs(currentAngle - destAngle);
    // No speed leaves the duration unused: the routine holds still.
    rotationDuration = sweep == 0 || angularSpeed == 0 ? 1.f : sweep / angularSpeed;
}

// Records the angle but does not touch the parent: the caller must assign the returned rotation,
// in which only z is replaced.
engine::Vector3 NavPoint::SetParentAngle(engine::Vector3 rotation, float angle) {
    currentAngle = angle;
    return {rotation.x, rotation.y, angle};
}

engine::Routine NavPoint::CircularMovementRoutine() {
    SetStartMovement(clockWise);
    float elapsed = 0;
    while (true) {
        co_await engine::EndOfFrame{};
        engine::Object* parent = GetObject()->Parent();
        // The clock stands still here too, so the sweep resumes where it paused. The wait above
        // comes first, so this cannot spin within a frame.
        if (!parent || angularSpeed == 0) continue;
        float scale = 1;
        if (GameManager::HasInstance()) scale = GameManager::Instance()->gameTimeScale();
        elapsed += engine::Time::DeltaTime() * scale * rotationFactor;
        // With a linear curve, 9 seconds into a 36 second sweep from 0 to 360 gives 90. Clamping
        // keeps a late last frame from reading past the curve's end.
        float angle = engine::Lerp(startAngle, destAngle, rotationCurve.Evaluate(engine::Clamp01(elapsed / rotationDuration)));
        engine::Transform& tr = parent->GetTransform();
        tr.SetLocalEulerAngles(SetParentAngle(tr.LocalEulerAngles(), angle));
        if (elapsed > rotationDuration) {
            if (pingPong) {
                clockWise = !clockWise;
            } else {
                // Without pingPong the angle jumps back to the opposite bound. From 360 to 0 this
                // is invisible; a range of 0 to 90 snaps back.
                currentAngle = clockWise ? minMaxAngle.x : minMaxAngle.y;
                tr.SetLocalEulerAngles(SetParentAngle(tr.LocalEulerAngles(), currentAngle));
            }
            // This has to follow the changes above, because the next sweep starts from
            // currentAngle and takes its end from clockWise.
            SetStartMovement(clockWise);
            elapsed = 0;
        }
    }
}

}  // namespace morvex
