/*
 * Starts the run cycle on waking, at a point drawn between 0 and 1; the animator comes from its
 * field, and without one nothing happens.
 */
#include "game/presentation/AnimationStart.h"

#include "engine/core/Fields.h"
#include "engine/core/Random.h"

namespace morvex {

void AnimationStart::OnWake() {
    if (engine::Animator* a = animator.Get()) a->Play("Creeper_run", 0, engine::Random::Global().Range(0.0f, 1.0f));
}

void AnimationStart::Describe(engine::TypeBuilder<AnimationStart>& t) {
    t.Field("startTime", &AnimationStart::startTime);
    t.Field("animator", &AnimationStart::animator);
    t.Field("spriteRenderer", &AnimationStart::spriteRenderer);
}

}  // namespace morvex
