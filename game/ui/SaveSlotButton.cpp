/*
 * Shows one save slot as a button and keeps its look in step with the focus. SaveSelectionPopup
 * calls Display with the slot's values, which are turned into localized texts and copied to the
 * alternate button as well. Focus and Blur recolour the texts, and Focus also reports the button
 * to the popup, which uses it to know which slot to delete or refocus.
 */
#include "game/ui/SaveSlotButton.h"

#include <algorithm>

#include "engine/core/Fields.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextMesh.h"
#include "game/base/Toolbox.h"
#include "game/ui/LocalizationData.h"
#include "game/ui/SaveSelectionPopup.h"
#include "game/ui/SaveSlotTexts.h"

namespace morvex {

namespace {
int CurrentLanguage() {
    LocalizationData* table = LocalizationData::Entity();
    // Without a localization table the language is 1, which CultureOf maps to the first entry of
    // `SpecCulture`.
    return table ? static_cast<int>(table->CurrentLanguage()) : 1;
}
void SetText(const engine::Ref<engine::TextMesh>& mesh, const std::string& text) {
    if (engine::TextMesh* m = mesh.Get()) {
        m->text = text;
        m->SetDirty();
    }
}
void SetColor(const engine::Ref<engine::TextMesh>& mesh, engine::Color color) {
    if (engine::TextMesh* m = mesh.Get()) m->color = color;
}
}  // namespace

void SaveSlotButton::Describe(engine::TypeBuilder<SaveSlotButton>& t) {
    t.Base<MenuSimpleButton>();
    t.Field("SaveSlotText", &SaveSlotButton::SaveSlotText);
    t.Field("LastSaveText", &SaveSlotButton::LastSaveText);
    t.Field("PlayTimeText", &SaveSlotButton::PlayTimeText);
    t.Field("GameProgressionText", &SaveSlotButton::GameProgressionText);
    t.Field("CreditText", &SaveSlotButton::CreditText);
    t.Field("spriteRenderer", &SaveSlotButton::spriteRenderer);
    t.Field("saveSlot", &SaveSlotButton::saveSlot);
    t.Field("lastDate", &SaveSlotButton::lastDate);
    t.Field("playTime", &SaveSlotButton::playTime);
    t.Field("gameProgression", &SaveSlotButton::gameProgression);
    t.Field("disableColor", &SaveSlotButton::disableColor);
    t.Field("selectedColor", &SaveSlotButton::selectedColor);
    t.Field("listOfText", &SaveSlotButton::listOfText);
    t.Field("redTexts", &SaveSlotButton::redTexts);
    t.Field("deleteButton", &SaveSlotButton::deleteButton);
    t.Field("deleteSprite", &SaveSlotButton::deleteSprite);
    t.Field("SpecCulture", &SaveSlotButton::SpecCulture);
}

// The result is null when the owning menu is of another type, so callers must check it.
SaveSelectionPopup* SaveSlotButton::Popup() const { return dynamic_cast<SaveSelectionPopup*>(menu.Get()); }

std::string SaveSlotButton::CultureOf(int language) const {
    // Languages count from 1 and the list from 0: language 3 reads SpecCulture[2]. Language 0, or
    // one past the end of the list, gets "en-US".
    int at = language - 1;
    if (at < 0 || at >= static_cast<int>(SpecCulture.size())) return "en-US";
    return SpecCulture[at];
}

void SaveSlotButton::Display(int slotIndex, float lifeTime, const std::string& date, float progression, bool canBeDelete) {
    Fill(slotIndex, lifeTime, date, progression, canBeDelete);
    // The twin is given Fill and not Display, because a twin whose own alternate points back here
    // would otherwise call the two in an endless loop.
    if (auto* twin = dynamic_cast<SaveSlotButton*>(alternateButton.Get()))
        twin->Fill(slotIndex, lifeTime, date, progression, canBeDelete);
}

void SaveSlotButton::Fill(int slotIndex, float lifeTime, const std::string& date, float progression, bool canBeDelete) {
    // The popup reads this index on a press or a deletion, so it must match the slot whose texts
    // are shown.
    index = slotIndex;
    if (MenuSimpleButton* del = deleteButton.Get()) canBeDelete ? del->Show() : del->Hide();
    int language = CurrentLanguage();
    SetText(lastDate, SaveSlotTexts::LastSave(date, CultureOf(language)));
    SetText(playTime, SaveSlotTexts::PlayTime(lifeTime, language));
    // Slot 0 is the front of the popup's list and gets its own label. The others are numbered from
    // their position plus one, so slot 1 shows 2.
    SetText(saveSlot, slotIndex == 0 ? LastSaveText.ToString() : Toolbox::FormatString(SaveSlotText.ToString(), slotIndex + 1));
    SetText(gameProgression, SaveSlotTexts::Progression(progression));
}

void SaveSlotButton::Focus() {
    MenuSimpleButton::Focus();
    if (engine::SpriteRenderer* frame = spriteRenderer.Get()) frame->sprite = frameSeleted;
    if (engine::SpriteRenderer* del = deleteSprite.Get()) del->color = engine::Color::White();
    for (auto& text : listOfText) {
        // Texts also listed in `redTexts` take `selectedColor`, the others white. A text that is
        // only in `redTexts` is never recoloured, as the loop walks `listOfText`.
        bool red = std::find(redTexts.begin(), redTexts.end(), text) != redTexts.end();
        SetColor(text, red ? selectedColor : engine::Color::White());
    }
    // Blur does not clear this, so the popup still knows the slot while a dialog holds the focus.
    if (SaveSelectionPopup* popup = Popup()) popup->lastFocusedSlotButton = this;
}

void SaveSlotButton::Blur(bool force) {
    MenuSimpleButton::Blur(force);
    if (engine::SpriteRenderer* frame = spriteRenderer.Get()) frame->sprite = frameDisable;
    if (engine::SpriteRenderer* del = deleteSprite.Get()) del->color = disableColor;
    // Here the `redTexts` entries get no exception: every listed text takes the same disabled
    // colour until the next Focus.
    for (auto& text : listOfText) SetColor(text, disableColor);
}

}  // namespace morvex
