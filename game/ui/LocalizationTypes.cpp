/*
 * Ties each localiser class to a fixed name string, so renaming a class leaves content untouched.
 */
#include "game/ui/LocalizationTypes.h"

#include "engine/core/Fields.h"
#include "game/ui/Text2DLocalizer.h"
#include "game/ui/UILocalizer.h"

namespace morvex {

void RegisterLocalizationTypes() {
    engine::RegisterType<UILocalizer>("UILocalizer");
    engine::RegisterType<Text2DLocalizer>("Text2DLocalizer");
}

}  // namespace morvex
