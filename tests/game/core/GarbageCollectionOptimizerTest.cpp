/*
 * Steps a world at 60 frames per second and checks that the collection counter rises once per 30
 * frames, at frames 30, 60 and 90.
 */
#include <gtest/gtest.h>

#include "game/core/GarbageCollectionOptimizer.h"
#include "tests/support/TestWorld.h"

namespace morvex {
namespace {

TEST(GarbageCollectionOptimizerTest, CollectsOnEveryThirtiethFrame) {
    engine::test::TestWorld w;
    auto* gc = w.world.CreateObject("gc")->AddComponent<GarbageCollectionOptimizer>();
    w.Step(1.0 / 60, 29);
    EXPECT_EQ(gc->collections, 0);
    w.Step(1.0 / 60, 1);
    EXPECT_EQ(gc->collections, 1) << "frame 30";
    w.Step(1.0 / 60, 60);
    EXPECT_EQ(gc->collections, 3) << "frames 60 and 90";
}

}  // namespace
}  // namespace morvex
