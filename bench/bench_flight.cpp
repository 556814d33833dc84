// Four flyers among 100 entities: each flyer steers a slow circle with the
// stick every frame, crosses the entities' hurt areas (its sensor switches
// physics on and off) and is bounced every 0.5 s; beside it the same world
// with the four flights disabled, as the floor. Counters: `per_flyer_ns` is
// (frame time - the floor's frame time) / 4 when both ran in this binary's
// order (the floor first), else the frame time / 4; `allocs_frame` the heap
// allocations per frame over 600 frames after a 120-frame warm-up.

#include <benchmark/benchmark.h>

#include <chrono>
#include <cmath>
#include <vector>

#include "bench/GameBenchWorld.h"
#include "engine/core/Object.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/Rigidbody.h"
#include "game/actors/Entity.h"
#include "game/actors/HitBox.h"
#include "game/actors/TimeScaleManager.h"
#include "game/ai/NavMover.h"
#include "game/core/Sensor.h"
#include "game/player/FlyingSkill.h"
#include "tests/support/AllocationCounter.h"

namespace {

constexpr int kEntities = 100, kFlyers = 4, kWarmUp = 120, kCounted = 600;
constexpr double kDt = 1.0 / 60;
double floorNs = 0;  // the floor's mean frame, once measured

struct Skies {
    GameBenchWorld w;
    std::vector<morvex::FlyingSkill*> flights;
    std::vector<morvex::Entity*> others;
    int frame = 0;

    engine::Object* HurtArea(engine::Object& owner, morvex::Entity* e, bool colliding) {
        engine::Object* hit = w.world->CreateChild(owner, "HitBox");
        hit->tag = morvex::HitBox::tagName;
        hit->AddComponent<engine::Rigidbody2D>()->SetBodyType(engine::BodyType::Kinematic);
        auto* circle = hit->AddComponent<engine::CircleCollider2D>();
        circle->SetRadius(0.3f);
        circle->SetTrigger(true);
        auto* box = hit->AddComponent<morvex::HitBox>();
        box->entity = e;
        box->colliding = colliding;
        e->hitbox = box;
        return hit;
    }

    morvex::Entity* MakeEntity(const char* name, engine::Vector3 at) {
        engine::Object* o = w.world->CreateObject(name);
        o->SetActive(false);
        o->AddComponent<morvex::NavMover>();
        auto* e = o->AddComponent<morvex::Entity>();
        e->centerPoint = w.world->CreateChild(*o, "Center");
        o->GetTransform().SetPosition(at);
        return e;
    }

    explicit Skies(bool flying) {
        for (int i = 0; i < kEntities; ++i) {
            morvex::Entity* e = MakeEntity("Monster", {static_cast<float>(i % 10) - 4.5f, static_cast<float>(i / 10) - 4.5f, 0});
            HurtArea(*e->GetObject(), e, true);
            e->GetObject()->SetActive(true);
            others.push_back(e);
        }
        for (int i = 0; i < kFlyers; ++i) {
            morvex::Entity* e = MakeEntity("Flyer", {static_cast<float>(i) - 1.5f, 0.2f, 0});
            engine::Object* o = e->GetObject();
            auto* rb = o->AddComponent<engine::Rigidbody3D>();
            rb->SetBodyType(engine::BodyType::Kinematic);
            rb->SetGravityScale(0);
            o->GetComponent<morvex::NavMover>()->freeMovement = true;
            o->AddComponent<morvex::TimeScaleManager>();
            engine::Object* hit = HurtArea(*o, e, false);
            auto* sensor = hit->AddComponent<morvex::Sensor>();
            auto* flight = o->AddComponent<morvex::FlyingSkill>();
            flight->canUsePhysics = true;
            flight->maxVelocity = 3;
            flight->accelerationMultiplier = 12;
            flight->dragFactor = 1;
            flight->hasMultipliedStoppingDrag = true;
            flight->stoppingDragMultiplier = 3;
            flight->sensor2D = sensor;
            flight->SetEnabled(flying);
            o->SetActive(true);
            flights.push_back(flight);
        }
        w.Advance(kDt);
    }

    void Frame() {
        ++frame;
        for (size_t i = 0; i < flights.size(); ++i) {
            morvex::FlyingSkill* f = flights[i];
            if (!f->IsEnabled()) continue;
            const float a = static_cast<float>(frame) * 0.02f + static_cast<float>(i) * 1.57f;
            f->SetAimingAngle(a * 57.29578f, {std::sin(a), std::cos(a)});
            if (frame % 30 == static_cast<int>(i)) {
                const morvex::Entity* near = others[(frame / 30 + i * 17) % others.size()];
                f->Bounce(near->GetTransform().Position(), false, 1);
            }
        }
        w.Advance(kDt);
    }
};

void Run(benchmark::State& state, bool flying) {
    Skies skies(flying);
    for (int i = 0; i < kWarmUp; ++i) skies.Frame();
    engine::test::AllocationCounter allocations;
    for (int i = 0; i < kCounted; ++i) skies.Frame();
    const uint64_t allocs = allocations.Count();

    double total = 0;
    int64_t frames = 0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        skies.Frame();
        total += std::chrono::duration<double, std::nano>(std::chrono::steady_clock::now() - start).count();
        ++frames;
    }
    const double mean = frames ? total / static_cast<double>(frames) : 0;
    if (!flying) floorNs = mean;
    state.counters["frame_ns"] = mean;
    if (flying) state.counters["per_flyer_ns"] = (floorNs > 0 ? mean - floorNs : mean) / kFlyers;
    state.counters["allocs_frame"] = static_cast<double>(allocs) / kCounted;
}

void BM_FlightFloor(benchmark::State& state) { Run(state, false); }
void BM_FourFlyersAmong100(benchmark::State& state) { Run(state, true); }

}  // namespace

BENCHMARK(BM_FlightFloor)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_FourFlyersAmong100)->Unit(benchmark::kMicrosecond);
