// The pause control on its own: its button shows exactly in Play, a press
// pauses manually, and a press while paused or outside Play does nothing.

#include <gtest/gtest.h>

#include "engine/core/Object.h"
#include "engine/physics/BoxCollider2D.h"
#include "game/core/GameManager.h"
#include "game/ui/MenuSimpleButton.h"
#include "game/ui/PauseButton.h"
#include "tests/support/TestWorld.h"

namespace morvex {
namespace {

struct PauseFixture {
    engine::test::TestWorld w;
    GameManager* game = w.world.CreateObject("GameManager")->AddComponent<GameManager>();
    engine::Object* control = w.world.CreateObject("PauseControl");
    // The button is made as a child of the control before the constructor body runs, so it is
    // ready to be handed to the PauseButton.
    MenuSimpleButton* button = MakeButton();
    PauseButton* pause = nullptr;

    PauseFixture() {
        // The control is switched off while its component is added and given the button, so by the
        // time it is enabled the link is set.
        control->SetActive(false);
        pause = control->AddComponent<PauseButton>();
        pause->pauseButton = button;
        control->SetActive(true);
    }
    MenuSimpleButton* MakeButton() {
        engine::Object* o = w.world.CreateChild(*control, "PauseButton");
        o->AddComponent<engine::BoxCollider2D>();
        auto* b = o->AddComponent<MenuSimpleButton>();
        // This button has no menu, unlike those on a page, and is marked as standing alone.
        b->independant = true;
        return b;
    }
    void State(GameState s) {
        game->SetState(s);
        w.Step(1.0 / 60, 2);
    }
};

TEST(PauseButton, ShowsExactlyInPlay) {
    PauseFixture f;
    EXPECT_FALSE(f.button->IsShown()) << "the start-up is no play";
    // Play appears twice, so the button has to come back after a cutscene as well as show the
    // first time.
    for (GameState s : {GameState::Play, GameState::Cutscene, GameState::Play, GameState::GameOver, GameState::Menu}) {
        f.State(s);
        EXPECT_EQ(f.button->IsShown(), s == GameState::Play) << static_cast<int>(s);
    }
    f.State(GameState::Play);
    // No frame runs after the control is enabled again, so the state must be read on enabling and
    // not only when it changes.
    f.control->SetActive(false);
    f.control->SetActive(true);
    EXPECT_TRUE(f.button->IsShown()) << "enabled in play, it shows at once";
}

TEST(PauseButton, APressInPlayPausesManuallyAndNothingElseDoes) {
    PauseFixture f;
    f.State(GameState::Play);
    int pauses = 0;
    // Only pauses are counted; resumes send false and add nothing.
    f.game->onPauseOrResume.Add(nullptr, "count", [&](bool paused) { pauses += paused ? 1 : 0; });
    f.button->Press();
    EXPECT_TRUE(f.game->isPaused);
    EXPECT_EQ(pauses, 1);
    f.button->Press();
    EXPECT_EQ(pauses, 1) << "already paused";
    // The argument tells a manual resume (true) from an automatic one (false), and only the manual
    // one lifts this pause.
    f.game->ResumeGame(false);
    EXPECT_TRUE(f.game->isPaused) << "a manual pause outlasts an automatic resume";
    f.game->ResumeGame(true);

    f.State(GameState::Cutscene);
    // Outside Play the button is hidden, so it is forced active to let the press through. What
    // refuses the pause is then the state and not the hidden button.
    f.button->GetObject()->SetActive(true);
    f.button->Press();
    EXPECT_FALSE(f.game->isPaused) << "outside Play";
}

}  // namespace
}  // namespace morvex
