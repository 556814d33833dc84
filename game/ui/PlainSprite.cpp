#include "game/ui/PlainSprite.h"

#include "engine/core/Fields.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/render/Image.h"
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
    // A one-pixel texture of its own (not the shared white one, which lives in
    // a static until the process ends): one pixel per unit is a unit square.
    auto white = std::make_shared<engine::Texture>(engine::Image(1, 1, engine::Color::White()));
    white->name = "PlainSprite";
    renderer->sprite = engine::Sprite::Create(std::move(white), {}, pivot, 1);
}

}  // namespace morvex
