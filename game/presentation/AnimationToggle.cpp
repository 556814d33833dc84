/*
 * Compares `active` with the animator's enabled flag every frame and moves the piece between on,
 * stopping and off. That flag is the only record of whether the piece is on. Switch makes every
 * change, so the animator and the renderers go on and off together.
 */
#include "game/presentation/AnimationToggle.h"

#include "engine/core/Fields.h"
#include "engine/core/Object.h"
#include "game/presentation/FXManager.h"

namespace morvex {

void AnimationToggle::OnWake() {
    spriteRenderers.clear();
    for (engine::SpriteRenderer* r : GetObject()->GetComponentsInChildren<engine::SpriteRenderer>(true)) spriteRenderers.emplace_back(r);
}

void AnimationToggle::OnEnable() { Switch(false); }
void AnimationToggle::OnDisable() { Switch(false); }

void AnimationToggle::Switch(bool on) {
    if (engine::Animator* a = animator.Get()) a->SetEnabled(on);
    for (const auto& ref : spriteRenderers)
        if (engine::SpriteRenderer* r = ref.Get()) r->SetEnabled(on);
}

void AnimationToggle::DisableAnimator() { Switch(false); }

void AnimationToggle::OnFrame() {
    engine::Animator* a = animator.Get();
    // Without an animator there is no on/off record, so the renderers stay as OnEnable left them:
    // off.
    if (!a) return;
    if (active) {
        if (!a->IsEnabled()) {
            Switch(true);
            CancelInvoke("DisableAnimator");
        }
        return;
    }
    if (!a->IsEnabled()) return;
    if (!FXManager::IsPlaying()) {
        Switch(false);
    } else if (!IsInvoking("DisableAnimator")) {
        // Reached once per stop: while the delayed call is pending, later frames skip this branch,
        // so the trigger is not repeated and the delay does not start over.
        a->SetTrigger(stopTrigger);
        Invoke("DisableAnimator", stopDuration);
    }
}

void AnimationToggle::Describe(engine::TypeBuilder<AnimationToggle>& t) {
    t.Field("animator", &AnimationToggle::animator);
    t.Field("stopTrigger", &AnimationToggle::stopTrigger);
    t.Field("stopDuration", &AnimationToggle::stopDuration);
    t.Field("active", &AnimationToggle::active);
    t.Method("DisableAnimator", &AnimationToggle::DisableAnimator);
}

}  // namespace morvex
