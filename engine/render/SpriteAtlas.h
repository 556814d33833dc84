#pragma once
// SpriteAtlas: packs the textures of many sprites into shared atlas textures,
// so sprites drawn with one material also share one texture and their runs
// merge into one draw call (RenderPipeline.h), whatever texture each came
// from. Call it once, where sprites are loaded (content, or code that makes
// its sprites at start-up), before they are drawn.
//
// Packing rewrites each packed sprite's `texture` and `rect`; its pivot,
// pixels per unit and polygon stay, so its geometry and UVs follow. Textures
// that cannot share are left alone: render textures, repeating ones (they
// tile), ones without CPU pixels, and ones larger than half an atlas side.
// Textures of one filter mode share atlases; each packed texture gets a
// border of its own edge pixels so bilinear sampling does not bleed.
// The sources are no longer referenced by the sprites afterwards.
// The GL device packs sprite textures into pages of its own, unseen above
// it (GlRenderDevice.h); this is for sprites that must share one texture
// everywhere, or a device that does not pack.

#include <memory>
#include <span>
#include <vector>

#include "engine/render/Sprite.h"
#include "engine/render/Texture.h"

namespace engine {

class SpriteAtlas {
public:
    struct Options {
        int maxSize = 2048;  // an atlas side, in pixels
        int padding = 2;     // border around each packed texture
    };

    // Packs the sprites' textures; returns the atlases made (none when no
    // texture could be packed). Sprites sharing a texture share its place.
    static std::vector<std::shared_ptr<Texture>> Pack(std::span<const std::shared_ptr<Sprite>> sprites);
    static std::vector<std::shared_ptr<Texture>> Pack(std::span<const std::shared_ptr<Sprite>> sprites, Options options);

    // Whether a texture can share an atlas `options.maxSize` on a side: CPU
    // pixels of its own size, clamped, not a render texture, and with its
    // border at most half a side. The GL device's pages ask it too.
    static bool CanShare(const Texture& texture, const Options& options);

    // Copies `source` into `destination` with its lower left pixel at (x, y)
    // and its edge pixels repeated into a border `border` wide around it,
    // which must fit inside `destination`. The GL device's atlas pages use it too.
    static void CopyWithBorder(const Image& source, Image& destination, int x, int y, int border);
};

}  // namespace engine
