#include "game/presentation/TextureMaps.h"

#include "engine/core/Log.h"
#include "engine/core/Object.h"

namespace morvex {

void TextureMaps::UpdateTextureMaps() {
    _maps.clear();
    for (const MapsPerTexture& entry : maps) {
        if (!entry.texture) continue;
        if (_maps.contains(entry.texture.get())) {
            // Keep the first entry and go on: one bad line must not cost every later texture its light map.
            engine::Log::Error(GetObject()->Path() + ": texture " + entry.texture->name + " is listed twice in the texture maps (\"" +
                               entry.Name + "\"); the second entry is skipped");
            continue;
        }
        _maps.emplace(entry.texture.get(), entry);
    }
}

std::shared_ptr<engine::Texture> TextureMaps::GetLightMap(const engine::Texture* texture) const {
    auto it = _maps.find(texture);
    return it == _maps.end() ? nullptr : it->second.lightMap;
}

}  // namespace morvex
