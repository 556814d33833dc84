// Entity actions and moves: skill use with its race between monsters, moves
// along the graph with the mover's reports, and the two waits.

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/Object.h"
#include "game/actors/GaugeManager.h"
#include "game/ai/EntityPlannerMove.h"
#include "game/ai/EntityWaitActions.h"
#include "game/ai/UseSkillAction.h"
#include "tests/game/ai/EntityActionsWorld.h"

namespace morvex::test {
namespace {

using Names = std::vector<std::string>;

// Adds an action that looks for a skill by the registered name of its class. The default also
// finds a HoldSubSkill, as that class derives from HoldSkill. The name given here becomes the
// nodeName, which the race between monsters goes by.
UseSkillAction* UseHold(engine::Object* on, const std::string& name, const std::string& type = "ActionsTest.HoldSkill") {
    auto* a = on->AddComponent<UseSkillAction>();
    a->nodeName = name;
    a->skillType = type;
    return a;
}

// The choice is made first and its enabled flag is looked at afterwards. With "Second" wanted and
// disabled the result is therefore none, although the first skill is enabled and of the right
// class.
TEST(UseSkillAction, FindsTheSkillByClassSubclassesIncludedThenByName) {
    struct Case {
        const char* name;
        std::string skillName;
        bool disableChosen;
        int expected;  // index into {first, second}, -1 none
    };
    const Case cases[] = {
        {"a name matching the second", "Second", false, 1},
        {"a name matching neither gives the first", "Third", false, 0},
        {"no name gives the first", "", false, 0},
        {"a disabled choice gives none", "Second", true, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ActionsWorld w;
        auto m = w.Spawn("Creeper", 0);
        auto* first = m.entity->GetObject()->AddComponent<HoldSkill>();
        first->skillName = "First";
        auto* second = m.entity->GetObject()->AddComponent<HoldSubSkill>();
        second->skillName = "Second";
        UseSkillAction* use = UseHold(m.entity->GetObject(), "MeleeAttack");
        use->skillName = c.skillName;
        Skill* skills[] = {first, second};
        // For an expected -1 the skill to switch off is the second, index 1, because that is the
        // one the name in that case would choose.
        if (c.disableChosen) skills[c.expected < 0 ? 1 : c.expected]->SetEnabled(false);
        EXPECT_EQ(use->GetSkill(*m.planner), c.expected < 0 ? nullptr : skills[c.expected]);
        // The precondition has to agree with GetSkill, so that an action without a usable skill
        // stays out of the plans.
        EXPECT_EQ(use->CheckProceduralPrecondition(*m.planner), c.expected >= 0);
    }
}

// The hero at waypoint 0 stands 0 units away, under minRange 1, and the skill still starts. At
// waypoint 2 the distance is 2 * 2 = 4, beyond maxRange 2, so the action fails before the skill is
// started.
TEST(UseSkillAction, OnlyMaxRangeIsCheckedWhenPerformingAndARefusedStartFails) {
    struct Case {
        const char* name;
        int heroAt;  // waypoint, 2 units apart
        bool refuse;
        Names reports;
        size_t starts;
    };
    const Case cases[] = {
        {"closer than minRange still performs", 0, false, {}, 1},
        {"out of maxRange fails at once", 2, false, {"aborted MeleeAttack"}, 0},
        {"a refused start fails", 0, true, {"aborted MeleeAttack"}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ActionsWorld w;
        auto m = w.Spawn("Creeper", 0);
        auto hero = w.Spawn("Hero", c.heroAt, "Player");
        m.entity->SetTarget(hero.entity);
        auto* skill = m.entity->GetObject()->AddComponent<HoldSkill>();
        skill->refuse = c.refuse;
        UseSkillAction* use = UseHold(m.entity->GetObject(), "MeleeAttack");
        use->mustBeInTargetRange = true;
        use->minRange = 1;
        use->maxRange = 2;
        // No frame is stepped before the checks, so both the start of the skill and a failure have
        // to happen inside Perform.
        ActionsWorld::PerformAlone(m, *use);
        EXPECT_EQ(m.driver->reports, c.reports);
        EXPECT_EQ(skill->starts.size(), c.starts);
    }
}

// The action listens for the end of its skill and reports it as done. When it is interrupted it
// stops the skill itself, and that end must stay silent, or the planner would hear "done" from an
// action it has just broken off.
TEST(UseSkillAction, ReportsTheSkillsEndAndAnInterruptionStopsTheSkillWithoutAReport) {
    for (bool interrupt : {false, true}) {
        SCOPED_TRACE(interrupt ? "interrupted" : "ended");
        ActionsWorld w;
        auto m = w.Spawn("Creeper", 0);
        auto* skill = m.entity->GetObject()->AddComponent<HoldSkill>();
        UseSkillAction* use = UseHold(m.entity->GetObject(), "MeleeAttack");
        ActionsWorld::PerformAlone(m, *use);
        ASSERT_TRUE(skill->isPerforming());
        if (interrupt)
            EXPECT_TRUE(use->Interrupt(*m.planner));
        else
            skill->Stop();
        EXPECT_FALSE(skill->isPerforming());
        EXPECT_EQ(m.driver->reports, interrupt ? Names{} : Names{"reached"});
    }
}

// A reflex has two lives: as the current action with a running skill, and as a watcher among
// activeReflexes. Clearing the plan ends the first and must leave the second in place.
TEST(UseSkillAction, AReflexPlannedOverEndsItsSkillAndKeepsWatching) {
    ActionsWorld w;
    auto m = w.Spawn("Creeper", 0);
    auto* skill = m.entity->GetObject()->AddComponent<HoldSkill>();
    UseSkillAction* evade = UseHold(m.entity->GetObject(), "Evade");
    evade->isReflex = true;
    evade->StartReflex(*m.planner);
    m.planner->PushAction(evade);
    ASSERT_EQ(m.planner->currentAction.Get(), evade);
    ASSERT_TRUE(skill->isPerforming());
    m.planner->ClearPlan();  // as a new planning does
    EXPECT_FALSE(skill->isPerforming()) << "what the reflex started ends with it";
    // Time for a late report to arrive, in case the skill or the action still had something
    // pending.
    w.StepSeconds(1);
    EXPECT_FALSE(w.Logged("not current action")) << "so nothing reports to the next plan";
    EXPECT_TRUE(m.driver->reports.empty());
    EXPECT_TRUE(std::any_of(m.planner->activeReflexes.begin(), m.planner->activeReflexes.end(),
                            [&](const auto& r) { return r.Get() == evade; }))
        << "still watching";
}

// The game time of each monster's skill start, stepping frames of 1/64 s.
TEST(UseSkillAction, MonstersWantingOneActionAtOnceAreSpacedByTheRaceDelay) {
    ActionsWorld w;
    w.StepSeconds(1);
    std::vector<ActionsWorld::Monster> monsters;
    std::vector<HoldSkill*> skills;
    for (int i = 0; i < 4; ++i) {
        monsters.push_back(w.Spawn("Creeper" + std::to_string(i), 0));
        skills.push_back(monsters.back().entity->GetObject()->AddComponent<HoldSkill>());
    }
    const float t0 = GameManager::time;
    // Every monster has an action of its own, and what they share is the name MeleeAttack. Asking
    // in the same frame they get the slots t0, t0 + 0.25 and t0 + 0.5.
    for (int i = 0; i < 3; ++i) ActionsWorld::PerformAlone(monsters[i], *UseHold(monsters[i].entity->GetObject(), "MeleeAttack"));
    // After 1 s the last slot, t0 + 0.5, lies in the past, so the fourth monster is expected to
    // start at once, at t3.
    w.StepSeconds(1);
    ActionsWorld::PerformAlone(monsters[3], *UseHold(monsters[3].entity->GetObject(), "MeleeAttack"));
    const float t3 = GameManager::time;
    const float expected[] = {t0, t0 + 0.25f, t0 + 0.5f, t3};
    for (int i = 0; i < 4; ++i) {
        ASSERT_EQ(skills[i]->starts.size(), 1u) << i;
        // A wait ends on a frame, so a start may come up to one frame of 1/64 s late; the rest of
        // the tolerance is for rounding.
        EXPECT_NEAR(skills[i]->starts[0], expected[i], 1.0 / 64 + 1e-4) << i;
    }
}

// The slot goes by the node's name, not by the action object or the class of its skill. At half
// speed the 0.25 s between two starts take 0.5 s of stepped time, so nothing happens at 0.4 s and
// the second skill has started by 0.6 s.
TEST(UseSkillAction, DifferentActionsOfOneNameShareASlotAndWaitsFollowTheGameTimeScale) {
    ActionsWorld w;
    w.StepSeconds(1);
    w.game->SetTimeScale(0.5f);
    auto a = w.Spawn("Spitter", 0), b = w.Spawn("Constrainer", 0);
    auto* small = a.entity->GetObject()->AddComponent<HoldSkill>();
    auto* constrainer = b.entity->GetObject()->AddComponent<HoldSubSkill>();
    ActionsWorld::PerformAlone(a, *UseHold(a.entity->GetObject(), "LaunchBullets"));
    ActionsWorld::PerformAlone(b, *UseHold(b.entity->GetObject(), "LaunchBullets", "ActionsTest.HoldSubSkill"));
    EXPECT_EQ(small->starts.size(), 1u);
    EXPECT_TRUE(constrainer->starts.empty()) << "same name, same slot";
    w.StepSeconds(0.4);  // 0.2 s of game time
    EXPECT_TRUE(constrainer->starts.empty()) << "the wait is counted in game time";
    w.StepSeconds(0.2);
    ASSERT_EQ(constrainer->starts.size(), 1u);
    // A stepped frame of 1/64 s moves the game time by half of that, hence the smaller tolerance.
    EXPECT_NEAR(constrainer->starts[0] - small->starts[0], 0.25f, 0.5 / 64 + 1e-4);
}

// One action node is performed by three planners at once, so a wait has to be kept for each
// planner and not in the node. A starts at once, B and C wait for their slots, and ending B's wait
// must not end C's.
TEST(UseSkillAction, AnInterruptionStopsOnlyThatMonstersRaceWait) {
    ActionsWorld w;
    w.StepSeconds(1);
    auto a = w.Spawn("A", 0), b = w.Spawn("B", 0), c = w.Spawn("C", 0);
    HoldSkill* skills[] = {a.entity->GetObject()->AddComponent<HoldSkill>(), b.entity->GetObject()->AddComponent<HoldSkill>(),
                           c.entity->GetObject()->AddComponent<HoldSkill>()};
    UseSkillAction* shared = UseHold(a.entity->GetObject(), "MeleeAttack");
    for (auto* m : {&a, &b, &c}) ActionsWorld::PerformAlone(*m, *shared);
    // B is still in its wait of 0.25 s here, as no frame has been stepped since the three asked.
    b.planner->InterruptCurrentAction();
    w.StepSeconds(1);
    EXPECT_EQ(skills[0]->starts.size(), 1u);
    EXPECT_TRUE(skills[1]->starts.empty());
    EXPECT_EQ(skills[2]->starts.size(), 1u);
}

// ---------------------------------------------------------------------------
// moves

struct MoveWorld : ActionsWorld {
    // Members are initialised in this order, and melee and walk are added to the creeper's object,
    // so creeper has to stand before them. The two start at waypoints 0 and 5, which is 10 units
    // apart.
    ActionsWorld::Monster creeper = Spawn("Creeper", 0);
    ActionsWorld::Monster hero = Spawn("Hero", 5, "Player");
    UseSkillAction* melee = UseHold(creeper.entity->GetObject(), "MeleeAttack");
    WalkAction* walk = creeper.entity->GetObject()->AddComponent<WalkAction>();
    // Counts each path report of the creeper's mover, so a test can see whether a new path was
    // asked for.
    int paths = 0;

    MoveWorld() {
        creeper.entity->SetTarget(hero.entity);
        creeper.entity->GetObject()->AddComponent<HoldSkill>();
        melee->mustBeInTargetRange = true;
        melee->minRange = 0.5f;
        melee->maxRange = 1;
        creeper.planner->moves->emplace_back(walk);
        creeper.entity->mover->onNewPathCalculatedEvent.Add(nullptr, "test", [this](NavMover*, bool) { ++paths; });
        Step();
    }
    // Asks walk for the node that takes the creeper into melee's range. The result can be null
    // when the move can't serve, which is why a test that depends on it checks first.
    PlannerMove* GoTo() { return walk->AsGoToNode(*creeper.planner, *melee); }
    // The straight distance between the two, not the length of the way along the graph.
    float Gap() const {
        return glm::distance(creeper.entity->GetTransform().Position(), hero.entity->GetTransform().Position());
    }
};

// The target moves from waypoint 5 towards 3 at speed 1 while the creeper follows at 4, so the
// path has to be kept up with a goal that changes on the way.
TEST(EntityPlannerMove, AGoToNodeReachesAWalkingTargetAndReportsDone) {
    MoveWorld w;
    w.hero.entity->mover->baseSpeed = 1;
    w.hero.entity->mover->GoTo(w.points[3]->GetObject());
    PlannerMove* goTo = w.GoTo();
    ASSERT_NE(goTo, nullptr);
    ActionsWorld::PerformAlone(w.creeper, *goTo);
    // Ends with the first report of any kind, and after 640 frames, 10 s, at the latest, so a move
    // that doesn't arrive fails the test and doesn't hang it.
    for (int i = 0; i < 64 * 10 && w.creeper.driver->reports.empty(); ++i) w.Step();
    EXPECT_EQ(w.creeper.driver->reports, Names{"reached"});
    EXPECT_LT(w.Gap(), 4.f) << "from 10 units apart";
    EXPECT_FALSE(w.Logged("Force terminate mover"));
}

// The mover goes on by itself and may report after the planner has dropped the node. The node has
// to notice that it is no longer current, stop the mover and its own retry, and report nothing, as
// the planner may be busy with another action.
TEST(EntityPlannerMove, AStaleMoverReportOnlyStopsTheMovement) {
    MoveWorld w;
    PlannerMove* goTo = w.GoTo();
    ActionsWorld::PerformAlone(w.creeper, *goTo);
    w.Step(8);
    w.creeper.planner->currentAction.Reset(nullptr);  // the planner moved on
    w.creeper.entity->mover->SendNewPathCalculatedEvent(true);
    EXPECT_TRUE(w.Logged("Force terminate mover"));
    EXPECT_TRUE(w.creeper.driver->reports.empty());
    // Read after the report sent by hand, so that this one doesn't count as a retry.
    const int paths = w.paths;
    // Long enough for a retry that comes every second to show up several times if it were still
    // running.
    w.StepSeconds(3);
    EXPECT_EQ(w.paths, paths) << "the retry stopped with it";
    EXPECT_TRUE(w.creeper.driver->reports.empty());
}

TEST(EntityPlannerMove, NoPathOrNoTargetFails) {
    for (bool noTarget : {false, true}) {
        SCOPED_TRACE(noTarget ? "no target" : "no path");
        MoveWorld w;
        if (noTarget) {
            w.creeper.entity->SetTarget(nullptr);
        } else {
            // The island belongs to the map but is joined to no waypoint: the hero is there as a
            // target, and yet no way leads to it.
            engine::Object* island = w.world.CreateChild(*w.map->GetObject(), "Island");
            island->GetTransform().SetLocalPosition({0, 10, 0});
            auto* p = island->AddComponent<NavPoint>();
            w.hero.entity->mover->TeleportToWaypoint(p);
        }
        ActionsWorld::PerformAlone(w.creeper, *w.GoTo());
        EXPECT_EQ(w.creeper.driver->reports.size(), 1u);
        // EXPECT_EQ lets the test run on after a failure, so the empty case is checked before
        // reports[0] is read. rfind at position 0 tests whether the text begins with "aborted".
        EXPECT_TRUE(w.creeper.driver->reports.empty() || w.creeper.driver->reports[0].rfind("aborted", 0) == 0);
        // Tells the two failures apart: without a target no path is searched, so the message must
        // be missing then.
        EXPECT_EQ(w.Logged("Failed to find path"), !noTarget);
        EXPECT_FALSE(w.creeper.entity->mover->IsMoving());
    }
}

// The first retry falls due 1 s after the start. At 0.9 s there is still one path, at 1.1 s there
// are two. That retry sets the creeper moving again, so the following 3 s add none.
TEST(EntityPlannerMove, AsksAgainForAPathEverySecondWhileStandingStill) {
    MoveWorld w;
    ActionsWorld::PerformAlone(w.creeper, *w.GoTo());
    ASSERT_EQ(w.paths, 1);
    w.creeper.entity->mover->SetMoving(false);
    w.StepSeconds(0.9);
    EXPECT_EQ(w.paths, 1);
    w.StepSeconds(0.2);
    EXPECT_EQ(w.paths, 2) << "one retry after 1 s";
    w.StepSeconds(3);
    EXPECT_EQ(w.paths, 2) << "moving again: the retries end";
}

// The melee attack needs a go-to node in front of it. With Locked true the move offers none, so
// the attack can't be placed and the goal fails; with Locked false the same setup gives a plan.
TEST(EntityPlannerMove, LockedKeepsEveryMoveOutOfPlans) {
    for (bool locked : {false, true}) {
        SCOPED_TRACE(locked ? "locked" : "free");
        MoveWorld w;
        w.melee->effects = Facts({{"HitEnemy", true}});
        w.creeper.planner->actions->emplace_back(w.melee);
        auto* goal = w.creeper.entity->GetObject()->AddComponent<PlannerGoal>();
        goal->nodeName = "KillEnemy";
        goal->effects = Facts({{"HitEnemy", true}});
        w.creeper.planner->goals->emplace_back(goal);
        // The facts are set before planning because the moves are judged by them during the
        // search.
        w.creeper.driver->facts = Facts({{"Locked", locked}});
        w.creeper.planner->CalculateNewPlan();
        EXPECT_EQ(w.creeper.driver->reports, Names{locked ? "failed KillEnemy" : "found KillEnemy"});
    }
}

// ---------------------------------------------------------------------------
// waits

TEST(WaitForResourceAction, WaitsForTheGaugeOfItsResourceOnTheEntity) {
    // after0 holds the reports right after Perform, after12 those after 12 s. That span has to be
    // longer than the action's maxWaitTime, or the gauge that is never refilled would show no
    // failure yet.
    struct Case {
        const char* name;
        std::string gauge;
        float amount;
        double refillAt;  // < 0: never
        Names after0, after12;
    };
    const Case cases[] = {
        {"already enough: done at once", "Health", 1, -1, {"reached"}, {"reached"}},
        {"refilled at 2 s", "Health", 0.5f, 2, {}, {"reached"}},
        {"never refilled: fails after maxWaitTime", "Health", 0.5f, -1, {}, {"aborted WaitForResource:Health"}},
        {"no such gauge: fails at once", "Mana", 1, -1, {"aborted WaitForResource:Mana"}, {"aborted WaitForResource:Mana"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ActionsWorld w;
        auto m = w.Spawn("Creeper", 0);
        GaugeManager* health = m.entity->GetGauge("Health");
        ASSERT_NE(health, nullptr);
        health->amount = c.amount;
        auto* wait = m.entity->GetObject()->AddComponent<WaitForResourceAction>();
        wait->resource = SkillResource(c.gauge, 1);
        // Init builds the nodeName from the resource, so it has to come after the resource is set.
        // Reports use this name, as in "aborted WaitForResource:Mana".
        wait->Init(*m.planner);
        EXPECT_EQ(wait->nodeName, "WaitForResource:" + c.gauge);
        ActionsWorld::PerformAlone(m, *wait);
        EXPECT_EQ(m.driver->reports, c.after0);
        for (double t = 0; t < 12; t += 1.0 / 64) {
            // Steps of 1/64 add up without rounding error, so t meets 2 exactly once, after 128
            // frames; the small tolerance is just a guard for the comparison.
            if (c.refillAt >= 0 && std::abs(t - c.refillAt) < 1e-6) health->amount = 1;
            w.Step();
        }
        EXPECT_EQ(m.driver->reports, c.after12);
    }
}

// Both monsters perform the same node, so each wait has to belong to its planner. Interrupting A
// must end A's wait and leave B's running.
TEST(WaitForResourceAction, OneMonstersInterruptionLeavesAnotherWaiting) {
    ActionsWorld w;
    auto a = w.Spawn("A", 0), b = w.Spawn("B", 0);
    auto* wait = a.entity->GetObject()->AddComponent<WaitForResourceAction>();
    wait->resource = SkillResource("Health", 1);
    for (auto* m : {&a, &b}) {
        m->entity->GetGauge("Health")->amount = 0.5f;
        ActionsWorld::PerformAlone(*m, *wait);
    }
    a.planner->InterruptCurrentAction();
    b.entity->GetGauge("Health")->amount = 1;
    // A's gauge is filled as well, so a wait that had survived the interruption would report
    // "reached" and be caught below.
    a.entity->GetGauge("Health")->amount = 1;
    w.StepSeconds(1);
    EXPECT_TRUE(a.driver->reports.empty());
    EXPECT_EQ(b.driver->reports, Names{"reached"});
}

// Nothing but the event named EndEvent ends the wait: neither time nor another event does, so a
// monster whose animation sends no such event stays in this action until it is interrupted.
TEST(WaitForAnimationEndAction, OnlyEndEventCompletesIt) {
    ActionsWorld w;
    auto m = w.Spawn("Creeper", 0);
    auto* wait = m.entity->GetObject()->AddComponent<WaitForAnimationEndAction>();
    EXPECT_TRUE(wait->temporary);
    ActionsWorld::PerformAlone(m, *wait);
    m.entity->AnimationEvent("UseResourcesEvent");
    w.StepSeconds(30);
    EXPECT_TRUE(m.driver->reports.empty()) << "no time limit, other events ignored";
    m.entity->AnimationEvent("EndEvent");
    EXPECT_EQ(m.driver->reports, Names{"reached"});
    // The action is over by now, so a second event must not produce a second report.
    m.entity->AnimationEvent("EndEvent");
    EXPECT_EQ(m.driver->reports, Names{"reached"}) << "listened to once";
}

}  // namespace
}  // namespace morvex::test
