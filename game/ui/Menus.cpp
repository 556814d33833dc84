// The holder's page switching: one page shown at a time, the shared frame,
// the time the shown page stays open. Only what the run pages need so far.

#include "game/ui/Menus.h"

#include "engine/core/Fields.h"
#include "engine/core/Object.h"
#include "engine/core/Time.h"
#include "game/core/GameManager.h"
#include "game/player/PlayerManager.h"
#include "game/runs/GameDirector.h"
#include "game/ui/MainMenu.h"
#include "game/ui/MenuSimpleButton.h"
#include "game/ui/SimpleMenu.h"

namespace morvex {

void MainMenu::Describe(engine::TypeBuilder<MainMenu>& t) { t.Base<SimpleMenu>(); }

void Menus::Describe(engine::TypeBuilder<Menus>& t) {
    t.Field("director", &Menus::director);
    t.Field("commonGUI", &Menus::commonGUI);
    t.Field("commonElements", &Menus::commonElements);
    t.Field("exitButton", &Menus::exitButton);
    t.Field("main", &Menus::main);
    t.Field("pause", &Menus::pause);
    t.Field("lives", &Menus::lives);
    t.Field("gameOverContainer", &Menus::gameOverContainer);
    t.Field("menus", &Menus::menus);
    DescribeGameOver(t);
}

void Menus::OnEnable() { HideAll(); }

void Menus::OnFrame() {
    if (!currentMenu) return;
    if (GameManager::StateIs(GameState::Play) || GameManager::StateIs(GameState::Cutscene)) return;
    currentMenuElapsedTime += engine::Time::UnscaledDeltaTime();
}

void Menus::OnApplicationQuit() {
    if (SimpleMenu* page = currentMenu.Get()) CloseMenu(page);
}

void Menus::DisplayMenu() {
    if (PlayerManager* roster = PlayerManager::HasInstance() ? PlayerManager::Instance() : nullptr) roster->SaveProfile();
    DisplayMenu(main.Get(), true, true, false);
}

void Menus::DisplayMenu(SimpleMenu* page, bool selectPreviousMenu, bool fadeIn, bool isFirstDisplayedPage) {
    if (!page) return;
    if (engine::Object* o = GetObject(); o && !o->ActiveSelf()) o->SetActive(true);
    engine::Ref<SimpleMenu> previous = currentMenu;
    if (SimpleMenu* shown = previous.Get(); shown && shown != page) CloseMenu(shown);
    currentMenu = page;
    if (engine::Object* o = page->GetObject()) o->SetActive(true);
    page->Display(selectPreviousMenu ? previous.Get() : nullptr, fadeIn, isFirstDisplayedPage);
    currentMenuElapsedTime = 0;
    onMenuDisplayed.Invoke(page);
}

void Menus::CloseMenu(SimpleMenu* page) {
    if (page && page == currentMenu.Get()) {
        onMenuClosed.Invoke(page, currentMenuElapsedTime);
        page->Close();
    }
    currentMenu = nullptr;
}

void Menus::HideAll() {
    for (const engine::Ref<SimpleMenu>& p : menus)
        if (SimpleMenu* page = p.Get())
            if (engine::Object* o = page->GetObject(); o && o->ActiveSelf()) o->SetActive(false);
    SetCommonGUIActive(false);
}

void Menus::SetCommonGUIActive(bool active) {
    for (const engine::Ref<engine::Object>& e : commonElements)
        if (engine::Object* o = e.Get()) o->SetActive(active);
}

SimpleMenu* Menus::gameOver() const { return GetGameOverMenu(); }

}  // namespace morvex
