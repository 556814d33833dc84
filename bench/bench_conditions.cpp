// The wave-end conditions hearing deaths: a generator tracks 100 monsters and
// all of them die (the burst a chain kill or a bomb makes), once with the
// default wave-end group listening ({Mobs_InSpawnQueue IsAtMost 0 AND
// Mobs_StillAlive IsAtMost 0}: every death re-checks both, the last one fills
// the group) and once unheard. Each pass lists the 100 again without any
// event, so both cases do the same listing work. `ns_per_death` is the cost
// of one death with its listing, `frame_%` the share of a 16.7 ms frame that
// the 100 deaths would take in one frame, `allocs` the heap allocations of
// the 100 deaths (without the listing) once the buffers have grown.

#include <benchmark/benchmark.h>

#include <chrono>
#include <vector>

#include "bench/GameBenchWorld.h"
#include "game/actors/Entity.h"
#include "game/actors/HealthManager.h"
#include "game/runs/GameConditions.h"
#include "game/runs/SpawnGenerator.h"
#include "game/runs/SpawnManager.h"
#include "tests/support/AllocationCounter.h"

namespace {

constexpr double kFrameNs = 1e9 / 60;
constexpr int kMonsters = 100;

struct DeathsBench {
    GameBenchWorld w;
    morvex::SpawnGenerator* generator = nullptr;
    std::vector<morvex::Entity*> monsters;
    morvex::GameConditions waveEnd;
    int filled = 0;

    DeathsBench() {
        auto* spawns = w.world->CreateObject("Spawns")->AddComponent<morvex::SpawnManager>();
        generator = w.world->CreateObject("Generator")->AddComponent<morvex::SpawnGenerator>();
        generator->tags = {"Enemy"};
        spawns->currentGenerator = generator;
        for (int i = 0; i < kMonsters; ++i) {
            engine::Object* o = w.world->CreateObject("Monster");
            o->tag = "Enemy";
            o->AddComponent<morvex::HealthManager>()->baseMax = 1;
            monsters.push_back(o->AddComponent<morvex::Entity>());
        }
        for (morvex::Entity* e : monsters) generator->AddEntityToSpawnedList(e);

        using V = morvex::GameCondition::Variable;
        morvex::GameConditions::Parameter& group = waveEnd.Add(morvex::GameConditions::Parameter{});
        group.id = 1;
        for (auto [variable, id] : {std::pair{V::Mobs_InSpawnQueue, 8001}, std::pair{V::Mobs_StillAlive, 8002}}) {
            morvex::GameCondition c;
            c.variable = variable;
            c.operation = morvex::GameCondition::Operation::IsAtMost;
            c.id = id;
            group.Add(c);
        }
        waveEnd.type = morvex::GameConditions::Type::WaveEndCondition;
        waveEnd.Loaded();
        waveEnd.onConditionsFilled.Add(nullptr, "count", [this](morvex::GameConditions*) { ++filled; });
    }

    void Die() {
        for (morvex::Entity* e : monsters) e->onDeathEvent.Invoke(e);
    }
    // Every monster dies, then is listed alive again without an event.
    void Pass() {
        Die();
        for (morvex::Entity* e : monsters) {
            generator->alive.emplace_back(e);
            e->onDeathEvent.Add(generator, &morvex::SpawnGenerator::OnEntityDies);
        }
    }
};

void Deaths(benchmark::State& state, bool heard) {
    DeathsBench b;
    if (heard) b.waveEnd.StartListening(1, 10);
    b.Pass();  // grows the buffers once
    engine::test::AllocationCounter allocations;
    b.Die();
    const uint64_t perPass = allocations.Count();
    b.Pass();
    const int filledBefore = b.filled;
    const auto start = std::chrono::steady_clock::now();
    for (auto _ : state) b.Pass();
    const double ns = std::chrono::duration<double, std::nano>(std::chrono::steady_clock::now() - start).count() /
                      static_cast<double>(state.iterations());
    // Both conditions of the group report the last death, and each report finds the group filled.
    if (heard && b.filled - filledBefore != 2 * static_cast<int>(state.iterations()))
        state.SkipWithError("the last death did not fill the group");
    state.counters["ns_per_death"] = ns / kMonsters;
    state.counters["frame_%"] = 100 * ns / kFrameNs;
    state.counters["allocs"] = static_cast<double>(perPass);
    b.waveEnd.StopListening();
}

void BM_DeathsHeardByTheWaveEnd(benchmark::State& state) { Deaths(state, true); }
BENCHMARK(BM_DeathsHeardByTheWaveEnd)->Unit(benchmark::kMicrosecond);

void BM_DeathsUnheard(benchmark::State& state) { Deaths(state, false); }
BENCHMARK(BM_DeathsUnheard)->Unit(benchmark::kMicrosecond);

}  // namespace
