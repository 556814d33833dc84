// A planner importing another's takes its very lists, not copies (but for
// its spare temporaries, which stay its own).

#include <gtest/gtest.h>

#include "game/ai/EntityPlanner.h"
#include "game/ai/PlannerAction.h"
#include "game/ai/PlannerGoal.h"
#include "tests/support/TestWorld.h"

namespace morvex::test {
namespace {

// After the import both planners hold the same four lists, so a goal added to the variant later
// belongs to both. Whoever changes a list through one planner changes the plans of the other as
// well.
TEST(EntityPlanner, ImportSharesTheOtherPlannersLists) {
    engine::test::TestWorld w;
    auto* variant = w.world.CreateObject("Variant")->AddComponent<EntityPlanner>();
    auto* planner = w.world.CreateObject("Creeper")->AddComponent<EntityPlanner>();
    variant->actions->emplace_back(variant->GetObject()->AddComponent<PlannerAction>());
    planner->ImportActionsAndGoalsFrom(*variant);
    // These compare which list is held, not what is in it, so equal copies would fail here.
    EXPECT_EQ(planner->actions, variant->actions);
    EXPECT_EQ(planner->moves, variant->moves);
    EXPECT_EQ(planner->goals, variant->goals);
    EXPECT_EQ(planner->forcedReflexes, variant->forcedReflexes);
    EXPECT_NE(&planner->temporaries, &variant->temporaries) << "spare temporaries stay with their own planner";
    variant->goals->emplace_back(variant->GetObject()->AddComponent<PlannerGoal>());
    // The goal was added through the variant alone, yet the importing planner counts it.
    EXPECT_EQ(planner->goals->size(), 1u) << "a later change shows through";
}

}  // namespace
}  // namespace morvex::test
