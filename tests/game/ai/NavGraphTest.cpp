/*
 * Checks the waypoint graph on small maps built by hand: step costs, neighbours and tags, the
 * geometry of edges, edits to the graph, searches, and a waypoint that circles with its parent.
 * NavWorld makes the map and its waypoints from a list of places, and the tests name a waypoint by
 * its index in that list. Edges are added through Join, after which a test changes costs, tags or
 * open flags directly and asks again, so the order of statements within a test matters.
 * CirclingWorld builds on NavWorld and puts a turning object between the map and its waypoint.
 */
#include <gtest/gtest.h>

#include "engine/core/Time.h"
#include "game/ai/AStar.h"
#include "game/ai/NavEdge.h"
#include "game/ai/NavMap.h"
#include "game/ai/NavPoint.h"
#include "tests/game/ai/NavWaypoints.h"
#include "tests/support/Near.h"
#include "tests/support/TestWorld.h"

namespace morvex::test {
namespace {

// A map with waypoints at the given places, children of the map's object.
struct NavWorld {
    // The world owns the map and the waypoints; the pointers below are borrowed. Removing a
    // waypoint from the map does not shorten points, so its index must not be used afterwards.
    engine::test::TestWorld w;
    NavMap* map = nullptr;
    std::vector<NavPoint*> points;

