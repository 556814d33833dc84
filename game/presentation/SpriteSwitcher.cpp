#include "game/presentation/SpriteSwitcher.h"

#include "engine/core/Fields.h"
#include "engine/core/Object.h"

namespace morvex {

void SpriteSwitcher::SetSpriteReplacement(SpriteReplacement* replacement, engine::Color color) {
    if (!spriteRenderer) spriteRenderer = GetComponent<engine::SpriteRenderer>();
    spriteReplacement = replacement;
    SetEnabled(spriteReplacement && spriteRenderer);
    // Tinted after enabling: the enable's own refresh (in white) must not win over the colour asked for.
    if (engine::SpriteRenderer* r = spriteRenderer.Get()) r->color = color == engine::Color::Clear() ? engine::Color::White() : color;
    Apply();
}

void SpriteSwitcher::Apply() {
    engine::SpriteRenderer* r = spriteRenderer.Get();
    const SpriteReplacement* table = spriteReplacement.Get();
    if (!r || !table) return;
    r->sprite = table->GetReplacementSprite(r->sprite);
    previousSprite = r->sprite;
}

void SpriteSwitcher::OnEnable() {
    if (spriteReplacement) SetSpriteReplacement(spriteReplacement.Get(), engine::Color::Clear());
}

void SpriteSwitcher::OnLateFrame() {
    engine::SpriteRenderer* r = spriteRenderer.Get();
    if (r && r->sprite != previousSprite) Apply();
}

void SpriteSwitcher::OnDisable() {
    // Never applied: there is nothing to put back, and the sprite stays as it is.
    if (engine::SpriteRenderer* r = spriteRenderer.Get(); r && previousSprite) r->sprite = previousSprite;
}

void SpriteSwitcher::Describe(engine::TypeBuilder<SpriteSwitcher>& t) {
    t.Field("spriteReplacement", &SpriteSwitcher::spriteReplacement);
    t.Field("spriteRenderer", &SpriteSwitcher::spriteRenderer);
}

}  // namespace morvex
