// The pause in play, as a player reaches it: the shipped Survival play-test
// in "Level1", its first wave under way; the pause control (Escape, a pad's
// Start, a click or a touch on it) opens the pause page, Resume lets the wave
// go on; a give-up uses the life the run allows on the lives page
// ("Continue?"), and the next give-up, with no life left, ends on the
// game-over page. Each input plays the whole road on its own.

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "engine/core/Object.h"
#include "engine/core/Time.h"
#include "engine/input/InputEvent.h"
#include "engine/input/ScriptedInputSource.h"
#include "engine/render/Camera.h"
#include "engine/render/TextMesh.h"
#include "engine/storage/SettingsStore.h"
#include "game/core/GameManager.h"
#include "game/runs/GameDirector.h"
#include "game/runs/SpawnGenerator.h"
#include "game/runs/SpawnManager.h"
#include "game/ui/MenuSimpleButton.h"
#include "game/ui/Menus.h"
#include "game/ui/PauseButton.h"
#include "game/ui/RunMenu.h"
#include "tests/support/game/HeadlessGame.h"

namespace morvex {
namespace {

using engine::input::GamepadButton;
using engine::input::InputEvent;
using engine::input::KeyCode;
using engine::test::HeadlessGame;

// The condition is tested before each step, so one that already holds costs no frame, and it is
// tested once more on return, so success on the last allowed frame still counts. It may be called
// many times and should not change anything.
bool Until(HeadlessGame& game, const std::function<bool()>& done, int maxFrames = 1500) {
    for (int i = 0; i < maxFrames && !done(); ++i) game.Step();
    return done();
}

GameDirector* Director() { return GameManager::Instance()->director.Get(); }
Menus* TheMenus() { return Director()->menus.Get(); }
// The cast gives null if the director's pause page is not a RunMenu, and the test asserts against
// that before using it.
RunMenu* PausePage() { return dynamic_cast<RunMenu*>(Director()->pauseMenu.Get()); }

MenuSimpleButton* ThePauseButton() {
    PauseButton* control = engine::World::Current()->FindObjectOfType<PauseButton>();
    return control ? control->pauseButton.Get() : nullptr;
}

float WaveTime() {
    SpawnGenerator* generator = SpawnManager::Instance()->currentGenerator.Get();
    // With no generator running the time is -1, which is below the threshold in InPlay, so a gap
    // without a wave never counts as play.
    return generator ? generator->waveTime : -1;
}

// Where the interface camera shows the button, in screen pixels.
engine::Vector2 OnScreen(MenuSimpleButton* button) {
    engine::Camera* gui = nullptr;
    for (engine::Camera* c : engine::Camera::AllCameras(*engine::World::Current()))
        if (c->GetObject()->name == "GUICamera") gui = c;
    // Without a camera or a button the point is off the screen, so a click there hits nothing and
    // the test fails on its next expectation instead of crashing.
    if (!gui || !button) return {-1, -1};
    const engine::Vector3 p = gui->WorldToScreenPoint(button->GetObject()->GetTransform().Position());
    return {p.x, p.y};
}

bool ShowsText(engine::Object* root, const std::string& text) {
    for (engine::TextMesh* mesh : root->GetComponentsInChildren<engine::TextMesh>())
        if (mesh->text == text) return true;
    return false;
}

// One way of pressing: the pause control, Resume, and the give-up.
struct Way {
    const char* name;
    // When set, the test connects a gamepad and passes its index to the three actions; the other
    // ways get -1 and ignore it.
    bool pad;
    std::function<void(HeadlessGame&, int pad)> pause, resume, giveUp;
};

void Key(HeadlessGame& game, KeyCode key) {
    // The key stays down for two frames and is then released for two, so both edges are handled
    // before the caller looks at the result.
    game.input->Script()->Push(InputEvent::KeyDown(key));
    game.Step(2);
    game.input->Script()->Push(InputEvent::KeyUp(key));
    game.Step(2);
}

void Pad(HeadlessGame& game, int pad, GamepadButton button) {
    game.input->Script()->Push(InputEvent::GamepadButtonDown(pad, button));
    game.Step(2);
    game.input->Script()->Push(InputEvent::GamepadButtonUp(pad, button));
    game.Step(2);
}

void Click(HeadlessGame& game, MenuSimpleButton* button) {
    const engine::Vector2 at = OnScreen(button);
    // The pointer is moved and given a frame to settle on the button before it is pressed. Touch
    // needs no such step, as a finger arrives where it presses.
    game.input->Script()->MouseMoveTo(at);
    game.Step();
    game.input->Script()->Push(InputEvent::MouseButtonDown(0, at));
    game.Step(2);
    game.input->Script()->Push(InputEvent::MouseButtonUp(0, at));
    game.Step(2);
}

void Touch(HeadlessGame& game, MenuSimpleButton* button) {
    const engine::Vector2 at = OnScreen(button);
    game.input->Script()->Push(InputEvent::TouchDown(0, at));
    game.Step(2);
    game.input->Script()->Push(InputEvent::TouchUp(0, at));
    game.Step(2);
}

const Way kWays[] = {
    {"Escape and the keys", false, [](HeadlessGame& g, int) { Key(g, KeyCode::Escape); },
     [](HeadlessGame& g, int) { Key(g, KeyCode::Return); },
     [](HeadlessGame& g, int) {
         // The pause page opens with the focus on Resume, which is why Return alone resumes.
         // Giving up therefore takes one move to the right before the same key.
         Key(g, KeyCode::RightArrow);
         Key(g, KeyCode::Return);
     }},
    {"a pad's Start and buttons", true, [](HeadlessGame& g, int pad) { Pad(g, pad, GamepadButton::Start); },
     [](HeadlessGame& g, int pad) { Pad(g, pad, GamepadButton::South); },
     [](HeadlessGame& g, int pad) {
         // The pad follows the same road as the keys: one move to the right from Resume, then the
         // button that validates.
         Pad(g, pad, GamepadButton::DPadRight);
         Pad(g, pad, GamepadButton::South);
     }},
    {"the mouse", false, [](HeadlessGame& g, int) { Click(g, ThePauseButton()); },
     [](HeadlessGame& g, int) { Click(g, PausePage()->continueButton.Get()); },
     [](HeadlessGame& g, int) { Click(g, PausePage()->backButton.Get()); }},
    {"touches", false, [](HeadlessGame& g, int) { Touch(g, ThePauseButton()); },
     [](HeadlessGame& g, int) { Touch(g, PausePage()->continueButton.Get()); },
     [](HeadlessGame& g, int) { Touch(g, PausePage()->backButton.Get()); }},
};

// The checks run from left to right and stop at the first failure, so the wave time is read only
// once the game is in Play with its pause button shown. Needing more than 0.5 s puts the wave
// properly under way.
bool InPlay() { return GameManager::StateIs(GameState::Play) && ThePauseButton() && ThePauseButton()->IsShown() && WaveTime() > 0.5f; }

TEST(PauseInPlay, EveryInputPausesResumesAndGivesUpToTheLivesPageThenTheGameOverPage) {
    for (const Way& way : kWays) {
        SCOPED_TRACE(way.name);
        // Each way gets a whole new game, because a run through the test uses up the life and ends
        // on the game-over page.
        HeadlessGame game("Level1");
        const int pad = way.pad ? game.input->Script()->ConnectGamepad("Xbox 360 Controller") : -1;
        // The play-test settings are written before the first frame is stepped here, and Until
        // then runs the game up to the first wave.
        engine::SettingsStore::SetInt("Playtest", 1);
        engine::SettingsStore::SetInt("PlaytestRunId", 510001);
        engine::SettingsStore::SetInt("PlaytestWorldId", 10002);
        engine::SettingsStore::SetInt("PlaytestQuickRestart", 0);
        ASSERT_TRUE(Until(game, InPlay)) << "Survival's first wave";
        ASSERT_NE(PausePage(), nullptr);
        GameManager* manager = GameManager::Instance();

        way.pause(game, pad);
        ASSERT_TRUE(manager->isPaused);
        EXPECT_TRUE(PausePage()->IsDisplayed());
        EXPECT_EQ(engine::Time::TimeScale(), 0.0f);
        const float pausedAt = WaveTime();
        // Thirty frames pass with the time scale at zero, and the wave time must not move at all.
        game.Step(30);
        EXPECT_FLOAT_EQ(WaveTime(), pausedAt) << "the wave waits";
        way.pause(game, pad);
        EXPECT_TRUE(PausePage()->IsDisplayed()) << "a second press while paused changes nothing";

        way.resume(game, pad);
        EXPECT_FALSE(manager->isPaused);
        EXPECT_FALSE(PausePage()->IsDisplayed());
        // Sixty frames have to add more than half a second to the paused time, which shows that
        // the wave is really running and not just unpaused.
        game.Step(60);
        EXPECT_GT(WaveTime(), pausedAt + 0.5f) << "the wave goes on";
        EXPECT_TRUE(GameManager::StateIs(GameState::Play));

        // Give up with the run's one life left: the lives page asks to continue.
        way.pause(game, pad);
        ASSERT_TRUE(PausePage()->IsDisplayed());
        way.giveUp(game, pad);
        EXPECT_FALSE(manager->isPaused);
        EXPECT_TRUE(GameManager::StateIs(GameState::GameOver));
        Menus* menus = TheMenus();
        ASSERT_TRUE(Until(game, [&] { return menus->lives->IsDisplayed(); }, 400)) << "the lives page";
        EXPECT_TRUE(ShowsText(menus->lives->GetObject(), "Continue?"));
        // InPlay also asks for the pause button and a running wave, so this waits until the
        // retried run can be paused again, not merely until the lives page is gone.
        ASSERT_TRUE(Until(game, InPlay, 1500)) << "the run is retried";

        // No life left: the game-over page.
        way.pause(game, pad);
        ASSERT_TRUE(PausePage()->IsDisplayed());
        way.giveUp(game, pad);
        // The game-over page is looked up again on each frame and checked for null, so the wait
        // also copes with its not being available yet.
        ASSERT_TRUE(Until(game, [&] { return menus->GetGameOverMenu() && menus->GetGameOverMenu()->IsDisplayed(); }, 400));
        EXPECT_FALSE(menus->lives->IsDisplayed());
    }
}

}  // namespace
}  // namespace morvex
