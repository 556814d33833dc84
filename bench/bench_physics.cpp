// Physics: 300 triggers and 100 moving bodies stepped at 50 fixed steps per
// second through the World (our sync, Box2D step, write-back and trigger
// pass, with listeners on every body), beside the same scene as a bare Box2D
// world with sensor fixtures, whose touching sensor contacts are walked every
// step as ours deliver their stays. Then 1,000 ray casts in that scene.
// Crowd: a wave's monsters packed around four spawn points, each a kinematic
// trigger hit box whose object holds no listener, shuffling every step,
// beside one hero whose listener hears every stay. Its cost per step should
// grow with the monsters, not with their pairs; count instructions with
//   valgrind --tool=callgrind --instr-atstart=no --collect-atstart=no \
//     --toggle-collect='*CrowdStep*' bench_physics --benchmark_filter='Crowd/200$'
// and divide the Ir total by the iterations.

#include <benchmark/benchmark.h>
#include <box2d/box2d.h>

#include <algorithm>
#include <memory>
#include <vector>

#include "engine/core/Random.h"
#include "engine/core/World.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/ContactListener.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/Rigidbody.h"

#if __has_include(<valgrind/callgrind.h>)
#include <valgrind/callgrind.h>
#else
#define CALLGRIND_START_INSTRUMENTATION
#endif

namespace {

using namespace engine;

// Changing either count shifts the later draws in Layout, and with them the whole scene, so
// timings from before and after no longer compare.
constexpr int kTriggers = 300;
constexpr int kBodies = 100;
constexpr float kArena = 40;  // half-width of the walled square
// At 0.02 s a step this is one kick per second.
constexpr int kKickEvery = 50;  // fixed steps between new random velocities

// The scene, as numbers both versions build from.
struct Layout {
    // Each scene builds its own Layout; the fixed seed makes the numbers identical. Draws are
    // taken in the order x, y, size for the triggers, then x, y for the bodies.
    std::vector<Vector2> triggers;
    std::vector<float> triggerSizes;
    std::vector<Vector2> bodies;
    Layout() {
        Random r(7);
        for (int i = 0; i < kTriggers; ++i) {
            // Centres stay within 38 of the middle, while the walls' inner faces lie at 40 - 0.5 =
            // 39.5. Even the largest trigger, 3 wide, reaches no further than 38 + 1.5 = 39.5, so
            // nothing starts inside a wall.
            triggers.push_back({r.Range(-kArena + 2, kArena - 2), r.Range(-kArena + 2, kArena - 2)});
            triggerSizes.push_back(r.Range(1.0f, 3.0f));
        }
        for (int i = 0; i < kBodies; ++i) bodies.push_back({r.Range(-kArena + 2, kArena - 2), r.Range(-kArena + 2, kArena - 2)});
    }
};

// The braces fix the order of the two draws, x before y, which keeps equal seeds giving equal
// kicks in both scenes.
Vector2 Kick(Random& r) { return {r.Range(-6.0f, 6.0f), r.Range(-6.0f, 6.0f)}; }

// Does nothing but count, so that the time measured is that of delivering the calls. Enter, stay
// and exit go into one total.
class CountingListener : public Component, public ContactListener {
public:
    int64_t calls = 0;
    void OnTriggerEnter(Collider&) override { ++calls; }
    void OnTriggerStay(Collider&) override { ++calls; }
    void OnTriggerExit(Collider&) override { ++calls; }
};

struct OurScene {
    // Declared before the world, which holds its address, so the clock is also destroyed after it.
    ManualClock clock;
    std::unique_ptr<World> world = std::make_unique<World>(&clock);
    std::vector<Rigidbody2D*> bodies;
    std::vector<CountingListener*> listeners;
    // The bare scene uses the same seed and draws in the same order, one kick per body on creation
    // and one per body at every kick step, so matching bodies get matching velocities.
    Random kicks{11};
    int steps = 0;

