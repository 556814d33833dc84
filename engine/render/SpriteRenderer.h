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

private:
    // What the sprite's geometry and the transform give, kept while neither
    // changes: most sprites stand still, and culling and drawing both ask.
    struct Placed {
        uint64_t geometry = 0;   // the sprite's GeometryVersion (0: nothing yet)
        uint64_t transform = 0;  // the transform's Version
        bool flipX = false, flipY = false;
        Bounds bounds;              // in the world
        Vector3 position{0, 0, 0};  // the transform's, which depth is measured from
        Vector3 origin{0, 0, 0}, right{0, 0, 0}, up{0, 0, 0};  // a plain sprite's quad
        Vector4 uv{0, 0, 1, 1};
        // the colour last packed, and whether its texels are all opaque
        Color color = Color::White();
        uint32_t packedColor = 0xFFFFFFFF;
        bool colorPacks = true;
        uint64_t opaqueGeometry = 0;
        uint32_t opaqueTextureVersion = 0;
        bool opaqueTexels = false;
    };
    const Placed& Place() const;
    bool OpaqueTexels() const;

    mutable Placed placed_;
};

}  // namespace engine
