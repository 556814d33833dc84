/*
 * Binds the second image to the material before the blit that draws with it, and returns without
 * touching the destination when no material is set.
 */
#include "game/presentation/CameraTransition.h"

#include "engine/render/Material.h"
#include "engine/render/RenderPipeline.h"

namespace morvex {

void CameraTransition::OnRenderImage(engine::Camera&, engine::RenderTexture& source, engine::RenderTexture* destination) {
    if (!transitionMaterial) return;
    transitionMaterial->SetTexture("_RenderTex", renderTexture);
    engine::RenderPipeline::Blit(source, destination, transitionMaterial.get());
}

}  // namespace morvex
