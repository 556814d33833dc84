// A wave's AI on the plains: 50 or 100 monsters of the shipped templates
// (Creepers, Warpers, Spitters, Jumpers) spawned on the "Level1" graph
// against a Dudoz who cannot die, planning, walking and attacking for a
// minute of game time. Beside each, the same scene with the drivers off, so
// the difference is what the planners, movers and actions cost. Each
// iteration is the whole minute (its set-up included); the counters are one
// frame's cost, and the heap allocations of the costliest frame and of the
// first second (when every monster plans and looks for its path).
// The mixed wave: 100 monsters of every kind and variant the plains' rows
// bring (the Swarmer, OverJumper and Constrainer forms, the Bomber), ten of
// them struck down every five seconds and sent again once back in their
// pools, so deaths, despawn clips and pool returns are in the frames too.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <numeric>
#include <vector>

#include "bench/GameBenchWorld.h"
#include "engine/content/Resources.h"
#include "engine/content/SceneLoading.h"
#include "game/actors/Entity.h"
#include "game/actors/EntityVariant.h"
#include "game/actors/HealthManager.h"
#include "game/ai/EntityController.h"
#include "game/ai/NavMap.h"
#include "game/ai/NavMover.h"
#include "game/ai/NavPoint.h"
#include "game/base/Recycler.h"
#include "game/core/RecyclableEntity.h"
#include "tests/support/AllocationCounter.h"

namespace {

constexpr double kFrame = 1.0 / 60;
constexpr int kFrames = 60 * 60;

struct WaveBench {
    GameBenchWorld w;
    morvex::NavMap* map = nullptr;
    std::vector<morvex::Entity*> monsters;
    morvex::Entity* hero = nullptr;

    static morvex::RecyclableEntity* Template(const char* path) {
        engine::Object* t = engine::Resources::LoadTemplate(path);
        return t ? t->GetComponent<morvex::RecyclableEntity>() : nullptr;
    }
    morvex::Entity* SpawnAt(morvex::RecyclableEntity* from, size_t waypoint) {
        morvex::NavPoint* point = map->waypoints.at(waypoint % map->waypoints.size()).Get();
        engine::Object* o = morvex::Recycler::Spawn(from, point->Position());
        auto* e = o->GetComponent<morvex::Entity>();
        e->mover->SetMap(map);
        e->mover->SetCurrentWaypoint(point);
        return e;
    }
    WaveBench(int count, bool drivers) {
        engine::SceneLoading::LoadFileNow("Level1", "scenes/Level1.json");
        map = w.world->FindObjectsOfType<morvex::NavMap>().front();
        hero = SpawnAt(Template("entities/player/Dudoz"), 0);
        hero->health->baseMax = 1e9f;
        hero->health->SetAmount(1e9f);
        morvex::RecyclableEntity* kinds[] = {Template("entities/monsters/Creeper"), Template("entities/monsters/Warper"),
                                            Template("entities/monsters/Spitter"), Template("entities/monsters/Jumper")};
        for (int i = 0; i < count; ++i) {
            morvex::Entity* e = SpawnAt(kinds[i % 4], static_cast<size_t>(1 + i));
            if (auto* driver = e->GetComponent<morvex::EntityController>()) driver->SetEnabled(drivers);
            monsters.push_back(e);
        }
    }
};

// Median, p99 and worst of one run's frame times (sorted in place).
void FrameCounters(benchmark::State& state, std::vector<double>& frames) {
    const double mean = std::accumulate(frames.begin(), frames.end(), 0.0) / static_cast<double>(frames.size());
    std::sort(frames.begin(), frames.end());
    state.counters["mean_us"] = mean;
    state.counters["median_us"] = frames[frames.size() / 2];
    state.counters["p99_us"] = frames[frames.size() * 99 / 100];
    state.counters["worst_us"] = frames.back();
    state.counters["share_of_16.7ms_%"] = mean / 16667.0 * 100.0;
}

void WaveMinute(benchmark::State& state, bool drivers) {
    const int count = static_cast<int>(state.range(0));
    std::vector<double> frames;
    frames.reserve(kFrames);
    uint64_t worstFrameAllocs = 0, firstSecondAllocs = 0;
    for (auto _ : state) {
        frames.clear();
        WaveBench b(count, drivers);
        double worst = 0;
        for (int i = 0; i < kFrames; ++i) {
            engine::test::AllocationCounter allocations;
            const auto start = std::chrono::steady_clock::now();
            b.w.Advance(kFrame);
            frames.push_back(std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start).count());
            if (i < 60) firstSecondAllocs += allocations.Count();
            if (frames.back() > worst) {
                worst = frames.back();
                worstFrameAllocs = allocations.Count();
            }
        }
    }
    state.counters["allocs_worst_frame"] = static_cast<double>(worstFrameAllocs);
    state.counters["allocs_first_second"] = static_cast<double>(firstSecondAllocs);
    FrameCounters(state, frames);
}

