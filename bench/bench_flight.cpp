// Four flyers among 100 entities: each flyer steers with the stick every
// frame toward a point circling the field, crosses the entities' hurt areas (its sensor switches
// physics on and off) and is bounced every 0.5 s; beside it the same world
// with the four flights disabled, as the floor. Counters: `per_flyer_ns` is
// (frame time - the floor's frame time) / 4 when both ran in this binary's
// order (the floor first), else the frame time / 4; `allocs_frame` the heap
// allocations per frame over 600 frames after a 120-frame warm-up;
// `physics_share` the share of those flyer-frames driven by physics.

#include <benchmark/benchmark.h>

#include <chrono>
#include <cmath>
#include <vector>

#include "bench/GameBenchWorld.h"
#include "engine/core/Object.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/Rigidbody.h"
#include "game/actors/Entity.h"
#include "game/actors/HealthManager.h"
#include "game/actors/HitBox.h"
#include "game/actors/TimeScaleManager.h"
#include "game/ai/NavMover.h"
#include "game/core/Sensor.h"
#include "game/player/FlyingSkill.h"
#include "tests/support/AllocationCounter.h"

namespace {

constexpr int kEntities = 100, kFlyers = 4, kWarmUp = 1200, kCounted = 600;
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
        auto* health = o->AddComponent<morvex::HealthManager>();
        health->baseMax = 1;
        health->amount = 1;
        auto* e = o->AddComponent<morvex::Entity>();
        e->centerPoint = w.world->CreateChild(*o, "Center");
        o->GetTransform().SetPosition(at);
        return e;
    }

    // Active, with a fresh life, as the pool gives one.
    static void Live(morvex::Entity* e) {
        e->GetObject()->SetActive(true);
        e->Reset();
        e->Spawn();
    }

    explicit Skies(bool flying) {
        for (int i = 0; i < kEntities; ++i) {
            morvex::Entity* e = MakeEntity("Monster", {static_cast<float>(i % 10) - 4.5f, static_cast<float>(i / 10) - 4.5f, 0});
            HurtArea(*e->GetObject(), e, true);
            Live(e);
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
            flight->bounceFactor = 2;
            flight->repelDuration = 0.3f;
            flight->sensor2D = sensor;
            flight->SetEnabled(flying);
            Live(e);
            flights.push_back(flight);
        }
        w.Advance(kDt);
    }

    void Frame() {
        ++frame;
        for (size_t i = 0; i < flights.size(); ++i) {
            morvex::FlyingSkill* f = flights[i];
            if (!f->IsEnabled()) continue;
            // Toward a point circling the field, so the flyer keeps crossing hurt areas.
            const float a = static_cast<float>(frame) * 0.01f + static_cast<float>(i) * 1.57f;
            const engine::Vector3 at = f->GetTransform().Position();
            engine::Vector2 stick{3.5f * std::cos(a) - at.x, 3.5f * std::sin(a) - at.y};
            const float length = glm::length(stick);
            if (length > 1) stick /= length;
            f->SetAimingAngle(std::atan2(stick.x, stick.y) * 57.29578f, stick);
            if (frame % 30 == static_cast<int>(i)) {
                const morvex::Entity* near = others[(static_cast<size_t>(frame) / 30 + i * 17) % others.size()];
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
    int physicsFrames = 0;  // flyer-frames driven by physics
    for (int i = 0; i < kCounted; ++i) {
        skies.Frame();
        for (const morvex::FlyingSkill* f : skies.flights) physicsFrames += f->usePhysics ? 1 : 0;
    }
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
    if (flying) state.counters["physics_share"] = static_cast<double>(physicsFrames) / (kCounted * kFlyers);
}

void BM_FlightFloor(benchmark::State& state) { Run(state, false); }
void BM_FourFlyersAmong100(benchmark::State& state) { Run(state, true); }

}  // namespace

BENCHMARK(BM_FlightFloor)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_FourFlyersAmong100)->Unit(benchmark::kMicrosecond);
