// Costs of gauge recovery: a frame of exactly one physics step in which many
// entities' gauges recover, beside the same number of bare routines that each
// wait one physics step, and the same entities with full gauges (their frame
// cost without recovery). Nanoseconds per gauge: 1e9 / items_per_second.

#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "game/actors/Entity.h"
#include "game/actors/GaugeManager.h"
#include "game/ai/NavMover.h"

namespace {

constexpr double kPhysicsStep = 0.02;

struct BenchWorld {
    engine::ManualClock clock;
    std::unique_ptr<engine::World> world;
    BenchWorld() {
        engine::Log::SetStderr(false);
        engine::Time::Reset();
        world = std::make_unique<engine::World>(&clock);
        world->MakeCurrent();
        world->CreateScene("Bench");
    }
    ~BenchWorld() {
        world.reset();
        engine::Log::SetStderr(true);
    }
    // One frame holding exactly one physics step.
    void Step() {
        clock.Advance(kPhysicsStep);
        world->Step();
    }
};

struct StepWaiter : engine::Component {
    int64_t steps = 0;
    engine::Routine Wait() {
        for (;;) {
            co_await engine::NextFixedStep{};
            ++steps;
        }
    }
};

void BM_BareRoutinesPerPhysicsStep(benchmark::State& state) {
    BenchWorld w;
    const int count = static_cast<int>(state.range(0));
    std::vector<StepWaiter*> hosts;
    for (int i = 0; i < count; ++i) {
        auto* host = w.world->CreateObject("w")->AddComponent<StepWaiter>();
        host->StartRoutine(host->Wait());
        hosts.push_back(host);
    }
    w.Step();
    for (auto _ : state) w.Step();
    benchmark::DoNotOptimize(hosts.front()->steps);
    state.SetItemsProcessed(state.iterations() * count);
}
BENCHMARK(BM_BareRoutinesPerPhysicsStep)->Arg(500)->Unit(benchmark::kMicrosecond);

// `count` entities (Entity, NavMover, one gauge) reset as the pool hands them out.
std::vector<morvex::GaugeManager*> MakeGauges(BenchWorld& w, int count, bool recovering) {
    std::vector<morvex::GaugeManager*> gauges;
    for (int i = 0; i < count; ++i) {
        engine::Object* o = w.world->CreateObject("Creeper");
        o->SetActive(false);
        auto* entity = o->AddComponent<morvex::Entity>();
        o->AddComponent<morvex::NavMover>();
        auto* gauge = o->AddComponent<morvex::GaugeManager>();
        gauge->gaugeName = "Mana";
        gauge->baseMax = recovering ? 1e6f : 1;  // never full within a run
        gauge->amount = recovering ? 0 : 1;
        gauge->baseRecoveryRate = 1;
        o->SetActive(true);
        entity->Reset();
        gauges.push_back(gauge);
    }
    return gauges;
}

void RunGauges(benchmark::State& state, bool recovering) {
    BenchWorld w;
    const int count = static_cast<int>(state.range(0));
    std::vector<morvex::GaugeManager*> gauges = MakeGauges(w, count, recovering);
    w.Step();
    for (auto _ : state) w.Step();
    if (recovering && !gauges.front()->isRecovering) state.SkipWithError("the gauges stopped recovering");
    benchmark::DoNotOptimize(gauges.front()->amount);
    state.SetItemsProcessed(state.iterations() * count);
}

void BM_RecoveringGaugesPerPhysicsStep(benchmark::State& state) { RunGauges(state, true); }
BENCHMARK(BM_RecoveringGaugesPerPhysicsStep)->Arg(500)->Unit(benchmark::kMicrosecond);

void BM_FullGaugesPerPhysicsStep(benchmark::State& state) { RunGauges(state, false); }
BENCHMARK(BM_FullGaugesPerPhysicsStep)->Arg(500)->Unit(benchmark::kMicrosecond);

}  // namespace
