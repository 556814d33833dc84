// Ranged skills: the ranged start, the fire-ball cast (aim, spell, cost) and
// the ball's throw, flight and landing, on the manual clock.

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "engine/content/Resources.h"
#include "engine/physics/BoxCollider3D.h"
#include "engine/physics/Physics3D.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider3D.h"
#include "game/actors/FireBall.h"
#include "game/actors/Impact.h"
#include "game/actors/RangedAttackSkill.h"
#include "game/base/Recycler.h"
#include "game/core/RecyclableEntity.h"
#include "game/runs/SpawnManager.h"
#include "tests/game/actors/SkillWorld.h"
#include "tests/support/Near.h"

namespace morvex::test {
namespace {

// A positive size, negated where the world's gravity is set. The expected speeds below build on
// it: a level throw lasting 2 s has to leave upward at 0.5 * 10 * 2 = 10.
constexpr float kGravity = 10;

using engine::test::ExpectNear;

struct FireBallWorld : SkillWorld {
    // Members initialise in declaration order, after the SkillWorld base, so the gravity set
    // inside MakeHolder is in force before a test body can create a ball.
    engine::Object* holder = MakeHolder();
    SpawnManager* spawns = world.CreateObject("Spawns")->AddComponent<SpawnManager>();
    Entity* foe = nullptr;

