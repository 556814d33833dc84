// Bullet-launching skills: the shot (counts, spread, the wait for a bullet,
// the repels learnt), the bullet spell's following of its bullet and shooter,
// the members (small bullets' touch damage, Rozide's ring, Rozoze's charged
// bullets), the refused content and the shipped Spitter, on the manual clock.

#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <set>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/content/ObjectReader.h"
#include "engine/content/Resources.h"
#include "engine/core/Time.h"
#include "game/ai/NavMover.h"
#include "game/presentation/BulletChargeFX.h"
#include "tests/game/actors/LaunchBulletsWorld.h"
#include "tests/game/actors/TemplateCheck.h"

namespace morvex::test {
namespace {

constexpr float kPi = 3.14159265358979f;

// Degrees of a direction in the x-y plane.
float Degrees(engine::Vector3 v) { return std::atan2(v.y, v.x) * 180 / kPi; }

// The angle differs from shot to shot, so the range is checked on each of forty shots while the
// sides are gathered over all of them. If both sides were equally likely, forty shots would miss
// one about twice in 2^40 runs.
TEST(LaunchBulletsSkill, EveryBulletStartsBetweenHalfItsDeadAndHalfItsSpreadAngleEitherSide) {
    struct Case {
        const char* name;
        float spread, dead;
        // Half of each angle, as the angles span both sides of the aim: spread 40 allows 20
        // degrees to the left or right, dead 20 keeps the inner 10 free, so shots land in -20..-10
        // or 10..20.
        float least, most;  // degrees off the straight line
    };
    const Case cases[] = {{"spread 40, dead 20", 40, 20, 10, 20}, {"no spread", 0, 0, 0, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        LaunchBulletsWorld w;
        auto* s = w.Shooter({w.Bullet()}, [&](LaunchBulletsSkill& k) {
            k.spreadAngle = c.spread;
            k.deadAngle = c.dead;
        });
        std::set<int> sides;
        for (int shot = 0; shot < 40; ++shot) {
            auto spells = w.Fire(s);
            ASSERT_EQ(spells.size(), 1u);
            RecordingTrajectory* flight = LaunchBulletsWorld::Flight(*spells[0]);
            ASSERT_NE(flight, nullptr);
            ASSERT_EQ(flight->flights, 1);
            EXPECT_EQ(flight->target.Get(), w.foe->CenterPoint()) << "sent to the foe's centre";
            // The start is a direction, not a place. Degrees ignores length, so the unit length
            // needs its own check.
            EXPECT_NEAR(glm::length(flight->start), 1, 1e-5f);
            const float off = Degrees(flight->start);  // the foe lies at 0 degrees
            EXPECT_GE(std::abs(off), c.least - 1e-3f);
            EXPECT_LE(std::abs(off), c.most + 1e-3f);
            // An exact zero counts as no side. The straight case therefore has to be exactly 0: a
            // deviation of 0.0005 degrees would pass the range checks above but put a side into
            // the set and fail the last check.
            if (off != 0) sides.insert(off > 0 ? 1 : -1);
            // The skill ends a tenth of a second after firing, so 0.2 s leaves it free for the
            // next shot. The earlier bullets are still out, which does not matter here because the
            // wait for them is not switched on.
            w.StepSeconds(0.2);
        }
        EXPECT_EQ(sides.size(), c.most > 0 ? 2u : 0u) << "both sides, or none when straight";
    }
}

TEST(LaunchBulletsSkill, EachTemplateFiresFromOneToItsMostBullets) {
    LaunchBulletsWorld w;
    // The counts run parallel to the templates: up to 3 of Big, up to 1 of Small.
    auto* s = w.Shooter({w.Bullet("Big"), w.Bullet("Small")}, [](LaunchBulletsSkill& k) { k.maxBullets = {3, 1}; });
    std::set<int> bigCounts;
    for (int shot = 0; shot < 40; ++shot) {
        std::map<std::string, int> counts;
        // Indexing the map creates a zero for a name not yet seen, so a template that fired
        // nothing reads 0 in the checks below and fails them.
        for (const auto& spell : w.Fire(s)) ++counts[LaunchBulletsWorld::BulletEntity(*spell)->codeName];
        EXPECT_EQ(counts["Small"], 1);
        EXPECT_GE(counts["Big"], 1);
        EXPECT_LE(counts["Big"], 3);
        bigCounts.insert(counts["Big"]);
        w.StepSeconds(0.2);
    }
    // The equality demands that 1, 2 and 3 all turn up, not just that the count stays in range.
    // With equal odds, forty shots would miss one of them about three times in ten million runs.
    EXPECT_EQ(bigCounts, (std::set<int>{1, 2, 3}));
}

TEST(LaunchBulletsSkill, EndsATenthAfterFiringUnlessItWaitsForABulletWhichRefusesToFireAgain) {
    struct Case {
        const char* name;
        bool wait;
        bool arrives;  // else the bullet dies
    };
    const Case cases[] = {
        {"no wait", false, true},
        {"waits, the bullet arrives", true, true},
        {"waits, the bullet dies", true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        LaunchBulletsWorld w;
        auto* s = w.Shooter({w.Bullet()}, [&](LaunchBulletsSkill& k) { k.shouldWaitForBulletDeath = c.wait; });
        SkillEvents events;
        events.Follow(s);
        EXPECT_TRUE(s->canSpawnBullet);
        auto spells = w.Fire(s);
        ASSERT_EQ(spells.size(), 1u);
        // The flag drops with the shot in every case, even without the wait. It is the wait
        // setting that turns a lowered flag into a refusal to perform.
        EXPECT_FALSE(s->canSpawnBullet);
        // An eighth of a second lies just past the tenth after which a skill that does not wait
        // ends by itself.
        w.StepSeconds(0.125);
        EXPECT_EQ(s->isPerforming(), c.wait);
        EXPECT_EQ(events.dones, c.wait ? 0 : 1);
        if (c.wait) {
            EXPECT_FALSE(s->Perform(false)) << "a bullet of the last shot is out";
            EXPECT_FALSE(s->Perform(true)) << "even forced";
            EXPECT_TRUE(s->isPerforming()) << "nothing changed";
        }
        // A bullet can end by arriving, which leaves its entity alive, or by dying. Both ends have
        // to free the skill, or a waiting shooter would never fire again.
        if (c.arrives)
            LaunchBulletsWorld::Flight(*spells[0])->Arrive();
        else
            LaunchBulletsWorld::BulletEntity(*spells[0])->Die(true);
        EXPECT_TRUE(s->canSpawnBullet);
        EXPECT_FALSE(spells[0]->IsFollowingBullet());
        // No time passes between the bullet's end and this call, so the refusal has to lift at
        // once and not at the next step.
        EXPECT_TRUE(s->Perform(false));
    }
}

// A bullet that was sent back at least as often as it was allowed raises the allowance by one,
// with 5 as the ceiling. With 2 allowed, 4 repels still give 3, not 5; 1 repel leaves it at 2.
// From 4 it grows to 5, and from 5 it stays.
TEST(LaunchBulletsSkill, ABulletSentBackAsOftenAsAllowedTeachesOneMoreRepelUpToTheCeiling) {
    struct Case {
        const char* name;
        int possible, repelCount, learnt;
    };
    const Case cases[] = {
        {"sent back twice of two", 2, 2, 3},
        {"sent back more often", 2, 4, 3},
        {"sent back less often", 2, 1, 2},
        {"one short of the ceiling", 4, 4, 5},
        {"at the ceiling", 5, 5, 5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        LaunchBulletsWorld w;
        auto* s = w.Shooter({w.Bullet()}, [&](LaunchBulletsSkill& k) { k.repelSpeedFactor = 0.3f; });
        s->possibleBulletRepels = c.possible;
        auto spells = w.Fire(s);
        ASSERT_EQ(spells.size(), 1u);
        BulletOrb* bullet = spells[0]->bulletOrb.Get();
        EXPECT_EQ(bullet->maxRepels, c.possible);
        EXPECT_FLOAT_EQ(bullet->repelSpeedFactor, 0.3f);
        w.StepSeconds(0.25);
        EXPECT_FALSE(s->isPerforming()) << "the skill has ended; the bullet still reports to it";
        // The count is written straight into the bullet in place of real repels; the arrival that
        // follows is the moment the skill reads it.
        bullet->repelCount = c.repelCount;
        LaunchBulletsWorld::Flight(*spells[0])->Arrive();
        EXPECT_EQ(s->possibleBulletRepels, c.learnt);
        auto next = w.Fire(s);
        ASSERT_EQ(next.size(), 1u);
        // Reading the new bullet as well as the skill shows that the learnt number is handed on at
        // the shot and not merely stored.
        EXPECT_EQ(next[0]->bulletOrb->maxRepels, c.learnt) << "the next bullets receive it";
    }
}

TEST(LaunchBulletsSkill, ABulletInFlightDiesWithItsShooterButNotOnceItArrived) {
    struct Case {
        const char* name;
        bool arrived;
    };
    const Case cases[] = {{"in flight", false}, {"arrived", true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        LaunchBulletsWorld w;
        auto* s = w.Shooter({w.Bullet()});
        auto spells = w.Fire(s);
        ASSERT_EQ(spells.size(), 1u);
        Entity* bullet = LaunchBulletsWorld::BulletEntity(*spells[0]);
        w.StepSeconds(0.25);  // past the skill's end: the spell still follows its bullet
        EXPECT_TRUE(spells[0]->IsFollowingBullet());
        if (c.arrived) LaunchBulletsWorld::Flight(*spells[0])->Arrive();
        w.entity->Die(true);
        // While the spell follows the bullet, the shooter's death takes the bullet with it. The
        // arrival ends the following, so an arrived bullet outlives its shooter.
        EXPECT_EQ(bullet->IsDead(), !c.arrived);
    }
}

// Bullets are pooled, so one entity can serve two shooters in turn. A spell that kept its hold
// after the despawn would let the first shooter's death kill a bullet that now belongs to the
// second.
TEST(LaunchBulletsSkill, ARecycledBulletIsNotKilledByItsFormerShooter) {
    LaunchBulletsWorld w;
    engine::Object* prefab = w.Bullet();
    auto* first = w.Shooter({prefab});
    // The second call to Shooter makes w.entity stand for the new shooter, so the first one is
    // kept here to be killed later.
    Entity* firstShooter = w.entity;
    auto spells = w.Fire(first);
    ASSERT_EQ(spells.size(), 1u);
    Entity* bullet = LaunchBulletsWorld::BulletEntity(*spells[0]);
    // The despawn deactivates the object without destroying it, so the pointer stays good for the
    // comparison with the bullet of the second shot.
    bullet->DespawnNoDelay();
    ASSERT_FALSE(bullet->GetObject()->ActiveInHierarchy());
    EXPECT_FALSE(spells[0]->IsFollowingBullet()) << "a despawn ends the following";
    EXPECT_TRUE(first->canSpawnBullet) << "the bullet is gone";

    auto* second = w.Shooter({prefab});
    auto again = w.Fire(second);
    ASSERT_EQ(again.size(), 1u);
    // Without this the test would prove nothing: a different bullet would survive the first
    // shooter's death anyway.
    ASSERT_EQ(LaunchBulletsWorld::BulletEntity(*again[0]), bullet) << "the pool gave the same bullet";
    // The order matters. The former shooter dies first, while the bullet is in flight for the
    // second; only then does the second shooter's death show that the bullet can still be killed
    // this way.
    firstShooter->Die(true);
    EXPECT_FALSE(bullet->IsDead());
    w.entity->Die(true);
    EXPECT_TRUE(bullet->IsDead()) << "its new shooter's death kills it";
}

TEST(LaunchBulletsSkill, WithoutATargetNothingIsFiredAndTheSkillEnds) {
    struct Case {
        const char* name;
        bool targetAtStart;
    };
    const Case cases[] = {{"none at the start", false}, {"lost before the attack's event", true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        LaunchBulletsWorld w;
        auto* s = w.Shooter({w.Bullet()});
        SkillEvents events;
        events.Follow(s);
        if (!c.targetAtStart) w.entity->SetTarget(nullptr);
        ASSERT_TRUE(s->Perform(false));
        // Without a target at the start, Perform still returns true, yet the skill has already
        // ended when it returns. A caller cannot take true to mean that the skill is running.
        EXPECT_EQ(s->isPerforming(), c.targetAtStart);
        if (c.targetAtStart) {
            // The target goes after the skill has started and before the event that fires, so the
            // skill has to look at its target again at the event.
            w.entity->SetTarget(nullptr);
            w.entity->AnimationEvent("UseResourcesEvent");
            w.StepSeconds(0.125);
        }
        EXPECT_EQ(events.dones, 1);
        EXPECT_EQ(w.LiveBullets(), 0);
        // No bullet left, so none will ever report its end. A lowered flag would stay down for
        // good and block a skill that waits.
        EXPECT_TRUE(s->canSpawnBullet);
    }
}

TEST(LaunchBulletsSkill, OutOfPlayNothingIsFiredAndTheSkillStillEnds) {
    LaunchBulletsWorld w;
    auto* s = w.Shooter({w.Bullet()});
    ASSERT_TRUE(s->Perform(false));
    // The pause falls between the start and the firing event, so the event itself arrives out of
    // play. It may fire nothing, but it must still lead to the end, or the skill would stay
    // performing after play resumes.
    w.game->SetState(GameState::Pause);
    w.entity->AnimationEvent("UseResourcesEvent");
    EXPECT_TRUE(LaunchBulletsWorld::Spells(s).empty());
    // Play returns before the clock moves, so the tenth of a second to the end runs in play.
    w.game->SetState(GameState::Play);
    w.StepSeconds(0.125);
    EXPECT_FALSE(s->isPerforming());
    EXPECT_EQ(w.LiveBullets(), 0);
}

TEST(LaunchBulletsSkill, ACopyTakesTheShotsSettings) {
    LaunchBulletsWorld w;
    auto* source = w.Shooter({w.Bullet()}, [](LaunchBulletsSkill& k) {
        k.maxBullets = {4};
        k.spreadAngle = 30;
        k.deadAngle = 10;
        k.animationTrigger = "Spit";
        k.shouldWaitForBulletDeath = true;
        k.repelSpeedFactor = 0.5f;
        k.maxBulletRepels = 2;
    });
    auto* copy = w.entity->GetObject()->AddComponent<LaunchBulletsSkill>();
    copy->CopyFrom(*source);
    EXPECT_EQ(copy->maxBullets, std::vector<int>{4});
    EXPECT_EQ(copy->spreadAngle, 30);
    EXPECT_EQ(copy->deadAngle, 10);
    EXPECT_EQ(copy->animationTrigger, "Spit");
    EXPECT_TRUE(copy->shouldWaitForBulletDeath);
    EXPECT_FLOAT_EQ(copy->repelSpeedFactor, 0.5f);
    EXPECT_EQ(copy->maxBulletRepels, 2);
    // The size is asserted first because the next line writes into the entry. If the two skills
    // shared their damages, the source would read -1 afterwards instead of its own -0.25.
    ASSERT_EQ(copy->damages.size(), 1u);
    copy->damages[0].amount = -1;
    EXPECT_FLOAT_EQ(source->damages[0].amount, -0.25f) << "the damages are a copy";
}

// Each member's name, and the wait for a bullet's end in those that keep it.
template <class S>
void ExpectNameAndWait(const char* skillName) {
    // The trace carries the name, but four of the instances share one, so a failure under
    // "LaunchBullets" does not tell which type it came from.
    SCOPED_TRACE(skillName);
    LaunchBulletsWorld w;
    auto* s = w.Shooter<S>({w.Bullet()}, [](S& k) { k.shouldWaitForBulletDeath = true; });
    EXPECT_EQ(s->skillName, skillName);
    EXPECT_EQ(s->maxSimultaneousSkillActions, 0) << "no limit on bullets";
    auto spells = w.Fire(s);
    ASSERT_EQ(spells.size(), 1u);
    EXPECT_FALSE(s->Perform(false));
    LaunchBulletsWorld::BulletEntity(*spells[0])->Die(true);
    EXPECT_TRUE(s->Perform(false));
}

TEST(LaunchBulletsSkill, TheMembersKeepTheirNamesAndTheWait) {
    ExpectNameAndWait<LaunchBulletsSkill>("LaunchBullets");
    ExpectNameAndWait<LaunchDeadlyBulletsSkill>("LaunchBullets");
    ExpectNameAndWait<LaunchFireBallSkill>("LaunchBullets");
    ExpectNameAndWait<LaunchSmallBulletsSkill>("LaunchBullets");
    // These two are built bare, without a world or an entity, so their names have to be set by
    // construction alone.
    LaunchRozideBulletsSkill rozide;
    EXPECT_EQ(rozide.skillName, "LaunchRozideBullets");
    LaunchRozozeBulletsSkill rozoze;
    EXPECT_EQ(rozoze.skillName, "LaunchRozozeBullets");
}

// The touch damage needs both a flying target and the setting; either one alone leaves the body
// harmless. The skill goes on performing in all three cases, armed or not.
TEST(LaunchSmallBulletsSkill, AgainstAFlyerItsOwnBodyHurtsOnTouch) {
    struct Case {
        const char* name;
        bool flyingTarget, touchDamage;
        bool armed;
    };
    const Case cases[] = {
        {"a flyer, touch damage", true, true, true},
        {"a flyer, no touch damage", true, false, false},
        {"a walker, touch damage", false, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        LaunchBulletsWorld w;
        auto* s = w.Shooter<LaunchSmallBulletsSkill>({w.Bullet()}, [&](LaunchSmallBulletsSkill& k) { k.hasTouchDamage = c.touchDamage; });
        auto* area = w.world.CreateChild(*w.entity->GetObject(), "Attack")->AddComponent<Impact>();
        w.entity->impact = area;
        // The impact starts with a stale target so that the null expected in the unarmed cases
        // proves that Perform clears it, rather than that nobody ever set it.
        area->target = w.entity;  // left from before
        // Free movement of the target's mover is what makes it a flyer to the skill.
        w.foe->mover->SetFreeMovement(c.flyingTarget);
        ASSERT_TRUE(s->Perform(false));
        EXPECT_EQ(s->isFlyMode, c.flyingTarget);
        EXPECT_EQ(area->target.Get(), c.armed ? w.foe : nullptr);
        EXPECT_EQ(area->damages.size(), c.armed ? 1u : 0u);
        EXPECT_TRUE(s->isPerforming());
    }
}

// ---------------------------------------------------------------------------
// Rozide's ring

struct RingWorld : LaunchBulletsWorld {
    // Equal least and most counts fix the size of the ring, which would otherwise vary. The foe is
    // moved straight above, at 90 degrees, so that a first bullet leaving at 0 degrees shows that
    // the ring does not turn towards its target.
    LaunchRozideBulletsSkill* Boss(int count, bool withPrefab = true) {
        std::vector<engine::Object*> prefabs;
        if (withPrefab) prefabs.push_back(Bullet());
        auto* s = Shooter<LaunchRozideBulletsSkill>(prefabs, [&](LaunchRozideBulletsSkill& k) {
            k.maxBullets = {count};
            k.minBullets = {count};
        });
        foe->GetTransform().SetPosition({0, 5, 0});
        return s;
    }
};

TEST(LaunchRozideBulletsSkill, ARingOfFourLiesAtRightAnglesAFifthOfASecondApartAndPointsOutward) {
    RingWorld w;
    auto* s = w.Boss(4);
    SkillEvents events;
    events.Follow(s);
    ASSERT_TRUE(s->Perform(false));
    // The event fires the first bullet at once, so the times are measured from just before it.
    const double fired = engine::Time::GameTime();
    w.entity->AnimationEvent("UseResourcesEvent");
    std::vector<std::shared_ptr<LaunchBulletSpell>> ring;
    std::vector<double> times;
    // The last of four bullets is due at 0.6 s, so one second covers the ring. New spells are
    // looked for before each step, which records the first bullet at time 0. Holding the shared
    // pointers keeps the spells alive for the checks below.
    while (engine::Time::GameTime() - fired < 1) {
        for (const auto& spell : LaunchBulletsWorld::Spells(s))
            if (std::find(ring.begin(), ring.end(), spell) == ring.end()) {
                ring.push_back(spell);
                times.push_back(engine::Time::GameTime() - fired);
            }
        w.Step();
    }
    ASSERT_EQ(ring.size(), 4u);
    EXPECT_EQ(s->spawnedBullets, 4);
    // The ring has radius 0.5 around a point 0.2 above the boss and runs counterclockwise from the
    // right. The second bullet, at 90 degrees, lies at 0.2 + 0.5 = 0.7; the fourth, at 270, at 0.2
    // - 0.5 = -0.3.
    const engine::Vector3 places[] = {{0.5f, 0.2f, 0}, {0, 0.7f, 0}, {-0.5f, 0.2f, 0}, {0, -0.3f, 0}};
    for (size_t i = 0; i < 4; ++i) {
        SCOPED_TRACE(i);
        // A bullet is noticed only at a step, hence the slack of 1/64 s. With steps of that
        // length, 0.2 s falls at step 12.8 and is seen at step 13, at about 0.203 s.
        EXPECT_NEAR(times[i], 0.2 * static_cast<double>(i), 1.0 / 64 + 1e-9);
        const engine::Vector3 at = ring[i]->GetBulletTransform()->Position();
        EXPECT_NEAR(at.x, places[i].x, 1e-5f);
        EXPECT_NEAR(at.y, places[i].y, 1e-5f);
        RecordingTrajectory* flight = LaunchBulletsWorld::Flight(*ring[i]);
        ASSERT_EQ(flight->flights, 1);
        // The offset from the ring's centre is 0.5 long, so doubling it gives the unit direction:
        // the third bullet, at (-0.5, 0.2), starts towards (-1, 0). The 0.2 has to come off y
        // first, as the centre is raised.
        EXPECT_NEAR(flight->start.x, places[i].x * 2, 1e-4f) << "straight outward";
        EXPECT_NEAR(flight->start.y, (places[i].y - 0.2f) * 2, 1e-4f);
        EXPECT_EQ(flight->target.Get(), w.foe->CenterPoint());
    }
    // Each arrival or death lowers the count; the last ends the ring.
    LaunchBulletsWorld::Flight(*ring[0])->Arrive();
    LaunchBulletsWorld::BulletEntity(*ring[1])->Die(true);
    LaunchBulletsWorld::Flight(*ring[2])->Arrive();
    EXPECT_EQ(s->spawnedBullets, 1);
    EXPECT_TRUE(s->isPerforming());
    LaunchBulletsWorld::BulletEntity(*ring[3])->Die(true);
    // The skill ends within the last bullet's death, with no step in between. The arrivals and
    // deaths are mixed on purpose, since both must count down the same number.
    EXPECT_FALSE(s->isPerforming());
    EXPECT_EQ(events.dones, 1);
}

TEST(LaunchRozideBulletsSkill, ItsBodyHurtsItsTargetAndWithoutOneTheSkillEnds) {
    struct Case {
        const char* name;
        bool target;
    };
    const Case cases[] = {{"a target", true}, {"no target", false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RingWorld w;
        auto* s = w.Boss(4);
        auto* body = w.world.CreateChild(*w.entity->GetObject(), "Body")->AddComponent<Impact>();
        // The target is removed before Perform, so the boss still finds its body impact but gives
        // it no target, and the skill is over when Perform returns.
        if (!c.target) w.entity->SetTarget(nullptr);
        SkillEvents events;
        events.Follow(s);
        ASSERT_TRUE(s->Perform(false));
        EXPECT_EQ(s->bodyImpact.Get(), body) << "the first impact on the boss or below";
        EXPECT_EQ(body->target.Get(), c.target ? w.foe : nullptr);
        EXPECT_EQ(s->isPerforming(), c.target);
        EXPECT_EQ(events.dones, c.target ? 0 : 1);
    }
}

// 360 / 7 is 51.43, cut to 51, so the bullets stand at 0, 51, 102 and so on up to 306. The
// remainder is not spread out: the gap from the last back to the first is 54 degrees.
TEST(LaunchRozideBulletsSkill, TheStepIsInWholeDegrees) {
    RingWorld w;
    auto* s = w.Boss(7);
    ASSERT_TRUE(s->Perform(false));
    w.entity->AnimationEvent("UseResourcesEvent");
    // The seventh bullet appears 6 * 0.2 = 1.2 s after the first, so 1.5 s sees the whole ring
    // out.
    w.StepSeconds(1.5);
    auto ring = LaunchBulletsWorld::Spells(s);
    ASSERT_EQ(ring.size(), 7u);
    for (size_t i = 0; i < ring.size(); ++i) {
        SCOPED_TRACE(i);
        const float expected = static_cast<float>(51 * i);
        float angle = Degrees(LaunchBulletsWorld::Flight(*ring[i])->start);
        // The arctangent gives -180 to 180, so the fifth bullet at 204 reads as -156 and is turned
        // back by adding 360. The small threshold keeps a first bullet at a hair below 0 from
        // becoming almost 360.
        if (angle < -1e-3f) angle += 360;
        EXPECT_NEAR(angle, expected, 1e-3f);
    }
}

// A ring normally ends with its last bullet. With none out, no arrival or death will ever come, so
// the skill has to end itself once the ring is through.
TEST(LaunchRozideBulletsSkill, ARingWithNothingOutEndsWhenItIsDone) {
    struct Case {
        const char* name;
        int count;
        bool prefab;
    };
    const Case cases[] = {{"a ring of no bullet", 0, true}, {"a template that cannot spawn", 3, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RingWorld w;
        auto* s = w.Boss(c.count, c.prefab);
        SkillEvents events;
        events.Follow(s);
        ASSERT_TRUE(s->Perform(false));
        w.entity->AnimationEvent("UseResourcesEvent");
        EXPECT_EQ(s->spawnedBullets, 0) << "only spawned bullets count";
        // Allows 0.2 s for each bullet the ring was meant to have and a little more: 0.05 s for
        // the empty ring, 0.65 s for the three that cannot spawn.
        w.StepSeconds(0.2 * c.count + 0.05);
        EXPECT_FALSE(s->isPerforming());
        EXPECT_EQ(events.dones, 1);
        EXPECT_EQ(w.LiveBullets(), 0);
    }
}

// ---------------------------------------------------------------------------
// Rozoze's charged bullets

TEST(LaunchRozozeBulletsSkill, BulletsChargeAboveTheTargetHoverThreeSecondsAndTheSkillEndsAfterTheLast) {
    // The timeline from the event: bullets appear at 0, 0.2, 0.4, 0.6 and 0.8 s, the skill ends at
    // 1.2 s, and the first bullet strikes at 3 s. The steps below stop at 0.9, 1.1, 1.25, 2.95 and
    // 3.05 s, on either side of those moments.
    LaunchBulletsWorld w;
    engine::Object* charge = engine::Resources::LoadTemplate("fx/bullets/BulletCharge");
    ASSERT_NE(charge, nullptr);
    ASSERT_NE(charge->GetComponent<BulletChargeFX>(), nullptr);
    auto* s = w.Shooter<LaunchRozozeBulletsSkill>({w.Bullet()}, [&](LaunchRozozeBulletsSkill& k) {
        k.maxBullets = {5};
        k.minBullets = {5};
        k.chargePrefab = charge->GetComponent<Recyclable>();
    });
    w.foe->GetTransform().SetPosition({2, 1, 0});
    SkillEvents events;
    events.Follow(s);
    ASSERT_TRUE(s->Perform(false));
    w.entity->AnimationEvent("UseResourcesEvent");
    w.StepSeconds(0.9);
    auto spells = LaunchBulletsWorld::Spells(s);
    ASSERT_EQ(spells.size(), 5u);
    EXPECT_TRUE(s->isPerforming());
    for (const auto& spell : spells) {
        // The bullets gather around the target, not the shooter: 1 to 1.5 away from it and within
        // 45 degrees of straight up.
        const engine::Vector3 off = spell->GetBulletTransform()->Position() - engine::Vector3{2, 1, 0};
        const float r = glm::length(off);
        EXPECT_GE(r, 1 - 1e-4f);
        EXPECT_LE(r, 1.5f + 1e-4f);
        EXPECT_GE(Degrees(off), 45 - 1e-3f);
        EXPECT_LE(Degrees(off), 135 + 1e-3f);
        EXPECT_FLOAT_EQ(spell->bulletDelay, 3);
    }
    // Gathers the objects that carry an active charge. The effect is a child of the bullet's
    // object, which is how it follows the bullet.
    std::set<engine::Object*> charged;
    for (BulletChargeFX* fx : w.world.FindObjectsOfType<BulletChargeFX>())
        if (fx->GetObject()->ActiveInHierarchy()) charged.insert(fx->GetParent());
    for (const auto& spell : spells) EXPECT_EQ(charged.count(spell->bulletOrb->GetObject()), 1u) << "a charge follows each bullet";
    w.StepSeconds(0.2);
    EXPECT_TRUE(s->isPerforming()) << "the last appeared at 0.8 s: it waits 0.2 s, then 0.2 s more";
    w.StepSeconds(0.15);
    EXPECT_FALSE(s->isPerforming());
    EXPECT_EQ(events.dones, 1);
    EXPECT_EQ(LaunchBulletsWorld::Flight(*spells[0])->flights, 0) << "still hovering";
    w.StepSeconds(1.7);
    EXPECT_EQ(LaunchBulletsWorld::Flight(*spells[0])->flights, 0) << "2.95 s after it appeared";
    w.StepSeconds(0.1);
    EXPECT_EQ(LaunchBulletsWorld::Flight(*spells[0])->flights, 1) << "3 s after it appeared it strikes";
    // An error that is merely logged would leave the checks above green, so the log is searched as
    // well.
    for (const auto& line : w.sw.w.log.Lines()) EXPECT_NE(line.level, engine::LogLevel::Error) << line.text;
}

// ---------------------------------------------------------------------------
// content

TEST(LaunchSmallBulletsSkill, TheShippedSpitterSpitsSmallBulletsOnItsAttackClip) {
    // The monster comes from the shipped template and no animation event is sent by hand. The test
    // therefore also covers the attack clip, which has to raise the firing event itself.
    LaunchBulletsWorld w;
    Entity* spitter = w.SpawnShipped("entities/monsters/Spitter");
    ASSERT_NE(spitter, nullptr);
    auto* s = spitter->GetSkill<LaunchSmallBulletsSkill>("LaunchBullets");
    ASSERT_NE(s, nullptr);
    ASSERT_EQ(s->prefabs.size(), 1u);
    ASSERT_EQ(s->maxBullets.size(), 1u);
    Entity* hero = w.Spawned("Dudoz", "Player");
    hero->GetTransform().SetPosition({4, 0, 0});
    spitter->SetTarget(hero);
    w.StepSeconds(4.1);  // spawned, and cooled down
    // Looks through the whole world for living bullets by code name, as the shipped skill's
    // bullets are identified by their content.
    auto smallBullets = [&] {
        std::vector<BulletOrb*> out;
        for (BulletOrb* b : w.world.FindObjectsOfType<BulletOrb>())
            if (b->entity->codeName == "SmallBullet" && !b->entity->IsDead()) out.push_back(b);
        return out;
    };
    ASSERT_TRUE(s->Perform(false));
    w.StepSeconds(0.3);
    EXPECT_TRUE(smallBullets().empty()) << "the clip has not spat yet";
    // The spit falls between 0.3 and 0.4 s after the start. The tenth that follows it is therefore
    // over by 0.5 s, where the skill has to have ended.
    w.StepSeconds(0.1);
    const std::vector<BulletOrb*> out = smallBullets();
    EXPECT_GE(out.size(), 1u);
    // The count varies between one and the template's most, so the shipped number is read from the
    // skill and not repeated here.
    EXPECT_LE(out.size(), static_cast<size_t>(s->maxBullets[0]));
    w.StepSeconds(0.1);
    EXPECT_FALSE(s->isPerforming()) << "ended a tenth after the spit";
    for (BulletOrb* b : out) {
        SCOPED_TRACE(b->GetObject()->name);
        // The impact names the spitter as sender and carries the skill's damages, so a hit counts
        // as the spitter's own.
        EXPECT_EQ(b->orb->impact->sender.Get(), spitter);
        ASSERT_EQ(b->orb->impact->damages.size(), s->damages.size());
        EXPECT_EQ(b->orb->impact->damages[0].amount, s->damages[0].amount);
        EXPECT_EQ(b->orb->target.Get(), hero->CenterPoint()) << "flying at the hero";
    }
}

TEST(LaunchBulletsSkill, ContentItCannotFireIsRefused) {
    struct Case {
        const char* name;
        const char* type;
        nlohmann::json fields;
        const char* error;  // empty: accepted
    };
    // Both entries refer to the child with id 10 in the template below. It is no bullet, but it
    // resolves, and the list's length is what the counts are compared with.
    const nlohmann::json two = {{{"ref", 10}}, {{"ref", 10}}};
    // Each refusal is expected to name the type and the field at fault. A least count that exceeds
    // the most, such as 4 against 3, is reported on minBullets, just like a missing one.
    const Case cases[] = {
        {"a count per template", "LaunchBulletsSkill", {{"prefabs", two}, {"maxBullets", {2, 1}}}, ""},
        {"a count short", "LaunchBulletsSkill", {{"prefabs", two}, {"maxBullets", {2}}}, "LaunchBulletsSkill.maxBullets"},
        {"a count of none", "LaunchBulletsSkill", {{"prefabs", two}, {"maxBullets", {2, 0}}}, "LaunchBulletsSkill.maxBullets"},
        {"a whole ring", "LaunchRozideBulletsSkill", {{"maxBullets", {6}}, {"minBullets", {4}}}, ""},
        {"a ring without its fewest", "LaunchRozideBulletsSkill", {{"maxBullets", {6}}}, "LaunchRozideBulletsSkill.minBullets"},
        {"a ring fewer at most than at least", "LaunchRozideBulletsSkill", {{"maxBullets", {3}}, {"minBullets", {4}}},
         "LaunchRozideBulletsSkill.minBullets"},
        {"a charge without its fewest", "LaunchRozozeBulletsSkill", {{"maxBullets", {6}}}, "LaunchRozozeBulletsSkill.minBullets"},
        {"a charge fewer at most than at least", "LaunchRozozeBulletsSkill", {{"maxBullets", {1}}, {"minBullets", {2}}},
         "LaunchRozozeBulletsSkill.minBullets"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        LaunchBulletsWorld w;
        // Everything around the skill stays the same in all cases: a mover, an entity and its
        // centre point. As the accepted cases pass with it, a refusal can only come from the
        // skill's type and fields.
        nlohmann::json j = {{"id", 1},
                            {"name", "Shooter"},
                            {"tag", "Enemy"},
                            {"components",
                             {{{"id", 2}, {"type", "NavMover"}},
                              {{"id", 5}, {"type", "Entity"}, {"fields", {{"centerPoint", {{"ref", 10}}}}}},
                              {{"id", 6}, {"type", c.type}, {"fields", c.fields}}}},
                            {"children", {{{"id", 10}, {"name", "Center"}}}}};
        ExpectTemplateVerdict(w.world, j, "templates/entities/monsters/Shooter.json", c.error);
    }
}

}  // namespace
}  // namespace morvex::test