    OurScene() {
        Layout l;
        world->CreateScene("Bench");
        auto wall = [&](Vector2 at, Vector2 size) {
            Object* o = world->CreateObject("Wall");
            o->GetTransform().SetLocalPosition({at.x, at.y, 0});
            o->AddComponent<BoxCollider2D>()->SetSize(size);
        };
        wall({0, kArena}, {2 * kArena, 1});
        wall({0, -kArena}, {2 * kArena, 1});
        wall({kArena, 0}, {1, 2 * kArena});
        wall({-kArena, 0}, {1, 2 * kArena});
        // Triggers get neither a body nor a listener, so the calls counted come from the moving
        // bodies' listeners.
        for (int i = 0; i < kTriggers; ++i) {
            Object* o = world->CreateObject("Trigger");
            o->GetTransform().SetLocalPosition({l.triggers[i].x, l.triggers[i].y, 0});
            auto* box = o->AddComponent<BoxCollider2D>();
            box->SetSize({l.triggerSizes[i], l.triggerSizes[i]});
            box->SetTrigger(true);
        }
        for (int i = 0; i < kBodies; ++i) {
            Object* o = world->CreateObject("Body");
            o->GetTransform().SetLocalPosition({l.bodies[i].x, l.bodies[i].y, 0});
            auto* body = o->AddComponent<Rigidbody2D>();
            o->AddComponent<CircleCollider2D>()->SetRadius(0.5f);
            listeners.push_back(o->AddComponent<CountingListener>());
            body->SetVelocity(Kick(kicks));
            bodies.push_back(body);
        }
    }
    void Step() {
        // The count goes up before the test, so kicks fall on steps 50, 100 and so on. The 100
        // settling steps therefore take two of them.
        if (++steps % kKickEvery == 0)
            for (Rigidbody2D* b : bodies) b->SetVelocity(Kick(kicks));
        // The clock moves by one fixed step before the world runs; without this the world would
        // see no time pass.
        clock.Advance(0.02);
        world->Step();
    }
    int64_t Calls() const {
        int64_t n = 0;
        for (auto* l : listeners) n += l->calls;
        return n;
    }
};

struct BareScene {
    b2World world{b2Vec2(0, 0)};
    std::vector<b2Body*> bodies;
    Random kicks{11};
    int steps = 0;
    int64_t touching = 0;

