// The shipped game, headless: from the hub's main page the player opens the
// run page and plays Survival, flies through the gate portal into the Plains
// and the first wave begins there.

#include <gtest/gtest.h>

#include <filesystem>

#include "engine/content/Content.h"
#include "engine/core/Object.h"
#include "engine/input/InputEvent.h"
#include "engine/input/InputStack.h"
#include "game/actors/Entity.h"
#include "game/core/SceneInfo.h"
#include "game/presentation/LevelCamera.h"
#include "game/runs/LevelManager.h"
#include "game/core/GameManager.h"
#include "game/player/Player.h"
#include "game/player/PlayerManager.h"
#include "game/runs/GameWorld.h"
#include "game/runs/RunManager.h"
#include "game/runs/RunRegistries.h"
#include "game/runs/SpawnManager.h"
#include "game/ui/DialogWindow.h"
#include "game/runs/GameDirector.h"
#include "game/ui/MainMenu.h"
#include "game/ui/MenuSimpleButton.h"
#include "game/ui/Menus.h"
#include "game/ui/ModePage.h"
#include "game/ui/ModesMenu.h"
#include "tests/support/game/HeadlessGame.h"

namespace morvex {
namespace {

// Drives the booted game from the hub to the first wave of a run in three ways: by pressing the
// button objects directly, by key or pad events, and by a recorded input script. Each road starts
// on a fresh HeadlessGame and steps it in bounded loops, so a road that never arrives ends in a
// failed expectation and not in a hang. A listener on the SpawnManager's onWaveStart counts the
// waves and ends the last loop of each road. Director gives null until GameManager exists, so a
// boot loop may ask for it from the first frame.
GameDirector* Director() { return GameManager::HasInstance() ? GameManager::Instance()->director.Get() : nullptr; }

TEST(HubRunStart, SurvivalFliesThroughTheGatePortalIntoThePlainsAndItsFirstWaveBegins) {
    engine::test::HeadlessGame game;
    ASSERT_TRUE(game.PressStart());
    // The news popup of the start-up is read and closed.
    for (int i = 0; i < 1800 && !game.w.log.Contains("GameDirector: main page"); ++i) {
        // The popup is answered only while a dialog is open and the focused button's object is
        // named Validate, so the press cannot land on another button that holds the focus. The log
        // line in the loop's condition ends the wait before its 1800 steps.
        game.Step();
        if (DialogWindow::currentDialog)
            if (MenuSimpleButton* focused = MenuSimpleButton::GetFocusedButton(); focused && focused->GetObject()->name == "Validate")
                focused->Press();
    }
    ASSERT_TRUE(game.w.log.Contains("GameDirector: main page"));
    ASSERT_EQ(GameManager::Instance()->state(), GameState::Menu);

    // The listener is in place before the play button is pressed, so no wave start on the way can
    // be missed.
    int waveStarts = 0;
    SpawnManager::Instance()->onWaveStart.Add(nullptr, "t", [&waveStarts](SpawnGenerator*, int) { ++waveStarts; });
    // The main page's story button shows the run page.
    Menus* holder = GameManager::Instance()->director->menus.Get();
    ASSERT_NE(holder, nullptr);
    ASSERT_NE(holder->main.Get(), nullptr);
    ASSERT_NE(holder->main->storyButton.Get(), nullptr);
    holder->main->storyButton->Press();
    game.Step(2);
    // The cast gives null both for a missing page and for a page of another kind, so the assert
    // below covers the two.
    auto* page = dynamic_cast<ModesMenu*>(holder->run.Get());
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(holder->currentMenu.Get(), page);
    EXPECT_TRUE(page->IsDisplayed());
    EXPECT_FALSE(holder->main->IsDisplayed());
    // The page is found by its mode's id, not by its place in the list. Entries without a page or
    // a mode are passed over.
    ModePage* survival = nullptr;
    for (const engine::Ref<ModePage>& p : page->modePages)
        if (p && p->mode && p->mode->id == 510001) survival = p.Get();
    ASSERT_NE(survival, nullptr);
    ASSERT_NE(survival->playButton.Get(), nullptr);
    survival->playButton->Press();
    // No step lies between the press and this check, so the page has to close inside Press itself;
    // the change to Cutscene gets 40 steps.
    EXPECT_FALSE(page->IsDisplayed()) << "play closes the page";
    game.Step(40);
    EXPECT_EQ(GameManager::Instance()->state(), GameState::Cutscene);
    // This compares addresses: the manager must hold the live run of the registry itself, not a
    // copy with the same id.
    EXPECT_EQ(RunManager::Instance()->run.get(), RunsList::GetLiveRun(510001).get());

    // The flag latches: one step seen outside the menu environment is enough, whatever the
    // environment is when the loop ends.
    bool passage = false;
    for (int i = 0; i < 60 * 20 && waveStarts == 0; ++i) {
        game.Step();
        if (GameManager::Instance()->IsInMenuEnvironment() == false) passage = true;
    }
    EXPECT_TRUE(passage) << "the game left the hub";
    EXPECT_EQ(waveStarts, 1) << "the first wave began";
    GameWorld* world = GameManager::Instance()->currentWorld.Get();
    ASSERT_NE(world, nullptr);
    EXPECT_EQ(world->id, 10002) << "in the Plains";
    ASSERT_NE(world->envScene.Get(), nullptr);
    ASSERT_NE(world->envScene->root.Get(), nullptr);
    EXPECT_TRUE(world->envScene->root->ActiveInHierarchy()) << "the Plains' scenery shows";
    if (LevelManager* env = world->envManager.Get())
        if (LevelCamera* rig = env->camera.Get()) {
            // Checked only for a world that has both an environment manager and a camera rig;
            // without either the test goes on.
            EXPECT_FALSE(rig->renderToTexture) << "the scenery's cameras draw to the screen again";
        }
    ASSERT_NE(world->scene.Get(), nullptr);
    EXPECT_TRUE(world->scene->root->ActiveInHierarchy()) << "the Plains' level shows";
    Player* main = PlayerManager::Instance()->mainPlayer.Get();
    ASSERT_NE(main->entity.Get(), nullptr);
    EXPECT_TRUE(main->entity->GetObject()->ActiveInHierarchy()) << "the character is there";
    // The wave may begin before the state is Play, so the state is read 180 steps later.
    game.Step(60 * 3);
    EXPECT_EQ(GameManager::Instance()->state(), GameState::Play);
}

}  // namespace
}  // namespace morvex

