/*
 * Leaves all timing to the animator, which is looked up again at each enable: Stop only sets a
 * trigger, and the object goes back through Despawn, registered by name beside Stop.
 */
#include "game/player/LightSacrifice.h"

#include "engine/core/Fields.h"
#include "engine/core/Object.h"
#include "game/base/Recycler.h"

namespace morvex {

void LightSacrifice::OnEnable() { animator = GetComponent<engine::Animator>(); }

void LightSacrifice::SetColor(engine::Color newColor) {
    color = newColor;
    // Empty references are skipped, so one missing renderer does not keep the rest from being
    // tinted.
    for (auto& sprite : sprites)
        if (engine::SpriteRenderer* s = sprite.Get()) s->color = newColor;
    for (auto& system : particles)
        if (engine::ParticleSystem* p = system.Get()) p->startColor = newColor;
}

void LightSacrifice::Stop() {
    if (engine::Animator* a = animator.Get()) a->SetTrigger("Stop");
}

void LightSacrifice::Despawn() { Recycler::Despawn(GetObject()); }

void LightSacrifice::Describe(engine::TypeBuilder<LightSacrifice>& t) {
    t.Field("sprites", &LightSacrifice::sprites);
    t.Field("particles", &LightSacrifice::particles);
    t.Field("color", &LightSacrifice::color);
    t.Method("Stop", &LightSacrifice::Stop);
    t.Method("Despawn", &LightSacrifice::Despawn);
}

}  // namespace morvex
