// The shipped Survival play-test in "Level1" ended by the hero's death: with
// the quick restart off the game-over sequence plays, the one life the run
// allows is used on the lives page and a retry, and the next death ends on
// Survival's game-over page, whose continue starts a new game with the life
// back; the pages that close leave the screen clear.

#include <gtest/gtest.h>

#include "engine/render/TextMesh.h"
#include "engine/storage/SettingsStore.h"
#include "game/actors/Entity.h"
#include "game/core/GameManager.h"
#include "game/player/Player.h"
#include "game/player/PlayerManager.h"
#include "game/runs/RunManager.h"
#include "game/story/CutsceneManager.h"
#include "game/ui/MenuSimpleButton.h"
#include "game/ui/Menus.h"
#include "game/ui/RunMenu.h"
#include "tests/support/game/HeadlessGame.h"

namespace morvex {
namespace {

using engine::SettingsStore;

Menus* FindMenus() { return engine::World::Current()->FindObjectOfType<Menus>(); }

float GuiAlpha() { return CutsceneManager::Instance()->Layer(CutsceneManager::Screen::GUI).color.a; }

// Steps until the main player's entity is in play, then kills it.
bool KillTheHero(engine::test::HeadlessGame& game) {
    for (int frame = 0; frame < 900; ++frame) {
        Player* main = PlayerManager::Instance()->mainPlayer.Get();
        Entity* hero = main ? main->entity.Get() : nullptr;
        if (hero && GameManager::StateIs(GameState::Play)) {
            hero->Die(true);
            return true;
        }
        game.Step();
    }
    return false;
}

TEST(SurvivalGameOver, TheHerosDeathsUseTheLifeThenEndOnTheScoringPage) {
    engine::test::HeadlessGame game("Level1");
    SettingsStore::SetInt("Playtest", 1);
    SettingsStore::SetInt("PlaytestRunId", 510001);
    SettingsStore::SetInt("PlaytestWorldId", 10002);
    SettingsStore::SetInt("PlaytestQuickRestart", 0);
    game.Step(300);
    ASSERT_NE(FindMenus(), nullptr) << "the game's menus came up with the system scenes";
    // A stale end state: the director, heard after the run manager in the
    // shipped "Game", reads the one this game end sets.
    RunManager::Instance()->gameEndState = GameEndState::GameSuccess;
    ASSERT_TRUE(KillTheHero(game));
    game.Step(2);
    EXPECT_TRUE(GameManager::StateIs(GameState::GameOver));
    EXPECT_TRUE(game.w.log.Contains("GameDirector: game ends, GameOver"));
    game.Step(150);  // the flashes
    Menus* menus = FindMenus();
    ASSERT_NE(menus->lives.Get(), nullptr);
    EXPECT_TRUE(menus->lives->IsDisplayed()) << "one life left";
    ProfileData::RunStats& stats = PlayerManager::Instance()->mainPlayer->data->GetRunStats(510001);
    EXPECT_EQ(stats.lostLives, 1);
    for (int frame = 0; frame < 300 && menus->lives->IsDisplayed(); ++frame) game.Step();
    ASSERT_FALSE(menus->lives->IsDisplayed());
    game.Step(40);
    EXPECT_EQ(GuiAlpha(), 0) << "the lives page takes the flashes' black frame away as it closes";

    ASSERT_TRUE(KillTheHero(game)) << "the run was retried";
    EXPECT_FALSE(menus->lives->IsDisplayed());
    game.Step(150);
    SimpleMenu* page = menus->GetGameOverMenu();
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(page->GetObject()->name, "GameOverScoring");
    EXPECT_TRUE(page->IsDisplayed());
    Entity* hero = PlayerManager::Instance()->mainPlayer->entity.Get();
    ASSERT_NE(hero, nullptr);
    EXPECT_TRUE(hero->GetObject()->ActiveInHierarchy()) << "the game end despawns the world's entities, not the hero's body";
    auto* runPage = dynamic_cast<RunMenu*>(page);
    ASSERT_NE(runPage, nullptr);
    EXPECT_EQ(runPage->bigTitle->text, "Game over");
    EXPECT_FALSE(runPage->extra->ActiveSelf()) << "while the title plays";
    game.Step(120);  // the title clip ends: credits paid, the final screen
    EXPECT_TRUE(runPage->extra->ActiveSelf());
    EXPECT_TRUE(runPage->continueButton->IsShown());

    // Continue: a new game, with the run's life back and a clear screen.
    runPage->continueButton->Press();
    EXPECT_FALSE(page->IsDisplayed());
    EXPECT_EQ(stats.lostLives, 0);
    EXPECT_EQ(stats.GetPlayerLives(PlayerManager::Instance()->mainPlayer.Get()), 1);
    game.Step(40);
    EXPECT_EQ(GuiAlpha(), 0) << "the page's frame goes with it";
    ASSERT_TRUE(KillTheHero(game)) << "the run plays again";
    game.Step(150);
    EXPECT_TRUE(menus->lives->IsDisplayed()) << "its life is there to use";
}

}  // namespace
}  // namespace morvex
