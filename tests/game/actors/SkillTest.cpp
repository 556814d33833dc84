// The skill's life cycle on the manual clock: when it may start, what it
// reserves and pays, how each end comes and what it raises.

#include <gtest/gtest.h>

#include "game/actors/Entity.h"
#include "game/ai/EntityPlanner.h"
#include "game/base/Recycler.h"
#include "game/core/RecyclableEntity.h"
#include "game/core/GameManager.h"
#include "tests/game/actors/SkillWorld.h"

namespace morvex::test {
namespace {

// 1/64 is exact in binary floating point, so sums of frames carry no rounding error and the tests
// can step to just before or just after a limit.
constexpr float kFrame = 1.0f / 64;

// The components are added while the caster is still inactive, and activating it wakes them
// together. That is when the skill looks up its entity and planner and binds each resource to the
// gauge it names, so the resource must be in the list before SetActive.
TEST(Skill, TakesItsEntityAndPlannerOnWake) {
    SkillWorld w;
    engine::Object* o = w.Caster(10);
    auto* planner = o->AddComponent<EntityPlanner>();
    auto* skill = o->AddComponent<ProbeSkill>();
    skill->resources.push_back(SkillWorld::Mana(1));
    o->SetActive(true);
    EXPECT_EQ(skill->entity.Get(), w.entity);
    EXPECT_EQ(skill->planner.Get(), planner);
    EXPECT_EQ(skill->resources[0].gauge.Get(), w.mana);
}

TEST(Skill, WalksThroughItsPerformanceStates) {
    SkillWorld w;
    // The numbers drive the steps below: a cooldown of 1 second before the first use, a start
    // delayed by 0.5 seconds, and 3 of 10 mana to pay. A maxDuration of 0 means no time limit, so
    // the skill ends when told to.
    auto* skill = w.Make(10, [](ProbeSkill& s) {
        s.delay = 0.5f;
        s.coolDown = 1;
        s.maxDuration = 0;
        s.resources.push_back(SkillWorld::Mana(3));
    });
    SkillEvents events;
    events.Follow(skill);

    SCOPED_TRACE("idle, cooling down: a skill that never performed waits for the clock to pass coolDown");
    EXPECT_FALSE(skill->CanBePerformed());
    EXPECT_FALSE(skill->Perform(false));
    // The extra frame matters because the clock has to pass the cooldown, not just reach it; the
    // remaining time is then below zero.
    w.StepSeconds(1.0 + kFrame);
    EXPECT_LT(skill->RemainingCooldown(), 0);
    EXPECT_FLOAT_EQ(skill->CoolDownPercent(), 1);

    SCOPED_TRACE("idle, ready -> performing, waiting for the start");
    ASSERT_TRUE(skill->Perform(false));
    EXPECT_TRUE(skill->isPerforming());
    EXPECT_FALSE(skill->interruptible);
    // Until the delay is over the mana is set aside but not spent, and the process has not run.
    EXPECT_EQ(skill->processes, 0);
    EXPECT_FLOAT_EQ(w.mana->Reserved(), 3);

    SCOPED_TRACE("the delayed start: the process runs and pays");
    w.StepSeconds(0.5 + kFrame);
    EXPECT_EQ(skill->processes, 1);
    EXPECT_EQ(events.starts, 1);
    // Paying turns the reservation into a real loss: the amount goes from 10 to 7 and the reserved
    // part returns to 0.
    EXPECT_FLOAT_EQ(w.mana->Amount(), 7);
    EXPECT_FLOAT_EQ(w.mana->Reserved(), 0);
    EXPECT_FALSE(skill->CanBePerformed()) << "not interruptible";

    SCOPED_TRACE("performing, interruptible");
    w.entity->AnimationEvent("InterruptibleEvent");
    EXPECT_TRUE(skill->interruptible);
    // The cooldown does not restart while the skill performs; it is counted from the end, as the
    // full second after EndEvent shows.
    EXPECT_LE(skill->RemainingCooldown(), 0);

    SCOPED_TRACE("any end -> idle, cooling down");
    w.entity->AnimationEvent("EndEvent");
    EXPECT_FALSE(skill->isPerforming());
    EXPECT_EQ(events.dones, 1);
    EXPECT_FLOAT_EQ(skill->RemainingCooldown(), 1);
    EXPECT_FALSE(skill->Perform(false));
    w.StepSeconds(1.0 + kFrame);
    EXPECT_TRUE(skill->CanBePerformed());
    EXPECT_EQ(events.fails, 0);
}

TEST(Skill, RefusalsStillAskTheGaugesWhenStunOrDeathDecides) {
    struct Case {
        const char* name;
        const char* fact;
        bool expected;
    };
    const Case cases[] = {
        {"stunned", Entity::Property::stun, false},
        {"dead", Entity::Property::dead, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SkillWorld w;
        // The gauge starts at 0 and the cost is 3, so the reservation must fail as well.
        // CanBePerformed asks the gauge even though stun or death already decides the answer, and
        // a check that returned early would leave the refusal count at 0.
        auto* skill = w.Make(0, [](ProbeSkill& s) {
            s.coolDown = 0;
            s.resources.push_back(SkillWorld::Mana(3));
        });
        int refusals = 0;
        w.mana->onFailToReserve.Add(nullptr, "count", [&](GaugeManager*) { ++refusals; });
        w.entity->CurrentState().Add(c.fact);
        EXPECT_EQ(skill->CanBePerformed(), c.expected);
        // Read before the Perform below, which may ask the gauge again.
        EXPECT_EQ(refusals, 1) << "the empty gauge was asked all the same";
        SkillEvents events;
        events.Follow(skill);
        EXPECT_FALSE(skill->Perform(false));
        EXPECT_EQ(events.starts + events.dones + events.fails, 0) << "a refusal raises nothing";
    }
}

TEST(Skill, TheCooldownRunsFromTheLastEnd) {
    SkillWorld w;
    auto* skill = w.Make(10, [](ProbeSkill& s) { s.coolDown = 1; });
    SkillEvents events;
    events.Follow(skill);
    w.StepSeconds(2);
    ASSERT_TRUE(skill->CanBePerformed());

    skill->End(true);
    EXPECT_EQ(events.dones, 0) << "an idle end raises nothing";
    EXPECT_FLOAT_EQ(skill->RemainingCooldown(), 1) << "but restarts the cooldown";
    EXPECT_FALSE(skill->Perform(false));

    w.StepSeconds(1.0 + kFrame);
    ASSERT_TRUE(skill->Perform(false));
    // Set by hand in place of the entity's event. Performing an interruptible skill again first
    // stops the running performance, which raises done and restarts the 1 second cooldown, and the
    // new attempt is then refused by that cooldown.
    skill->interruptible = true;
    EXPECT_FALSE(skill->Perform(false)) << "the stop inside Perform restarted the cooldown";
    EXPECT_FALSE(skill->isPerforming());
    EXPECT_EQ(events.dones, 1);

    skill->coolDown = 0;
    EXPECT_FLOAT_EQ(skill->CoolDownPercent(), 1);
    ASSERT_TRUE(skill->Perform(false));
    EXPECT_FALSE(skill->interruptible);
    EXPECT_TRUE(skill->Perform(false)) << "without cooldown a performing skill restarts, interruptible or not";
    EXPECT_TRUE(skill->isPerforming());
    // The two dones are the stop inside the refused Perform and the restart just above. The three
    // starts are the performances that returned true; the refused one adds none.
    EXPECT_EQ(events.dones, 2);
    EXPECT_EQ(events.starts, 3);
}

// The limit is maxDuration divided by the assist scale: 1 / 2 gives 0.5 seconds and 1 / 0.5 gives
// 2. Scales of 0 and below count as 1, which also avoids dividing by zero. A passive skill has no
// limit at all.
TEST(Skill, MaxDurationIsDividedByTheAssistScaleAndSparesPassiveSkills) {
    struct Case {
        const char* name;
        float assist;
        Skill::Type type;
        double interruptedBy;  // 0: never
    };
    const Case cases[] = {
        {"no assist", 1, Skill::Type::Primary, 1},
        {"assist at 2", 2, Skill::Type::Primary, 0.5},
        {"assist at 0.5", 0.5f, Skill::Type::Secondary, 2},
        {"assist at 0 counts as 1", 0, Skill::Type::Primary, 1},
        {"assist below 0 counts as 1", -1, Skill::Type::Primary, 1},
        {"passive", 1, Skill::Type::Passive, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SkillWorld w;
        w.game->assistTimeScale = c.assist;
        auto* skill = w.Make(10, [&](ProbeSkill& s) {
            s.coolDown = 0;
            s.maxDuration = 1;
            s.type = c.type;
        });
        // The result is not asserted because a passive skill is already performing from the
        // spawn's reset; what counts is that the skill performs afterwards.
        skill->Perform(false);
        ASSERT_TRUE(skill->isPerforming());
        // A skill that should run on is watched for 10 seconds, well past its maxDuration of 1.
        const double limit = c.interruptedBy > 0 ? c.interruptedBy : 10;
        // Stops two frames short of the limit, and the next step goes two frames past it, so the
        // interruption must fall inside a window of four frames.
        w.StepSeconds(limit - 2 * kFrame);
        EXPECT_TRUE(skill->isPerforming()) << "still running just before the limit";
        w.StepSeconds(4 * kFrame);
        EXPECT_EQ(skill->isPerforming(), c.interruptedBy == 0);
        // The logged number is the configured maxDuration, not the divided limit: the text says 1
        // second even where the assist scale ended the skill after 0.5 or 2.
        EXPECT_EQ(w.sw.w.log.Contains("(Caster) was interrupted after 1 seconds"), c.interruptedBy > 0);
    }
}

TEST(Skill, AnEndBeforeTheDelayedStartCancelsItAndReturnsTheReservation) {
    SkillWorld w;
    auto* skill = w.Make(10, [](ProbeSkill& s) {
        s.coolDown = 0;
        s.delay = 1;
        s.resources.push_back(SkillWorld::Mana(4));
    });
    SkillEvents events;
    events.Follow(skill);
    ASSERT_TRUE(skill->Perform(false));
    EXPECT_FLOAT_EQ(w.mana->Reserved(), 4);
    w.StepSeconds(0.5);
    skill->Stop();
    EXPECT_FLOAT_EQ(w.mana->Reserved(), 0);
    // Goes well past the moment the delayed start was due, so a start that was not cancelled would
    // show in processes and in the events. Done is still raised, since the skill counted as
    // performing during its delay.
    w.StepSeconds(2);
    EXPECT_EQ(skill->processes, 0);
    EXPECT_EQ(events.starts, 0);
    EXPECT_EQ(events.dones, 1);
    EXPECT_FLOAT_EQ(w.mana->Amount(), 10);
}

TEST(Skill, PaysOncePerPerformance) {
    SkillWorld w;
    auto* skill = w.Make(10, [](ProbeSkill& s) {
        s.coolDown = 0;
        s.payAtStart = false;
        s.resources.push_back(SkillWorld::Mana(3));
    });
    ASSERT_TRUE(skill->Perform(false));
    w.entity->AnimationEvent("UseResourcesEvent");
    w.entity->AnimationEvent("UseResourcesEvent");
    EXPECT_FLOAT_EQ(w.mana->Amount(), 7) << "the second event pays nothing more";
    skill->Stop();
    w.entity->AnimationEvent("UseResourcesEvent");
    EXPECT_FLOAT_EQ(w.mana->Amount(), 7) << "an idle skill does not hear the entity";
}

TEST(Skill, OverBoundsReservesWhatIsLeft) {
    struct Case {
        const char* name;
        bool overBounds;
        bool performs;
        float reserved;
    };
    // The skill costs 10 and the gauge holds 6. Without over bounds it is refused and reserves
    // nothing; with it the skill performs and reserves the 6 that are there.
    const Case cases[] = {{"once-paid", false, false, 0}, {"over bounds", true, true, 6}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SkillWorld w;
        auto* skill = w.Make(6, [&](ProbeSkill& s) {
            s.coolDown = 0;
            // Paying at the start would clear the reservation before it could be read.
            s.payAtStart = false;
            s.resources.push_back(SkillWorld::Mana(10, false, c.overBounds));
        });
        EXPECT_EQ(skill->HasAllResources(), c.performs);
        EXPECT_EQ(skill->Perform(false), c.performs);
        EXPECT_FLOAT_EQ(w.mana->Reserved(), c.reserved);
        // The percentage is 6 / 10 in both rows, since over bounds changes what is allowed and not
        // how full the gauge is.
        EXPECT_FLOAT_EQ(skill->ResourcesFillPercent(), 0.6f);
    }
}

TEST(Skill, ResourcesFillPercentCountsFreeResourcesAsFull) {
    SkillWorld w;
    auto* none = w.Make(5, [](ProbeSkill&) {});
    EXPECT_FLOAT_EQ(none->ResourcesFillPercent(), 1);
    EXPECT_TRUE(none->HasAllResources());
    SkillWorld v;
    auto* mixed = v.Make(5, [](ProbeSkill& s) {
        s.resources.push_back(SkillWorld::Mana(0));
        s.resources.push_back(SkillWorld::Mana(10));
    });
    // The result is the mean over the resources: the free one counts as 1 and the other as 5 / 10,
    // so (1 + 0.5) / 2 = 0.75.
    EXPECT_FLOAT_EQ(mixed->ResourcesFillPercent(), 0.75f);
}

TEST(Skill, DrainsOverTimeFromInsidePerformAndReportsEachExhaustionOnce) {
    SkillWorld w;
    auto* skill = w.Make(10, [](ProbeSkill& s) {
        s.coolDown = 0;
        s.maxDuration = 0;
        // Keeps the skill performing on an empty gauge, so that repeated exhaustion reports would
        // be noticed.
        s.stopWhenExhausted = false;
        s.resources.push_back(SkillWorld::Mana(5, true));
    });
    w.Step();  // the step inside Perform takes the last frame's delta
    ASSERT_TRUE(skill->Perform(false));
    EXPECT_FLOAT_EQ(w.mana->Amount(), 10 - 5 * kFrame);
    w.Step(64);
    EXPECT_FLOAT_EQ(w.mana->Amount(), 10 - 5 - 5 * kFrame) << "5 a second, plus the step inside Perform";
    // About 4.9 mana are left, less than a second's worth at 5 a second, so the gauge runs dry and
    // stays at 0 instead of going negative.
    w.StepSeconds(2);
    EXPECT_FLOAT_EQ(w.mana->Amount(), 0);
    EXPECT_EQ(skill->exhaustions, 1);
    w.StepSeconds(1);
    EXPECT_EQ(skill->exhaustions, 1) << "once per exhaustion";
    EXPECT_TRUE(skill->isPerforming());
    // At 5 a second this single point lasts 0.2 seconds, so the half second that follows is enough
    // to run out again.
    w.mana->SetAmount(1);
    w.StepSeconds(0.5);
    EXPECT_EQ(skill->exhaustions, 2) << "the resource came back and ran out anew";
}

TEST(Skill, TheBaseSkillStopsWhenItsDrainedResourceRunsOut) {
    SkillWorld w;
    auto* skill = w.Make(1, [](ProbeSkill& s) {
        s.coolDown = 0;
        s.maxDuration = 0;
        s.resources.push_back(SkillWorld::Mana(4, true));
    });
    SkillEvents events;
    events.Follow(skill);
    // Gives the clock a frame delta before Perform, whose own drain step is the first of the 16
    // that empty the gauge: 16 * 4 / 64 = 1.
    w.Step();
    ASSERT_TRUE(skill->Perform(false));
    w.Step(15);  // with the step inside Perform: 16 steps of 4 / 64
    EXPECT_FLOAT_EQ(w.mana->Amount(), 0);
    EXPECT_TRUE(skill->isPerforming()) << "stops at the next step";
    w.Step();
    EXPECT_FALSE(skill->isPerforming());
    EXPECT_EQ(skill->exhaustions, 1);
    EXPECT_EQ(events.dones, 1);
}

TEST(Skill, EndsWhenHurtByAnAttackOrWhenTheEntityDies) {
    struct Case {
        const char* name;
        void (*act)(Entity* e);
        bool stops;
    };
    // The first two rows raise the same hurt event with the same amount and differ in the attacked
    // flag alone, so damage without an attack must not end the skill. The events are raised
    // directly, without going through health.
    const Case cases[] = {
        {"hurt without attack", [](Entity* e) { e->onHurtEvent.Invoke(e, 1.0f); }, false},
        {"hurt by an attack",
         [](Entity* e) {
             e->SetAttacked(true);
             e->onHurtEvent.Invoke(e, 1.0f);
         },
         true},
        {"death", [](Entity* e) { e->onDeathEvent.Invoke(e); }, true},
        {"despawn", [](Entity* e) { e->onDespawnEvent.Invoke(e); }, true},
        {"reset", [](Entity* e) { e->Reset(); }, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SkillWorld w;
        auto* skill = w.Make(10, [](ProbeSkill& s) { s.coolDown = 0; });
        SkillEvents events;
        events.Follow(skill);
        ASSERT_TRUE(skill->Perform(false));
        c.act(w.entity);
        EXPECT_EQ(skill->isPerforming(), !c.stops);
        EXPECT_EQ(events.dones, c.stops ? 1 : 0);
    }
}

// A passive skill starts by itself on each reset of its entity and when its settings are copied
// in, and its cooldown of 5 seconds does not hold it back: no time passes in this test.
TEST(Skill, APassiveSkillPerformsAgainOnResetAndOnCopy) {
    SkillWorld w;
    auto* skill = w.Make(10, [](ProbeSkill& s) {
        s.type = Skill::Type::Passive;
        s.coolDown = 5;
    });
    EXPECT_TRUE(skill->isPerforming()) << "the spawn's reset performed it, forced";
    w.entity->Reset();
    EXPECT_TRUE(skill->isPerforming());
    EXPECT_EQ(skill->processes, 2);

    SkillWorld v;
    // This skill is not passive when it is made; it takes the type from the source and must start
    // performing within CopyFrom.
    auto* copy = v.Make(10, [](ProbeSkill& s) { s.coolDown = 5; });
    copy->CopyFrom(*skill);
    EXPECT_TRUE(copy->isPerforming());
    EXPECT_EQ(copy->type, Skill::Type::Passive);
}

TEST(Skill, CopyFromTakesTheSettingsAndNewResourcesBoundToItsOwnGauges) {
    SkillWorld w;
    auto* source = w.Make(10, [](ProbeSkill& s) {
        s.skillName = "Source";
        s.coolDown = 4;
        s.delay = 0.25f;
        s.maxDuration = 7;
        s.powerFactor = 3;
        s.resources.push_back(SkillWorld::Mana(2));
    });
    SkillWorld v;
    auto* skill = v.Make(10, [](ProbeSkill& s) { s.skillName = "Own"; });
    skill->CopyFrom(*source);
    // The name and the power factor stay the skill's own: the source's \"Source\" and 3 are not
    // taken over, while the timings are.
    EXPECT_EQ(skill->skillName, "Own");
    EXPECT_FLOAT_EQ(skill->powerFactor, 1);
    EXPECT_FLOAT_EQ(skill->coolDown, 4);
    EXPECT_FLOAT_EQ(skill->delay, 0.25f);
    EXPECT_FLOAT_EQ(skill->maxDuration, 7);
    ASSERT_EQ(skill->resources.size(), 1u);
    // A copied gauge pointer would make this skill spend the mana of the entity in the other
    // world.
    EXPECT_EQ(skill->resources[0].gauge.Get(), v.mana) << "bound to this entity's gauge";
}

TEST(Skill, EntityCopyFindsEachSkillByTypeAndName) {
    struct Other : Skill {};
    SkillWorld w;
    engine::Object* from = w.Caster(10);
    auto* a = from->AddComponent<ProbeSkill>();
    a->skillName = "A";
    a->coolDown = 11;
    auto* b = from->AddComponent<ProbeSkill>();
    b->skillName = "B";
    b->coolDown = 12;
    from->SetActive(true);
    // Kept now because the next Caster call makes w.entity point at the second entity.
    Entity* source = w.entity;

    engine::Object* to = w.Caster(10);
    // The skills are added in the opposite order to the source's, so matching by position would
    // swap the cooldowns 11 and 12.
    auto* toB = to->AddComponent<ProbeSkill>();
    toB->skillName = "B";
    auto* toA = to->AddComponent<ProbeSkill>();
    toA->skillName = "A";
    auto* other = to->AddComponent<Other>();
    to->SetActive(true);
    EXPECT_EQ(w.entity->GetSkill<ProbeSkill>("A"), toA);
    // An unknown name falls back to the first skill of the type in the order added, here B.
    EXPECT_EQ(w.entity->GetSkill<ProbeSkill>("none"), toB) << "else the first";
    EXPECT_EQ(w.entity->GetSkill<Other>("any"), other) << "the only one";
    // The enabled state is copied along with the settings, to the skill of the same name.
    b->SetEnabled(false);
    w.entity->CopyFrom(*source, false);
    EXPECT_FLOAT_EQ(toA->coolDown, 11);
    EXPECT_FLOAT_EQ(toB->coolDown, 12);
    EXPECT_FALSE(toB->IsEnabled());
    EXPECT_FLOAT_EQ(other->coolDown, 2) << "no template skill of its type";
}

TEST(Skill, KeepsOneSubscriptionPerEntityEventOverPoolCycles) {
    SkillWorld w;
    engine::Object* o = w.Caster(10);
    o->AddComponent<ProbeSkill>();
    auto* pooled = o->AddComponent<RecyclableEntity>();
    pooled->recyclerBinInstancesToPreallocate = 1;
    engine::Object* first = Recycler::Spawn(pooled);
    ASSERT_NE(first, nullptr);
    auto* entity = first->GetComponent<Entity>();
    auto* skill = first->GetComponent<ProbeSkill>();
    ASSERT_NE(skill, nullptr) << "the copy carries the skill";
    auto counts = [entity] {
        return std::vector<int>{entity->onReset.Count(), entity->onDespawnEvent.Count(), entity->onDeathEvent.Count(),
                                entity->onHurtEvent.Count(), entity->onAnimationEvent.Count()};
    };
    // Baseline from the first life. One event subscribed again on each spawn without being
    // released would end 50 higher.
    const std::vector<int> once = counts();
    for (int cycle = 0; cycle < 50; ++cycle) {
        entity->DespawnNoDelay();
        w.Step();
        // The entity and skill pointers above are from the first life, so the final counts mean
        // something only if each cycle reuses that object.
        ASSERT_EQ(Recycler::Spawn(pooled), first) << "the pool hands out the same object";
    }
    EXPECT_EQ(counts(), once);
    // Switching the skill off and on must also bring back exactly one subscription per event,
    // without a pool cycle in between.
    skill->SetEnabled(false);
    skill->SetEnabled(true);
    EXPECT_EQ(counts(), once);
}

}  // namespace
}  // namespace morvex::test
