#include "game/ui/MenuSimpleButton.h"

#include "engine/core/Fields.h"
#include "engine/core/Object.h"
#include "game/ui/SimpleMenu.h"

namespace morvex {

void MenuSimpleButton::Describe(engine::TypeBuilder<MenuSimpleButton>& t) {
    t.Field("alternateButton", &MenuSimpleButton::alternateButton);
    t.Field("isUsingAlternateButton", &MenuSimpleButton::isUsingAlternateButton);
    t.Field("menu", &MenuSimpleButton::menu);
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
