// The bot drivers: goal choice with failed goals, retries, the game state,
// the entity's life events, and monsters sharing a template's lists.

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/Random.h"
#include "game/actors/EntityVariant.h"
#include "game/ai/BotController.h"
#include "game/ai/EntityController.h"
#include "game/ai/EntityPlanner.h"
#include "game/core/RecyclableEntity.h"
#include "tests/game/actors/EntityWorld.h"
#include "tests/game/ai/PlannerWorld.h"

namespace morvex::test {
namespace {

using Names = std::vector<std::string>;

// Records the goal of every planning.
class RecordingEntityController : public EntityController {
public:
    // Holds one entry for each call of NextGoal, "none" included, so a test can compare the whole
    // sequence of plannings and not just the last choice.
    Names chosen;
    // Lets EntityController choose first and passes its answer on unchanged, so that recording
    // does not affect the choice. A null goal means nothing could be chosen; it has no nodeName to
    // read and is therefore noted as "none".
    PlannerGoal* NextGoal() override {
        PlannerGoal* goal = EntityController::NextGoal();
        chosen.push_back(goal ? goal->nodeName : "none");
        return goal;
    }
    static void Describe(engine::TypeBuilder<RecordingEntityController>& t) { t.Base<EntityController>(); }
};

// One monster as a spawn point leaves it: spawned, then its driver enabled.
struct BotWorld : EntityWorld {
    Entity* monster = nullptr;
    EntityPlanner* planner = nullptr;
    RecordingEntityController* driver = nullptr;
    // Raised by the listener that Monster adds, so in a world with two monsters it counts the
    // plannings of both together.
    int plannings = 0;

    BotWorld() {
        RegisterPlannerTestTypes();
        engine::RegisterType<RecordingEntityController>("PlannerTest.RecordingEntityController");
        monster = Monster("Monster", planner, driver);
    }

