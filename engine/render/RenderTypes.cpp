/*
 * Makes the render components and the asset loaders known to the type registry, so that content
 * read afterwards can use them. The strings here are the names content holds, so changing one
 * breaks content that uses it.
 */
#include "engine/render/RenderTypes.h"

#include "engine/core/Fields.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/RenderAssets.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextMesh.h"
#include "engine/render/TrailRenderer.h"

namespace engine {

void RegisterRenderTypes() {
    RegisterRenderAssetLoaders();
    RegisterType<Camera>("Camera");
    RegisterType<Light>("Light");
    // Renderer is abstract, so no component is ever just this type; its entry describes the fields
    // that renderers share.
    RegisterType<Renderer>("Renderer");
    RegisterType<SpriteRenderer>("SpriteRenderer");
    RegisterType<MeshRenderer>("MeshRenderer");
    RegisterType<TextMesh>("TextMesh");
    RegisterType<ParticleSystem>("ParticleSystem");
    RegisterType<TrailRenderer>("TrailRenderer");
}

}  // namespace engine
