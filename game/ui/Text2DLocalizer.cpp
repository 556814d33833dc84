/*
 * Applies the current language to a text mesh (text, font, reading direction and wrap width) and
 * keeps the three stored forms of the key in step. UpdateUI works from `Key` alone, so the name
 * has to be resolved into it first, which OnWake does before the base class's waking. The mesh and
 * its authored wrap width are captured once and serve every later update.
 */
#include "game/ui/Text2DLocalizer.h"

#include <cmath>

#include "engine/core/Fields.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/render/TextMesh.h"
#include "engine/text/Unicode.h"
#include "game/base/Toolbox.h"
#include "game/ui/LocalizationData.h"
#include "game/ui/LocalizedTextKeyFields.h"

namespace morvex {

void Text2DLocalizer::UpdateUI() {
    // hasText_ is set only once a mesh is found, so an object without one is searched, and logged,
    // again at the next update.
    if (!hasText_) {
        engine::TextMesh* mesh = GetComponent<engine::TextMesh>();
        if (!mesh) {
            engine::Log::Warning(GetObject()->Path() + ": Text2DLocalizer has no text mesh to localise");
            return;
        }
        _text = mesh;
        // The authored width must be read before the first scaling. With width 100 and factor 1.25
        // each update gives 125; scaling the mesh's current width instead would give 157 the
        // second time.
        initWordWrap = mesh->wordWrapWidth;
        hasText_ = true;
    }
    engine::TextMesh* mesh = _text.Get();
    LocalizationData* table = LocalizationData::Entity();
    if (!mesh || !table) return;

    if (autoText) {
        std::string text = table->GetLocalizedText(Key);
        if (emphasis) text = Toolbox::FormatText(text, textColor, emphasisColor);
        mesh->text = std::move(text);
    }
    if (autoFont) {
        const std::string font = table->GetLocalizedFont2D();
        // With no font name the mesh keeps its font and its direction together, so the direction
        // never changes without the font.
        if (!font.empty()) {
            mesh->fontName = font;
            // The font object is cleared along with the name change, so the mesh does not go on
            // holding the previous language's font.
            mesh->font = nullptr;
            mesh->rightToLeft = LocalizationData::IsCurrentFontRightToLeft();
        }
    }
    const int wrap = static_cast<int>(std::ceil(table->GetFontWithFactor() * static_cast<float>(initWordWrap)));
    if (wrap != mesh->wordWrapWidth) mesh->wordWrapWidth = wrap;
    mesh->Commit();
}

// Once `translation` is set it decides, and a differing `Key` is overwritten by it. `key` is
// derived last so that the stored name matches the final `Key`.
void Text2DLocalizer::OnBeforeSerialize() {
    // An unset translation starts from the key used so far.
    if (translation.IsEmpty() && translation.keyName.empty()) translation = TranslatedText(Key);
    Key = translation.key;
    key = TranslatedText::NameOf(Key);
}

// The stored name wins over the stored number, so content still finds its text if the keys are
// renumbered. When the name is unknown, `Key` stands and `translation` is aligned to it.
void Text2DLocalizer::OnAfterDeserialize() {
    if (key == TranslatedText::NameOf(Key)) return;
    if (auto found = LocalizedTextKeyFromName(key))
        Key = *found;
    else
        translation.key = Key;
}

std::string Text2DLocalizer::RemoveDiacritics(std::string_view text) {
    return engine::Unicode::RemoveNonSpacingMarks(text);
}

void Text2DLocalizer::Describe(engine::TypeBuilder<Text2DLocalizer>& t) {
    t.Base<UILocalizer>();
    t.Field("Key", &Text2DLocalizer::Key);
    t.Field("translation", &Text2DLocalizer::translation);
    t.Field("autoFont", &Text2DLocalizer::autoFont);
    t.Field("autoText", &Text2DLocalizer::autoText);
    t.Field("emphasis", &Text2DLocalizer::emphasis);
    t.Field("textColor", &Text2DLocalizer::textColor);
    t.Field("emphasisColor", &Text2DLocalizer::emphasisColor);
    t.Field("key", &Text2DLocalizer::key);
    t.Method("UpdateUI", &Text2DLocalizer::UpdateUI);
}

}  // namespace morvex
