#pragma once
// Registers the localisation components with the type registry, so content
// can name them: "UILocalizer", "Text2DLocalizer". Safe to call more than once.

namespace morvex {

void RegisterLocalizationTypes();

}  // namespace morvex
