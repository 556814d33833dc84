/*
 * Describes the popup by its base dialogue window, adding no fields.
 */
#include "game/ui/AssistModePopup.h"

#include "engine/core/Fields.h"

namespace morvex {

void AssistModePopup::Describe(engine::TypeBuilder<AssistModePopup>& t) { t.Base<DialogWindow>(); }

}  // namespace morvex
