// A held light beam's whole frame: eight rays cast and the mesh rebuilt, the
// trigger's outline rewritten and reshaped in the physics step, the beam's
// decorations and clash check, and aim assistance over the wave's 100
// monsters (rescanned every frame). A room of eight walls cuts about half of
// the rays; a monster stands in the beam, so the trigger keeps a contact.
// Reports "frame%": the share of a 16.7 ms frame at 60 fps of one world
// frame (so the physics step and every other component of the world are in
// it), beside the same world without the beam ("base"); "allocs" counts heap
// allocations per frame.

#include <benchmark/benchmark.h>

#include <chrono>
#include <cmath>

#include <nlohmann/json.hpp>

#include "bench/GameBenchWorld.h"
#include "engine/core/Object.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/PhysicsLayers.h"
#include "engine/physics/PolygonCollider2D.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/MeshRenderer.h"
#include "game/actors/Entity.h"
#include "game/core/Preferences.h"
#include "game/player/LightBeam.h"
#include "game/player/LightBeamCollider.h"
#include "game/player/LightBeamMesh.h"
#include "game/player/LightBeamModel.h"
#include "game/runs/SpawnGenerator.h"
#include "game/runs/SpawnManager.h"
#include "tests/support/AllocationCounter.h"

namespace {

constexpr double kFrameSeconds = 1.0 / 60;

struct HeldBeam {
    GameBenchWorld w;
    morvex::LightBeam* beam = nullptr;

    explicit HeldBeam(bool withBeam) {
        engine::PhysicsLayers::Load(nlohmann::json{{"layers", {{"Default", 0}, {"Obstacle", 9}}}});
        morvex::Preferences::autoAimOn(true);
        for (int i = 0; i < 8; ++i) {
            engine::Object* wall = w.world->CreateObject("Wall");
            wall->layer = 9;
            const float x = -3.5f + static_cast<float>(i);
            wall->GetTransform().SetLocalPosition({x, 2.5f + 1.5f * static_cast<float>(i % 3), 0});
            wall->AddComponent<engine::BoxCollider2D>()->SetSize({0.5f, 0.3f});
        }
        auto* spawns = w.world->CreateObject("Spawns")->AddComponent<morvex::SpawnManager>();
        auto* wave = w.world->CreateObject("Wave")->AddComponent<morvex::SpawnGenerator>();
        spawns->currentGenerator = wave;
        for (int i = 0; i < 100; ++i) {
            engine::Object* o = w.world->CreateObject("Monster");
            const float a = static_cast<float>(i) * 3.6f * engine::kDeg2Rad;
            o->GetTransform().SetLocalPosition({(2 + static_cast<float>(i % 5)) * std::cos(a), (2 + static_cast<float>(i % 5)) * std::sin(a), 0});
            auto* e = o->AddComponent<morvex::Entity>();
            e->centerPoint = o;
            wave->spawnedEntities.emplace_back(e);
        }
        engine::Object* standing = w.world->CreateObject("InTheBeam");
        standing->GetTransform().SetLocalPosition({0, 1.2f, 0});
        standing->AddComponent<engine::Rigidbody2D>()->SetKinematic(true);
        standing->AddComponent<engine::CircleCollider2D>()->SetRadius(0.3f);
        if (withBeam) Beam();
        w.Advance(kFrameSeconds);
    }

    void Beam() {
        engine::Object* o = w.world->CreateObject("Beam");
        o->SetActive(false);
        auto* renderer = o->AddComponent<engine::MeshRenderer>();
        auto* mesh = o->AddComponent<morvex::LightBeamMesh>();
        mesh->columns = 5;
        mesh->rows = 4;
        mesh->meshRenderer = renderer;
        morvex::LightBeamModel* models[4];
        for (auto*& m : models) {
            m = w.world->CreateChild(*o, "Model")->AddComponent<morvex::LightBeamModel>();
            m->rays = 8;
            m->baseWidth = 1.5f;
            m->angle = 40;
            m->maxDistance = 8;
            m->borderTop = 0.3f;
            m->borderBottom = 0.12f;
            m->obstructionMask = {"Obstacle"};
        }
        mesh->startModel = models[0];
        mesh->currentModel = models[1];
        mesh->previousModel = models[2];
        mesh->targetModel = models[3];
        o->AddComponent<engine::Rigidbody2D>()->SetKinematic(true);
        auto* polygon = o->AddComponent<engine::PolygonCollider2D>();
        polygon->SetTrigger(true);
        auto* collider = o->AddComponent<morvex::LightBeamCollider>();
        collider->polygonCollider = polygon;
        collider->lightBeamMesh = mesh;
        beam = o->AddComponent<morvex::LightBeam>();
        beam->mesh = mesh;
        beam->angleOffset = 90;
        beam->autoAimMaxDelta = 30;
        beam->autoAimCurve = engine::AnimationCurve::Linear(0, 1, 1, 1);
        o->SetActive(true);
    }
};

void HeldFrames(benchmark::State& state, bool withBeam) {
    HeldBeam b(withBeam);
    int frame = 0;
    engine::test::AllocationCounter allocations;
    const auto start = std::chrono::steady_clock::now();
    for (auto _ : state) {
        // The aim sways a little, so the outline changes every frame.
        if (b.beam) b.beam->SetAngle(frame++ % 2 == 0 ? 2.0f : -2.0f, 1);
        b.w.Advance(kFrameSeconds);
    }
    const std::chrono::duration<double> elapsed = std::chrono::steady_clock::now() - start;
    const double iterations = static_cast<double>(state.iterations());
    state.counters["frame%"] = 100 * elapsed.count() / iterations / kFrameSeconds;
    state.counters["allocs"] = static_cast<double>(allocations.Count()) / iterations;
}

void BM_HeldEightRayBeamFrame(benchmark::State& state) { HeldFrames(state, true); }
void BM_SameWorldWithoutBeam(benchmark::State& state) { HeldFrames(state, false); }

}  // namespace

BENCHMARK(BM_HeldEightRayBeamFrame)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_SameWorldWithoutBeam)->Unit(benchmark::kMicrosecond);
