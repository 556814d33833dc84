/*
 * Stores a time scale and passes it on to the speed of the entity's animator; with no entity or
 * animator at that moment, the value is just stored.
 */
#include "game/actors/EntityTimeScale.h"

#include "engine/anim/Animator.h"
#include "engine/core/Fields.h"
#include "game/actors/Entity.h"

namespace morvex {

void EntityTimeScale::Describe(engine::TypeBuilder<EntityTimeScale>& t) {
    t.Base<ExtendedBehaviour>();
    t.Field("scale", &EntityTimeScale::scale_);
}

void EntityTimeScale::OnWake() { entity = GetComponent<Entity>(); }

void EntityTimeScale::SetScale(float value) {
    scale_ = value;
    if (Entity* e = entity.Get())
        if (engine::Animator* anim = e->animator()) anim->SetSpeed(value);
}

}  // namespace morvex
