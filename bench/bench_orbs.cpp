// Orbs in flight: one frame of 200 pooled orbs (a head and two body sprites,
// a glow, a trail) flying simple curved flights hosted on the chain manager,
// each launched again on arrival, beside 200 sprite objects moved towards a
// point by a plain frame hook, so the orb's own per-frame cost shows as the
// difference.

#include <benchmark/benchmark.h>

#include <cmath>
#include <string>
#include <vector>

#include "bench/GameBenchWorld.h"
#include "engine/core/Component.h"
#include "engine/core/Curve.h"
#include "engine/core/Object.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TrailRenderer.h"
#include "game/actors/Orb.h"
#include "game/actors/OrbTrajectory.h"
#include "game/base/Recyclable.h"
#include "game/base/Recycler.h"

namespace {

// A point on a ring of targets, the orb's next aim.
engine::Vector3 Aim(int i) {
    const float angle = static_cast<float>(i) * 0.37f;
    return {6 * std::cos(angle), 4 * std::sin(angle), 0};
}

struct Orbs : GameBenchWorld {
    std::vector<morvex::Orb*> orbs;
    std::vector<int> launches;

    explicit Orbs(int count) {
        engine::Object* holder = world->CreateObject("(templates)");
        holder->SetActive(false);
        engine::Object* o = world->CreateChild(*holder, "Orb");
        auto* pooled = o->AddComponent<morvex::Recyclable>();
        pooled->recyclerBinInstancesToPreallocate = count;
        o->AddComponent<engine::TrailRenderer>();
        auto* orb = o->AddComponent<morvex::Orb>();
        orb->maxSpeed = 0.05f;
        orb->duration = 2;
        orb->delayBeforeDespawn = 1e9f;  // in flight for the whole run
        for (int i = 0; i < 3; ++i)
            orb->sprites.emplace_back(world->CreateChild(*o, "Body" + std::to_string(i))->AddComponent<engine::SpriteRenderer>());
        orb->glow = world->CreateChild(*o, "Glow")->AddComponent<engine::SpriteRenderer>();
        auto* flight = o->AddComponent<morvex::OrbSimpleTrajectory>();
        flight->linearPositionCurve = engine::AnimationCurve({{0, 0, 0, 0}, {1, 1, 2, 0}});
        flight->velocityCurve = engine::AnimationCurve::Linear(0, 1, 1, 0);
        flight->aimingCurve = engine::AnimationCurve::EaseInOut(0, 0, 0.6f, 1);
        launches.assign(count, 0);
        for (int i = 0; i < count; ++i) {
            orbs.push_back(morvex::Recycler::Spawn<morvex::Orb>(pooled, Aim(i * 7)));
            Launch(i);
        }
        for (int i = 0; i < 10; ++i) Frame();
    }
    void Launch(int i) {
        // Staggered flight times, so the arrivals spread over the frames.
        const float time = 1.5f + 0.01f * static_cast<float>(i % 50);
        orbs[i]->GetToTarget(Aim(i * 7 + ++launches[i]), [this, i](morvex::Orb*) { Launch(i); }, time, {0, 1, 0}, 0);
    }
    void Frame() { Advance(1.0 / 60); }
};

// The plain alternative: a frame hook stepping its object towards a point.
class Mover : public engine::Component {
public:
    engine::Vector3 aim{0, 0, 0};
    int next = 0;

protected:
    void OnFrame() override {
        engine::Transform& t = GetTransform();
        const engine::Vector3 way = aim - t.Position();
        const float length = glm::length(way);
        if (length < 0.05f) {
            aim = Aim(++next);
            return;
        }
        t.SetPosition(t.Position() + way * (0.05f / length));
    }
};

struct Sprites : GameBenchWorld {
    explicit Sprites(int count) {
        for (int i = 0; i < count; ++i) {
            engine::Object* o = world->CreateObject("Sprite");
            o->GetTransform().SetPosition(Aim(i * 7));
            o->AddComponent<engine::SpriteRenderer>();
            for (int k = 0; k < 3; ++k) world->CreateChild(*o, "Body")->AddComponent<engine::SpriteRenderer>();
            auto* m = o->AddComponent<Mover>();
            m->next = i * 7 + 1;
            m->aim = Aim(m->next);
        }
        for (int i = 0; i < 10; ++i) Advance(1.0 / 60);
    }
};

void BM_OrbsInFlightFrame(benchmark::State& state) {
    Orbs scene(static_cast<int>(state.range(0)));
    for (auto _ : state) scene.Frame();
    state.counters["orbs"] = static_cast<double>(state.range(0));
}
BENCHMARK(BM_OrbsInFlightFrame)->Arg(200)->Unit(benchmark::kMicrosecond);

void BM_SpritesMovedByFrameHookFrame(benchmark::State& state) {
    Sprites scene(static_cast<int>(state.range(0)));
    for (auto _ : state) scene.Advance(1.0 / 60);
    state.counters["sprites"] = static_cast<double>(state.range(0));
}
BENCHMARK(BM_SpritesMovedByFrameHookFrame)->Arg(200)->Unit(benchmark::kMicrosecond);

}  // namespace
