// The shipped game, headless: after the intro in the hub Zuvir stands on the
// oracle's point and greets a new profile in the left portrait window (his
// portrait, his name, the first greeting, his voice) while the start-up
// waits; validated, the state becomes Menu, the news popup shows and then
// the main page. The gate hums meanwhile.

#include <gtest/gtest.h>

#include <string>

#include "game/core/GameManager.h"
#include "game/runs/GameDirector.h"
#include "game/story/DialogManager.h"
#include "game/story/DialogPortraitPopup.h"
#include "game/ui/DialogWindow.h"
#include "game/presentation/Audio.h"
#include "game/actors/Entity.h"
#include "tests/support/game/HeadlessGame.h"

namespace morvex {
namespace {

TEST(HubOracleBoot, ZuvirGreetsANewProfileThenTheMainPageOpens) {
    engine::test::HeadlessGame game;
    std::string title, window, portrait;
    LocalizedTextKey line = LocalizedTextKey::_Empty;
    GameState stateWhileGreeting = GameState::Menu;
    bool voiced = false;
    auto step = [&] {
        game.Step();
        DialogManager* dialogs = DialogManager::HasInstance() ? DialogManager::Instance() : nullptr;
        DialogPortraitPopup* shown = dialogs ? dialogs->currentDialogPortrait.Get() : nullptr;
        if (!shown || !title.empty()) return;
        title = shown->title;
        window = shown->GetObject()->name;
        line = dialogs->currentLine->text;
        voiced = dialogs->currentLine->audio != nullptr;
        if (engine::Object* copy = dialogs->currentPortrait.Get()) portrait = copy->name;
        stateWhileGreeting = GameManager::Instance()->state();
    };
    ASSERT_TRUE(engine::test::PassPressToStart(*game.input->Script(), step));
    EXPECT_EQ(title, "Zuvir");
    EXPECT_EQ(window, "DialogPortraitLeft");
    EXPECT_EQ(line, LocalizedTextKey::Dialogue_GameReturn_1) << "the first greeting at the first session";
    EXPECT_TRUE(voiced);
    EXPECT_EQ(portrait.rfind("ZuvirPortrait", 0), 0u) << portrait;
    EXPECT_NE(stateWhileGreeting, GameState::Menu) << "the start-up waits for the greeting";

    GameDirector* director = GameManager::Instance()->director.Get();
    ASSERT_NE(director, nullptr);
    Entity* oracle = director->oracle.Get();
    ASSERT_NE(oracle, nullptr);
    EXPECT_EQ(oracle->codeName, "Zuvir");
    EXPECT_FLOAT_EQ(oracle->GetTransform().Position().x, -3) << "on the oracle's point";
    EXPECT_EQ(director->characters[1].entity.Get(), nullptr) << "Veruvi waits behind his memory";
    EXPECT_NE(director->gateAmbianceSound.Get(), nullptr) << "the gate hums";

    game.Step(60);
    EXPECT_EQ(GameManager::Instance()->state(), GameState::Menu);
    EXPECT_EQ(DialogManager::Instance()->currentDialogPortrait.Get(), nullptr);
    // The start-up popups come next (the news), then the main page.
    ASSERT_NE(DialogWindow::currentDialog.Get(), nullptr);
    EXPECT_EQ(DialogWindow::currentDialog->id, 950001);
    DialogWindow::currentDialog->CloseWithResult(true);
    game.Step(60);
    EXPECT_TRUE(game.w.log.Contains("GameDirector: main page"));
}

}  // namespace
}  // namespace morvex
