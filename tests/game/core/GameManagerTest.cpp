/*
 * Checks the game manager alone, without worlds or scenes: state changes with vetoes, pausing,
 * time scales, the menu cooldown, focus and the Android back key. A state request first raises
 * onTryStateChange; a handler may veto it there, and the request is then tried again on later
 * frames until it commits and onGameStateChange follows. The fixture's handlers write both events
 * into one trace, so order can be compared as well as count. Frames of 1/64 s make 64 steps one
 * exact second.
 */
#include <gtest/gtest.h>

#include "engine/platform/Application.h"
#include "game/core/GameManager.h"
#include "tests/support/TestWorld.h"

namespace morvex {
namespace {

struct GameManagerTest : ::testing::Test {
    engine::test::TestWorld w;
    GameManager* gm = w.world.CreateObject("GameManager")->AddComponent<GameManager>();
    std::vector<std::string> trace;
    int vetoes = 0;  // how many more attempts to veto

    void SetUp() override {
        gm->onTryStateChange.Add(nullptr, "trace", [this](GameState s) {
            trace.push_back("try " + std::string(ToString(s)));
            if (vetoes > 0) {
                --vetoes;
                // The veto counts only for the attempt being announced, so it is called from
                // inside the handler and again at each retry.
                gm->PreventStateChange();
            }
        });
        gm->onGameStateChange.Add(nullptr, "trace", [this](GameState s) { trace.push_back("changed " + std::string(ToString(s))); });
    }
    void Frame() { w.Step(1.0 / 64); }
};

TEST_F(GameManagerTest, EnablingRequestsStartupWhichIsIgnored) {
    EXPECT_EQ(gm->state(), GameState::Startup);
    EXPECT_TRUE(trace.empty());
    // The trace handlers are added after the manager was enabled, so the log is what shows that
    // the start-up request committed nothing.
    EXPECT_FALSE(w.log.Contains("State changed to"));
}

TEST_F(GameManagerTest, UnvetoedChangeCommitsBeforeSetStateReturns) {
    gm->SetState(GameState::Play);
    EXPECT_EQ(trace, (std::vector<std::string>{"try Play", "changed Play"}));
    EXPECT_EQ(gm->state(), GameState::Play);
    EXPECT_TRUE(w.log.Contains("State changed to Play"));
    EXPECT_FALSE(gm->IsStateChangePending());
}

TEST_F(GameManagerTest, VetoedTwiceThenCommittedAtTheEndOfTheThirdAttempt) {
    gm->SetState(GameState::Menu);
    trace.clear();
    vetoes = 2;
    // The first attempt runs inside this call and takes one veto. The next frame's retry takes the
    // second, and the frame after that commits.
    gm->SetState(GameState::Play);
    EXPECT_EQ(gm->state(), GameState::Menu);
    Frame();
    EXPECT_EQ(trace.size(), 2u);
    Frame();
    EXPECT_EQ(trace, (std::vector<std::string>{"try Play", "try Play", "try Play", "changed Play"}));
    EXPECT_EQ(gm->state(), GameState::Play);
}

TEST_F(GameManagerTest, PendingRequestRules) {
    struct Case {
        const char* name;
        GameState second;
        GameState expectedAfterFrames;
        int expectedPlayTries;
    };
    const Case cases[] = {
        // A request for the committed state leaves the pending Play alone.
        {"committed state again keeps the pending request", GameState::Menu, GameState::Play, 2},
        // Another request replaces it: Play is never committed.
        {"a new request drops the pending one", GameState::Cutscene, GameState::Cutscene, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        engine::test::TestWorld local;
        GameManager* m = local.world.CreateObject("GameManager")->AddComponent<GameManager>();
        m->SetState(GameState::Menu);
        int playTries = 0, vetoLeft = 1;
        std::vector<GameState> commits;
        m->onTryStateChange.Add(nullptr, "t", [&](GameState s) {
            if (s == GameState::Play) {
                ++playTries;
                // Vetoes the first try only: vetoLeft goes from 1 to 0, and a second try finds
                // nothing left. Play therefore reaches 2 tries when its request survives and 1
                // when it is replaced.
                if (vetoLeft-- > 0) m->PreventStateChange();
            }
        });
        m->onGameStateChange.Add(nullptr, "c", [&](GameState s) { commits.push_back(s); });
        m->SetState(GameState::Play);  // vetoed once
        m->SetState(c.second);
        local.Step(1.0 / 64, 3);
        EXPECT_EQ(m->state(), c.expectedAfterFrames);
        EXPECT_EQ(playTries, c.expectedPlayTries);
        for (GameState s : commits) EXPECT_TRUE(s != GameState::Play || c.expectedAfterFrames == GameState::Play);
    }
}

TEST_F(GameManagerTest, PauseAndResumeTable) {
    struct Step {
        enum { Pause, Resume } what;
        bool manual;
        bool pausedAfter;
    };
    struct Case {
        const char* name;
        std::vector<Step> steps;
        int events;
    };
    // An event is expected only when the paused state really changes. In the third case the second
    // pause raises nothing but marks the pause manual, so the automatic resume after it is refused
    // and the count stays 1.
    const Case cases[] = {
        {"automatic pause, automatic resume", {{Step::Pause, false, true}, {Step::Resume, false, false}}, 2},
        {"manual pause survives an automatic resume", {{Step::Pause, true, true}, {Step::Resume, false, true}, {Step::Resume, true, false}}, 2},
        {"automatic pause made manual", {{Step::Pause, false, true}, {Step::Pause, true, true}, {Step::Resume, false, true}}, 1},
        {"pausing twice raises once", {{Step::Pause, true, true}, {Step::Pause, true, true}}, 1},
        {"resume when not paused does nothing", {{Step::Resume, true, false}}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        engine::test::TestWorld local;
        GameManager* m = local.world.CreateObject("GameManager")->AddComponent<GameManager>();
        int events = 0;
        m->onPauseOrResume.Add(nullptr, "n", [&](bool) { ++events; });
        for (const Step& s : c.steps) {
            if (s.what == Step::Pause)
                m->PauseGame(s.manual);
            else
                m->ResumeGame(s.manual);
            EXPECT_EQ(m->isPaused, s.pausedAfter);
            EXPECT_FLOAT_EQ(engine::Time::TimeScale(), s.pausedAfter ? 0.0f : 1.0f);
        }
        EXPECT_EQ(events, c.events);
    }
}

TEST_F(GameManagerTest, SlowMotionThenPauseAndResumeLeavesScaleOne) {
    // Resuming sets the scale to 1 and does not bring back this 0.5.
    GameManager::timeScale(0.5f);
    gm->PauseGame();
    GameManager::timeScale(0.25f);  // dropped while paused
    EXPECT_FLOAT_EQ(engine::Time::TimeScale(), 0.0f);
    gm->ResumeGame();
    EXPECT_FLOAT_EQ(engine::Time::TimeScale(), 1.0f);
    EXPECT_TRUE(w.log.Contains("Game is paused"));
    EXPECT_TRUE(w.log.Contains("Game is resumed"));
}

TEST_F(GameManagerTest, GameClockAdvancesOnlyInPlayByGameTimeScale) {
    // The assist scale applies in Play but not in Menu: one second of Menu adds 0 to the clock,
    // one second of Play adds 1 x 0.8.
    gm->assistTimeScale = 0.8f;
    gm->SetState(GameState::Menu);
    EXPECT_FLOAT_EQ(gm->gameTimeScale(), 1.0f);
    w.Step(1.0 / 64, 64);
    EXPECT_FLOAT_EQ(GameManager::time, 0.0f);
    gm->SetState(GameState::Play);
    EXPECT_FLOAT_EQ(gm->gameTimeScale(), 0.8f);
    w.Step(1.0 / 64, 64);
    EXPECT_NEAR(GameManager::time, 0.8f, 1e-5);
    gm->PauseGame();
    w.Step(1.0 / 64, 64);
    EXPECT_NEAR(GameManager::time, 0.8f, 1e-5) << "frozen at global scale 0";
}

TEST_F(GameManagerTest, EveryTimeScaleChangeIsAnnouncedOnce) {
    std::vector<float> seen;
    gm->onTimeScaleChange.Add(nullptr, "s", [&](float v) { seen.push_back(v); });
    gm->SetTimeScale(0.5f);
    gm->gameTimeScale(0.75f);  // the property goes the same way
    // Two frames pass so that an announcement repeated each frame would show. Both values must
    // appear, not just the last one set before the frame.
    Frame();
    Frame();
    EXPECT_EQ(seen, (std::vector<float>{0.5f, 0.75f}));
    EXPECT_FLOAT_EQ(gm->gameUnscaledTimeScale(), 0.75f);
}

TEST_F(GameManagerTest, MenuCooldown) {
    gm->ResetMenuTime(true);
    EXPECT_FLOAT_EQ(gm->menuTimer, 0.5f);
    // 32 frames take 0.5 s, which brings the timer from 0.5 to 0; 16 more take another 0.25 s.
    w.Step(1.0 / 64, 32);
    EXPECT_FLOAT_EQ(gm->menuTimer, 0.0f);
    w.Step(1.0 / 64, 16);
    EXPECT_FLOAT_EQ(gm->menuTimer, -0.25f) << "no lower bound";
    // While paused the cooldown still runs out, on unscaled time.
    gm->PauseGame();
    gm->ResetMenuTime();
    w.Step(1.0 / 64, 32);
    EXPECT_LE(gm->menuTimer, 0.0f);
}

TEST_F(GameManagerTest, FocusIsRaisedOnlyInPlay) {
    std::vector<bool> focus;
    gm->onFocus.Add(nullptr, "f", [&](bool p) { focus.push_back(p); });
    w.world.PostApplicationPause(true);
    // The posted pause is handled in this frame, while the state is still Startup. Without the
    // frame it would be handled in Play and raise the event.
    Frame();
    gm->SetState(GameState::Play);
    w.world.PostApplicationPause(true);
    w.world.PostApplicationPause(false);
    Frame();
    EXPECT_EQ(focus, (std::vector<bool>{true, false}));
    EXPECT_FALSE(gm->isPaused) << "the manager does not pause by itself";
}

// Plays the part of an Android device: the test sets the key and reads the count of moves to the
// background.
struct FakeAndroid : engine::platform::Application {
    bool released = false;
    int moved = 0;
    engine::platform::OS GetOS() const override { return engine::platform::OS::Android; }
    bool BackKeyReleased() const override { return released; }
    void MoveTaskToBack() override { ++moved; }
};

TEST_F(GameManagerTest, BackKeyPausesThenMovesToTheBackgroundOnAndroidOnly) {
    Frame();
    // Install takes ownership, so the raw pointer stays usable only until another application is
    // installed below.
    auto* android = new FakeAndroid;
    engine::platform::Application::Install(std::unique_ptr<engine::platform::Application>(android));
    // The key counts as released for a single frame; left on, each later frame would report
    // another release.
    android->released = true;
    Frame();
    android->released = false;
    EXPECT_TRUE(gm->isPaused);
    EXPECT_EQ(android->moved, 0);
    // 8 frames are 0.125 s, just over the delay.
    w.Step(1.0 / 64, 8);
    EXPECT_EQ(android->moved, 1) << "after 0.1 s of real time, though paused";

    engine::platform::Application::Install(nullptr);
    gm->ResumeGame();
    Frame();
    EXPECT_FALSE(gm->isPaused) << "desktop: no back key";
}

}  // namespace
}  // namespace morvex
