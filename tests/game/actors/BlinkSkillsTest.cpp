// The blinks on the manual clock: the monster's blink to a spawn point's
// waypoint of the current wave generator, chosen by distance rules and by
// nearness to its target, and the flying boss's chain of legs.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Random.h"
#include "game/actors/BlinkSkill.h"
#include "game/actors/BlinkSkillRozide.h"
#include "game/actors/Body.h"
#include "game/actors/EntityVariant.h"
#include "game/actors/Rozide.h"
#include "game/ai/NavMover.h"
#include "game/presentation/GhostTrail.h"
#include "tests/game/actors/SpawnWorld.h"

namespace morvex::test {
namespace {

// Each test builds its own world, puts a blinker and spawn points in it, steps the clock by hand
// and compares positions and flags with computed values. BlinkWorld supplies the blinker, its
// ghost trail and a target, and the tests read the blinker back through the inherited entity. The
// choice of a destination depends on the global random generator, so the table test steers that
// generator before it asks. Waits are set a little past or short of a duration, so that a sample
// does not fall on the frame where the state changes. The last tests of each kind load shipped
// templates instead of the hand-made blinker.
float Distance2D(engine::Vector3 a, engine::Vector3 b) { return glm::length(engine::Vector2(a.x - b.x, a.y - b.y)); }

// The pointers are filled as side effects: trail by Blinker and hero by Target. Target writes to
// entity, so a blinker has to be made first.
struct BlinkWorld : SpawnWorld {
    Entity* hero = nullptr;
    GhostTrail* trail = nullptr;

