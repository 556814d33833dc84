// Planner nodes: step costs, range checks, go-to nodes and the facts reached
// along a search path.

#include <algorithm>
#include <functional>
#include <string>
#include <typeinfo>

#include <gtest/gtest.h>

#include "engine/core/Object.h"
#include "game/ai/AStarPlanner.h"
#include "tests/game/ai/PlannerWorld.h"

namespace morvex::test {
namespace {

// Cost is sampled many times per node, because one call could not tell a fixed cost from a random
// one. The same loop checks all three kinds of node through the PlannerNode pointer.
TEST(PlannerNode, StepCostsOfMovesActionsAndGoals) {
    PlannerWorld p;
    engine::Object* target = p.w.world.CreateObject("Target");
    target->GetTransform().SetPosition({3, 4, 0});  // 5 from the monster
    PlannerMove* move = p.Move("Walk", 2);
    move->target = target;
    // With base cost 2 and distance 5 the move costs 2 + 5 x 0.5 = 4.5, the value the first case
    // expects as both bounds.
    move->distanceCostFactor = 0.5f;
    CountingAction* action = p.Action("Hit", {}, {}, 3);
    PlannerGoal* goal = p.Goal("Win", {}, {});
    AStar& search = *p.planner->aStar;

    struct Case {
        const char* name;
        PlannerNode* node;
        float lo, hi;
        bool fixed;
    };
    const Case cases[] = {
        {"a move: cost + distance x factor, every call", move, 4.5f, 4.5f, true},
        {"an action: within 0.5 of its cost", action, 2.5f, 3.5f, false},
        {"a goal: cost 0, within 0.5", goal, -0.5f, 0.5f, false},
    };
    for (const Case& c : cases) {
        // Both start far outside any expected cost, so the first draw replaces them.
        float least = 1e9f, most = -1e9f;
        // With evenly spread draws over a range 1 wide, the chance that 400 of them all miss the
        // 0.1 next to one end is 0.9^400, so the spread checks below practically never fail by bad
        // luck.
        for (int i = 0; i < 400; ++i) {
            float cost = c.node->Cost(search, nullptr);
            least = std::min(least, cost);
            most = std::max(most, cost);
        }
        EXPECT_GE(least, c.lo) << c.name;
        EXPECT_LE(most, c.hi) << c.name;
        // A fixed cost must give equal extremes. A random one must come near both ends: for the
        // action, below 2.6 and above 3.4.
        if (c.fixed) {
            EXPECT_FLOAT_EQ(least, most) << c.name;
        } else {
            EXPECT_LT(least, c.lo + 0.1f) << c.name << ": draws spread over the range";
            EXPECT_GT(most, c.hi - 0.1f) << c.name;
        }
    }
}

TEST(PlannerNode, IsInRangeWithAToleranceAtBothEnds) {
    PlannerWorld p;
    engine::Object* target = p.w.world.CreateObject("Target");
    CountingAction* hit = p.Action("Hit", {}, {});
    hit->target = target;
    hit->minRange = 1;
    hit->maxRange = 1.5f;
    hit->mustBeInTargetRange = true;
    struct Case {
        float distance;
        bool withMin, withoutMin;
    };
    // The limits are 1 and 1.5, and each is probed 0.05 and 0.15 outside. 0.95 and 1.55 still pass
    // while 0.85 and 1.65 fail, so the tolerance must lie between those two offsets.
    const Case cases[] = {{0.95f, true, true}, {0.85f, false, true}, {1.55f, true, true}, {1.65f, false, false}};
    for (const Case& c : cases) {
        target->GetTransform().SetPosition({c.distance, 0, 0});
        EXPECT_EQ(hit->IsInRange(*p.planner), c.withMin) << c.distance << " with the minimum";
        // Passing false lifts only the lower limit: 0.85 becomes acceptable, but 1.65 is still too
        // far.
        EXPECT_EQ(hit->IsInRange(*p.planner, false), c.withoutMin) << c.distance << " without the minimum";
    }
    hit->mustBeInTargetRange = false;
    // 100 is far beyond maxRange, so only the cleared flag can make this pass.
    target->GetTransform().SetPosition({100, 0, 0});
    EXPECT_TRUE(hit->IsInRange(*p.planner)) << "no range asked: always in range";
}

// ExtraNodes has two effects: it returns one go-to node per move, and it adds a range fact to the
// action's own preconditions. That fact links them in a search, since the nodes provide what the
// action now needs.
TEST(PlannerAction, TwoMovesGiveTwoGoToNodesAndTheNextInitTakesTheRangeBack) {
    PlannerWorld p;
    engine::Object* target = p.w.world.CreateObject("Target");
    PlannerMove* walk = p.Move("Walk", 2);
    walk->randomDelay = {0.5f, 1};
    auto* run = p.Move<RunMove>("Run", 1);
    run->speed = 3;
    // Run gets an effect of its own to show that the range fact is added to a move's effects and
    // does not replace them.
    run->effects = Facts({{"Running", true}});
    CountingAction* hit = p.Action("Hit", Facts({{"HasTarget", true}}), Facts({{"HitEnemy", true}}));
    hit->mustBeInTargetRange = true;
    hit->minRange = 0.5f;
    hit->maxRange = 2;
    hit->target = target;

    std::vector<PlannerNode*> extra = hit->ExtraNodes(*p.planner);
    // This stops the test on a wrong count, because the code below indexes both extra and classes
    // by position.
    ASSERT_EQ(extra.size(), 2u);
    const WorldState::Fact inRange{"InRange:Hit", true};
    EXPECT_TRUE(hit->preconditions.Contains(inRange)) << "the action now needs to be in range";
    // The expected order is the order in which the moves were added. typeid on the dereferenced
    // pointer gives the dynamic class, so a node built as a plain PlannerMove for Run would be
    // caught.
    const std::type_info* classes[] = {&typeid(PlannerMove), &typeid(RunMove)};
    for (size_t i = 0; i < extra.size(); ++i) {
        PlannerNode* n = extra[i];
        SCOPED_TRACE(i);
        EXPECT_EQ(typeid(*n), *classes[i]) << "of its move's class";
        EXPECT_NE(n, walk);
        EXPECT_NE(n, run);
        EXPECT_EQ(n->GetObject(), p.monster) << "on the planner's object";
        EXPECT_EQ(n->nodeName, "InRange:Hit");
        EXPECT_TRUE(n->temporary);
        EXPECT_TRUE(n->mustBeInTargetRange);
        EXPECT_EQ(n->target.Get(), target);
        EXPECT_EQ(n->minRange, 0.5f);
        EXPECT_EQ(n->maxRange, 2.f);
        EXPECT_TRUE(n->effects.Contains(inRange)) << "it provides the range";
        // A node that needed the fact it provides could not be used to reach it.
        EXPECT_FALSE(n->preconditions.Contains(inRange));
        EXPECT_TRUE(n->preconditions.Contains({"HasTarget", true})) << "what the action needs";
        // Only the key is checked here, not the value the move asks for.
        EXPECT_TRUE(n->preconditions.HasKey("Locked")) << "what the move needs";
    }
    EXPECT_EQ(extra[0]->cost, 2.f);
    EXPECT_EQ(extra[0]->randomDelay, walk->randomDelay) << "the move's settings are copied";
    EXPECT_EQ(static_cast<RunMove*>(extra[1])->speed, 3.f) << "a subclass's own field too";
    EXPECT_TRUE(extra[1]->effects.Contains({"Running", true}));
    EXPECT_FALSE(run->effects.Contains(inRange)) << "the model move is left as it was";

    hit->Init(*p.planner);
    EXPECT_FALSE(hit->preconditions.Contains(inRange));
    EXPECT_TRUE(hit->preconditions.Contains({"HasTarget", true}));
    // A count of 1 shows that Init removed just the added fact, and that nothing from the moves'
    // preconditions stayed on the action.
    EXPECT_EQ(hit->preconditions.Facts().size(), 1u);
}

// Effects are applied in path order, later ones overriding earlier ones: start sets HasEnemyTarget
// to false, A turns it true, and B adds HitEnemy.
TEST(PlannerNode, FactsReachedAlongStartThenAThenB) {
    PlannerWorld p;
    auto* start = p.monster->AddComponent<PlannerNode>();
    start->effects = Facts({{"HasEnemyTarget", false}});
    CountingAction* a = p.Action("A", {}, Facts({{"HasEnemyTarget", true}}));
    CountingAction* b = p.Action("B", Facts({{"HasEnemyTarget", true}}), Facts({{"HitEnemy", true}}));
    // The search records of start -> A, as a search leaves them.
    AStar::NodeProperty atStart{start, nullptr, 0, 0, {}};
    // The record points back to atStart, which is how the path is followed, so both locals must
    // outlive the calls that take &atA.
    AStar::NodeProperty atA{a, &atStart, 1, 1, {}};

    // B is not in the record passed in, yet its own effect is part of the result.
    const WorldState& reached = b->GetCurrentWorldState(&atA);
    EXPECT_EQ(reached.ToString(), "HasEnemyTarget = True HitEnemy = True ");
    EXPECT_EQ(b->GetPathFrom(&atA).size(), 2u);
    EXPECT_TRUE(b->GetPathFrom(nullptr).empty());
    // Expanded, B's connections are read from what it reached.
    PlannerGoal* goal = p.Goal("Win", {}, Facts({{"HitEnemy", true}}));
    // This has to run before Init, which drops the state B reached.
    EXPECT_TRUE(b->ConnectedToNode(*goal));
    EXPECT_TRUE(a->ConnectedToNode(*b)) << "A, not expanded, offers its effects to B's needs";
    b->Init(*p.planner);
    EXPECT_FALSE(b->HasCurrentWorldState()) << "Init clears the search state";
}

}  // namespace
}  // namespace morvex::test
