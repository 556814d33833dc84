// A wave's AI on the plains: 50 or 100 monsters of the shipped templates
// (Creepers, Warpers, Spitters, Jumpers) spawned on the "Level1" graph
// against a Dudoz who cannot die, planning, walking and attacking for a
// minute of game time. Beside each, the same scene with the drivers off, so
// the difference is what the planners, movers and actions cost. Each
// iteration is the whole minute (its set-up included); the counters are one
// frame's cost, and the heap allocations of the costliest frame and of the
// first second (when every monster plans and looks for its path).

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <numeric>
#include <vector>

#include "bench/GameBenchWorld.h"
#include "engine/content/Resources.h"
#include "engine/content/SceneLoading.h"
#include "game/actors/Entity.h"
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
        morvex::Entity* hero = SpawnAt(Template("entities/player/Dudoz"), 0);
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
    const double mean = std::accumulate(frames.begin(), frames.end(), 0.0) / static_cast<double>(frames.size());
    state.counters["allocs_worst_frame"] = static_cast<double>(worstFrameAllocs);
    state.counters["allocs_first_second"] = static_cast<double>(firstSecondAllocs);
    std::sort(frames.begin(), frames.end());
    state.counters["mean_us"] = mean;
    state.counters["p99_us"] = frames[frames.size() * 99 / 100];
    state.counters["worst_us"] = frames.back();
    state.counters["share_of_16.7ms_%"] = mean / 16667.0 * 100.0;
}

void BM_WaveAI_Minute(benchmark::State& state) { WaveMinute(state, true); }
void BM_WaveDriversOff_Minute(benchmark::State& state) { WaveMinute(state, false); }

}  // namespace

BENCHMARK(BM_WaveAI_Minute)->Arg(50)->Arg(100)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_WaveDriversOff_Minute)->Arg(50)->Arg(100)->Unit(benchmark::kMillisecond)->Iterations(1);
