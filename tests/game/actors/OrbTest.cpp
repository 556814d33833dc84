// Orbs: their life time (stay, blink, fade), deaths, colours and scale, and
// their flights: launches hosted on the chain manager that belong to one life
// of the orb, arrivals, the death after arrival and what cancels it, the
// simple flight at two frame rates and the circular one.

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/content/Resources.h"
#include "engine/core/Time.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/Physics3D.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TrailRenderer.h"
#include "game/actors/Impact.h"
#include "game/actors/Orb.h"
#include "game/actors/OrbTrajectory.h"
#include "game/base/Recyclable.h"
#include "game/base/Recycler.h"
#include "game/player/ChainManager.h"
#include "tests/game/actors/EntityWorld.h"

namespace morvex::test {
namespace {

// Parses the JSON once and hands the same controller to each orb that asks, since both the text
// and the result are function statics. The fade states last 0.1 s, so a test that steps 0.2 s
// after a death has seen the whole fade, while one that steps a single frame is still inside it.
std::shared_ptr<const engine::AnimatorController> OrbController() {
    static const char* text = R"({
      "name": "TestOrb",
      "layers": [{
        "name": "Base Layer", "default": "Idle",
        "states": [{"name": "Idle", "length": 1, "loop": true}, {"name": "Attack", "length": 0.25},
                   {"name": "OrbFadeIn", "length": 0.1}, {"name": "OrbFadeOut", "length": 0.1}]
      }]
    })";
    static auto controller = engine::AnimatorController::FromJson(nlohmann::json::parse(text), "TestOrb");
    return controller;
}

// Picks the one trajectory component that Template adds to the orb.
enum class Flight { Base, Simple, Circular };

// What a test may vary in its orb. Tests fill it with designated initialisers and name only what
// differs, in the order of the fields, as in {.animator = true, .flight = Flight::Circular}.
struct OrbLook {
    int sprites = 3;
    bool animator = false;
    bool impact = false;
    bool physics = false;
    Flight flight = Flight::Simple;
    // The flight time an orb falls back on when a launch passes 0 as its own.
    float duration = 0.5f;
    float lifeTime = 8;
};

// Holds one orb template per world. Template is built from the look of the first Spawn and then
// kept, so a test that needs another look needs another world.
struct OrbWorld : EntityWorld {
    engine::Object* holder = MakeHolder();

    // A pooled orb template: a head and body sprites, a glow, a trail and a flight.
    Recyclable* Template(const OrbLook& look) {
        engine::Object* o = world.CreateChild(*holder, "Orb");
        auto* pooled = o->AddComponent<Recyclable>();
        pooled->recyclerBinInstancesToPreallocate = 1;
        if (look.physics) o->AddComponent<engine::Rigidbody3D>();
        o->AddComponent<engine::TrailRenderer>();
        auto* orb = o->AddComponent<Orb>();
        orb->duration = look.duration;
        orb->delayBeforeDespawn = look.lifeTime;
        orb->maxSpeed = 0.1f;
        orb->physics = look.physics;
        // The physics test measures this speed: it accepts a pop between 2 and 2.5.
        orb->initialVelocity = 2;
        // The order matters: the first sprite is the head, which HeadShown reads and which takes
        // the head colour, and those after it form the body. HeadShown calls front(), so a look
        // needs at least one sprite.
        for (int i = 0; i < look.sprites; ++i)
            orb->sprites.emplace_back(world.CreateChild(*o, "Body" + std::to_string(i))->AddComponent<engine::SpriteRenderer>());
        orb->glow = world.CreateChild(*o, "Glow")->AddComponent<engine::SpriteRenderer>();
        // The animator decides how a death goes: with one the orb fades out before it returns to
        // the pool, without one it goes back within the call to Die.
        if (look.animator) {
            auto* a = o->AddComponent<engine::Animator>();
            a->SetController(OrbController());
            orb->animator = a;
        }
        if (look.impact) {
            o->AddComponent<engine::CircleCollider2D>()->SetTrigger(true);
            orb->impact = o->AddComponent<Impact>();
        }
        if (look.flight == Flight::Base) o->AddComponent<OrbTrajectory>();
        if (look.flight == Flight::Circular) o->AddComponent<OrbCircularTrajectory>();
        if (look.flight == Flight::Simple) {
            auto* t = o->AddComponent<OrbSimpleTrajectory>();
            // The position curve climbs from 0 to 1 while the velocity curve falls from 1 to 0
            // over the same span; the aiming curve reaches its 1 earlier, at 0.6.
            t->linearPositionCurve = engine::AnimationCurve({{0, 0, 0, 0}, {1, 1, 2, 0}});
            t->velocityCurve = engine::AnimationCurve::Linear(0, 1, 1, 0);
            t->aimingCurve = engine::AnimationCurve::EaseInOut(0, 0, 0.6f, 1);
        }
        return pooled;
    }

