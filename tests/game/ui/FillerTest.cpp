/*
 * Steps a Filler bar by hand and records each value it reports through onFillUpdate, to check both
 * the gradual and the immediate way of filling.
 */
#include <gtest/gtest.h>

#include "game/ui/Filler.h"
#include "tests/support/TestWorld.h"

namespace morvex {
namespace {

struct FillerTest : ::testing::Test {
    engine::test::TestWorld w;
    Filler* bar = w.world.CreateObject("bar")->AddComponent<Filler>();
    std::vector<float> updates;
    void SetUp() override {
        bar->onFillUpdate.Add(nullptr, "t", [this](float f) { updates.push_back(f); });
    }
};

TEST_F(FillerTest, TargetIsClampedAndReachedWithoutOvershoot) {
    bar->speed = 1;
    bar->TargetFill(1.5f);
    EXPECT_EQ(bar->TargetFill(), 1.0f);
    // At speed 1 three quarter-second steps give 0.75; the fourth reaches 1.0 and the last two
    // change nothing, hence four updates.
    w.Step(0.25, 3);
    EXPECT_FLOAT_EQ(bar->CurrentFill(), 0.75f);
    w.Step(0.25, 3);
    EXPECT_EQ(bar->CurrentFill(), 1.0f);
    EXPECT_EQ(updates.size(), 4u) << "no update once the target is reached";
}

TEST_F(FillerTest, SetCurrentFillShowsAtOnceAndRaisesOnlyOnChange) {
    bar->SetCurrentFill(-2);
    EXPECT_TRUE(updates.empty()) << "clamped to 0, which it already shows";
    bar->SetCurrentFill(0.4f);
    bar->SetCurrentFill(0.4f);
    EXPECT_EQ(updates, std::vector<float>{0.4f});
    // The target moves too, so the next step doesn't pull the bar back.
    EXPECT_EQ(bar->TargetFill(), 0.4f);
    w.Step();
    EXPECT_EQ(bar->CurrentFill(), 0.4f);
}

}  // namespace
}  // namespace morvex
