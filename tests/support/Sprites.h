#pragma once
// A sprite to hang on a renderer when what it shows does not matter: the
// white texture, pivot in the middle, 4 pixels to the unit.

#include <memory>

#include "engine/render/Sprite.h"
#include "engine/render/Texture.h"

namespace engine::test {

inline std::shared_ptr<Sprite> Square() { return Sprite::Create(Texture::White(), {}, {0.5f, 0.5f}, 4); }

}  // namespace engine::test
