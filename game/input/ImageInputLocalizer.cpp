/*
 * Shows the sprite that fits the current controller model: OnWake fills in the renderer and
 * fallback sprite, and while enabled each controller change runs Refresh, which picks from images
 * or falls back.
 */
#include "game/input/ImageInputLocalizer.h"

#include "engine/core/Fields.h"
#include "engine/render/SpriteRenderer.h"

namespace morvex {

void ImageInputLocalizer::ControllerToSprite::Describe(engine::RecordBuilder<ControllerToSprite>& r) {
    r.Name("ImageInputLocalizer.ControllerToSprite");
    r.Field("model", &ControllerToSprite::model);
    r.Field("sprite", &ControllerToSprite::sprite);
}

void ImageInputLocalizer::Describe(engine::TypeBuilder<ImageInputLocalizer>& t) {
    t.Field("images", &ImageInputLocalizer::images);
    t.Field("defaultSprite", &ImageInputLocalizer::defaultSprite);
    t.Field("spriteRenderer", &ImageInputLocalizer::spriteRenderer);
}

void ImageInputLocalizer::OnWake() {
    if (!spriteRenderer) spriteRenderer = GetComponent<engine::SpriteRenderer>();
    // Saved before Refresh first replaces the renderer's sprite; a defaultSprite set in the data
    // is kept.
    if (!defaultSprite && spriteRenderer) defaultSprite = spriteRenderer->sprite;
}

void ImageInputLocalizer::OnEnable() {
    // Removing first keeps a single subscription even if this runs twice.
    ControllerManager::onControllerChange.Remove(this, &ImageInputLocalizer::Refresh);
    ControllerManager::onControllerChange.Add(this, &ImageInputLocalizer::Refresh);
    Refresh();
}

void ImageInputLocalizer::OnDisable() { ControllerManager::onControllerChange.Remove(this, &ImageInputLocalizer::Refresh); }

void ImageInputLocalizer::Refresh() {
    engine::SpriteRenderer* renderer = spriteRenderer.Get();
    ControllerManager* manager = ControllerManager::Instance();
    // Without a renderer or manager the picture stays as it is.
    if (!renderer || !manager) return;
    ControllerManager::ControllerModel model = manager->GetCurrentModel();
    // The first entry with both the model and a sprite wins; one without a sprite is passed over.
    for (const ControllerToSprite& entry : images)
        if (entry.model == model && entry.sprite) {
            renderer->sprite = entry.sprite;
            return;
        }
    renderer->sprite = defaultSprite;
}

}  // namespace morvex
