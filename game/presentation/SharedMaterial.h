#pragma once
// SharedMaterial: one entry of the effects manager's material table
// (FXManager.h): the material every sprite effect drawing `texture` uses, and
// how many uses it has. The entry counts itself once, so a texture drawn by
// one renderer has count 2.

#include <memory>

#include "engine/render/Material.h"
#include "engine/render/Texture.h"

namespace morvex {

struct SharedMaterial {
    std::shared_ptr<engine::Material> material;
    int count = 1;
    std::shared_ptr<engine::Texture> texture;
};

}  // namespace morvex
