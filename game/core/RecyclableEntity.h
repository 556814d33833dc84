#pragma once
// RecyclableEntity: the pooled-object component (Recyclable.h) of every entity
// template. It bridges the pool and the entity so that the entity's despawn
// event is raised exactly once per life, whichever side ends it:
// - the entity's despawn animation sends "DespawnEvent": the object returns
//   to the pool, which makes the entity ApplyDespawn (its despawn event);
// - the entity despawns at once (ApplyDespawn): its despawn event reaches this
//   component first-hand, and the return to the pool skips ApplyDespawn;
// - another part of the game returns the object (ForceDespawn or
//   Recycler::Despawn): ApplyDespawn raises the entity's despawn event.
// Spawning calls the entity's Init, Reset and Spawn, after the pool's
// onSpawnedEvent, then listens to the entity until its return.

#include "engine/core/Ref.h"
#include "game/actors/Entity.h"
#include "game/base/Recyclable.h"

namespace morvex {

class RecyclableEntity : public Recyclable {
public:
    engine::Ref<Entity> entity;  // found on the same object when it wakes, if not authored
    bool needsWaypoint = true;

    // The animation event that returns an entity to the pool.
    static constexpr const char* kDespawnEvent = "DespawnEvent";

    void OnSpawned() override;
    void OnDespawned() override;

    static void Describe(engine::TypeBuilder<RecyclableEntity>& t);

protected:
    void OnWake() override;
    void FinalDespawn() override;

private:
    void OnEntityAnimationEvent(Entity* source, std::string eventName);
    void OnEntityDespawn(Entity* source);
    void StopListening();

    bool eventCameFromEntity = false;
};

}  // namespace morvex
