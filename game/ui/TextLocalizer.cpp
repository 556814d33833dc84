/*
 * Writes a key's text and the language's interface font into the text mesh on the same object. The
 * mesh is looked up at the first update and remembered; each update then replaces text and font,
 * commits the mesh and finishes with the base class's UpdateUI.
 */
#include "game/ui/TextLocalizer.h"

#include "engine/core/Fields.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/render/TextMesh.h"
#include "game/ui/LocalizationData.h"
#include "game/ui/LocalizedTextKeyFields.h"

namespace morvex {

void TextLocalizer::UpdateUI() {
    if (!looked_) {
        // Set before the search and whatever its outcome, so a missing mesh is neither searched
        // for nor logged again.
        looked_ = true;
        _text = GetComponent<engine::TextMesh>();
        if (!_text) engine::Log::Warning(GetObject()->Path() + ": TextLocalizer has no text to localise");
    }
    engine::TextMesh* mesh = _text.Get();
    LocalizationData* table = LocalizationData::Entity();
    if (!mesh || !table) return;

    mesh->text = table->GetLocalizedText(Key);
    // The font is set even when the table has none: the mesh's default then.
    const std::string font = table->GetLocalizedFont();
    // The font object is cleared so that the name set next is what decides the font.
    mesh->font = nullptr;
    mesh->fontName = font.empty() ? std::string(engine::TextMesh::kDefaultFontName) : font;
    mesh->Commit();
    UILocalizer::UpdateUI();
}

void TextLocalizer::Describe(engine::TypeBuilder<TextLocalizer>& t) {
    t.Base<UILocalizer>();
    t.Field("Key", &TextLocalizer::Key);
    t.Method("UpdateUI", &TextLocalizer::UpdateUI);
}

}  // namespace morvex
