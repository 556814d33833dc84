#pragma once
// SpriteExtended: the parameters of an extended sprite shader (a secondary
// texture blended in, colours, added and light colours, self illumination,
// fog). UpdateMaterial() writes them to `material` once one is set; nothing in
// the game sets one yet, so they are data for now. SpriteBlend is the same.

#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/Type.h"
#include "engine/render/Material.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/Texture.h"

namespace morvex {

class SpriteExtended : public engine::Component {
public:
    // authored ----------------------------------------------------------------
    std::shared_ptr<engine::Texture> secondarySprite;
    engine::Color mainColor = engine::Color::White();
    engine::Color secondaryColor = engine::Color::White();
    engine::Color addColor{0, 0, 0, 0};
    engine::Color lightColor{0.5f, 0.5f, 0.5f, 0};
    float blend = 0;
    float selfIllumination = 0;
    float fog = 0;
    engine::Ref<engine::SpriteRenderer> spriteRenderer;

    // state -------------------------------------------------------------------
    std::shared_ptr<engine::Texture> _secondarySprite;
    engine::Color _addColor{0, 0, 0, 0};
    engine::Color _lightColor{0.5f, 0.5f, 0.5f, 0};
    float _blend = 0, _selfIllumination = 0, _fog = 0;
    std::shared_ptr<engine::Material> material;
    std::shared_ptr<engine::Material> originalMaterial;
    bool hasMaterial = false;
    bool rendered = false;

    void UpdateMaterial();

    static void Describe(engine::TypeBuilder<SpriteExtended>& t);

protected:
    void OnWake() override { rendered = false; }
};

}  // namespace morvex
