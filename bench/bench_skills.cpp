// Cost of a skill's performance bookkeeping: Perform then End on 100 skills
// (an armed "Interrupt" call, a reservation, the animation-event listener, the
// cooldown stamp), beside 100 bare delayed calls armed and cancelled, which is
// the floor of what a performance arms and drops (a performance with a delay
// arms two: "Interrupt" and the delayed start). Nanoseconds per skill:
// 1e9 / items_per_second.

#include <benchmark/benchmark.h>

#include <vector>

#include "bench/GameBenchWorld.h"
#include "engine/core/Object.h"
#include "game/actors/Entity.h"
#include "game/actors/GaugeManager.h"
#include "game/actors/Skill.h"
#include "game/ai/NavMover.h"
#include "game/base/ExtendedBehaviour.h"

namespace {

constexpr int kCount = 100;

struct Armed : morvex::ExtendedBehaviour {
    void Fire() {}
};

// Stopped routines leave the scheduler in its frame passes, as in play; the
// frame itself is not measured.
void NextFrame(benchmark::State& state, GameBenchWorld& w) {
    state.PauseTiming();
    w.Advance(1.0 / 64);
    state.ResumeTiming();
}

void BM_PerformThenEnd100Skills(benchmark::State& state) {
    GameBenchWorld w;
    std::vector<morvex::Skill*> skills;
    for (int i = 0; i < kCount; ++i) {
        engine::Object* o = w.world->CreateObject("Caster");
        o->SetActive(false);
        o->AddComponent<morvex::NavMover>();
        auto* mana = o->AddComponent<morvex::GaugeManager>();
        mana->gaugeName = "Mana";
        mana->baseMax = 10;
        mana->amount = 10;
        auto* entity = o->AddComponent<morvex::Entity>();
        entity->centerPoint = o;
        auto* skill = o->AddComponent<morvex::Skill>();
        skill->coolDown = 0;
        skill->delay = 1;  // the reservation is held, never paid
        morvex::SkillResource cost("Mana", 2);
        cost.overTime = false;
        skill->resources.push_back(cost);
        o->SetActive(true);
        skills.push_back(skill);
    }
    for (auto _ : state) {
        for (morvex::Skill* s : skills) s->Perform(false);
        for (morvex::Skill* s : skills) s->End(true);
        NextFrame(state, w);
    }
    state.SetItemsProcessed(state.iterations() * kCount);
}
BENCHMARK(BM_PerformThenEnd100Skills);

void BM_ArmAndCancel100DelayedCalls(benchmark::State& state) {
    GameBenchWorld w;
    std::vector<Armed*> hosts;
    for (int i = 0; i < kCount; ++i) hosts.push_back(w.world->CreateObject("Host")->AddComponent<Armed>());
    for (auto _ : state) {
        for (Armed* h : hosts) h->Invoke(&Armed::Fire, 3);
        for (Armed* h : hosts) h->CancelAllInvokes();
        NextFrame(state, w);
    }
    state.SetItemsProcessed(state.iterations() * kCount);
}
BENCHMARK(BM_ArmAndCancel100DelayedCalls);

}  // namespace
