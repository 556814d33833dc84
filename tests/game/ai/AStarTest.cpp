/*
 * Runs A* searches over small hand-linked graphs and checks the path, the expansion order and the
 * cost, then the manager's path cache and debug output. Graph creates and owns the nodes, Search
 * runs one search and copies what its callback reports, and the tests compare node ids. The node
 * set passed as the map limits where a search may go, so leaving the target out of it forces a
 * failure. Tests that use the cache or debug output create an AStarManager first, and the search
 * reaches it without being given it.
 */
#include "game/ai/AStar.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>

#include "game/ai/AStarManager.h"
#include "tests/support/TestWorld.h"

namespace morvex::test {
namespace {

// A plain graph node: named links with their step costs, a fixed estimate
// (or a falling one), alive until its owner drops it.
struct Node : engine::Trackable, IAStarNode {
    std::string id;
    std::vector<std::pair<Node*, float>> links;
    float estimate = 0;
    bool falling = false;  // every estimate lower than the last
    bool open = true;
    std::vector<IAStarNode*> out;

    std::string GetID() const override { return id; }
    bool NodeIsOpen(AStar&, const AStar::NodeProperty*) override { return open; }
    // Looks the step up in the parent's links, so a cost belongs to a direction. The first
    // matching link wins if a pair was linked twice. The cast requires that graphs hold nothing
    // but Node.
    float Cost(AStar&, const AStar::NodeProperty* parent) override {
        for (auto& [to, cost] : static_cast<Node*>(parent->node)->links)
            if (to == this) return cost;
        return 0;
    }
    // A falling node changes state on each call: from 0 it answers -10, then -20, so its answers
    // depend on how often it was asked.
    float Heuristic(AStar&, const AStar::NodeProperty*, IAStarNode*) override { return falling ? (estimate -= 10) : estimate; }
    // Returns a reference to a member refilled on each call, so the list holds until this node is
    // asked again. Links leading outside the map are listed too; keeping to the map is left to the
    // search.
    const std::vector<IAStarNode*>& Neighbors(AStar&, const AStar::NodeProperty*, const NodeSet&) override {
        out.clear();
        for (auto& link : links) out.push_back(link.first);
        return out;
    }
    engine::Trackable* Tracked() override { return this; }
};

// Nodes are made on first mention, even by Set or a bare lookup. Each sits in its own allocation,
// so pointers held in links stay good while the map grows.
struct Graph {
    std::map<std::string, std::unique_ptr<Node>> nodes;
    Node* operator[](const std::string& id) {
        auto& n = nodes[id];
        if (!n) {
            n = std::make_unique<Node>();
            n->id = id;
        }
        return n.get();
    }
    // One direction only; a two-way edge takes two calls.
    void Link(const std::string& a, const std::string& b, float cost) { (*this)[a]->links.push_back({(*this)[b], cost}); }
    NodeSet Set(std::initializer_list<const char*> ids) {
        NodeSet s;
        for (const char* id : ids) s.Add((*this)[id]);
        return s;
    }
};

struct Result {
    bool called = false, found = false;
    std::vector<std::string> path;
};

// The callback writes to a local by reference, which works because it runs before
// CalculateShortestPath returns. Ids are copied, so the result doesn't depend on the nodes staying
// alive.
Result Search(AStar& search, IAStarNode* start, IAStarNode* target, const NodeSet& map) {
    Result r;
    search.CalculateShortestPath(start, target, map, [&](AStar&, bool found, const std::vector<IAStarNode*>& path) {
        r.called = true;
        r.found = found;
        for (IAStarNode* n : path) r.path.push_back(n->GetID());
    });
    return r;
}

std::vector<std::string> Ids(const std::vector<IAStarNode*>& nodes) {
    std::vector<std::string> ids;
    for (IAStarNode* n : nodes) ids.push_back(n->GetID());
    return ids;
}

using Path = std::vector<std::string>;

TEST(AStar, StartEqualsTargetIsFoundAtOnce) {
    Graph g;
    g.Link("s", "a", 1);
    AStar search;
    Result r = Search(search, g["s"], g["s"], g.Set({"s", "a"}));
    EXPECT_TRUE(r.called) << "the callback comes before the call returns";
    EXPECT_TRUE(r.found);
    EXPECT_EQ(r.path, Path{"s"});
}

// Costs from s are a 1, b 2 and x 5, so x is expanded last and the partial path starts there.
TEST(AStar, ATargetOutsideTheMapFailsWithThePartialPath) {
    Graph g;
    g.Link("s", "a", 1);
    g.Link("a", "b", 1);
    g.Link("b", "t", 1);
    g.Link("s", "x", 5);
    AStar search;
    Result r = Search(search, g["s"], g["t"], g.Set({"s", "a", "b", "x"}));
    EXPECT_FALSE(r.found);
    EXPECT_EQ(Ids(search.ClosedList()), (Path{"s", "a", "b", "x"})) << "every reachable node expanded";
    EXPECT_EQ(r.path, (Path{"x", "s"})) << "from the last expanded node back to the start";
}

TEST(AStar, EqualPrioritiesLeaveFirstInFirstOut) {
    for (bool flipped : {false, true}) {
        SCOPED_TRACE(flipped ? "y linked first" : "x linked first");
        Graph g;
        g.Link("s", flipped ? "y" : "x", 1);
        g.Link("s", flipped ? "x" : "y", 1);
        AStar search;
        Search(search, g["s"], g["t"], g.Set({"s", "x", "y"}));
        EXPECT_EQ(Ids(search.ClosedList()), flipped ? (Path{"s", "y", "x"}) : (Path{"s", "x", "y"}));
    }
}

TEST(AStar, AnExpandedNodeReachedMoreCheaplyIsQueuedAgain) {
    Graph g;
    g.Link("s", "a", 10);
    g.Link("s", "b", 1);
    g.Link("b", "a", 1);
    g.Link("a", "t", 100);
    // a is queued at 10 and b at 1 + 20 = 21, so a goes first. Expanding b then reaches a at 2
    // instead of 10, and t ends at 2 + 100 = 102.
    g["b"]->estimate = 20;  // misleads the search into expanding a first
    AStar search;
    Result r = Search(search, g["s"], g["t"], g.Set({"s", "a", "b", "t"}));
    ASSERT_TRUE(r.found);
    EXPECT_EQ(r.path, (Path{"t", "a", "b", "s"})) << "the target's path runs back to the start";
    EXPECT_FLOAT_EQ(search.PropertyOf(g["t"])->totalcost, 102);
    EXPECT_EQ(search.Expansions(), 4) << "s, a, b, then a again";
}

// With each -1 counted as 0, going round from b to a is no cheaper than before, so a isn't queued
// again.
TEST(AStar, NegativeStepsCountAsZeroSoACycleEndsInAFailure) {
    Graph g;
    g.Link("s", "a", -1);
    g.Link("a", "b", -1);
    g.Link("b", "a", -1);
    g.Link("b", "t", 1);
    AStar search;
    engine::test::TestWorld w;
    Result r = Search(search, g["s"], g["t"], g.Set({"s", "a", "b"}));
    EXPECT_FALSE(r.found);
    EXPECT_FLOAT_EQ(search.PropertyOf(g["b"])->totalcost, 0);
    EXPECT_FALSE(w.log.Contains("gave up")) << "ended by the clamp, not the bound";
}

TEST(AStar, ASearchPastSixtyFourTimesItsMapGivesUpNamingItsEnds) {
    engine::test::TestWorld w;
    Graph g;
    g.Link("s", "a", 1);
    g.Link("a", "b", 1);
    g.Link("b", "a", 1);
    // Each lap adds 2 to the cost but lowers the estimates by more, so both nodes keep looking
    // better and the queue never empties.
    g["a"]->falling = g["b"]->falling = true;
    AStar search;
    Result r = Search(search, g["s"], g["t"], g.Set({"s", "a", "b"}));
    EXPECT_FALSE(r.found);
    // Three nodes in the map give a bound of 192; the counter ends one above the number in the
    // warning.
    EXPECT_EQ(search.Expansions(), 64 * 3 + 1);
    EXPECT_TRUE(w.log.Contains(engine::LogLevel::Warning, "A* search from s to t gave up after 192 expansions"));
}

TEST(AStar, TheRoutineRunsWholeInTheCallThatStartsIt) {
    engine::test::TestWorld w;
    auto* host = w.world.CreateObject("Host")->AddComponent<AStarManager>();
    Graph g;
    g.Link("s", "t", 1);
    AStar search;
    bool found = false;
    host->StartRoutine(search.CalculateShortestPathRoutine(g["s"], g["t"], g.Set({"s", "t"}),
                                                           [&](AStar&, bool ok, const std::vector<IAStarNode*>&) { found = ok; }));
    EXPECT_TRUE(found);
}

TEST(AStarManager, CachesACopyOncePerPairAndForgetsPathsWithDeadNodes) {
    engine::test::TestWorld w;
    auto* manager = w.world.CreateObject("AStar")->AddComponent<AStarManager>();
    Graph g;
    g.Link("s", "m", 1);
    g.Link("m", "t", 1);
    g.Link("s", "u", 1);
    NodeSet map = g.Set({"s", "m", "t", "u"});
    AStar search;
    search.cachePaths = true;
    Search(search, g["s"], g["t"], map);
    Search(search, g["s"], g["t"], map);
    EXPECT_EQ(manager->count, 1) << "caching twice stores once";
    Search(search, g["s"], g["u"], map);
    EXPECT_EQ(manager->count, 2);
    auto path = manager->GetPath(g["s"], g["t"]);
    ASSERT_TRUE(path.has_value());
    EXPECT_EQ(Ids(*path), (Path{"t", "m", "s"})) << "the cache's own copy outlives the search's next path";
    EXPECT_EQ(AStarManager::Key(g["s"], g["t"]), "s->t");

    // Destroys the node while s still links to it, so no search may run on this graph afterwards.
    g.nodes.erase("m");
    EXPECT_FALSE(manager->Contains(g["s"], g["t"])) << "a path through a destroyed node reads as absent";
    EXPECT_FALSE(manager->GetPath(g["s"], g["t"]).has_value());
    EXPECT_TRUE(manager->Contains(g["s"], g["u"]));
    manager->Clear();
    EXPECT_EQ(manager->count, 0);
    EXPECT_FALSE(manager->Contains(g["s"], g["u"]));
}

TEST(AStarManager, DebugLinesShowEveryReachedNodeOnlyWhenAsked) {
    engine::test::TestWorld w;
    auto* manager = w.world.CreateObject("AStar")->AddComponent<AStarManager>();
    Graph g;
    g.Link("s", "t", 2);
    AStar search;
    Search(search, g["s"], g["t"], g.Set({"s", "t"}));
    search.OutputProperties();
    EXPECT_FALSE(w.log.Contains("[Node s"));
    manager->debug = true;
    // Prints the finished search again; its node properties remain after the search ends.
    search.OutputProperties();
    EXPECT_TRUE(w.log.Contains("[Node s parent = none force = 0] [Node t parent = s force = 2] "));
}

}  // namespace
}  // namespace morvex::test
