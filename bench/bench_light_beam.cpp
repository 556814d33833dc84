// A held light beam's whole frame: eight rays cast and the mesh rebuilt, the
// trigger's outline rewritten and reshaped in the physics step, the beam's
// decorations and clash check, and aim assistance over the wave's 100
// monsters (rescanned every frame). A room of eight walls cuts about half of
// the rays; a monster stands in the beam, so the trigger keeps a contact.
// The beam is built in place, or taken from the pool and held by a caster's
// light beam skill (its aiming and per-frame work included).
// Reports "frame%": the share of a 16.7 ms frame at 60 fps of one world
// frame (so the physics step and every other component of the world are in
// it), beside the same world without the beam ("base"); "allocs" counts heap
// allocations per frame.

#include <benchmark/benchmark.h>

#include <chrono>
#include <cmath>

#include "bench/BeamBenchRoom.h"
#include "bench/GameBenchWorld.h"
#include "engine/core/Object.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/PolygonCollider2D.h"
#include "engine/physics/Rigidbody.h"
#include "game/actors/Entity.h"
#include "game/core/Preferences.h"
#include "game/player/LightBeam.h"
#include "game/player/LightBeamCollider.h"
#include "game/player/LightBeamMesh.h"
#include "game/player/LightBeamSkill.h"
#include "game/base/Recyclable.h"
#include "game/runs/SpawnGenerator.h"
#include "game/runs/SpawnManager.h"
#include "tests/support/AllocationCounter.h"

namespace {

constexpr double kFrameSeconds = 1.0 / 60;

enum class Held { None, InPlace, BySkill };

struct HeldBeam {
    GameBenchWorld w;
    morvex::LightBeam* beam = nullptr;
    morvex::LightBeamSkill* skill = nullptr;

    explicit HeldBeam(Held held) {
        BuildBeamRoom(*w.world);
        morvex::Preferences::autoAimOn(true);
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
        if (held == Held::InPlace) {
            beam = Beam();
            beam->GetObject()->SetActive(true);
        }
        if (held == Held::BySkill) HoldBySkill();
        w.Advance(kFrameSeconds);
    }

    // The beam object with its trigger, inactive.
    morvex::LightBeam* Beam() {
        morvex::LightBeamMesh* mesh = BuildBeamMesh(*w.world, 8);
        engine::Object* o = mesh->GetObject();
        o->AddComponent<engine::Rigidbody2D>()->SetKinematic(true);
        auto* polygon = o->AddComponent<engine::PolygonCollider2D>();
        polygon->SetTrigger(true);
        auto* collider = o->AddComponent<morvex::LightBeamCollider>();
        collider->polygonCollider = polygon;
        collider->lightBeamMesh = mesh;
        auto* b = o->AddComponent<morvex::LightBeam>();
        b->mesh = mesh;
        b->angleOffset = 90;
        b->autoAimMaxDelta = 30;
        b->autoAimCurve = engine::AnimationCurve::Linear(0, 1, 1, 1);
        return b;
    }

    // The same beam as a pooled template, taken by a caster's light beam skill.
    void HoldBySkill() {
        morvex::LightBeam* prefab = Beam();
        prefab->GetObject()->AddComponent<morvex::Recyclable>();
        engine::Object* caster = w.world->CreateObject("Caster");
        caster->SetActive(false);
        auto* e = caster->AddComponent<morvex::Entity>();
        e->centerPoint = caster;
        skill = caster->AddComponent<morvex::LightBeamSkill>();
        skill->prefabs = {prefab->GetObject()};
        skill->beamModel = prefab->mesh->startModel;
        skill->waitForAnimationEvent = false;
        skill->maxDuration = 0;
        caster->SetActive(true);
        skill->Perform(true);
        beam = skill->CurrentBeam();
    }
};

void HeldFrames(benchmark::State& state, Held held) {
    HeldBeam b(held);
    int frame = 0;
    engine::test::AllocationCounter allocations;
    const auto start = std::chrono::steady_clock::now();
    for (auto _ : state) {
        // The aim sways a little, so the outline changes every frame.
        const float aim = frame++ % 2 == 0 ? 2.0f : -2.0f;
        if (b.skill)
            b.skill->SetAimingAngle(aim);
        else if (b.beam)
            b.beam->SetAngle(aim, 1);
        b.w.Advance(kFrameSeconds);
    }
    const std::chrono::duration<double> elapsed = std::chrono::steady_clock::now() - start;
    const double iterations = static_cast<double>(state.iterations());
    state.counters["frame%"] = 100 * elapsed.count() / iterations / kFrameSeconds;
    state.counters["allocs"] = static_cast<double>(allocations.Count()) / iterations;
    if (held != Held::None && !b.beam) state.SkipWithError("no beam held");
}

void BM_HeldEightRayBeamFrame(benchmark::State& state) { HeldFrames(state, Held::InPlace); }
void BM_SkillHeldEightRayBeamFrame(benchmark::State& state) { HeldFrames(state, Held::BySkill); }
void BM_SameWorldWithoutBeam(benchmark::State& state) { HeldFrames(state, Held::None); }

}  // namespace

BENCHMARK(BM_HeldEightRayBeamFrame)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_SkillHeldEightRayBeamFrame)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_SameWorldWithoutBeam)->Unit(benchmark::kMicrosecond);
