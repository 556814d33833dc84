// Goal-oriented planning: one planning of a Creeper-sized node set (3 goals,
// 6 actions of which 2 must be in range, 2 moves, 1 forced reflex), and the
// frame in which 50 such monsters plan at once, as when a wave enters Play
// (each driver asks for a planning, the next frame plans and performs).
// Counters: `frame_%` is the share of a 16.7 ms frame, `allocs` the heap
// allocations of one planning (or of the whole frame of 50).

#include <benchmark/benchmark.h>

#include <chrono>
#include <string>
#include <vector>

#include "bench/GameBenchWorld.h"
#include "engine/core/Object.h"
#include "game/ai/EntityController.h"
#include "game/ai/EntityPlanner.h"
#include "game/ai/PlannerAction.h"
#include "game/ai/PlannerGoal.h"
#include "game/ai/PlannerMove.h"
#include "tests/support/AllocationCounter.h"

namespace {

constexpr double kFrameNs = 16.7e6;
constexpr double kDt = 1.0 / 60;

morvex::WorldState Facts(std::initializer_list<morvex::WorldState::Fact> facts) {
    morvex::WorldState s;
    for (const auto& f : facts) s.Add(f);
    return s;
}

struct Monster {
    morvex::EntityPlanner* planner = nullptr;
    morvex::EntityController* driver = nullptr;
};

// A monster's planner with a Creeper's shape of nodes, its driver disabled.
Monster MakeMonster(engine::World& world, engine::Object* target, int index) {
    engine::Object* o = world.CreateObject("Creeper " + std::to_string(index));
    o->GetTransform().SetPosition({static_cast<float>(index % 10), static_cast<float>(index / 10), 0});
    Monster m;
    m.planner = o->AddComponent<morvex::EntityPlanner>();
    auto action = [&](const char* name, morvex::WorldState pre, morvex::WorldState eff, float cost, bool inRange = false) {
        auto* a = o->AddComponent<morvex::PlannerAction>();
        a->nodeName = name;
        a->preconditions = pre;
        a->effects = eff;
        a->cost = cost;
        a->mustBeInTargetRange = inRange;
        a->target = target;
        a->maxRange = 1.5f;
        m.planner->actions->emplace_back(a);
        return a;
    };
    action("FindTarget", {}, Facts({{"HasEnemyTarget", true}}), 1);
    action("MeleeAttack", Facts({{"HasEnemyTarget", true}}), Facts({{"HitEnemy", true}}), 1, true);
    action("Emote", Facts({{"HasEnemyTarget", true}}), Facts({{"EmoteAtEnemy", true}}), 2, true);
    action("Wander", {}, Facts({{"Wandered", true}}), 3);
    action("Rest", Facts({{"Wandered", true}}), Facts({{"Rested", true}}), 1);
    auto* dodge = action("Dodge", Facts({{"Attacked", true}}), {}, 1);
    dodge->isReflex = true;
    m.planner->forcedReflexes->emplace_back(dodge);
    for (const char* name : {"Walk", "Run"}) {
        auto* move = o->AddComponent<morvex::PlannerMove>();
        move->nodeName = name;
        move->preconditions = Facts({{"Locked", false}});
        m.planner->moves->emplace_back(move);
    }
    auto goal = [&](const char* name, morvex::WorldState wanted, float priority) {
        auto* g = o->AddComponent<morvex::PlannerGoal>();
        g->nodeName = name;
        g->effects = wanted;
        g->priority = priority;
        m.planner->goals->emplace_back(g);
    };
    goal("Attack", Facts({{"HitEnemy", true}}), 10);
    goal("Taunt", Facts({{"EmoteAtEnemy", true}}), 5);
    goal("Roam", Facts({{"Rested", true}}), 1);
    m.driver = o->AddComponent<morvex::EntityController>();
    return m;
}

struct PlannerBench {
    GameBenchWorld w;
    engine::Object* target = w.world->CreateObject("Hero");
    std::vector<Monster> monsters;

    explicit PlannerBench(int count) {
        target->GetTransform().SetPosition({20, 0, 0});
        for (int i = 0; i < count; ++i) monsters.push_back(MakeMonster(*w.world, target, i));
        w.Advance(kDt);
    }
    // Every driver asks for a planning; the next frame plans and performs them all.
    void PlanningFrame() {
        for (Monster& m : monsters) m.driver->calculatePlan = true;
        w.Advance(kDt);
    }
};

void BM_PlanCreeper(benchmark::State& state) {
    PlannerBench bench(1);
    morvex::EntityPlanner* planner = bench.monsters[0].planner;
    // Warm: the first plannings grow the search's buffers; spares go at frame ends.
    for (int i = 0; i < 3; ++i) {
        planner->CalculateNewPlan();
        bench.w.Advance(kDt);
    }
    engine::test::AllocationCounter allocations;
    planner->CalculateNewPlan();
    uint64_t perPlanning = allocations.Count();
    size_t steps = planner->plan.size();
    double ns = 0;
    for (auto _ : state) {
        auto start = std::chrono::steady_clock::now();
        planner->CalculateNewPlan();
        ns += std::chrono::duration<double, std::nano>(std::chrono::steady_clock::now() - start).count();
        state.PauseTiming();
        bench.w.Advance(kDt);  // the frame end destroys the spent go-to nodes
        state.ResumeTiming();
    }
    ns /= static_cast<double>(state.iterations());
    state.counters["frame_%"] = 100 * ns / kFrameNs;
    state.counters["allocs"] = static_cast<double>(perPlanning);
    state.counters["plan_steps"] = static_cast<double>(steps);
}
BENCHMARK(BM_PlanCreeper)->Unit(benchmark::kMicrosecond);

void BM_FiftyMonstersPlanInOneFrame(benchmark::State& state) {
    PlannerBench bench(50);
    for (int i = 0; i < 3; ++i) bench.PlanningFrame();
    engine::test::AllocationCounter allocations;
    bench.PlanningFrame();
    uint64_t perFrame = allocations.Count();
    double ns = 0;
    for (auto _ : state) {
        auto start = std::chrono::steady_clock::now();
        bench.PlanningFrame();
        ns += std::chrono::duration<double, std::nano>(std::chrono::steady_clock::now() - start).count();
    }
    ns /= static_cast<double>(state.iterations());
    state.counters["frame_%"] = 100 * ns / kFrameNs;
    state.counters["allocs"] = static_cast<double>(perFrame);
    state.counters["allocs_per_monster"] = static_cast<double>(perFrame) / 50;
}
BENCHMARK(BM_FiftyMonstersPlanInOneFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
