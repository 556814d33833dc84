// The shipped waypoint graphs: the hub's and the plains'. Each loads, every
// edge joins two waypoints of its own list, and the player's point reaches
// every spawn point of the world along the graph.
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/content/SceneLoading.h"
#include "game/ai/AStar.h"
#include "game/ai/NavEdge.h"
#include "game/ai/NavMap.h"
#include "game/ai/NavPoint.h"
#include "game/runs/SpawnPoint.h"
#include "tests/game/ai/NavWaypoints.h"
#include "tests/support/TestWorld.h"

namespace morvex::test {
namespace {

// A null pointer is answered with false before the list is looked at, so an edge with an unset end
// fails the check. Membership goes by address, so a waypoint with the same name elsewhere does not
// count.
bool Listed(const NavMap& map, const NavPoint* p) {
    return p && std::any_of(map.waypoints.begin(), map.waypoints.end(), [&](const auto& r) { return r.Get() == p; });
}

TEST(NavContent, ShippedGraphsJoinThePlayersPointToEverySpawnPoint) {
    struct Case {
        const char* scene;
        size_t waypoints;
        std::vector<const char*> named;
    };
    const Case cases[] = {
        {"GateRoom", 4, {"Player", "Portal", "Oracle", "HubCharacter"}},
        {"Level1", 9, {"FarLeft", "MiddleLeft", "NearLeft", "NearRight", "MiddleRight", "FarRight", "VeruviPoint", "RotatingPoint"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.scene);
        // The world belongs to one pass of the loop, so the search for maps below finds those of
        // the scene just loaded and the count of one holds for both cases.
        engine::test::TestWorld w;
        engine::Scene* scene = engine::SceneLoading::LoadFileNow(c.scene, std::string("scenes/") + c.scene + ".json");
        ASSERT_NE(scene, nullptr);
        auto maps = w.world.FindObjectsOfType<NavMap>();
        ASSERT_EQ(maps.size(), 1u);
        NavMap& map = *maps.front();
        // The count is exact: a waypoint added to or taken from a scene needs its number changed
        // here. Level1 names eight of its nine, so this line is what notices the ninth going
        // missing.
        EXPECT_EQ(map.waypoints.size(), c.waypoints);
        for (const char* name : c.named) EXPECT_NE(Named(map, name), nullptr) << name;
        ASSERT_FALSE(map.edges.empty());
        for (const auto& ref : map.edges) {
            NavEdge* e = ref.Get();
            ASSERT_NE(e, nullptr);
            EXPECT_TRUE(Listed(map, e->startPoint.Get()) && Listed(map, e->endPoint.Get()))
                << e->startPoint->GetObject()->name << " -> " << e->endPoint->GetObject()->name;
            for (NavPoint* control : {e->beforeStartPoint.Get(), e->afterEndPoint.Get()})
                if (control) EXPECT_TRUE(Listed(map, control));
        }

        NavPoint* player = nullptr;
        std::vector<SpawnPoint*> spawns;
        // The player's waypoint has to be known before a search can run, so this loop gathers the
        // spawn points and the next one searches.
        for (SpawnPoint* s : w.world.FindObjectsOfType<SpawnPoint>()) {
            ASSERT_TRUE(Listed(map, s->waypoint.Get())) << s->GetObject()->name;
            if (s->GetObject()->CompareTag("PlayerSpawnPoint")) player = s->waypoint.Get();
            spawns.push_back(s);
        }
        ASSERT_NE(player, nullptr) << "every world has a player spawn point on a waypoint";
        AStar search;
        for (SpawnPoint* s : spawns) {
            bool found = false;
            // The search runs from the spawn point to the player. Without tags GetNodes leaves out
            // waypoints that list allowed tags, except the target passed in, so the way must be
            // open to a mover with no tag at all.
            search.CalculateShortestPath(s->waypoint.Get(), player, map.GetNodes({}, player),
                                         [&](AStar&, bool ok, const std::vector<IAStarNode*>&) { found = ok; });
            EXPECT_TRUE(found) << s->GetObject()->name;
        }
    }
}

TEST(NavContent, ThePlainsShowEveryKindOfEdgeAndACirclingPoint) {
    engine::test::TestWorld w;
    ASSERT_NE(engine::SceneLoading::LoadFileNow("Level1", "scenes/Level1.json"), nullptr);
    NavMap& map = *w.world.FindObjectsOfType<NavMap>().front();
    auto count = [&](auto pred) { return std::count_if(map.edges.begin(), map.edges.end(), [&](const auto& r) { return pred(*r); }); };
    // One control point is enough to make an edge count here. The map must also be smooth, as
    // checked below, or its edges are drawn as straight lines.
    EXPECT_GE(count([](const NavEdge& e) { return e.beforeStartPoint || e.afterEndPoint; }), 2) << "curved edges";
    EXPECT_EQ(count([](const NavEdge& e) { return !e.isOpen; }), 1) << "a closed edge";
    EXPECT_TRUE(map.smooth);
    EXPECT_GT(Named(map, "VeruviPoint")->cost, 1) << "a costed waypoint";
    NavPoint* rotating = Named(map, "RotatingPoint");
    ASSERT_TRUE(rotating->GetObject()->CompareTag("Rotating"));
    // Circling turns the parent, so a waypoint placed directly under the map's object would swing
    // the whole graph round with it.
    ASSERT_NE(rotating->GetObject()->Parent(), map.GetObject()) << "under a turning parent";
    rotating->StartCircularMovement(true);
    w.Step(1.0 / 64, 64);
    EXPECT_GT(rotating->GetObject()->Parent()->GetTransform().LocalEulerAngles().z, 1) << "the parent turns";
}

}  // namespace
}  // namespace morvex::test
