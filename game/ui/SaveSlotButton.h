#pragma once
// SaveSlotButton: one save slot in the save-slot popup: the slot's title, its
// last save date and time, its play time and its progression (SaveSlotTexts).
// Focused, its frame and highlighted texts light up and the popup remembers
// it as the last focused slot; blurred, everything takes disableColor.

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "game/ui/MenuSimpleButton.h"
#include "game/ui/TranslatedText.h"

namespace engine {
class Sprite;
class SpriteRenderer;
class TextMesh;
}  // namespace engine

namespace morvex {

class SaveSelectionPopup;

class SaveSlotButton : public MenuSimpleButton {
public:
    // Fills the button (and its alternate) for slot `index` of the popup.
    void Display(int index, float lifeTime, const std::string& date, float progression, bool canBeDelete);
    void Focus() override;
    void Blur(bool force = false) override;

    // The culture name for a language (AvailableLanguage number), from SpecCulture.
    std::string CultureOf(int language) const;

    // fields --------------------------------------------------------------
    TranslatedText SaveSlotText;  // "... {0}": the slot number
    TranslatedText LastSaveText;  // the first slot's title
    TranslatedText PlayTimeText;
    TranslatedText GameProgressionText;
    TranslatedText CreditText;
    engine::Ref<engine::SpriteRenderer> spriteRenderer;
    engine::Ref<engine::TextMesh> saveSlot;
    engine::Ref<engine::TextMesh> lastDate;
    engine::Ref<engine::TextMesh> playTime;
    engine::Ref<engine::TextMesh> gameProgression;
    int index = 0;
    engine::Color disableColor{0.5f, 0.5f, 0.5f, 1};
    engine::Color selectedColor{1, 0, 0, 1};
    std::shared_ptr<engine::Sprite> frameSeleted;
    std::shared_ptr<engine::Sprite> frameDisable;
    std::vector<engine::Ref<engine::TextMesh>> listOfText;
    std::vector<engine::Ref<engine::TextMesh>> redTexts;
    engine::Ref<MenuSimpleButton> deleteButton;
    engine::Ref<engine::SpriteRenderer> deleteSprite;
    std::vector<std::string> SpecCulture{"en-US", "fr-FR", "it-IT", "de-DE", "es-ES", "zh-CN", "zh-HK",
                                         "ja-JP", "ko-KR", "ru-RU", "tr-TR", "ar-SA", "pt-BR", "nl-NL"};

    static void Describe(engine::TypeBuilder<SaveSlotButton>& t);

private:
    void Fill(int slotIndex, float lifeTime, const std::string& date, float progression, bool canBeDelete);
    SaveSelectionPopup* Popup() const;
};

}  // namespace morvex
