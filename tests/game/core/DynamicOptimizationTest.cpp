/*
 * Checks when the frame-rate governor holds the high rate and when it falls to 30. A counting
 * replacement for the platform's power settings records each requested rate, while the tests
 * supply activity: a chosen duration, a moving camera or a turning aim. Without activity the rate
 * drops after half a second, so runs of 60 frames, two seconds at 1/30 s, are long enough to see
 * it. maxFPS and the installed power settings are shared by the whole process and are set again
 * before each governor is made.
 */
#include <gtest/gtest.h>

#include "engine/platform/PowerSettings.h"
#include "game/core/DynamicOptimization.h"
#include "game/core/GameManager.h"
#include "game/player/PlayerControls.h"
#include "game/presentation/CameraManager.h"
#include "game/presentation/LevelCamera.h"
#include "tests/support/TestWorld.h"

namespace morvex {
namespace {

// Counts what the governor asks of the device.
struct CountingPower : engine::platform::PowerSettings {
    std::vector<int>* requests;
    explicit CountingPower(std::vector<int>* r) : requests(r) {}
    void SetTargetFrameRate(int fps) override {
        // Recorded even when the rate is the same as before, so a repeated request shows up as an
        // extra entry.
        requests->push_back(fps);
        PowerSettings::SetTargetFrameRate(fps);
    }
};

constexpr double kFrame = 1.0 / 30;

struct DynamicOptimizationTest : ::testing::Test {
    engine::test::TestWorld w;
    std::vector<int> requests;
    DynamicOptimization* governor = nullptr;

    void SetUp() override {
        // Installed before the governor is made, so its first request is counted too.
        engine::platform::PowerSettings::Install(std::make_unique<CountingPower>(&requests));
        DynamicOptimization::maxFPS = 60;
        governor = w.world.CreateObject("governor")->AddComponent<DynamicOptimization>();
    }
    void Frames(int n = 1) { w.Step(kFrame, n); }
    int Rate() const { return engine::platform::PowerSettings::Current().TargetFrameRate(); }
    // Frames until the rate drops to 30; the seconds it took.
    double SecondsUntilLow(double limit = 5) {
        double t = 0;
        // The time limit ends the loop when the rate never falls; the result is then about 5,
        // which no test here accepts.
        while (Rate() != 30 && t < limit) {
            Frames();
            t += kFrame;
        }
        return t;
    }
};

TEST_F(DynamicOptimizationTest, StillPictureDropsToThirtyOnceAfterHalfASecond) {
    Frames();  // the clock starts
    // A duration of 0 adds no time of its own, so only the half-second inactivity delay remains.
    DynamicOptimization::ChooseMaxFPS(0);
    Frames();
    EXPECT_EQ(Rate(), 60);
    double t = SecondsUntilLow();
    EXPECT_NEAR(t, 0.5, 2 * kFrame);
    Frames(60);
    EXPECT_EQ(requests, (std::vector<int>{60, 30})) << "each rate requested once";
}

TEST_F(DynamicOptimizationTest, ThirtyFrameSettingWatchesNothing) {
    DynamicOptimization::maxFPS = 30;
    DynamicOptimization::ChooseMaxFPS(10);
    Frames(10);
    EXPECT_EQ(Rate(), 30);
    EXPECT_EQ(requests, std::vector<int>{30});
}

TEST_F(DynamicOptimizationTest, ChosenDurationIsKeptAndNeverShortened) {
    Frames();
    DynamicOptimization::ChooseMaxFPS(0.5f);
    // The shorter request must not cut the first: 0.5 + 0.5 gives 1.0 s, whereas 0.1 + 0.5 would
    // end at 0.6 s, outside the tolerance of about 0.07 s.
    DynamicOptimization::ChooseMaxFPS(0.1f);
    double t = SecondsUntilLow();
    EXPECT_NEAR(t, 1.0, 2 * kFrame) << "0.5 s chosen, then the 0.5 s inactivity delay";
}

TEST_F(DynamicOptimizationTest, CameraMovesCountWhenFastEnough) {
    struct Case {
        const char* name;
        float stepPerFrame;
        bool keepsHighRate;
    };
    // At 30 frames a second the steps are 6 and 0.06 units a second; the speed that counts as
    // movement lies between them.
    const Case cases[] = {{"0.2 units per 1/30 s frame", 0.2f, true}, {"0.002 units per frame", 0.002f, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        engine::test::TestWorld local;
        std::vector<int> seen;
        engine::platform::PowerSettings::Install(std::make_unique<CountingPower>(&seen));
        DynamicOptimization::maxFPS = 60;
        auto* cameras = local.world.CreateObject("cameras")->AddComponent<CameraManager>();
        cameras->SetGameCamera(local.world.CreateObject("rig")->AddComponent<LevelCamera>());
        cameras->SetEnabled(false);  // the test moves cameraPosition itself, without the camera's placement
        auto* g = local.world.CreateObject("governor")->AddComponent<DynamicOptimization>();
        // 2 s of frames, the camera moving a fixed step each frame.
        for (int i = 0; i < 60; ++i) {
            CameraManager::cameraPosition.x += c.stepPerFrame;
            local.Step(kFrame);
        }
        EXPECT_EQ(g->currentTargetFPS, c.keepsHighRate ? 60 : 30);
    }
}

TEST_F(DynamicOptimizationTest, AnAimTurnCountsInEitherDirection) {
    struct Case {
        const char* name;
        float degreesPerFrame;
    };
    const Case cases[] = {{"turning left", 3}, {"turning right", -3}, {"across 0 to 359", -1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        engine::test::TestWorld local;
        std::vector<int> seen;
        engine::platform::PowerSettings::Install(std::make_unique<CountingPower>(&seen));
        DynamicOptimization::maxFPS = 60;
        auto* game = local.world.CreateObject("game")->AddComponent<GameManager>();
        auto* controls = local.world.CreateObject("controls")->AddComponent<PlayerControls>();
        game->mechanics = controls;
        auto* g = local.world.CreateObject("governor")->AddComponent<DynamicOptimization>();
        for (int i = 0; i < 60; ++i) {
            // Adding 360 first keeps the result from going negative, since fmod keeps the sign of
            // its first argument: 0 turned by -1 becomes 359, and 358 turned by 3 becomes 1.
            controls->currentAngle = std::fmod(controls->currentAngle + c.degreesPerFrame + 360.0f, 360.0f);
            local.Step(kFrame);
        }
        EXPECT_EQ(g->currentTargetFPS, 60);
    }
}

}  // namespace
}  // namespace morvex
