// The monsters' support skills on the manual clock: the buff burst around a
// caster, invincibility, the time-freeze explosion sized by the power, and
// the "Howl" that sends orbs turning chosen monsters into another variant.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "engine/physics/CircleCollider2D.h"
#include "engine/render/SpriteRenderer.h"
#include "game/actors/Body.h"
#include "game/actors/BuffAreaSkill.h"
#include "game/actors/BuffExplosion.h"
#include "game/actors/BuffRadiusSkill.h"
#include "game/actors/EntityVariant.h"
#include "game/actors/GetInvincibleSkill.h"
#include "game/actors/Impact.h"
#include "game/actors/Orb.h"
#include "game/actors/OrbTrajectory.h"
#include "game/actors/TimeFreezeExplosionSkill.h"
#include "game/actors/TransformTargetSkill.h"
#include "game/base/Recyclable.h"
#include "game/player/MagicalExplosion.h"
#include "tests/game/actors/SpawnWorld.h"

namespace morvex::test {
namespace {

// A skill world whose caster has a body (for its rim and glow) and stands
// on the map at the origin, with a folder of inactive templates.
struct SupportWorld : SpawnWorld {
    // Built before the members of the derived worlds, whose initialisers and constructors hang
    // their templates under it.
    engine::Object* holder = MakeHolder();
    // Destroyed before the base class's world, so its handlers are removed while the caster's
    // skill still exists.
    SkillEvents events;

    // The type_identity_t keeps S from being deduced from the setup: callers name the skill type,
    // and a plain lambda then converts to the std::function.
    template <class S>
    S* MakeCaster(const std::type_identity_t<std::function<void(S&)>>& setup = {}) {
        // This runs inside Make while the object is still inactive, so the sprite, body and centre
        // point are in place when the caster wakes. Caster has already set `entity` by then, which
        // the body needs.
        S* s = Make<S>(10, [&](S& skill) {
            engine::Object* o = skill.GetObject();
            engine::Object* sprite = world.CreateChild(*o, "Sprite");
            sprite->AddComponent<engine::SpriteRenderer>();
            sprite->AddComponent<Body>()->entity = entity;
            entity->centerPoint->GetTransform().SetLocalPosition({0, 0.5f, 0});
            // With no cooldown a test can cast right after the spawn, and again right after a
            // Stop.
            skill.coolDown = 0;
            // Costs 2 of the 10 mana, hence the 8 that tests expect after one cast.
            skill.resources = {Mana(2, false)};
            // Comes last, so a test's own setup can replace the defaults above; the invincibility
            // test clears the resources this way.
            if (setup) setup(skill);
        });
        PutOnMap(entity, {0, 0, 0});
        events.Follow(s);
        return s;
    }
    // Read from the transform at each call, so it follows the caster wherever it stands.
    engine::Vector3 CasterCentre() const { return entity->CenterPoint()->GetTransform().Position(); }
};

// ---------------------------------------------------------------------------
// buff burst

struct BuffWorld : SupportWorld {
    // Must stay declared before `buff`: members are initialised in order, and the setup below
    // reads this template.
    Recyclable* burstTemplate = Burst();
    BuffRadiusSkill* buff = MakeCaster<BuffRadiusSkill>([this](BuffRadiusSkill& s) {
        s.explosionPrefab = burstTemplate;
        s.animationTrigger = "Repel";
        s.explosionDuration = 2;
        s.explosionScale = 3;
        s.buffColor = {0, 1, 0.5f, 1};
        s.maxDuration = 0;
    });

