#pragma once
// QuadFX: the component on a sprite effect's generated quad object (the
// hidden child "SpriteFX", SpriteFX.h). Just before the quad is drawn by a
// camera it lets its owner check for a sprite change, then raise
// onWillRender; just after, onRender. The quad's renderer (QuadFXRenderer.h)
// calls these two around its draw.

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Type.h"
#include "engine/render/MeshRenderer.h"

namespace morvex {

class SpriteFX;

class QuadFX : public engine::Component {
public:
    engine::Ref<SpriteFX> parent;  // the owner
    int id = 0;                    // drawn from 0 to 999999 when the quad is made
    engine::Ref<engine::MeshRenderer> meshRenderer;
    // The quad is kept out of hierarchy listings unless its owner shows quads.
    bool hiddenInHierarchy = true;

    void OnWillRenderObject();
    void OnRenderObject();
};

}  // namespace morvex
