// The main page: its news popups one after another, each once while the page
// lives; its sections locked until the profile's menu is unlocked; the quit
// and save-slot popups and what their answers do.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/core/Object.h"
#include "game/core/GameManager.h"
#include "game/core/GameParameters.h"
#include "game/core/ProfileData.h"
#include "game/player/Player.h"
#include "game/player/PlayerManager.h"
#include "game/ui/DialogWindow.h"
#include "game/ui/MainMenu.h"
#include "game/ui/MenuSimpleButton.h"
#include "tests/support/TestWorld.h"

namespace morvex {
namespace {

// A main page with its managers, one player and three popup templates. The world comes first
// because members are initialised in order and the ones after it create their objects in it. Tests
// build a new one for each case, so no popup or profile state carries over.
struct MainMenuFixture {
    engine::test::TestWorld w;
    GameManager* game = w.world.CreateObject("GameManager")->AddComponent<GameManager>();
    GameParameters* parameters = w.world.CreateObject("Android")->AddComponent<GameParameters>();
    PlayerManager* roster = w.world.CreateObject("Players")->AddComponent<PlayerManager>();
    Player* main = nullptr;
    MainMenu* page = nullptr;
    MenuSimpleButton *quit = nullptr, *saves = nullptr, *codex = nullptr;

    // The menu is the one the button belongs to: the page for its own buttons, the dialog for
    // validate and cancel.
    MenuSimpleButton* Button(engine::Object& parent, const char* name, SimpleMenu* menu) {
        engine::Object* o = w.world.CreateObject(name);
        o->SetParent(&parent);
        auto* b = o->AddComponent<MenuSimpleButton>();
        b->menu = menu;
        return b;
    }
    // A popup template with validate and cancel buttons, kept inactive.
    DialogWindow* Popup(const char* name) {
        engine::Object* o = w.world.CreateObject(name);
        auto* d = o->AddComponent<DialogWindow>();
        d->validateButton = Button(*o, "Validate", d);
        d->cancelButton = Button(*o, "Cancel", d);
        // Kept inactive as a template, so a popup counts as open only once the page has opened it.
        o->SetActive(false);
        return d;
    }
    DialogWindow* Open() { return DialogWindow::currentDialog.Get(); }
    // An opened popup's name may have more after a space, so just the first word is compared.
    // Template names here must therefore contain no space; without one, the whole name is used.
    std::string OpenName() { return Open() ? Open()->GetObject()->name.substr(0, Open()->GetObject()->name.find(' ')) : "none"; }

    MainMenuFixture() {
        main = w.world.CreateObject("Player1")->AddComponent<Player>();
        // The profile is where the unlocked flag lives, so the player needs one before a test sets
        // it.
        main->data = std::make_shared<ProfileData>();
        roster->players.push_back(main);
        roster->mainPlayer = main;
        engine::Object* o = w.world.CreateObject("Main");
        page = o->AddComponent<MainMenu>();
        quit = Button(*o, "QuitButton", page);
        saves = Button(*o, "SaveSlotButton", page);
        codex = Button(*o, "CodexButton", page);
        page->quitButton = quit;
        page->saveSlotButton = saves;
        // Only the codex button is subject to the lock; quit and save slot stay usable in a locked
        // menu.
        page->buttonsToLock = {codex};
        page->popUpQuit = Popup("Quit");
        page->popupSaveSelection = Popup("Saves");
        page->lockedSectionsPopup = Popup("Locked");
        // The page is left inactive, and each test shows it through Display() once its own
        // settings are made.
        o->SetActive(false);
    }
};

TEST(MainMenuTest, TheNewsPopupsShowOneAfterAnotherOnceWhileThePageLives) {
    MainMenuFixture f;
    f.page->whatsNewPopups = {f.Popup("NewsA"), f.Popup("NewsB")};
    f.page->Display();
    EXPECT_EQ(f.OpenName(), "NewsA");
    // The first popup is closed by validate and the second by cancel, which shows that either
    // answer moves the queue on.
    f.Open()->validateButton->Press();
    EXPECT_EQ(f.OpenName(), "NewsB") << "the next when the first closes";
    f.Open()->cancelButton->Press();
    EXPECT_EQ(f.Open(), nullptr);
    // Showing the page again must not bring the news back: the list is used up by the first round.
    f.page->Display();
    EXPECT_EQ(f.Open(), nullptr) << "consumed";
}

TEST(MainMenuTest, ALockedSectionOnlyExplainsUntilTheMenuIsUnlocked) {
    struct Case {
        const char* name;
        bool lockedAtStart;
        bool unlocked;
        const char* popup;  // opened by a press on the codex button
    };
    // The popup appears only when the menu is locked at start and the profile has not unlocked it.
    // In the other two rows the press opens no popup, so the name read is "none".
    constexpr Case kCases[] = {{"locked", true, false, "Locked"},
                               {"unlocked by the profile", true, true, "none"},
                               {"nothing locked at start", false, false, "none"}};
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        MainMenuFixture f;
        // Both inputs are set before the page is displayed, so the lock state is settled by the
        // time the button is pressed.
        f.parameters->menuIsLockedAtStart = c.lockedAtStart;
        f.main->data->MenuIsUnlocked(c.unlocked);
        f.page->Display();
        f.codex->Press();
        EXPECT_EQ(f.OpenName(), c.popup);
    }
}

TEST(MainMenuTest, QuitAsksFirstAndQuitsOnlyWhenValidated) {
    for (bool validated : {false, true}) {
        SCOPED_TRACE(validated ? "validated" : "declined");
        MainMenuFixture f;
        f.page->Display();
        f.quit->Press();
        ASSERT_EQ(f.OpenName(), "Quit");
        (validated ? f.Open()->validateButton : f.Open()->cancelButton)->Press();
        EXPECT_EQ(f.Open(), nullptr);
        // The quit is a delayed call looked up by its name, so this string must match the
        // scheduled one letter for letter. No time is stepped after the press, so the call is
        // still pending and the test process keeps running.
        EXPECT_EQ(f.page->IsInvoking("QuitGameDely"), validated) << "0.2 s later";
    }
}

// Declining the save-slot popup changes nothing; the quit button's controller
// press is released on the key's release only while the popup is open.
TEST(MainMenuTest, TheSaveSlotPopupKeepsEverythingWhenDeclined) {
    MainMenuFixture f;
    f.page->Display();
    f.saves->Press();
    ASSERT_EQ(f.OpenName(), "Saves");
    // The flag is off while the popup is open and must be back on once it closes, or the quit
    // button would go on answering to the release.
    EXPECT_FALSE(f.quit->controllerInstantPress);
    f.Open()->cancelButton->Press();
    EXPECT_TRUE(f.quit->controllerInstantPress);
    // Counts the log line that would show preferences being reloaded; declining must not lead
    // there.
    EXPECT_EQ(f.w.log.Count("UpdatePreferences"), 0) << "no other save user's settings";
    EXPECT_TRUE(f.page->IsDisplayed());
}

}  // namespace
}  // namespace morvex
