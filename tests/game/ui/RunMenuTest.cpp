// The run page's pause and game-over faces: what they show and what their
// continue and back buttons do.

#include <gtest/gtest.h>

#include <string>

#include "engine/render/TextMesh.h"
#include "game/base/Toolbox.h"
#include "game/core/GameParameters.h"
#include "game/presentation/SoundMixer.h"
#include "game/ui/MenuSimpleButton.h"
#include "tests/game/runs/EndWorld.h"

namespace morvex::test {
namespace {

// A run page of the given face with its texts and its two buttons, in a run
// played away from the hub.
struct RunPageWorld : EndWorld {
    // These initialisers run after the EndWorld base is built and before the constructor body, so
    // `world` is ready for them and the body can use hubWorld.
    SoundMixer* mixer = world.CreateObject("SoundMixer")->AddComponent<SoundMixer>();
    GameWorld* hubWorld = world.CreateObject("Zuraz")->AddComponent<GameWorld>();
    RunMenu* page = nullptr;
    MenuSimpleButton* continueButton = nullptr;
    MenuSimpleButton* backButton = nullptr;
    int quits = 0;
    // Starts false, so an expectation of false means something only once `quits` has counted a
    // quit.
    bool quitFromGameOver = false;

    // The order matters: `page` must be chosen before Button() or the text loop runs, because both
    // create their objects as its children.
    explicit RunPageWorld(RunMenu::MenuType type) {
        hubWorld->environmentName = "Portal";
        hub->environmentName = "PlainsEnv";
        game->menuLevel = hubWorld;
        // The game-over face reuses the base's scoring page, the one that a real GameOver() brings
        // up, so the test of that path finds its texts on it. The pause face gets a page of its
        // own.
        page = type == RunMenu::MenuType::GameOver ? scoringPage : Page<RunMenu>("Pause");
        page->menuType = type;
        continueButton = Button("Continue");
        backButton = Button("Back");
        page->continueButton = continueButton;
        page->backButton = backButton;
        // Each name needs its own branch in the loop; a name added without one makes a mesh that
        // no page field points to.
        for (const char* name : {"Title", "Subtitle", "Score", "Best", "Wave"}) {
            auto* mesh = world.CreateChild(*page->GetObject(), name)->AddComponent<engine::TextMesh>();
            if (std::string(name) == "Title") page->bigTitle = mesh;
            if (std::string(name) == "Subtitle") page->subtitle = mesh;
            if (std::string(name) == "Score") page->score = mesh;
            if (std::string(name) == "Best") page->bestScore = mesh;
            if (std::string(name) == "Wave") page->waveReached = mesh;
        }
        page->extra = world.CreateChild(*page->GetObject(), "Extra");
        // The probe keeps `this`, so the fixture has to stay at the address where it was built.
        runs->onRunQuit.Add(nullptr, "probe", [this](GameRun*, const RunPhases::Phase*, int, bool fromGameOver) {
            ++quits;
            quitFromGameOver = fromGameOver;
        });
    }
    MenuSimpleButton* Button(const std::string& name) {
        auto* b = world.CreateChild(*page->GetObject(), name)->AddComponent<MenuSimpleButton>();
        b->menu = page;
        return b;
    }
    std::string Text(const engine::Ref<engine::TextMesh>& mesh) const { return mesh ? mesh->text : "<none>"; }
    void Show() { menus->DisplayMenu(page, true, true, false); }
};

TEST(RunMenu, ThePauseFacesPresses) {
    struct Case {
        const char* name;
        bool back;
        int players;
        GameState state;  // after the press and one frame
        int quits;
    };
    constexpr Case kCases[] = {
        {"continue resumes", false, 1, GameState::Play, 0},
        {"back alone gives the run up", true, 1, GameState::GameOver, 0},
        {"back with two players leaves for the hub", true, 2, GameState::Cutscene, 1},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        RunPageWorld w(RunMenu::MenuType::Pause);
        if (c.players > 1) w.ConnectAll();
        // Pausing first gives the isPaused check below its meaning: whichever button is pressed
        // has to lift the pause.
        w.game->PauseGame(true);
        w.Show();
        EXPECT_FLOAT_EQ(w.mixer->MusicVolume(), 0.25f) << "the music low under the pause page";
        (c.back ? w.backButton : w.continueButton)->Press();
        w.Step(1.0 / 64);
        EXPECT_FALSE(w.game->isPaused);
        EXPECT_EQ(w.game->state(), c.state);
        EXPECT_EQ(w.quits, c.quits);
        if (c.quits) EXPECT_FALSE(w.quitFromGameOver) << "quit from the pause, not from a game over";
        // The case is picked by its name, so renaming it in the table would silently drop this
        // check.
        if (std::string(c.name) == "back alone gives the run up")
            EXPECT_TRUE(w.sw.w.log.Contains("GameDirector: game ends, GameOver"));
    }
}

TEST(RunMenu, TheGameOverFaceShowsTheEndThenTheFinalScreenOnceTheRewardsAreGiven) {
    RunPageWorld w(RunMenu::MenuType::GameOver);
    RunMenu::GameEndStats cleared;
    cleared.state = GameEndState::GameCleared;
    cleared.title = TranslatedText(LocalizedTextKey::Menus_GameOver_PhaseCleared_Title);
    RunMenu::GameEndStats over;
    over.state = GameEndState::GameOver;
    over.title = TranslatedText(LocalizedTextKey::Menus_GameOver_GameOver_Title);
    // The game-over entry stands second, so a page that simply took the first one would show the
    // wrong title.
    w.page->gameEndStats = {cleared, over};
    w.Stats().score = 1234;
    w.Stats().bestScore = 98765;
    w.Stats().CurrentWave(4);
    w.Stats().lostLives = 1;
    w.Main()->SetScore(1234, false);
    // Goes through the game's own ending and not through Show(), so the delay before the page
    // appears is part of the test.
    w.game->GameOver();
    w.Step(2.5);
    ASSERT_TRUE(w.page->IsDisplayed());
    EXPECT_EQ(w.Text(w.page->bigTitle), "Game over") << "the texts of a game over";
    // The score is already 1234 in the stats, yet its text stays empty until the title has ended.
    EXPECT_EQ(w.Text(w.page->score), "");
    EXPECT_FALSE(w.page->extra->ActiveSelf());
    EXPECT_TRUE(w.backButton->GetObject()->ActiveSelf());

    // Called by hand in place of the title animation's end; the credits, the scores and the extra
    // object are checked only after it.
    w.page->OnGameOverTitleEnd();
    EXPECT_EQ(w.Main()->gainedCredits, 124) << "the director paid 1234 x 0.1, rounded up";
    EXPECT_EQ(w.Text(w.page->score), Toolbox::FormatThousands(1234));
    // Looks for the number inside the text, so words around it do not matter.
    EXPECT_NE(w.Text(w.page->bestScore).find(Toolbox::FormatThousands(98765)), std::string::npos);
    EXPECT_NE(w.Text(w.page->waveReached).find("4"), std::string::npos);
    EXPECT_TRUE(w.page->extra->ActiveSelf());
}

// Continue plays the run again after a game over or a clear; after a success
// (the run completed) it is the back button: the way back to the hub.
TEST(RunMenu, TheGameOverFacesContinueRetriesUnlessTheRunIsCompleted) {
    struct Case {
        const char* name;
        GameEndState state;
        bool owesHubCutscene;
        bool retried;
    };
    constexpr Case kCases[] = {
        {"game over", GameEndState::GameOver, false, true},
        {"cleared", GameEndState::GameCleared, false, true},
        {"completed", GameEndState::GameSuccess, false, false},
        {"the hub's cutscene is owed", GameEndState::GameCleared, true, false},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        RunPageWorld w(RunMenu::MenuType::GameOver);
        // Both this flag and the end state are set before Show(), because the back button's
        // visibility is checked as soon as the page is up. The last case shares GameCleared with
        // the second, so the flag alone turns its retry into a way back.
        w.Stats().shouldPlayZurazCutscene = c.owesHubCutscene;
        w.game->SetState(GameState::GameOver);
        w.runs->gameEndState = c.state;
        w.Show();
        // Back is hidden in exactly the cases where continue itself leads to the hub.
        EXPECT_EQ(w.backButton->GetObject()->ActiveSelf(), !c.owesHubCutscene && c.state != GameEndState::GameSuccess);
        w.continueButton->Press();
        w.Step(1.0 / 64);
        EXPECT_FALSE(w.page->IsDisplayed());
        // The order counts too: the retry point comes before the pre-start call. A way back to the
        // hub must record neither.
        EXPECT_EQ(w.calls, c.retried ? (std::vector<std::string>{"ContinueFromRetryPoint", "OnPreGameStart"})
                                     : std::vector<std::string>{});
        EXPECT_EQ(w.quits, c.retried ? 0 : 1);
        if (!c.retried) EXPECT_TRUE(w.quitFromGameOver);
        // Both outcomes end in the same state, so it cannot tell them apart; the recorded calls
        // and the quit count above do.
        EXPECT_EQ(w.game->state(), GameState::Cutscene) << "a start, or the way back";
    }
}

// With the temple as menu environment a run page is not in a level scene:
// back is the page's plain back, to the page it came from.
TEST(RunMenu, BackOutsideALevelSceneGoesBackToThePreviousPage) {
    RunPageWorld w(RunMenu::MenuType::GameOver);
    auto* parameters = w.world.CreateObject("Android")->AddComponent<GameParameters>();
    parameters->menuEnvironment = GameParameters::MenuEnvironment::Temple;
    w.game->SetState(GameState::GameOver);
    // The main page is opened first, so that the run page has a page to go back to.
    w.menus->DisplayMenu(w.mainPage, false, true, false);
    w.Show();
    // Guards the premise: in a level scene the press could take another path, and the checks below
    // would then say nothing about the plain back.
    ASSERT_FALSE(w.page->IsInLevelScene());
    w.backButton->Press();
    w.Step(1.0);
    EXPECT_FALSE(w.page->IsDisplayed());
    EXPECT_TRUE(w.mainPage->IsDisplayed());
    EXPECT_EQ(w.quits, 0) << "the run is not quit";
}

TEST(RunMenu, ClosingARunPagePutsTheMusicBackToTheMixersDefault) {
    RunPageWorld w(RunMenu::MenuType::Pause);
    // Set before the page opens and far from the 0.25 expected under a pause page, so a volume
    // left low cannot pass for the default.
    w.mixer->defaultMusicVolume = 0.9f;
    w.Show();
    // Closes the page directly, with no button pressed, so the music has to come back through
    // closing itself.
    w.page->Close();
    EXPECT_FLOAT_EQ(w.mixer->MusicVolume(), 0.9f);
}

}  // namespace
}  // namespace morvex::test
