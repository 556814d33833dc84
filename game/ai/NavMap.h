#pragma once
// NavMap: a waypoint graph. Its waypoints are the active NavPoints under its
// object, in depth-first child order; its edges are the NavEdge components
// on its own object, in component order. The waypoint list is rebuilt when
// the map wakes and whenever it is enabled (then the edge list too); with
// `automaticallyRenameWaypoints` the i-th waypoint is named "Waypoint #i".
//
// Movers register themselves in `movers` (NavMover::SetMap), in registration
// order: target searches walk that list, so the first registered of two
// equal candidates wins.
//
// The authoring operations (connect, disconnect, remove, divide) are for
// tools; the running game only reads the graph.

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Fields.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "game/ai/AStar.h"

namespace morvex {

class NavEdge;
class NavMover;
class NavPoint;

class NavMap : public engine::Component {
public:
    // authored -------------------------------------------------------------------
    float length = 0;  // bound of KeepInPathBoundaries
    bool hasWidth = false;
    bool smooth = false;  // edges with control points are curved
    bool showSurface = false;
    float smoothStepDistance = 0.5f;
    float widthScale = 1;
    bool automaticallyRenameWaypoints = true;
    engine::Vector3 gravity{0, -10, 0};

    // live -----------------------------------------------------------------------
    std::vector<engine::Ref<NavPoint>> waypoints;
    std::vector<engine::Ref<NavEdge>> edges;
    std::vector<engine::Ref<NavMover>> movers;

    // What a search expanding a waypoint of this map leaves for the cost
    // and estimate calls that follow (set by NavPoint, once per expansion).
    struct Expansion {
        uint64_t search = 0;
        const NavPoint* point = nullptr;
        std::vector<std::pair<const NavPoint*, NavEdge*>> firstEdges;  // per far end, the first edge to it
        const IAStarNode* targetNode = nullptr;
        NavPoint* target = nullptr;
    };
    Expansion expansion;

    // lists ------------------------------------------------------------------------
    void UpdateWayPointsList();
    void UpdateEdgesList();
    // Kept for older callers: the same as UpdateWayPointsList().
    void GatherWaypoints() { UpdateWayPointsList(); }

    // queries ----------------------------------------------------------------------
    // A new set of every waypoint that is the target or admits the tags.
    NodeSet GetNodes(const std::vector<std::string>& tags, NavPoint* target = nullptr) const;
    // The same set written into `out` (emptied first), which keeps its storage:
    // a caller searching again and again allocates nothing once it has grown.
    void GetNodes(const std::vector<std::string>& tags, NavPoint* target, NodeSet& out) const;
    // The first edge joining the two in either order; none when either is none.
    NavEdge* FindEdge(const NavPoint* w1, const NavPoint* w2) const;
    static engine::Vector3 CatmullRom(engine::Vector3 p0, engine::Vector3 p1, engine::Vector3 p2, engine::Vector3 p3, float t);
    float KeepInPathBoundaries(float d) const;
    std::vector<engine::Vector3> GetShiftedPoints(float shift) const;
    std::vector<engine::Vector3> GetRandomlyShiftedPoints(float maxShift) const;
    // The edges at a listed waypoint, in edge order, from an index built once
    // per search number; none for a waypoint that is not listed.
    const std::vector<NavEdge*>* EdgesAt(const NavPoint* waypoint, uint64_t searchNumber);

    // authoring ------------------------------------------------------------------
    // The edge joining the two, made (start w1, end w2) when there is none.
    NavEdge* ConnectWaypoints(NavPoint* w1, NavPoint* w2);
    void DisconnectWaypoints(NavPoint* w1, NavPoint* w2);
    // Out of `edges`, its component destroyed at once.
    void RemoveEdge(NavEdge* edge);
    // With exactly two edges at w the first takes the far end of the second,
    // which goes, and the first is returned; otherwise every edge at w goes
    // and none is returned. Then w's object is destroyed at once.
    NavEdge* RemoveWaypoint(NavPoint* w);
    // Destroys the waypoint component of every listed waypoint whose name no
    // longer names a direct child of the map.
    void RemoveComponentFromLostWaypoints();

    static void Describe(engine::TypeBuilder<NavMap>& t);

protected:
    void OnWake() override;
    void OnEnable() override;

private:
    void BuildIndex();

    uint64_t indexedSearch_ = 0;
    NodeIndex slots_;
    std::vector<std::vector<NavEdge*>> edgesAt_;
};

}  // namespace morvex
