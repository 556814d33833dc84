// Chains of drained monsters: 50 monsters chained to a sender whose light
// beam fires (lock-on), the chain ended and the sequence of kills run to its
// end (one kill every 1/50 s, each pause ending on a 60 fps frame), beside
// the same 50 chained in direct mode, each killed at once, and as many
// frames. Each iteration brings the 50 back to life first (not timed).
// Reports "kills" per iteration and the heap allocations of one ("allocs").

#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "bench/GameBenchWorld.h"
#include "engine/core/Object.h"
#include "game/actors/Entity.h"
#include "game/actors/HealthManager.h"
#include "game/player/ChainManager.h"
#include "game/player/LightBeamSkill.h"
#include "tests/support/AllocationCounter.h"

namespace {

constexpr double kFrameSeconds = 1.0 / 60;
constexpr int kMonsters = 50;
// A pause of 1/50 s ends on the second 60 fps frame after it starts: the
// sequence takes 100 frames.
constexpr int kFrames = 105;

struct Chains {
    GameBenchWorld w;
    morvex::ChainManager* chains = nullptr;
    morvex::Entity* sender = nullptr;
    morvex::LightBeamSkill* beam = nullptr;
    std::vector<morvex::Entity*> monsters;
    int kills = 0;

    explicit Chains(morvex::ChainManager::Mode mode) {
        chains = w.world->CreateObject("Chains")->AddComponent<morvex::ChainManager>();
        chains->mode = mode;
        sender = Living("Hero", 0, true);
        sender->onKillEvent.Add(nullptr, "count", [this](morvex::Entity*, morvex::Entity*) { ++kills; });
        for (int i = 0; i < kMonsters; ++i) monsters.push_back(Living("Monster", 1 + 0.1f * static_cast<float>(i), false));
        w.Advance(kFrameSeconds);
    }

    morvex::Entity* Living(const std::string& name, float x, bool withBeam) {
        engine::Object* o = w.world->CreateObject(name);
        o->SetActive(false);
        o->GetTransform().SetLocalPosition({x, 0, 0});
        auto* health = o->AddComponent<morvex::HealthManager>();
        health->baseMax = 1;
        health->amount = 1;
        auto* e = o->AddComponent<morvex::Entity>();
        e->centerPoint = o;
        if (withBeam) {
            beam = o->AddComponent<morvex::LightBeamSkill>();
            beam->maxDuration = 0;
        }
        o->SetActive(true);
        e->Reset();
        e->Spawn();
        return e;
    }

    void Revive() {
        for (morvex::Entity* m : monsters) {
            m->GetObject()->SetActive(true);
            m->killer = nullptr;
            m->Reset();
            m->Spawn();
        }
        if (beam && !beam->isPerforming()) beam->Perform(true);
    }

    void ChainAllAndKill() {
        for (morvex::Entity* m : monsters) chains->ChainEntity(sender, m);
        chains->EndChain(sender);  // nothing left to end in direct mode
        for (int f = 0; f < kFrames; ++f) w.Advance(kFrameSeconds);
    }
};

void Run(benchmark::State& state, morvex::ChainManager::Mode mode) {
    Chains c(mode);
    uint64_t allocations = 0;
    for (auto _ : state) {
        state.PauseTiming();
        c.Revive();
        c.kills = 0;
        state.ResumeTiming();
        engine::test::AllocationCounter counter;
        c.ChainAllAndKill();
        allocations += counter.Count();
    }
    const double iterations = static_cast<double>(state.iterations());
    state.counters["kills"] = c.kills;
    state.counters["allocs"] = static_cast<double>(allocations) / iterations;
    if (c.kills != kMonsters) state.SkipWithError(("not every monster was killed: " + std::to_string(c.kills)).c_str());
}

void BM_LockOnChainOf50KilledInSequence(benchmark::State& state) { Run(state, morvex::ChainManager::Mode::lockOn); }
void BM_Direct50KilledAtOnce(benchmark::State& state) { Run(state, morvex::ChainManager::Mode::direct); }

}  // namespace

BENCHMARK(BM_LockOnChainOf50KilledInSequence)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Direct50KilledAtOnce)->Unit(benchmark::kMillisecond);
