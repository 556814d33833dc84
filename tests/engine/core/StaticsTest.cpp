/*
 * Checks that global state does not leak from one test to the next, and that Random keeps to its
 * ranges. TestWorld runs the registered resets when it is built and again when it goes away, so a
 * static that needs resetting has to be registered through a StaticReset.
 */
#include <gtest/gtest.h>

#include "engine/core/Random.h"
#include "engine/core/Statics.h"
#include "tests/support/TestWorld.h"

namespace engine::test {
namespace {

int gCounter = 0;
StaticReset gCounterReset{"StaticsTest.counter", [] { gCounter = 0; }};

TEST(Statics, TheHarnessPutsEveryStaticBack) {
    gCounter = 41;
    Random::Global().Seed(99);
    uint32_t afterSeed99 = Random::Global().NextUInt();
    {
        TestWorld w;
        EXPECT_EQ(gCounter, 0);
        w.Step(0.5, 3);
        Time::SetTimeScale(0.25f);
        gCounter = 7;
    }
    EXPECT_EQ(gCounter, 0) << "reset again after the test";
    EXPECT_EQ(Time::FrameCount(), 0);
    EXPECT_FLOAT_EQ(Time::TimeScale(), 1.0f);
    Random::Global().Seed(99);
    EXPECT_EQ(Random::Global().NextUInt(), afterSeed99) << "seeded source repeats";
}

TEST(Statics, RandomRangesKeepTheirEnds) {
    Random r(5);
    bool sawLow = false;
    for (int i = 0; i < 10000; ++i) {
        int v = r.Range(3, 6);
        ASSERT_GE(v, 3);
        ASSERT_LT(v, 6) << "upper end excluded";
        // Drawing a 3 at least once shows that the lower end is included.
        sawLow |= v == 3;
        // The float overload may return its upper end, unlike the integer one.
        float f = r.Range(-1.0f, 1.0f);
        ASSERT_GE(f, -1.0f);
        ASSERT_LE(f, 1.0f);
    }
    EXPECT_TRUE(sawLow);
    EXPECT_EQ(r.Range(4, 4), 4) << "empty range gives its start";
    Vector2 p = r.InsideUnitCircle();
    EXPECT_LE(glm::length(p), 1.0f);
}

}  // namespace
}  // namespace engine::test
