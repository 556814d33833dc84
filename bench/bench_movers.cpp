// Movers on a graph: 100 movers walking a 10 x 10 grid of waypoints for 600
// frames; 100 path requests in one frame; and, as the floor, a bare loop
// moving the same 100 objects by the same step for 600 frames.

#include <benchmark/benchmark.h>

#include <vector>

#include "bench/GameBenchWorld.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "game/ai/NavEdge.h"
#include "game/ai/NavMap.h"
#include "game/ai/NavMover.h"
#include "game/ai/NavPoint.h"

namespace {

constexpr int kSide = 10, kMovers = 100, kFrames = 600;
constexpr double kDt = 1.0 / 60;

struct Grid {
    GameBenchWorld w;
    morvex::NavMap* map = nullptr;
    std::vector<morvex::NavPoint*> points;
    std::vector<morvex::NavMover*> movers;

    Grid() {
        engine::Object* m = w.world->CreateObject("Grid");
        for (int y = 0; y < kSide; ++y)
            for (int x = 0; x < kSide; ++x) {
                engine::Object* o = w.world->CreateChild(*m, "P");
                o->GetTransform().SetLocalPosition({static_cast<float>(x), static_cast<float>(y), 0});
                points.push_back(o->AddComponent<morvex::NavPoint>());
            }
        map = m->AddComponent<morvex::NavMap>();
        for (int y = 0; y < kSide; ++y)
            for (int x = 0; x < kSide; ++x) {
                if (x + 1 < kSide) map->ConnectWaypoints(At(x, y), At(x + 1, y));
                if (y + 1 < kSide) map->ConnectWaypoints(At(x, y), At(x, y + 1));
            }
        for (int i = 0; i < kMovers; ++i) {
            auto* mover = w.world->CreateObject("Mover")->AddComponent<morvex::NavMover>();
            mover->baseSpeed = 2;
            movers.push_back(mover);
        }
        w.Advance(kDt);
    }
    morvex::NavPoint* At(int x, int y) const { return points[static_cast<size_t>(y * kSide + x)]; }
    // Mover i from one side of the grid to the far corner of the other.
    void Send(bool start) {
        for (int i = 0; i < kMovers; ++i) {
            morvex::NavMover* m = movers[static_cast<size_t>(i)];
            m->SetMap(map);
            m->TeleportToWaypoint(At(0, i % kSide));
            m->SetTarget(At(kSide - 1, kSide - 1 - i % kSide));
            if (start) m->GoTo(At(kSide - 1, kSide - 1 - i % kSide)->GetObject());
        }
    }
};

void BM_MoversWalk600Frames(benchmark::State& state) {
    Grid g;
    for (auto _ : state) {
        state.PauseTiming();
        g.Send(true);
        state.ResumeTiming();
        for (int f = 0; f < kFrames; ++f) g.w.Advance(kDt);
    }
    state.counters["frame_us"] = benchmark::Counter(static_cast<double>(state.iterations()) * kFrames,
                                                    benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_MoversWalk600Frames)->Unit(benchmark::kMillisecond);

void BM_HundredPathRequestsInOneFrame(benchmark::State& state) {
    Grid g;
    g.Send(false);
    for (auto _ : state)
        for (morvex::NavMover* m : g.movers) m->CalculateNewPath();
}
BENCHMARK(BM_HundredPathRequestsInOneFrame)->Unit(benchmark::kMicrosecond);

void BM_BareLoopMovingTheSameObjects600Frames(benchmark::State& state) {
    Grid g;
    for (auto _ : state) {
        for (int f = 0; f < kFrames; ++f) {
            for (morvex::NavMover* m : g.movers) {
                engine::Transform& t = m->GetTransform();
                t.SetPosition(t.Position() + engine::Vector3{static_cast<float>(2 * kDt), 0, 0});
            }
            g.w.Advance(kDt);
        }
    }
}
BENCHMARK(BM_BareLoopMovingTheSameObjects600Frames)->Unit(benchmark::kMillisecond);

}  // namespace