    // Makes a further monster and hands its planner and driver back through p and d. The
    // constructor uses it for the fields of this world; a test with a second monster passes its
    // own pointers.
    Entity* Monster(const std::string& name, EntityPlanner*& p, RecordingEntityController*& d) {
        Entity* e = Make(name, false);
        engine::Object* o = e->GetObject();
        o->AddComponent<RecyclableEntity>()->hideIfNotSpawned = false;  // a scene object, no pool
        o->AddComponent<EntityVariant>();
        p = o->AddComponent<EntityPlanner>();
        d = o->AddComponent<RecordingEntityController>();
        d->immediatPlanning = true;
        // The driver is switched off before the object is activated and spawned, so a test can
        // first fill the planner's lists and then start the driver with SetEnabled(true).
        d->SetEnabled(false);
        o->SetActive(true);
        e->Reset();
        e->Spawn();
        p->onNewPlanInitEvent.Add(nullptr, name, [this](GoapPlanner*) { ++plannings; });
        return e;
    }
    // Puts the goal on this world's first monster. With wanted left empty there is nothing to
    // bring about, so such a goal is reached at once; with pre left empty it applies in any state.
    PlannerGoal* Goal(const std::string& name, WorldState wanted, float priority, WorldState pre = {}) {
        auto* g = monster->GetObject()->AddComponent<PlannerGoal>();
        g->nodeName = name;
        g->preconditions = pre;
        g->effects = wanted;
        g->priority = priority;
        planner->goals->emplace_back(g);
        return g;
    }
    // A long action: it never reports done by itself.
    CountingAction* Work(const std::string& brings = "Done") {
        auto* a = monster->GetObject()->AddComponent<CountingAction>();
        a->nodeName = "Work";
        // By default this brings Done, the very fact that the goal in Performing wants, which
        // makes Work the one step in front of that goal.
        a->effects = Facts({{brings, true}});
        a->autoDone = false;
        planner->actions->emplace_back(a);
        return a;
    }
    // Enabled with a goal whose plan is performing Work.
    CountingAction* Performing() {
        // Action and goal have to be in the lists before the driver is enabled, because the Step
        // that follows already plans and performs with what it finds there.
        CountingAction* work = Work();
        Goal("Do", Facts({{"Done", true}}), 1);
        driver->SetEnabled(true);
        Step();
        // Callers count from this first run: a later performs of 2 means exactly one run under a
        // new plan.
        EXPECT_EQ(work->performs, 1);
        return work;
    }
};

// A with 80 beats B with 1, but fails because its wanted fact can't be reached. At the retry A is
// passed over once and B is taken; B wants nothing, so it is reached at once and the next planning
// may take A again.
TEST(BotController, AFailedGoalYieldsItsTurnOnceThenIsChosenAgain) {
    BotWorld w;
    w.Goal("A", Facts({{"Treasure", true}}), 80);  // nothing brings Treasure
    w.Goal("B", {}, 1);
    w.driver->SetEnabled(true);
    w.Step();
    EXPECT_EQ(w.driver->chosen, Names{"A"});
    ASSERT_EQ(w.driver->FailedGoals().size(), 1u);
    w.StepSeconds(0.45);
    EXPECT_EQ(w.plannings, 1) << "the retry comes 0.5 s later";
    // 0.45 + 0.15 = 0.6 s, which covers the retry at 0.5 s and also the planning that follows when
    // B is reached.
    w.StepSeconds(0.15);
    EXPECT_EQ(w.driver->chosen, (Names{"A", "B", "A"})) << "B reached, the idle entity plans again: A";
    // One entry and not two: A's first failure had left the list before A could be chosen again,
    // and this is its second.
    EXPECT_EQ(w.driver->FailedGoals().size(), 1u);
}

// A failed goal is passed over while it is on the list, and finding no goal counts as a failure
// too. The list grows to A, then none and A, then a third entry; 3 is more than the two goals, so
// it is emptied and the fourth planning can take A again.
TEST(BotController, TheOnlyApplyingGoalFailedGivesNoGoalUntilTheFailuresOutgrowTheGoals) {
    BotWorld w;
    PlannerGoal* a = w.Goal("A", Facts({{"Treasure", true}}), 1);
    // C can't be chosen, yet it counts as one of the planner's goals, so the list may hold two
    // failures before it is emptied.
    w.Goal("C", {}, 1, Facts({{"Hungry", true}}));  // never applies
    w.driver->SetEnabled(true);
    w.Step();
    w.StepSeconds(0.55);  // each retry: 0.5 s, then the planning frame
    EXPECT_EQ(w.driver->chosen, (Names{"A", "none"}));
    ASSERT_EQ(w.driver->FailedGoals().size(), 2u);
    // The newest failure stands at the front, so the later "none" has index 0 and A has moved to
    // index 1.
    EXPECT_EQ(w.driver->FailedGoals()[0].Get(), nullptr) << "the failure of no goal";
    EXPECT_EQ(w.driver->FailedGoals()[1].Get(), a) << "A stays failed";
    w.StepSeconds(0.55);  // each retry: 0.5 s, then the planning frame
    EXPECT_EQ(w.driver->chosen.back(), "none");
    EXPECT_TRUE(w.driver->FailedGoals().empty()) << "three failures for two goals: forgotten";
    w.StepSeconds(0.55);  // each retry: 0.5 s, then the planning frame
    EXPECT_EQ(w.driver->chosen, (Names{"A", "none", "none", "A"}));
}

TEST(BotController, NoApplicableGoalLogsAndRetriesEveryHalfSecond) {
    BotWorld w;
    w.Goal("C", {}, 1, Facts({{"Hungry", true}}));
    w.driver->SetEnabled(true);
    // 1.1 s takes in the retries at 0.5 and 1 s and ends well before the next one at 1.5 s.
    w.StepSeconds(1.1);
    EXPECT_EQ(w.plannings, 3) << "at 0, 0.5 and 1 s";
    int lines = 0;
    // The comparison adds 1 for a matching line and 0 for another, so unrelated log lines don't
    // disturb the count.
    for (const auto& line : w.sw.w.log.Lines()) lines += line.text == "No goals can be executed!";
    EXPECT_EQ(lines, 3);
}

TEST(BotController, WorldStateIsTheEntitysFactsWithOneStableId) {
    // The id is drawn at random, so the range is checked for several seeds.
    for (uint64_t seed : {1u, 2u, 3u, 99u}) {
        BotWorld w;
        engine::Random::Global().Seed(seed);
        // An id of 0 counts as not yet given: the first WorldState call replaces it with a drawn
        // one, and the second call has to leave that one alone.
        w.monster->currentState.id = 0;
        WorldState& first = w.driver->WorldState();
        WorldState& second = w.driver->WorldState();
        // The addresses are compared, not the contents: the driver must hand out the entity's own
        // state, or facts changed on the entity would not reach the planner.
        EXPECT_EQ(&first, &w.monster->currentState);
        EXPECT_EQ(&first, &second);
        EXPECT_EQ(first.id, second.id);
        EXPECT_GE(first.id, 100000);
        EXPECT_LT(first.id, 9999999);
    }
}

TEST(EntityController, StateRequestsStopThePlanExceptWhilePaused) {
    struct Case {
        const char* name;
        bool paused;
        GameState request;
        bool stopped;
    };
    const Case cases[] = {{"Menu requested in play", false, GameState::Menu, true},
                          {"Pause requested in play", false, GameState::Pause, true},
                          {"Pause requested while paused", true, GameState::Pause, false}};
    for (const Case& c : cases) {
        BotWorld w;
        CountingAction* work = w.Performing();
        // The pause begins when Work is already running. As this case expects no forced interrupt
        // at all, the pause itself must leave the plan alone too.
        if (c.paused) w.game->PauseGame(true);
        w.game->SetState(c.request);
        // No frame is stepped after SetState, so the plan has to be gone by the time the request
        // returns.
        EXPECT_EQ(!w.planner->HasAPlan(), c.stopped) << c.name;
        EXPECT_EQ(work->forcedInterrupts, c.stopped ? 1 : 0) << c.name;
    }
}

// A death is handled in two parts. Inside Die the running action is interrupted and calculatePlan
// is set; the planning itself waits for the next frame, so it doesn't run in the middle of the
// death.
TEST(BotController, TheTargetDyingInterruptsThePlanAndPlansInTheNextFrame) {
    BotWorld w;
    Entity* hero = w.Spawned("Hero", "Player");
    w.monster->SetTarget(hero);
    CountingAction* work = w.Performing();
    // Read after Performing, whose own planning is already counted, so that before + 1 below means
    // one new planning.
    const int before = w.plannings;
    hero->Die(false);
    EXPECT_GE(work->forcedInterrupts, 1);
    EXPECT_TRUE(w.driver->calculatePlan);
    EXPECT_EQ(w.plannings, before) << "not inside the death";
    w.Step();
    EXPECT_EQ(w.plannings, before + 1);
    EXPECT_EQ(work->performs, 2) << "the new plan runs at once";
}

// The interruption comes in both states, but calculatePlan is set in Play alone; in Menu the
// monster is left without a request for a new plan.
TEST(BotController, AVariantChangeInterruptsAndPlansAgainOnlyInPlay) {
    struct Case {
        const char* name;
        GameState state;
        bool plans;
    };
    const Case cases[] = {{"in Play", GameState::Play, true}, {"in Menu", GameState::Menu, false}};
    for (const Case& c : cases) {
        BotWorld w;
        w.driver->waitForPlayMode = false;  // the plan outlives the state change
        CountingAction* work = w.Performing();
        w.game->SetState(c.state);
        // Stops the case if the state change has already ended the plan; otherwise the interrupt
        // counted below might not come from the variant.
        ASSERT_TRUE(w.planner->IsPerforming()) << c.name;
        auto* variant = w.monster->GetObject()->GetComponent<EntityVariant>();
        // The event is raised by hand with the monster as its argument; no variant is applied
        // here, so what follows comes from the listeners alone.
        variant->onVariantChanged.Invoke(variant, w.monster);
        EXPECT_EQ(work->forcedInterrupts, 1) << c.name;
        EXPECT_EQ(w.driver->calculatePlan, c.plans) << c.name;
    }
}

// Entering Play doesn't plan directly. One frame commits the state and schedules a resume, the
// next runs the resume, which sets calculatePlan if the state is Play, and a third makes the plan.
// A vetoed entry therefore ends at the resume without any planning.
TEST(EntityController, LeavingPlayStopsAndReenteringResumesAMomentLaterUnlessVetoed) {
    BotWorld w;
    CountingAction* work = w.Performing();
    bool veto = true;
    // The listener holds veto by reference, so setting it to false further down lets the pending
    // change through without removing the listener.
    w.game->onTryStateChange.Add(nullptr, "veto", [&](GameState s) {
        if (veto && s == GameState::Play) w.game->PreventStateChange();
    });
    w.game->SetState(GameState::Menu);
    EXPECT_FALSE(w.planner->HasAPlan());
    // A few frames let whatever was still under way after leaving Play run out, so that stopped is
    // a steady number to compare with.
    w.Step(4);
    const int stopped = w.plannings;

    w.game->SetState(GameState::Play);  // vetoed, retried at the end of every frame
    w.Step(10);
    EXPECT_EQ(w.game->state(), GameState::Menu);
    EXPECT_EQ(w.plannings, stopped) << "each resume finds the state still not Play";
    EXPECT_FALSE(w.driver->calculatePlan);

    veto = false;
    w.Step();  // the retry commits Play and schedules the resume
    EXPECT_EQ(w.game->state(), GameState::Play);
    EXPECT_EQ(w.plannings, stopped);
    w.Step();  // 0.001 s later: the resume asks for a planning
    EXPECT_TRUE(w.driver->calculatePlan);
    EXPECT_EQ(w.plannings, stopped) << "asked for, made in the next frame";
    w.Step();
    EXPECT_EQ(w.plannings, stopped + 1);
    EXPECT_EQ(work->performs, 2);
}

// Both planners import the same lists and so share the nodes in them, but the go-to node that
// leads to Hit has to be made on each monster's own object. If it were shared or placed on the
// template, one monster's planning could take it from the other.
TEST(BotController, TwoMonstersSharingATemplatesListsKeepTheirOwnGoToNodes) {
    BotWorld w;
    EntityPlanner* planner2 = nullptr;
    RecordingEntityController* driver2 = nullptr;
    Entity* monster2 = w.Monster("Monster2", planner2, driver2);

    // The variant template, under an inactive container as variants keep theirs.
    engine::Object* container = w.world.CreateObject("Variants Container");
    container->SetActive(false);
    engine::Object* model = w.world.CreateChild(*container, "Swarmer");
    auto* templatePlanner = model->AddComponent<EntityPlanner>();
    engine::Object* target = w.world.CreateObject("Target");
    target->GetTransform().SetPosition({5, 0, 0});
    auto* walk = model->AddComponent<PlannerMove>();
    walk->nodeName = "Walk";
    auto* hit = model->AddComponent<CountingAction>();
    hit->nodeName = "Hit";
    hit->effects = Facts({{"HitEnemy", true}});
    // This is what makes a go-to node necessary: without it Hit could stand in a plan alone and no
    // temporary node would be made.
    hit->mustBeInTargetRange = true;
    hit->target = target;
    hit->autoDone = false;
    auto* kill = model->AddComponent<PlannerGoal>();
    kill->nodeName = "Kill";
    kill->effects = Facts({{"HitEnemy", true}});
    templatePlanner->moves->emplace_back(walk);
    templatePlanner->actions->emplace_back(hit);
    templatePlanner->goals->emplace_back(kill);
    w.planner->ImportActionsAndGoalsFrom(*templatePlanner);
    planner2->ImportActionsAndGoalsFrom(*templatePlanner);
    EXPECT_NE(&w.planner->temporaries, &planner2->temporaries);

    // One frame: both plan, as a wave entering play makes them.
    w.driver->SetEnabled(true);
    driver2->SetEnabled(true);
    w.Step();
    ASSERT_EQ(w.driver->chosen, Names{"Kill"}) << "the template's goal counts by its own active flag";
    ASSERT_EQ(driver2->chosen, Names{"Kill"});
    // There is a single Hit node for both plans, so its counter adds up one run of each monster.
    EXPECT_EQ(hit->performs, 2) << "each monster went to the target and hits";
    ASSERT_EQ(w.planner->temporaries.size(), 1u);
    // The Ref becomes empty when its node is destroyed, which is how the end of the test can tell
    // whether the node has survived.
    engine::Ref<PlannerNode> mine = w.planner->temporaries[0];
    EXPECT_EQ(mine->GetObject(), w.monster->GetObject());
    ASSERT_EQ(planner2->temporaries.size(), 1u);
    EXPECT_EQ(planner2->temporaries[0]->GetObject(), monster2->GetObject());
    EXPECT_TRUE(model->GetComponents<PlannerMove>().size() == 1u) << "nothing made on the template";

    // The second monster plans again: the first one's spare go-to node stays.
    planner2->CalculateNewPlan();
    // Destroyed components go at the end of a frame, so the check needs this Step; before it, even
    // a node marked for destruction would still be there.
    w.Step();
    EXPECT_TRUE(mine) << "not destroyed by another monster's planning";
    EXPECT_EQ(w.planner->temporaries.size(), 1u);
}

}  // namespace
}  // namespace morvex::test
