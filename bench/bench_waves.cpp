// Planning one wave: SpawningPrediction::EvaluateWave for a 20 s wave of about
// a hundred monsters (two groups, Linear and an independent Turbulent one, on a catalogue of two
// variants), beside the floor of handing those same events to the generator's
// queue (SpawnGenerator::UpdatePlanning). `frame_%` is the share of a 16.7 ms
// frame, `allocs` the heap allocations of one call once the buffers have
// grown, `events` the monsters planned.

#include <benchmark/benchmark.h>

#include <chrono>

#include "bench/GameBenchWorld.h"
#include "engine/core/Curve.h"
#include "game/runs/GeneratorRules.h"
#include "game/runs/SpawnGenerator.h"
#include "tests/game/runs/TestVariants.h"
#include "tests/support/AllocationCounter.h"

namespace {

constexpr double kFrameNs = 1e9 / 60;

struct WaveBench {
    GameBenchWorld w;
    morvex::GeneratorRules* rules = nullptr;
    morvex::SpawnGenerator* generator = nullptr;

    WaveBench() {
        morvex::test::PublishTestVariant(*w.world, 1, 1.5f, 1);
        morvex::test::PublishTestVariant(*w.world, 2, 1.5f, 0);
        rules = w.world->CreateObject("Rules")->AddComponent<morvex::GeneratorRules>();
        rules->waveDuration = 20;
        using morvex::SpawnPoint;
        rules->mobs.Add(morvex::test::MobGroup(1, {{1, SpawnPoint::Type::Far}}, 8, morvex::RunMobs::Randomization::Linear));
        rules->mobs.Add(morvex::test::MobGroup(2, {{2, SpawnPoint::Type::Near}}, 8, morvex::RunMobs::Randomization::Turbulent))
            .independant = true;
        morvex::RunWaves::Parameter factor;
        factor.difficultyFactor = engine::AnimationCurve::Linear(0, 0.8f, 1, 1);
        rules->waves.Add(factor);
        generator = w.world->CreateObject("Generator")->AddComponent<morvex::SpawnGenerator>();
        generator->SetRules(rules);
    }
};

template <class Call>
void Measure(benchmark::State& state, Call call, double events) {
    call();  // grows the buffers once
    engine::test::AllocationCounter allocations;
    call();
    const uint64_t perCall = allocations.Count();
    const auto start = std::chrono::steady_clock::now();
    for (auto _ : state) call();
    const double ns = std::chrono::duration<double, std::nano>(std::chrono::steady_clock::now() - start).count() /
                      static_cast<double>(state.iterations());
    state.counters["frame_%"] = 100 * ns / kFrameNs;
    state.counters["allocs"] = static_cast<double>(perCall);
    state.counters["events"] = events;
}

void BM_EvaluateWave(benchmark::State& state) {
    WaveBench b;
    b.rules->prediction.EvaluateWave(1);
    Measure(state, [&] { b.rules->prediction.EvaluateWave(1); },
            static_cast<double>(b.rules->prediction.PlanningOf(1).size()));
}
BENCHMARK(BM_EvaluateWave)->Unit(benchmark::kMicrosecond);

void BM_UpdatePlanning(benchmark::State& state) {
    WaveBench b;
    b.rules->prediction.EvaluateWave(1);
    const std::vector<morvex::SpawnEvent> events = b.rules->prediction.PlanningOf(1);
    Measure(state, [&] { b.generator->UpdatePlanning(events); }, static_cast<double>(events.size()));
}
BENCHMARK(BM_UpdatePlanning)->Unit(benchmark::kMicrosecond);

}  // namespace
