#pragma once
// MenuSimpleButton: a menu button. Press() raises onPressed with the button,
// then tells its page (menu->OnButtonPressed). A button may have a twin
// (alternateButton) shown in its place; `isUsingAlternateButton` says so.
// Its scene object's name identifies it ("DeleteButton", "Back", ...).
// Focus and blur only keep the flag so far; the look comes with the menus.

#include <memory>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/core/Type.h"

namespace morvex {

class Player;
class SimpleMenu;

class MenuSimpleButton : public engine::Component {
public:
    virtual void Focus();
    virtual void Blur(bool force = false);
    // Takes the focus (for controller navigation): the same as Focus here.
    void FocusSelf() { Focus(); }
    bool IsFocused() const { return isFocused; }

    // Raises onPressed, then the page's OnButtonPressed. Nothing while hidden.
    void Press();

    // Shown/hidden by activating the button's object.
    void Show();
    void Hide();
    bool IsShown() const;

    // events --------------------------------------------------------------
    engine::Event<MenuSimpleButton*> onPressed;

    // fields --------------------------------------------------------------
    engine::Ref<MenuSimpleButton> alternateButton;
    bool isUsingAlternateButton = false;
    engine::Ref<SimpleMenu> menu;
    // The player whose bindings its glyphs show, when it belongs to one.
    engine::Ref<Player> player;
    // The input action the button stands for ("Validate", "Back", ...).
    std::string inputName;

    // While a key is being remapped every menu button is locked and ignores
    // controllers. Reset with the statics.
    static inline bool Locked = false;
    static inline bool controllerDisabled = false;

    static void Describe(engine::TypeBuilder<MenuSimpleButton>& t);

protected:
    bool isFocused = false;
};

}  // namespace morvex
