/*
 * Checks a component that measures the frame rate and turns high graphics off if it is too low. It
 * disables itself on its first frame, so it measures only after being enabled again, and then
 * waits until the player is spawned. When it has reached a verdict it logs it and disables itself
 * once more.
 */
#include <gtest/gtest.h>

#include "engine/storage/SettingsStore.h"
#include "game/base/Recycler.h"
#include "game/core/AutoQualitySwitcher.h"
#include "game/core/Preferences.h"
#include "tests/support/TestWorld.h"

namespace morvex {
namespace {

struct AutoQualitySwitcherTest : ::testing::Test {
    engine::test::TestWorld w;
    AutoQualitySwitcher* switcher = w.world.CreateObject("quality")->AddComponent<AutoQualitySwitcher>();

    void SpawnPlayer() { Recycler::PlaceInSpawnGroup(w.world.CreateObject("Dudoz")); }
};

TEST_F(AutoQualitySwitcherTest, ItDisablesItselfOnItsFirstFrame) {
    SpawnPlayer();
    // Eight frames of 0.25 s are 4 frames per second, slower than the failing case below, yet
    // graphics stay high because no check starts.
    w.Step(0.25, 8);
    EXPECT_FALSE(switcher->IsEnabled());
    EXPECT_FALSE(w.log.Contains("AutoQualitySwitcher :"));
    EXPECT_TRUE(Preferences::useHighGraphics());
}

TEST_F(AutoQualitySwitcherTest, EnabledAgainItChecksOnceThePlayerIsSpawned) {
    struct Case {
        const char* name;
        double frame;
        bool highGraphicsAfter;
        const char* verdict;
    };
    const Case cases[] = {
        {"64 frames per second", 1.0 / 64, true, "everything's fine: bailing out"},
        {"5 frames per second", 0.2, false, "Too low FPS for too long, switching to low quality"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        engine::test::TestWorld local;
        auto* s = local.world.CreateObject("quality")->AddComponent<AutoQualitySwitcher>();
        local.Step(c.frame);
        ASSERT_FALSE(s->IsEnabled());
        s->SetEnabled(true);
        // Ten frames without a player must not start the measurement.
        local.Step(c.frame, 10);
        EXPECT_FALSE(local.log.Contains("Starting to check")) << "waits for the player character";
        Recycler::PlaceInSpawnGroup(local.world.CreateObject("Dudoz"));
        // Ends as soon as the switcher disables itself. The cap of 200 frames, about 3 s at 1/64
        // and 40 s at 0.2, keeps a check that does not finish from hanging the test.
        for (int i = 0; i < 200 && s->IsEnabled(); ++i) local.Step(c.frame);
        EXPECT_TRUE(local.log.Contains("AutoQualitySwitcher : Starting to check for Low FPS"));
        EXPECT_TRUE(local.log.Contains("AutoQualitySwitcher : Average FPS was: "));
        EXPECT_TRUE(local.log.Contains(c.verdict));
        EXPECT_EQ(Preferences::useHighGraphics(), c.highGraphicsAfter);
        EXPECT_FALSE(s->IsEnabled());
    }
}

TEST_F(AutoQualitySwitcherTest, AManualChangeIsStoredAndStopsIt) {
    w.Step();
    switcher->SetEnabled(true);
    switcher->UserHasManuallyChangedQualitySettings();
    // The choice goes into the settings store as well as stopping the component.
    EXPECT_EQ(engine::SettingsStore::GetInt("mchanged"), 1);
    EXPECT_FALSE(switcher->IsEnabled());
}

}  // namespace
}  // namespace morvex
