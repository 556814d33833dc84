/*
 * Ties one animation to the pooled object's life: enabling triggers it, its end despawns the
 * object, and disabling restores the starting position.
 */
#include "game/presentation/AnimFX.h"

#include "engine/core/Fields.h"
#include "engine/core/Object.h"
#include "game/presentation/SpriteFX.h"

namespace morvex {

void AnimFX::OnWake() {
    Recyclable::OnWake();
    animator = GetComponent<engine::Animator>();
}

void AnimFX::OnEnable() {
    Recyclable::OnEnable();
    previousPosition = GetTransform().LocalPosition();
    // Looked up again at each enable, whereas the animator is found once on waking.
    spriteFX = GetComponent<SpriteFX>();
    if (engine::Animator* a = animator.Get()) a->SetTrigger("Start");
}

void AnimFX::OnDisable() {
    Recyclable::OnDisable();
    GetTransform().SetLocalPosition(previousPosition);
}

void AnimFX::OnAnimationEnds() { ForceDespawn(); }

void AnimFX::Describe(engine::TypeBuilder<AnimFX>& t) {
    t.Base<Recyclable>();
    t.Method("OnAnimationEnds", &AnimFX::OnAnimationEnds);
}

}  // namespace morvex
