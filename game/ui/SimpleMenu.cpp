/*
 * Opens, closes and chains menu pages by switching their objects on and off, and drives the shared
 * GUI fade layer for overlay pages. Display records the parent and hands over to Show; Close
 * starts the fade and hands over to Hide; going back closes this page and displays the recorded
 * parent. Both fades also set the game's menuTimer, and each step copes with a missing game or
 * cutscene manager.
 */
#include "game/ui/SimpleMenu.h"

#include "engine/core/Fields.h"
#include "engine/core/Object.h"
#include "game/core/GameManager.h"
#include "game/story/CutsceneManager.h"
#include "game/ui/MenuSimpleButton.h"

namespace morvex {

void SimpleMenu::Describe(engine::TypeBuilder<SimpleMenu>& t) {
    t.Field("parent", &SimpleMenu::parent);
    t.Field("firstButton", &SimpleMenu::firstButton);
    t.Field("navigationSwipe", &SimpleMenu::navigationSwipe);
    t.Field("isOverlay", &SimpleMenu::isOverlay);
    t.Field("overlayColor", &SimpleMenu::overlayColor);
    t.Field("overlayAlpha", &SimpleMenu::overlayAlpha);
    t.Field("hollowedOverlay", &SimpleMenu::hollowedOverlay);
    t.Method("SelectFirstButton", &SimpleMenu::SelectFirstButton);
    t.Method("Close", &SimpleMenu::Close);
}

// A null previousMenu leaves the recorded parent alone. GetBackToPreviousMenu relies on this: the
// page it reopens keeps its own parent, so going back can continue up the chain.
void SimpleMenu::Display(SimpleMenu* previousMenu, bool fadeIn, bool /*isFirstDisplayedPage*/) {
    if (previousMenu) parent = previousMenu;
    Show(fadeIn);
}

namespace {

bool Paused() { return GameManager::HasInstance() && GameManager::Instance() && GameManager::Instance()->isPaused; }

// Does nothing without a cutscene manager, so pages still open and close where none exists.
void FadeGui(bool prioritary, engine::Color color, float duration, bool hollowed) {
    CutsceneManager* cutscenes = CutsceneManager::HasInstance() ? CutsceneManager::Instance() : nullptr;
    if (!cutscenes) return;
    if (hollowed)
        cutscenes->FadeToHollowedColor("", CutsceneManager::Screen::GUI, prioritary, color, duration);
    else
        cutscenes->FadeToColor("", CutsceneManager::Screen::GUI, prioritary, color, duration);
}

}  // namespace

// The object is activated before the first button is asked to take the focus, so the button is not
// focused on a page still switched off.
void SimpleMenu::Show(bool fadeIn) {
    if (isOverlay && fadeIn) FadeIn(0.5f, true);
    if (engine::Object* o = GetObject()) o->SetActive(true);
    SelectFirstButton();
}

void SimpleMenu::FadeIn(float duration, bool useButtonCooldown) {
    // Paused, the fade is immediate, and the menuTimer computed below from the same duration
    // shrinks with it: 0.1 instead of 0.6 for a 0.5 second fade.
    if (Paused()) duration = 0;
    if (useButtonCooldown && GameManager::HasInstance())
        if (GameManager* game = GameManager::Instance()) game->menuTimer = duration + 0.1f;
    FadeGui(true, {overlayColor.r, overlayColor.g, overlayColor.b, overlayAlpha}, duration, hollowedOverlay);
}

void SimpleMenu::FadeOut(float duration) {
    if (Paused()) duration = 0;
    if (GameManager::HasInstance())
        if (GameManager* game = GameManager::Instance()) game->menuTimer = duration + 0.1f;
    // The layer's prioritary flag, set by FadeIn, is dropped before the fade to clear is
    // requested, because that request is itself not prioritary.
    if (CutsceneManager::HasInstance())
        if (CutsceneManager* cutscenes = CutsceneManager::Instance()) cutscenes->Layer(CutsceneManager::Screen::GUI).prioritary = false;
    FadeGui(false, engine::Color::Clear(), duration, hollowedOverlay);
}

void SimpleMenu::SelectFirstButton() {
    if (MenuSimpleButton* b = firstButton.Get()) b->FocusSelf();
}

// OnButtonPressed is virtual and may lead to the destruction of this page. The Ref taken
// beforehand is tested afterwards, so the event member is not touched once the page is gone.
void SimpleMenu::SendPressButtonEvent(MenuSimpleButton* button) {
    engine::Ref<SimpleMenu> self(this);
    OnButtonPressed(button);
    if (self) onButtonPressed.Invoke(button);
}

void SimpleMenu::Hide(bool /*hideAll*/) {
    if (engine::Object* o = GetObject()) o->SetActive(false);
}

void SimpleMenu::Close() {
    if (isOverlay && !Paused()) FadeOut(0.5f);
    Hide();
}

void SimpleMenu::OnButtonPressed(MenuSimpleButton* /*button*/) {}

// The parent is copied first, so the way back does not depend on this page's state after Close.
// Without a parent the page just closes. The reopened page gets fadeIn true, so an overlay parent
// fades to its colour again.
void SimpleMenu::GetBackToPreviousMenu() {
    engine::Ref<SimpleMenu> previous = parent;
    Close();
    if (SimpleMenu* page = previous.Get()) page->Display(nullptr, true, false);
}

// Takes the whole hierarchy into account: a page whose own object is active under an inactive
// ancestor does not count as displayed.
bool SimpleMenu::IsDisplayed() const { return GetObject() && GetObject()->ActiveInHierarchy(); }

}  // namespace morvex
