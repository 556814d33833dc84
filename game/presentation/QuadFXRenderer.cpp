/*
 * Brackets the base mesh draw with the quad's callbacks, so a sprite change handled in the first
 * comes before the geometry is emitted. Without a QuadFX it draws like a plain mesh renderer.
 */
#include "game/presentation/QuadFXRenderer.h"

#include "engine/core/Fields.h"
#include "engine/core/Object.h"
#include "game/presentation/QuadFX.h"

namespace morvex {

void QuadFXRenderer::Emit(engine::DrawList& list, const engine::Camera& camera) {
    QuadFX* quad = GetComponent<QuadFX>();
    if (quad) quad->OnWillRenderObject();
    engine::MeshRenderer::Emit(list, camera);
    if (quad) quad->OnRenderObject();
}

void QuadFXRenderer::Describe(engine::TypeBuilder<QuadFXRenderer>& t) { t.Base<engine::MeshRenderer>(); }

}  // namespace morvex
