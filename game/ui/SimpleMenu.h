#pragma once
// SimpleMenu: the base menu page. A page is shown by activating its object and
// hidden by deactivating it; pages remember the page they were opened from.
// A click of one of its buttons reaches SendPressButtonEvent, which runs the
// page's OnButtonPressed and then raises onButtonPressed. Showing a page asks
// the focus for its firstButton (controllers only).
// An overlay page (isOverlay) shown with a fade-in takes the GUI fade layer to
// its overlay colour (prioritary, the hollowed look with hollowedOverlay) and
// fades it clear when it closes, so nothing it covered stays on screen.
// Only what the start-up, the main page and the save-slot popup need so far.

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/Type.h"

namespace morvex {

class MenuSimpleButton;

class SimpleMenu : public engine::Component {
public:
    // Opens the page: `previousMenu` becomes its parent, then Show.
    virtual void Display(SimpleMenu* previousMenu = nullptr, bool fadeIn = true, bool isFirstDisplayedPage = false);
    virtual void Show(bool fadeIn = true);
    virtual void Hide(bool hideAll = false);
    virtual void Close();
    // A button of this page was pressed (MenuSimpleButton::Press calls it).
    virtual void OnButtonPressed(MenuSimpleButton* button);
    // Back: the page closes and the page it was opened from shows again.
    virtual void GetBackToPreviousMenu();
    // A button's click: OnButtonPressed, then onButtonPressed.
    virtual void SendPressButtonEvent(MenuSimpleButton* button);
    // FocusSelf of firstButton, when set.
    void SelectFirstButton();
    // The GUI fade layer to the overlay (at once while the game is paused) /
    // back to clear, the running prioritary fade given up.
    void FadeIn(float duration = 0.5f, bool useButtonCooldown = true);
    void FadeOut(float duration = 0.5f);

    bool IsDisplayed() const;

    // fields --------------------------------------------------------------
    engine::Ref<SimpleMenu> parent;
    engine::Ref<MenuSimpleButton> firstButton;  // focused when the page shows
    bool navigationSwipe = false;
    bool isOverlay = false;
    engine::Color overlayColor = engine::Color::Black();
    float overlayAlpha = 0.8f;
    bool hollowedOverlay = false;

    // events --------------------------------------------------------------
    engine::Event<MenuSimpleButton*> onButtonPressed;

    static void Describe(engine::TypeBuilder<SimpleMenu>& t);
};

}  // namespace morvex
