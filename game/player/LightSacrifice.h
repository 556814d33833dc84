#pragma once
// LightSacrifice: the pooled light shown on the character during a
// sacrifice, tinted with the sacrifice's colour. The spell reactions take it
// from the pool at the sacrifice's start and stop it at its end; the "Stop"
// trigger plays its fade, whose last animation event calls Despawn.

#include <vector>

#include "engine/anim/Animator.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/Type.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SpriteRenderer.h"

namespace morvex {

class LightSacrifice : public engine::Component {
public:
    // authored ----------------------------------------------------------------
    std::vector<engine::Ref<engine::SpriteRenderer>> sprites;
    std::vector<engine::Ref<engine::ParticleSystem>> particles;

    // state -------------------------------------------------------------------
    engine::Ref<engine::Animator> animator;  // found when enabled
    engine::Color color = engine::Color::White();

    // Tints every sprite and the start colour of every particle system.
    void SetColor(engine::Color newColor);
    // Plays the fade out; the animation despawns the object at its end.
    void Stop();
    // Back to the pool (destroyed when it belongs to none).
    void Despawn();

    static void Describe(engine::TypeBuilder<LightSacrifice>& t);

protected:
    void OnEnable() override;
};

}  // namespace morvex
