/*
 * Moves the renderer onto a shared lit material and counts the use through FXManager. Both hooks
 * work from the texture of the sprite and do nothing when the renderer, its sprite or its texture
 * is missing.
 */
#include "game/presentation/SwitchMaterialFX.h"

#include "engine/core/Object.h"
#include "engine/render/Material.h"
#include "game/presentation/FXManager.h"

namespace morvex {

const engine::Texture* SwitchMaterialFX::CurrentTexture() const {
    const engine::SpriteRenderer* r = spriteRenderer.Get();
    return r && r->sprite ? r->sprite->texture.get() : nullptr;
}

void SwitchMaterialFX::OnEnable() {
    spriteRenderer = GetComponent<engine::SpriteRenderer>();
    engine::SpriteRenderer* r = spriteRenderer.Get();
    if (!r || !r->sprite || !r->sprite->texture) return;
    const std::shared_ptr<engine::Texture>& texture = r->sprite->texture;
    // Registered before the lookup below, with the default material as base when the renderer has
    // none.
    FXManager::AddMaterialForTexture(texture, lightMaps, r->sharedMaterial ? r->sharedMaterial : engine::Material::Default());
    if (auto shared = FXManager::GetMaterial(texture.get(), nullptr)) r->sharedMaterial = shared;
}

void SwitchMaterialFX::OnDisable() {
    if (const engine::Texture* texture = CurrentTexture()) FXManager::ReleaseMaterial(texture);
}

}  // namespace morvex
