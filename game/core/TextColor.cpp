/*
 * Carries a colour from an animatable field to the text mesh, with the last written value deciding
 * whether a rebuild is needed.
 */
#include "game/core/TextColor.h"

#include "engine/core/Fields.h"
#include "engine/core/Object.h"

namespace morvex {

void TextColor::FindMesh() {
    if (mesh_) return;
    engine::TextMesh* mesh = GetObject()->GetComponent<engine::TextMesh>();
    if (!mesh) return;
    mesh_ = mesh;
    // Both are set together so that OnFrame sees no change and the default white never overwrites
    // the mesh's colour.
    color = _color = mesh->color;
}

void TextColor::OnEnable() {
    FindMesh();
    if (engine::TextMesh* mesh = mesh_.Get()) color = _color = mesh->color;
}

void TextColor::OnFrame() {
    FindMesh();
    engine::TextMesh* mesh = mesh_.Get();
    if (!mesh || color == _color) return;
    _color = color;
    mesh->color = color;
    mesh->Commit();
}

void TextColor::Describe(engine::TypeBuilder<TextColor>& t) { t.Field("color", &TextColor::color); }

}  // namespace morvex
