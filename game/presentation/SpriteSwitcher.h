#pragma once
// SpriteSwitcher: shows a sprite renderer's sprites through a replacement
// table (SpriteReplacement.h): whenever the renderer shows a listed sprite
// (an animation changed it), the switcher puts its replacement in after all
// other per-frame work. It runs only while it has both a table and a renderer.

#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/Type.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "game/presentation/SpriteReplacement.h"

namespace morvex {

class SpriteSwitcher : public engine::Component {
public:
    engine::Ref<SpriteReplacement> spriteReplacement;
    engine::Ref<engine::SpriteRenderer> spriteRenderer;  // the object's own when not set
    std::shared_ptr<engine::Sprite> previousSprite;

    // Takes the table and tints the renderer (a colour of (0, 0, 0, 0) means
    // white), enables itself when it has a table and a renderer, and applies.
    void SetSpriteReplacement(SpriteReplacement* replacement, engine::Color color);

    static void Describe(engine::TypeBuilder<SpriteSwitcher>& t);

protected:
    void OnEnable() override;
    void OnDisable() override;
    void OnLateFrame() override;

private:
    void Apply();
};

}  // namespace morvex
