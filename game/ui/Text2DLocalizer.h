#pragma once
// Text2DLocalizer: keeps the text mesh on its object in the current
// language. UpdateUI (on first waking and on every language change):
//  1. on first use, takes the object's TextMesh and remembers its word-wrap
//     width (initWordWrap);
//  2. autoText: the mesh's text is the key's text, passed through the bracket
//     colouring (Toolbox::FormatText with textColor and emphasisColor) when
//     `emphasis`;
//  3. autoFont, when the table has a 2D font for the language (or English):
//     the mesh takes that font and the language's right-to-left flag;
//  4. the word-wrap width becomes ceil(GetFontWithFactor() x initWordWrap),
//     set only when it differs;
//  5. the mesh is committed.
// The key is kept three ways: `translation` (as authored), `Key` (used when
// refreshing) and `key` (its name, as stored); the serialiser's hooks keep
// them agreeing (OnBeforeSerialize, OnAfterDeserialize; the latter also runs
// when the localiser first wakes, so content may name the key alone).

#include <string>
#include <string_view>

#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "game/ui/TranslatedText.h"
#include "game/ui/UILocalizer.h"

namespace engine {
class TextMesh;
}

namespace morvex {

class Text2DLocalizer : public UILocalizer {
public:
    LocalizedTextKey Key = LocalizedTextKey::_Empty;
    TranslatedText translation;
    bool autoFont = true;
    bool autoText = true;
    bool emphasis = false;
    engine::Color textColor = engine::Color::White();
    engine::Color emphasisColor = engine::Color::White();
    std::string key;
    int initWordWrap = 0;

    void UpdateUI() override;
    void OnBeforeSerialize();
    void OnAfterDeserialize();

    // The text in form D with every non-spacing mark dropped, back in form C.
    static std::string RemoveDiacritics(std::string_view text);

    static void Describe(engine::TypeBuilder<Text2DLocalizer>& t);

protected:
    // Content has no after-load hook for components: the key is repaired
    // from its stored name when the localiser first wakes.
    void OnWake() override {
        OnAfterDeserialize();
        UILocalizer::OnWake();
    }

private:
    engine::Ref<engine::TextMesh> _text;
    bool hasText_ = false;
};

}  // namespace morvex
