#pragma once
// AssistModePopup: the popup that offers the assist mode after a run's fifth
// failed try of a phase (opened by the director before the game-over page).
// So far a plain popup window: its switch comes with the menus' toggle
// button; the director goes on to the game-over page when it closes.

#include "engine/core/Type.h"
#include "game/ui/DialogWindow.h"

namespace morvex {

class AssistModePopup : public DialogWindow {
public:
    static void Describe(engine::TypeBuilder<AssistModePopup>& t);
};

}  // namespace morvex
