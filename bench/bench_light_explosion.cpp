// The light explosion's growing circle over a wave's 100 monsters, one world
// frame at a time: the burst (MagicalExplosion) grows its trigger circle each
// frame through the first half of its second and is cast again when it has
// gone. The circle's contacts are kept across each resize ("kept"), or
// restarted at every resize by switching the collider off and on, so every
// monster under it leaves and enters again ("restarted"); beside the same
// world without an explosion ("base"). The monsters' hit boxes are circle
// triggers on a ring within the circle's largest radius.
// Reports "frame%": the share of a 16.7 ms frame at 60 fps of one world frame
// (the physics step and every other component included); "hurt", the
// monsters the circle hurt (each cast hits each once, whatever the contacts
// do); "enters", hit-box enters per frame.

#include <benchmark/benchmark.h>

#include <chrono>
#include <cmath>
#include <cstdint>

#include "bench/GameBenchWorld.h"
#include "engine/core/Object.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/Rigidbody.h"
#include "game/actors/Damage.h"
#include "game/actors/Entity.h"
#include "game/actors/HealthManager.h"
#include "game/actors/HitBox.h"
#include "game/actors/Impact.h"
#include "game/player/MagicalExplosion.h"

namespace {

constexpr double kFrameSeconds = 1.0 / 60;

enum class Contacts { None, Kept, Restarted };

struct ExplosionRoom {
    GameBenchWorld w;
    morvex::MagicalExplosion* explosion = nullptr;
    int64_t enters = 0;

    explicit ExplosionRoom(Contacts contacts) {
        for (int i = 0; i < 100; ++i) Monster(i);
        if (contacts != Contacts::None) explosion = Explosion();
        w.Advance(kFrameSeconds);
    }

    void Monster(int i) {
        engine::Object* o = w.world->CreateObject("Monster");
        o->SetActive(false);
        o->tag = "Enemy";
        const float a = static_cast<float>(i) * 3.6f * engine::kDeg2Rad;
        const float r = 0.3f + 0.25f * static_cast<float>(i % 5);
        o->GetTransform().SetLocalPosition({r * std::cos(a), r * std::sin(a), 0});
        auto* health = o->AddComponent<morvex::HealthManager>();
        health->baseMax = 1e6f;
        health->amount = 1e6f;
        auto* e = o->AddComponent<morvex::Entity>();
        e->centerPoint = o;
        engine::Object* box = w.world->CreateChild(*o, "HitBox");
        box->tag = morvex::HitBox::tagName;
        box->AddComponent<engine::Rigidbody2D>()->SetBodyType(engine::BodyType::Kinematic);
        auto* circle = box->AddComponent<engine::CircleCollider2D>();
        circle->SetTrigger(true);
        circle->SetRadius(0.2f);
        auto* hitbox = box->AddComponent<morvex::HitBox>();
        hitbox->entity = e;
        e->hitbox = hitbox;
        o->SetActive(true);
        e->Reset();
        e->Spawn();
    }

    morvex::MagicalExplosion* Explosion() {
        engine::Object* o = w.world->CreateObject("LightExplosion");
        auto* x = o->AddComponent<morvex::MagicalExplosion>();
        engine::Object* area = w.world->CreateChild(*o, "Area");
        area->AddComponent<engine::Rigidbody2D>()->SetBodyType(engine::BodyType::Kinematic);
        auto* circle = area->AddComponent<engine::CircleCollider2D>();
        circle->SetTrigger(true);
        auto* impact = area->AddComponent<morvex::Impact>();
        impact->onHitboxEnter.Add(nullptr, "count", [this](morvex::HitBox*) { ++enters; });
        impact->enemiesTags = {"Enemy"};
        impact->damages = {morvex::Damage("Light", "Health", -1)};
        x->collider = circle;
        x->impact = impact;
        x->colliderMaxRadius = 1.6f;
        x->animationDuration = 1;
        x->StartExplosion();
        return x;
    }

    // A gone explosion is cast again.
    void KeepExploding() {
        if (!explosion || explosion->GetObject()->ActiveSelf()) return;
        explosion->GetObject()->SetActive(true);
        explosion->StartExplosion();
    }
};

void ExplosionFrames(benchmark::State& state, Contacts contacts) {
    ExplosionRoom room(contacts);
    engine::CircleCollider2D* circle = room.explosion ? room.explosion->collider.Get() : nullptr;
    const auto start = std::chrono::steady_clock::now();
    for (auto _ : state) {
        room.KeepExploding();
        if (contacts == Contacts::Restarted && circle && circle->IsEnabled()) {
            circle->SetEnabled(false);
            circle->SetEnabled(true);
        }
        room.w.Advance(kFrameSeconds);
    }
    const std::chrono::duration<double> elapsed = std::chrono::steady_clock::now() - start;
    state.counters["frame%"] = 100 * elapsed.count() / static_cast<double>(state.iterations()) / kFrameSeconds;
    // Monsters the circle hurt, and its trigger enters per frame: each cast hits each once.
    int hurt = 0;
    for (morvex::HealthManager* h : room.w.world->FindObjectsOfType<morvex::HealthManager>()) hurt += h->Amount() < 1e6f ? 1 : 0;
    state.counters["hurt"] = hurt;
    state.counters["enters"] = static_cast<double>(room.enters) / static_cast<double>(state.iterations());
}

void BM_ExplosionCircleContactsKept(benchmark::State& state) { ExplosionFrames(state, Contacts::Kept); }
void BM_ExplosionCircleContactsRestarted(benchmark::State& state) { ExplosionFrames(state, Contacts::Restarted); }
void BM_SameWorldWithoutExplosion(benchmark::State& state) { ExplosionFrames(state, Contacts::None); }

}  // namespace

BENCHMARK(BM_ExplosionCircleContactsKept)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ExplosionCircleContactsRestarted)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_SameWorldWithoutExplosion)->Unit(benchmark::kMicrosecond);
