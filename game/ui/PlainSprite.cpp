#include "game/ui/PlainSprite.h"

#include "engine/core/Fields.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/Texture.h"

namespace morvex {

void PlainSprite::Describe(engine::TypeBuilder<PlainSprite>& t) { t.Field("pivot", &PlainSprite::pivot); }

void PlainSprite::OnWake() {
    auto* renderer = GetComponent<engine::SpriteRenderer>();
    if (!renderer) {
        engine::Log::Warning("PlainSprite on " + GetObject()->Path() + ": no SpriteRenderer to fill");
        return;
    }
    const auto& white = engine::Texture::White();
    // As many pixels per unit as the texture is wide: a unit square.
    renderer->sprite = engine::Sprite::Create(white, {}, pivot, white ? static_cast<float>(white->Width()) : 1.0f);
}

}  // namespace morvex