    BareScene() {
        Layout l;
        // The definitions and the shape can live on the stack because Box2D copies them on
        // creation. A b2BodyDef is static by default, which suits walls and triggers alike, and
        // SetAsBox takes half sizes, so an 80 by 1 wall passes 40 and 0.5.
        auto box = [&](Vector2 at, Vector2 size, bool sensor) {
            b2BodyDef def;
            def.position = {at.x, at.y};
            b2Body* b = world.CreateBody(&def);
            b2PolygonShape shape;
            shape.SetAsBox(size.x / 2, size.y / 2);
            b2FixtureDef fd;
            fd.shape = &shape;
            fd.isSensor = sensor;
            b->CreateFixture(&fd);
        };
        box({0, kArena}, {2 * kArena, 1}, false);
        box({0, -kArena}, {2 * kArena, 1}, false);
        box({kArena, 0}, {1, 2 * kArena}, false);
        box({-kArena, 0}, {1, 2 * kArena}, false);
        for (int i = 0; i < kTriggers; ++i) box(l.triggers[i], {l.triggerSizes[i], l.triggerSizes[i]}, true);
        for (int i = 0; i < kBodies; ++i) {
            b2BodyDef def;
            def.type = b2_dynamicBody;
            def.position = {l.bodies[i].x, l.bodies[i].y};
            def.angularDamping = 0.05f;
            b2Body* b = world.CreateBody(&def);
            b2CircleShape c;
            c.m_radius = 0.5f;
            b2FixtureDef fd;
            fd.shape = &c;
            // The circle's area is pi * 0.5 * 0.5, about 0.785, so a density of about 1.273 gives
            // the mass of 1.
            fd.density = 1 / (b2_pi * 0.25f);  // mass 1, as our bodies have
            b->CreateFixture(&fd);
            Vector2 v = Kick(kicks);
            b->SetLinearVelocity({v.x, v.y});
            bodies.push_back(b);
        }
    }
    void Step() {
        if (++steps % kKickEvery == 0)
            for (b2Body* b : bodies) {
                Vector2 v = Kick(kicks);
                b->SetLinearVelocity({v.x, v.y});
            }
        // One step of 0.02 s with 8 velocity and 3 position iterations.
        world.Step(0.02f, 8, 3);
        // The contact list also holds pairs whose bounding boxes overlap while their shapes do
        // not, hence the IsTouching test. A touching pair adds one per step, the counterpart of
        // one stay call.
        for (b2Contact* c = world.GetContactList(); c; c = c->GetNext())
            if (c->IsTouching() && (c->GetFixtureA()->IsSensor() || c->GetFixtureB()->IsSensor())) ++touching;
    }
};

void BM_TriggersAndBodies_Ours(benchmark::State& state) {
    OurScene scene;
    for (int i = 0; i < 100; ++i) scene.Step();  // settle
    for (auto _ : state) scene.Step();
    // Both the calls and the steps include the settling, so the quotient is a mean over the whole
    // run: after 400 timed steps it divides by 500.
    state.counters["contactCalls/step"] = benchmark::Counter(static_cast<double>(scene.Calls()) / (scene.steps));
}
BENCHMARK(BM_TriggersAndBodies_Ours)->Unit(benchmark::kMicrosecond);

void BM_TriggersAndBodies_BareBox2D(benchmark::State& state) {
    BareScene scene;
    for (int i = 0; i < 100; ++i) scene.Step();
    for (auto _ : state) scene.Step();
    state.counters["sensorTouches/step"] = benchmark::Counter(static_cast<double>(scene.touching) / scene.steps);
}
BENCHMARK(BM_TriggersAndBodies_BareBox2D)->Unit(benchmark::kMicrosecond);

void BM_Raycast1000(benchmark::State& state) {
    OurScene scene;
    for (int i = 0; i < 100; ++i) scene.Step();
    // The bare version draws from the same seed in the same order, so both cast the same 1,000
    // rays. The scene is not stepped inside the timed loop, so each pass meets the same shapes.
    Random r(3);
    std::vector<std::pair<Vector2, Vector2>> rays;
    for (int i = 0; i < 1000; ++i) rays.push_back({{r.Range(-kArena, kArena), r.Range(-kArena, kArena)}, Kick(r)});
    int64_t hits = 0;
    for (auto _ : state)
        for (auto& [origin, dir] : rays)
            if (Physics2D::Raycast(origin, dir, 20)) ++hits;
    // Hits add up over all passes; dividing by the passes gives the hits per 1,000 rays.
    state.counters["hits/batch"] = benchmark::Counter(static_cast<double>(hits) / state.iterations());
}
BENCHMARK(BM_Raycast1000)->Unit(benchmark::kMicrosecond);

// The same rays through the bare Box2D world (its broad phase holds the
// same shapes), nearest hit kept: the reference for BM_Raycast1000.
void BM_Raycast1000_BareBox2D(benchmark::State& state) {
    BareScene scene;
    for (int i = 0; i < 100; ++i) scene.Step();
    Random r(3);
    std::vector<std::pair<Vector2, Vector2>> rays;
    for (int i = 0; i < 1000; ++i) rays.push_back({{r.Range(-kArena, kArena), r.Range(-kArena, kArena)}, Kick(r)});
    // Box2D reports fixtures in no particular order. Returning the fraction shortens the ray to
    // that hit, so farther shapes drop out: after a report at 0.6, one at 0.25 (5 of the 20 units)
    // can still come and becomes best.
    struct Nearest : b2RayCastCallback {
        // Real fractions run from 0 to 1, so a 2 that survives the cast marks a miss.
        float best = 2;
        float ReportFixture(b2Fixture*, const b2Vec2&, const b2Vec2&, float fraction) override {
            best = std::min(best, fraction);
            return fraction;
        }
    };
    int64_t hits = 0;
    for (auto _ : state)
        for (auto& [origin, dir] : rays) {
            Nearest cb;
            // Kicks vary in length, so the direction is normalized first to make the ray exactly
            // 20 units long.
            Vector2 end = origin + glm::normalize(dir) * 20.0f;
            scene.world.RayCast(&cb, {origin.x, origin.y}, {end.x, end.y});
            if (cb.best <= 1) ++hits;
        }
    state.counters["hits/batch"] = benchmark::Counter(static_cast<double>(hits) / state.iterations());
}
BENCHMARK(BM_Raycast1000_BareBox2D)->Unit(benchmark::kMicrosecond);

void BM_RaycastAll1000(benchmark::State& state) {
    OurScene scene;
    for (int i = 0; i < 100; ++i) scene.Step();
    Random r(3);
    std::vector<std::pair<Vector2, Vector2>> rays;
    for (int i = 0; i < 1000; ++i) rays.push_back({{r.Range(-kArena, kArena), r.Range(-kArena, kArena)}, Kick(r)});
    int64_t hits = 0;
    for (auto _ : state)
        for (auto& [origin, dir] : rays) hits += static_cast<int64_t>(Physics2D::RaycastAll(origin, dir, 20).size());
    state.counters["hits/batch"] = benchmark::Counter(static_cast<double>(hits) / state.iterations());
}
BENCHMARK(BM_RaycastAll1000)->Unit(benchmark::kMicrosecond);

struct Crowd {
    ManualClock clock;
    std::unique_ptr<World> world = std::make_unique<World>(&clock);
    std::vector<Rigidbody2D*> bodies;
    CountingListener* hero = nullptr;
    Random shuffle{5};

