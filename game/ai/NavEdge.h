#pragma once
// NavEdge: a link between two waypoints of a NavMap, on the map's own object.
// Straight, or on a smooth map with a control point before the start or
// after the end, a uniform Catmull-Rom curve. A closed edge (`isOpen` false)
// joins nothing in searches; `cost` is added to every crossing.

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Fields.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"

namespace morvex {

class NavMap;
class NavPoint;

class NavEdge : public engine::Component {
public:
    engine::Ref<NavMap> map;  // the map on the same object when none at enable
    engine::Ref<NavPoint> beforeStartPoint;
    engine::Ref<NavPoint> startPoint;
    engine::Ref<NavPoint> endPoint;
    engine::Ref<NavPoint> afterEndPoint;
    float cost = 0;
    bool isOpen = true;
    std::vector<engine::Vector3> vertices;  // built by the vertex operations
    float divisionDistance = 0.5f;

    // shape ------------------------------------------------------------------------
    // The point at t (clamped to 0..1), shifted sideways.
    engine::Vector3 GetPoint(float t, float shift) const;
    engine::Vector3 CalculatePoint(float t, float shift) const;
    // Where the point's projection on the straight line through the shifted
    // ends lies, as the distance from the start over the length: never
    // negative, above 1 past the end, 0 on an edge of no length.
    float GetNearestDistance(engine::Vector3 point, float shift) const;
    float Length(float shift) const;
    float Cost() const { return cost; }

    // ends -----------------------------------------------------------------------
    bool ConnectedTo(const NavPoint* waypoint) const;
    bool ConnectedTo(const NavPoint* w1, const NavPoint* w2) const;
    NavPoint* GetOppositeTo(const NavPoint* waypoint) const;
    bool IsEmpty() const { return !startPoint || !endPoint; }
    bool AllowTags(const std::vector<std::string>& tags) const;
    void ReplaceWaypoint(const NavPoint* oldPoint, NavPoint* newPoint);

    // authoring ------------------------------------------------------------------
    // A copy of the end's object at t between the ends, joined to the old
    // end, becomes this edge's end; returned.
    NavPoint* Divide(float t);
    void CalculateSmoothVertices();
    void CalculateLowVertices();

    static void Describe(engine::TypeBuilder<NavEdge>& t);

protected:
    void OnEnable() override;

private:
    bool Curved() const;
};

}  // namespace morvex
