/*
 * Ties the life of an entity to that of its pooled object. Spawning starts the entity and
 * subscribes to two of its events, either of which can send the object back through ForceDespawn.
 * The flag eventCameFromEntity tells OnDespawned whether ApplyDespawn is still to be called.
 */
#include "game/core/RecyclableEntity.h"

#include "engine/core/Fields.h"

namespace morvex {

void RecyclableEntity::Describe(engine::TypeBuilder<RecyclableEntity>& t) {
    t.Base<Recyclable>();
    t.Field("entity", &RecyclableEntity::entity);
    t.Field("needsWaypoint", &RecyclableEntity::needsWaypoint);
}

void RecyclableEntity::OnWake() {
    Recyclable::OnWake();
    if (!entity) entity = GetComponent<Entity>();
}

void RecyclableEntity::OnSpawned() {
    Recyclable::OnSpawned();
    // The object is reused, so a flag left from its last life would make OnDespawned skip
    // ApplyDespawn.
    eventCameFromEntity = false;
    Entity* e = entity.Get();
    if (!e) return;
    e->Init();
    e->Reset();
    e->Spawn();
    // Remove first: a second spawn without a return in between listens once.
    StopListening();
    e->onAnimationEvent.Add(this, &RecyclableEntity::OnEntityAnimationEvent);
    e->onDespawnEvent.Add(this, &RecyclableEntity::OnEntityDespawn);
}

void RecyclableEntity::OnEntityAnimationEvent(Entity*, std::string eventName) {
    if (eventName == kDespawnEvent) ForceDespawn();
}

void RecyclableEntity::OnEntityDespawn(Entity*) {
    // Set before ForceDespawn, since OnDespawned reads it.
    eventCameFromEntity = true;
    ForceDespawn();
}

void RecyclableEntity::FinalDespawn() {
    // The entity's mover leaves its navigation map here once movers exist.
    Recyclable::FinalDespawn();
}

void RecyclableEntity::OnDespawned() {
    // Must precede ApplyDespawn, whose despawn event would otherwise come back through
    // OnEntityDespawn.
    StopListening();
    if (!eventCameFromEntity)
        if (Entity* e = entity.Get()) e->ApplyDespawn();
    Recyclable::OnDespawned();
}

void RecyclableEntity::StopListening() {
    if (Entity* e = entity.Get()) {
        e->onAnimationEvent.Remove(this, &RecyclableEntity::OnEntityAnimationEvent);
        e->onDespawnEvent.Remove(this, &RecyclableEntity::OnEntityDespawn);
    }
}

}  // namespace morvex
