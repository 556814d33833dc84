// The shipped game, headless, from the splash to the main page: the start-up
// waits on its press-to-start screen, start is pressed (by key, click or pad),
// the save-slot popup opens with its new-slot button focused and Validate
// makes the slot, the stored settings are applied then and only then, Zuvir's
// greeting is validated, the news popup shows and closes on Validate, and the
// main page opens. Back in the hub later, the news popup does not show again.

#include <gtest/gtest.h>

#include <functional>

#include "engine/core/Object.h"
#include "engine/render/Screen.h"
#include "engine/input/InputEvent.h"
#include "game/core/GameManager.h"
#include "game/presentation/AudioManager.h"
#include "game/runs/GameDirector.h"
#include "game/story/DialogManager.h"
#include "game/ui/DialogWindow.h"
#include "game/ui/MainMenu.h"
#include "game/ui/MenuSimpleButton.h"
#include "game/ui/Menus.h"
#include "tests/support/game/HeadlessGame.h"

namespace morvex {
namespace {

using engine::input::GamepadButton;
using engine::input::InputEvent;
using engine::input::KeyCode;

using engine::test::Director;

bool Until(engine::test::HeadlessGame& game, const std::function<bool()>& done, int maxFrames = 1500) {
    for (int i = 0; i < maxFrames && !done(); ++i) game.Step();
    return done();
}

void Key(engine::test::HeadlessGame& game) {
    game.input->Script()->Push(InputEvent::KeyDown(KeyCode::Return));
    game.Step(2);
    game.input->Script()->Push(InputEvent::KeyUp(KeyCode::Return));
    game.Step(2);
}

void Click(engine::test::HeadlessGame& game) {
    const engine::Vector2 centre{engine::Screen::Width() * 0.5f, engine::Screen::Height() * 0.5f};
    game.input->Script()->MouseMoveTo(centre);
    game.Step();
    game.input->Script()->Push(InputEvent::MouseButtonDown(0, centre));
    game.Step(2);
    game.input->Script()->Push(InputEvent::MouseButtonUp(0, centre));
    game.Step(2);
}

TEST(PressToStartBoot, StartThenASaveSlotThenTheNewsThenTheMainPage) {
    struct Case {
        const char* name;
        bool pad;
        void (*start)(engine::test::HeadlessGame&, int pad);
    };
    const Case kCases[] = {
        {"by key", false, [](engine::test::HeadlessGame& g, int) { Key(g); }},
        {"by click", false, [](engine::test::HeadlessGame& g, int) { Click(g); }},
        {"by pad", true,
         [](engine::test::HeadlessGame& g, int pad) {
             g.input->Script()->Push(InputEvent::GamepadButtonDown(pad, GamepadButton::South));
             g.Step(2);
             g.input->Script()->Push(InputEvent::GamepadButtonUp(pad, GamepadButton::South));
             g.Step(2);
         }},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        engine::test::HeadlessGame game;
        const int pad = c.pad ? game.input->Script()->ConnectGamepad("Xbox 360 Controller") : -1;
        // What validates the popups: the pad for the pad, else the keys.
        auto validate = [&] {
            if (c.pad)
                c.start(game, pad);
            else
                Key(game);
        };

        ASSERT_TRUE(Until(game, [] { return Director() && Director()->continueButton && Director()->continueButton->IsShown(); }));
        game.Step(30);
        EXPECT_EQ(GameManager::Instance()->state(), GameState::Startup) << "waits for the press";
        EXPECT_EQ(game.w.log.Count("UpdatePreferences"), 0) << "no settings before the save user is chosen";

        c.start(game, pad);
        EXPECT_FALSE(Director()->continueButton->IsShown());
        ASSERT_TRUE(Until(game, [] { return DialogWindow::currentDialog && MenuSimpleButton::GetFocusedButton(); }));
        EXPECT_EQ(MenuSimpleButton::GetFocusedButton()->GetObject()->name, "NewSlot") << "no save yet";
        validate();
        EXPECT_EQ(game.w.log.Count("UpdatePreferences"), 1) << "the chosen save user's settings";

        // Zuvir's greeting: the first press completes the line, the next goes on.
        ASSERT_TRUE(Until(game, [] { return DialogManager::Instance()->currentDialogPortrait.Get() != nullptr; }));
        for (int presses = 0; DialogManager::Instance()->currentDialogPortrait && presses < 4; ++presses) validate();
        ASSERT_EQ(DialogManager::Instance()->currentDialogPortrait.Get(), nullptr);

        ASSERT_TRUE(Until(game, [] { return DialogWindow::currentDialog && DialogWindow::currentDialog->id == 950001; }));
        Menus* menus = Director()->menus.Get();
        ASSERT_NE(menus, nullptr);
        EXPECT_EQ(GameManager::Instance()->state(), GameState::Menu);
        EXPECT_FALSE(menus->main->IsDisplayed()) << "the news first";
        ASSERT_TRUE(Until(game, [] {
            MenuSimpleButton* f = MenuSimpleButton::GetFocusedButton();
            return f && f->GetObject()->name == "Validate";
        }));
        validate();
        EXPECT_EQ(DialogWindow::currentDialog.Get(), nullptr);
        EXPECT_TRUE(AudioManager::Instance()->IsPlaying(menus->pressButtonSound.value)) << "the press is heard";
        game.Step(40);
        EXPECT_EQ(menus->currentMenu.Get(), menus->main.Get());
        EXPECT_TRUE(menus->main->IsDisplayed());
        EXPECT_EQ(MenuSimpleButton::GetFocusedButton(), menus->main->firstButton.Get());
        EXPECT_EQ(game.w.log.Count("UpdatePreferences"), 1);

        // A later return to the main page shows no news again.
        Director()->DisplayMainMenu();
        game.Step(40);
        EXPECT_EQ(DialogWindow::currentDialog.Get(), nullptr);
        EXPECT_TRUE(menus->main->IsDisplayed());
    }
}

// The committed script that `morvex --headless --input-script` plays: Enter
// at the press-to-start screen, at the save-slot popup, at Zuvir's greeting and
// at the news.
TEST(PressToStartBoot, TheCommittedScriptReachesTheMainPage) {
    engine::test::HeadlessGame game;
    ASSERT_GT(game.input->Script()->LoadScriptFile(MORVEX_SOURCE_DIR "/tests/game/ui/scripts/MainPage.json"), 0);
    game.Step(1300);
    Menus* menus = Director()->menus.Get();
    ASSERT_NE(menus, nullptr);
    EXPECT_EQ(GameManager::Instance()->state(), GameState::Menu);
    EXPECT_EQ(DialogWindow::currentDialog.Get(), nullptr);
    EXPECT_TRUE(menus->main->IsDisplayed());
    EXPECT_TRUE(game.w.log.Contains("GameDirector: main page"));
}

}  // namespace
}  // namespace morvex
