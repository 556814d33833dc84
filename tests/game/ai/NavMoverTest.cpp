// The mover on small hand-made graphs and on the plains' shipped graph, on
// the manual clock, stepping frames.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/content/Resources.h"
#include "engine/content/SceneLoading.h"
#include "engine/core/Object.h"
#include "engine/core/Random.h"
#include "engine/core/Transform.h"
#include "game/actors/Entity.h"
#include "game/ai/NavEdge.h"
#include "game/ai/NavMap.h"
#include "game/ai/NavMover.h"
#include "game/ai/NavPoint.h"
#include "game/base/Recycler.h"
#include "game/core/GameManager.h"
#include "game/core/RecyclableEntity.h"
#include "tests/game/ai/NavWaypoints.h"
#include "tests/support/TestWorld.h"

namespace morvex::test {
namespace {

using Error = NavMover::Error;
// The tests count frames of this length: at an acceleration of 10 it adds a sixth of a unit per
// second to the speed each frame.
constexpr double kFrame = 1.0 / 60;

// What a mover reported, in order.
struct Record {
    // One list for several kinds of event, so that a test can check their order against each other
    // and not just that they came.
    std::vector<std::string> events;
    std::vector<Error> errors;
    std::vector<bool> paths;
    // Holds the waypoint the mover was on at the moment of the event. These are borrowed pointers,
    // valid while the world lives.
    std::vector<NavPoint*> reached;
    int moved = 0;

    // The listeners capture this record by address, so it must neither move nor end before the
    // mover does.
    void Listen(NavMover& m) {
        m.onErrorEvent.Add(nullptr, "test", [this](NavMover*, Error e) { errors.push_back(e); });
        m.onNewPathCalculatedEvent.Add(nullptr, "test", [this](NavMover*, bool ok) { paths.push_back(ok); });
        m.onReachedWaypointEvent.Add(nullptr, "test", [this](NavMover* self, bool) { reached.push_back(self->CurrentWaypoint()); });
        m.onReachedTargetEvent.Add(nullptr, "test",
                                   [this](NavMover*, bool ok) { events.push_back(ok ? "target" : "target lost"); });
        m.onStartMovement.Add(nullptr, "test", [this](NavMover*) { events.push_back("start"); });
        m.onEndMovement.Add(nullptr, "test", [this](NavMover*) { events.push_back("end"); });
        m.onFreeMovement.Add(nullptr, "test", [this](NavMover*, bool on) { events.push_back(on ? "free" : "graph"); });
        m.onMovedEvent.Add(nullptr, "test", [this](NavMover*, engine::Vector3, engine::Vector3) { ++moved; });
    }

};

// Waypoints at the given places under a map, and one mover object; the
// first frame has run, so every component has started.
struct MoverWorld {
    Record record;  // outlives the world, whose end stops the mover
    engine::test::TestWorld w;
    NavMap* map = nullptr;
    std::vector<NavPoint*> points;
    NavMover* mover = nullptr;

