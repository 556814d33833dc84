// The director's start of a run from the hub: the oracle's portal, the
// opening video, the passage, the hand-over to the run manager and the
// start pause.

#include <gtest/gtest.h>

#include "engine/core/Time.h"
#include "engine/content/SceneLoading.h"
#include "game/core/SceneInfo.h"
#include "tests/game/runs/StartWorld.h"

namespace morvex::test {
namespace {

// A gameStartedAt below 0 means the game has not started, and the checks step the clock around the
// expected moment: 0.5 s plus 4.5 s gives 5.0 s, so nothing may have started at 4.9 s.
TEST(RunStart, WithoutAVideoTheStartWaitsFourAndAHalfSecondsAfterTheWorldLoads) {
    StartWorld w;
    Portal* gate = w.Gate();
    ASSERT_NE(gate, nullptr);
    w.runs->ContinueRun(w.run);
    EXPECT_EQ(w.game->state(), GameState::Cutscene);
    w.sw.w.StepSeconds(4.9);
    EXPECT_LT(w.gameStartedAt, 0) << "0.5 s before the passage, then 4.5 s after the world is loaded";
    EXPECT_FALSE(w.director->displayedPauseMenu) << "a start pause is pending from the start";
    // The clock now stands at 5.2 s, which brackets the start between the two checks.
    w.sw.w.StepSeconds(0.3);
    EXPECT_GT(w.gameStartedAt, 4.95);
    EXPECT_EQ(w.videoPlayed, "") << "no video at all";
    EXPECT_EQ(w.game->currentWorld.Get(), w.destination);
    ASSERT_NE(w.Main()->entity.Get(), nullptr);
    EXPECT_TRUE(w.Main()->entity->GetObject()->ActiveSelf()) << "the players are in the run's world";
}

// The clock runs through the whole sequence: 2.4 s before the fade, 3.6 s inside it, 6.1 s during
// the video, 7.7 s after it and 8.7 s once the game runs. Changing one step shifts all the later
// checks.
TEST(RunStart, AnIntroVideoAtWaveOnePlaysOnBlackAndTheCameraComesBack) {
    StartWorld w;
    w.Gate();
    w.run->introVideo = StartWorld::Clip("Intro", 2);
    // Read before the start, so the z checked at the end is compared with where the camera stood
    // beforehand.
    const engine::Vector3 base = w.camera->basePosition;
    w.runs->ContinueRun(w.run);
    // The world counts as loaded: the wait for it ends at the first end of frame after 0.5 s.
    w.sw.w.StepSeconds(0.5 + 2 - 0.1);
    EXPECT_EQ(w.GuiAlpha(), 0) << "2 s after the world is loaded the fade has not begun";
    EXPECT_TRUE(w.portals->hideDestinationInPortal) << "a black-screen start hides the world in the portal";
    // At 3.6 s the fade that began at 2.5 s is 1.1 s into its 3 s, hence an alpha strictly between
    // 0 and 1.
    w.sw.w.StepSeconds(1.2);
    EXPECT_GT(w.GuiAlpha(), 0.2f);
    EXPECT_LT(w.GuiAlpha(), 1);
    w.sw.w.StepSeconds(2.5);
    EXPECT_EQ(w.videoPlayed, "Intro");
    EXPECT_NEAR(w.videoStartedAt, 0.5 + 2 + 3, 0.1) << "3 s after the fade began";
    w.sw.w.StepSeconds(1.6);  // the video's 2 s
    EXPECT_EQ(w.GuiAlpha(), 1) << "after the video the start goes on black";
    EXPECT_LT(w.gameStartedAt, 0);
    // The video ran from about 5.5 s to 7.5 s. At 7.7 s the game had not started yet, so the start
    // falls in this last second.
    w.sw.w.StepSeconds(1);
    EXPECT_GT(w.gameStartedAt, 0);
    EXPECT_NEAR(w.camera->GetLocalPosition().z, base.z, 1e-4) << "the camera returned to its base position";
    EXPECT_FALSE(w.portals->hideDestinationInPortal) << "only this start's passage was hidden";
}

// The saved wave decides which video plays. The modifier is also present in the wave 1 case, which
// shows that the intro wins there, and the intro is set in the last case, which shows that it is
// no fallback for a later phase.
TEST(RunStart, ALaterPhasesRetryTakesTheWaveOneModifiersVideoNotTheIntro) {
    struct Case {
        const char* name;
        int savedWave;
        bool modifier;
        const char* played;
    };
    const Case cases[] = {
        {"wave 1: the intro", 1, true, "Intro"},
        {"second phase: its modifier's video", 4, true, "Ambush"},
        {"second phase without a modifier: none", 4, false, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        StartWorld w;
        w.Gate();
        w.run->introVideo = StartWorld::Clip("Intro", 1);
        if (c.modifier) {
            RunModifiers::Modifier m;
            m.id = 1;
            // The waves are given as text, so ApplyWaves has to follow this line, and it runs
            // before the modifier is added to the second phase.
            m._waves = "1";
            m.preWaveVideo = StartWorld::Clip("Ambush", 1);
            m.ApplyWaves();
            w.second->modifiers.Add(m);
            w.second->modifiers.ResetModifier();
        }
        // The saved wave must be in the player's stats before ContinueRun, which starts from it.
        w.Main()->data->GetRunStats(w.run->id).CurrentWave(c.savedWave);
        w.runs->ContinueRun(w.run);
        // Long enough for the longest case: with a 2 s clip the game has started by 8.7 s, and
        // these clips last 1 s.
        w.sw.w.StepSeconds(12);
        EXPECT_EQ(w.videoPlayed, c.played);
        EXPECT_GT(w.gameStartedAt, 0);
    }
}

// With the current world already set to the destination, LaunchGame skips the passage. Ten frames
// of 1/64 s are about 0.16 s, less than even the 0.5 s wait before a passage, and the intro set on
// the run must stay unplayed.
TEST(RunStart, OutsideTheHubTheGameStartsAtOnceWithoutPortalOrVideo) {
    StartWorld w;
    w.game->currentWorld = w.destination;  // a play-test started in a world
    w.run->introVideo = StartWorld::Clip("Intro", 1);
    w.director->LaunchGame();
    EXPECT_EQ(w.runs->currentPortal.Get(), nullptr);
    w.sw.w.Step(1.0 / 64, 10);
    EXPECT_GT(w.gameStartedAt, 0);
    EXPECT_EQ(w.videoPlayed, "");
}

// The oracle is asked for a gate unless the present one already leads to the run's place.
TEST(RunStart, TheOracleOpensTheGateWhenItLeadsNowhereOrElsewhere) {
    struct Case {
        const char* name;
        bool portal;
        const char* destinationEnvironment;  // of the portal's destination; "" none
        bool spawns;
    };
    const Case cases[] = {
        {"no portal at all", false, "", true},
        {"a portal without destination", true, "", true},
        {"a portal to another place", true, "VaultEnv", true},
        {"a portal to the run's place", true, "PlainsEnv", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        StartWorld w;
        if (c.portal) {
            Portal* gate = w.Gate();
            GameWorld* elsewhere = nullptr;
            if (*c.destinationEnvironment) {
                // A new world object stands in for the portal's target even in the last case, so
                // the match has to come from the environment name and not from the object being
                // w.destination.
                elsewhere = w.world.CreateObject("Elsewhere")->AddComponent<GameWorld>();
                elsewhere->environmentName = c.destinationEnvironment;
            }
            gate->destination = elsewhere;
        }
        EXPECT_EQ(w.director->ShouldOracleSpawnPortal(), c.spawns);
    }
    StartWorld w;
    w.runs->run = nullptr;
    EXPECT_TRUE(w.director->ShouldOracleSpawnPortal()) << "no run";
}

// The gate is not opened by the call itself but during the animation: it is absent at 0.55 s and
// there, active and leading to the destination, by 1.35 s.
TEST(RunStart, TheOracleThrowsAnOrbOfTheWorldsColourAndTheGateOpens) {
    StartWorld w;
    w.destination->color = {0.2f, 0.9f, 0.3f, 1};
    auto* oracle = w.Make("Zuvir", true);
    w.director->oracle = oracle;
    w.director->oracleOrbPrefab = w.orb;
    w.director->OracleSpawnPortalAnimation();
    w.sw.w.StepSeconds(0.55);
    EXPECT_EQ(w.runs->currentPortal.Get(), nullptr) << "the gate opens when the orb is there";
    w.sw.w.StepSeconds(0.8);
    ASSERT_NE(w.runs->currentPortal.Get(), nullptr);
    EXPECT_EQ(w.runs->currentPortal->destination.Get(), w.destination);
    EXPECT_TRUE(w.runs->currentPortal->GetObject()->ActiveSelf());
}

TEST(RunStart, AStartWithoutAPortalGoesBackToTheMainPage) {
    StartWorld w;
    // All three prefabs a portal could come from are cleared before ContinueRun, so the start
    // finds none, logs the reason and returns to the menu.
    w.runs->gatePortalPrefab = w.runs->basePortalPrefab = nullptr;
    w.portals->portalPrefab = nullptr;
    w.runs->ContinueRun(w.run);
    w.sw.w.StepSeconds(3);
    EXPECT_TRUE(w.sw.w.log.Contains("no portal to start the run through"));
    EXPECT_EQ(w.game->state(), GameState::Menu);
    EXPECT_LT(w.gameStartedAt, 0);
}

// At 6 s a start without a pause would already have happened at about 5 s, so a gameStartedAt
// still below 0 shows that the pause holds it.
TEST(RunStart, TheStartPauseHoldsTheRunUntilItIsLeft) {
    StartWorld w;
    w.parameters->displayPauseAtStart = true;
    w.Gate();
    w.runs->ContinueRun(w.run);
    w.sw.w.StepSeconds(6);
    EXPECT_EQ(w.game->state(), GameState::Pause);
    EXPECT_EQ(w.GuiAlpha(), 1);
    EXPECT_LT(w.gameStartedAt, 0);
    // The pause is lifted first and the director told afterwards; the director then marks the menu
    // as displayed and lets the start go on.
    w.game->PauseGame(false);
    w.director->OnStartPauseLeft();
    EXPECT_TRUE(w.director->displayedPauseMenu);
    w.sw.w.StepSeconds(1);
    EXPECT_GT(w.gameStartedAt, 0);
    EXPECT_GT(w.GuiAlpha(), 0) << "the screen clears over 2 s";
    EXPECT_LT(w.GuiAlpha(), 1);
    // Kept to show that leaving the pause a second time does not start the game again: the
    // recorded time must stay the same.
    const double started = w.gameStartedAt;
    w.director->OnStartPauseLeft();  // left again: nothing more
    w.sw.w.StepSeconds(1);
    EXPECT_EQ(w.gameStartedAt, started);
}

TEST(RunStart, ASecondEnemiesPoolLoadLoadsNothingAndShowsNoLabel) {
    StartWorld w;
    w.game->currentWorld = w.destination;  // the start itself is not the point here
    int loads = 0;
    // The builder replaces the scene's content with a single SceneInfo and counts its calls, so
    // loads tells how often the scene was really built.
    engine::SceneLoading::RegisterBuilder("Enemies", [&loads](engine::World& world, engine::Scene& scene) {
        ++loads;
        auto* info = world.CreateObject("Enemies", &scene)->AddComponent<SceneInfo>();
        info->sceneName = "Enemies";
        return true;
    });
    w.director->LoadEnemiesPool();
    EXPECT_EQ(w.fades->Layer(CutsceneManager::Screen::GUI).legend, "Loading...");
    w.sw.w.StepSeconds(1);
    EXPECT_EQ(loads, 1);
    EXPECT_EQ(w.fades->Layer(CutsceneManager::Screen::GUI).legend, "");
    // LaunchGame is not called here: finishing the pool load leads into the start by itself, which
    // is immediate because the current world is not the hub.
    EXPECT_GT(w.gameStartedAt, 0);
    w.director->LoadEnemiesPool();
    EXPECT_EQ(w.fades->Layer(CutsceneManager::Screen::GUI).legend, "");
    w.sw.w.StepSeconds(1);
    EXPECT_EQ(loads, 1);
}

}  // namespace
}  // namespace morvex::test
