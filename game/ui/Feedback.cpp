/*
 * Fills a pooled label with its texts, colours and icon, then places it over its target. Set does
 * all of it in one call and keeps the target, offset and base position in the fields.
 */
#include "game/ui/Feedback.h"

#include "engine/core/Fields.h"
#include "engine/core/Object.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextMesh.h"
#include "game/base/Recyclable.h"
#include "game/presentation/CameraManager.h"

namespace morvex {

void Feedback::Describe(engine::TypeBuilder<Feedback>& t) {
    t.Field("recyclable", &Feedback::recyclable);
    t.Field("label", &Feedback::label);
    t.Field("subtitle", &Feedback::subtitle);
    t.Field("icon", &Feedback::icon);
}

void Feedback::Set(engine::Object* at, const std::string& labelText, float offset, const std::string& subtitleText, engine::Color color,
                   std::shared_ptr<engine::Sprite> iconSprite, bool inWorld) {
    if (color == engine::Color::Clear()) color = engine::Color::White();
    if (engine::TextMesh* mesh = label.Get()) {
        mesh->text = labelText;
        mesh->color = subtitleText.empty() ? color : engine::Color::White();
        mesh->Commit();
    }
    if (engine::TextMesh* mesh = subtitle.Get()) {
        mesh->text = subtitleText;
        mesh->color = color;
        mesh->Commit();
    }
    if (engine::SpriteRenderer* sprite = icon.Get()) {
        // The sprite is tested before the next line moves it away. Without an icon the object is
        // switched off, which hides the one left from an earlier use.
        sprite->GetObject()->SetActive(iconSprite != nullptr);
        sprite->sprite = std::move(iconSprite);
    }
    offsetY = offset;
    target = at;
    world = inWorld;
    if (!at) return;
    basePosition = at->GetTransform().Position();
    if (world && CameraManager::HasInstance())
        if (CameraManager* cameras = CameraManager::Instance()) basePosition = cameras->ConvertWorldToGUIPosition(basePosition);
    // The offset is added in GUI space: a base of (2, 3, 0) with an offset of 1.5 puts the label
    // at (2, 4.5, 0).
    GetTransform().SetPosition(basePosition + engine::Vector3{0, offsetY, 0});
}

}  // namespace morvex
