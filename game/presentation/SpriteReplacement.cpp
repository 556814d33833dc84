/*
 * Swaps a sprite for its counterpart by finding its position in one list and reading the same
 * position in the other.
 */
#include "game/presentation/SpriteReplacement.h"

#include <algorithm>

#include "engine/core/Fields.h"

namespace morvex {

// Sprites match by pointer, not by name, and the first of any duplicates wins. A null replacement
// within range is returned as null.
std::shared_ptr<engine::Sprite> SpriteReplacement::GetReplacementSprite(const std::shared_ptr<engine::Sprite>& sprite) const {
    auto it = std::find(sprites.begin(), sprites.end(), sprite);
    if (it == sprites.end()) return sprite;
    const size_t index = static_cast<size_t>(it - sprites.begin());
    return index < replacements.size() ? replacements[index] : sprite;
}

void SpriteReplacement::Describe(engine::TypeBuilder<SpriteReplacement>& t) {
    t.Field("reimport", &SpriteReplacement::reimport);
    t.Field("spritesNames", &SpriteReplacement::spritesNames);
}

}  // namespace morvex