    explicit Crowd(int monsters) {
        world->CreateScene("Bench");
        // Neighbouring points are 12 apart and monsters start at most 1.5 off on each axis, so the
        // groups begin at least 9 apart and the hero meets just its own.
        const Vector2 spawns[] = {{-6, -6}, {6, -6}, {-6, 6}, {6, 6}};
        Random place(3);
        auto add = [&](Vector2 at) {
            Object* o = world->CreateObject("HitBox");
            o->GetTransform().SetLocalPosition({at.x, at.y, 0});
            auto* body = o->AddComponent<Rigidbody2D>();
            body->SetBodyType(BodyType::Kinematic);
            auto* circle = o->AddComponent<CircleCollider2D>();
            circle->SetRadius(0.35f);
            circle->SetTrigger(true);
            // The hero passes through here too, so it is shuffled along with the monsters: 25
            // monsters make 26 bodies.
            bodies.push_back(body);
            return o;
        };
        for (int i = 0; i < monsters; ++i) {
            // Monsters are dealt out in turn, so 25 of them split 7, 6, 6 and 6, the largest group
            // being the hero's.
            const Vector2 s = spawns[i % 4];
            add({s.x + place.Range(-1.5f, 1.5f), s.y + place.Range(-1.5f, 1.5f)});
        }
        hero = add({-6, -6})->AddComponent<CountingListener>();
    }
    void Step() {
        // A speed of at most 0.5 per axis moves a body no more than 0.01 per step. Fresh random
        // directions keep the overlaps changing while the groups stay packed.
        for (Rigidbody2D* b : bodies) b->SetVelocity({shuffle.Range(-0.5f, 0.5f), shuffle.Range(-0.5f, 0.5f)});
        clock.Advance(0.02);
        world->Step();
    }
};

// Not inlined, so callgrind can collect exactly the steps.
[[gnu::noinline]] void CrowdStep(Crowd& c) { c.Step(); }

void BM_TriggerCrowd(benchmark::State& state) {
    Crowd crowd(static_cast<int>(state.range(0)));
    // Calls Step directly instead of through CrowdStep, which keeps the settling out of what
    // callgrind collects.
    for (int i = 0; i < 50; ++i) crowd.Step();  // settle
    // Taken after settling, so the hero's count covers the timed steps alone.
    const int64_t before = crowd.hero->calls;
    // Has an effect only when running under valgrind; where its header is absent, the macro is
    // empty.
    CALLGRIND_START_INSTRUMENTATION;
    for (auto _ : state) CrowdStep(crowd);
    state.counters["heroCalls/step"] = benchmark::Counter(static_cast<double>(crowd.hero->calls - before) / state.iterations());
}
// The fixed 200 iterations give each crowd size the same number of steps, so drift is comparable
// and the instruction total divides by a known count.
BENCHMARK(BM_TriggerCrowd)->Arg(25)->Arg(50)->Arg(100)->Arg(200)->Unit(benchmark::kMicrosecond)->Iterations(200);

}  // namespace