    Recyclable* Burst() {
        engine::Object* o = world.CreateChild(*holder, "Buff burst");
        auto* burst = o->AddComponent<BuffExplosion>();
        burst->impact = o->AddComponent<Impact>();
        auto* pooled = o->AddComponent<Recyclable>();
        pooled->recyclerBinInstancesToPreallocate = 1;
        return pooled;
    }
    // The search is filtered by activity because the template and the pooled instances waiting for
    // use are inactive. Gives the first active burst, or null when none is out.
    BuffExplosion* Live() {
        for (BuffExplosion* b : world.FindObjectsOfType<BuffExplosion>())
            if (b->GetObject()->ActiveInHierarchy()) return b;
        return nullptr;
    }
};

TEST(BuffRadiusSkill, BurstsAroundItsCasterAtTheCastAndRimsItWhileItRuns) {
    BuffWorld w;
    EXPECT_EQ(w.buff->skillName, "Buff");
    // Performing pays and starts the animation; the burst itself waits for UseResourcesEvent,
    // which the test sends by hand.
    ASSERT_TRUE(w.buff->Perform(false));
    EXPECT_FLOAT_EQ(w.mana->Amount(), 8) << "paid at the start";
    EXPECT_TRUE(SupportWorld::Playing(w.entity, "Repel"));
    EXPECT_EQ(w.Live(), nullptr) << "nothing before the cast's event";
    Body* body = w.entity->body();
    ASSERT_NE(body, nullptr);

    w.entity->AnimationEvent("UseResourcesEvent");
    BuffExplosion* burst = w.Live();
    ASSERT_NE(burst, nullptr);
    // The burst appears at the caster's centre point, half a unit above its origin, and not at its
    // feet.
    EXPECT_EQ(burst->GetTransform().Position(), w.CasterCentre());
    EXPECT_EQ(burst->GetTransform().LocalScale(), (engine::Vector3{3, 3, 3}));
    EXPECT_FLOAT_EQ(burst->duration, 2);
    EXPECT_FLOAT_EQ(burst->elapsedTime, 0);
    // The caster is recorded as the sender of the burst's impact.
    EXPECT_EQ(burst->impact->sender.Get(), w.entity);
    EXPECT_EQ(body->rimColor(), (engine::Color{0, 1, 0.5f, 1}));

    // Ending the skill clears the rim, but the burst is an object of its own and stays out.
    w.entity->AnimationEvent("EndEvent");
    EXPECT_FALSE(w.buff->isPerforming());
    EXPECT_EQ(w.events.dones, 1);
    EXPECT_EQ(body->rimColor(), (engine::Color{0, 0, 0, 0})) << "clear again";
    EXPECT_EQ(w.Live(), burst) << "the burst lives on for its own time";
}

TEST(BuffExplosion, StopsOnlyOnceItsDurationHasPassedInScaledGameTime) {
    BuffWorld w;
    ASSERT_TRUE(w.buff->Perform(false));
    w.entity->AnimationEvent("UseResourcesEvent");
    BuffExplosion* burst = w.Live();
    ASSERT_NE(burst, nullptr);
    // Halved before any time is stepped, so the whole life of the burst counts at half speed.
    w.game->gameTimeScale(0.5f);

    // 3 s on the clock make 3 x 0.5 = 1.5 s of elapsed time, still short of the duration of 2.
    w.StepSeconds(3);
    EXPECT_NEAR(burst->elapsedTime, 1.5f, 0.05f) << "counted at the game's time scale";
    burst->Stop();
    EXPECT_EQ(w.Live(), burst) << "an early stop does nothing";
    EXPECT_FLOAT_EQ(burst->duration, 2);

    // Adds 1.1 x 0.5 = 0.55 s, for about 2.05 s in all: just past the duration, so this time Stop
    // takes effect.
    w.StepSeconds(1.1);
    burst->Stop();
    EXPECT_EQ(w.Live(), nullptr) << "back to the pool";
}

// ---------------------------------------------------------------------------
// invincibility

TEST(GetInvincibleSkill, KeepsTheHealthFullForItsDuration) {
    SupportWorld w;
    auto* invincible = w.MakeCaster<GetInvincibleSkill>([](GetInvincibleSkill& s) {
        s.duration = 2;
        s.maxDuration = 0;
        // Drops the mana cost that MakeCaster set, so this cast is free.
        s.resources.clear();
    });
    EXPECT_EQ(invincible->skillName, "Get Invincible");
    HealthManager* health = w.entity->health.Get();
    // The maximum goes up first, so that the amount of 5 lies within it.
    health->SetMax(5);
    health->SetAmount(5);
    int depleted = 0, decreased = 0;
    // Added once the health is set up, so the counters see only what happens during the skill.
    health->onDepleted.Add(nullptr, "test", [&](GaugeManager*) { ++depleted; });
    health->onDecreased.Add(nullptr, "test", [&](GaugeManager*, float) { ++decreased; });
    Body* body = w.entity->body();
    ASSERT_NE(body, nullptr);

    ASSERT_TRUE(invincible->Perform(false));
    EXPECT_TRUE(body->selfGlow);
    // Twice the health there is: without the skill this blow would empty the gauge.
    w.entity->ApplyDamage(Damage("Physical", "Health", -10), nullptr);
    // A second way to lose health, set on the gauge directly instead of through damage; it must be
    // undone as well.
    health->SetAmount(2);
    // Stops 0.1 s short of the duration of 2; the 0.2 s further down carry the clock to 2.1 and
    // past it.
    w.StepSeconds(1.9);
    EXPECT_FLOAT_EQ(health->Amount(), 5) << "full after every blow";
    EXPECT_FALSE(health->IsEmpty());
    EXPECT_FALSE(w.entity->CurrentState().HasKey("HealthIsEmpty"));
    EXPECT_FALSE(w.entity->IsDead());
    // Neither event may fire: the health is not lowered and then refilled in a way that listeners
    // could notice.
    EXPECT_EQ(depleted, 0);
    EXPECT_EQ(decreased, 0);
    EXPECT_TRUE(invincible->isPerforming());

    w.StepSeconds(0.2);
    EXPECT_FALSE(invincible->isPerforming()) << "stopped after its duration";
    EXPECT_EQ(w.events.dones, 1);
    EXPECT_FALSE(body->selfGlow);
    // The same direct change as before, which now sticks because the skill has ended.
    health->SetAmount(1);
    EXPECT_FLOAT_EQ(health->Amount(), 1) << "no longer held";
}

// ---------------------------------------------------------------------------
// time freeze

struct FreezeWorld : SupportWorld {
    // The component on the template, holding the sizes the test passed in.
    MagicalExplosion* authored = nullptr;
    TimeFreezeExplosionSkill* freeze = nullptr;

