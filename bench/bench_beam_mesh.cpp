// The light beam's per-frame cost: one rebuild of its mesh (rays, strip
// lengths, vertices, triangles, texture coordinates, bend, upload) for 1, 8
// and 32 rays at grids of 5 x 4 and 9 x 6; beside it, the same ray casts
// alone, and the decorative SimpleLightBeamMesh refilling as many rays.
// Each reports "frame%": its share of a 16.7 ms frame at 60 fps; the
// rebuild also reports its heap allocations per rebuild ("allocs").
// A room of eight walls round the beam cuts about half of its rays
// (BeamBenchRoom.h).

#include <benchmark/benchmark.h>

#include <chrono>
#include <cmath>

#include "bench/BeamBenchRoom.h"
#include "bench/GameBenchWorld.h"
#include "engine/core/Object.h"
#include "engine/render/MeshRenderer.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/PhysicsLayers.h"
#include "game/player/LightBeamMesh.h"
#include "game/presentation/SimpleLightBeamMesh.h"
#include "tests/support/AllocationCounter.h"

namespace {

constexpr double kFrameSeconds = 1.0 / 60;

struct BeamBench {
    GameBenchWorld w;
    morvex::LightBeamMesh* mesh = nullptr;

    BeamBench(int rays, int columns, int rows) {
        BuildBeamRoom(*w.world);
        mesh = BuildBeamMesh(*w.world, rays, columns, rows);
        mesh->GetObject()->SetActive(true);
        w.Advance(kFrameSeconds);
    }
};

// Runs `body` once per iteration and reports its share of the frame (wall
// time per iteration over 16.7 ms, in percent).
template <class F>
void TimedLoop(benchmark::State& state, F&& body) {
    const auto start = std::chrono::steady_clock::now();
    for (auto _ : state) body();
    const std::chrono::duration<double> elapsed = std::chrono::steady_clock::now() - start;
    state.counters["frame%"] = 100 * elapsed.count() / static_cast<double>(state.iterations()) / kFrameSeconds;
}

void BM_BeamMeshRebuild(benchmark::State& state) {
    BeamBench b(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)), static_cast<int>(state.range(2)));
    engine::test::AllocationCounter allocations;
    TimedLoop(state, [&] {
        b.mesh->Rebuild();
        benchmark::DoNotOptimize(b.mesh->vertices.data());
    });
    state.counters["allocs"] = static_cast<double>(allocations.Count()) / static_cast<double>(state.iterations());
    state.counters["impacts"] = b.mesh->impactsCount;
}

// The rays of the same fan, cast and nothing else.
void BM_BeamRayCastsAlone(benchmark::State& state) {
    const int rays = static_cast<int>(state.range(0));
    BeamBench b(rays, 5, 4);
    const uint32_t mask = engine::PhysicsLayers::GetMask({"Obstacle"});
    TimedLoop(state, [&] {
        for (int i = 0; i < rays; ++i) {
            const float theta = (20 - 40.0f * static_cast<float>(i) / static_cast<float>(rays) + 90) * engine::kDeg2Rad;
            const float x = 1.5f / static_cast<float>(rays) * (static_cast<float>(i) + 0.5f) - 0.75f;
            engine::RaycastHit2D hit = engine::Physics2D::Raycast({x, 0.12f}, {std::cos(theta), std::sin(theta)}, 8, mask);
            benchmark::DoNotOptimize(hit.distance);
        }
    });
}

void BM_SimpleLightBeamMeshRefill(benchmark::State& state) {
    GameBenchWorld w;
    engine::Object* o = w.world->CreateObject("Simple");
    o->SetActive(false);
    auto* renderer = o->AddComponent<engine::MeshRenderer>();
    auto* simple = o->AddComponent<morvex::SimpleLightBeamMesh>();
    simple->meshRenderer = renderer;
    simple->rays = static_cast<int>(state.range(0));
    simple->angle = 40;
    simple->baseWidth = 1.5f;
    simple->maxLength = 8;
    o->SetActive(true);
    TimedLoop(state, [&] {
        simple->FillMesh();
        benchmark::DoNotOptimize(simple->vertices.data());
    });
}

}  // namespace

BENCHMARK(BM_BeamMeshRebuild)->ArgsProduct({{1, 8, 32}, {5}, {4}})->ArgsProduct({{1, 8, 32}, {9}, {6}});
BENCHMARK(BM_BeamRayCastsAlone)->Arg(1)->Arg(8)->Arg(32);
BENCHMARK(BM_SimpleLightBeamMeshRefill)->Arg(1)->Arg(8)->Arg(32);
