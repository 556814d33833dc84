// A wave's worth of monsters idling: the frame of 200 Creepers (entity,
// mover, body, health and animator on each), beside the same 200 objects
// with only their animators, so the entity's own per-frame work shows as the
// difference.

#include <benchmark/benchmark.h>

#include <memory>

#include <nlohmann/json.hpp>

#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/Statics.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/physics/Rigidbody.h"
#include "game/Game.h"
#include "game/actors/Entity.h"
#include "game/actors/HealthManager.h"
#include "game/ai/NavMover.h"
#include "game/core/GameManager.h"
#include "bench/GameBenchWorld.h"

namespace {

// Parsed once on the first call and then shared by the animators of both runs, so JSON work stays
// out of the timed frames. The Spawn trigger leads from any state into the 0.5 s Spawn state,
// which returns to Idle at its end. Idle loops every 0.6 s, or 36 frames at 1/60 s, with its event
// halfway through.
std::shared_ptr<const engine::AnimatorController> Controller() {
    static auto controller = engine::AnimatorController::FromJson(nlohmann::json::parse(R"({
      "name": "BenchCreeper",
      "parameters": [
        {"name": "Spawn", "type": "trigger"}, {"name": "Despawn", "type": "trigger"},
        {"name": "Attacked", "type": "float"}, {"name": "TimeScale", "type": "float"},
        {"name": "MoveScale", "type": "float"}, {"name": "Angle", "type": "float"},
        {"name": "State", "type": "int"}, {"name": "Frozen", "type": "bool"}
      ],
      "layers": [{"name": "Base Layer", "default": "Idle",
        "states": [{"name": "Idle", "length": 0.6, "loop": true,
                    "events": [{"time": 0.3, "method": "AnimationEvent", "string": "Breath"}]},
                   {"name": "Spawn", "length": 0.5},
                   {"name": "Despawn", "length": 0.5,
                    "events": [{"time": 0.5, "method": "AnimationEvent", "string": "DespawnEvent"}]}],
        "transitions": [{"any": true, "to": "Spawn", "conditions": [{"parameter": "Spawn"}]},
                        {"from": "Spawn", "to": "Idle", "exitTime": 1}]}]
    })"),
                                                                  "BenchCreeper");
    return controller;
}

struct Wave : GameBenchWorld {

    // Both modes place the same objects with the same animator and controller, so the entity parts
    // are the one thing that differs between them.
    Wave(int count, bool entities) {
        for (int i = 0; i < count; ++i) {
            engine::Object* o = world->CreateObject("Creeper");
            o->SetActive(false);
            // Rows of twenty, 0.5 apart: index 45 lands at (2.5, 1). Two hundred objects fill ten
            // rows.
            o->GetTransform().SetLocalPosition({static_cast<float>(i % 20) * 0.5f, static_cast<float>(i / 20) * 0.5f, 0});
            if (entities) {
                o->AddComponent<engine::Rigidbody3D>()->SetBodyType(engine::BodyType::Kinematic);
                o->AddComponent<morvex::NavMover>();
            }
            auto* animator = o->AddComponent<engine::Animator>();
            animator->SetController(Controller());
            if (entities) {
                auto* health = o->AddComponent<morvex::HealthManager>();
                health->baseMax = health->amount = 1;
                auto* e = o->AddComponent<morvex::Entity>();
                e->centerPoint = world->CreateChild(*o, "Center");
                // Activation waits until the health and centre point are set, and Reset and Spawn
                // follow it to start the entity's life.
                o->SetActive(true);
                e->Reset();
                e->Spawn();
            } else {
                // No entity means no Spawn call, so these animators start in the controller's
                // default state, Idle.
                o->SetActive(true);
            }
        }
        // This is 2 s of game time against a Spawn state of 0.5 s, which leaves about 1.5 s of
        // idling before timing begins.
        for (int i = 0; i < 120; ++i) Frame();  // past the spawn, into the idle loop
    }
    void Frame() { Advance(1.0 / 60); }
};

// The first argument is the number of objects and the second adds the entity parts. The world is
// built and warmed up before the loop, so only whole frames are timed.
void BM_IdleWaveFrame(benchmark::State& state) {
    const bool entities = state.range(1) != 0;
    Wave wave(static_cast<int>(state.range(0)), entities);
    for (auto _ : state) wave.Frame();
    state.counters["objects"] = static_cast<double>(state.range(0));
    state.SetLabel(entities ? "Creepers (entity + mover + body + health + animator)" : "animators only");
}
// The {200, 0} run is the floor; taking it from {200, 1} and dividing by 200 gives the cost of one
// Creeper's parts beyond its animator.
BENCHMARK(BM_IdleWaveFrame)->Args({200, 0})->Args({200, 1})->Unit(benchmark::kMicrosecond);

}  // namespace