    // Takes the power factor, then the authored radius, offset and duration in the order Values
    // returns them. The template is complete before the caster is made, because the skill's setup
    // stores it as its prefab.
    FreezeWorld(float power, float r, float o, float d) {
        engine::Object* t = world.CreateChild(*holder, "Time freeze");
        authored = t->AddComponent<MagicalExplosion>();
        authored->colliderMaxRadius = r;
        authored->maxOffset = o;
        authored->animationDuration = d;
        auto* collider = t->AddComponent<engine::CircleCollider2D>();
        collider->SetTrigger(true);
        authored->collider = collider;
        authored->impact = t->AddComponent<Impact>();
        t->AddComponent<Recyclable>()->recyclerBinInstancesToPreallocate = 1;
        // The setup runs before MakeCaster returns, so capturing the constructor's locals by
        // reference works.
        freeze = MakeCaster<TimeFreezeExplosionSkill>([&](TimeFreezeExplosionSkill& s) {
            s.prefabs = {t};
            s.powerFactor = power;
            s.maxDuration = 0;
        });
    }
    // Skips the inactive template and pooled instances, as BuffWorld::Live does; null when no
    // explosion is out.
    MagicalExplosion* Live() {
        for (MagicalExplosion* x : world.FindObjectsOfType<MagicalExplosion>())
            if (x->GetObject()->ActiveInHierarchy()) return x;
        return nullptr;
    }
    static std::vector<float> Values(MagicalExplosion* x) { return {x->colliderMaxRadius, x->maxOffset, x->animationDuration}; }
};

TEST(TimeFreezeExplosionSkill, SizesTheExplosionByItsPowerAndGivesTheAuthoredValuesBackAtTheDespawn) {
    struct Case {
        const char* name;
        float power, r, o, d;
        std::vector<float> scaled;
    };
    // Each value is multiplied by the power and then held at a floor: a radius of 0.4, an offset
    // of -0.5, a duration of 1. At power 0.1, 2 becomes 0.2 and is raised to 0.4, -2 becomes -0.2
    // and is pushed to -0.5, and 3 becomes 0.3 and is raised to 1. At power 0.5 the results 1, -1
    // and 1.5 clear the floors. In the last case the authored values are already smaller than the
    // floors and stay unchanged.
    const Case cases[] = {
        {"power 1 keeps the authored values", 1, 2, -2, 3, {2, -2, 3}},
        {"power 0.1 stops at the floors", 0.1f, 2, -2, 3, {0.4f, -0.5f, 1}},
        {"power 0.5 scales between them", 0.5f, 2, -2, 3, {1, -1, 1.5f}},
        {"crossed bounds keep the authored values", 0.1f, 0.3f, 0, 0.5f, {0.3f, 0, 0.5f}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        FreezeWorld w(c.power, c.r, c.o, c.d);
        // Unlike the buff, this skill needs no clip event: the explosion is out as soon as Perform
        // returns.
        ASSERT_TRUE(w.freeze->Perform(false));
        MagicalExplosion* x = w.Live();
        ASSERT_NE(x, nullptr);
        EXPECT_EQ(x->GetTransform().Position(), w.CasterCentre());
        EXPECT_EQ(x->impact->sender.Get(), w.entity);
        EXPECT_TRUE(x->isExploding);
        const std::vector<float> values = FreezeWorld::Values(x);
        for (size_t i = 0; i < 3; ++i) EXPECT_NEAR(values[i], c.scaled[i], 1e-5f) << "value " << i;
        EXPECT_FLOAT_EQ(w.mana->Amount(), 8) << "paid once the explosion is out";
        // The skill holds the spell through a weak handle, so `expired` tells whether the spell is
        // still alive.
        ASSERT_FALSE(w.freeze->timeFreezeSpell.expired());

        // Stops 0.1 s before the scaled duration, and the next step goes 0.1 s past it: for a
        // duration of 1, the checks fall at 0.9 s and 1.1 s.
        w.StepSeconds(c.scaled[2] - 0.1);
        EXPECT_EQ(w.Live(), x) << "expanding for its scaled duration";
        w.StepSeconds(0.2);
        EXPECT_EQ(w.Live(), nullptr);
        // Compared exactly, without a tolerance: the authored numbers themselves must come back,
        // since the pool hands this object out again.
        EXPECT_EQ(FreezeWorld::Values(x), (std::vector<float>{c.r, c.o, c.d})) << "the pooled explosion is as authored";
        EXPECT_TRUE(w.freeze->skillActions.empty()) << "the spell ended with it";
        EXPECT_TRUE(w.freeze->timeFreezeSpell.expired());
    }
}

TEST(TimeFreezeExplosionSkill, AnEndBeforeTheDespawnGivesTheAuthoredValuesBackAtOnce) {
    FreezeWorld w(0.1f, 2, -2, 3);
    ASSERT_TRUE(w.freeze->Perform(false));
    MagicalExplosion* x = w.Live();
    ASSERT_NE(x, nullptr);
    // Ends the skill while its explosion is still out, so the values are given back before the
    // despawn.
    w.freeze->Stop();
    EXPECT_EQ(FreezeWorld::Values(x), (std::vector<float>{2, -2, 3}));
    // 0.9 s is inside the scaled duration of 1 s. The restored 3 s must not lengthen the flight:
    // at 1.1 s the explosion has to be gone.
    w.StepSeconds(0.9);
    EXPECT_EQ(w.Live(), x) << "the explosion goes on with the values it started with";
    // The restored maximum radius is 2, so a collider growing towards it could exceed the scaled
    // 0.4.
    EXPECT_LE(x->collider->Radius(), 0.4f);
    w.StepSeconds(0.2);
    EXPECT_EQ(w.Live(), nullptr) << "after its scaled second";

    SCOPED_TRACE("the next cast starts from the authored values");
    ASSERT_TRUE(w.freeze->Perform(false));
    ASSERT_NE(w.Live(), nullptr);
    EXPECT_NEAR(w.Live()->colliderMaxRadius, 0.4f, 1e-6f);
}

TEST(TimeFreezeExplosionSkill, AimsAtItsTargetsCentreOrAtItsOwn) {
    FreezeWorld w(1, 2, -2, 3);
    ASSERT_TRUE(w.freeze->Perform(false));
    EXPECT_EQ(w.freeze->target.Get(), w.entity->CenterPoint()) << "no target: its own centre";
    EXPECT_EQ(w.freeze->targetPosition, w.CasterCentre());
    // The first cast has to end before the skill can be performed anew with a target.
    w.freeze->Stop();

    Entity* hero = w.Spawned("Hero", "Player");
    w.entity->SetTarget(hero);
    ASSERT_TRUE(w.freeze->Perform(false));
    EXPECT_EQ(w.freeze->target.Get(), hero->CenterPoint());
    // The target changes what the skill aims at, while the position it uses remains the caster's
    // centre.
    EXPECT_EQ(w.freeze->targetPosition, w.CasterCentre()) << "the explosion stays on the caster";
}

// ---------------------------------------------------------------------------
// transform

// A flight that waits for the test to make it arrive.
struct HeldFlight : OrbTrajectory {
    // What one launch asked for. The orb and its target are held as Refs, since either may go away
    // before the test lets the flight arrive.
    struct Flight {
        engine::Ref<Orb> orb;
        engine::Ref<engine::Object> to;
        float duration;
        Callback arrive;
    };
    // Static because the orbs that fly are pooled copies, which the test has no pointer to. The
    // list therefore outlives a single test, and HowlWorld empties it at its start.
    static inline std::vector<Flight> flights;
    void GetToTarget(Orb* flown, engine::Object* targetObject, engine::Vector3, engine::Vector3, Callback reached,
                     float flightDuration) override {
        // Nothing moves here: the orb stays where it was emitted, which lets the tests compare its
        // position with the emit point.
        flights.push_back({flown, targetObject, flightDuration, std::move(reached)});
    }
    static void Arrive() {
        // The list is moved out before the callbacks run, so a callback that launches another
        // flight adds to a fresh list and does not disturb this loop. The clear is needed because
        // a moved-from vector has no guaranteed content.
        std::vector<Flight> due = std::move(flights);
        flights.clear();
        for (Flight& f : due) f.arrive(f.orb.Get());
    }
    // Names the base type, so that the orb's copies carry this flight where an OrbTrajectory is
    // looked for.
    static void Describe(engine::TypeBuilder<HeldFlight>& t) { t.Base<OrbTrajectory>(); }
};

// A caster with the "Howl" and seven shipped creepers around it, five of which can be chosen. Its
// orbs do not fly by themselves: they wait in HeldFlight until a test calls Arrive.
struct HowlWorld : SupportWorld {
    std::vector<Entity*> creepers;
    TransformTargetSkill* howl = nullptr;

    explicit HowlWorld(int maxTargets, int addedSpawns = 0) {
        // Registered before the orb template receives the component, and the flights of an earlier
        // test are dropped.
        engine::RegisterType<HeldFlight>("SupportSkillsTest.HeldFlight");
        HeldFlight::flights.clear();
        engine::Object* orb = world.CreateChild(*holder, "Transform orb");
        // Enough pooled orbs for the one or two that these tests launch in a cast.
        orb->AddComponent<Recyclable>()->recyclerBinInstancesToPreallocate = 4;
        auto* o = orb->AddComponent<Orb>();
        o->orbColor = {0.9f, 0.9f, 0.9f, 1};
        // The orb lists its sprites explicitly, so the head made here has to be handed to it.
        o->sprites.emplace_back(world.CreateChild(*orb, "Head")->AddComponent<engine::SpriteRenderer>());
        orb->AddComponent<HeldFlight>();
        howl = MakeCaster<TransformTargetSkill>([&](TransformTargetSkill& s) {
            s.prefabs = {orb};
            s.targetTags = {"Creeper"};
            s.targetVariant = EntityVariant::Variant::Variant1;
            s.maxTargets = maxTargets;
            s.addedSpawnsCount = addedSpawns;
            s.orbMainColor = {1, 0, 0, 1};
            s.orbSecondaryColor = {0, 0, 1, 1};
            s.maxDuration = 0;
        });
        engine::Object* emit = world.CreateChild(*entity->GetObject(), "Emit");
        // Off to one side, so that the orbs' starting point shows which way the caster faces.
        emit->GetTransform().SetLocalPosition({0.5f, 1, 0});
        entity->emitPoint = emit;
        // Five in reach, one too far and one dead.
        for (float x : {1.f, -2.f, 3.f, -4.f, 5.f, 12.f, 2.f}) {
            Entity* c = SpawnShipped("entities/monsters/Creeper", {x, 0, 0});
            // A constructor cannot use gtest's fatal assertions, so a failed spawn just leaves the
            // list short; the first test checks for all seven.
            if (!c) return;
            PutOnMap(c, {x, 0, 0});
            creepers.push_back(c);
        }
        // The last creeper stands at x = 2, well in reach, so its death is the one reason to leave
        // it out.
        creepers.back()->Die(false);
    }
    // Recognises a transformed creeper by its code name, which changes with the variant. It looks
    // through the seven creepers of the constructor only, so copies spawned beside a target are
    // not counted.
    std::vector<Entity*> Swarmers() const {
        std::vector<Entity*> out;
        for (Entity* c : creepers)
            if (c->codeName == "Swarmer") out.push_back(c);
        return out;
    }
};

TEST(TransformTargetSkill, ChoosesOneFewerThanMaxTargetsAndTransformsThemWhenTheirOrbsArrive) {
    HowlWorld w(3);
    ASSERT_EQ(w.creepers.size(), 7u);
    EXPECT_EQ(w.howl->skillName, "TransformTarget");
    ASSERT_TRUE(w.howl->Perform(false));
    // With maxTargets 3 the draws run for i = 2 and i = 3, which makes two.
    EXPECT_EQ(w.howl->targets.size(), 2u) << "i from 2 to maxTargets: two draws";
    EXPECT_EQ(w.entity->CurrentTarget(), nullptr) << "the draws leave no target";

    // The targets were drawn at Perform; this event pays the cost and sends one orb to each.
    w.entity->AnimationEvent("UseResourcesEvent");
    EXPECT_FLOAT_EQ(w.mana->Amount(), 8);
    ASSERT_EQ(HeldFlight::flights.size(), 2u);
    EXPECT_TRUE(w.howl->targets.empty()) << "each spell took one";
    // A set, so two orbs sent to the same creeper would leave one entry and fail the size check
    // below.
    std::set<engine::Object*> aimed;
    for (const HeldFlight::Flight& f : HeldFlight::flights) {
        aimed.insert(f.to.Get());
        EXPECT_GE(f.duration, 0.9f);
        EXPECT_LE(f.duration, 1.2f);
        Orb* orb = f.orb.Get();
        // The caster faces the last target it drew, so the emit point stands on that side.
        EXPECT_EQ(orb->GetTransform().Position(), w.entity->emitPoint->GetTransform().Position()) << "from the emit point";
        // The emit point sits at x = 0.5 and is mirrored when the caster turns, so only the
        // distance is certain and the sign is not.
        EXPECT_FLOAT_EQ(std::abs(orb->GetTransform().Position().x), 0.5f);
        EXPECT_EQ(orb->mainColor, (engine::Color{1, 0, 0, 1}));
        EXPECT_EQ(orb->secondaryColor, (engine::Color{0, 0, 1, 1}));
        EXPECT_EQ(orb->orbColor, (engine::Color{0.9f, 0.9f, 0.9f, 1}));
    }
    EXPECT_EQ(aimed.size(), 2u) << "two different targets";
    // Index 5 is the creeper at x = 12 and index 6 the dead one. Flights aim at centre points, so
    // those are what is compared.
    for (Entity* far : {w.creepers[5], w.creepers[6]}) EXPECT_EQ(aimed.count(far->CenterPoint()), 0u) << "out of reach, or dead";

    // The skill ends with both orbs still on their way.
    w.entity->AnimationEvent("EndEvent");
    EXPECT_FALSE(w.howl->isPerforming());
    EXPECT_EQ(w.events.dones, 1);
    EXPECT_TRUE(w.Swarmers().empty()) << "nothing before the orbs arrive";
    // Makes the held orbs arrive after the skill's end: the transformation must not depend on the
    // skill still performing.
    HeldFlight::Arrive();
    const std::vector<Entity*> swarmers = w.Swarmers();
    ASSERT_EQ(swarmers.size(), 2u) << "the orbs outlive the Howl";
    for (Entity* s : swarmers) {
        // The creepers that changed must be the very ones the orbs were aimed at.
        EXPECT_EQ(aimed.count(s->CenterPoint()), 1u);
        EXPECT_EQ(s->variant->currentVariant, EntityVariant::Variant::Variant1);
        EXPECT_FALSE(s->HasTag("Creeper")) << "a Swarmer is no longer a target";
    }
}

TEST(TransformTargetSkill, WithMaxTargets1ChoosesNoneAndEndsAtOnce) {
    HowlWorld w(1);
    // Perform still accepts the cast. The draws would start at i = 2, beyond maxTargets, so nobody
    // is chosen and the skill is done before it returns.
    ASSERT_TRUE(w.howl->Perform(false));
    EXPECT_FALSE(w.howl->isPerforming());
    EXPECT_EQ(w.events.dones, 1);
    EXPECT_TRUE(w.howl->targets.empty());
    EXPECT_TRUE(HeldFlight::flights.empty());
}

TEST(TransformTargetSkill, AnOrbReachingADeadTargetOrArrivingAfterTheGameIsOverChangesNothing) {
    for (const bool gameOver : {true, false}) {
        SCOPED_TRACE(gameOver ? "game over" : "dead target");
        // One draw, with two copies due if the orb took effect, so both the variant and the
        // registry could show a change.
        HowlWorld w(2, 2);
        ASSERT_TRUE(w.howl->Perform(false));
        w.entity->AnimationEvent("UseResourcesEvent");
        ASSERT_EQ(HeldFlight::flights.size(), 1u);
        // Taken with the orb already in flight, so that later growth can come only from its
        // arrival.
        const size_t listed = w.spawns->spawnedEntities.size();
        if (gameOver)
            w.game->SetState(GameState::GameOver);
        else
            for (Entity* c : w.creepers)
                if (c->CenterPoint() == HeldFlight::flights[0].to.Get()) c->Die(false);
        // Both changes happen after the launch, so the state has to be checked at the arrival and
        // not just when the target is drawn.
        HeldFlight::Arrive();
        EXPECT_TRUE(w.Swarmers().empty());
        EXPECT_EQ(w.spawns->spawnedEntities.size(), listed) << "no copies";
    }
}

TEST(TransformTargetSkill, AddsCopiesOfTheNewVariantBesideEachTransformedTarget) {
    HowlWorld w(2, 2);
    ASSERT_TRUE(w.howl->Perform(false));
    w.entity->AnimationEvent("UseResourcesEvent");
    ASSERT_EQ(HeldFlight::flights.size(), 1u);
    // New spawns are appended to the registry, so this size is also the index of the first copy.
    const size_t listed = w.spawns->spawnedEntities.size();
    HeldFlight::Arrive();
    // One, although three Swarmers now exist: the two copies are not among the creepers the world
    // made.
    ASSERT_EQ(w.Swarmers().size(), 1u);
    Entity* transformed = w.Swarmers()[0];
    ASSERT_EQ(w.spawns->spawnedEntities.size(), listed + 2);
    for (size_t i = listed; i < listed + 2; ++i) {
        SCOPED_TRACE(i);
        Entity* copy = w.spawns->spawnedEntities[i].Get();
        ASSERT_NE(copy, nullptr);
        EXPECT_NE(copy, transformed);
        EXPECT_EQ(copy->codeName, "Swarmer");
        EXPECT_EQ(copy->variant->currentVariant, EntityVariant::Variant::Variant1);
        // The copies appear within 0.2 of the target; the small extra allows for float rounding.
        EXPECT_LE(glm::distance(copy->GetTransform().Position(), transformed->GetTransform().Position()), 0.2f + 1e-5f);
        // A copy has to walk the same map as its target, with a sideways shift of its own between
        // -1 and 1.
        EXPECT_EQ(copy->mover->Map(), transformed->mover->Map());
        EXPECT_GE(copy->mover->shift, -1);
        EXPECT_LE(copy->mover->shift, 1);
        // The copies are in the spawn registry, but the wave's generator must not count them as
        // its own.
        EXPECT_TRUE(w.generator->spawnedEntities.empty()) << "not added to the wave";
    }
}

// ---------------------------------------------------------------------------
// shipped

template <class S>
bool Enabled(Entity* e, const char* name) {
    // A skill that is absent counts as not enabled. A true result therefore also tells that the
    // later GetSkill calls with the same name will find one.
    S* s = e->GetSkill<S>(name);
    return s && s->IsEnabled();
}

// Runs the shipped content from end to end: one Veruvi is switched through two variants, and each
// time the skills that variant enables are cast with no event sent by hand. A missing clip event
// would show as a skill that never ends or an effect that never appears.
TEST(SupportSkills, TheShippedVeruvisCastThemThroughTheirClips) {
    SupportWorld w;
    Entity* veruvi = w.SpawnShipped("entities/monsters/Veruvi");
    ASSERT_NE(veruvi, nullptr);
    w.PutOnMap(veruvi, {0, 0, 0});
    EXPECT_FALSE(Enabled<TransformTargetSkill>(veruvi, "TransformTarget")) << "the Veruvi itself has none of them";
    EXPECT_FALSE(Enabled<BuffRadiusSkill>(veruvi, "Buff"));
    EXPECT_FALSE(Enabled<TimeFreezeExplosionSkill>(veruvi, "Time Freeze Explosion"));
    EXPECT_FALSE(Enabled<GetInvincibleSkill>(veruvi, "Get Invincible"));
    std::vector<Entity*> creepers;
    // Two creepers, as many as the shipped Howl draws, so both must have changed in the end.
    for (float x : {1.5f, -2.5f}) {
        creepers.push_back(w.SpawnShipped("entities/monsters/Creeper", {x, 0, 0}));
        ASSERT_NE(creepers.back(), nullptr);
        w.PutOnMap(creepers.back(), {x, 0, 0});
    }

    SCOPED_TRACE("the Illusionnist");
    // The variant switches skills on and off on the same entity, which is why the checks before
    // and after use the same names.
    veruvi->variant->ApplyVariant(EntityVariant::Variant::Variant1, true);
    EXPECT_EQ(veruvi->codeName, "Illusionnist");
    ASSERT_TRUE(Enabled<TransformTargetSkill>(veruvi, "TransformTarget"));
    ASSERT_TRUE(Enabled<BuffRadiusSkill>(veruvi, "Buff"));
    EXPECT_FALSE(Enabled<TimeFreezeExplosionSkill>(veruvi, "Time Freeze Explosion"));
    w.StepSeconds(1);
    auto* howl = veruvi->GetSkill<TransformTargetSkill>("TransformTarget");
    ASSERT_TRUE(howl->Perform(true));  // its cooldown runs from the game's start
    // Long enough for the clip and for the orbs' real flights, which no HeldFlight holds back
    // here.
    w.StepSeconds(2.5);
    EXPECT_FALSE(howl->isPerforming()) << "its clip ended it";
    for (Entity* c : creepers) EXPECT_EQ(c->codeName, "Swarmer") << "two draws, two Swarmers";

    auto* buff = veruvi->GetSkill<BuffRadiusSkill>("Buff");
    ASSERT_TRUE(buff->Perform(true));
    w.StepSeconds(0.5);
    auto live = [&w]() {
        for (BuffExplosion* b : w.world.FindObjectsOfType<BuffExplosion>())
            if (b->GetObject()->ActiveInHierarchy()) return b;
        // The cast gives both returns the same type; a bare nullptr would keep the lambda's return
        // type from being deduced.
        return static_cast<BuffExplosion*>(nullptr);
    };
    BuffExplosion* burst = live();
    ASSERT_NE(burst, nullptr) << "out at the cast";
    EXPECT_EQ(burst->impact->sender.Get(), veruvi);
    // Now 1.5 s after the cast: the skill is over while the burst, which lasts two seconds, is
    // still out.
    w.StepSeconds(1);
    EXPECT_FALSE(buff->isPerforming()) << "its clip ended it";
    EXPECT_EQ(live(), burst) << "out for two seconds";
    // Brings the total to 3.1 s, leaving time for the burst's clip to call Stop once the two
    // seconds are up.
    w.StepSeconds(1.6);
    EXPECT_EQ(live(), nullptr) << "its own clip stops it once its time is out";

    SCOPED_TRACE("the VoidMonger");
    // Applied on top of the first variant, so that variant's skills have to be switched off again.
    veruvi->variant->ApplyVariant(EntityVariant::Variant::Variant3, true);
    EXPECT_EQ(veruvi->codeName, "VoidMonger");
    EXPECT_FALSE(Enabled<TransformTargetSkill>(veruvi, "TransformTarget"));
    EXPECT_FALSE(Enabled<BuffRadiusSkill>(veruvi, "Buff"));
    ASSERT_TRUE(Enabled<TimeFreezeExplosionSkill>(veruvi, "Time Freeze Explosion"));
    ASSERT_TRUE(Enabled<GetInvincibleSkill>(veruvi, "Get Invincible"));
    w.StepSeconds(1);
    auto* freeze = veruvi->GetSkill<TimeFreezeExplosionSkill>("Time Freeze Explosion");
    ASSERT_TRUE(freeze->Perform(true));
    // This is the component on the prefab, not on the live explosion; the loops below leave it out
    // by comparing pointers.
    auto* explosion = static_cast<engine::Object*>(freeze->GetPrefab(0))->GetComponent<MagicalExplosion>();
    ASSERT_NE(explosion, nullptr);
    // The authored radius, which the pooled explosions must show again after the despawn.
    const float radius = explosion->colliderMaxRadius;
    bool out = false;
    // Checked with no step in between, as the explosion comes out within Perform. The |= gathers
    // the answer over all instances found, active or not.
    for (MagicalExplosion* x : w.world.FindObjectsOfType<MagicalExplosion>()) out |= x->GetObject()->ActiveInHierarchy();
    EXPECT_TRUE(out);
    w.StepSeconds(3);
    for (MagicalExplosion* x : w.world.FindObjectsOfType<MagicalExplosion>()) {
        EXPECT_FALSE(x->GetObject()->ActiveInHierarchy() && x != explosion) << "back in the pool";
        if (x != explosion) EXPECT_FLOAT_EQ(x->colliderMaxRadius, radius);
    }
    auto* invincible = veruvi->GetSkill<GetInvincibleSkill>("Get Invincible");
    // The damage follows in the same frame, so the protection and the glow must be there as soon
    // as Perform returns.
    ASSERT_TRUE(invincible->Perform(true));
    veruvi->ApplyDamage(Damage("Physical", "Health", -5), nullptr);
    EXPECT_FALSE(veruvi->IsDead());
    EXPECT_TRUE(veruvi->body()->selfGlow);
}

// ---------------------------------------------------------------------------
// copies

TEST(SupportSkills, CopiesCarryTheirOwnSettings) {
    SupportWorld w;
    engine::Object* o = w.Caster(10);
    o->SetActive(true);
    {
        SCOPED_TRACE("buff area");
        auto* source = o->AddComponent<BuffAreaSkill>();
        EXPECT_EQ(source->skillName, "Buff Area");
        source->areaScale = 2.5f;
        source->lockEntity = true;
        // A field that comes from the melee base, to see that the copy includes inherited settings
        // too.
        source->damages = {Damage("Transform", "Health", 0)};
        auto* copy = o->AddComponent<BuffAreaSkill>();
        copy->CopyFrom(*source);
        EXPECT_FLOAT_EQ(copy->areaScale, 2.5f);
        EXPECT_TRUE(copy->lockEntity);
        EXPECT_EQ(copy->damages.size(), 1u) << "and the melee fields";
    }
    {
        SCOPED_TRACE("buff burst");
        auto* source = o->AddComponent<BuffRadiusSkill>();
        source->targetVariant = EntityVariant::Variant::Variant2;
        source->explosionDuration = 4;
        source->explosionScale = 1.5f;
        source->buffColor = {1, 0, 0, 1};
        source->animationTrigger = "Buff";
        // The cooldown belongs to the skill base, so it tests the inherited part of the copy.
        source->coolDown = 7;
        auto* copy = o->AddComponent<BuffRadiusSkill>();
        copy->CopyFrom(*source);
        EXPECT_EQ(copy->targetVariant, EntityVariant::Variant::Variant2);
        EXPECT_FLOAT_EQ(copy->explosionDuration, 4);
        EXPECT_FLOAT_EQ(copy->explosionScale, 1.5f);
        EXPECT_EQ(copy->buffColor, (engine::Color{1, 0, 0, 1}));
        EXPECT_EQ(copy->animationTrigger, "Buff");
        EXPECT_FLOAT_EQ(copy->coolDown, 7);
    }
    {
        SCOPED_TRACE("invincibility");
        auto* source = o->AddComponent<GetInvincibleSkill>();
        source->glowColor = {0, 0, 1, 1};
        auto* copy = o->AddComponent<GetInvincibleSkill>();
        copy->CopyFrom(*source);
        EXPECT_EQ(copy->glowColor, (engine::Color{0, 0, 1, 1}));
    }
    {
        SCOPED_TRACE("howl");
        auto* source = o->AddComponent<TransformTargetSkill>();
        // These three checks read the defaults of a new component, so they must come before the
        // assignments below.
        EXPECT_EQ(source->animationTrigger, "Howl");
        EXPECT_EQ(source->maxTargets, 3);
        EXPECT_EQ(source->maxSimultaneousSkillActions, 20);
        source->targetTags = {"Creeper"};
        source->targetVariant = EntityVariant::Variant::Variant1;
        // Differs from the default of 3, as "Emote" does from "Howl": a field that CopyFrom left
        // out would keep its default and fail.
        source->maxTargets = 4;
        source->addedSpawnsCount = 1;
        source->orbMainColor = {1, 0, 0, 1};
        source->orbSecondaryColor = {0, 1, 0, 1};
        source->animationTrigger = "Emote";
        auto* copy = o->AddComponent<TransformTargetSkill>();
        copy->CopyFrom(*source);
        EXPECT_EQ(copy->targetTags, (std::vector<std::string>{"Creeper"}));
        EXPECT_EQ(copy->targetVariant, EntityVariant::Variant::Variant1);
        EXPECT_EQ(copy->maxTargets, 4);
        EXPECT_EQ(copy->addedSpawnsCount, 1);
        EXPECT_EQ(copy->orbMainColor, (engine::Color{1, 0, 0, 1}));
        EXPECT_EQ(copy->orbSecondaryColor, (engine::Color{0, 1, 0, 1}));
        EXPECT_EQ(copy->animationTrigger, "Emote");
    }
}

}  // namespace
}  // namespace morvex::test
