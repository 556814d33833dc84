#include "game/actors/Entity.h"

#include "engine/core/Fields.h"
#include "engine/core/Object.h"

namespace morvex {

void Entity::Describe(engine::TypeBuilder<Entity>& t) {
    t.Field("codeName", &Entity::codeName);
    t.Method("Init", &Entity::Init);
    t.Method("Reset", &Entity::Reset);
    t.Method("Spawn", &Entity::Spawn);
    t.Method("ApplyDespawn", &Entity::ApplyDespawn);
    t.Method("AnimationEvent", &Entity::AnimationEvent);
}

void Entity::OnWake() { Init(); }

void Entity::Init() {
    if (initiated) return;
    initiated = true;
}

void Entity::Reset() {
    Init();
    isDespawning = false;
    onReset.Invoke(this);
}

void Entity::Spawn() {
    StopAllRoutines();
    CancelInvoke();
    aliveTime = 0;
    isDespawning = false;
    onSpawnEvent.Invoke(this);
}

void Entity::ApplyDespawn() {
    if (GetObject()->ActiveSelf()) GetObject()->SetActive(false);
    onDespawnEvent.Invoke(this);
}

void Entity::AnimationEvent(std::string eventName) { onAnimationEvent.Invoke(this, eventName); }

}  // namespace morvex