    // Later calls reuse the stored template and ignore their look, so a test can pass {} to get a
    // second life of the same kind of orb.
    Orb* Spawn(const OrbLook& look = {}, engine::Vector3 at = {0, 0, 0}) {
        if (!prefab) prefab = Template(look);
        return Recycler::Spawn<Orb>(prefab, at);
    }

    // Blinking switches the head's object on and off and leaves its colour alone, so the active
    // flag is what to read.
    static bool HeadShown(const Orb* orb) { return orb->sprites.front()->GetObject()->ActiveSelf(); }
    // An orb that is dead but still fading counts as alive here; it stops counting when it is back
    // in the pool.
    static bool Alive(const Orb* orb) { return orb->GetObject()->ActiveInHierarchy(); }

    Recyclable* prefab = nullptr;
};

// Counts the arrivals of one launch.
struct Arrivals {
    int count = 0;
    // Game time of the latest arrival, -1 while there was none. Tests subtract the launch time
    // from it to get delay plus flight.
    double at = -1;
    engine::Vector3 where{0, 0, 0};
    // The returned callback holds a pointer to this object, so the object must stay in place for
    // as long as the launch can still call back.
    Orb::ReachedTargetCallback Callback() {
        return [this](Orb* orb) {
            ++count;
            at = engine::Time::GameTime();
            where = orb->GetTransform().Position();
        };
    }
};

// Steps frame by frame and notes the first frame with the head hidden and the first with the orb
// gone, then compares both with the table. Exact frame numbers also catch a phase that starts one
// frame early or late.
TEST(Orb, LifeTimeStaysBlinksThenFades) {
    struct Case {
        float lifeTime;
        int blinkFrame;  // first frame of 1/64 s with the head hidden; 0: never
        int fadeFrame;   // first frame with the orb back in the pool
    };
    // A life of 8 s blinks for its last 2 s, from frame 384 to 512; a life of 1 s blinks for its
    // second half, from frame 32 to 64. Lives of 0.5 s and 0.25 s both end at frame 32 without a
    // blink, so half a second is the shortest life.
    const Case cases[] = {{8, 6 * 64, 8 * 64}, {1, 32, 64}, {0.5f, 0, 32}, {0.25f, 0, 32}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.lifeTime);
        OrbWorld w;
        Orb* orb = w.Spawn({.lifeTime = c.lifeTime});
        int blinked = 0, faded = 0;
        // Runs two frames past the expected end, so an orb that fades late leaves faded at 0 and
        // fails the comparison.
        for (int frame = 1; frame <= c.fadeFrame + 2 && !faded; ++frame) {
            w.Step();
            // The pool check comes first, so a head hidden by the despawn itself is not taken for
            // a blink.
            if (!OrbWorld::Alive(orb)) faded = frame;
            else if (!blinked && !OrbWorld::HeadShown(orb)) blinked = frame;
        }
        EXPECT_EQ(blinked, c.blinkFrame);
        EXPECT_EQ(faded, c.fadeFrame);
    }
}

TEST(Orb, BlinkingAlternatesHiddenAndShown) {
    OrbWorld w;
    Orb* orb = w.Spawn({.lifeTime = 1});
    // Half of the 1 s life is 32 frames, the first one with the head hidden.
    w.Step(32);
    ASSERT_FALSE(OrbWorld::HeadShown(orb));
    w.Step(4);  // 0.0625 s: past the 0.05 s hidden
    EXPECT_TRUE(OrbWorld::HeadShown(orb));
    w.Step(5);  // past the 0.075 s shown
    EXPECT_FALSE(OrbWorld::HeadShown(orb));
}