namespace morvex {
namespace {

// The same road by keys alone and by a pad alone: Up to the story button,
// Validate, on the run page Right to Survival's play (Story's is the first),
// Validate; each run flies into the Plains and its first wave begins.
TEST(HubRunStart, ByKeysOrAPadTheStoryButtonThenARunsPlay) {
    using engine::input::GamepadButton;
    using engine::input::InputEvent;
    using engine::input::KeyCode;
    // The road is written once in these moves, and press below turns each into a key or a pad
    // button.
    enum class Move { Up, Right, Validate };
    struct Case {
        const char* name;
        bool pad;
        int runId;
    };
    const Case kCases[] = {{"keys, Survival", false, 510001}, {"pad, Survival", true, 510001}, {"pad, Story", true, 6352885}, {"keys, Story", false, 6352885}};
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        // A new game for each case: the boot loop waits for a log line, and one left by the case
        // before would end it at once.
        engine::test::HeadlessGame game;
        // The pad is connected before the first step. The -1 of the key cases is never used, as
        // press reads the index only when c.pad is set.
        const int pad = c.pad ? game.input->Script()->ConnectGamepad("Xbox 360 Controller") : -1;
        // One press is down, two steps, up, two steps: four frames in all. The release is needed
        // so that the same move can count as a new press the next time.
        auto press = [&](Move move) {
            if (c.pad) {
                const GamepadButton button = move == Move::Up ? GamepadButton::DPadUp : move == Move::Right ? GamepadButton::DPadRight : GamepadButton::South;
                game.input->Script()->Push(InputEvent::GamepadButtonDown(pad, button));
                game.Step(2);
                game.input->Script()->Push(InputEvent::GamepadButtonUp(pad, button));
            } else {
                const KeyCode key = move == Move::Up ? KeyCode::UpArrow : move == Move::Right ? KeyCode::RightArrow : KeyCode::Return;
                game.input->Script()->Push(InputEvent::KeyDown(key));
                game.Step(2);
                game.input->Script()->Push(InputEvent::KeyUp(key));
            }
            game.Step(2);
        };
        // Start, the save slot, the greeting and the news by the same device.
        for (int i = 0; i < 2400 && !game.w.log.Contains("GameDirector: main page"); ++i) {
            game.Step();
            const bool start = Director() && Director()->continueButton && Director()->continueButton->IsShown();
            // The comma keeps the ten further steps under the if. An answered screen thus takes 1
            // + 4 + 10 = 15 steps but one turn of the loop, so 2400 bounds the turns, not the
            // frames.
            if (start || DialogWindow::currentDialog) press(Move::Validate), game.Step(10);
        }
        game.Step(60);
        Menus* holder = GameManager::Instance()->director->menus.Get();
        ASSERT_TRUE(holder && holder->main && holder->main->IsDisplayed());
        press(Move::Up);
        EXPECT_EQ(MenuSimpleButton::GetFocusedButton(), holder->main->storyButton.Get());
        press(Move::Validate);
        game.Step(30);
        ASSERT_EQ(holder->currentMenu.Get(), holder->run.Get()) << "the run page";
        if (c.runId == 510001) press(Move::Right);
        MenuSimpleButton* focused = MenuSimpleButton::GetFocusedButton();
        ASSERT_NE(focused, nullptr);
        // The focused button tells which page it belongs to, and the page's mode tells which run
        // would start.
        auto* page = dynamic_cast<ModePage*>(focused->menu.Get());
        ASSERT_NE(page, nullptr);
        ASSERT_NE(page->mode, nullptr);
        EXPECT_EQ(page->mode->id, c.runId) << "the run's play is focused";
        press(Move::Validate);
        // The listener is added after the press and its four frames, so the count holds only while
        // the first wave starts later than that.
        int waveStarts = 0;
        SpawnManager::Instance()->onWaveStart.Add(nullptr, "t", [&waveStarts](SpawnGenerator*, int) { ++waveStarts; });
        for (int i = 0; i < 60 * 20 && waveStarts == 0; ++i) game.Step();
        EXPECT_EQ(waveStarts, 1);
        ASSERT_NE(RunManager::Instance()->run, nullptr);
        EXPECT_EQ(RunManager::Instance()->run->id, c.runId);
        EXPECT_EQ(GameManager::Instance()->currentWorld->id, 10002);
    }
}

}  // namespace
}  // namespace morvex

