#include "game/ui/SimpleMenu.h"

#include "engine/core/Fields.h"
#include "engine/core/Object.h"
#include "game/ui/MenuSimpleButton.h"

namespace morvex {

void SimpleMenu::Describe(engine::TypeBuilder<SimpleMenu>& t) {
    t.Field("parent", &SimpleMenu::parent);
    t.Field("firstButton", &SimpleMenu::firstButton);
    t.Field("navigationSwipe", &SimpleMenu::navigationSwipe);
    t.Method("SelectFirstButton", &SimpleMenu::SelectFirstButton);
    t.Method("Close", &SimpleMenu::Close);
}

void SimpleMenu::Display(SimpleMenu* previousMenu, bool fadeIn, bool /*isFirstDisplayedPage*/) {
    if (previousMenu) parent = previousMenu;
    Show(fadeIn);
}

void SimpleMenu::Show(bool /*fadeIn*/) {
    if (engine::Object* o = GetObject()) o->SetActive(true);
    SelectFirstButton();
}

void SimpleMenu::SelectFirstButton() {
    if (MenuSimpleButton* b = firstButton.Get()) b->FocusSelf();
}

void SimpleMenu::SendPressButtonEvent(MenuSimpleButton* button) {
    engine::Ref<SimpleMenu> self(this);
    OnButtonPressed(button);
    if (self) onButtonPressed.Invoke(button);
}

void SimpleMenu::Hide(bool /*hideAll*/) {
    if (engine::Object* o = GetObject()) o->SetActive(false);
}

void SimpleMenu::Close() { Hide(); }

void SimpleMenu::OnButtonPressed(MenuSimpleButton* /*button*/) {}

bool SimpleMenu::IsDisplayed() const { return GetObject() && GetObject()->ActiveInHierarchy(); }

}  // namespace morvex
