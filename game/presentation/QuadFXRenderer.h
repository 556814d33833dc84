#pragma once
// QuadFXRenderer: the mesh renderer of a sprite effect's quad object. The
// engine's renderers have no per-object draw callbacks, so this one calls the
// QuadFX on its object (QuadFX.h) just before and just after it hands its
// geometry to a camera. Only renderers a camera keeps after culling are
// asked, once per camera.

#include "engine/core/Type.h"
#include "engine/render/MeshRenderer.h"

namespace morvex {

class QuadFXRenderer : public engine::MeshRenderer {
public:
    void Emit(engine::DrawList& list, const engine::Camera& camera) override;

    static void Describe(engine::TypeBuilder<QuadFXRenderer>& t);
};

}  // namespace morvex