    explicit MoverWorld(std::initializer_list<engine::Vector3> places) {
        map = MapWithWaypoints(w.world, places, points);
        mover = AddMover("Mover");
        // Listening starts before the first frame, so an event raised while the components start
        // would show up in the record.
        record.Listen(*mover);
        w.Step(kFrame);
    }
    NavMover* AddMover(const char* name) {
        auto* m = w.world.CreateObject(name)->AddComponent<NavMover>();
        // The random spread is set to zero before Reset is called, so the speed is the same in
        // every run. The easing test relies on a target speed of exactly 1.
        m->speedRandomRange = 0;
        m->Reset();
        return m;
    }
    NavEdge* Join(int a, int b) { return map->ConnectWaypoints(points[a], points[b]); }
    // Gives the mover both its map and a place in it. Tests that want a mover which has a map but
    // is nowhere in the graph call SetMap alone.
    void Place(int at) {
        mover->SetMap(map);
        mover->TeleportToWaypoint(points[at]);
    }
    engine::Vector3 Here() const { return mover->GetTransform().Position(); }
};

// No map and no target are set, which would be errors on the graph. In free movement the success
// event comes regardless, before the call returns.
TEST(NavMover, APathAskedForInFreeMovementSucceedsAtOnceWithoutASearch) {
    MoverWorld n({{0, 0, 0}});
    n.mover->SetFreeMovement(true);
    n.mover->CalculateNewPath();
    EXPECT_EQ(n.record.paths, std::vector<bool>{true});
    EXPECT_TRUE(n.record.errors.empty());
    EXPECT_EQ(n.mover->aStar.SearchNumber(), 0u) << "no search ran";
}

TEST(NavMover, PathErrorsAndThePathEventsThatComeWithThem) {
    struct Case {
        const char* name;
        bool target, placed, joined;
        Error error;
        std::vector<bool> paths;
    };
    // Each row breaks one condition and leaves the other two in order. The first two errors come
    // before a search and raise no path event; a search that finds nothing raises both the error
    // and a path event with false.
    const Case cases[] = {
        {"no target", false, true, true, Error::NoTarget, {}},
        {"nowhere in the graph", true, false, true, Error::NotOnWaypointOrEdge, {}},
        {"no way there", true, true, false, Error::NoPathFound, {false}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        MoverWorld n({{0, 0, 0}, {2, 0, 0}});
        if (c.joined) n.Join(0, 1);
        if (c.placed) n.Place(0);
        else n.mover->SetMap(n.map);
        // The mover that was not placed stands at the origin, right on the first waypoint, and
        // still counts as nowhere in the graph: a waypoint has to be assigned, not just stood
        // upon.
        if (c.target) n.mover->SetTarget(n.points[1]);
        n.mover->debug = true;
        n.mover->CalculateNewPath();
        EXPECT_EQ(n.record.errors, std::vector<Error>{c.error});
        EXPECT_EQ(n.record.paths, c.paths);
        EXPECT_TRUE(n.w.log.Contains(std::string("NavMover Error : ") + NavMover::ErrorName(c.error)));
        // The flag has to be lowered on the failing ways out as well as on success.
        EXPECT_FALSE(n.mover->isCalculatingPath);
    }
}

TEST(NavMover, ErrorsWithoutListenersAreDroppedSilently) {
    MoverWorld n({{0, 0, 0}});
    // The record's own listener is removed here. The missing target still makes an error, and with
    // debug on the silence of the log can come only from there being nobody to tell.
    n.mover->onErrorEvent.Clear();
    n.mover->debug = true;
    n.mover->CalculateNewPath();
    EXPECT_FALSE(n.w.log.Contains("NavMover Error"));
}

TEST(NavMover, APathComesInWalkingOrderAndAMoverPastTheFirstWaypointJoinsTheEdgeToTheSecond) {
    MoverWorld n({{0, 0, 0}, {2, 0, 0}, {4, 0, 0}});
    NavEdge* ab = n.Join(0, 1);
    n.Join(1, 2);
    n.Place(0);
    n.mover->SetTarget(n.points[2]);
    n.mover->CalculateNewPath();
    ASSERT_EQ(n.mover->currentPath.size(), 3u);
    EXPECT_EQ(n.mover->currentPath.front().Get(), n.points[0]) << "the mover's own waypoint first";
    EXPECT_EQ(n.mover->currentPath.back().Get(), n.points[2]);

    n.mover->GetTransform().SetPosition({1, 0, 0});  // half-way to the second, nearer the target
    // The mover's current waypoint is still the first when this starts, though the object stands
    // at x = 1. Walking the path as found would lead it back to 0 first, so the first waypoint is
    // dropped and the mover is put on the edge instead.
    n.mover->CalculateNewPath();
    EXPECT_EQ(n.mover->currentEdge.Get(), ab);
    EXPECT_EQ(n.mover->CurrentWaypoint(), nullptr);
    ASSERT_EQ(n.mover->currentPath.size(), 2u);
    EXPECT_EQ(n.mover->currentPath.front().Get(), n.points[1]) << "the first waypoint is skipped";
}

// A mover on the first of two far-apart waypoints, sent to the second.
struct Runway : MoverWorld {
    // At a speed of 1 the far waypoint is 100 seconds away, so arrival cannot interfere with tests
    // of a few frames. The search has run by the time the constructor ends, but no frame of the
    // walk has.
    Runway() : MoverWorld({{0, 0, 0}, {100, 0, 0}}) {
        Join(0, 1);
        Place(0);
        mover->GoTo(points[1]->GetObject());
    }
};

TEST(NavMover, SpeedEasesUpToTheTargetAndTheMovementEndsOnTheFrameItStops) {
    Runway n;
    ASSERT_EQ(n.record.paths, std::vector<bool>{true});
    EXPECT_FLOAT_EQ(n.mover->targetSpeed, 1);
    // After five frames the speed is 5/6, still below the target of 1.
    for (int frame = 1; frame <= 5; ++frame) {
        n.w.Step(kFrame);
        EXPECT_LT(n.mover->currentSpeed, 1) << frame;
    }
    n.w.Step(kFrame);
    EXPECT_FLOAT_EQ(n.mover->currentSpeed, 1) << "acceleration 10 at 60 frames per second: 6 frames";
    EXPECT_GT(n.Here().x, 0);

    // With false the mover brakes instead of halting. It drops 50/60 = 0.83 a frame, and the
    // second drop is held at zero rather than going below it.
    n.mover->StopMoving(false);
    int frames = 0;
    while (n.mover->IsMoving() && frames < 10) {
        n.w.Step(kFrame);
        ++frames;
        // A mover still flagged as moving must be faster than 0.01: the flag has to fall on the
        // very frame in which the speed does, not one later.
        if (n.mover->IsMoving()) EXPECT_GT(n.mover->currentSpeed, 0.01f);
    }
    EXPECT_EQ(frames, 2) << "deceleration 50: 1 -> 0.17 -> 0";
    EXPECT_LE(n.mover->currentSpeed, 0.01f);
    // A stop on request ends the movement without a word about the target, and the target waypoint
    // is forgotten.
    EXPECT_EQ(n.record.events, (std::vector<std::string>{"start", "end"}));
    EXPECT_EQ(n.mover->TargetWaypoint(), nullptr);
}

TEST(NavMover, PauseAndResumeRestoreTheMovingFlagWithoutEvents) {
    Runway n;
    n.w.Step(kFrame, 3);
    const engine::Vector3 before = n.Here();
    n.mover->Pause();
    // The second pause must not store the flag again. By now it is false, and Resume would then
    // bring back a mover at rest.
    n.mover->Pause();
    EXPECT_FALSE(n.mover->IsMoving());
    n.w.Step(kFrame, 5);
    EXPECT_EQ(n.Here(), before) << "a paused mover stays";
    n.mover->Resume();
    EXPECT_TRUE(n.mover->IsMoving());
    EXPECT_EQ(n.record.events, std::vector<std::string>{"start"});
    n.w.Step(kFrame);
    EXPECT_GT(n.Here().x, before.x);
}

TEST(NavMover, DistancesToNothingAndToWaypoints) {
    MoverWorld n({{3, 4, 0}});
    // The casts choose between the overloads for objects and for waypoints, since a bare nullptr
    // fits both. The two answer null differently: the waypoint form gives 0.
    EXPECT_FLOAT_EQ(n.mover->DistanceFrom(static_cast<engine::Object*>(nullptr), 7), 3);
    EXPECT_FLOAT_EQ(n.mover->DistanceFrom(static_cast<const NavPoint*>(nullptr)), 0);
    EXPECT_FLOAT_EQ(n.mover->DistanceFrom(n.points[0]), 5);
    EXPECT_FLOAT_EQ(n.mover->DistanceFrom(n.points[0]->GetObject()), 5);
}

TEST(NavMover, FreeMoversChaseTheirTargetLinearlyButAParabolicOneStays) {
    struct Case {
        NavMover::MovementType type;
        bool moves;
    };
    for (Case c : {Case{NavMover::MovementType::Linear, true}, Case{NavMover::MovementType::Parabolic, false}}) {
        SCOPED_TRACE(static_cast<int>(c.type));
        MoverWorld n({{5, 0, 0}});
        n.mover->movementType = c.type;
        n.mover->SetFreeMovement(true);
        n.mover->SetTarget(n.points[0]->GetObject(), nullptr, nullptr);
        // Movement is started directly, with no path, since free movers do not need one. Half a
        // second at a speed of about 1 leaves the target at 5 well out of reach, so neither mover
        // can have stopped by arriving.
        n.mover->StartMoving();
        n.w.Step(kFrame, 30);
        EXPECT_EQ(n.Here().x > 0, c.moves);
        EXPECT_EQ(n.record.moved > 0, c.moves);
        // The parabolic mover also reports that it is moving, so this flag alone does not tell
        // that a position changes.
        EXPECT_TRUE(n.mover->IsMoving());
    }
}

TEST(NavMover, FreeMovementRaisesItsEventOnlyOnAChange) {
    MoverWorld n({{0, 0, 0}});
    n.mover->debug = true;
    // A mover begins on the graph, so this first call changes nothing. Of the four calls, the
    // second and the last make a change, which gives the two events.
    n.mover->SetFreeMovement(false);
    n.mover->SetFreeMovement(true);
    n.mover->SetFreeMovement(true);
    n.mover->SetFreeMovement(false);
    EXPECT_EQ(n.record.events, (std::vector<std::string>{"free", "graph"}));
    EXPECT_TRUE(n.w.log.Contains("Mover FreeMovement changed to: True"));
}

TEST(NavMover, TeleportingPutsTheMoverOnTheShiftedWaypoint) {
    MoverWorld n({{1, 2, 0}});
    n.mover->shift = 0.5f;
    n.mover->TeleportToWaypoint(nullptr);
    EXPECT_EQ(n.mover->CurrentWaypoint(), nullptr);
    // A leftover next waypoint is planted so that the teleport can be seen to clear it; otherwise
    // the mover might set off toward a place from before.
    n.mover->nextWaypoint = n.points[0];
    n.mover->TeleportToWaypoint(n.points[0]);
    EXPECT_EQ(n.mover->CurrentWaypoint(), n.points[0]);
    EXPECT_EQ(n.mover->nextWaypoint.Get(), nullptr);
    EXPECT_EQ(n.Here(), n.points[0]->Position(0.5f));
    // Guards the line above: if the shift moved nothing, that check would pass without showing
    // that the shift was used.
    EXPECT_NE(n.Here(), n.points[0]->Position());
    EXPECT_TRUE(n.mover->IsOnWaypoint());
}

TEST(NavMover, APathThatLosesAnEdgeMidWayIsObsolete) {
    MoverWorld n({{0, 0, 0}, {0.5f, 0, 0}, {1, 0, 0}});
    n.Join(0, 1);
    n.Join(1, 2);
    n.Place(0);
    n.mover->GoTo(n.points[2]->GetObject());
    // Five frames of easing up cover about 0.04 units, so the mover is on the first edge when the
    // second one is removed.
    n.w.Step(kFrame, 5);
    ASSERT_TRUE(n.mover->IsOnEdge());
    n.map->DisconnectWaypoints(n.points[1], n.points[2]);
    n.w.Step(kFrame, 120);
    // The edge under the mover still exists, so it walks on to the middle waypoint and finds the
    // way ahead gone there. Two seconds are ample for half a unit.
    EXPECT_EQ(n.mover->CurrentWaypoint(), n.points[1]);
    ASSERT_FALSE(n.record.errors.empty());
    for (Error e : n.record.errors) EXPECT_EQ(e, Error::PathIsObsolete);
    ASSERT_GE(n.record.events.size(), 3u);
    // Standing on a waypoint, the mover reports its target as lost before the movement ends. The
    // test fixes the second and the last event and leaves open what comes between.
    EXPECT_EQ(n.record.events[1], "target lost");
    EXPECT_EQ(n.record.events.back(), "end");
    EXPECT_FALSE(n.mover->IsMoving());
}

TEST(NavMover, AnEdgeTakenAwayUnderAMoverMakesItsPathObsoleteAndEasesItToAStop) {
    MoverWorld n({{0, 0, 0}, {2, 0, 0}, {4, 0, 0}});
    n.Join(0, 1);
    n.Join(1, 2);
    n.Place(0);
    n.mover->GoTo(n.points[2]->GetObject());
    n.w.Step(kFrame, 10);
    ASSERT_TRUE(n.mover->IsOnEdge());
    // This time the edge being walked is the one removed, so there is no waypoint to finish at and
    // the mover brakes where it is.
    n.map->DisconnectWaypoints(n.points[0], n.points[1]);
    n.w.Step(kFrame, 30);
    ASSERT_FALSE(n.record.errors.empty());
    for (Error e : n.record.errors) EXPECT_EQ(e, Error::PathIsObsolete);
    EXPECT_FLOAT_EQ(n.mover->targetSpeed, 0);
    EXPECT_FLOAT_EQ(n.mover->currentSpeed, 0);
    EXPECT_EQ(n.record.events, (std::vector<std::string>{"start", "end"})) << "off a waypoint: no reached-false";
    // The single entry is from the first search: losing the edge does not make the mover look for
    // another way by itself.
    EXPECT_EQ(n.record.paths, std::vector<bool>{true});
}

TEST(NavMover, SnappingIntoTheGraphTakesTheNearestEdgeItsTagsAllow) {
    // Two parallel edges, (0,0)-(4,0) and (0,4)-(4,4); the lower one's ends
    // admit only "Player" movers, or every end does.
    struct Case {
        const char* name;
        std::vector<std::string> tags;
        engine::Vector3 at;
        bool upperFirst, allPlayerOnly;
        int expected;  // 0 the lower edge, 1 the upper, -1 none
    };
    // The point (2, 0.5) is 0.5 from the lower edge and 3.5 from the upper; (2, 2) is 2 from both.
    // On a tie the edge that comes first in the map's list wins, so the order of joining decides.
    const Case cases[] = {
        {"nearest", {"Player"}, {2, 0.5f, 0}, false, false, 0},
        {"nearest admitted", {"Enemy"}, {2, 0.5f, 0}, false, false, 1},
        {"first of equals", {"Player"}, {2, 2, 0}, false, false, 0},
        {"first of equals, other order", {"Player"}, {2, 2, 0}, true, false, 1},
        {"none admitted", {"Enemy"}, {2, 0.5f, 0}, false, true, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        MoverWorld n({{0, 0, 0}, {4, 0, 0}, {0, 4, 0}, {4, 4, 0}});
        for (int i = 0; i < 4; ++i)
            if (i < 2 || c.allPlayerOnly) n.points[i]->allowedTags = {"Player"};
        NavEdge* edges[2];
        // The upper edge is joined before or after the lower one to turn their order in the map's
        // list round, while the array keeps the lower at 0 and the upper at 1.
        if (c.upperFirst) edges[1] = n.Join(2, 3);
        edges[0] = n.Join(0, 1);
        if (!c.upperFirst) edges[1] = n.Join(2, 3);
        n.mover->tags = c.tags;
        // From here to the path, the mover is given a state from an earlier walk. Snapping must
        // clear all of it, even when no edge admits the mover and it ends up nowhere.
        n.Place(0);
        n.mover->previousWaypoint = n.points[1];
        n.mover->nextWaypoint = n.points[2];
        n.mover->currentPath = {n.points[2]};
        // The object has to leave its waypoint first, since a mover standing exactly on it is left
        // as it is.
        n.mover->GetTransform().SetPosition(c.at);
        n.mover->CalculatePositionInMap();
        EXPECT_EQ(n.mover->currentEdge.Get(), c.expected < 0 ? nullptr : edges[c.expected]);
        EXPECT_EQ(n.mover->CurrentWaypoint(), nullptr);
        EXPECT_EQ(n.mover->PreviousWaypoint(), nullptr);
        EXPECT_EQ(n.mover->nextWaypoint.Get(), nullptr);
        EXPECT_TRUE(n.mover->currentPath.empty());
        // For the enemy at (2, 0.5) the nearest point of the upper edge is (2, 4) and the delta is
        // (0, -3.5), so their sum is the old place and the object does not jump.
        if (c.expected >= 0)
            EXPECT_EQ(edges[c.expected]->GetPoint(n.mover->currentEdgeDistance, 0) + n.mover->positionDelta, c.at)
                << "the delta keeps the object where it stands";
    }
}

TEST(NavMover, SnappingLeavesAMoverStandingOnItsWaypointAndOneWithoutAMapAlone) {
    MoverWorld n({{0, 0, 0}, {4, 0, 0}});
    n.Join(0, 1);
    n.Place(0);
    n.mover->CalculatePositionInMap();
    EXPECT_EQ(n.mover->CurrentWaypoint(), n.points[0]) << "exactly on its waypoint";
    // The map is taken away before the object is moved, so a snap would show up as an edge; the
    // old edge lies just one unit below.
    n.mover->SetMap(nullptr);
    n.mover->GetTransform().SetPosition({2, 1, 0});
    n.mover->CalculatePositionInMap();
    EXPECT_EQ(n.mover->currentEdge.Get(), nullptr) << "no map";
}

TEST(NavMover, AMoverOffTheGraphIsSnappedOnTheNextStepAndPinnedThere) {
    MoverWorld n({{0, 0, 0}, {4, 0, 0}});
    NavEdge* edge = n.Join(0, 1);
    n.mover->SetMap(n.map);
    n.mover->GetTransform().SetPosition({1, 0.25f, 0});
    // The mover is in the map but on no waypoint or edge. Taking the edge is left to the step that
    // follows, not done by this call.
    n.mover->SetTargetSpeed(1);
    n.w.Step(kFrame);
    EXPECT_EQ(n.mover->currentEdge.Get(), edge);
    n.mover->StopMoving(true);
    n.w.Step(kFrame);
    n.mover->GetTransform().SetPosition({3, 2, 0});  // shoved by something else
    // A stopped mover still has its position written from its place on the edge plus the delta of
    // (0, 0.25), so moving the object from outside does not last.
    n.w.Step(kFrame);
    EXPECT_EQ(n.Here(), (engine::Vector3{1, 0.25f, 0})) << "held at its place on the edge";
}

TEST(NavMover, CopyingTheTargetsMovementTakesItsFreeMovementFlag) {
    for (bool copy : {true, false}) {
        SCOPED_TRACE(copy);
        MoverWorld n({{0, 0, 0}});
        NavMover* prey = n.AddMover("Prey");
        n.mover->copyTargetMovement = copy;
        n.mover->SetTarget(prey->GetObject(), nullptr, nullptr);
        // The target's mover is looked up when the target is set, whether or not its movement is
        // to be copied.
        ASSERT_EQ(n.mover->targetMover.Get(), prey);
        prey->SetFreeMovement(true);
        // The flag is taken over while frames run, not at the moment the target changes, so it is
        // checked after some steps.
        n.w.Step(kFrame, 3);
        EXPECT_EQ(n.mover->FreeMovement(), copy);
        // The way back is tested too: a copying mover must return to the graph with its target,
        // which gives the second event.
        prey->SetFreeMovement(false);
        n.w.Step(kFrame, 3);
        EXPECT_FALSE(n.mover->FreeMovement());
        EXPECT_EQ(n.record.events, copy ? (std::vector<std::string>{"free", "graph"}) : std::vector<std::string>{});
    }
}

// Mended faults -------------------------------------------------------------

TEST(NavMover, AGoneTargetLeavesTheLastPointItWasChasedAt) {
    MoverWorld n({{0, 0, 0}});
    engine::Object* prey = n.w.world.CreateObject("Prey");
    prey->GetTransform().SetPosition({4, 0, 0});
    n.mover->SetFreeMovement(true);
    n.mover->SetTarget(prey, n.points[0], nullptr);
    n.mover->targetWaypoint = n.points[0];  // keeps it from counting as arrived
    n.mover->StartMoving();
    n.w.Step(kFrame, 10);
    const float x = n.Here().x;
    EXPECT_GT(x, 0);
    // The mover's reference to the target empties, but its last known position was kept apart. The
    // chase goes on from that copy, so nothing is read through the destroyed object.
    n.w.world.Destroy(prey);
    n.w.Step(kFrame, 10);
    EXPECT_EQ(n.mover->target.Get(), nullptr);
    EXPECT_EQ(n.mover->TargetPosition(true), n.mover->lastTargetPosition);
    EXPECT_GT(n.Here().x, x) << "still heading for the last point";
}

TEST(NavMover, ANewGoToReplacesTheListenerAnErrorLeftWaiting) {
    MoverWorld n({{0, 0, 0}, {1, 0, 0}});
    n.Join(0, 1);
    n.mover->SetMap(n.map);
    // GoTo waits for the result of its search with a listener that removes itself when the path
    // event comes. An error without that event leaves it waiting, and a further GoTo has to
    // replace it or they would pile up and each answer the next path.
    n.mover->GoTo(n.points[1]->GetObject());  // nowhere in the graph: no path event
    n.mover->GoTo(n.points[1]->GetObject());
    EXPECT_EQ(n.mover->onNewPathCalculatedEvent.Count(), 2) << "the test's listener and one GoTo";
    n.Place(0);
    n.mover->GoTo(n.points[1]->GetObject());
    EXPECT_EQ(n.mover->onNewPathCalculatedEvent.Count(), 1) << "the GoTo listener removed itself";
    EXPECT_TRUE(n.mover->IsMoving());
}

TEST(NavMover, ADestroyedMoverLeavesItsMap) {
    MoverWorld n({{0, 0, 0}});
    // Two movers are on the map, so the list must lose the right entry and keep the other, not
    // simply be emptied.
    NavMover* other = n.AddMover("Other");
    n.mover->SetMap(n.map);
    other->SetMap(n.map);
    ASSERT_EQ(n.map->movers.size(), 2u);
    n.w.world.Destroy(n.mover->GetObject());
    n.w.Step(kFrame);
    ASSERT_EQ(n.map->movers.size(), 1u);
    EXPECT_EQ(n.map->movers.front().Get(), other);
}

TEST(NavAnimation, CountsItsTimeOnlyWhilePlaying) {
    engine::test::TestWorld w;
    auto* a = w.world.CreateObject("A")->AddComponent<NavAnimation>();
    // Two steps with play off must leave the time at zero, so that the 0.5 seen later is 2 * 0.25
    // from the steps with play on.
    w.Step(0.25, 2);
    EXPECT_EQ(a->elapsedTime, 0);
    a->play = true;
    w.Step(0.25, 2);
    EXPECT_FLOAT_EQ(a->elapsedTime, 0.5f);
}

// The plains -------------------------------------------------------------------

struct Walk {
    // This list, the events and the distance are filled by a walk that runs to its end. One cut
    // off by stopAfter returns before that and leaves them empty or zero.
    std::vector<std::string> reached;  // names: the waypoints go with the world
    std::vector<std::string> events;
    float distance = 0;
    int frames = 0;
    std::string at;              // the waypoint walked to after `stopAfter` seconds, when given
    engine::Vector3 position{};  // where the walker stood then
};

// From MiddleLeft to VeruviPoint, over the curved edge out of NearLeft.
Walk WalkThePlains(double dt, double stopAfter = 0) {
    Record record;  // outlives the world
    engine::test::TestWorld w;
    // An expectation is used because the assertions that end a test return without a value, which
    // a function returning a Walk cannot do.
    EXPECT_NE(engine::SceneLoading::LoadFileNow("Level1", "scenes/Level1.json"), nullptr);
    NavMap& map = *w.world.FindObjectsOfType<NavMap>().front();
    NavPoint* from = Named(map, "MiddleLeft");
    NavPoint* to = Named(map, "VeruviPoint");
    auto* mover = w.world.CreateObject("Walker")->AddComponent<NavMover>();
    // The spread is cleared here too, so that walks at different frame rates share one speed and
    // can be compared.
    mover->speedRandomRange = 0;
    mover->Reset();
    mover->baseSpeed = 2;
    mover->minDistanceFromTarget = 0.1f;
    record.Listen(*mover);
    w.Step(dt);
    mover->SetMap(&map);
    mover->TeleportToWaypoint(from);
    mover->GoTo(to->GetObject());
    EXPECT_EQ(record.paths, std::vector<bool>{true});
    std::vector<NavPoint*> path;
    for (const auto& p : mover->currentPath) path.push_back(p.Get());
    EXPECT_EQ(path, (std::vector<NavPoint*>{from, Named(map, "NearLeft"), to}));
    NavEdge* curved = map.FindEdge(Named(map, "NearLeft"), to);
    EXPECT_TRUE(curved && curved->beforeStartPoint) << "the last leg is curved";

    Walk walk;
    bool offTheLine = false;
    // The test for frame zero makes sure that at least one step is taken, and the limit of 2000
    // ends a walk that never arrives instead of hanging the run.
    while ((mover->IsMoving() || walk.frames == 0) && walk.frames < 2000) {
        w.Step(dt);
        ++walk.frames;
        if (mover->currentEdge.Get() == curved) {
            engine::Vector3 a = curved->startPoint->Position(), b = curved->endPoint->Position(), p = mover->GetTransform().Position();
            // The cross product is zero on the straight line through both ends and grows with the
            // distance from it, times the edge's length. One frame clearly off the line is enough;
            // the sign, which tells the side, is dropped.
            float cross = (b.x - a.x) * (p.y - a.y) - (b.y - a.y) * (p.x - a.x);
            offTheLine = offTheLine || std::abs(cross) > 0.05f;
        }
        // The time is rounded up to whole frames: 1.75 s is frame 105 at sixty frames a second and
        // frame 53 at thirty, which is a sixtieth of a second later.
        if (stopAfter > 0 && walk.frames * dt >= stopAfter) {
            // Between waypoints there is no current one, so the next is named instead. That way
            // two walkers on the same leg give the same answer.
            NavPoint* at = mover->CurrentWaypoint() ? mover->CurrentWaypoint() : mover->nextWaypoint.Get();
            walk.at = at ? at->GetObject()->name : "";
            walk.position = mover->GetTransform().Position();
            return walk;
        }
    }
    EXPECT_TRUE(offTheLine) << "the walk follows the curve, not the chord";
    EXPECT_TRUE(record.errors.empty());
    for (NavPoint* p : record.reached) walk.reached.push_back(p->GetObject()->name);
    walk.events = record.events;
    walk.distance = glm::distance(mover->GetTransform().Position(), to->Position());
    EXPECT_LT(walk.distance, mover->minDistanceFromTarget + mover->targetTolerance);
    return walk;
}

TEST(NavMoverPlains, AWalkOverACurvedEdgeReportsItsWaypointsInOrderAndArrives) {
    Walk walk = WalkThePlains(kFrame);
    ASSERT_FALSE(walk.reached.empty());
    EXPECT_EQ(walk.reached, std::vector<std::string>{"NearLeft"}) << "the target itself is met 0.1 short, on the curve";
    // The movement has already ended when the target event is raised, so a listener may send the
    // mover on from there.
    EXPECT_EQ(walk.events, (std::vector<std::string>{"start", "end", "target"})) << "stopped before it tells of its arrival";
    EXPECT_LT(walk.frames, 2000);
}

TEST(NavMoverPlains, TheSameWalkAtThirtyAndSixtyFramesAPerSecondKeepsPace) {
    // Both walkers head for the same waypoint and stand within a frame's
    // travel of each other (2 units/s x 1/30 s), on the straight leg and on
    // the curve.
    for (double seconds : {1.0, 1.75}) {
        SCOPED_TRACE(seconds);
        Walk sixty = WalkThePlains(1.0 / 60, seconds);
        Walk thirty = WalkThePlains(1.0 / 30, seconds);
        // Without this check two walkers that both had no waypoint would compare as equal.
        EXPECT_FALSE(sixty.at.empty());
        EXPECT_EQ(sixty.at, thirty.at);
        EXPECT_LT(glm::distance(sixty.position, thirty.position), 2.0f / 30);
    }
}

struct Plains {
    engine::test::TestWorld w;
    NavMap* map = nullptr;
    Plains() {
        // Assertions that return cannot be used in a constructor, so a failed load is reported by
        // an expectation.
        EXPECT_NE(engine::SceneLoading::LoadFileNow("Level1", "scenes/Level1.json"), nullptr);
        map = w.world.FindObjectsOfType<NavMap>().front();
    }
    NavPoint* Point(const char* name) const { return Named(*map, name); }
};

TEST(NavMoverPlains, OnTheRotatingPointAMoverCirclesAtItsTimeScaleAndSwingsBack) {
    // 45 degrees from the middle of a 90 degree range, at 90 degrees per
    // second slowed to half by the time scale: 1 s to an end, 2 s back
    // over the whole range to the other.
    std::vector<bool> directions;
    for (uint32_t seed = 1; seed <= 12; ++seed) {
        SCOPED_TRACE(seed);
        Plains p;
        NavPoint* rotating = p.Point("RotatingPoint");
        ASSERT_TRUE(rotating->circularMovement);
        engine::Object* pivot = rotating->GetObject()->Parent();
        const engine::Vector3 centre = pivot->GetTransform().Position();
        auto* mover = p.w.world.CreateObject("Circler")->AddComponent<NavMover>();
        mover->circularMovement = true;
        mover->rotationDirection = NavMover::Direction::Random;
        mover->pingPong = true;
        mover->boundAngles = {0, 90};
        mover->angularSpeed = 90;
        mover->startAngle = 45;
        mover->radius = 1.5f;
        mover->timeScale = 0.5f;
        mover->SetMap(p.map);
        // The direction is drawn when the mover arrives on the waypoint, so the seed is set right
        // before the teleport. Fixed seeds make the twelve draws the same in each run.
        engine::Random::Global().Seed(seed);
        // Arriving hands the mover's circling settings over to the waypoint and starts it, so all
        // of them are set above this line.
        mover->TeleportToWaypoint(rotating);
        ASSERT_TRUE(rotating->rotationRoutine.IsRunning());
        EXPECT_TRUE(mover->IsRotating());
        EXPECT_FLOAT_EQ(mover->UnscaledSpeed(), 90 * mover->SpeedFactor()) << "its speed is the angular one";
        const bool clockwise = rotating->clockWise;
        directions.push_back(clockwise);
        auto angle = [&] { return pivot->GetTransform().LocalEulerAngles().z; };
        const float toward = clockwise ? 90.f : 0.f, away = clockwise ? 0.f : 90.f;
        int frame = 0;
        // The frame counter runs on between calls, so the argument is the total since the teleport
        // and not a number of further steps. A failed assertion in here leaves this lambda but not
        // the test.
        auto stepTo = [&](int until) {
            for (; frame < until; ++frame) {
                p.w.Step(kFrame);
                const engine::Vector3 here = mover->GetTransform().Position();
                ASSERT_NEAR(glm::distance(here, centre), 1.5f, 1e-3f) << "on the circle, frame " << frame;
                // At 45 degrees per second a frame turns 0.75 degrees, about 0.02 units on a
                // circle of radius 1.5. The limit of 0.03 thus allows one frame of lag and not
                // two.
                ASSERT_LT(glm::distance(here, rotating->Position()), 0.03f) << "on the waypoint, a frame's turn behind";
            }
        };
        stepTo(30);
        EXPECT_FLOAT_EQ(rotating->rotationFactor, 0.5f);
        // Half a second covers half of the way from 45 to the first end: 67.5 degrees when turning
        // toward 90, 22.5 when turning toward 0.
        EXPECT_NEAR(angle(), (45 + toward) / 2, 2);
        stepTo(60);
        EXPECT_NEAR(angle(), toward, 2);
        stepTo(121);
        EXPECT_NEAR(angle(), 45, 2) << "ping-pong: back the other way";
        stepTo(181);
        EXPECT_NEAR(angle(), away, 2);
        // The waypoint carries the mover round while the mover itself counts as at rest, so
        // IsMoving does not tell whether its position changes; IsRotating does.
        EXPECT_FALSE(mover->IsMoving()) << "circling is the waypoint's doing";

        mover->TeleportToWaypoint(p.Point("Center"));
        EXPECT_FALSE(rotating->rotationRoutine.IsRunning()) << "leaving stops it";
    }
    EXPECT_NE(std::count(directions.begin(), directions.end(), true), 0) << "a random direction: both come";
    EXPECT_NE(std::count(directions.begin(), directions.end(), false), 0);
}

TEST(NavMoverPlains, AMoverGivenAPathLeavesTheRotatingPointForIt) {
    Record record;  // outlives the world
    Plains p;
    NavPoint* rotating = p.Point("RotatingPoint");
    NavPoint* centre = p.Point("Center");
    auto* mover = p.w.world.CreateObject("Circler")->AddComponent<NavMover>();
    mover->speedRandomRange = 0;
    mover->Reset();
    mover->baseSpeed = 2;
    mover->circularMovement = true;
    mover->angularSpeed = 30;
    mover->radius = 1.5f;
    mover->minDistanceFromTarget = 0.1f;
    record.Listen(*mover);
    mover->SetMap(p.map);
    mover->TeleportToWaypoint(rotating);
    p.w.StepSeconds(1);
    ASSERT_TRUE(mover->IsRotating());
    mover->GoTo(centre->GetObject());
    ASSERT_EQ(record.paths, std::vector<bool>{true});
    int frames = 0;
    // The loop waits for the arrival event and not for the end of movement, which is raised before
    // it. The limit of 640 frames is a little under 11 seconds.
    while (frames < 10 * 64 && std::find(record.events.begin(), record.events.end(), "target") == record.events.end()) {
        p.w.Step(kFrame);
        ++frames;
    }
    EXPECT_NE(std::find(record.events.begin(), record.events.end(), "target"), record.events.end()) << "never arrived";
    EXPECT_FALSE(rotating->rotationRoutine.IsRunning()) << "leaving stops the circling";
    EXPECT_LT(glm::distance(mover->GetTransform().Position(), centre->Position()), 0.5f);
    EXPECT_TRUE(record.errors.empty());
}

TEST(NavMoverPlains, ACreeperAsItsTemplateShipsWalksThePlainsToItsTarget) {
    Record record;  // outlives the world
    Plains p;
    // The game is put into play before the creature is spawned, so that it comes to life in a
    // running game.
    p.w.world.CreateObject("GameManager")->AddComponent<GameManager>()->SetState(GameState::Play);
    engine::Object* t = engine::Resources::LoadTemplate("entities/monsters/Creeper");
    ASSERT_NE(t, nullptr);
    NavPoint* from = p.Point("FarLeft");
    NavPoint* to = p.Point("Center");
    engine::Object* o = Recycler::Spawn(t->GetComponent<RecyclableEntity>(), from->Position());
    ASSERT_NE(o, nullptr);
    NavMover* mover = o->GetComponent<Entity>()->mover.Get();
    ASSERT_NE(mover, nullptr);
    // These settings come from the template and are not set here. If the template loses them, the
    // walk below no longer tests a creature that can circle and stops short of its target.
    EXPECT_TRUE(mover->circularMovement);
    EXPECT_EQ(mover->rotationDirection, NavMover::Direction::Random);
    EXPECT_GT(mover->minDistanceFromTarget, 0);
    mover->SetMap(p.map);
    mover->TeleportToWaypoint(from);
    // One frame runs before the record listens, so events from starting up do not mix with those
    // of the walk.
    p.w.Step(kFrame);
    record.Listen(*mover);
    mover->GoTo(to->GetObject());
    // The walk may take 20 seconds at most, and the first step is taken whatever the moving flag
    // says.
    for (int frame = 0; frame < 60 * 20 && (mover->IsMoving() || frame == 0); ++frame) p.w.Step(kFrame);
    EXPECT_TRUE(record.errors.empty());
    EXPECT_EQ(record.events, (std::vector<std::string>{"start", "end", "target"}));
    EXPECT_LT(glm::distance(mover->GetTransform().Position(), to->Position()), mover->minDistanceFromTarget + mover->targetTolerance);
    // Rules out a pass by standing still: the creature must have left its first waypoint by more
    // than a unit.
    EXPECT_GT(glm::distance(mover->GetTransform().Position(), from->Position()), 1) << "it walked";
    for (const auto& line : p.w.log.Lines()) EXPECT_NE(line.level, engine::LogLevel::Error) << line.text;
}

}  // namespace
}  // namespace morvex::test
