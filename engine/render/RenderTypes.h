#pragma once
// Registers the render components with the type registry (Type.h), so
// content can name them: "Camera", "SpriteRenderer", "MeshRenderer",
// "TextMesh", "ParticleSystem", "TrailRenderer", "Light", and the loaders of
// textures, sprites and materials by path (RenderAssets.h). Safe to call more
// than once; the app calls it at start-up, tests that load content too.

namespace engine {

void RegisterRenderTypes();

}  // namespace engine