// Each block freezes the orb for longer than what it was doing would have taken, checks that
// nothing moved on, then sets the factor back to 1 and checks that it picks up where it stopped.
TEST(Orb, GeneralFactorZeroHaltsItsOwnTime) {
    // Blinking: the life never runs out.
    {
        OrbWorld w;
        Orb* orb = w.Spawn({.lifeTime = 1});
        // One frame into the blinking, with 31 frames or about 0.48 s of life left. The 3 s at
        // factor 0 would use that up many times over, and the 0.6 s afterwards is enough to finish
        // it.
        w.Step(33);
        orb->generalFactor = 0;
        w.StepSeconds(3);
        EXPECT_TRUE(OrbWorld::Alive(orb));
        orb->generalFactor = 1;
        w.StepSeconds(0.6);
        EXPECT_FALSE(OrbWorld::Alive(orb));
    }
    // Fading: the alpha stays.
    {
        OrbWorld w;
        // The animator is needed to have a fade to stop; without it Die would return the orb to
        // the pool at once.
        Orb* orb = w.Spawn({.animator = true});
        orb->Die(true, false);
        // Two frames are about 0.03 s of the 0.1 s fade, so the alpha has begun to drop and the
        // orb is not gone yet.
        w.Step(2);
        const float alpha = orb->mainColor.a;
        EXPECT_LT(alpha, 1);
        orb->generalFactor = 0;
        w.StepSeconds(1);
        EXPECT_TRUE(OrbWorld::Alive(orb));
        EXPECT_EQ(orb->mainColor.a, alpha);
        orb->generalFactor = 1;
        w.StepSeconds(0.1);
        EXPECT_FALSE(OrbWorld::Alive(orb));
    }
    // Circular flight: the orb stands still.
    {
        OrbWorld w;
        Orb* orb = w.Spawn({.flight = Flight::Circular});
        orb->GetToTarget(engine::Vector3(10, 0, 0), nullptr, 0, {0, 1, 0}, 0);
        orb->generalFactor = 0;
        // Read after the launch and not before it, because a launch can already take its first
        // step inside the call.
        const engine::Vector3 at = orb->GetTransform().Position();
        w.Step(20);
        EXPECT_EQ(orb->GetTransform().Position(), at);
        orb->generalFactor = 1;
        w.Step(20);
        EXPECT_NE(orb->GetTransform().Position(), at);
    }
}

