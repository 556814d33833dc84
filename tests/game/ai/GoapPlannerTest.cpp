// The planning cycle on a small fixture: goal ranking, plans, delays,
// reflexes and the reports that reach the driver.

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/content/Instantiate.h"
#include "engine/core/Random.h"
#include "game/actors/Damage.h"
#include "game/actors/Entity.h"
#include "game/ai/EntityPlanner.h"
#include "tests/game/actors/EntityWorld.h"
#include "tests/game/ai/PlannerWorld.h"

namespace morvex::test {
namespace {

using Names = std::vector<std::string>;

// The queue gives out the lowest value first, and a higher priority means a lower value. Low ends
// up between 98.5 and 99, which fits 100 - 1 less a random part of up to 0.5, far behind High with
// its 80.
TEST(GoapPlanner, AHighPriorityGoalAlwaysLeavesTheQueueFirstAndAGoalThatDoesNotApplyIsNotQueued) {
    PlannerWorld p;
    p.Goal("Low", {}, {}, 1)->randomRange = 0.5f;
    p.Goal("High", {}, {}, 80);
    // With its 1000 this goal would win every time if the queue took it before looking at its
    // preconditions.
    p.Goal("Hungry", Facts({{"Hungry", true}}), {}, 1000);
    // The ranking has a random part, so one seed would prove little; the order has to hold for all
    // 40.
    for (int seed = 1; seed <= 40; ++seed) {
        engine::Random::Global().Seed(static_cast<uint64_t>(seed));
        p.planner->CalculateNewPlan();
        ASSERT_EQ(p.driver->chosen.back(), "High") << "seed " << seed;
        ASSERT_EQ(p.planner->queuedGoals.Count(), 1) << "Low stays queued; Hungry never was";
        EXPECT_GE(p.planner->queuedGoals.NextPriority(), 98.5f);
        EXPECT_LE(p.planner->queuedGoals.NextPriority(), 99.f);
    }
}

// The facts are compared with the goal before any action is considered. Fed is already true, so
// Cook, which would bring it, is not needed and the plan consists of the goal alone.
TEST(GoapPlanner, AGoalAlreadySatisfiedIsReachedAsSoonAsThePlanIsPerformed) {
    PlannerWorld p;
    p.driver->facts.Add("Fed");
    p.Goal("Eat", {}, Facts({{"Fed", true}}));
    p.Action("Cook", {}, Facts({{"Fed", true}}));
    ASSERT_TRUE(p.planner->CalculateNewPlan());
    EXPECT_EQ(p.PlanNames(), Names{"Eat"}) << "the goal follows the start node directly";
    EXPECT_EQ(p.driver->reports, Names{"found Eat"});
    ASSERT_TRUE(p.planner->PerformPlan());
    // No frame is stepped: a plan without actions reports its end from within PerformPlan and is
    // then dropped.
    EXPECT_EQ(p.driver->reports, (Names{"found Eat", "reached"}));
    EXPECT_FALSE(p.planner->IsPerforming());
    EXPECT_FALSE(p.planner->HasAPlan());
}

// Hit may not follow the start node directly because it has to be in range first. The planner
// makes a node named InRange:Hit from one of the moves and puts it in front, so the plan has three
// entries.
TEST(GoapPlanner, AnInRangeActionStandsOnlyBehindOneOfItsGoToNodes) {
    PlannerWorld p;
    engine::Object* target = p.w.world.CreateObject("Target");
    target->GetTransform().SetPosition({4, 0, 0});
    p.Move("Walk", 1);
    p.Move<RunMove>("Run", 1);
    CountingAction* hit = p.Action("Hit", {}, Facts({{"HitEnemy", true}}));
    hit->mustBeInTargetRange = true;
    hit->target = target;
    p.Goal("Kill", {}, Facts({{"HitEnemy", true}}));
    bool sawWalk = false, sawRun = false;
    for (int seed = 1; seed <= 30; ++seed) {
        // Each seed gives other random step costs, so that over 30 plannings each of the two equal
        // moves should win at least once.
        engine::Random::Global().Seed(static_cast<uint64_t>(seed));
        p.driver->reports.clear();
        ASSERT_TRUE(p.planner->CalculateNewPlan());
        ASSERT_EQ(p.PlanNames(), (Names{"InRange:Hit", "Hit", "Kill"})) << "seed " << seed;
        PlannerNode* first = p.planner->plan[0].Get();
        // Both moves give their go-to node the same name, so the class of the object is what tells
        // them apart. typeid on the dereferenced pointer yields the actual class and not
        // PlannerNode.
        const std::type_info& moveClass = typeid(*first);
        sawWalk |= moveClass == typeid(PlannerMove);
        sawRun |= moveClass == typeid(RunMove);
        EXPECT_EQ(p.driver->reports, Names{"found Kill"});
    }
    EXPECT_TRUE(sawWalk && sawRun) << "equal moves: the random step costs pick either";

    // Performing: the move brings the monster to the target, then the action hits.
    ASSERT_TRUE(p.planner->PerformPlan());
    // Move, hit and goal have all run inside PerformPlan, since no frame has been stepped since
    // the call.
    EXPECT_EQ(p.monster->GetTransform().Position(), target->GetTransform().Position());
    EXPECT_EQ(hit->performs, 1);
    EXPECT_EQ(p.driver->reports.back(), "reached");
    // Spent go-to nodes wait among the spares and serve the next planning
    // again: it adds no component; another temporary node goes.
    EXPECT_EQ(p.planner->temporaries.size(), 1u);
    engine::Ref<PlannerNode> spent = p.planner->temporaries[0];
    // Counted before the extra node below is added, so the same number at the end means that this
    // node is gone and the planning has added none.
    const size_t nodes = p.monster->GetComponents<PlannerNode>().size();
    auto* wait = p.monster->AddComponent<PlannerNode>();
    // Marked temporary but not among the planner's spares, so the next planning has no use for it
    // and destroys it.
    wait->temporary = true;
    engine::Ref<PlannerNode> other = wait;
    p.planner->CalculateNewPlan();
    EXPECT_TRUE(p.planner->temporaries.empty()) << "both spares serve again";
    EXPECT_EQ(p.PlanNames(), (Names{"InRange:Hit", "Hit", "Kill"}));
    p.Step();
    EXPECT_TRUE(spent) << "kept";
    EXPECT_FALSE(other) << "destroyed at the end of the frame";
    EXPECT_EQ(p.monster->GetComponents<PlannerNode>().size(), nodes);
}

// With a delay the search is done at once, but the driver hears of the plan later. A new planning
// has to cancel the waiting hand-over, or the driver would be given a plan that is out of date.
TEST(GoapPlanner, AGoalDelayHandsThePlanOverLaterUnlessANewPlanningComesFirst) {
    PlannerWorld p;
    PlannerGoal* goal = p.Goal("Wait", {}, {});
    goal->randomDelay = {1, 2};
    p.planner->CalculateNewPlan();
    EXPECT_EQ(p.driver->plansFound, 0) << "held back";
    p.StepSeconds(0.98);
    EXPECT_EQ(p.driver->plansFound, 0);
    // 0.98 + 1.05 = 2.03 s, just past the longest possible delay of 2 s, so the hand-over must
    // have come whatever was drawn.
    p.StepSeconds(1.05);
    EXPECT_EQ(p.driver->plansFound, 1) << "between 1 and 2 s after the search";

    p.planner->CalculateNewPlan();
    p.StepSeconds(0.5);
    // The new planning gets no delay, so its plan counts at once and a late one from the first
    // would make the number 3.
    goal->randomDelay = {0, 0};
    p.planner->CalculateNewPlan();
    EXPECT_EQ(p.driver->plansFound, 2) << "no delay: at once";
    p.StepSeconds(3);
    EXPECT_EQ(p.driver->plansFound, 2) << "the held-back hand-over was cancelled";
}

// Without a delay the action runs inside PerformPlan. Any delay above zero, however short, moves
// it to a later frame, so a caller can't rely on the action having started when PerformPlan
// returns.
TEST(GoapPlanner, AnActionWithoutDelayIsPerformedInsideTheCallOneWithADelayAtTheEndOfAFrame) {
    struct Case {
        const char* name;
        engine::Vector2 delay;
        int framesBefore;  // frames stepped with the action not yet performed
    };
    const Case cases[] = {{"no delay", {0, 0}, -1}, {"a tiny delay", {0.001f, 0.001f}, 0}, {"0.1 s", {0.1f, 0.1f}, 5}};
    for (const Case& c : cases) {
        PlannerWorld p;
        p.Step();  // a frame has passed: the frame time is known
        CountingAction* act = p.Action("Act", {}, Facts({{"Done", true}}));
        // Keeps the action current after it has run, so the plan doesn't end and the counter stays
        // at its first run.
        act->autoDone = false;
        act->randomDelay = c.delay;
        p.Goal("Do", {}, Facts({{"Done", true}}));
        p.planner->CalculateNewPlan();
        p.planner->PerformPlan();
        if (c.framesBefore < 0) {
            EXPECT_EQ(act->performs, 1) << c.name;
            continue;
        }
        EXPECT_EQ(act->performs, 0) << c.name;
        // For the tiny delay this steps 0 frames and the action runs within the next 3. For 0.1 s
        // it steps 5 frames, still too early, and then 8 more.
        p.Step(c.framesBefore);
        EXPECT_EQ(act->performs, 0) << c.name;
        p.Step(c.framesBefore + 3);
        EXPECT_EQ(act->performs, 1) << c.name;
    }
}

// A long action under way and a reflex watching for "Attacked".
struct ReflexWorld : PlannerWorld {
    // These are built after the PlannerWorld base, whose planner and lists they are added to, and
    // before the constructor body below plans with them.
    CountingAction* work = Action("Work", {}, Facts({{"Done", true}}));
    CountingReflex* dodge = Action<CountingReflex>("Dodge", Facts({{"Attacked", true}}), {});
    PlannerGoal* goal = Goal("Do", {}, Facts({{"Done", true}}));

