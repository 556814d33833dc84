/*
 * Removes a finished lightning effect from the scene when its animation event fires.
 */
#include "game/presentation/BasicLightningFX.h"

#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "engine/render/SpriteRenderer.h"

namespace morvex {

void BasicLightningFX::OnAnimationEnded() {
    // Hidden first, so nothing more is drawn even if the object outlives this call.
    if (auto* sprite = GetComponent<engine::SpriteRenderer>()) sprite->SetEnabled(false);
    if (engine::World* world = GetWorld()) world->Destroy(GetObject());
}

void BasicLightningFX::Describe(engine::TypeBuilder<BasicLightningFX>& t) { t.Method("OnAnimationEnded", &BasicLightningFX::OnAnimationEnded); }

}  // namespace morvex
