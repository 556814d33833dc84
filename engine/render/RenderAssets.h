#pragma once
// RenderAssets: textures, sprites and materials named by content path. Each
// loads once through Resources (engine/content) and is shared by everything
// that names it; the loaded value keeps its path (ContentPath()), which is
// what saving writes back. Registered by RegisterRenderTypes().
//
// Texture: a PNG under the content root, named with its extension:
//   "render/sprites/Creeper/Idle.png"
//   Filter and wrap keep the Texture defaults (bilinear, clamp).
//
// Sprite: a JSON file, named without ".json":
//   "render/sprites/Creeper/Idle" -> content/render/sprites/Creeper/Idle.json
//   { "image": "render/sprites/Creeper/Idle.png",
//     "rect": [x, y, w, h],        optional: the whole image; texture pixels
//                                  from the bottom left (Sprite::rect), inside the image
//     "pivot": [0.5, 0.1],         optional: [0.5, 0.5]
//     "pixelsPerUnit": 100 }       optional: 100; above 0
//
// Material: a JSON file, named without ".json":
//   "render/materials/SpriteLit" -> content/render/materials/SpriteLit.json
//   { "shader": "Sprites/Default",               optional: Sprites/Default
//     "floats": {"_X": 1},
//     "colors": {"_Color": [1, 1, 1, 1]},
//     "vectors": {"_V": [0, 0, 0, 0]},
//     "textures": {"_MainTex": {"image": "path.png", "offset": [0, 0], "scale": [1, 1]}} }
//   The shader must be known when the material loads (a built-in one, or one
//   created in code before); offset and scale are optional.
//
// Fields: a std::shared_ptr<Texture>, <Sprite> or <Material> member is a field
// content sets by path (Fields.h), as are SpriteRenderer's "sprite" and every
// Renderer's "material". A file that is missing or breaks a rule above
// (unknown keys included) does not load; what content named it is refused,
// with one line naming that file, object and field and this file's fault.

namespace engine {

// Called by RegisterRenderTypes(); a reset keeps loaders.
void RegisterRenderAssetLoaders();

}  // namespace engine
