// Damage on a crowd: 100 Creepers with hit boxes inside three over-time
// impacts (every physics step hands each of them three damages), beside the
// same triggers without impacts, so the damage pass shows as the difference
// over the trigger pass alone. One iteration is one frame of one physics step.

#include <benchmark/benchmark.h>

#include <memory>

#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/Statics.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/Rigidbody.h"
#include "game/Game.h"
#include "game/actors/Entity.h"
#include "game/actors/HealthManager.h"
#include "game/actors/HitBox.h"
#include "game/actors/Impact.h"
#include "game/ai/NavMover.h"
#include "game/core/GameManager.h"
#include "bench/GameBenchWorld.h"

namespace {

struct Crowd : GameBenchWorld {

    // Builds the same crowd and the same three trigger circles in both modes; the flag decides
    // just whether the circles carry an Impact.
    Crowd(int count, bool impacts) {
        // The sender stands at x = -50, far outside the circles of radius 10 around (2.5, 2.5), so
        // it takes no part in the overlaps.
        morvex::Entity* hero = Creeper(-50, 0, "Player");
        hero->enemiesTags = {"Enemy"};
        // Rows of ten, 0.5 apart: index 37 lands at (3.5, 1.5). With 100 Creepers the grid spans 0
        // to 4.5 on both axes, and its farthest corner is about 3.5 from the circles' centre, well
        // inside them.
        for (int i = 0; i < count; ++i) Creeper(static_cast<float>(i % 10) * 0.5f, static_cast<float>(i / 10) * 0.5f, "Enemy");
        for (int i = 0; i < 3; ++i) {
            engine::Object* area = world->CreateObject("Area");
            area->GetTransform().SetPosition({2.5f, 2.5f, 0});
            auto* circle = area->AddComponent<engine::CircleCollider2D>();
            circle->SetRadius(10);
            circle->SetTrigger(true);
            if (!impacts) continue;
            auto* impact = area->AddComponent<morvex::Impact>();
            impact->sender = hero;
            impact->impactsOverTime = true;
            // The amount is tiny beside the 1e9 health set in Creeper, so the crowd outlasts the
            // run and the load stays even.
            impact->damages.push_back(morvex::Damage("Physical", "Health", -0.001f));
        }
        // Sixty steps, 1.2 s of game time, pass before timing, which keeps the first contacts with
        // the areas out of the measurement.
        for (int i = 0; i < 60; ++i) Step();
    }
    morvex::Entity* Creeper(float x, float y, const char* tag) {
        engine::Object* o = world->CreateObject("Creeper");
        // Kept inactive while components are added and linked, so that activation finds the centre
        // point and hit box already set. Reset and Spawn come after activation and begin its life.
        o->SetActive(false);
        o->tag = tag;
        o->GetTransform().SetLocalPosition({x, y, 0});
        o->AddComponent<engine::Rigidbody3D>()->SetBodyType(engine::BodyType::Kinematic);
        o->AddComponent<morvex::NavMover>();
        auto* health = o->AddComponent<morvex::HealthManager>();
        health->baseMax = health->amount = 1e9f;
        auto* e = o->AddComponent<morvex::Entity>();
        e->centerPoint = world->CreateChild(*o, "Center");
        engine::Object* box = world->CreateChild(*o, "HitBox");
        box->tag = morvex::HitBox::tagName;
        box->AddComponent<engine::Rigidbody2D>()->SetBodyType(engine::BodyType::Kinematic);
        box->AddComponent<engine::CircleCollider2D>()->SetTrigger(true);
        auto* hitbox = box->AddComponent<morvex::HitBox>();
        // The link runs both ways: the box points to its entity, and the entity to its box on the
        // next line.
        hitbox->entity = e;
        e->hitbox = hitbox;
        e->stunAfterHurt = false;
        o->SetActive(true);
        e->Reset();
        e->Spawn();
        return e;
    }
    void Step() { Advance(0.02); }
};

void BM_DamageCrowdPhysicsStep(benchmark::State& state) {
    const bool impacts = state.range(1) != 0;
    Crowd crowd(static_cast<int>(state.range(0)), impacts);
    for (auto _ : state) crowd.Step();
    state.counters["hitboxes"] = static_cast<double>(state.range(0));
    state.SetLabel(impacts ? "three over-time impacts" : "the trigger pass alone");
}
// The second argument turns the impacts on; subtract the {100, 0} time from the {100, 1} time to
// get the damage pass.
BENCHMARK(BM_DamageCrowdPhysicsStep)->Args({100, 0})->Args({100, 1})->Unit(benchmark::kMicrosecond);

}  // namespace
