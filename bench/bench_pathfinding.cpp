// Path searches: corner to corner on a generated graph of 1,000 waypoints
// (a jittered 40 x 25 grid, about 3,000 edges, random waypoint and edge
// costs), the same search through Boost Graph's astar_search on the same
// graph and weights as a reference (left out when Boost Graph is absent),
// and one search on the plains' shipped graph. Counters: `frame_%` is the
// share of a 16.7 ms frame, `allocs` the heap allocations of one search,
// `x_boost` our time over Boost's.

#include <benchmark/benchmark.h>

#include <chrono>
#include <cmath>
#include <random>
#include <vector>

#include "bench/GameBenchWorld.h"
#include "engine/content/SceneLoading.h"
#include "game/ai/AStar.h"
#include "game/ai/NavEdge.h"
#include "game/ai/NavMap.h"
#include "game/ai/NavPoint.h"
#include "tests/support/AllocationCounter.h"

#if __has_include(<boost/graph/astar_search.hpp>)
#include <boost/graph/adjacency_list.hpp>
#include <boost/graph/astar_search.hpp>
// Enables the reference search and its benchmark. Without it boostNs keeps its 0 and the x_boost
// counter is left out.
#define MORVEX_BOOST_GRAPH 1
#endif

namespace {

constexpr int kColumns = 40, kRows = 25;
constexpr double kFrameNs = 16.7e6;

// The world owns the waypoints and the map, so the raw pointers here hold for as long as w does.
// With w declared first, it exists before the constructor body runs and is destroyed after the
// other members.
struct GeneratedGraph {
    GameBenchWorld w;
    morvex::NavMap* map = nullptr;
    std::vector<morvex::NavPoint*> points;
    morvex::NodeSet nodes;

    GeneratedGraph() {
        // The fixed seed and the fixed order of draws repeat the same graph from run to run. The
        // C++ standard pins down the generator but not the distributions, so path_cost is
        // comparable between builds that share a standard library.
        std::mt19937 random(20261228);
        std::uniform_real_distribution<float> jitter(-0.3f, 0.3f), cost(1, 2), edgeCost(0, 1), chance(0, 1);
        engine::Object* m = w.world->CreateObject("Generated");
        for (int y = 0; y < kRows; ++y) {
            for (int x = 0; x < kColumns; ++x) {
                engine::Object* o = w.world->CreateChild(*m, "P");
                o->GetTransform().SetLocalPosition({static_cast<float>(x) + jitter(random), static_cast<float>(y) + jitter(random), 0});
                auto* p = o->AddComponent<morvex::NavPoint>();
                p->cost = cost(random);
                points.push_back(p);
            }
        }
        map = m->AddComponent<morvex::NavMap>();
        // Points are stored row by row: column 39 of row 24 is 24 * 40 + 39 = 999, the last entry.
        auto at = [&](int x, int y) { return points[static_cast<size_t>(y * kColumns + x)]; };
        auto join = [&](morvex::NavPoint* a, morvex::NavPoint* b) { map->ConnectWaypoints(a, b)->cost = edgeCost(random); };
        for (int y = 0; y < kRows; ++y) {
            for (int x = 0; x < kColumns; ++x) {
                // The bounds checks keep the last column and row from joining past the grid. This
                // gives 39 * 25 = 975 edges along the rows, 40 * 24 = 960 along the columns and 39
                // * 24 = 936 diagonals; the crossing diagonal, drawn for about 14% of the cells,
                // adds some 131.
                if (x + 1 < kColumns) join(at(x, y), at(x + 1, y));
                if (y + 1 < kRows) join(at(x, y), at(x, y + 1));
                if (x + 1 < kColumns && y + 1 < kRows) {
                    join(at(x, y), at(x + 1, y + 1));
                    if (chance(random) < 0.14f) join(at(x + 1, y), at(x, y + 1));
                }
            }
        }
        nodes = map->GetNodes({});
    }
    // The first and last entries are opposite corners, the same pair the reference search
    // addresses as vertices 0 and n - 1.
    morvex::NavPoint* Start() const { return points.front(); }
    morvex::NavPoint* Target() const { return points.back(); }
};

// Built on the first call and then shared, which keeps the building out of the timed loops and has
// both searches run on the same waypoints.
GeneratedGraph& Graph() {
    static GeneratedGraph graph;
    return graph;
}

// Reads the total that the search keeps for the path's first node instead of adding up steps, so
// it needs the search that produced the path. An empty path gives -1, the same value the caller
// starts from.
float PathCost(const std::vector<morvex::IAStarNode*>& path, const morvex::AStar& search) {
    return path.empty() ? -1 : search.PropertyOf(path.front())->totalcost;
}

// Written by the reference benchmark, which is registered first and so normally runs first. It
// stays 0 when that one is filtered out or not built.
double boostNs = 0;  // the reference's mean, for the ratio

#ifdef MORVEX_BOOST_GRAPH
// Vertex i stands for points[i]. Edges are directed because the weight of a step depends on which
// end it arrives at.
struct BoostGraph {
    using Graph = boost::adjacency_list<boost::vecS, boost::vecS, boost::directedS, boost::no_property,
                                        boost::property<boost::edge_weight_t, float>>;
    Graph g;
    std::vector<engine::Vector3> positions;

