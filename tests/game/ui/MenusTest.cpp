// The menus holder: one page at a time, the previous page remembered, the
// close of the current page only, everything hidden at once, the time a page
// stays open, and the fade layer behind an overlay page.

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "engine/core/Object.h"
#include "game/core/GameManager.h"
#include "game/player/PlayerManager.h"
#include "game/runs/GameDirector.h"
#include "game/story/CutsceneManager.h"
#include "game/ui/DialogWindow.h"
#include "game/ui/MainMenu.h"
#include "game/ui/Menus.h"
#include "game/ui/SimpleMenu.h"
#include "tests/support/TestWorld.h"

namespace morvex {
namespace {

struct MenusFixture {
    engine::test::TestWorld w;
    GameManager* game = w.world.CreateObject("GameManager")->AddComponent<GameManager>();
    Menus* menus = nullptr;
    MainMenu* main = nullptr;
    SimpleMenu* pause = nullptr;
    engine::Object* common = nullptr;
    std::vector<std::string> displayed;
    std::vector<std::pair<std::string, float>> closed;

    template <class T>
    T* Page(const char* name) {
        engine::Object* o = w.world.CreateObject(name);
        o->SetParent(menus->GetObject());
        auto* page = o->AddComponent<T>();
        menus->menus.push_back(page);
        return page;
    }

