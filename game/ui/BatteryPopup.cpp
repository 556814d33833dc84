/*
 * Describes the popup by its base dialogue window, adding no fields.
 */
#include "game/ui/BatteryPopup.h"

#include "engine/core/Fields.h"

namespace morvex {

void BatteryPopup::Describe(engine::TypeBuilder<BatteryPopup>& t) { t.Base<DialogWindow>(); }

}  // namespace morvex