struct MixedWave : WaveBench {
    struct Kind {
        morvex::RecyclableEntity* from;
        morvex::EntityVariant::Variant variant;
    };
    std::vector<Kind> kinds;

    MixedWave() : WaveBench(0, true) {
        using V = morvex::EntityVariant::Variant;
        auto* creeper = Template("entities/monsters/Creeper");
        auto* jumper = Template("entities/monsters/Jumper");
        auto* spitter = Template("entities/monsters/Spitter");
        kinds = {{creeper, V::Normal}, {creeper, V::Variant1}, {Template("entities/monsters/Warper"), V::Normal},
                 {jumper, V::Normal},  {jumper, V::Variant1},  {spitter, V::Normal},
                 {spitter, V::Variant1}, {Template("entities/monsters/Bomber"), V::Normal}};
        for (size_t i = 0; i < 100; ++i) monsters.push_back(Send(i));
    }
    morvex::Entity* Send(size_t i) {
        const Kind& k = kinds[i % kinds.size()];
        morvex::Entity* e = SpawnAt(k.from, 1 + i);
        if (k.variant != morvex::EntityVariant::Variant::Normal && e->variant) e->variant->ApplyVariant(k.variant, true);
        if (auto* driver = e->GetComponent<morvex::EntityController>()) driver->SetEnabled(true);
        return e;
    }
    // Ten of the living struck down; those back in their pools sent again.
    void Turn(int turn) {
        int struck = 0;
        for (size_t i = 0; i < monsters.size(); ++i) {
            morvex::Entity* e = monsters[(i + static_cast<size_t>(turn) * 10) % monsters.size()];
            if (struck < 10 && e->GetObject()->ActiveSelf() && !e->IsDead()) {
                e->GetKilledBy(hero);
                ++struck;
            }
        }
        for (size_t i = 0; i < monsters.size(); ++i)
            if (!monsters[i]->GetObject()->ActiveSelf()) monsters[i] = Send(i);
    }
};

void BM_MixedWave_Minute(benchmark::State& state) {
    std::vector<double> frames;
    frames.reserve(kFrames);
    double alive = 0;  // monsters out, summed over the seconds
    for (auto _ : state) {
        frames.clear();
        alive = 0;
        MixedWave b;
        for (int i = 0; i < kFrames; ++i) {
            if (i > 0 && i % (5 * 60) == 0) b.Turn(i / (5 * 60));
            const auto start = std::chrono::steady_clock::now();
            b.w.Advance(kFrame);
            frames.push_back(std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start).count());
            if (i % 60 == 0)
                for (morvex::Entity* e : b.monsters) alive += e->GetObject()->ActiveSelf() && !e->IsDead() ? 1 : 0;
        }
    }
    state.counters["alive_mean"] = alive / (kFrames / 60);
    FrameCounters(state, frames);
}

void BM_WaveAI_Minute(benchmark::State& state) { WaveMinute(state, true); }
void BM_WaveDriversOff_Minute(benchmark::State& state) { WaveMinute(state, false); }

}  // namespace

BENCHMARK(BM_WaveAI_Minute)->Arg(50)->Arg(100)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_WaveDriversOff_Minute)->Arg(50)->Arg(100)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_MixedWave_Minute)->Unit(benchmark::kMillisecond)->Iterations(1);
