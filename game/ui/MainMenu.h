#pragma once
// MainMenu: the front page shown in the hub between runs, the page every
// other page falls back to. Displaying it shows its `gui`, selects its first
// button and starts the chain of queued news popups (whatsNewPopups: each
// opens when the one before closes, at most once while the page lives).
//
// Presses: before the profile's menu is unlocked (with
// GameParameters::menuIsLockedAtStart) a button of buttonsToLock opens
// lockedSectionsPopup and nothing else; quitButton asks popUpQuit and quits
// when validated; saveSlotButton opens the save-slot popup, and a validated
// choice applies that save user's settings, despawns the main player, hides
// every page and plays the intro again.

#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/Type.h"
#include "game/ui/SimpleMenu.h"

namespace engine {
class Object;
}

namespace morvex {

class DialogWindow;
class MenuSimpleButton;

class MainMenu : public SimpleMenu {
public:
    void Display(SimpleMenu* previousMenu = nullptr, bool fadeIn = true, bool isFirstDisplayedPage = false) override;
    void OnButtonPressed(MenuSimpleButton* button) override;

    // The next queued news popup, if any, with this as its close callback.
    void DisplayNextNewsPopup();
    // Whether the button stands for a section still locked for this profile.
    bool IsLockedSection(const MenuSimpleButton* button) const;
    void SavePopupClose(bool validated);
    void QuitGame(bool validated);
    void QuitGameDely();

    // fields --------------------------------------------------------------
    engine::Ref<engine::Object> gui;
    engine::Ref<MenuSimpleButton> quitButton;
    engine::Ref<MenuSimpleButton> saveSlotButton;
    engine::Ref<MenuSimpleButton> storyButton;  // shows the holder's run page
    engine::Ref<DialogWindow> popUpQuit;
    engine::Ref<DialogWindow> popupSaveSelection;
    std::vector<engine::Ref<DialogWindow>> whatsNewPopups;  // the news queue, consumed
    std::vector<engine::Ref<MenuSimpleButton>> buttonsToLock;
    engine::Ref<DialogWindow> lockedSectionsPopup;
    engine::Ref<MenuSimpleButton> previousButton;  // focused again when a popup of the page closes

    static void Describe(engine::TypeBuilder<MainMenu>& t);
};

}  // namespace morvex
