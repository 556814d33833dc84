#include <gtest/gtest.h>

#include "engine/core/World.h"
#include "game/core/GameManager.h"
#include "tests/support/AllocationCounter.h"
#include "tests/support/game/HeadlessGame.h"

namespace morvex {
namespace {

// Steady play allocates nothing per frame: from frame 600 (the start-up is
// long over) to frame 1,200 of the headless game, not one heap allocation on
// the main thread, fixed steps included.
TEST(HeadlessFrameAllocationTest, SteadyFramesOfTheShippedGameAllocateNothing) {
    engine::test::HeadlessGame game;
    ASSERT_TRUE(game.PressStart());
    game.Step(600);
    ASSERT_TRUE(GameManager::HasInstance());
    ASSERT_EQ(GameManager::Instance()->state(), GameState::Menu) << "the start-up reached the menu";
    const int64_t fixedBefore = engine::Time::FixedStepCount();

    engine::test::AllocationCounter allocations;
    game.Step(600);
    EXPECT_EQ(allocations.Count(), 0u);
    EXPECT_GT(engine::Time::FixedStepCount() - fixedBefore, 400) << "fixed steps ran in between";
    EXPECT_GT(game.renderDevice.Passes().size(), 0u) << "the frames were drawn";
    EXPECT_FALSE(game.w.log.Contains(engine::LogLevel::Error, ""));
}

}  // namespace
}  // namespace morvex
