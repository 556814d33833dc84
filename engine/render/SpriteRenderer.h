#pragma once
// SpriteRenderer: draws a Sprite (quad or polygon) at its object's transform,
// tinted by `color` (vertex colour, times the material's _Color), mirrored
// around the pivot by flipX / flipY. The sprite's texture is what "_MainTex"
// samples. No sprite: nothing drawn. See Renderer.h for sorting and materials.
// A plain sprite goes into the draw list as one quad; a polygon, or a colour
// outside 0..1 (which a quad's packed colour cannot hold), as vertices.
// Content names the sprite by path (field "sprite", RenderAssets.h); code may
// assign any sprite, and one made in code saves as null.

#include <memory>

#include "engine/render/Renderer.h"
#include "engine/render/Sprite.h"

namespace engine {

class SpriteRenderer : public Renderer {
public:
    std::shared_ptr<Sprite> sprite;
    Color color = Color::White();
    bool flipX = false;
    bool flipY = false;

    Bounds WorldBounds() const override;
    void Emit(DrawList& list, const Camera& camera) override;

    static void Describe(TypeBuilder<SpriteRenderer>& t);
};

}  // namespace engine
