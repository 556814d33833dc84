/*
 * Keeps a component's UpdateUI subscribed to the localisation table from waking to destruction;
 * without a table, waking still refreshes it once.
 */
#include "game/ui/UILocalizer.h"

#include "game/ui/LocalizationData.h"

namespace morvex {

void UILocalizer::OnWake() {
    if (LocalizationData* table = LocalizationData::Entity()) table->OnUpdateLocalizer.Add(this, &UILocalizer::UpdateUI);
    UpdateUI();
}

void UILocalizer::OnDestroy() {
    if (LocalizationData* table = LocalizationData::Held()) table->OnUpdateLocalizer.Remove(this, &UILocalizer::UpdateUI);
}

}  // namespace morvex
