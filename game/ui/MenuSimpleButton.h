#pragma once
// MenuSimpleButton: a menu button. It answers touches and the mouse through
// its touch input (a press on its collider, a release anywhere clicks; the
// mouse hovering it takes the focus), and, when controllers are used, polls
// the input actions every frame: its own `inputName` / `secondInputName`
// press it wherever the focus is, "Validate" presses the focused button, and
// "Left"/"Right"/"Up"/"Down" move the focus to the neighbour set that way
// (a missing or hidden neighbour keeps the focus where it is).
//
// - One button holds the focus for the whole application (focusedButton). A
//   focus request takes effect at the end of the frame; the request of the
//   same frame that comes last wins, and every other button is blurred. A
//   `first` button takes the focus whenever no active button holds it.
// - A click (ButtonRelease without preventClick) runs OnPressed (the page's
//   SendPressButtonEvent), then the parent button's onPressed when this is an
//   alternate, then its own onPressed.
// - While `Locked` is set no button presses (unless `ignoreLocking`); while
//   `controllerDisabled` is set no button polls the controllers. While a popup
//   is open (DialogWindow::currentDialog) only the buttons inside it take the
//   focus or press.
// Focus() and Blur() are the focused look (the `selection` sprite shows);
// FocusSelf asks for the focus.
// Show() and Hide() activate and deactivate the button's object. Main thread
// only; the statics reset with the harness.

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/core/Type.h"
#include "game/input/GUITouchHandler.h"

namespace engine {
class Collider;
class SpriteRenderer;
}

namespace morvex {

class Player;
class SimpleMenu;
enum class HapticType : int;

class MenuSimpleButton : public GUITouchHandler {
public:
    // focus ------------------------------------------------------------------
    virtual void Focus();
    virtual void Blur(bool force = false);
    // Asks for the focus (controllers only); nothing for an independant button.
    void FocusSelf();
    bool IsFocused() const { return isFocused; }
    static void SetFocusedButton(MenuSimpleButton* button);
    static MenuSimpleButton* GetFocusedButton() { return focusedButton.Get(); }

    // presses ----------------------------------------------------------------
    virtual void ButtonPress();
    virtual void ButtonMove() {}
    // Ends a press; clicks unless `preventClick`.
    virtual void ButtonRelease(bool preventClick);
    // The click's effect: the page's SendPressButtonEvent.
    virtual void OnPressed();
    // A full click from code (nothing while hidden).
    void PressOn();
    void Press() { PressOn(); }
    // Polls the controllers (Algorithms of presses and focus moves); false
    // when controllers are not used.
    virtual bool HandleController();
    // preventClick on and the collider off; Unlock the reverse.
    void Lock(bool animate = false);
    void Unlock(bool animate = false);
    bool IsPressed() const { return buttonIsPressed; }

    // Shown/hidden by activating the button's object.
    void Show();
    void Hide();
    bool IsShown() const;

    // touches ----------------------------------------------------------------
    void OnTouchOver(const InputHit& hit) override;
    void OnTouchDown(const InputHit& hit) override;
    void OnToucheMove(const InputHit& hit) override;
    void OnTouchUp(const InputHit& hit) override;

    // events --------------------------------------------------------------
    engine::Event<MenuSimpleButton*> onPressed;

    // fields --------------------------------------------------------------
    engine::Ref<MenuSimpleButton> alternateButton;
    bool isUsingAlternateButton = false;
    engine::Ref<SimpleMenu> menu;
    // The player whose bindings its glyphs show, when it belongs to one.
    engine::Ref<Player> player;
    // Input actions that press the button wherever the focus is ("Back", ...).
    std::string inputName;
    std::string secondInputName;
    // Its touch area; the object's 2D box collider, else its circle one, when unset.
    engine::Ref<engine::Collider> collider;
    // Shown while the button holds the focus.
    engine::Ref<engine::SpriteRenderer> selection;
    // Focus neighbours for controller navigation.
    engine::Ref<MenuSimpleButton> buttonOnTheLeft, buttonOnTheRight, buttonOnTheTop, buttonUnderneath;
    // Set on an alternate button: its clicks are clicks of the parent.
    engine::Ref<MenuSimpleButton> parentButton;
    bool controllerInstantPress = true;  // a controller press also releases at once
    bool canBeSelected = true;           // "Validate" presses it while focused
    bool independant = false;            // out of the focus system
    bool first = false;                  // takes the focus when no active button holds it
    bool ignoreLocking = false;          // works while Locked is set
    bool debug = false;                  // logs "FOCUS" and "BLUR"

    // state -----------------------------------------------------------------
    bool locked = false;        // shown as a locked item; still presses
    bool preventClick = false;  // a release does not count as a click
    bool preventClickCooldown = false;

    // statics ---------------------------------------------------------------
    // While a key is being remapped (or a video plays) every menu button is
    // locked; controllerDisabled stops their controller polling.
    static inline bool Locked = false;
    static inline bool controllerDisabled = false;
    static inline std::vector<engine::Ref<MenuSimpleButton>> displayedButtons;
    static inline engine::Ref<MenuSimpleButton> focusedButton;
    static inline engine::Ref<MenuSimpleButton> buttonToGetFocused;
    static inline engine::Ref<MenuSimpleButton> lastPressedButton;

    static void Describe(engine::TypeBuilder<MenuSimpleButton>& t);

protected:
    void OnEnable() override;
    void OnDisable() override;
    void OnFrame() override;

    bool isFocused = false;
    bool buttonIsPressed = false;

private:
    engine::Collider* TouchArea();
    bool HitsMe(const InputHit& hit);
    bool HasNeighbour() const;
    // Whether the open popup, if any, lets this button act.
    bool AllowedByPopup() const;
    void Rumble(HapticType haptic);
    static engine::Routine FocusAtEndOfFrame(engine::Ref<MenuSimpleButton> button);
    static inline engine::RoutineHandle focusRoutine;
};

}  // namespace morvex