namespace morvex {
namespace {

// The committed input script of that road (road/SurvivalRoad.json), as
// `morvex --headless --input-script` plays it: press to start, the save slot,
// Zuvir's greeting, the news, then Up, Return, Right, Return; the first wave
// starts in the Plains.
TEST(HubRunStart, TheCommittedScriptTakesTheRoadToSurvivalsFirstWave) {
    engine::test::HeadlessGame game;
    // The script is found from the content root, so the tests folder has to lie beside that root.
    // The assert stops the test before it steps 3000 frames without input.
    ASSERT_GT(game.input->Script()->LoadScriptFile(engine::Content::Root().parent_path() / "tests/game/runs/road/SurvivalRoad.json"), 0);
    int waveStarts = 0;
    // The SpawnManager need not exist on the first steps, so the loop waits for it. The flag keeps
    // the listener single; added at each step, it would count one wave many times.
    bool listening = false;
    for (int i = 0; i < 3000 && waveStarts == 0; ++i) {
        game.Step();
        if (!listening && SpawnManager::HasInstance()) {
            SpawnManager::Instance()->onWaveStart.Add(nullptr, "road", [&waveStarts](SpawnGenerator*, int) { ++waveStarts; });
            listening = true;
        }
    }
    EXPECT_EQ(waveStarts, 1);
    ASSERT_NE(GameManager::Instance()->currentWorld.Get(), nullptr);
    EXPECT_EQ(GameManager::Instance()->currentWorld->id, 10002);
    ASSERT_NE(RunManager::Instance()->run, nullptr);
    EXPECT_EQ(RunManager::Instance()->run->id, 510001);
}

}  // namespace
}  // namespace morvex