// Die's second argument says whether the death is a manual one. An orb with manualDeath set
// ignores the others, and a death that took effect is not repeated by a second call.
TEST(Orb, DeathsAndManualDeath) {
    struct Case {
        const char* name;
        bool manualDeath, manual;
        bool dies;
    };
    const Case cases[] = {
        {"anyone kills a plain orb", false, false, true},
        {"only a manual death kills a manual-death orb", true, false, false},
        {"a manual death", true, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        OrbWorld w;
        Orb* orb = w.Spawn({.animator = true});
        orb->manualDeath = c.manualDeath;
        int despawns = 0;
        orb->onDespawn.Add(orb, "count", [&](Orb*) { ++despawns; });
        orb->Die(true, c.manual);
        EXPECT_EQ(orb->isDead, c.dies);
        w.Step();
        // In the first and third rows this hits an orb that is already dying; in the second row it
        // is the first death that counts. That is why one despawn is expected in each row.
        orb->Die(true, true);  // a second death changes nothing
        EXPECT_TRUE(OrbWorld::Alive(orb)) << "fading for 0.1 s";
        w.StepSeconds(0.2);
        EXPECT_EQ(despawns, 1) << "the first death or the manual second";
        if (c.dies) EXPECT_FALSE(OrbWorld::Alive(orb));
    }
}

TEST(Orb, WithoutAnimatorItDespawnsAtOnce) {
    OrbWorld w;
    Orb* orb = w.Spawn();
    // No Step follows: the orb must be back in the pool when Die returns.
    orb->Die(true, false);
    EXPECT_FALSE(OrbWorld::Alive(orb));
}

// Sprite i of n gets the mix of head and main colour at i/n, so the tail comes close to the main
// colour without reaching it. The last argument of SetColors scales the alpha, the glow takes the
// main colour and the trail runs from main to secondary.
TEST(Orb, ColoursRunFromTheHeadToTheMainColour) {
    OrbWorld w;
    Orb* orb = w.Spawn();
    const engine::Color main(1, 0, 0, 1), secondary(0, 0, 1, 1), head(0, 1, 0, 1);
    orb->SetColors(main, secondary, head, 1);
    // A clear head colour means "keep the old one", but the new alpha still applies: green from
    // the call above comes out as (0, 1, 0, 0.5). The second sprite is then a third of the way to
    // red, (1/3, 2/3, 0, 0.5).
    orb->SetColors(main, secondary, engine::Color::Clear(), 0.5f);  // keeps the head colour
    const engine::Color headHalf(0, 1, 0, 0.5f), mainHalf(1, 0, 0, 0.5f);
    EXPECT_EQ(orb->orbColor, headHalf);
    EXPECT_EQ(orb->sprites[0]->color, headHalf);
    EXPECT_EQ(orb->sprites[1]->color, engine::Lerp(headHalf, mainHalf, 1.0f / 3));
    EXPECT_EQ(orb->sprites[2]->color, engine::Lerp(headHalf, mainHalf, 2.0f / 3));
    EXPECT_EQ(orb->glow->color, mainHalf);
    EXPECT_EQ(orb->trailrender->startColor, mainHalf);
    EXPECT_EQ(orb->trailrender->endColor, engine::Color(0, 0, 1, 0.5f));

    OrbWorld one;
    Orb* single = one.Spawn({.sprites = 1});
    single->SetColors(main, secondary, head, 1);
    EXPECT_EQ(single->sprites[0]->color, head);
}

// The factor multiplies all three axes of the base scale: (2, 2, 1) times 0.5 is (1, 1, 0.5). With
// a zero base the call changes nothing, neither the transform nor the stored factor, which is why
// 0.5 is still expected after SetScale(3).
TEST(Orb, ScaleFollowsTheBaseScaleUnlessItIsZero) {
    OrbWorld w;
    Orb* orb = w.Spawn();
    orb->baseScale = {2, 2, 1};
    orb->SetScale(0.5f);
    EXPECT_EQ(orb->scaleFactor, 0.5f);
    EXPECT_EQ(orb->GetTransform().LocalScale(), engine::Vector3(1, 1, 0.5f));
    orb->baseScale = {0, 0, 0};
    orb->SetScale(3);
    EXPECT_EQ(orb->scaleFactor, 0.5f);
    EXPECT_EQ(orb->GetTransform().LocalScale(), engine::Vector3(1, 1, 0.5f));
}

TEST(Orb, StayForeverCancelsDelayedCallsButNotTheLifeTime) {
    OrbWorld w;
    Orb* orb = w.Spawn({.lifeTime = 1});
    // Asserted, because if the call were not accepted the IsInvoking check below would pass
    // without StayForever having cancelled anything.
    ASSERT_TRUE(orb->Invoke("UpdateTrailPosition", 0.5f));
    orb->StayForever();
    EXPECT_FALSE(orb->IsInvoking());
    // Just past the 1 s life: the orb still goes, whatever the method's name suggests.
    w.StepSeconds(1.05);
    EXPECT_FALSE(OrbWorld::Alive(orb));
}

// ---------------------------------------------------------------------------
// flights

TEST(OrbFlight, ZeroDurationsCallBackInTheFirstStep) {
    OrbWorld w;
    Orb* orb = w.Spawn({.duration = 0});
    Arrivals arrivals;
    // The third argument is the flight time and the last the delay before it. A flight time of 0
    // falls back to the orb's duration, here 0 as well, so the callback has run by the time the
    // call returns, with no Step in between.
    orb->GetToTarget(engine::Vector3(4, 0, 0), arrivals.Callback(), 0, {0, 1, 0}, 0);
    EXPECT_EQ(arrivals.count, 1);
    EXPECT_TRUE(orb->hasTarget);
}

TEST(OrbFlight, TheBaseTrajectoryArrivesAtOnce) {
    OrbWorld w;
    Orb* orb = w.Spawn({.flight = Flight::Base});
    Arrivals arrivals;
    // The plain trajectory ignores the 2 s it is given and arrives inside the call. The steps of
    // 0.45 s and then 0.1 s lie on either side of the 0.5 s between arrival and death.
    orb->GetToTarget(engine::Vector3(4, 0, 0), arrivals.Callback(), 2, {0, 0, 0}, 0);
    EXPECT_EQ(arrivals.count, 1);
    w.StepSeconds(0.45);
    EXPECT_TRUE(OrbWorld::Alive(orb));
    w.StepSeconds(0.1);
    EXPECT_FALSE(OrbWorld::Alive(orb)) << "dies 0.5 s after arriving";
}

// A distance of exactly zero does not count as reached, so this launch can end only when its 0.5 s
// are over: nothing at 0.4 s, one arrival by 0.6 s.
TEST(OrbFlight, ExactlyOnThePointIsNoArrivalByDistance) {
    OrbWorld w;
    Orb* orb = w.Spawn({.flight = Flight::Simple}, {3, 1, 0});
    orb->maxSpeed = 0;  // it stays where it is
    Arrivals arrivals;
    const double start = engine::Time::GameTime();
    orb->GetToTarget(engine::Vector3(3, 1, 0), arrivals.Callback(), 0.5f, {0, 1, 0}, 0);
    EXPECT_FALSE(orb->trajectory->ReachedTarget());
    w.StepSeconds(0.4);
    EXPECT_EQ(arrivals.count, 0);
    w.StepSeconds(0.2);
    ASSERT_EQ(arrivals.count, 1) << "when the flight time has passed";
    EXPECT_NEAR(arrivals.at - start, 0.5, 1.0 / 64);
}

TEST(OrbFlight, TheLaunchRunsOnTheChainManagerAndWaitsForItsDelay) {
    OrbWorld w;
    Orb* orb = w.Spawn();
    Arrivals arrivals;
    const double start = engine::Time::GameTime();
    orb->GetToTarget(engine::Vector3(4, 0, 0), arrivals.Callback(), 0.5f, {0, 1, 0}, 0.25f);
    EXPECT_GT(ChainManager::Instance()->RoutineCount(), 0);
    // A launch hosted on the orb would be stopped here and the arrival below would not come.
    orb->StopAllRoutines();  // the orb's own routines: the launch goes on
    w.StepSeconds(0.2);
    EXPECT_EQ(orb->GetTransform().Position(), engine::Vector3(0, 0, 0)) << "still waiting";
    w.StepSeconds(0.6);
    ASSERT_EQ(arrivals.count, 1);
    // Delay plus flight, 0.25 + 0.5, is an upper limit and not the exact moment, since coming near
    // enough to the target ends a flight sooner.
    EXPECT_LE(arrivals.at - start, 0.75 + 1e-9);
    EXPECT_LT(glm::length(arrivals.where - engine::Vector3(4, 0, 0)), 0.2f);
}

TEST(OrbFlight, TheLaunchWaitsForTheAttackEvent) {
    OrbWorld w;
    Orb* orb = w.Spawn({.animator = true});
    // Has to be set before the launch, which reads it to decide whether to wait.
    orb->hasAnimationEvent = true;
    Arrivals arrivals;
    orb->GetToTarget(engine::Vector3(4, 0, 0), arrivals.Callback(), 0.25f, {0, 1, 0}, 0);
    EXPECT_TRUE(orb->waitForAnimationEvent);
    // Four times the flight time passes without any movement, so the orb is held by the missing
    // event and not by a delay.
    w.StepSeconds(1);
    EXPECT_EQ(arrivals.count, 0);
    EXPECT_EQ(orb->GetTransform().Position(), engine::Vector3(0, 0, 0));
    // The test raises the event by hand, as the controller's text gives its Attack state none.
    orb->OnGetToTargetEvent();
    w.StepSeconds(0.3);
    EXPECT_EQ(arrivals.count, 1);
}

TEST(OrbFlight, ALaunchBelongsToOneLifeOfTheOrb) {
    OrbWorld w;
    Orb* orb = w.Spawn();
    Arrivals arrivals;
    int lost = 0;
    orb->onLost.Add(orb, "lost", [&](Orb*) { ++lost; });
    // Despawned 0.2 s into its 0.5 s delay, the launch would otherwise start in the orb's next
    // life and drag it to a target that life was not given. The 1.5 s below outlast the delay and
    // the flight together.
    orb->GetToTarget(engine::Vector3(4, 0, 0), arrivals.Callback(), 0.5f, {0, 1, 0}, 0.5f);
    w.StepSeconds(0.2);
    Recycler::Despawn(orb->GetObject());
    EXPECT_EQ(lost, 1);
    Orb* again = w.Spawn({}, {-2, 0, 0});
    ASSERT_EQ(again, orb) << "the pool hands the same orb out again";
    w.StepSeconds(1.5);
    EXPECT_EQ(arrivals.count, 0);
    EXPECT_FALSE(again->hasTarget);
    EXPECT_EQ(again->GetTransform().Position(), engine::Vector3(-2, 0, 0));
    EXPECT_TRUE(OrbWorld::Alive(again));
}

TEST(OrbFlight, ASecondLaunchReplacesTheFirstAndItsDeath) {
    OrbWorld w;
    Orb* orb = w.Spawn();
    Arrivals first, second;
    orb->GetToTarget(engine::Vector3(4, 0, 0), first.Callback(), 0.25f, {0, 1, 0}, 0);
    w.StepSeconds(0.3);
    ASSERT_EQ(first.count, 1);  // its death is due at 0.75 s
    orb->GetToTarget(engine::Vector3(-4, 2, 0), second.Callback(), 1, {0, 1, 0}, 0);
    // One routine is left, so whatever the first flight still had running on the trajectory has
    // been stopped.
    EXPECT_EQ(orb->trajectory->RoutineCount(), 1);
    // Now at 0.9 s, past the 0.75 s at which the first flight's death was due; the second flight,
    // launched at 0.3 s, ends by 1.3 s.
    w.StepSeconds(0.6);
    EXPECT_TRUE(OrbWorld::Alive(orb)) << "the first flight's death is gone";
    w.StepSeconds(0.5);
    ASSERT_EQ(second.count, 1);
    EXPECT_EQ(first.count, 1);
    EXPECT_LT(glm::length(second.where - engine::Vector3(-4, 2, 0)), 0.2f);

    // Mid-flight: only the second arrives.
    OrbWorld w2;
    Orb* o2 = w2.Spawn();
    Arrivals a, b;
    o2->GetToTarget(engine::Vector3(4, 0, 0), a.Callback(), 0.5f, {0, 1, 0}, 0);
    // The first flight still has 0.3 s to go. The 1 s after the second launch would be enough for
    // both to arrive.
    w2.StepSeconds(0.2);
    o2->GetToTarget(engine::Vector3(0, 4, 0), b.Callback(), 0.5f, {1, 0, 0}, 0);
    w2.StepSeconds(1);
    EXPECT_EQ(a.count, 0);
    EXPECT_EQ(b.count, 1);
}

// Runs the same flight twice, once left alone as the control. The death comes 0.5 s after arrival,
// so by 0.8 s the orb is gone unless the repel at 0.3 s cancelled it.
TEST(OrbFlight, RepelAfterArrivalCancelsTheDeath) {
    for (bool repel : {false, true}) {
        SCOPED_TRACE(repel ? "repelled" : "left alone");
        OrbWorld w;
        Entity* caster = w.Spawned("Caster");
        Entity* repeller = w.Spawned("Repeller", "Player");
        caster->GetTransform().SetPosition({5, 0, 0});
        Orb* orb = w.Spawn({.impact = true});
        orb->impact->sender = caster;
        Arrivals arrivals;
        orb->GetToTarget(engine::Vector3(2, 0, 0), arrivals.Callback(), 0.25f, {0, 1, 0}, 0);
        w.StepSeconds(0.3);
        ASSERT_EQ(arrivals.count, 1);
        if (repel) orb->trajectory->RepelToSender(repeller);
        w.StepSeconds(0.5);
        EXPECT_EQ(OrbWorld::Alive(orb), repel);
        if (!repel) continue;
        // The two swap roles: the repeller becomes the sender and the old sender's centre point
        // the target, on the orb and on its trajectory alike.
        EXPECT_EQ(orb->impact->sender.Get(), repeller);
        EXPECT_EQ(orb->target.Get(), caster->centerPoint.Get());
        EXPECT_EQ(orb->trajectory->target.Get(), caster->centerPoint.Get());
    }
}

// The time limit and the tolerance are the same at both frame rates, so the end of the flight may
// not depend on the length of a frame. The 0.75 s is 24 frames of 1/32 s or 48 of 1/64 s, and the
// loop gives up after 2 s so that a lost orb fails the test.
TEST(OrbFlight, SimpleFlightEndsOnItsTargetAtEitherFrameRate) {
    for (double dt : {1.0 / 32, 1.0 / 64}) {
        SCOPED_TRACE(dt);
        OrbWorld w;
        Orb* orb = w.Spawn();
        orb->maxSpeed = 0.05f;
        w.sw.w.Step(dt);  // the frame time the launch's first step reads
        Arrivals arrivals;
        const engine::Vector3 target(6, 2, 0);
        const double start = engine::Time::GameTime();
        orb->GetToTarget(target, arrivals.Callback(), 0.75f, {-1, 1, 0}, 0);
        while (arrivals.count == 0 && engine::Time::GameTime() - start < 2) w.sw.w.Step(dt);
        ASSERT_EQ(arrivals.count, 1);
        EXPECT_LE(arrivals.at - start, 0.75 + 1e-9);
        EXPECT_LE(glm::length(arrivals.where - target), orb->trajectory->targetTolerance);
    }
}

TEST(OrbFlight, SimpleFlightStaysOnItsTargetObjectUntilItDies) {
    OrbWorld w;
    Orb* orb = w.Spawn();
    engine::Object* mark = w.world.CreateObject("Mark");
    mark->GetTransform().SetPosition({3, 3, 0});
    Arrivals arrivals;
    orb->GetToTarget(mark, arrivals.Callback(), 0.25f, {0, 1, 0}, 0);
    w.StepSeconds(0.3);
    ASSERT_EQ(arrivals.count, 1);
    // After its arrival the orb is put on its target object each frame: one step later it must be
    // at exactly the mark's new place. Its death still comes on time.
    mark->GetTransform().SetPosition({1, 0, 0});
    w.Step();
    EXPECT_EQ(orb->GetTransform().Position(), engine::Vector3(1, 0, 0));
    w.StepSeconds(0.5);
    EXPECT_FALSE(OrbWorld::Alive(orb));
}

TEST(OrbFlight, CircularFlightHomesInAndCallsBackOnDeath) {
    // Homing: it turns towards its target object and gets there.
    {
        OrbWorld w;
        Orb* orb = w.Spawn({.flight = Flight::Circular});
        engine::Object* mark = w.world.CreateObject("Mark");
        mark->GetTransform().SetPosition({2, 1, 0});
        Arrivals arrivals;
        orb->GetToTarget(mark, arrivals.Callback(), 0, {0, 1, 0}, 0);
        // Six seconds stay within the orb's 8 s life, so the callback counted here is not one made
        // because the life ran out.
        w.StepSeconds(6);
        EXPECT_EQ(arrivals.count, 1);
        EXPECT_LE(glm::length(arrivals.where - engine::Vector3(2, 1, 0)), 0.2f);
    }
    // Died on the way: still fading, it calls back.
    {
        OrbWorld w;
        Orb* orb = w.Spawn({.animator = true, .flight = Flight::Circular});
        Arrivals arrivals;
        orb->GetToTarget(engine::Vector3(30, 0, 0), arrivals.Callback(), 0, {0, 1, 0}, 0);
        // Three frames are far too few to cover 30 units, so the callback below can come only from
        // the death.
        w.Step(3);
        orb->Die(true, false);
        w.Step();
        EXPECT_EQ(arrivals.count, 1);
        EXPECT_TRUE(OrbWorld::Alive(orb));
    }
}

TEST(OrbFlight, TheShippedOrbsFlyTheirCurvesToTheirTargets) {
    for (const char* path : {"fx/orbs/SpellOrb", "fx/orbs/SpawnOrb"}) {
        SCOPED_TRACE(path);
        OrbWorld w;
        engine::Object* t = engine::Resources::LoadTemplate(path);
        ASSERT_NE(t, nullptr);
        Orb* orb = Recycler::Spawn<Orb>(t->GetComponent<Recyclable>(), {-3, -1, 0});
        ASSERT_NE(orb, nullptr);
        ASSERT_EQ(orb->sprites.size(), 3u);
        // The references must point into the spawned copy; one that still pointed at the
        // template's sprites would colour the wrong object.
        for (const auto& sprite : orb->sprites) EXPECT_TRUE(sprite && sprite->GetObject()->IsChildOf(orb->GetObject()));
        EXPECT_TRUE(orb->glow && orb->trailrender && orb->recyclable);
        auto* flight = dynamic_cast<OrbSimpleTrajectory*>(orb->trajectory.Get());
        ASSERT_NE(flight, nullptr);
        // A curve needs at least two keys to change over time.
        for (const engine::AnimationCurve* c : {&flight->linearPositionCurve, &flight->velocityCurve, &flight->aimingCurve})
            EXPECT_GT(c->Length(), 1);
        Arrivals arrivals;
        const double start = engine::Time::GameTime();
        orb->GetToTarget(engine::Vector3(4, 2, 0), arrivals.Callback(), 0, {0, 0, 0}, 0);
        // The launch passed 0, so the orb flies for its own duration; the extra 0.05 s is about
        // three frames of margin.
        w.StepSeconds(orb->duration + 0.05);
        ASSERT_EQ(arrivals.count, 1);
        EXPECT_LT(arrivals.at - start, orb->duration + 1.0 / 64) << "in the frame its flight time runs out";
        EXPECT_LE(glm::length(arrivals.where - engine::Vector3(4, 2, 0)), flight->targetTolerance);
        // Its animator has the fade: dying, it fades out before it goes back to the pool.
        ASSERT_NE(orb->animator.Get(), nullptr);
        // A manual death, so it also works on an orb whose template sets manualDeath.
        orb->Die(true, true);
        w.Step();
        EXPECT_TRUE(OrbWorld::Alive(orb)) << "fading";
        w.StepSeconds(0.2);
        EXPECT_FALSE(OrbWorld::Alive(orb)) << "faded";
    }
}

TEST(Orb, PhysicsPopsItUpUnderHalfGravityUntilItsFlight) {
    OrbWorld w;
    // Ten makes the halves easy to follow: under half gravity the orb loses 5 units of speed a
    // second.
    engine::Physics3D::SetGravity({0, -10, 0});
    Orb* orb = w.Spawn({.physics = true});
    engine::Rigidbody3D* body = orb->body.Get();
    ASSERT_NE(body, nullptr);
    const engine::Vector2 v = body->Velocity();
    EXPECT_GE(glm::length(v), 2 - 1e-4f);
    EXPECT_LE(glm::length(v), 2.5f + 1e-4f);
    EXPECT_LE(std::abs(std::atan2(v.x, v.y)) * engine::kRad2Deg, 22.5f + 1e-3f) << "straight up, give or take 22.5 degrees";
    const int64_t steps = engine::Time::FixedStepCount();
    w.StepSeconds(0.5);
    const float fell = v.y - body->Velocity().y;
    // Counts the fixed steps that really ran, because half a second of frames need not hold a
    // whole number of 0.02 s steps. With 25 of them the loss would be 5 * 0.02 * 25 = 2.5.
    EXPECT_NEAR(fell, 5 * 0.02f * static_cast<float>(engine::Time::FixedStepCount() - steps), 1e-3f) << "half gravity, its own off";
    orb->GetToTarget(engine::Vector3(4, 0, 0), nullptr, 0.5f, {0, 1, 0}, 0);
    EXPECT_TRUE(body->IsKinematic()) << "the flight moves it";
}

// The result runs from 0 upwards and not to both sides of zero: straight left is 270, not -90.
TEST(Orb, AngleIsClockwiseFromUp) {
    EXPECT_FLOAT_EQ(Orb::Angle({0, 1}), 0);
    EXPECT_FLOAT_EQ(Orb::Angle({1, 0}), 90);
    EXPECT_FLOAT_EQ(Orb::Angle({0, -1}), 180);
    EXPECT_FLOAT_EQ(Orb::Angle({-1, 0}), 270);
}

}  // namespace
}  // namespace morvex::test
