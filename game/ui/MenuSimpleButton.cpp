#include "game/ui/MenuSimpleButton.h"

#include "engine/core/Fields.h"
#include "engine/core/Object.h"
#include "engine/core/Statics.h"
#include "game/ui/SimpleMenu.h"

namespace morvex {

namespace {
engine::StaticReset resetLocks{"MenuSimpleButton locks", [] {
                                   MenuSimpleButton::Locked = false;
                                   MenuSimpleButton::controllerDisabled = false;
                               }};
}  // namespace

void MenuSimpleButton::Describe(engine::TypeBuilder<MenuSimpleButton>& t) {
    t.Field("alternateButton", &MenuSimpleButton::alternateButton);
    t.Field("isUsingAlternateButton", &MenuSimpleButton::isUsingAlternateButton);
    t.Field("menu", &MenuSimpleButton::menu);
    t.Field("inputName", &MenuSimpleButton::inputName);
    t.Method("Press", &MenuSimpleButton::Press);
}

void MenuSimpleButton::Focus() { isFocused = true; }

void MenuSimpleButton::Blur(bool /*force*/) { isFocused = false; }

void MenuSimpleButton::Press() {
    if (!IsActiveAndEnabled()) return;
    onPressed.Invoke(this);
    if (SimpleMenu* page = menu.Get()) page->OnButtonPressed(this);
}

void MenuSimpleButton::Show() {
    if (engine::Object* o = GetObject()) o->SetActive(true);
}

void MenuSimpleButton::Hide() {
    if (engine::Object* o = GetObject()) o->SetActive(false);
}

bool MenuSimpleButton::IsShown() const { return GetObject() && GetObject()->ActiveInHierarchy(); }

}  // namespace morvex
