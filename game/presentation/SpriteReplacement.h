#pragma once
// SpriteReplacement: a table of sprites and their replacements (an outfit's
// look), as two parallel lists. Only the lists take part in play; the sheets,
// material and names are authoring data.

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Type.h"
#include "engine/render/Material.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture.h"

namespace morvex {

class SpriteReplacement : public engine::Component {
public:
    std::vector<std::shared_ptr<engine::Sprite>> sprites;
    std::vector<std::shared_ptr<engine::Sprite>> replacements;
    std::shared_ptr<engine::Texture> spriteSheet, replacementSheet;
    std::shared_ptr<engine::Material> material;
    bool reimport = false;
    std::shared_ptr<engine::Texture> _spriteSheet, _replacementSheet;
    std::vector<std::string> spritesNames;

    // The replacement at the sprite's index; the sprite itself when it is not
    // listed or has no replacement at that index.
    std::shared_ptr<engine::Sprite> GetReplacementSprite(const std::shared_ptr<engine::Sprite>& sprite) const;

    static void Describe(engine::TypeBuilder<SpriteReplacement>& t);
};

}  // namespace morvex
