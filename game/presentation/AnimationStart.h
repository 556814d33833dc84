#pragma once
// AnimationStart: starts a decor creature's run cycle ("Creeper_run", layer
// 0) at a random point when it wakes, so a crowd does not move in step.

#include "engine/anim/Animator.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Type.h"
#include "engine/render/SpriteRenderer.h"

namespace morvex {

class AnimationStart : public engine::Component {
public:
    float startTime = 0;  // not read
    engine::Ref<engine::Animator> animator;
    // The engine draws no shadows, so the two-sided shadows asked of it are not set.
    engine::Ref<engine::SpriteRenderer> spriteRenderer;

    static void Describe(engine::TypeBuilder<AnimationStart>& t);

protected:
    void OnWake() override;
};

}  // namespace morvex