    explicit BoostGraph(GeneratedGraph& source) : g(source.points.size()) {
        std::unordered_map<const morvex::NavPoint*, size_t> index;
        for (size_t i = 0; i < source.points.size(); ++i) {
            index[source.points[i]] = i;
            positions.push_back(source.points[i]->Position());
        }
        // The same step weights as the waypoints': the target's cost, the
        // distance and the edge's cost, in each direction.
        for (const auto& ref : source.map->edges) {
            morvex::NavEdge* e = ref.Get();
            morvex::NavPoint *a = e->startPoint.Get(), *b = e->endPoint.Get();
            float d = glm::distance(a->Position(), b->Position());
            // With a->cost 1.5, b->cost 1.2, a distance of 1 and an edge cost of 0.5, the step
            // from a to b weighs 2.7 and the step back weighs 3.
            boost::add_edge(index[a], index[b], b->cost + d + e->cost, g);
            boost::add_edge(index[b], index[a], a->cost + d + e->cost, g);
        }
    }
};

// Thrown to leave astar_search early, since the library call otherwise goes on until its queue is
// empty.
struct FoundGoal {};
struct GoalVisitor : boost::default_astar_visitor {
    size_t goal;
    explicit GoalVisitor(size_t target) : goal(target) {}
    template <class Vertex, class G>
    void examine_vertex(Vertex v, const G&) {
        // A vertex is examined when it leaves the queue, and with this heuristic its distance is
        // final by then. Stopping when the goal is merely discovered could report a longer path.
        if (v == goal) throw FoundGoal{};
    }
};

void BM_BoostAStarCornerToCorner(benchmark::State& state) {
    GeneratedGraph& graph = Graph();
    // Static because the library may enter this function several times while it settles on an
    // iteration count; the copy is made once, before the timing.
    static BoostGraph boostGraph(graph);
    const size_t n = boostGraph.positions.size(), goal = n - 1;
    std::vector<size_t> predecessors(n);
    std::vector<float> distances(n), costs(n);
    // The straight line never exceeds the real cost, as every step weighs its length plus costs
    // that are not negative. The early stop at the goal relies on this.
    auto heuristic = [&](size_t v) { return glm::distance(boostGraph.positions[v], boostGraph.positions[goal]); };
    struct Heuristic : boost::astar_heuristic<BoostGraph::Graph, float> {
        // The search takes the heuristic by value, so it carries a pointer to keep copies cheap;
        // fn must outlive the loop.
        const std::function<float(size_t)>* h;
        float operator()(size_t v) const { return (*h)(v); }
    } h;
    std::function<float(size_t)> fn = heuristic;
    h.h = &fn;
    float found = -1;
    // The mean includes the throw and catch that end a successful search.
    auto start = std::chrono::steady_clock::now();
    for (auto _ : state) {
        try {
            boost::astar_search(boostGraph.g, 0, h,
                                boost::predecessor_map(predecessors.data())
                                    .distance_map(distances.data())
                                    .rank_map(costs.data())
                                    .visitor(GoalVisitor(goal)));
        } catch (const FoundGoal&) {
            found = distances[goal];
        }
    }
    double ns = std::chrono::duration<double, std::nano>(std::chrono::steady_clock::now() - start).count() /
                static_cast<double>(state.iterations());
    boostNs = ns;
    state.counters["frame_%"] = 100 * ns / kFrameNs;
    state.counters["path_cost"] = found;
}
BENCHMARK(BM_BoostAStarCornerToCorner)->Unit(benchmark::kMicrosecond);
#endif

void BM_NavSearchCornerToCorner(benchmark::State& state) {
    GeneratedGraph& graph = Graph();
    morvex::AStar search;
    float found = -1;
    auto done = [&](morvex::AStar& s, bool ok, const std::vector<morvex::IAStarNode*>& path) {
        if (ok) found = PathCost(path, s);
    };
    search.CalculateShortestPath(graph.Start(), graph.Target(), graph.nodes, done);  // grows the buffers once
    // Counting starts after the warm-up search and is read before the timed loop, so it covers
    // exactly one search with its buffers already grown.
    engine::test::AllocationCounter allocations;
    search.CalculateShortestPath(graph.Start(), graph.Target(), graph.nodes, done);
    uint64_t perSearch = allocations.Count();
    auto start = std::chrono::steady_clock::now();
    for (auto _ : state) search.CalculateShortestPath(graph.Start(), graph.Target(), graph.nodes, done);
    double ns = std::chrono::duration<double, std::nano>(std::chrono::steady_clock::now() - start).count() /
                static_cast<double>(state.iterations());
    state.counters["frame_%"] = 100 * ns / kFrameNs;
    state.counters["allocs"] = static_cast<double>(perSearch);
    state.counters["expanded"] = search.Expansions();
    state.counters["path_cost"] = found;
    state.counters["edges"] = static_cast<double>(graph.map->edges.size());
    // A ratio above 1 means our search is the slower one: 300 us against 200 us gives 1.5.
    if (boostNs > 0) state.counters["x_boost"] = ns / boostNs;
}
BENCHMARK(BM_NavSearchCornerToCorner)->Unit(benchmark::kMicrosecond);

void BM_NavSearchPlains(benchmark::State& state) {
    GameBenchWorld w;
    if (!engine::SceneLoading::LoadFileNow("Level1", "scenes/Level1.json")) {
        state.SkipWithError("Level1 did not load");
        return;
    }
    morvex::NavMap* map = w.world->FindObjectsOfType<morvex::NavMap>().front();
    // Both ends are picked by object name, so the run relies on the scene having waypoints called
    // FarLeft and FarRight. If a name occurs twice, the later waypoint wins.
    morvex::NavPoint *from = nullptr, *to = nullptr;
    for (const auto& ref : map->waypoints) {
        if (ref->GetObject()->name == "FarLeft") from = ref.Get();
        if (ref->GetObject()->name == "FarRight") to = ref.Get();
    }
    morvex::NodeSet nodes = map->GetNodes({"Enemy"});
    morvex::AStar search;
    bool found = false;
    auto done = [&](morvex::AStar&, bool ok, const std::vector<morvex::IAStarNode*>&) { found = ok; };
    search.CalculateShortestPath(from, to, nodes, done);
    engine::test::AllocationCounter allocations;
    search.CalculateShortestPath(from, to, nodes, done);
    uint64_t perSearch = allocations.Count();
    for (auto _ : state) search.CalculateShortestPath(from, to, nodes, done);
    state.counters["allocs"] = static_cast<double>(perSearch);
    state.counters["found"] = found;
}
BENCHMARK(BM_NavSearchPlains)->Unit(benchmark::kMicrosecond);

}  // namespace