    MenusFixture() {
        engine::Object* holder = w.world.CreateObject("Menus");
        holder->SetActive(false);
        menus = holder->AddComponent<Menus>();
        main = Page<MainMenu>("Main");
        pause = Page<SimpleMenu>("Pause");
        menus->main = main;
        menus->pause = pause;
        common = w.world.CreateObject("Frame");
        menus->commonElements.push_back(common);
        menus->onMenuDisplayed.Add(nullptr, "d", [this](SimpleMenu* p) { displayed.push_back(p->GetObject()->name); });
        menus->onMenuClosed.Add(nullptr, "c", [this](SimpleMenu* p, float s) { closed.emplace_back(p->GetObject()->name, s); });
        holder->SetActive(true);
    }
};

TEST(MenusTest, WhenEnabledEveryPageAndTheFrameAreHidden) {
    MenusFixture f;
    EXPECT_FALSE(f.main->GetObject()->ActiveSelf());
    EXPECT_FALSE(f.pause->GetObject()->ActiveSelf());
    EXPECT_FALSE(f.common->ActiveSelf());
    EXPECT_EQ(f.menus->currentMenu.Get(), nullptr);
}

TEST(MenusTest, DisplayingAnotherPageClosesTheCurrentOneAndRemembersIt) {
    MenusFixture f;
    f.menus->DisplayMenu(f.main);
    EXPECT_TRUE(f.main->IsDisplayed());
    EXPECT_EQ(f.game->menuTimer, f.game->menuCooldownLong) << "presses wait for the long cooldown";
    f.w.StepSeconds(2);
    f.menus->DisplayMenu(f.pause, true);
    EXPECT_FALSE(f.main->IsDisplayed());
    EXPECT_TRUE(f.pause->IsDisplayed());
    EXPECT_EQ(f.pause->parent.Get(), f.main) << "opened from the main page";
    EXPECT_EQ(f.menus->currentMenu.Get(), f.pause);
    EXPECT_EQ(f.displayed, (std::vector<std::string>{"Main", "Pause"}));
    ASSERT_EQ(f.closed.size(), 1u);
    EXPECT_EQ(f.closed[0].first, "Main");
    EXPECT_FLOAT_EQ(f.closed[0].second, 2) << "seconds shown";

    f.menus->DisplayMenu(f.pause, true);
    EXPECT_TRUE(f.pause->IsDisplayed()) << "the same page is shown again, not closed";
    EXPECT_EQ(f.closed.size(), 1u);
}

TEST(MenusTest, ClosingAPageThatIsNotCurrentOnlyForgetsTheCurrentOne) {
    MenusFixture f;
    f.menus->DisplayMenu(f.main);
    f.menus->CloseMenu(f.pause);
    EXPECT_TRUE(f.main->IsDisplayed());
    EXPECT_EQ(f.menus->currentMenu.Get(), nullptr);
    EXPECT_TRUE(f.closed.empty());

    f.menus->DisplayMenu(f.main);
    f.menus->CloseMenu(f.main);
    EXPECT_FALSE(f.main->IsDisplayed());
    EXPECT_EQ(f.closed.size(), 1u);
}

TEST(MenusTest, HideAllHidesEveryPageAndTheFrame) {
    MenusFixture f;
    f.menus->DisplayMenu(f.main);
    f.pause->GetObject()->SetActive(true);
    f.menus->SetCommonGUIActive(true);
    EXPECT_TRUE(f.common->ActiveSelf());
    f.menus->HideAll();
    EXPECT_FALSE(f.main->GetObject()->ActiveSelf());
    EXPECT_FALSE(f.pause->GetObject()->ActiveSelf());
    EXPECT_FALSE(f.common->ActiveSelf());
}

// The plain DisplayMenu saves the profile and shows the main page; the time
// shown counts in menus, not in play.
TEST(MenusTest, TheMainPageAfterASaveAndItsTimeOutsidePlay) {
    MenusFixture f;
    f.w.world.CreateObject("Players")->AddComponent<PlayerManager>();
    f.menus->DisplayMenu();
    EXPECT_TRUE(f.w.log.Contains("SaveProfile"));
    EXPECT_EQ(f.menus->currentMenu.Get(), f.main);
    f.w.StepSeconds(1);
    f.game->SetState(GameState::Play);
    f.w.StepSeconds(1);
    EXPECT_NEAR(f.menus->currentMenuElapsedTime, 1, 0.05);
}

// An overlay page holds the GUI fade layer at its overlay while it shows
// (nothing else fades it meanwhile) and fades it clear as it closes; other
// pages leave the layer alone, and a paused game fades at once.
TEST(MenusTest, AnOverlayPageHoldsTheGuiLayerAndClearsItWhenItCloses) {
    MenusFixture f;
    auto* cutscenes = f.w.world.CreateObject("Cutscenes")->AddComponent<CutsceneManager>();
    const CutsceneManager::FadeLayer& gui = cutscenes->Layer(CutsceneManager::Screen::GUI);
    f.pause->isOverlay = true;
    f.pause->hollowedOverlay = true;
    f.pause->overlayColor = {1, 0, 0, 1};
    f.pause->overlayAlpha = 0.5f;
    cutscenes->FadeToColor("", CutsceneManager::Screen::GUI, false, engine::Color::Black(), 0);

    f.menus->DisplayMenu(f.main);
    f.w.StepSeconds(0.6);
    EXPECT_EQ(gui.color, engine::Color::Black()) << "not an overlay";

    f.menus->DisplayMenu(f.pause);
    EXPECT_TRUE(gui.prioritary);
    EXPECT_TRUE(gui.hollowed);
    EXPECT_NEAR(f.game->menuTimer, 0.6f, 1e-4) << "presses wait for the fade";
    cutscenes->FadeToColor("", CutsceneManager::Screen::GUI, false, engine::Color::White(), 0.2f);
    f.w.StepSeconds(0.6);
    EXPECT_EQ(gui.color, engine::Color(1, 0, 0, 0.5f)) << "the page's fade held";

    f.menus->CloseMenu(f.pause);
    EXPECT_FALSE(f.pause->IsDisplayed());
    EXPECT_FALSE(gui.prioritary);
    f.w.StepSeconds(0.6);
    EXPECT_EQ(gui.color.a, 0);

    f.game->isPaused = true;
    f.menus->DisplayMenu(f.pause);
    EXPECT_EQ(gui.color, engine::Color(1, 0, 0, 0.5f)) << "paused: at once";
}

// A popup named by its template sits in the hidden templates holder: its copy
// opens over the director's pages, where it shows, instead of inside the holder.
TEST(MenusTest, APopupTemplatesCopyOpensOverTheDirectorsPages) {
    MenusFixture f;
    engine::Object* directorObject = f.w.world.CreateObject("GameDirector");
    directorObject->SetActive(false);
    auto* director = directorObject->AddComponent<GameDirector>();
    director->menusIOS = f.menus;  // the platform's set
    directorObject->SetActive(true);
    ASSERT_EQ(director->menus.Get(), f.menus);

    engine::Object* holder = f.w.world.CreateObject("(templates)");
    holder->SetActive(false);
    engine::Object* o = f.w.world.CreateObject("News");
    o->SetParent(holder);
    auto* popup = o->AddComponent<DialogWindow>();
    DialogWindow* copy = DialogWindow::OpenDialog(popup, nullptr);
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->GetObject()->Parent(), f.menus->GetObject());
    EXPECT_TRUE(copy->IsDisplayed());
    EXPECT_EQ(DialogWindow::currentDialog.Get(), copy);
}

}  // namespace
}  // namespace morvex
