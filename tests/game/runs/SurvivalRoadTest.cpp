// The whole Survival road of the shipped game, headless, played by one
// committed input script (road/SurvivalToGameOver.json) from the splash; the
// script is the only input and the test watches each step:
// - Return on the press-to-start screen, on the save slot (a new one), twice
//   on Zuvir's greeting (the first press completes the typed line), on the
//   news; Up to "Single player", Return; Right to Survival's play, Return;
// - the flight through the gate portal into the Plains, the first wave: F
//   holds the beam ahead of the hero for a few seconds (keys, not the mouse,
//   so a window of another size plays the same road), then he stands still;
//   the monsters kill him, the lives page
//   shows, the retry, they kill him again, Survival's game-over page;
// - Right to Home, Return: through the retreat portal to the hub's main
//   page; Down to Quit, Return, Left to the confirmation, Return.
// Then a second start on the data folder the first left: the profile kept
// the run's statistics and the run page shows Survival's best score.
// The game is deterministic on the manual clock, so the frames of the script
// hold while the road does; a change to the start-up, the pages, the waves
// or the monsters asks for new frames.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "engine/content/Content.h"
#include "engine/core/Object.h"
#include "engine/input/InputStack.h"
#include "engine/input/ScriptedInputSource.h"
#include "engine/render/TextMesh.h"
#include "engine/storage/FileWriter.h"
#include "game/actors/Entity.h"
#include "game/base/Toolbox.h"
#include "game/core/ProfileData.h"
#include "game/core/GameManager.h"
#include "game/player/Player.h"
#include "game/player/PlayerManager.h"
#include "game/runs/GameDirector.h"
#include "game/runs/GameRun.h"
#include "game/runs/GameWorld.h"
#include "game/runs/RunManager.h"
#include "game/runs/SpawnManager.h"
#include "game/story/DialogManager.h"
#include "game/story/DialogPortraitPopup.h"
#include "game/ui/DialogWindow.h"
#include "game/ui/MainMenu.h"
#include "game/ui/MenuSimpleButton.h"
#include "game/ui/Menus.h"
#include "game/ui/ModePage.h"
#include "game/ui/ModesMenu.h"
#include "game/ui/RunMenu.h"
#include "tests/game/runs/RoadQueries.h"
#include "tests/support/game/HeadlessGame.h"

