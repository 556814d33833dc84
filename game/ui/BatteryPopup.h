#pragma once
// BatteryPopup: the power-save popup the director can open when the battery
// runs low. So far a plain popup window: its switch comes with the menus'
// toggle button, and nothing opens it yet (the director never finds the
// battery low).

#include "engine/core/Type.h"
#include "game/ui/DialogWindow.h"

namespace morvex {

class BatteryPopup : public DialogWindow {
public:
    static void Describe(engine::TypeBuilder<BatteryPopup>& t);
};

}  // namespace morvex
