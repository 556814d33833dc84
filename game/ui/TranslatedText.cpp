/*
 * Stores a localisation key as both number and name, and resolves it to text on demand. On
 * loading, a recognised name corrects the number; otherwise the number stands and the name is
 * rewritten from it.
 */
#include "game/ui/TranslatedText.h"

#include "game/ui/LocalizationData.h"
#include "game/ui/LocalizedTextKeyFields.h"

namespace morvex {

// A key without a name is written as its decimal number, so the result is never empty.
std::string TranslatedText::NameOf(LocalizedTextKey k) {
    std::string_view name = LocalizedTextKeyName(k);
    return name.empty() ? std::to_string(static_cast<int32_t>(k)) : std::string(name);
}

void TranslatedText::OnBeforeSerialize() { WriteKeyName(); }

void TranslatedText::OnAfterDeserialize() {
    if (keyName != NameOf(key)) FindCorrectKey();
}

// An empty or unknown name leaves `key` untouched, so afterwards name and number agree in every
// case.
void TranslatedText::FindCorrectKey() {
    if (!keyName.empty())
        if (auto found = LocalizedTextKeyFromName(keyName)) {
            key = *found;
            return;
        }
    keyName = NameOf(key);
}

// Nothing is cached, so the result follows the table's current language; without a table it is
// empty.
std::string TranslatedText::ToString() const {
    LocalizationData* table = LocalizationData::Entity();
    return table ? table->GetLocalizedText(key) : std::string();
}

bool TranslatedText::IsRightToLeft() const { return LocalizationData::IsCurrentFontRightToLeft(); }

void TranslatedText::Describe(engine::RecordBuilder<TranslatedText>& r) {
    r.Name("TranslatedText");
    r.Field("key", &TranslatedText::key);
    r.Field("keyName", &TranslatedText::keyName);
    r.Convert(&TranslatedText::OnAfterDeserialize, &TranslatedText::WriteKeyName);
}

}  // namespace morvex
