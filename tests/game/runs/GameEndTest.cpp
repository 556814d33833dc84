// The director's end of a run on the manual clock: the game-over sequence with
// the player's lives, the assist-mode offer, success, credits and rewards,
// the retry and the way back to the hub.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "engine/storage/SettingsStore.h"
#include "game/actors/Body.h"
#include "game/core/GameParameters.h"
#include "game/core/Preferences.h"
#include "game/core/SystemManager.h"
#include "game/presentation/Music.h"
#include "game/progression/RewardManager.h"
#include "game/runs/GameDirector.h"
#include "game/runs/RunManager.h"
#include "game/story/VideoManager.h"
#include "game/ui/DialogWindow.h"
#include "game/ui/MainMenu.h"
#include "game/ui/Menus.h"
#include "game/ui/RunMenu.h"
#include "tests/game/runs/EndWorld.h"

namespace morvex::test {
namespace {

TEST(GameEnd, TheDirectorReadsTheEndStateTheRunManagerJustSet) {
    EndWorld w;
    w.runs->gameEndState = GameEndState::GameSuccess;  // left from an earlier game
    w.game->GameOver();
    EXPECT_TRUE(w.sw.w.log.Contains("GameDirector: game ends, GameOver"));
    EXPECT_FALSE(w.director->gameWasSuccessful);
}

// Lives left: the lives page 2.5 s after the flashes, then the run resumes
// from its retry point without the retry video; the next game over, with no
// life left, shows the run's game-over page over the main page.
TEST(GameEnd, AGameOverWithALifeLeftShowsTheLivesPageThenRetriesThenTheGameOverPage) {
    EndWorld w;
    ASSERT_NE(w.SpawnMain(), nullptr);
    w.game->GameOver();
    w.Step(2.0);
    EXPECT_FALSE(w.livesPage->IsDisplayed()) << "the white, red and black flashes come first";
    w.Step(0.2);
    EXPECT_TRUE(w.livesPage->IsDisplayed());
    EXPECT_EQ(w.Stats().lostLives, 1);
    EXPECT_EQ(w.Stats().deaths, 1);
    EXPECT_TRUE(w.calls.empty());
    w.Step(2.3);
    EXPECT_TRUE(w.livesPage->IsDisplayed()) << "2.5 s on screen";
    w.Step(0.2);
    EXPECT_FALSE(w.livesPage->IsDisplayed());
    EXPECT_EQ(w.calls, (std::vector<std::string>{"ContinueFromRetryPoint", "OnPreGameStart"}));
    EXPECT_EQ(w.game->state(), GameState::Cutscene) << "the game starts again";

    w.calls.clear();
    w.game->SetState(GameState::Play);
    w.Step(0.1);
    w.game->GameOver();
    w.Step(3);
    EXPECT_FALSE(w.livesPage->IsDisplayed());
    EXPECT_TRUE(w.scoringPage->IsDisplayed()) << "the page of the run's game-over type";
    EXPECT_TRUE(w.menus->gameOverContainer->ActiveSelf());
    EXPECT_EQ(w.scoringPage->parent.Get(), w.mainPage) << "it goes back to the main page";
    EXPECT_EQ(w.Stats().lostLives, 1) << "no life to use";
    EXPECT_TRUE(w.calls.empty());
}

TEST(GameEnd, AnInterruptedRunSkipsTheFlashesButStillUsesALife) {
    EndWorld w;
    ASSERT_NE(w.SpawnMain(), nullptr);
    w.director->InterruptRun();
    w.Step(0.05);
    EXPECT_TRUE(w.livesPage->IsDisplayed());
    EXPECT_EQ(w.Stats().lostLives, 1);
}

// A play-test restarts at once after the flashes unless "PlaytestQuickRestart"
// is stored as something else than 1; the root build never reads it.
TEST(GameEnd, APlaytestRestartsAtOnceUnlessItsQuickRestartIsOff) {
    struct Case {
        const char* name;
        bool root;
        int stored;  // -1: no key
        bool restartsAtOnce;
    };
    const Case cases[] = {
        {"a play-test, no key: on by default", false, -1, true},
        {"a play-test with 1", false, 1, true},
        {"a play-test with 0", false, 0, false},
        {"the root build with 1", true, 1, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EndWorld w;
        SystemManager::isRoot = c.root;
        if (c.stored >= 0) engine::SettingsStore::SetInt("PlaytestQuickRestart", c.stored);
        ASSERT_NE(w.SpawnMain(), nullptr);
        w.game->GameOver();
        w.Step(2.2);
        EXPECT_EQ(w.livesPage->IsDisplayed(), !c.restartsAtOnce);
        EXPECT_EQ(w.Stats().lostLives, c.restartsAtOnce ? 0 : 1) << "a quick restart uses no life";
        EXPECT_EQ(w.calls.empty(), !c.restartsAtOnce) << "the retry from the retry point";
        SystemManager::isRoot = true;
    }
}

TEST(GameEnd, TheFifthTryOfAPhaseOffersTheAssistModeOnceBeforeTheGameOverPage) {
    EndWorld w;
    w.run->allowAssistMode = true;
    engine::Object* popupObject = w.world.CreateObject("AssistMode");
    popupObject->SetActive(false);
    w.director->assistModePopup = popupObject->AddComponent<DialogWindow>();
    w.Stats().phaseTries = 4;
    w.Stats().lostLives = 1;  // no life left
    w.game->GameOver();  // the run counts its fifth try
    w.Stats().phaseTries = 5;
    w.Step(2.5);
    ASSERT_NE(DialogWindow::currentDialog.Get(), nullptr) << "the offer first";
    EXPECT_FALSE(w.scoringPage->IsDisplayed());
    EXPECT_TRUE(w.director->activatingAssistModeNotified);
    DialogWindow::currentDialog->CloseWithResult(false);
    EXPECT_TRUE(w.scoringPage->IsDisplayed()) << "the page when the popup closes";

    w.scoringPage->GetObject()->SetActive(false);
    w.game->SetState(GameState::Play);
    w.Step(0.1);
    DialogWindow::currentDialog.Reset();
    w.game->GameOver();
    w.Stats().phaseTries = 5;
    w.Step(2.5);
    EXPECT_EQ(DialogWindow::currentDialog.Get(), nullptr) << "once per application run";
    EXPECT_TRUE(w.scoringPage->IsDisplayed());
}

TEST(GameEnd, NoAssistOfferWhenItIsOnOrNotAllowedOrNotTheFifthTry) {
    struct Case {
        const char* name;
        bool allowed, on;
        int tries;
        bool success;
    };
    constexpr Case kCases[] = {
        {"offered", true, false, 5, false},
        {"not allowed", false, false, 5, false},
        {"already on", true, true, 5, false},
        {"fourth try", true, false, 4, false},
        {"sixth try", true, false, 6, false},
        {"a success", true, false, 5, true},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        EndWorld w;
        w.run->allowAssistMode = c.allowed;
        Preferences::assistModeOn(c.on);
        w.Stats().phaseTries = c.tries;
        w.director->gameWasSuccessful = c.success;
        EXPECT_EQ(w.director->ShouldDisplayAssistMode(), std::string(c.name) == "offered");
        Preferences::assistModeOn(false);
    }
}

TEST(GameEnd, OnlyAPhaseClearedPlaysTheDirectorsSuccessMusic) {
    for (GameEndState state : {GameEndState::GameCleared, GameEndState::GameSuccess}) {
        SCOPED_TRACE(state == GameEndState::GameCleared ? "cleared" : "completed");
        EndWorld w;
        engine::Object* o = w.world.CreateObject("Success");
        w.director->gameOverSuccessMusic = o->AddComponent<Music>();
        w.director->gameOverSuccessMusic->clip.value = Clip(1.0);
        w.run->totalWaves = state == GameEndState::GameSuccess ? 0 : 10;
        w.Stats().lostLives = 1;
        w.game->GameSuccess();
        EXPECT_EQ(w.runs->gameEndState, state);
        EXPECT_EQ(w.sw.manager->currentMusics.size(), state == GameEndState::GameCleared ? 1u : 0u);
        w.Step(1.2);
        EXPECT_TRUE(w.scoringPage->IsDisplayed()) << "the result page 1.15 s later";
    }
}

TEST(GameEnd, CreditsComeFromTheScoreOrThePhaseTimeAndRewardsCallBack) {
    struct Case {
        const char* name;
        GameEndState state;
        bool timeAsScore, rewardsWhenFailed, rewardManager;
        int credits;
        bool heardRewards;  // the callback came through the reward manager's event
    };
    constexpr Case kCases[] = {
        {"failed, no rewards when failed", GameEndState::GameOver, false, false, true, 13, false},
        {"failed, rewards when failed", GameEndState::GameOver, false, true, true, 13, true},
        {"cleared", GameEndState::GameCleared, false, false, true, 13, true},
        {"no reward manager", GameEndState::GameCleared, false, false, false, 13, false},
        {"time as score", GameEndState::GameCleared, true, false, true, 5, true},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        EndWorld w;
        RewardManager* rewards = c.rewardManager ? w.world.CreateObject("Rewards")->AddComponent<RewardManager>() : nullptr;
        int heard = 0;
        if (rewards) rewards->onAllRewardsGiven.Add(nullptr, "probe", [&] { ++heard; });
        w.runs->gameEndState = c.state;
        w.run->useTimeAsScore = c.timeAsScore;
        w.run->giveRewardsWhenFailed = c.rewardsWhenFailed;
        w.Stats().phaseTime = 45.5f;
        w.Main()->SetScore(123, false);
        w.Main()->data->creditsRAW = 0;
        int calledBack = 0;
        w.director->GiveRewards([&] { ++calledBack; });
        EXPECT_EQ(calledBack, 1) << "at once: no reward is pending";
        EXPECT_EQ(heard, c.heardRewards ? 1 : 0);
        EXPECT_EQ(w.Main()->gainedCredits, c.credits);
        EXPECT_EQ(w.Main()->credits(), c.credits);
        if (rewards) {
            EXPECT_EQ(rewards->onAllRewardsGiven.Count(), 1) << "the director's subscription is gone";
            rewards->onAllRewardsGiven.Invoke();
            EXPECT_EQ(calledBack, 1) << "called back once";
        }
    }
}

// The retry's resume: the player's entity reset, hidden, then the "Repel"
// and the body shown before the game starts again; with no entity (a
// despawned player) the game starts at once, nothing reset.
TEST(GameEnd, TheResumeAfterARetryResetsTheEntityOrStartsAtOnceWithoutOne) {
    {
        EndWorld w;
        w.world.CreateChild(*w.character->GetObject(), "Sprite")->AddComponent<Body>();
        Entity* entity = w.SpawnMain();
        ASSERT_NE(entity, nullptr);
        ASSERT_NE(entity->body(), nullptr);
        w.director->RetryGame(true);  // no retry video here: hidden by the switches
        EXPECT_EQ(w.calls, (std::vector<std::string>{"ContinueFromRetryPoint"})) << "the start waits for the end of the frame";
        EXPECT_TRUE(entity->body()->GetObject()->ActiveSelf()) << "shown again at once without the video";
        w.Step(1.0 / 64);
        EXPECT_EQ(w.calls, (std::vector<std::string>{"ContinueFromRetryPoint", "OnPreGameStart"}));
    }
    {
        EndWorld w;
        ASSERT_EQ(w.Main()->entity.Get(), nullptr);
        w.director->RetryGame(false);
        EXPECT_EQ(w.calls, (std::vector<std::string>{"ContinueFromRetryPoint", "OnPreGameStart"}));
        EXPECT_EQ(w.game->state(), GameState::Cutscene);
    }
}

// With the retry video: the body stays hidden while the video plays, past its
// frame 83 the camera comes back, the "Repel" and the body follow, and the
// game starts 1.6 s later.
TEST(GameEnd, TheRetryVideoPlaysBeforeTheBodyComesBackAndTheGameStarts) {
    EndWorld w;
    auto* parameters = w.world.CreateObject("Android")->AddComponent<GameParameters>();
    parameters->retryVideo = GameParameters::PreviewState::Normal;
    auto* videos = w.world.CreateObject("Videos")->AddComponent<VideoManager>();
    w.director->retryVideo = {"video/retry.mp4", 120, 24};
    w.director->gameOverVideo = {"video/gameover.mp4", 48, 24};
    w.world.CreateChild(*w.character->GetObject(), "Sprite")->AddComponent<Body>();
    Entity* entity = w.SpawnMain();
    ASSERT_NE(entity, nullptr);
    Body* body = entity->body();
    ASSERT_NE(body, nullptr);
    w.director->RetryGame(true);
    EXPECT_TRUE(videos->isPlaying);
    EXPECT_FALSE(body->GetObject()->ActiveSelf());
    w.Step(3.4);  // frame 81 at 24 frames a second
    EXPECT_FALSE(body->GetObject()->ActiveSelf());
    EXPECT_EQ(w.calls, (std::vector<std::string>{"ContinueFromRetryPoint"}));
    w.Step(0.9);  // past frame 83, the 0.1 s and the 0.5 s
    EXPECT_TRUE(body->GetObject()->ActiveSelf());
    EXPECT_EQ(w.calls.size(), 1u) << "1 s more before the start";
    w.Step(1.1);
    EXPECT_EQ(w.calls, (std::vector<std::string>{"ContinueFromRetryPoint", "OnPreGameStart"}));
}

TEST(GameEnd, TheRetryVideoOnlyWithBothVideosAndTheSwitchOn) {
    EndWorld w;
    auto* parameters = w.world.CreateObject("Android")->AddComponent<GameParameters>();
    EXPECT_FALSE(w.director->RetryVideoShouldBeDisplayed());
    w.director->retryVideo.clip = "video/retry.mp4";
    w.director->gameOverVideo.clip = "video/gameover.mp4";
    EXPECT_FALSE(w.director->RetryVideoShouldBeDisplayed()) << "the shipped switch is Hidden";
    parameters->retryVideo = GameParameters::PreviewState::Normal;
    EXPECT_TRUE(w.director->RetryVideoShouldBeDisplayed());
    w.director->gameOverVideo.clip.clear();
    EXPECT_FALSE(w.director->RetryVideoShouldBeDisplayed());
}

TEST(GameEnd, WithTheTempleAsMenuEnvironmentTheWayBackShowsTheMainPageAtOnce) {
    EndWorld w;
    auto* parameters = w.world.CreateObject("Android")->AddComponent<GameParameters>();
    parameters->menuEnvironment = GameParameters::MenuEnvironment::Temple;
    w.game->GameOver();
    w.director->GoBackToMainMenu();
    w.Step(1.0 / 64);
    EXPECT_EQ(w.game->state(), GameState::Menu);
    w.Step(0.5);
    EXPECT_TRUE(w.sw.w.log.Contains("GameDirector: main page"));
}

TEST(GameEnd, TimeInPlayAndInMenusIsTalliedApartInUnscaledTime) {
    EndWorld w;
    w.game->SetState(GameState::Menu);
    w.Step(1.0 / 64);
    const float menuBefore = w.director->menuTime, sessionBefore = w.director->sessionTime;
    w.Step(1);
    EXPECT_NEAR(w.director->menuTime - menuBefore, 1, 0.05);
    EXPECT_FLOAT_EQ(w.director->sessionTime, sessionBefore);
    for (GameState s : {GameState::Play, GameState::Cutscene}) {
        w.game->SetState(s);
        w.Step(1.0 / 64);
        const float session = w.director->sessionTime, menu = w.director->menuTime;
        w.game->PauseGame(true);  // the scaled clock stops, the tally does not
        w.Step(1);
        w.game->ResumeGame(true);
        EXPECT_NEAR(w.director->sessionTime - session, 1, 0.05) << static_cast<int>(s);
        EXPECT_FLOAT_EQ(w.director->menuTime, menu);
    }
}

TEST(GameEnd, TheWayBackToTheHubEndsInTheMenuWithTheHubCurrent) {
    EndWorld w;
    auto* hubWorld = w.world.CreateObject("Zuraz")->AddComponent<GameWorld>();
    w.game->menuLevel = hubWorld;
    w.director->menuTime = 12;
    w.game->GameOver();
    w.director->GoBackToMainMenu();
    EXPECT_EQ(w.director->menuTime, 0);
    w.Step(1.0 / 64);
    EXPECT_EQ(w.game->state(), GameState::Cutscene);
    w.Step(4.9);
    EXPECT_EQ(w.game->state(), GameState::Cutscene) << "the portal, the fades, the player out of the hub's portal";
    w.Step(0.2);
    EXPECT_EQ(w.game->state(), GameState::Menu);
    EXPECT_EQ(w.game->currentWorld.Get(), hubWorld) << "the retreat portal made the hub current";
    w.Step(0.6);
    EXPECT_TRUE(w.sw.w.log.Contains("GameDirector: main page"));
}

}  // namespace
}  // namespace morvex::test
