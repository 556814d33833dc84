#pragma once
// TextColor: keeps the text mesh of its object the colour of its `color`
// field, so that an animation can drive a text's colour (feedback labels,
// subtitles). The mesh is found on first use and its colour taken as the
// start; when enabled, color and _color take the mesh's colour again. Every
// frame, only when `color` differs from the colour last written, the mesh
// takes it and is rebuilt.

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/Type.h"
#include "engine/render/TextMesh.h"

namespace morvex {

class TextColor : public engine::Component {
public:
    engine::Color color = engine::Color::White();
    engine::Color _color = engine::Color::White();  // last written to the mesh

    engine::TextMesh* Mesh() const { return mesh_.Get(); }

    static void Describe(engine::TypeBuilder<TextColor>& t);

protected:
    void OnEnable() override;
    void OnFrame() override;

private:
    void FindMesh();
    engine::Ref<engine::TextMesh> mesh_;
};

}  // namespace morvex
