#pragma once
// TextLocalizer: keeps one text of the interface layer in the current
// language. Our interface texts are text meshes drawn by the interface camera
// (CameraManager::guiCamera), so it localises the TextMesh on its object.
// UpdateUI (on first waking and on every language change, UILocalizer.h):
// the mesh takes the key's text and GetLocalizedFont(), the interface font of
// the language or else English's; with neither, the mesh's default font
// (engine::TextMesh::kDefaultFontName).
// An object without a text mesh is logged once and left alone.

#include "engine/core/Ref.h"
#include "game/ui/LocalizedTextKey.h"
#include "game/ui/UILocalizer.h"

namespace engine {
class TextMesh;
}

namespace morvex {

class TextLocalizer : public UILocalizer {
public:
    LocalizedTextKey Key = LocalizedTextKey::_Empty;

    void UpdateUI() override;

    static void Describe(engine::TypeBuilder<TextLocalizer>& t);

private:
    engine::Ref<engine::TextMesh> _text;
    bool looked_ = false;  // the object was searched for its mesh
};

}  // namespace morvex