    ReflexWorld() {
        work->autoDone = false;
        // The reflex has to be in the list before the planning, because it is a planning that arms
        // the reflexes.
        planner->forcedReflexes->emplace_back(dodge);
        planner->CalculateNewPlan();
        planner->PerformPlan();
    }
};

// Everything happens inside the one Add: the changed fact wakes the reflex, Work is forced to
// stop, Dodge runs and ends, and Work is performed anew. The plan itself stays as it was, so no
// new search is needed.
TEST(GoapPlanner, AReflexInterruptsTheActionWhichThenRunsAgainFromItsStart) {
    ReflexWorld p;
    ASSERT_EQ(p.work->performs, 1);
    EXPECT_EQ(p.PlanNames(), (Names{"Work", "Do"})) << "reflexes never enter a search";
    p.driver->facts.Add("Attacked");
    EXPECT_EQ(p.dodge->performs, 1) << "the change of facts ran the reflex";
    EXPECT_EQ(p.work->forcedInterrupts, 1);
    EXPECT_EQ(p.work->performs, 2) << "the reflex done, the action again from its start";
    EXPECT_EQ(p.planner->currentAction.Get(), p.work);
    EXPECT_EQ(p.PlanNames(), (Names{"Work", "Do"}));

    // An action that refuses interruption is left alone.
    p.driver->facts.Remove("Attacked");
    p.work->interruptible = false;
    // Attacked was taken away above, so this Add is a real change again and the reflex is asked;
    // the refusal of Work then keeps it from running.
    p.driver->facts.Add("Attacked");
    EXPECT_EQ(p.dodge->performs, 1);
    EXPECT_EQ(p.work->performs, 2);
}

// Alarm has no preconditions and depends on its procedural check alone, which can turn true
// without any change of facts. Polling is there to find that out.
TEST(GoapPlanner, ReflexPollingCatchesWhatNoFactChangeShowsUntilAPlanningStopsIt) {
    PlannerWorld p;
    auto* alarm = p.Action<CountingReflex>("Alarm", {}, {});
    alarm->procedural = false;
    p.planner->forcedReflexes->emplace_back(alarm);
    p.planner->CalculateNewPlan();  // no goal: the reflex is armed and polled
    alarm->procedural = true;
    p.StepSeconds(0.2);
    EXPECT_EQ(alarm->performs, 0) << "checked once per 0.25 s of real time";
    // 0.2 + 0.1 = 0.3 s, past the first check at 0.25 s and before the second at 0.5 s, so one run
    // is expected.
    p.StepSeconds(0.1);
    EXPECT_EQ(alarm->performs, 1);

    alarm->procedural = false;
    p.planner->CalculateNewPlan();  // stops the polling, which never starts again
    alarm->procedural = true;
    p.StepSeconds(1);
    EXPECT_EQ(alarm->performs, 1);
    // Noise means nothing to Alarm, but any change of facts makes the planner check its reflexes,
    // and the procedural check is true by now.
    p.driver->facts.Add("Noise");
    EXPECT_EQ(alarm->performs, 2) << "fact changes still carry the reflex";
}

// A copied monster must not plan with the nodes of its original, as their state belongs to another
// object. The copy therefore gets its own lists, and their entries point to the nodes on the copy.
TEST(GoapPlanner, ACopyOfAMonsterPlansWithItsOwnNodes) {
    PlannerWorld p;
    CountingAction* cook = p.Action("Cook", {}, Facts({{"Fed", true}}));
    p.Move("Walk");
    p.Goal("Eat", {}, Facts({{"Fed", true}}));
    engine::Object* copy = engine::Instantiate(*p.monster);
    ASSERT_NE(copy, nullptr);
    auto* planner = copy->GetComponent<GoapPlanner>();
    ASSERT_EQ(planner->actions->size(), 1u);
    EXPECT_NE(planner->actions, p.planner->actions) << "a list of its own";
    EXPECT_EQ((*planner->actions)[0]->GetObject(), copy) << "naming the copy's node";
    EXPECT_EQ((*planner->moves)[0]->GetObject(), copy);
    EXPECT_EQ((*planner->goals)[0]->GetObject(), copy);
    planner->CalculateNewPlan();
    ASSERT_EQ(planner->plan.size(), 2u);
    EXPECT_NE(planner->plan[0].Get(), cook);
    EXPECT_EQ(copy->GetComponent<RecordingDriver>()->reports, Names{"found Eat"});
}

// Work doesn't end by itself, so the test reports for it. The first report finishes the plan and
// clears the current action; the second one finds nothing current, and must not reach the driver a
// second time.
TEST(GoapPlanner, ASecondDoneReportIsLoggedAndIgnored) {
    ReflexWorld p;
    p.planner->OnActionDone(p.work);
    EXPECT_EQ(p.driver->reports, (Names{"found Do", "reached"}));
    // Emptied here so that the one line counted below can come from the second report alone.
    p.w.log.Clear();
    p.planner->OnActionDone(p.work);
    EXPECT_EQ(p.driver->reports, (Names{"found Do", "reached"}));
    ASSERT_EQ(p.w.log.Lines().size(), 1u);
    // The text ends after "current action: " because there is no current action left to name.
    EXPECT_EQ(p.w.log.Lines()[0].text, "Action done - not current action:Work  current action: ");
}

TEST(GoapPlanner, AFailingActionAbortsAndANoPathSearchFails) {
    ReflexWorld p;
    p.planner->OnActionFail(p.work);
    EXPECT_EQ(p.driver->reports.back(), "aborted Work");
    // The priority of 100 puts Fly in front of the goal Do, which could still be planned for.
    p.Goal("Fly", {}, Facts({{"Flying", true}}), 100);
    p.planner->CalculateNewPlan();
    EXPECT_EQ(p.driver->reports.back(), "failed Fly") << "no action brings Flying";
    EXPECT_FALSE(p.planner->HasAPlan());
}

// An action whose precondition check answers later.
class LateCheckAction : public CountingAction {
public:
    // Announces a pending check and answers false for now. The search starts once
    // OnDelayedProceduralConditionDone has been called for it, so each announcement needs its
    // answer. The cast requires that the planner is an EntityPlanner.
    bool CheckProceduralPrecondition(GoapPlanner& planner) override {
        static_cast<EntityPlanner&>(planner).AddDelayedProceduralCondition();
        return false;  // left out of the map until the answer comes
    }
};

// While the count of pending checks is above 0, CalculateNewPlan doesn't search. The last answer
// starts the search from within its own call, with the action included if addToMap is true;
// without it nothing brings Seen and Look fails.
TEST(EntityPlanner, TheSearchWaitsForPreconditionChecksThatAnswerLater) {
    struct Case {
        const char* name;
        bool addToMap;
        Names reports;
    };
    const Case cases[] = {{"the check passes", true, {"found Look"}}, {"the check fails", false, {"failed Look"}}};
    for (const Case& c : cases) {
        engine::test::TestWorld w;
        RegisterPlannerTestTypes();
        engine::Object* o = w.world.CreateObject("Scout");
        auto* planner = o->AddComponent<EntityPlanner>();
        auto* driver = o->AddComponent<RecordingDriver>();
        auto* scout = o->AddComponent<LateCheckAction>();
        scout->effects = Facts({{"Seen", true}});
        planner->actions->emplace_back(scout);
        auto* look = o->AddComponent<PlannerGoal>();
        look->nodeName = "Look";
        look->effects = Facts({{"Seen", true}});
        planner->goals->emplace_back(look);

        planner->CalculateNewPlan();
        EXPECT_TRUE(planner->DelayedProceduralConditionsLeft()) << c.name;
        EXPECT_TRUE(driver->reports.empty()) << c.name << ": no search while a check is pending";
        planner->OnDelayedProceduralConditionDone(scout, c.addToMap);
        EXPECT_FALSE(planner->DelayedProceduralConditionsLeft()) << c.name;
        EXPECT_EQ(driver->reports, c.reports) << c.name;
        // An answer too many must not bring the count to -1, or the next planning would misjudge
        // how many checks it is waiting for.
        planner->OnDelayedProceduralConditionDone(scout, c.addToMap);
        EXPECT_EQ(planner->delayedProceduralConditions, 0) << c.name << ": never below 0";
    }
}

// An entity's planner and a driver reading the entity's own facts.
class EntityFactsDriver : public RecordingDriver {
public:
    // Needs an Entity on the same object, as the result of GetComponent is used without a check.
    // For an entity with a parent this is the state of its root.
    morvex::WorldState& WorldState() override { return GetComponent<Entity>()->CurrentState(); }
    // Names the object whose life the state above depends on. It has to be the root, as the
    // planner uses it to notice that the state is gone.
    engine::Trackable* WorldStateOwner() override { return GetComponent<Entity>()->Root(); }
};

// ApplyDamage adds Attacked and takes it away again before it returns. Polling between frames
// would miss it, so the reflex has to react inside the change of facts.
TEST(GoapPlanner, AReflexSeesAMomentaryAttackedDuringOneDamageApplication) {
    EntityWorld w;
    RegisterPlannerTestTypes();
    Entity* monster = w.Spawned("Monster");
    Entity* hero = w.Spawned("Hero", "Player");
    auto* planner = monster->GetObject()->AddComponent<EntityPlanner>();
    monster->GetObject()->AddComponent<EntityFactsDriver>();
    auto* dodge = monster->GetObject()->AddComponent<CountingReflex>();
    dodge->preconditions = Facts({{"Attacked", true}});
    planner->actions->emplace_back(dodge);
    planner->forcedReflexes->emplace_back(dodge);
    planner->CalculateNewPlan();  // no goal: the forced reflex is armed all the same

    monster->ApplyDamage(Damage("Physical", "Health", -0.25f), hero);
    EXPECT_FALSE(monster->CurrentState().HasKey("Attacked")) << "gone again after the damage";
    EXPECT_EQ(dodge->performs, 1) << "seen while it was there";
}

// The planner keeps a pointer to a state that another entity owns. It follows the owner's life:
// the pointer stays valid through a Reset, turns null when the root is destroyed, and is taken
// anew at the next planning.
TEST(GoapPlanner, APlannerWhoseWorldStateOwnerIsGoneNeverTouchesIt) {
    EntityWorld w;
    RegisterPlannerTestTypes();
    Entity* root = w.Spawned("Root");
    Entity* arm = w.Spawned("Arm");
    arm->parent = root;  // its facts are the root's
    auto* planner = arm->GetObject()->AddComponent<EntityPlanner>();
    arm->GetObject()->AddComponent<EntityFactsDriver>();
    auto* goal = arm->GetObject()->AddComponent<PlannerGoal>();
    goal->nodeName = "Stand";
    planner->goals->emplace_back(goal);
    // The planning is what ties the planner to the state that its driver names at that moment.
    planner->CalculateNewPlan();
    EXPECT_EQ(planner->worldstate(), &root->currentState);
    root->Reset();  // the facts are replaced; the planner keeps the same state
    EXPECT_EQ(planner->worldstate(), &root->currentState);

    w.world.Destroy(root->GetObject());
    // The root is destroyed at the end of the frame, so the pointer is checked after this Step.
    w.Step();
    EXPECT_EQ(planner->worldstate(), nullptr);
    // With the parent link cleared the arm is its own root, so the driver now names the arm's own
    // state.
    arm->parent.Reset(nullptr);
    planner->CalculateNewPlan();  // drops nothing from the gone state, takes the arm's own
    EXPECT_EQ(planner->worldstate(), &arm->currentState);
}

}  // namespace
}  // namespace morvex::test
