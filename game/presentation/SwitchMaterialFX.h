#pragma once
// SwitchMaterialFX: puts a plain sprite renderer on the shared sprite-lighting
// material of its sprite's texture (FXManager.h) while enabled, counting one
// use, and gives the use back when disabled (the renderer keeps the material).

#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Type.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/Texture.h"

namespace morvex {

class SwitchMaterialFX : public engine::Component {
public:
    engine::Ref<engine::SpriteRenderer> spriteRenderer;  // the object's, found when enabled
    std::shared_ptr<engine::Texture> lightMaps;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    const engine::Texture* CurrentTexture() const;
};

}  // namespace morvex
