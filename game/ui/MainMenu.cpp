/*
 * Runs the hub's front page by turning a reported button press into a popup or a page change.
 * OnButtonPressed checks the section lock first, then compares the button with the page's own
 * references. Popup answers arrive later through close callbacks, which hold a Ref to the page and
 * do nothing once it is gone. The main player and the director are looked up at each use and may
 * be absent.
 */
#include "game/ui/MainMenu.h"

#include <algorithm>

#include "engine/core/Fields.h"
#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "game/core/GameManager.h"
#include "game/core/GameParameters.h"
#include "game/core/Preferences.h"
#include "game/core/ProfileData.h"
#include "game/player/Player.h"
#include "game/player/PlayerManager.h"
#include "game/runs/GameDirector.h"
#include "game/ui/DialogWindow.h"
#include "game/ui/MenuSimpleButton.h"
#include "game/ui/Menus.h"

namespace morvex {

namespace {
Player* MainPlayer() {
    PlayerManager* roster = PlayerManager::HasInstance() ? PlayerManager::Instance() : nullptr;
    return roster ? roster->mainPlayer.Get() : nullptr;
}

GameDirector* Director() {
    GameManager* game = GameManager::HasInstance() ? GameManager::Instance() : nullptr;
    return game ? game->director.Get() : nullptr;
}
}  // namespace

void MainMenu::Describe(engine::TypeBuilder<MainMenu>& t) {
    t.Base<SimpleMenu>();
    t.Field("gui", &MainMenu::gui);
    t.Field("quitButton", &MainMenu::quitButton);
    t.Field("saveSlotButton", &MainMenu::saveSlotButton);
    t.Field("storyButton", &MainMenu::storyButton);
    t.Field("popUpQuit", &MainMenu::popUpQuit);
    t.Field("popupSaveSelection", &MainMenu::popupSaveSelection);
    t.Field("whatsNewPopups", &MainMenu::whatsNewPopups);
    t.Field("buttonsToLock", &MainMenu::buttonsToLock);
    t.Field("lockedSectionsPopup", &MainMenu::lockedSectionsPopup);
    // QuitGame passes this name to Invoke as a string, so the two spellings must stay the same.
    t.Method("QuitGameDely", &MainMenu::QuitGameDely);
}

void MainMenu::Display(SimpleMenu* previousMenu, bool fadeIn, bool isFirstDisplayedPage) {
    SimpleMenu::Display(previousMenu, fadeIn, isFirstDisplayedPage);
    if (engine::Object* o = gui.Get()) o->SetActive(true);
    SelectFirstButton();
    if (!whatsNewPopups.empty()) DisplayNextNewsPopup();
}

void MainMenu::DisplayNextNewsPopup() {
    if (whatsNewPopups.empty()) return;
    engine::Ref<DialogWindow> popup = whatsNewPopups.front();
    // Taken off the queue before it opens, so the close callback finds the next one in front. With
    // A and B queued, A opens while B waits; closing A opens B and empties the queue, which ends
    // the chain.
    whatsNewPopups.erase(whatsNewPopups.begin());
    engine::Ref<MainMenu> self(this);
    DialogWindow::OpenDialog(popup.Get(), [self](DialogWindow*, bool) {
        if (MainMenu* page = self.Get()) page->DisplayNextNewsPopup();
    });
}

bool MainMenu::IsLockedSection(const MenuSimpleButton* button) const {
    if (!GameParameters::HasInstance() || !GameParameters::Instance()->menuIsLockedAtStart) return false;
    Player* main = MainPlayer();
    // No main player, or one without profile data, counts as not unlocked, so the listed buttons
    // stay locked.
    if (main && main->data && main->data->MenuIsUnlocked()) return false;
    return std::any_of(buttonsToLock.begin(), buttonsToLock.end(),
                       [button](const engine::Ref<MenuSimpleButton>& b) { return b.Get() == button; });
}

void MainMenu::OnButtonPressed(MenuSimpleButton* button) {
    SimpleMenu::OnButtonPressed(button);
    if (!button) return;
    // Tested before the comparisons below, so a listed story, quit or save-slot button opens this
    // popup and does nothing more here.
    if (IsLockedSection(button)) {
        DialogWindow::OpenDialog(lockedSectionsPopup.Get(), nullptr);
        return;
    }
    engine::Ref<MainMenu> self(this);
    if (button == storyButton.Get()) {
        GameDirector* director = Director();
        if (Menus* holder = director ? director->menus.Get() : nullptr) holder->DisplayMenu(holder->run.Get());
        return;
    }
    if (button == quitButton.Get()) {
        previousButton = button;
        DialogWindow::OpenDialog(popUpQuit.Get(), [self](DialogWindow*, bool validated) {
            if (MainMenu* page = self.Get()) page->QuitGame(validated);
        });
        return;
    }
    if (button == saveSlotButton.Get()) {
        // With instant press off, a controller press on the quit button clicks when the action is
        // released, not when it goes down. SavePopupClose turns it back on.
        if (MenuSimpleButton* quit = quitButton.Get()) quit->controllerInstantPress = false;
        DialogWindow::OpenDialog(popupSaveSelection.Get(), [self](DialogWindow*, bool validated) {
            if (MainMenu* page = self.Get()) page->SavePopupClose(validated);
        });
    }
}

void MainMenu::SavePopupClose(bool validated) {
    if (validated) {
        Preferences::Init();
        if (Player* main = MainPlayer()) main->Despawn();
        if (GameDirector* director = Director()) {
            if (Menus* holder = director->menus.Get()) holder->HideAll();
            director->PlayIntroCutscene();
        }
    }
    // Kept outside the branch above because a cancelled popup must give the quit button its
    // instant press back too.
    if (MenuSimpleButton* quit = quitButton.Get()) quit->controllerInstantPress = true;
}

void MainMenu::QuitGame(bool validated) {
    if (validated) Invoke("QuitGameDely", 0.2f);
    if (MenuSimpleButton* b = previousButton.Get()) b->FocusSelf();
}

void MainMenu::QuitGameDely() {
    if (engine::World* world = GetWorld()) world->Quit();
}

}  // namespace morvex
