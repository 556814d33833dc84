#pragma once
// ImageInputLocalizer: swaps its sprite renderer's sprite by the main
// player's controller model (no mouse-to-keyboard mapping here), back to
// defaultSprite (the renderer's own sprite at creation) for a model without
// an entry. Refreshes on enable and on ControllerManager::onControllerChange.

#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/input/ControllerManager.h"

namespace engine {
class Sprite;
class SpriteRenderer;
}  // namespace engine

namespace morvex {

class ImageInputLocalizer : public engine::Component {
public:
    struct ControllerToSprite {
        ControllerManager::ControllerModel model = ControllerManager::ControllerModel::Keyboard;
        std::shared_ptr<engine::Sprite> sprite;
        static void Describe(engine::RecordBuilder<ControllerToSprite>& r);
    };

    std::vector<ControllerToSprite> images;
    std::shared_ptr<engine::Sprite> defaultSprite;
    engine::Ref<engine::SpriteRenderer> spriteRenderer;

    void Refresh();

    static void Describe(engine::TypeBuilder<ImageInputLocalizer>& t);

protected:
    void OnWake() override;
    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace morvex
