// The director's part in the menus: the page set of the platform, the
// press-to-start screen and its way into the save-slot popup.

#include "engine/core/Fields.h"
#include "engine/input/ScriptMarks.h"
#include <string>

#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/input/ControllerInput.h"
#include "game/core/GameParameters.h"
#include "game/runs/GameDirector.h"
#include "game/ui/DialogWindow.h"
#include "game/ui/MenuSimpleButton.h"
#include "game/ui/Menus.h"

namespace morvex {

void GameDirector::DescribeMenus(engine::TypeBuilder<GameDirector>& t) {
    t.Field("menusConsole", &GameDirector::menusConsole);
    t.Field("menusTVOS", &GameDirector::menusTVOS);
    t.Field("menusAndroid", &GameDirector::menusAndroid);
    t.Field("menusIOS", &GameDirector::menusIOS);
    t.Field("continueButton", &GameDirector::continueButton);
}

void GameDirector::ChooseMenus() {
    for (Menus* set : {menusConsole.Get(), menusTVOS.Get(), menusAndroid.Get(), menusIOS.Get()})
        if (set) set->GetObject()->SetActive(false);
    using Platform = GameParameters::Platform;
    const Platform platform = GameParameters::HasInstance() ? GameParameters::Instance()->platform : Platform::IOS;
    switch (platform) {
        case Platform::IOS: menus = menusIOS; break;
        case Platform::Android: menus = menusAndroid; break;
        case Platform::Console: menus = menusConsole; break;
        case Platform::TVOS: menus = menusTVOS; break;
    }
    if (!menus && (menusConsole || menusTVOS || menusAndroid || menusIOS))
        engine::Log::Warning("GameDirector: no page set for the platform " + std::to_string(static_cast<int>(platform)));
    if (MenuSimpleButton* button = continueButton.Get()) button->GetObject()->SetActive(false);
}

void GameDirector::DisplayContinueButton(std::function<void(DialogWindow*, bool)> callback) {
    continueCallback = std::move(callback);
    MenuSimpleButton* button = continueButton.Get();
    if (!button) {
        engine::Log::Warning("GameDirector: no press-to-start button, the start-up goes on");
        OnContinueButtonPressed(nullptr);
        return;
    }
    // The start-up switches the keyboard off; where the mouse plays (a
    // desktop) the keys must be able to press start.
    if (GameParameters::HasInstance() && GameParameters::Instance()->useMouse)
        if (engine::input::ControllerInput* service = engine::input::ControllerInput::Current()) service->Keyboard().enabled = true;
    if (Menus* holder = menus.Get()) holder->GetObject()->SetActive(true);
    button->GetObject()->SetActive(true);
    button->onPressed.Add(this, &GameDirector::OnContinueButtonPressed);
    engine::input::ScriptMarks::Raise("press to start");
}

void GameDirector::OnContinueButtonPressed(MenuSimpleButton* /*button*/) {
    MenuSimpleButton* button = continueButton.Get();
    if (button) button->onPressed.Remove(this, &GameDirector::OnContinueButtonPressed);
    // Taken first: a press during the callback must not run it twice.
    std::function<void(DialogWindow*, bool)> callback = std::move(continueCallback);
    continueCallback = nullptr;
    if (callback) callback(nullptr, false);
    if (button) button->GetObject()->SetActive(false);
}

void GameDirector::DisplaySaveMenu(DialogWindow* /*window*/, bool /*success*/) {
    // A missing popup calls back at once: the intro follows without a choice.
    DialogWindow::OpenDialog(popupSaveSelection.Get(), [self = engine::Ref<GameDirector>(this)](DialogWindow*, bool) {
        if (GameDirector* director = self.Get()) director->FadeOutLogoAndPlayIntroCutscene();
    });
}

void GameDirector::PlayIntroCutscene() { StartRoutine(IntroRoutine()); }

}  // namespace morvex
