#pragma once
// AnimFX: a pooled object that plays one animation and returns itself to the
// pool when the animation says so (the clip's event calls OnAnimationEnds).
// When enabled it remembers its local position and sets the trigger "Start";
// when disabled it goes back to that position, where the next spawn starts.

#include "engine/anim/Animator.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/Type.h"
#include "game/base/Recyclable.h"

namespace morvex {

class SpriteFX;

class AnimFX : public Recyclable {
public:
    engine::Ref<engine::Animator> animator;  // found when it wakes
    engine::Ref<SpriteFX> spriteFX;          // looked up when enabled; may be absent
    engine::Vector3 previousPosition{0, 0, 0};

    void OnAnimationEnds();

    static void Describe(engine::TypeBuilder<AnimFX>& t);

protected:
    void OnWake() override;
    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace morvex
