// The shipped score counter (the "Game" scene's ScoreDisplay), headless: its
// drawing is hidden on the title screen and on the hub's main page and shows
// once a run is in play with one player.

#include <gtest/gtest.h>

#include <functional>

#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "engine/storage/SettingsStore.h"
#include "game/core/GameManager.h"
#include "game/runs/GameDirector.h"
#include "game/ui/MenuSimpleButton.h"
#include "tests/support/game/HeadlessGame.h"

namespace morvex {
namespace {

engine::Object* Counter() {
    engine::Object* display = engine::World::Current()->Find("ScoreDisplay");
    return display ? display->Find("Gui") : nullptr;
}

bool Until(engine::test::HeadlessGame& game, const std::function<bool()>& done, int maxFrames = 1500) {
    for (int i = 0; i < maxFrames && !done(); ++i) game.Step();
    return done();
}

TEST(ScoreCounter, HiddenOnTheTitleScreenAndTheMainPage) {
    engine::test::HeadlessGame game;
    ASSERT_TRUE(Until(game, [] {
        GameDirector* director = GameManager::HasInstance() ? GameManager::Instance()->director.Get() : nullptr;
        return director && director->continueButton && director->continueButton->IsShown();
    })) << "the press-to-start screen";
    ASSERT_NE(Counter(), nullptr);
    EXPECT_FALSE(Counter()->ActiveInHierarchy()) << "on the title screen";
    ASSERT_TRUE(game.StartToMainPage());
    EXPECT_FALSE(Counter()->ActiveInHierarchy()) << "on the main page";
}

TEST(ScoreCounter, ShowsInPlay) {
    engine::test::HeadlessGame game("Level1");
    engine::SettingsStore::SetInt("Playtest", 1);
    engine::SettingsStore::SetInt("PlaytestRunId", 510001);
    engine::SettingsStore::SetInt("PlaytestWorldId", 10002);
    engine::SettingsStore::SetInt("PlaytestQuickRestart", 0);
    ASSERT_TRUE(Until(game, [] { return GameManager::StateIs(GameState::Play); }));
    game.Step();
    ASSERT_NE(Counter(), nullptr);
    EXPECT_TRUE(Counter()->ActiveInHierarchy());
}

}  // namespace
}  // namespace morvex
