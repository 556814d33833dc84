/*
 * Switches between menu pages and tells listeners about it through two events. DisplayMenu closes
 * the old page through CloseMenu, makes the new one current and displays it. CloseMenu compares
 * its argument with currentMenu, so the old page has to be closed before currentMenu is
 * overwritten. OnFrame adds up the open time that CloseMenu later hands to the listeners. HideAll
 * works on the objects alone: it neither raises onMenuClosed nor changes currentMenu.
 */
#include "game/ui/Menus.h"

#include "engine/core/Fields.h"
#include "engine/input/ScriptMarks.h"
#include "engine/core/Object.h"
#include "engine/core/Time.h"
#include "game/core/GameManager.h"
#include "game/input/GUITouchHandler.h"
#include "game/input/TouchInput.h"
#include "game/player/PlayerManager.h"
#include "game/presentation/AudioManager.h"
#include "game/runs/GameDirector.h"
#include "game/ui/MainMenu.h"
#include "game/ui/MenuSimpleButton.h"
#include "game/ui/SimpleMenu.h"

namespace morvex {

void Menus::Describe(engine::TypeBuilder<Menus>& t) {
    t.Field("touchInput", &Menus::touchInput);
    t.Field("director", &Menus::director);
    t.Field("commonGUI", &Menus::commonGUI);
    t.Field("commonElements", &Menus::commonElements);
    t.Field("exitButton", &Menus::exitButton);
    t.Field("main", &Menus::main);
    t.Field("pause", &Menus::pause);
    t.Field("lives", &Menus::lives);
    t.Field("run", &Menus::run);
    t.Field("gameOverContainer", &Menus::gameOverContainer);
    t.Field("menus", &Menus::menus);
    t.Field("pressButtonSound", &Menus::pressButtonSound);
    t.Field("buttonFocusSound", &Menus::buttonFocusSound);
    t.Method("DisplayMenu", static_cast<void (Menus::*)()>(&Menus::DisplayMenu));
    t.Method("HideAll", &Menus::HideAll);
    DescribeGameOver(t);
}

void Menus::OnEnable() {
    if (TouchInput* input = touchInput.Get()) {
        if (engine::Object* o = GetObject())
            for (GUITouchHandler* handler : o->GetComponentsInChildren<GUITouchHandler>(true)) handler->touchInput = input;
        // Pages in `menus` need not sit below this object, so their handlers are visited as well;
        // one reached both ways just gets the same pointer twice.
        for (const engine::Ref<SimpleMenu>& page : menus)
            if (SimpleMenu* p = page.Get())
                for (GUITouchHandler* handler : p->GetObject()->GetComponentsInChildren<GUITouchHandler>(true))
                    handler->touchInput = input;
    }
    HideAll();
}

void Menus::OnFrame() {
    if (!currentMenu || GameManager::StateIs(GameState::Play) || GameManager::StateIs(GameState::Cutscene)) return;
    currentMenuElapsedTime += engine::Time::UnscaledDeltaTime();
}

void Menus::OnApplicationQuit() {
    // Quitting goes through CloseMenu so that the last open page still reports its time.
    if (SimpleMenu* page = currentMenu.Get()) CloseMenu(page);
}

void Menus::DisplayMenu() {
    if (PlayerManager::HasInstance())
        if (PlayerManager* roster = PlayerManager::Instance()) roster->SaveProfile();
    DisplayMenu(main.Get(), true, true, false);
}

void Menus::DisplayMenu(SimpleMenu* page, bool selectPreviousMenu, bool fadeIn, bool isFirstDisplayedPage) {
    if (GameManager::HasInstance())
        if (GameManager* game = GameManager::Instance()) game->ResetMenuTime(true);
    if (engine::Object* o = GetObject(); o && !o->ActiveSelf()) o->SetActive(true);
    // Taken before CloseMenu resets currentMenu, since Display needs it below as the page to go
    // back to. Displaying the current page again skips the close: no onMenuClosed is raised, but
    // its open time restarts at 0.
    SimpleMenu* previous = currentMenu.Get();
    if (previous && previous != page) CloseMenu(previous);
    currentMenu = page;
    // A null page thus only closes the current one; onMenuDisplayed is not raised.
    if (!page) return;
    if (engine::Object* o = page->GetObject()) o->SetActive(true);
    page->Display(selectPreviousMenu ? previous : nullptr, fadeIn, isFirstDisplayedPage);
    currentMenuElapsedTime = 0;
    onMenuDisplayed.Invoke(page);
    if (engine::input::ScriptMarks::Listening()) engine::input::ScriptMarks::Raise("page " + page->GetObject()->name);
}

void Menus::CloseMenu(SimpleMenu* page) {
    if (page && page == currentMenu.Get()) {
        // Listeners run before the page closes and before currentMenu is reset, so they still find
        // this page as the current one.
        onMenuClosed.Invoke(page, currentMenuElapsedTime);
        page->Close();
    }
    currentMenu.Reset();
}

void Menus::HideAll() {
    for (const engine::Ref<SimpleMenu>& page : menus)
        if (SimpleMenu* p = page.Get(); p && p->GetObject()->ActiveSelf()) p->GetObject()->SetActive(false);
    SetCommonGUIActive(false);
}

void Menus::SetCommonGUIActive(bool active) {
    for (const engine::Ref<engine::Object>& element : commonElements)
        if (engine::Object* o = element.Get()) o->SetActive(active);
}

void Menus::PlayMenuSound(const engine::Asset<engine::AudioClip>& clip) {
    if (!clip || !AudioManager::HasInstance()) return;
    if (AudioManager* audio = AudioManager::Instance()) audio->PlaySound(clip.value, false, 0, 0.25f);
}

// The game-over pages are listed with the game end.
SimpleMenu* Menus::gameOver() const { return GetGameOverMenu(); }

}  // namespace morvex