    explicit NavWorld(std::initializer_list<engine::Vector3> places) { map = MapWithWaypoints(w.world, places, points); }
    // Joining a pair that is already joined, in either order, returns the edge that exists, so a
    // test may call this again to fetch it.
    NavEdge* Join(int a, int b) { return map->ConnectWaypoints(points[a], points[b]); }
    // Through the map's index, which a search builds.
    std::vector<NavPoint*> Neighbors(int at, const NodeSet& nodes) {
        AStar search;
        // A search from the waypoint to itself with no callback is run just for its side effect:
        // the index that Neighbors reads below is built by it.
        search.CalculateShortestPath(points[at], points[at], nodes, {});
        std::vector<NavPoint*> out;
        for (IAStarNode* n : points[at]->Neighbors(search, nullptr, nodes)) out.push_back(static_cast<NavPoint*>(n));
        return out;
    }
};

constexpr engine::test::ExpectNearWithin ExpectNear{1e-4f};

TEST(NavPoint, StepCostsAddTheWaypointTheDistanceAndTheEdge) {
    // The places make a 3-4-5 triangle, so the step from the first to the second is 5 long and
    // costs 2 + 5 + 0.5 = 7.5. The third waypoint keeps the default cost of 1 and is 3 away, which
    // gives 4.
    NavWorld n({{0, 0, 0}, {3, 4, 0}, {3, 0, 0}});
    n.points[1]->cost = 2;
    n.Join(0, 1)->cost = 0.5f;
    AStar search;
    AStar::NodeProperty from;
    from.node = n.points[0];
    EXPECT_FLOAT_EQ(n.points[1]->Cost(search, &from), 2 + 5 + 0.5f);
    EXPECT_FLOAT_EQ(n.points[2]->Cost(search, &from), 1 + 3) << "no edge adds nothing";
    // The heuristic is the bare distance: the cost of 2 set on the second waypoint does not enter
    // it.
    EXPECT_FLOAT_EQ(n.points[0]->Heuristic(search, nullptr, n.points[1]), 5);
    EXPECT_EQ(n.points[1]->GetID(), std::to_string(n.points[1]->GetObject()->Serial()));
    EXPECT_EQ(n.points[0]->GetObject()->name, "Waypoint #1") << "renamed in child order";
    EXPECT_EQ(n.points[2]->GetObject()->name, "Waypoint #3");
}

TEST(NavPoint, NeighborsSkipClosedWaypointsClosedEdgesAndWaypointsOutsideTheSet) {
    // The first waypoint is the centre. Of the others, one is open to it, one lies behind a closed
    // edge, one is closed itself, one admits oracles alone, and the last is joined to a neighbour
    // but not to the centre.
    NavWorld n({{0, 0, 0}, {1, 0, 0}, {-1, 0, 0}, {0, 1, 0}, {0, -1, 0}, {2, 0, 0}});
    n.Join(0, 1);
    // Here and at the fifth waypoint the centre is the end of the edge rather than its start, so
    // neighbours have to be found from both sides.
    n.Join(2, 0)->isOpen = false;
    n.Join(0, 3);
    n.points[3]->nodeIsOpen = false;
    n.Join(4, 0);
    n.points[4]->allowedTags = {"Oracle"};
    n.Join(1, 5);
    n.Join(0, 1);  // already joined: the same edge

    EXPECT_EQ(n.map->edges.size(), 5u);
    NodeSet enemies = n.map->GetNodes({"Enemy"});
    EXPECT_FALSE(enemies.Contains(n.points[4]));
    EXPECT_EQ(n.Neighbors(0, enemies), std::vector<NavPoint*>{n.points[1]});
    NodeSet oracles = n.map->GetNodes({"Oracle"});
    EXPECT_EQ(n.Neighbors(0, oracles), (std::vector<NavPoint*>{n.points[1], n.points[4]}));
    n.points[0]->FindNeighbors(oracles);
    EXPECT_EQ(n.points[0]->neighbors.size(), 2u) << "the walk over every edge agrees with the map's index";
    // ConnectedEdges does not filter: the closed edge and the edges to the closed and the tagged
    // waypoint count too, which makes four where two neighbours remain.
    EXPECT_EQ(n.points[0]->ConnectedEdges().size(), 4u);
}

TEST(NavPoint, PositionShiftsAlongTheTurnedRightAxis) {
    NavWorld n({{1, 1, 0}});
    n.points[0]->GetObject()->GetTransform().SetLocalEulerAngles({0, 0, 90});
    n.map->widthScale = 2;
    // The shift is multiplied by the map's width scale: 0.5 * 2 = 1 unit. The waypoint's right
    // axis points up after the quarter turn, so (1, 1) becomes (1, 2).
    ExpectNear(n.points[0]->Position(0.5f), {1, 2, 0}, "right is up once turned a quarter");
    ExpectNear(n.points[0]->Position(), {1, 1, 0}, "no shift");
}

TEST(NavMap, GetNodesWithTagsNobodyAdmitsHoldsOnlyTheTarget) {
    NavWorld n({{0, 0, 0}, {1, 0, 0}, {2, 0, 0}});
    for (NavPoint* p : n.points) p->allowedTags = {"HubCharacter"};
    // The target joins the set even though its tags refuse an enemy, so the set is never empty
    // when a target is given.
    NodeSet nodes = n.map->GetNodes({"Enemy"}, n.points[2]);
    ASSERT_EQ(nodes.size(), 1u);
    EXPECT_TRUE(nodes.Contains(n.points[2]));
    EXPECT_EQ(n.map->GetNodes({"HubCharacter"}).size(), 3u);
    n.points[1]->allowedTags.clear();
    // The one waypoint counted is the second, whose list was just cleared. The other two still ask
    // for a tag that a mover without tags cannot show.
    EXPECT_EQ(n.map->GetNodes({}).size(), 1u) << "an empty list of allowed tags admits every mover";
}

TEST(NavEdge, PointsFollowTheCurveOrTheLineClampedToTheEnds) {
    NavWorld n({{0, 0, 0}, {4, 0, 0}, {4, 4, 0}});
    NavEdge* e = n.Join(0, 1);
    e->afterEndPoint = n.points[2];
    engine::Vector3 s = n.points[0]->Position(), t = n.points[1]->Position(), after = n.points[2]->Position();
    ExpectNear(e->GetPoint(0.5f, 0), {2, 0, 0}, "a map that is not smooth draws lines");
    n.map->smooth = true;
    // The expected point comes from the map's own CatmullRom, so this pins which four points are
    // fed to the curve and not the formula. The control point missing before the start is replaced
    // by the start itself.
    ExpectNear(e->GetPoint(0.5f, 0), NavMap::CatmullRom(s, s, t, after, 0.5f), "one control point: P0 is the start");
    EXPECT_GT(std::abs(e->GetPoint(0.5f, 0).y), 0.01f) << "curved";
    ExpectNear(e->GetPoint(1.5f, 0), t, "past the end is the end");
    ExpectNear(e->GetPoint(-1, 0), s, "before the start is the start");
    // The length stays the straight distance between the ends even while the edge is curved, so a
    // fraction of it is not an exact arc length.
    EXPECT_FLOAT_EQ(e->Length(0), 4);
}

TEST(NavEdge, NearestDistanceIsAFractionOfTheLengthNeverNegative) {
    NavWorld n({{0, 0, 0}, {2, 0, 0}, {5, 5, 0}});
    NavEdge* e = n.Join(0, 1);
    struct Case {
        const char* name;
        engine::Vector3 point;
        float expected;
    };
    // Only the distance along the edge from its start counts, divided by the length of 2. The
    // point (1, 3) lies 1 along and gives 0.5 whatever its height; -1 gives 0.5 with the sign
    // dropped; 3 gives 1.5, so the result is not capped at 1.
    const Case cases[] = {{"middle", {1, 3, 0}, 0.5f}, {"before the start", {-1, 0, 0}, 0.5f}, {"past the end", {3, 0, 0}, 1.5f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_FLOAT_EQ(e->GetNearestDistance(c.point, 0), c.expected);
    }
    // The third waypoint is moved onto the second, which gives an edge with two distinct ends and
    // a length of zero.
    n.points[2]->GetObject()->GetTransform().SetLocalPosition({2, 0, 0});
    NavEdge* zero = n.Join(1, 2);
    EXPECT_EQ(zero->GetNearestDistance({7, 1, 0}, 0), 0.f) << "an edge of no length gives 0, not a division by zero";
}

TEST(NavEdge, EndsAreQueriedAndReplaced) {
    NavWorld n({{0, 0, 0}, {1, 0, 0}, {2, 0, 0}});
    NavEdge* e = n.Join(0, 1);
    EXPECT_TRUE(e->ConnectedTo(n.points[1], n.points[0]));
    EXPECT_EQ(e->GetOppositeTo(n.points[0]), n.points[1]);
    EXPECT_EQ(e->GetOppositeTo(n.points[2]), nullptr);
    n.points[0]->allowedTags = {"Oracle"};
    n.points[1]->allowedTags = {"Oracle"};
    EXPECT_FALSE(e->AllowTags({"Enemy"}));
    EXPECT_TRUE(e->AllowTags({"Oracle"}));
    // The old end comes first and the new one second. The same edge object now joins the first and
    // third waypoints, and FindEdge finds it with the ends named in reverse.
    e->ReplaceWaypoint(n.points[1], n.points[2]);
    EXPECT_EQ(n.map->FindEdge(n.points[2], n.points[0]), e);
    EXPECT_EQ(n.map->FindEdge(n.points[0], nullptr), nullptr);
    e->CalculateLowVertices();
    EXPECT_EQ(e->vertices.size(), 4u);
    // The four vertices from the call above are still stored when the end is taken away, so the
    // empty list below shows that the calculation drops old vertices before it gives up.
    e->endPoint = nullptr;
    EXPECT_TRUE(e->IsEmpty());
    e->CalculateSmoothVertices();
    EXPECT_TRUE(e->vertices.empty()) << "an edge missing an end has no surface";
}

TEST(NavEdge, SmoothVerticesStepAlongTheEdgeEndingAtItsEnd) {
    NavWorld n({{0, 0, 0}, {0, 1.2f, 0}});
    NavEdge* e = n.Join(0, 1);
    // At 1.2 long with a step of 0.5 the edge is cut at 0, 0.5 and 1.0, and the short rest is
    // closed at 1.2. Vertices come in pairs, left side first, so index 2 is the left one at 0.5.
    n.map->smoothStepDistance = 0.5f;
    e->CalculateSmoothVertices();
    ASSERT_EQ(e->vertices.size(), 8u) << "the start, 0.5, 1.0 and the end, two sides each";
    ExpectNear(e->vertices[2], {-1, 0.5f, 0}, "a step along the edge, shifted left");
    ExpectNear(e->vertices.back(), n.points[1]->Position(1), "the last pair at the end");
}

TEST(NavMap, RemovingAWaypointBetweenTwoEdgesJoinsThem) {
    NavWorld n({{0, 0, 0}, {1, 0, 0}, {2, 0, 0}, {1, 1, 0}, {2, 1, 0}});
    NavEdge* first = n.Join(0, 1);
    n.Join(1, 2);
    // A Ref turns empty when its object is destroyed, which a raw pointer could not show.
    engine::Ref<engine::Object> removed = n.points[1]->GetObject();
    // With exactly two edges at the waypoint, the first is kept and stretched to the far end of
    // the second, and is returned. Callers holding the second edge lose it.
    EXPECT_EQ(n.map->RemoveWaypoint(n.points[1]), first);
    EXPECT_FALSE(removed) << "destroyed at once";
    ASSERT_EQ(n.map->edges.size(), 1u);
    EXPECT_TRUE(first->ConnectedTo(n.points[0], n.points[2]));
    EXPECT_EQ(n.map->waypoints.size(), 4u);
    EXPECT_EQ(n.points[2]->GetObject()->name, "Waypoint #2") << "the list is rebuilt and renamed";

    n.Join(0, 3);
    n.Join(0, 4);
    n.Join(2, 3);
    EXPECT_EQ(n.Join(3, 2), n.map->FindEdge(n.points[2], n.points[3])) << "joined once";
    // The first waypoint now has edges to the third, fourth and fifth. With three there is no
    // single pair to join, so all go, null is returned, and the edge between the third and fourth
    // remains.
    EXPECT_EQ(n.map->RemoveWaypoint(n.points[0]), nullptr) << "three edges: every edge at it goes";
    EXPECT_EQ(n.map->edges.size(), 1u);
    n.map->DisconnectWaypoints(n.points[2], n.points[3]);
    EXPECT_TRUE(n.map->edges.empty());
}

TEST(NavMap, DividingAnEdgePutsANewWaypointBetweenItsEnds) {
    NavWorld n({{0, 0, 0}, {4, 0, 0}});
    NavEdge* e = n.Join(0, 1);
    NavPoint* middle = e->Divide(0.25f);
    ASSERT_NE(middle, nullptr);
    ExpectNear(middle->Position(), {1, 0, 0}, "at t");
    // The divided edge keeps its start and now ends at the new waypoint. A second edge covers the
    // rest, so a pointer to the old edge stays valid but means a shorter stretch.
    EXPECT_EQ(e->endPoint.Get(), middle);
    EXPECT_NE(n.map->FindEdge(middle, n.points[1]), nullptr);
    EXPECT_EQ(n.map->waypoints.size(), 3u);

    engine::Object* lost = middle->GetObject();  // the component goes; its object stays
    lost->SetParent(nullptr);
    n.map->UpdateWayPointsList();
    // The detached waypoint is put back by hand, so that the list holds one whose object is no
    // longer under the map when the cleanup runs.
    n.map->waypoints.push_back(middle);
    n.map->RemoveComponentFromLostWaypoints();
    EXPECT_EQ(lost->GetComponent<NavPoint>(), nullptr) << "a waypoint no longer under the map loses its component";
}

TEST(NavMap, SearchesWalkTheGraphAroundCostsAndClosedEdges) {
    //  0 --- 1 --- 2
    //   \         /
    //    3 ----- 4      the upper way is shorter, until 1 costs more
    NavWorld n({{0, 0, 0}, {1, 0, 0}, {2, 0, 0}, {0.5f, -1, 0}, {1.5f, -1, 0}});
    n.Join(0, 1);
    n.Join(1, 2);
    n.Join(0, 3);
    n.Join(3, 4);
    n.Join(4, 2);
    AStar search;
    auto walk = [&] {
        std::vector<NavPoint*> path;
        // Leaving edge costs aside, the upper way costs 2 + 2 = 4 and the lower about 2.12 + 2 +
        // 2.12 = 6.24. Raising the cost of the middle waypoint to 5 lifts the upper way to 8, and
        // the search turns to the lower.
        search.CalculateShortestPath(n.points[2], n.points[0], n.map->GetNodes({}),
                                     [&](AStar&, bool found, const std::vector<IAStarNode*>& p) {
                                         EXPECT_TRUE(found);
                                         for (IAStarNode* x : p) path.push_back(static_cast<NavPoint*>(x));
                                     });
        return path;
    };
    EXPECT_EQ(walk(), (std::vector<NavPoint*>{n.points[0], n.points[1], n.points[2]})) << "destination as start: walking order";
    n.points[1]->cost = 5;
    EXPECT_EQ(walk(), (std::vector<NavPoint*>{n.points[0], n.points[3], n.points[4], n.points[2]}));
    // The cost goes back to 1 first, so that the closed edge alone is the reason for the detour
    // that follows.
    n.points[1]->cost = 1;
    n.map->FindEdge(n.points[0], n.points[1])->isOpen = false;
    EXPECT_EQ(walk().size(), 4u) << "a closed edge joins nothing";
}

// A "Rotating" waypoint on a turning parent under the map.
struct CirclingWorld : NavWorld {
    NavPoint* point = nullptr;
    engine::Object* pivot = nullptr;
    // No places are given; the waypoint is made here and reached through point. It sits one unit
    // from the pivot, so the pivot's scale equals the radius of the circle, and its tag is set
    // before the component is added.
    explicit CirclingWorld(const char* tag) : NavWorld(std::initializer_list<engine::Vector3>{}) {
        pivot = w.world.CreateChild(*map->GetObject(), "Pivot");
        engine::Object* o = w.world.CreateChild(*pivot, "Rotating point");
        o->GetTransform().SetLocalPosition({1, 0, 0});
        o->tag = tag;
        point = o->AddComponent<NavPoint>();
    }
    float PivotAngle() const { return pivot->GetTransform().LocalEulerAngles().z; }
};

TEST(NavPoint, CirclingSweepsTheParentBetweenItsAngles) {
    CirclingWorld c("Rotating");
    c.point->SetCircularMovement(true, 0, 2, true, false, 0, 90, 90, engine::AnimationCurve::Linear(0, 0, 1, 1), true);
    EXPECT_TRUE(c.w.log.Contains("Circular movement pingpong = False"));
    EXPECT_FLOAT_EQ(c.pivot->GetTransform().LocalScale().x, 2) << "the radius scales the parent";
    EXPECT_FLOAT_EQ(c.point->rotationDuration, 1) << "90 degrees at 90 per second";
    c.w.Step(1.0 / 64, 32);
    // 32 steps of 1/64 s are half of the one-second sweep, hence 45 degrees. A step turns about
    // 1.4 degrees, so the tolerance allows for one frame of lag.
    EXPECT_NEAR(c.PivotAngle(), 45, 1.5f);
    c.w.Step(1.0 / 64, 34);
    // After 66 steps the sweep is two steps into its second round, under 3 degrees from the start.
    // Going back and forth instead, it would stand near 87.
    EXPECT_NEAR(c.PivotAngle(), 0, 3) << "without ping-pong the sweep starts again from its start";
    c.point->StopCircularMovement();
    float held = c.PivotAngle();
    c.w.Step(1.0 / 64, 8);
    EXPECT_FLOAT_EQ(c.PivotAngle(), held);
}

TEST(NavPoint, ASweepOfNoDegreesLastsOneSecondAndNoSpeedHoldsStill) {
    CirclingWorld c("Rotating");
    // Equal bounds make a sweep of zero degrees, for which range divided by speed would give a
    // duration of zero. One second is used in its place.
    c.point->minMaxAngle = {30, 30};
    c.point->SetAngle(30);
    c.point->SetStartMovement(true);
    EXPECT_FLOAT_EQ(c.point->rotationDuration, 1);

    // Here the speed is zero, so 90 / 0 would be infinite. The duration must stay finite, and the
    // pivot must stay at its start angle of 10 for the whole second.
    c.point->SetCircularMovement(true, 10, 1, true, true, 0, 90, 0, engine::AnimationCurve::Linear(0, 0, 1, 1), true);
    EXPECT_TRUE(std::isfinite(c.point->rotationDuration));
    c.w.Step(1.0 / 64, 64);
    EXPECT_NEAR(c.PivotAngle(), 10, 1e-3f) << "an angular speed of 0 holds the waypoint where it is";
}

TEST(NavPoint, CirclingCallsDoNothingWithoutTheRotatingTag) {
    CirclingWorld c("Untagged");
    // With the tag, this call would turn the pivot, scale it by 3, set a duration and write to the
    // log. The checks below look for each of these traces and find the starting values.
    c.point->SetCircularMovement(true, 45, 3, true, false, 0, 90, 90, engine::AnimationCurve::Linear(0, 0, 1, 1), true);
    c.point->StartCircularMovement(true);
    c.point->SetAngle(60);
    c.point->SetStartMovement(true);
    c.w.Step(1.0 / 64, 16);
    EXPECT_FALSE(c.w.log.Contains("Circular movement"));
    EXPECT_FLOAT_EQ(c.PivotAngle(), 0);
    EXPECT_FLOAT_EQ(c.pivot->GetTransform().LocalScale().x, 1);
    EXPECT_FLOAT_EQ(c.point->rotationDuration, 0);
    EXPECT_FALSE(c.point->circularMovement);
}

}  // namespace
}  // namespace morvex::test