    // A blinker on the map at `at`, its body with a ghost trail that is off.
    template <class S>
    S* Blinker(engine::Vector3 at, const std::function<void(S&)>& setup = {}) {
        S* s = Make<S>(10, [this, &setup](S& skill) {
            engine::Object* sprite = world.CreateChild(*skill.GetObject(), "Sprite");
            sprite->AddComponent<engine::SpriteRenderer>();
            trail = sprite->AddComponent<GhostTrail>();
            trail->SetEnabled(false);
            auto* body = sprite->AddComponent<Body>();
            // The skill has the dependent type S, so without the word template the angle bracket
            // after GetComponent would be parsed as a less-than sign.
            body->entity = skill.GetObject()->template GetComponent<Entity>();
            body->trail = trail;
            skill.coolDown = 0;
            // Runs last, so a test's own values win over the defaults above, the cooldown of 0
            // included.
            if (setup) setup(skill);
        });
        PutOnMap(entity, at);
        return s;
    }
    // A living target of the blinker, at `at`.
    Entity* Target(engine::Vector3 at) {
        hero = Spawned("Hero", "Player");
        hero->GetTransform().SetPosition(at);
        entity->SetTarget(hero);
        return hero;
    }
    engine::Vector3 At() const { return entity->GetTransform().Position(); }
};

// The generator's own search starts at a random point: the draw it will make.
int NextStart(int count) {
    // The draw is made on a copy, so peeking does not advance the global generator. The prediction
    // holds until something else draws from the global one.
    engine::Random copy = engine::Random::Global();
    return copy.Range(0, count);
}

bool MeleeWorldPlaying(Entity* e, const char* state) { return e->animator()->GetCurrentStateInfo(0).IsName(state); }

// A null point becomes the word none, which lets the table state "no destination" as plain text.
// No point in a table may bear that name.
std::string NameOf(SpawnPoint* p) { return p ? p->GetObject()->name : "none"; }

// Every case runs once per possible first point, so expected needs one entry for each entry of
// points. The order of points matters, because the search walks it from the drawn index and wraps
// round at the end.
TEST(BlinkSkill, ChoosesItsDestinationByTheDistanceRulesAndItsTarget) {
    struct Point {
        const char* name;
        engine::Vector3 at;
    };
    struct Case {
        const char* name;
        engine::Vector3 from;
        bool withTarget;  // at (3, 0, 0): the monster's own distance is 3
        bool symetric;
        engine::Vector2 minMax;
        std::vector<Point> points;
        std::vector<const char*> expected;  // by the generator's first point
    };
    // First case traced: the monster is 3 from its target, so a point up to 3.1 from it is taken
    // on sight. A is 1 away, B 4 and C 2. Starting at A takes A; starting at B passes it over and
    // takes C; starting at C takes C. In the tie case Up and Down are both 3.35 away and Behind is
    // 4, so none is taken on sight. Starting at Behind, the walk wraps round and meets Up before
    // Down, hence Up.
    const Case cases[] = {
        {"a point no farther from the target than the monster (+0.1) is taken at once",
         {0, 0, 0}, true, false, {0, 5},
         {{"A", {2, 0, 0}}, {"B", {-1, 0, 0}}, {"C", {1, 0, 0}}},
         {"A", "C", "C"}},
        {"within the slack of 0.1: taken before a nearer one", {0, 0, 0}, true, false, {0, 5},
         {{"Slack", {0, 0.7f, 0}}, {"Far", {-1.5f, 0, 0}}, {"Near", {1.9f, 0, 0}}},  // 3.08, 4.5, 1.1 from the target
         {"Slack", "Near", "Near"}},
        {"every valid point farther: the nearest to the target", {0, 0, 0}, true, false, {0, 5},
         {{"Behind", {-1, 0, 0}}, {"Farther", {-2, 0, 0}}, {"Above", {0, 1.9f, 0}}},
         {"Above", "Above", "Above"}},
        {"a tie goes to the first met", {0, 0, 0}, true, false, {0, 5},
         {{"Up", {0, 1.5f, 0}}, {"Down", {0, -1.5f, 0}}, {"Behind", {-1, 0, 0}}},
         {"Up", "Down", "Up"}},
        {"nothing valid: none", {0, 0, 0}, true, false, {0, 5},
         {{"TooHigh", {0, 3, 0}}, {"TooFar", {6, 0, 0}}},
         {"none", "none"}},
        {"tolerance (0, 2): any way across, at most 2 up", {0, 0, 0}, false, false, {0, 10},
         {{"Across", {8, 0, 0}}, {"High", {0, 2.5f, 0}}},
         {"Across", "Across"}},
        {"closer than the least distance", {0, 0, 0}, false, false, {1, 10},
         {{"Near", {0.5f, 0, 0}}, {"Away", {-4, 0, 0}}},
         {"Away", "Away"}},
        {"symetric: the other side of x = 0", {0.5f, 0, 0}, false, true, {0, 5},
         {{"Same", {1, 0, 0}}, {"Other", {-1, 0, 0}}},
         {"Other", "Other"}},
        {"symetric, standing at x = 0: none", {0, 0, 0}, false, true, {0, 5},
         {{"Right", {1, 0, 0}}, {"Left", {-1, 0, 0}}},
         {"none", "none"}},
    };
    for (const Case& c : cases) {
        for (size_t start = 0; start < c.points.size(); ++start) {
            SCOPED_TRACE(std::string(c.name) + ", the generator's pick " + std::to_string(start));
            // A new world for each start keeps spawn points from piling up: points left from an
            // earlier round would change the count and so the draw.
            BlinkWorld w;
            auto* s = w.Blinker<BlinkSkill>(c.from, [&c](BlinkSkill& b) {
                b.symetricBlink = c.symetric;
                b.minMaxDistance = c.minMax;
                b.focusOnTarget = c.withTarget;
            });
            if (c.withTarget) w.Target({3, 0, 0});
            for (const Point& p : c.points) w.Point(p.name, SpawnPoint::Type::Any, SpawnPoint::Side::Any, p.at);
            const int count = static_cast<int>(c.points.size());
            // Tries seeds 1, 2, 3 and so on until the next draw equals start. The condition is
            // tested before the first seeding, so a generator that already fits is left alone.
            // Nothing may draw between this loop and the search below, or the predicted start is
            // lost.
            for (uint64_t seed = 1; NextStart(count) != static_cast<int>(start); ++seed) engine::Random::Global().Seed(seed);
            EXPECT_EQ(NameOf(s->GetTargetSpawnPoint()), c.expected[start]);
            // The conversion to a string matters: two const char pointers would be compared by
            // address, not by text.
            if (std::string(c.expected[start]) == "none") {
                // The search above has already used up the steered draw. That does no harm here,
                // because an empty result is expected from every start.
                EXPECT_FALSE(s->CanBePerformed());
                EXPECT_FALSE(s->Perform(false));
            }
        }
    }
}

TEST(BlinkSkill, WithoutAWaveGeneratorThereIsNowhereToGo) {
    BlinkWorld w;
    auto* s = w.Blinker<BlinkSkill>({0, 0, 0});
    w.Point("A", SpawnPoint::Type::Any, SpawnPoint::Side::Any, {1, 0, 0});
    // Checked first, so that the later refusal can be put down to the missing generator and not to
    // a point out of reach.
    ASSERT_TRUE(s->CanBePerformed());
    w.spawns->currentGenerator = nullptr;
    EXPECT_EQ(s->GetTargetSpawnPoint(), nullptr);
    EXPECT_FALSE(s->CanBePerformed());

    SCOPED_TRACE("forced anyway: it gives up 0.2 s later, where it stood");
    SkillEvents events;
    events.Follow(s);
    ASSERT_TRUE(s->Perform(true));
    // Samples at 0.15 s and 0.25 s bracket the 0.2 s, leaving room for a frame on both sides.
    w.StepSeconds(0.15);
    EXPECT_TRUE(s->isPerforming());
    w.StepSeconds(0.1);
    EXPECT_FALSE(s->isPerforming());
    EXPECT_EQ(events.dones, 1);
    EXPECT_NEAR(glm::length(w.At()), 0, 1e-6);
}

// The mover's target waypoint is set as soon as the blink starts, but its current waypoint is
// checked after landing. In between the mover is disabled, since it would otherwise compete with
// the blink for the position.
TEST(BlinkSkill, CarriesTheMonsterAlongItsCurveToTheWaypoint) {
    BlinkWorld w;
    auto* s = w.Blinker<BlinkSkill>({0, 0, 0}, [](BlinkSkill& b) { b.duration = 0.5f; });
    SpawnPoint* point = w.Point("A", SpawnPoint::Type::Any, SpawnPoint::Side::Any, {-1.5f, 1, 0});
    SkillEvents events;
    events.Follow(s);
    ASSERT_TRUE(s->Perform(false));
    EXPECT_TRUE(s->blinking);
    EXPECT_FLOAT_EQ(w.mana->Amount(), 9) << "paid as the blink starts";
    EXPECT_TRUE(w.trail->IsEnabled());
    EXPECT_TRUE(w.entity->IsFacingLeft());
    EXPECT_EQ(w.entity->mover->TargetWaypoint(), point->waypoint.Get());

    // Half of the 0.5 s has passed, so the monster should be half way to (-1.5, 1), which is
    // (-0.75, 0.5).
    w.StepSeconds(0.25);
    EXPECT_FALSE(w.entity->mover->IsEnabled()) << "the blink places the monster";
    EXPECT_NEAR(w.At().x, -0.75f, 0.03f);
    EXPECT_NEAR(w.At().y, 0.5f, 0.02f);
    // Brings the total to 0.55 s, just past the duration of 0.5 s.
    w.StepSeconds(0.3);
    EXPECT_FALSE(s->isPerforming());
    EXPECT_EQ(events.dones, 1);
    EXPECT_NEAR(Distance2D(w.At(), {-1.5f, 1, 0}), 0, 1e-5);
    EXPECT_TRUE(s->hasBlinkSucceeded);
    EXPECT_EQ(w.entity->mover->CurrentWaypoint(), point->waypoint.Get());
    EXPECT_TRUE(w.entity->mover->IsEnabled());
    EXPECT_FALSE(w.trail->IsEnabled()) << "the trail as it was";
    EXPECT_TRUE(w.entity->mover->setStartAngleOnWaypoint) << "put back";
}

TEST(BlinkSkill, ADurationOfZeroLandsAndEndsInTheFirstFrame) {
    BlinkWorld w;
    auto* s = w.Blinker<BlinkSkill>({0, 0, 0}, [](BlinkSkill& b) { b.duration = 0; });
    SpawnPoint* point = w.Point("A", SpawnPoint::Type::Any, SpawnPoint::Side::Any, {1, 0.5f, 0});
    SkillEvents events;
    events.Follow(s);
    ASSERT_TRUE(s->Perform(false));
    // Even with no duration the landing is not done inside Perform: the skill still counts as
    // performing until the next frame.
    EXPECT_TRUE(s->isPerforming());
    w.Step();
    EXPECT_NEAR(Distance2D(w.At(), {1, 0.5f, 0}), 0, 1e-6);
    EXPECT_FALSE(s->isPerforming());
    EXPECT_EQ(events.dones, 1);
    EXPECT_EQ(w.entity->mover->CurrentWaypoint(), point->waypoint.Get());
}

TEST(BlinkSkill, StopsAtOnceWhenItsTargetStandsOnTheWaypoint) {
    BlinkWorld w;
    auto* s = w.Blinker<BlinkSkill>({0, 0, 0}, [](BlinkSkill& b) { b.duration = 0.5f; });
    SpawnPoint* point = w.Point("A", SpawnPoint::Type::Any, SpawnPoint::Side::Any, {1, 0, 0});
    Entity* hero = w.Target({1, 0, 0});
    // The hero gets the map and the waypoint as well as the position, so he occupies the point
    // both by coordinates and in the mover's own record.
    hero->mover->SetMap(w.Map());
    hero->mover->SetCurrentWaypoint(point->waypoint.Get());
    SkillEvents events;
    events.Follow(s);
    s->BlinkTo(point->waypoint.Get());  // as a cutscene asks
    // Checked without a step in between: the blink has to be over by the time BlinkTo returns. It
    // still reports done once, so whoever waits for that event is not left waiting.
    EXPECT_FALSE(s->isPerforming());
    EXPECT_FALSE(s->blinking);
    EXPECT_EQ(events.dones, 1);
    // Longer than the 0.5 s duration, so a blink that was still running in secret would have moved
    // the monster by now.
    w.StepSeconds(0.6);
    EXPECT_NEAR(glm::length(w.At()), 0, 1e-6) << "it never left";
    EXPECT_FALSE(w.trail->IsEnabled());
}

TEST(BlinkSkill, ACutsceneBlinkRunsLikeAPerformance) {
    BlinkWorld w;
    auto* s = w.Blinker<BlinkSkill>({0, 0, 0}, [](BlinkSkill& b) { b.duration = 0.25f; });
    SpawnPoint* point = w.Point("A", SpawnPoint::Type::Any, SpawnPoint::Side::Any, {-1, 0, 0});
    SkillEvents events;
    events.Follow(s);
    // The waypoint is handed over directly, so no spawn point is searched for. With no target
    // standing there, the blink runs its 0.25 s, unlike in the test before.
    s->BlinkTo(point->waypoint.Get());
    EXPECT_TRUE(s->isPerforming());
    w.StepSeconds(0.3);
    EXPECT_FALSE(s->isPerforming());
    EXPECT_EQ(events.dones, 1);
    EXPECT_NEAR(Distance2D(w.At(), {-1, 0, 0}), 0, 1e-5);
}

TEST(BlinkSkill, AFrozenMonsterHoldsStillAndAtTimeScaleZeroTheBlinkEnds) {
    BlinkWorld w;
    auto* s = w.Blinker<BlinkSkill>({0, 0, 0}, [](BlinkSkill& b) { b.duration = 1; });
    w.entity->completeFreeze = false;  // 0.75: held, not ended
    w.Point("A", SpawnPoint::Type::Any, SpawnPoint::Side::Any, {-2, 0, 0});
    ASSERT_TRUE(s->Perform(false));
    w.StepSeconds(0.25);
    w.entity->Freeze(false);
    // The position is sampled one frame after the freeze, so movement made in the frame where the
    // freeze takes hold is not counted against it.
    w.Step();
    const engine::Vector3 held = w.At();
    w.StepSeconds(0.5);
    EXPECT_NEAR(Distance2D(w.At(), held), 0, 1e-6);
    EXPECT_TRUE(s->isPerforming());
    // While held, the mover is on again, although a blink under way keeps it off.
    EXPECT_TRUE(w.entity->mover->IsEnabled());

    // The order matters: the partial freeze is lifted first, so that the second Freeze starts
    // afresh and picks up the changed completeFreeze.
    w.entity->Unfreeze();
    w.entity->completeFreeze = true;
    w.entity->Freeze(false);
    w.Step();
    // About 0.78 s have passed since the start, less than the duration of 1 s even if the hold had
    // not counted. The end therefore comes from the full freeze and not from the blink running
    // out.
    EXPECT_FALSE(s->isPerforming()) << "no time left to blink in";
}

// ---------------------------------------------------------------------------
// the flying boss's chain

struct RozideBlinkWorld : BlinkWorld {
    // Filled by Boss. It stays null in a test that spawns the shipped boss instead.
    engine::Object* hidden = nullptr;
    // Builds a boss at the origin whose legs last 0.25 s each, so n legs take about n quarters of
    // a second. A leg at the target ends within 1 of it, and a leg round the boss itself reaches
    // at most 2.
    BlinkSkillRozide* Boss(int maxBlinks) {
        auto* s = Blinker<BlinkSkillRozide>({0, 0, 0}, [this, maxBlinks](BlinkSkillRozide& b) {
            b.duration = 0.25f;
            b.maxBlinks = maxBlinks;
            b.distanceFromTarget = 1;
            b.minMaxDistance = {1, 2};
            b.maxDuration = 0;
            hidden = world.CreateChild(*b.GetObject(), "Wings");
            b.objectsToDeactivate = {engine::Ref<engine::Object>(hidden)};
        });
        return s;
    }
    // Counts log lines, so it gives the legs begun, not those finished: it is already 1 right
    // after Perform. It depends on the exact wording of the message.
    int Legs() const { return sw.w.log.Count("Trying to blink!"); }
};

TEST(BlinkSkillRozide, WithATargetTwoLegsTheLastNextToIt) {
    RozideBlinkWorld w;
    auto* s = w.Boss(2);
    Entity* hero = w.Target({4, 0, 0});
    SkillEvents events;
    events.Follow(s);
    ASSERT_TRUE(s->Perform(false));
    EXPECT_EQ(w.Legs(), 1);
    EXPECT_NEAR(Distance2D(s->targetPos, hero->GetTransform().Position()), 1, 1e-5) << "exactly distanceFromTarget away";
    EXPECT_FALSE(w.hidden->ActiveSelf());
    EXPECT_TRUE(w.entity->mover->FreeMovement());
    EXPECT_TRUE(w.trail->IsEnabled());

    // 0.27 s is just past the first leg of 0.25 s, so the second has begun and is still running.
    w.StepSeconds(0.27);
    EXPECT_EQ(w.Legs(), 2);
    EXPECT_TRUE(s->isPerforming());
    // The first leg was exactly 1 from the target, but this one may end nearer, so only the upper
    // bound is checked.
    EXPECT_LE(Distance2D(s->targetPos, hero->GetTransform().Position()), 1 + 1e-5);
    w.StepSeconds(0.3);
    EXPECT_FALSE(s->isPerforming());
    EXPECT_EQ(w.Legs(), 2);
    // The chain reports done once as a whole, not once for each leg.
    EXPECT_EQ(events.dones, 1);
    EXPECT_LE(Distance2D(w.At(), hero->GetTransform().Position()), 1 + 1e-5);
    EXPECT_TRUE(w.hidden->ActiveSelf());
    EXPECT_TRUE(w.entity->mover->IsEnabled());
    EXPECT_TRUE(w.entity->mover->FreeMovement()) << "it stays in free flight";
    EXPECT_FALSE(w.trail->IsEnabled()) << "the trail as the first leg found it";
}

TEST(BlinkSkillRozide, WithoutATargetOneLegRoundItself) {
    RozideBlinkWorld w;
    auto* s = w.Boss(2);
    ASSERT_TRUE(s->Perform(false));
    // Copied before the clock moves, so the landing place is compared with the goal as it was
    // first chosen.
    const engine::Vector3 goal = s->targetPos;
    EXPECT_LE(Distance2D(goal, {0, 0, 0}), 2 + 1e-5);
    w.StepSeconds(0.3);
    EXPECT_FALSE(s->isPerforming());
    // Two blinks are allowed, but with no target the chain stops after the first.
    EXPECT_EQ(w.Legs(), 1);
    EXPECT_NEAR(Distance2D(w.At(), goal), 0, 1e-5);
}

// No level camera here: the legs are not clamped, and nothing breaks.
TEST(BlinkSkillRozide, ThreeLegsGoRoundTheBossThenNextToTheTarget) {
    RozideBlinkWorld w;
    auto* s = w.Boss(3);
    Entity* hero = w.Target({4, 0, 0});
    ASSERT_TRUE(s->Perform(false));
    w.StepSeconds(0.27);
    EXPECT_EQ(w.Legs(), 2) << "a free leg round the boss";
    // The start is read after the second leg has begun, so the distance is measured from where
    // that leg set off and not from the origin.
    const engine::Vector3 legStart = s->startPosition;
    const float away = Distance2D(s->targetPos, legStart);
    EXPECT_LE(away, 2 + 1e-4);
    // 0.54 s in total, past two legs of 0.25 s, so the third is under way. The next 0.3 s go past
    // the 0.75 s that three legs take.
    w.StepSeconds(0.27);
    EXPECT_EQ(w.Legs(), 3);
    EXPECT_LE(Distance2D(s->targetPos, hero->GetTransform().Position()), 1 + 1e-5);
    w.StepSeconds(0.3);
    EXPECT_FALSE(s->isPerforming());
    EXPECT_EQ(w.Legs(), 3);
}

TEST(BlinkSkillRozide, TheBossDeathBringsTheHiddenObjectsBack) {
    RozideBlinkWorld w;
    auto* s = w.Boss(2);
    ASSERT_TRUE(s->Perform(false));
    EXPECT_FALSE(w.hidden->ActiveSelf());
    w.entity->Die(false);
    // No frame is stepped after the death, so the objects have to come back within Die itself. A
    // leg cut short never reaches its normal end, which would otherwise show them again.
    EXPECT_TRUE(w.hidden->ActiveSelf());
    EXPECT_FALSE(s->isPerforming());
}

TEST(BlinkSkillRozide, TheSecondaryBlinkIsTheSameUnderItsOwnName) {
    BlinkWorld w;
    auto* secondary = w.Make<BlinkSkillSecondaryRozide>(10);
    // Added to the object that already carries the secondary blink, so both lookups below search
    // the same entity.
    auto* primary = w.entity->GetObject()->AddComponent<BlinkSkillRozide>();
    EXPECT_EQ(secondary->skillName, "BlinkSecondary");
    EXPECT_EQ(primary->skillName, "");
    EXPECT_EQ(w.entity->GetSkill<BlinkSkillSecondaryRozide>("BlinkSecondary"), secondary);
    EXPECT_EQ(w.entity->GetSkill<BlinkSkillRozide>(""), primary) << "two types, each found on its own";
}


// ---------------------------------------------------------------------------
// the shipped blinkers

TEST(BlinkSkill, TheJumperAndItsOverJumperBlinkToTheWavesPoints) {
    BlinkWorld w;
    Entity* jumper = w.SpawnShipped("entities/monsters/Jumper");
    ASSERT_NE(jumper, nullptr);
    auto* blink = jumper->GetSkill<BlinkSkill>("Blink");
    ASSERT_NE(blink, nullptr);
    EXPECT_TRUE(blink->IsEnabled());
    EXPECT_TRUE(blink->resources.empty()) << "a monster has no mana to pay with";
    EXPECT_FALSE(blink->symetricBlink);
    EXPECT_TRUE(jumper->animator()->HasState(0, engine::StateHash("Blink")));

    SCOPED_TRACE("a blink through its own clip");
    jumper->GetTransform().SetPosition({0, 0, 0});
    jumper->mover->SetMap(w.Map());
    SpawnPoint* point = w.Point("A", SpawnPoint::Type::Any, SpawnPoint::Side::Any, {3, 0, 0});
    w.StepSeconds(5.1);  // spawned and cooled down
    ASSERT_TRUE(blink->Perform(false));
    EXPECT_TRUE(MeleeWorldPlaying(jumper, "Blink"));
    // The clip and the duration come from the template; half a second is enough for both the blink
    // and its landing.
    w.StepSeconds(0.5);
    EXPECT_FALSE(blink->isPerforming());
    EXPECT_NEAR(Distance2D(jumper->GetTransform().Position(), {3, 0, 0}), 0, 1e-4);
    EXPECT_EQ(jumper->mover->CurrentWaypoint(), point->waypoint.Get());

    SCOPED_TRACE("the OverJumper");
    jumper->variant->ApplyVariant(EntityVariant::Variant::Variant1, true);
    EXPECT_EQ(jumper->codeName, "OverJumper");
    // Looked up again after the variant is applied, so the checks below read the skill the entity
    // holds now.
    blink = jumper->GetSkill<BlinkSkill>("Blink");
    EXPECT_TRUE(blink->symetricBlink);
    EXPECT_FLOAT_EQ(blink->minMaxDistance.y, 10);
}

TEST(BlinkSkill, OnlyTheIllusionnistAmongTheVeruviBlinks) {
    BlinkWorld w;
    Entity* veruvi = w.SpawnShipped("entities/monsters/Veruvi");
    ASSERT_NE(veruvi, nullptr);
    auto* blink = veruvi->GetSkill<BlinkSkill>("Blink");
    ASSERT_NE(blink, nullptr);
    EXPECT_FALSE(blink->IsEnabled()) << "the Veruvi of the cutscenes only blinks when told to";
    // The pointer fetched before the change is used again below: the variant is expected to switch
    // on that same component.
    veruvi->variant->ApplyVariant(EntityVariant::Variant::Variant1, true);
    EXPECT_TRUE(blink->IsEnabled());
    EXPECT_TRUE(blink->isVeruvi);
    EXPECT_TRUE(blink->veruviAudioClip);
    EXPECT_TRUE(veruvi->animator()->HasState(0, engine::StateHash("Blink")));
}

TEST(BlinkSkillRozide, TheShippedBossCarriesItsBodyAndBothBlinks) {
    RozideBlinkWorld w;
    Entity* boss = w.SpawnShipped("entities/monsters/Rozide");
    ASSERT_NE(boss, nullptr);
    auto* body = boss->GetObject()->GetComponent<Rozide>();
    ASSERT_NE(body, nullptr);
    EXPECT_NE(body->shieldFX.Get(), nullptr);
    EXPECT_NE(body->hitboxFX.Get(), nullptr);
    EXPECT_NE(boss->GetObject()->GetComponent<KickstartRozide>(), nullptr);
    auto* blink = boss->GetSkill<BlinkSkillRozide>("");
    auto* secondary = boss->GetSkill<BlinkSkillSecondaryRozide>("BlinkSecondary");
    ASSERT_NE(blink, nullptr);
    ASSERT_NE(secondary, nullptr);
    EXPECT_TRUE(boss->mover->FreeMovement());

    // The hero is made directly, because Target would aim the world's own entity at him and not
    // the shipped boss.
    Entity* hero = w.Spawned("Hero", "Player");
    hero->GetTransform().SetPosition({3, 1, 0});
    boss->SetTarget(hero);
    w.StepSeconds(6.1);  // spawned and cooled down
    engine::Object* shield = body->shieldParent.Get();
    ASSERT_TRUE(blink->Perform(false));
    EXPECT_FALSE(shield->ActiveSelf()) << "the shield is away while it blinks";
    EXPECT_TRUE(MeleeWorldPlaying(boss, "Blink"));
    w.StepSeconds(1.5);
    EXPECT_FALSE(blink->isPerforming());
    // Both legs come from the template's own settings, since Boss was not called here.
    EXPECT_EQ(w.Legs(), 2);
    EXPECT_TRUE(shield->ActiveSelf());
    EXPECT_LE(Distance2D(boss->GetTransform().Position(), hero->GetTransform().Position()), blink->distanceFromTarget + 0.5f)
        << "next to its target, give or take its float";
}

}  // namespace
}  // namespace morvex::test