    // Hides the EntityWorld function of the same name to add the gravity setting. The setting is
    // made through a static call, not on this world, so each new FireBallWorld makes it again.
    engine::Object* MakeHolder() {
        engine::Physics3D::SetGravity({0, -kGravity, 0});
        return EntityWorld::MakeHolder();
    }
    // The ball's template: pooled, an impact, a solid body without its own gravity.
    engine::Object* Template(float speed = 2) {
        engine::Object* o = world.CreateChild(*holder, "FireBall");
        o->AddComponent<Recyclable>()->recyclerBinInstancesToPreallocate = 1;
        o->AddComponent<Impact>();
        auto* rb = o->AddComponent<engine::Rigidbody3D>();
        // The flight tests still expect a parabola with this scale at 0, so the fall has to come
        // from the FireBall component rather than from this setting.
        rb->SetGravityScale(0);
        o->AddComponent<engine::SphereCollider3D>()->SetRadius(0.1f);
        o->AddComponent<FireBall>()->speed = speed;
        return o;
    }
    // A live ball at `at`, waiting for its throw.
    FireBall* Ball(engine::Vector3 at, float speed = 2) {
        engine::Object* o = Recycler::Spawn(Template(speed)->GetComponent<Recyclable>(), at, engine::Quaternion(1, 0, 0, 0));
        return o->GetComponent<FireBall>();
    }
    // A caster at the origin whose attack area is 1 unit up, aiming at a foe.
    FireBallSkill* Caster(engine::Object* prefab, bool withFoe = true) {
        // The first argument is the mana the tests start from: 10, so a cast costing 3 leaves 7.
        // With no cool-down, a test can cast again right after Stop.
        auto* skill = Make<FireBallSkill>(10, [&](FireBallSkill& s) {
            s.coolDown = 0;
            s.maxDuration = 0;
            s.resources.push_back(Mana(3));
            // Without a prefab the list stays empty instead of holding a null entry. That is the
            // "no template" case further down.
            if (prefab) s.prefabs.emplace_back(prefab);
        });
        engine::Object* area = world.CreateChild(*entity->GetObject(), "Attack");
        area->GetTransform().SetLocalPosition({0, 1, 0});
        // The ball is thrown from this child rather than from the entity's own origin, so the cast
        // test expects it at (0, 1, 0).
        entity->impact = area->AddComponent<Impact>();
        if (withFoe) {
            foe = Spawned("Foe", "Player");
            // Level with the attack area, 4 units to the right. The entity still stands at the
            // origin, so a throw from the wrong place would show in the start height.
            foe->GetTransform().SetPosition({4, 1, 0});
            entity->SetTarget(foe);
        }
        return skill;
    }
    // A solid floor tagged "Ground" whose top is at y = 0, centred on x.
    void Floor(float x, float width) {
        engine::Object* floor = world.CreateObject("Floor");
        floor->tag = "Ground";
        // The box is 1 high and centred on its object, so a centre at -0.5 puts the top at 0.
        floor->GetTransform().SetPosition({x, -0.5f, 0});
        floor->AddComponent<engine::Rigidbody3D>()->SetBodyType(engine::BodyType::Static);
        floor->AddComponent<engine::BoxCollider3D>()->SetSize({width, 1, 1});
    }
    // A ball out of the pool and in flight.
    FireBall* Thrown() {
        // Returns the first ball found with its launch flag set. With two in flight the choice
        // depends on the search order, so a test that throws twice clears the flag of the first
        // ball.
        for (FireBall* b : world.FindObjectsOfType<FireBall>())
            if (b->launch) return b;
        return nullptr;
    }
};

TEST(FireBall, TheThrowCoversTheGroundEvenlyAndRisesToTheTargetsHeight) {
    struct Case {
        const char* name;
        // An offset from the start point, not a world position; the loop adds the start to it.
        engine::Vector3 to;
        float time, gravityFactor;
        engine::Vector3 velocity;
    };
    const float inf = std::numeric_limits<float>::infinity();
    // The expected speed is x = d.x / t and y = d.y / t + 0.5 * g * gravityFactor * t. For {4, 2,
    // 0} in 2 s that gives 4 / 2 = 2 and 2 / 2 + 0.5 * 10 * 2 = 11, written as kGravity + 1. With
    // half gravity the second term drops to 5.
    const Case cases[] = {
        {"4 units level in 2 s", {4, 0, 0}, 2, 1, {2, kGravity, 0}},
        {"half gravity", {4, 0, 0}, 2, 0.5f, {2, kGravity / 2, 0}},
        {"a target above adds d.y / t", {4, 2, 0}, 2, 1, {2, kGravity + 1, 0}},
        {"a target below takes it off", {-4, -2, 0}, 2, 1, {-2, kGravity - 1, 0}},
        {"straight up: no horizontal part", {0, 4, 0}, 2, 1, {0, 2 + kGravity, 0}},
        {"a time of 0 throws nothing", {4, 0, 0}, 0, 1, {0, 0, 0}},
        {"an endless time throws nothing", {4, 0, 0}, inf, 1, {0, 0, 0}},
    };
    FireBallWorld w;
    FireBall* ball = w.Ball({0, 0, 0});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ball->gravityFactor = c.gravityFactor;
        // The start is (1, 1, 0) while the ball itself sits at the origin, so a result based on
        // the ball's position or on the bare target point would not match the table.
        const engine::Vector3 v = ball->CalculateBestThrowSpeed({1, 1, 0}, engine::Vector3{1, 1, 0} + c.to, c.time);
        ExpectNear(v, c.velocity, 1e-4f);
        // Guards the last two cases: 4 / 0 and 0.5 * g * t with an endless t would both be
        // infinite, and such a speed must not reach the body.
        EXPECT_TRUE(std::isfinite(v.x) && std::isfinite(v.y));
    }
}

// Two throws of one ball: first with no floor, to check the curve and that the flight does not end
// by itself, then over a floor, to check the landing.
TEST(FireBall, FliesOnItsParabolaUnderItsOwnGravityAndLandsOnTheGround) {
    FireBallWorld w;
    FireBall* ball = w.Ball({0, 0, 0});
    engine::Rigidbody3D* body = ball->rigidBody.Get();
    ASSERT_NE(body, nullptr);
    EXPECT_TRUE(body->IsKinematic()) << "waits for its launch";
    EXPECT_FALSE(ball->launch);

    // The flight time follows from distance and speed: 4 units at 2 units a second is 2 s.
    ball->LaunchToward({4, 0, 0});
    EXPECT_TRUE(ball->launch);
    EXPECT_FALSE(body->IsKinematic());
    w.Step();
    EXPECT_NEAR(body->Velocity().x, 2, 1e-3f) << "4 units at speed 2: 2 s, 2 units a second";
    // The margin leaves room for the step already taken: 1/64 s of gravity 10 removes about 0.16
    // from the upward speed.
    EXPECT_NEAR(body->Velocity().y, kGravity, 0.5f) << "0.5 g t with t = 2";
    // One step of 1/64 s has already run, so this completes the 2 s flight.
    w.StepSeconds(2 - 1.0 / 64);
    ExpectNear(ball->GetTransform().Position(), {4, 0, 0}, 0.3f);
    // The ball passes the target height falling at about 10 units a second, so half a second later
    // it is about 6 units lower, well under the -1 checked below.
    w.StepSeconds(0.5);
    EXPECT_TRUE(ball->launch) << "no ground: it keeps flying";
    EXPECT_LT(ball->GetTransform().Position().y, -1);

    // Thrown again over a floor whose top is at y = 0.
    w.Floor(8, 20);
    // The first flight left the ball far below the floor and still falling, so both position and
    // speed are reset before the second throw.
    ball->GetTransform().SetPosition({4, 0.5f, 0});
    body->SetVelocity(engine::Vector3{0, 0, 0});
    // A height of 0.1 equals the ball's radius, so the ball touches the floor just as its centre
    // arrives. The flight again takes about 2 s, and the 3 s below leave a margin.
    ball->LaunchToward({8, 0.1f, 0});
    w.StepSeconds(3);
    EXPECT_FALSE(ball->launch) << "landed";
    EXPECT_TRUE(body->IsKinematic());
    const engine::Vector3 landed = ball->GetTransform().Position();
    EXPECT_NEAR(landed.x, 8, 0.5f);
    w.StepSeconds(0.5);
    SCOPED_TRACE("and stays where it landed");
    ExpectNear(ball->GetTransform().Position(), landed, 1e-4f);
}

// A throw toward the zero vector counts as having no aim point: the ball then takes the position
// of its target object, or keeps zero when it has none.
TEST(FireBall, AimedAtNothingItFollowsItsTargetObjectOnly) {
    struct Case {
        const char* name;
        bool withTarget;
        engine::Vector3 aimed;
    };
    const Case cases[] = {{"a target object", true, {3, 1, 0}}, {"no target object", false, {0, 0, 0}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new world for each case, so the target object of the first cannot carry over into the
        // second.
        FireBallWorld w;
        FireBall* ball = w.Ball({-1, 0, 0});
        if (c.withTarget) {
            engine::Object* mark = w.world.CreateObject("Mark");
            mark->GetTransform().SetPosition({3, 1, 0});
            ball->target = mark;
        }
        ball->LaunchToward({0, 0, 0});
        // Read before the step, to compare with the speed after it. Only x is compared, because
        // gravity changes y from step to step.
        const engine::Vector2 thrown = ball->rigidBody->Velocity();
        w.Step();
        ExpectNear(ball->targetPosition, c.aimed, 1e-5f);
        if (!c.withTarget) EXPECT_NEAR(ball->rigidBody->Velocity().x, thrown.x, 1e-4f) << "not thrown again";
        EXPECT_TRUE(ball->launch);
    }
}

// The start and the payment are separate moments: Perform succeeds even without a matching
// animator state, and the mana goes down only when the event arrives.
TEST(RangedAttackSkill, PlaysItsRangedAttackWhenThereIsOneAndPaysOnTheEvent) {
    FireBallWorld w;
    auto* skill = w.Make<RangedAttackSkill>(10, [](RangedAttackSkill& s) {
        s.coolDown = 0;
        s.resources.push_back(SkillWorld::Mana(3));
    });
    EXPECT_EQ(skill->skillName, "Ranged Attack");
    SkillEvents events;
    events.Follow(skill);
    ASSERT_TRUE(skill->Perform(false));
    EXPECT_TRUE(skill->isPerforming());
    EXPECT_EQ(events.starts, 1) << "started although the animator has no such state";
    EXPECT_TRUE(w.entity->animator()->GetCurrentStateInfo(0).IsName("Idle"));
    EXPECT_FLOAT_EQ(w.mana->Amount(), 10) << "nothing spent at the start";
    // Raised by hand: the animator stays in Idle, so no attack clip is there to send it.
    w.entity->AnimationEvent("UseResourcesEvent");
    EXPECT_FLOAT_EQ(w.mana->Amount(), 7);
}

// Perform creates the spell and fixes the aim, and the later event pays and throws. Stop clears
// the spell, which makes room for the next cast.
TEST(FireBallSkill, ThrowsOneBallFromTheAttackAreaAtTheTargetOnTheCast) {
    FireBallWorld w;
    auto* skill = w.Caster(w.Template());
    EXPECT_EQ(skill->skillName, "FireBall");
    ASSERT_TRUE(skill->Perform(false));
    ASSERT_EQ(skill->skillActions.size(), 1u);
    EXPECT_EQ(skill->target.Get(), w.foe->GetObject());
    EXPECT_EQ(skill->targetPosition, engine::Vector3(4, 1, 0));
    EXPECT_EQ(w.Thrown(), nullptr) << "the ball waits for the cast";

    w.entity->AnimationEvent("UseResourcesEvent");
    FireBall* ball = w.Thrown();
    ASSERT_NE(ball, nullptr);
    // 10 - 3 = 7. Had the spell charged the cost as well as the skill, 4 would be left.
    EXPECT_FLOAT_EQ(w.mana->Amount(), 7) << "paid once, by the skill";
    EXPECT_EQ(ball->targetPosition, engine::Vector3(4, 1, 0));
    ExpectNear(ball->GetTransform().Position(), {0, 1, 0}, 1e-5f);
    EXPECT_EQ(ball->GetComponent<Impact>()->sender.Get(), w.entity);
    EXPECT_EQ(skill->skillActions.size(), 1u) << "the spell lives until its skill ends";
    // The first spell is still in skillActions although its ball has flown, and while it is there
    // the skill makes no second one.
    EXPECT_EQ(skill->GenerateActionSkill<FireBallSpell>({}), nullptr) << "one at a time";

    // The next cast aims at where the target is now.
    skill->Stop();
    EXPECT_TRUE(skill->skillActions.empty());
    // Moved between the casts, and the new aim is checked before the event, which shows that
    // Perform reads the target's position afresh.
    w.foe->GetTransform().SetPosition({-3, 2, 0});
    ASSERT_TRUE(skill->Perform(false));
    EXPECT_EQ(skill->targetPosition, engine::Vector3(-3, 2, 0));
    // Thrown returns the first launched ball it finds, so without this it could return the old
    // one.
    ball->launch = false;  // the first one is out of the way
    w.entity->AnimationEvent("UseResourcesEvent");
    FireBall* second = w.Thrown();
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(second->targetPosition, engine::Vector3(-3, 2, 0));
}

TEST(FireBallSkill, ACastThatCannotThrowEndsOrThrowsNothing) {
    {
        SCOPED_TRACE("no target: ended at once with the done event");
        FireBallWorld w;
        auto* skill = w.Caster(w.Template(), false);
        SkillEvents events;
        events.Follow(skill);
        // The result is not checked here; what counts is the state afterwards: not performing, one
        // done event, no spell and the mana untouched.
        skill->Perform(false);
        EXPECT_FALSE(skill->isPerforming());
        EXPECT_EQ(events.dones, 1);
        EXPECT_TRUE(skill->skillActions.empty());
        EXPECT_FLOAT_EQ(w.mana->Amount(), 10);
    }
    {
        SCOPED_TRACE("a dead target counts as none");
        FireBallWorld w;
        auto* skill = w.Caster(w.Template());
        // The foe is already set as the target, so its health has to be looked at when the skill
        // is performed, not only when the target is chosen.
        w.foe->health->SetAmount(0);
        skill->Perform(false);
        EXPECT_FALSE(skill->isPerforming());
    }
    {
        SCOPED_TRACE("no template: the spell ends, the skill goes on");
        FireBallWorld w;
        auto* skill = w.Caster(nullptr);
        ASSERT_TRUE(skill->Perform(false));
        w.entity->AnimationEvent("UseResourcesEvent");
        // Spell and skill end separately: the empty list shows the spell is over while the skill
        // still performs, and the cost is paid although no ball came out.
        EXPECT_TRUE(skill->skillActions.empty());
        EXPECT_TRUE(skill->isPerforming());
        EXPECT_FLOAT_EQ(w.mana->Amount(), 7);
    }
    {
        SCOPED_TRACE("controlled by touch: the cast throws nothing");
        FireBallWorld w;
        auto* skill = w.Caster(w.Template());
        ASSERT_TRUE(skill->Perform(false));
        // The flag belongs to the spell, which exists only after Perform, so it has to be set
        // between Perform and the event.
        skill->skillActions.front()->isControlledByTouch = true;
        w.entity->AnimationEvent("UseResourcesEvent");
        EXPECT_EQ(w.Thrown(), nullptr);
    }
}

TEST(FireBall, TheShippedBallLandsAndGoesOrGoesAfterAWhileInTheAir) {
    struct Case {
        const char* name;
        bool floor;
        double gone;  // seconds after the throw by which it is back in the pool
    };
    // Each time closes a window of 0.6 s: the landing ball must still be out at 0.9 s and gone by
    // 1.5 s, the one without a floor still out at 5.5 s and gone by 6.1 s.
    const Case cases[] = {{"landing: its burst despawns it", true, 1.5}, {"never landing: its delay", false, 6.1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        FireBallWorld w;
        engine::Object* t = engine::Resources::LoadTemplate("fx/FireBall");
        // Runs before the null check, so that a failed load prints its logged errors before the
        // test stops.
        for (const auto& line : w.sw.w.log.Lines()) EXPECT_NE(line.level, engine::LogLevel::Error) << line.text;
        ASSERT_NE(t, nullptr);
        if (c.floor) w.Floor(0, 40);
        engine::Object* o = Recycler::Spawn(t->GetComponent<Recyclable>(), {0, 1, 0}, engine::Quaternion(1, 0, 0, 0));
        ASSERT_NE(o, nullptr);
        FireBall* ball = o->GetComponent<FireBall>();
        ASSERT_NE(ball, nullptr);
        EXPECT_NE(o->GetComponent<Impact>(), nullptr);
        ball->LaunchToward({3, 0, 0});
        w.StepSeconds(c.gone - 0.6);
        EXPECT_TRUE(o->ActiveSelf()) << "still out";
        w.StepSeconds(0.6);
        EXPECT_FALSE(o->ActiveSelf()) << "back in the pool";
    }
}

// No event is raised by hand here: the shipped clip has to send the one that throws the ball, and
// its end has to finish the skill.
TEST(FireBallSkill, TheSpitterSpitsItsBallThroughItsCastClip) {
    FireBallWorld w;
    w.Floor(0, 40);
    Entity* spitter = w.SpawnShipped("entities/monsters/Spitter");
    ASSERT_NE(spitter, nullptr);
    auto* skill = spitter->GetSkill<FireBallSkill>("FireBall");
    ASSERT_NE(skill, nullptr);
    ASSERT_NE(skill->GetPrefab(0), nullptr) << "the shipped ball";
    Entity* foe = w.Spawned("Foe", "Player");
    foe->GetTransform().SetPosition({4, 0.5f, 0});
    spitter->SetTarget(foe);
    w.StepSeconds(3.1);  // spawned, and cooled down
    ASSERT_TRUE(skill->Perform(false));
    ASSERT_EQ(skill->skillActions.size(), 1u) << "the spell waits for the clip";
    w.StepSeconds(0.5);
    std::vector<FireBall*> balls;
    // Picks balls by being active rather than by their launch flag, which leaves out the inactive
    // ones in the pool.
    for (FireBall* b : w.world.FindObjectsOfType<FireBall>())
        if (b->GetObject()->ActiveInHierarchy()) balls.push_back(b);
    ASSERT_EQ(balls.size(), 1u) << "spat at the clip's event";
    // Kept to compare half a second later. The foe stands at x = 4, so flying at it means a
    // growing x.
    const engine::Vector3 from = balls[0]->GetTransform().Position();
    w.StepSeconds(0.5);
    EXPECT_FALSE(skill->isPerforming()) << "the clip's end ends the skill";
    EXPECT_GT(balls[0]->GetTransform().Position().x, from.x) << "flying at the foe";
}

}  // namespace
}  // namespace morvex::test
