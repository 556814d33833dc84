#pragma once
// TextureMaps: the authored table that gives each sprite texture its light
// map (the texture the sprite-lighting shader reads as "_LightTex").
// UpdateTextureMaps() rebuilds the lookup from the list, in list order; a
// texture listed twice is an authoring error: it is logged and the second
// entry is skipped, the rest of the list still counts.

#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Type.h"
#include "engine/render/Texture.h"

namespace morvex {

class TextureMaps : public engine::Component {
public:
    struct MapsPerTexture {
        std::string Name;  // a label for authors
        std::shared_ptr<engine::Texture> texture;
        std::shared_ptr<engine::Texture> lightMap;
    };

    // authored ----------------------------------------------------------------
    std::vector<MapsPerTexture> maps;

    // lookups -----------------------------------------------------------------
    void UpdateTextureMaps();
    // The light map of `texture`, or null when it is not listed.
    std::shared_ptr<engine::Texture> GetLightMap(const engine::Texture* texture) const;

    // state -------------------------------------------------------------------
    std::unordered_map<const engine::Texture*, MapsPerTexture> _maps;
};

}  // namespace morvex
