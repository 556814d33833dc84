/*
 * Computes the geometry of one link in the waypoint graph and edits its ends. Every point comes
 * from the two end waypoints at call time, so nothing needs refreshing when they move, except the
 * stored vertices, which are only as new as the last build. GetPoint is the entry for shape
 * queries and picks the line or the curve, while length and projection use the straight chord in
 * both cases. Dividing an edge goes through the map, which lists the new waypoint and makes the
 * second edge.
 */
#include "game/ai/NavEdge.h"

#include <algorithm>

#include "engine/content/Instantiate.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "game/ai/NavMap.h"
#include "game/ai/NavPoint.h"

namespace morvex {

void NavEdge::Describe(engine::TypeBuilder<NavEdge>& t) {
    t.Field("map", &NavEdge::map);
    t.Field("beforeStartPoint", &NavEdge::beforeStartPoint);
    t.Field("startPoint", &NavEdge::startPoint);
    t.Field("endPoint", &NavEdge::endPoint);
    t.Field("afterEndPoint", &NavEdge::afterEndPoint);
    t.Field("cost", &NavEdge::cost);
    t.Field("isOpen", &NavEdge::isOpen);
    t.Field("divisionDistance", &NavEdge::divisionDistance);
}

void NavEdge::OnEnable() {
    // A map set beforehand, as ConnectWaypoints does, is kept.
    if (!map) map = GetObject()->GetComponent<NavMap>();
}

// ---------------------------------------------------------------------------
// shape

bool NavEdge::Curved() const {
    NavMap* m = map.Get();
    // Without a map a control point alone is enough to bend the edge; with one, its smooth flag
    // must be on as well.
    return (!m || m->smooth) && (beforeStartPoint || afterEndPoint);
}

engine::Vector3 NavEdge::GetPoint(float t, float shift) const {
    t = engine::Clamp01(t);
    if (IsEmpty()) return {};
    if (Curved()) return CalculatePoint(t, shift);
    return engine::Lerp(startPoint->Position(shift), endPoint->Position(shift), t);
}

engine::Vector3 NavEdge::CalculatePoint(float t, float shift) const {
    if (IsEmpty()) return {};
    engine::Vector3 p1 = startPoint->Position(shift), p2 = endPoint->Position(shift);
    // A missing control point is replaced by the end next to it, so the curve still runs from p1
    // at t = 0 to p2 at t = 1.
    engine::Vector3 p0 = beforeStartPoint ? beforeStartPoint->Position(shift) : p1;
    engine::Vector3 p3 = afterEndPoint ? afterEndPoint->Position(shift) : p2;
    return NavMap::CatmullRom(p0, p1, p2, p3, t);
}

float NavEdge::Length(float shift) const {
    if (IsEmpty()) return 0;
    return glm::distance(startPoint->Position(shift), endPoint->Position(shift));
}

float NavEdge::GetNearestDistance(engine::Vector3 point, float shift) const {
    if (IsEmpty()) return 0;
    engine::Vector3 a = startPoint->Position(shift), b = endPoint->Position(shift);
    float length = glm::distance(a, b);
    if (length == 0) return 0;
    engine::Vector3 direction = (b - a) / length;
    float along = glm::dot(point - a, direction);
    // On an edge 4 long, a point whose projection falls 3 from the start gives 0.75, however far
    // it lies to the side; a projection at 5 gives 1.25.
    return std::abs(along) / length;
}

// ---------------------------------------------------------------------------
// ends

bool NavEdge::ConnectedTo(const NavPoint* waypoint) const {
    return waypoint && (startPoint.Get() == waypoint || endPoint.Get() == waypoint);
}

bool NavEdge::ConnectedTo(const NavPoint* w1, const NavPoint* w2) const {
    NavPoint *s = startPoint.Get(), *e = endPoint.Get();
    return (s == w1 && e == w2) || (s == w2 && e == w1);
}

NavPoint* NavEdge::GetOppositeTo(const NavPoint* waypoint) const {
    if (!waypoint) return nullptr;
    if (startPoint.Get() == waypoint) return endPoint.Get();
    if (endPoint.Get() == waypoint) return startPoint.Get();
    return nullptr;
}

bool NavEdge::AllowTags(const std::vector<std::string>& tags) const {
    // One admitting end is enough.
    return !IsEmpty() && (startPoint->AllowTags(tags) || endPoint->AllowTags(tags));
}

void NavEdge::ReplaceWaypoint(const NavPoint* oldPoint, NavPoint* newPoint) {
    if (startPoint.Get() == oldPoint) startPoint = newPoint;
    else if (endPoint.Get() == oldPoint) endPoint = newPoint;
}

// ---------------------------------------------------------------------------
// authoring

NavPoint* NavEdge::Divide(float t) {
    NavMap* m = map.Get();
    if (IsEmpty() || !m) return nullptr;
    // Kept because endPoint is overwritten below, while the second edge still has to reach the old
    // end.
    NavPoint* oldEnd = endPoint.Get();
    const engine::Transform& a = startPoint->GetObject()->GetTransform();
    const engine::Transform& b = oldEnd->GetObject()->GetTransform();
    engine::InstantiateOptions options;
    options.parent = startPoint->GetObject()->Parent();
    options.position = engine::Lerp(a.Position(), b.Position(), t);
    options.rotation = glm::slerp(a.Rotation(), b.Rotation(), engine::Clamp01(t));
    engine::Object* copy = engine::Instantiate(*oldEnd->GetObject(), options);
    if (!copy) return nullptr;
    copy->GetTransform().SetLocalScale(engine::Lerp(a.LocalScale(), b.LocalScale(), t));
    auto* point = copy->GetComponent<NavPoint>();
    m->UpdateWayPointsList();
    // Dividing A-B leaves this edge as A-point and adds point-B, which starts with the default
    // cost and open.
    m->ConnectWaypoints(point, oldEnd);
    endPoint = point;
    return point;
}

void NavEdge::CalculateSmoothVertices() {
    if (IsEmpty()) {
        vertices.clear();
        return;
    }
    NavMap* m = map.Get();
    float step = m ? m->smoothStepDistance : 0.5f;
    float length = Length(0);
    // Vertices come in pairs, shift -1 then shift 1, from start to end. With length 1.2 and step
    // 0.5 the pairs lie at 0, 0.5, 1.0 and 1.2, eight vertices in all.
    vertices.push_back(GetPoint(0, -1));
    vertices.push_back(GetPoint(0, 1));
    // A zero length would divide by zero below, and a step of zero or less would never reach the
    // end of the loop.
    if (length <= 0 || step <= 0) return;
    for (float d = step;; d += step) {
        // Cuts the last step short so that the final pair lies exactly on the end.
        float at = std::min(d, length);
        vertices.push_back(GetPoint(at / length, -1));
        vertices.push_back(GetPoint(at / length, 1));
        if (at >= length) break;
    }
}

void NavEdge::CalculateLowVertices() {
    if (IsEmpty()) {
        vertices.clear();
        return;
    }
    // The same pair order as the smooth build, with the two ends only.
    vertices.push_back(startPoint->Position(-1));
    vertices.push_back(startPoint->Position(1));
    vertices.push_back(endPoint->Position(-1));
    vertices.push_back(endPoint->Position(1));
}

}  // namespace morvex
