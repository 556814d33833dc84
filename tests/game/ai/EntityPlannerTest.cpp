// A planner importing another's takes its very lists, not copies.

#include <gtest/gtest.h>

#include "game/ai/EntityPlanner.h"
#include "tests/support/TestWorld.h"

namespace morvex::test {
namespace {

TEST(EntityPlanner, ImportSharesTheOtherPlannersLists) {
    engine::test::TestWorld w;
    auto* variant = w.world.CreateObject("Variant")->AddComponent<EntityPlanner>();
    auto* planner = w.world.CreateObject("Creeper")->AddComponent<EntityPlanner>();
    variant->actions->emplace_back(variant);
    planner->ImportActionsAndGoalsFrom(*variant);
    EXPECT_EQ(planner->actions, variant->actions);
    EXPECT_EQ(planner->moves, variant->moves);
    EXPECT_EQ(planner->goals, variant->goals);
    EXPECT_EQ(planner->forcedReflexes, variant->forcedReflexes);
    EXPECT_EQ(planner->temporaries, variant->temporaries);
    variant->goals->emplace_back(variant);
    EXPECT_EQ(planner->goals->size(), 1u) << "a later change shows through";
}

}  // namespace
}  // namespace morvex::test
