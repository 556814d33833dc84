// Movers on the plains' shipped graph ("Level1"): 100 movers walking it for
// 600 frames, each sent on to another waypoint whenever it stops, the way
// the planner hands out moves; 100 path requests in one frame, as at a wave
// start; and, as the floor, the same 100 objects moved straight by a bare
// loop for 600 frames, their movers off. Counters: `frame_%` is the share
// of a 16.7 ms frame (per frame, or for the whole batch of requests),
// `allocs_frame` the heap allocations per frame (per batch for the
// requests), counted over one pass after a warm-up one, `allocs_step` those
// of the world step alone (the walking, without the new walks' searches),
// `walks` the walks sent in one pass of 600 frames.

#include <benchmark/benchmark.h>

#include <chrono>
#include <vector>

#include "bench/GameBenchWorld.h"
#include "engine/content/SceneLoading.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "game/ai/NavMap.h"
#include "game/ai/NavMover.h"
#include "game/ai/NavPoint.h"
#include "tests/support/AllocationCounter.h"

namespace {

constexpr int kMovers = 100, kFrames = 600;
constexpr double kDt = 1.0 / 60, kFrameNs = 16.7e6;

struct Plains {
    GameBenchWorld w;
    morvex::NavMap* map = nullptr;
    std::vector<morvex::NavPoint*> points;  // those with an edge
    std::vector<morvex::NavMover*> movers;
    std::vector<size_t> legs;  // per mover, how many walks it was sent on

    bool Load() {
        if (!engine::SceneLoading::LoadFileNow("Level1", "scenes/Level1.json")) return false;
        map = w.world->FindObjectsOfType<morvex::NavMap>().front();
        for (const auto& ref : map->waypoints)
            if (!ref->ConnectedEdges().empty()) points.push_back(ref.Get());
        for (int i = 0; i < kMovers; ++i) {
            auto* mover = w.world->CreateObject("Mover")->AddComponent<morvex::NavMover>();
            mover->baseSpeed = 1.5f;
            movers.push_back(mover);
        }
        legs.assign(kMovers, 0);
        w.Advance(kDt);
        return points.size() > 1;
    }
    morvex::NavPoint* Leg(size_t mover, size_t leg) const {
        return points[(mover + leg * (1 + mover % (points.size() - 1))) % points.size()];
    }
    // Every mover back on its first waypoint with the target of its first walk.
    void Place() {
        for (size_t i = 0; i < movers.size(); ++i) {
            morvex::NavMover* m = movers[i];
            m->SetEnabled(true);
            m->StopMoving(true);
            m->SetMap(map);
            m->TeleportToWaypoint(Leg(i, 0));
            legs[i] = 1;
            m->SetTarget(Leg(i, 1));
        }
    }
    // One frame: a stopped mover is sent on its next walk, then the world
    // steps; the step's own allocations are added to `stepAllocs` when given.
    void Frame(uint64_t* stepAllocs = nullptr) {
        for (size_t i = 0; i < movers.size(); ++i) {
            morvex::NavMover* m = movers[i];
            if (m->IsMoving()) continue;
            m->GoTo(Leg(i, legs[i]++)->GetObject());
        }
        engine::test::AllocationCounter step;
        w.Advance(kDt);
        if (stepAllocs) *stepAllocs += step.Count();
    }
    size_t Walks() const {
        size_t walks = 0;
        for (size_t l : legs) walks += l - 1;
        return walks;
    }
};

double Seconds(std::chrono::steady_clock::time_point since) {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - since).count();
}

// Seconds spent in `run` over the benchmark's iterations, the movers placed
// afresh (untimed) before each.
template <class Run>
double TimePlaced(benchmark::State& state, Plains& p, Run run) {
    double seconds = 0;
    for (auto _ : state) {
        state.PauseTiming();
        p.Place();
        state.ResumeTiming();
        auto start = std::chrono::steady_clock::now();
        run();
        seconds += Seconds(start);
    }
    return seconds;
}

void BM_MoversWalkThePlains600Frames(benchmark::State& state) {
    Plains p;
    if (!p.Load()) return state.SkipWithError("Level1 did not load");
    p.Place();
    for (int f = 0; f < kFrames; ++f) p.Frame();  // warm-up: pools and buffers grown
    p.Place();
    engine::test::AllocationCounter allocations;
    uint64_t stepAllocs = 0;
    for (int f = 0; f < kFrames; ++f) p.Frame(&stepAllocs);
    const double allocsPerFrame = static_cast<double>(allocations.Count()) / kFrames;
    const double walksPerPass = static_cast<double>(p.Walks());
    const double seconds = TimePlaced(state, p, [&] {
        for (int f = 0; f < kFrames; ++f) p.Frame();
    });
    state.counters["frame_%"] = 100 * seconds * 1e9 / (static_cast<double>(state.iterations()) * kFrames) / kFrameNs;
    state.counters["allocs_frame"] = allocsPerFrame;
    state.counters["allocs_step"] = static_cast<double>(stepAllocs) / kFrames;  // the world step alone, no new walks
    state.counters["walks"] = walksPerPass;
}
BENCHMARK(BM_MoversWalkThePlains600Frames)->Unit(benchmark::kMillisecond);

void BM_HundredPathRequestsInOneFrame(benchmark::State& state) {
    Plains p;
    if (!p.Load()) return state.SkipWithError("Level1 did not load");
    p.Place();
    auto batch = [&] {
        for (morvex::NavMover* m : p.movers) m->CalculateNewPath();
    };
    batch();  // grows the search buffers once
    p.Place();
    engine::test::AllocationCounter allocations;
    batch();
    const double allocsPerBatch = static_cast<double>(allocations.Count());
    const double seconds = TimePlaced(state, p, batch);
    state.counters["frame_%"] = 100 * seconds * 1e9 / static_cast<double>(state.iterations()) / kFrameNs;
    state.counters["allocs_frame"] = allocsPerBatch;
}
BENCHMARK(BM_HundredPathRequestsInOneFrame)->Unit(benchmark::kMicrosecond);

// The floor: the same objects and frames, moved by a plain loop, movers off.
void BM_BareLoopMovingTheSameObjects600Frames(benchmark::State& state) {
    Plains p;
    if (!p.Load()) return state.SkipWithError("Level1 did not load");
    for (morvex::NavMover* m : p.movers) m->SetEnabled(false);
    auto frame = [&] {
        for (morvex::NavMover* m : p.movers) {
            engine::Transform& t = m->GetTransform();
            t.SetPosition(t.Position() + engine::Vector3{static_cast<float>(1.5 * kDt), 0, 0});
        }
        p.w.Advance(kDt);
    };
    for (int f = 0; f < kFrames; ++f) frame();
    engine::test::AllocationCounter allocations;
    for (int f = 0; f < kFrames; ++f) frame();
    const double allocsPerFrame = static_cast<double>(allocations.Count()) / kFrames;
    double seconds = 0;
    for (auto _ : state) {
        auto start = std::chrono::steady_clock::now();
        for (int f = 0; f < kFrames; ++f) frame();
        seconds += Seconds(start);
    }
    state.counters["frame_%"] = 100 * seconds * 1e9 / (static_cast<double>(state.iterations()) * kFrames) / kFrameNs;
    state.counters["allocs_frame"] = allocsPerFrame;
}
BENCHMARK(BM_BareLoopMovingTheSameObjects600Frames)->Unit(benchmark::kMillisecond);

}  // namespace