namespace morvex {
namespace {

using namespace road;

using engine::test::Director;
Menus* TheMenus() { return Director() ? Director()->menus.Get() : nullptr; }

constexpr int kSurvival = 510001;
constexpr const char* kGameEnds = "GameDirector: game ends, GameOver";
constexpr const char* kMainPage = "GameDirector: main page";

std::filesystem::path Script() { return engine::Content::Root().parent_path() / "tests/game/runs/road/SurvivalToGameOver.json"; }

ModePage* SurvivalPage(Menus* menus) {
    auto* page = menus ? dynamic_cast<ModesMenu*>(menus->run.Get()) : nullptr;
    if (page)
        for (const engine::Ref<ModePage>& p : page->modePages)
            if (p && p->mode && p->mode->id == kSurvival) return p.Get();
    return nullptr;
}

// The road's steps in their order: each is reached when `reached` first
// holds, and `check` then looks at the game.
struct RoadStep {
    const char* name;
    std::function<bool()> reached;
    std::function<void()> check;
};

TEST(SurvivalRoad, TheScriptPlaysFromTheSplashToTwoDeathsTheWayBackAndTheQuitThenASecondStartShowsTheBestScore) {
    engine::test::TempDir saved;
    ProfileData::RunStats played;
    {
        engine::test::HeadlessGame game;
        ASSERT_GT(game.input->Script()->LoadScriptFile(Script()), 0);
        auto log = [&game](const char* line) { return game.w.log.Count(line); };
        int hurts = 0;  // the hero's hits in his current life
        engine::Ref<Entity> listened;
        auto listen = [&] {
            Player* main = MainPlayer();
            if (!main || !main->entity || listened == main->entity) return;
            listened = main->entity;
            main->entity->onHurtEvent.Add(nullptr, "road", [&hurts](Entity*, float) { ++hurts; });
        };
        int waves = 0;
        bool wavesHeard = false;
        auto stats = [] { return &MainPlayer()->data->GetRunStats(kSurvival); };
        const std::vector<RoadStep> steps = {
            {"press to start", [] { return Director() && Director()->continueButton && Director()->continueButton->IsShown(); }, [] {}},
            {"the save slot", [] { return DialogIs("SaveSelection"); }, [] { EXPECT_EQ(Focused(), "NewSlot") << "a fresh data folder"; }},
            {"Zuvir's greeting", [] { return DialogManager::HasInstance() && DialogManager::Instance()->currentDialogPortrait; }, [] {}},
            {"the news", [] { return DialogIs("WhatsNew"); }, [] { EXPECT_TRUE(StateIs(GameState::Menu)); }},
            {"the main page", [&] { return log(kMainPage) == 1 && TheMenus()->main->IsDisplayed(); },
             [] {
                 EXPECT_EQ(DialogWindow::currentDialog.Get(), nullptr);
                 EXPECT_EQ(WorldId(), 10001) << "in the hub";
             }},
            {"Single player", [] { return Focused() == "StoryButton"; }, [] {}},
            {"the run page", [] { return TheMenus()->currentMenu == TheMenus()->run && TheMenus()->run->IsDisplayed(); },
             [] { EXPECT_FALSE(TheMenus()->main->IsDisplayed()); }},
            {"Survival's play", [] { return RunManager::Instance()->run && StateIs(GameState::Cutscene); },
             [] {
                 EXPECT_EQ(RunManager::Instance()->run->id, kSurvival);
                 EXPECT_FALSE(TheMenus()->run->IsDisplayed());
             }},
            {"through the gate portal", [] { return WorldId() == 10002; }, [] { EXPECT_FALSE(GameManager::Instance()->IsInMenuEnvironment()); }},
            {"the first wave", [&] { return waves == 1 && StateIs(GameState::Play); },
             [&] {
                 listen();
                 hurts = 0;
                 ASSERT_NE(listened.Get(), nullptr);
                 EXPECT_TRUE(listened->GetObject()->ActiveInHierarchy()) << "the hero is there";
             }},
            {"killed by the monsters", [&] { return log(kGameEnds) == 1; },
             [&] {
                 EXPECT_GE(hurts, 2) << "hit after hit";
                 EXPECT_TRUE(listened->IsDead());
                 EXPECT_TRUE(StateIs(GameState::GameOver));
             }},
            {"the lives page", [] { return TheMenus()->lives->IsDisplayed(); },
             [&] {
                 EXPECT_EQ(TheMenus()->GetGameOverMenu()->IsDisplayed(), false);
                 EXPECT_EQ(stats()->lostLives, 1);
             }},
            {"the retry", [] { return StateIs(GameState::Play); },
             [&] {
                 EXPECT_FALSE(TheMenus()->lives->IsDisplayed());
                 listen();
                 hurts = 0;
                 EXPECT_FALSE(MainPlayer()->entity->IsDead()) << "the hero is back";
                 EXPECT_EQ(WorldId(), 10002) << "in the same world";
             }},
            {"killed again", [&] { return log(kGameEnds) == 2; }, [&] { EXPECT_GE(hurts, 2); }},
            {"the game-over page", [] { return TheMenus()->GetGameOverMenu() && TheMenus()->GetGameOverMenu()->IsDisplayed(); },
             [] {
                 auto* page = dynamic_cast<RunMenu*>(TheMenus()->GetGameOverMenu());
                 ASSERT_NE(page, nullptr);
                 EXPECT_EQ(page->GetObject()->name, "GameOverScoring");
                 EXPECT_EQ(page->bigTitle->text, "Game over");
                 EXPECT_FALSE(TheMenus()->lives->IsDisplayed()) << "no life left";
             }},
            {"Home", [] { return Focused() == "BackButton"; }, [] {}},
            {"the way back", [] { return StateIs(GameState::Cutscene); },
             [] { EXPECT_FALSE(TheMenus()->GetGameOverMenu()->IsDisplayed()); }},
            {"through the retreat portal", [] { return WorldId() == 10001; }, [] {}},
            {"the hub's main page", [&] { return log(kMainPage) == 2 && TheMenus()->main->IsDisplayed(); },
             [&] {
                 EXPECT_TRUE(StateIs(GameState::Menu));
                 EXPECT_TRUE(GameManager::Instance()->IsInMenuEnvironment());
                 EXPECT_EQ(Focused(), "SaveSlotButton");
                 played = *stats();
             }},
            {"Quit", [] { return DialogIs("Quit"); }, [] { EXPECT_EQ(Focused(), "Back") << "the popup offers to stay first"; }},
            {"its confirmation", [] { return Focused() == "Validate"; }, [] {}},
            {"the game quits", [&game] { return game.w.world.QuitRequested(); }, [] {}},
        };
        size_t next = 0;
        for (int frame = 0; frame < 60 * 120 && next < steps.size() && !game.w.world.QuitRequested(); ++frame) {
            game.Step();
            if (!wavesHeard && SpawnManager::HasInstance()) {
                SpawnManager::Instance()->onWaveStart.Add(nullptr, "road", [&waves](SpawnGenerator*, int) { ++waves; });
                wavesHeard = true;
            }
            listen();
            while (next < steps.size() && steps[next].reached()) {
                SCOPED_TRACE(std::string(steps[next].name) + " at frame " + std::to_string(frame));
                steps[next++].check();
                if (HasFatalFailure()) return;
            }
        }
        ASSERT_EQ(next, steps.size()) << "the road stopped before " << steps[std::min(next, steps.size() - 1)].name;
        EXPECT_EQ(waves, 2) << "the first wave, then again after the retry";
        EXPECT_EQ(played.tries, 2) << "each game end is a try";
        EXPECT_EQ(played.lostLives, 1);
        EXPECT_EQ(played.deaths, 1) << "the death that used the life";
        EXPECT_GT(played.bestScore, 0) << "the beam's hits scored";
        EXPECT_EQ(played.reachedWave, 1);
        engine::FileWriter::WaitAll();
        std::filesystem::copy(game.w.dataDir.Path(), saved.Path(), std::filesystem::copy_options::recursive);
    }

    // The same data folder, a second start: the last save, the run page.
    engine::test::HeadlessGame again(saved.Path(), "System");
    ASSERT_TRUE(again.StartToMainPage());
    ProfileData::RunStats& kept = MainPlayer()->data->GetRunStats(kSurvival);
    EXPECT_EQ(kept.tries, played.tries);
    EXPECT_EQ(kept.bestScore, played.bestScore);
    EXPECT_EQ(kept.reachedWave, played.reachedWave);
    EXPECT_EQ(kept.lostLives, played.lostLives);
    EXPECT_EQ(kept.deaths, played.deaths);
    TheMenus()->main->storyButton->Press();
    again.Step(2);
    ModePage* survival = SurvivalPage(TheMenus());
    ASSERT_NE(survival, nullptr);
    ASSERT_NE(survival->leftLabel.Get(), nullptr);
    const std::string format = survival->playerScore.IsEmpty() ? "{0}" : survival->playerScore.ToString();
    EXPECT_EQ(survival->leftLabel->text, Toolbox::FormatString(format, played.bestScore));
}

}  // namespace
}  // namespace morvex
