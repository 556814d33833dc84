#pragma once
// Recyclable: the component every pooled object carries. It names the template
// the object was copied from (prefabInstanceId, the key of the template's bin
// in the pool, Recycler.h) and carries the hooks and events of spawning and
// despawning. Users never destroy a pooled object: they despawn it, through
// ForceDespawn() or Recycler::Despawn.
//
// One spawn, in order: the bin pops an inactive copy and raises its own
// spawned event -> the copy goes under the pool's spawned group, is placed
// and rotated -> activated unless stayInactiveAtSpawn -> OnSpawned() (which
// activates it in any case) -> the automatic despawn timer -> onSpawnedEvent.
// One despawn: ForceDespawn() -> FinalDespawn() (subclass clean-up first, then
// the base) -> Recycler::Despawn -> OnDespawned() (onDespawnedEvent) -> the
// object is deactivated, pushed back into its bin, the bin's despawned event
// -> the object goes under the pool's pool group.
//
// Keys: templates authored in content may leave prefabInstanceId at 0; the
// pool then keys a template by its own object id when it makes its bin, and
// copies carry that key. An object that is enabled with key 0 takes its own id.
//
// Timed despawns (dispawnAfterDelay, Recycler::DespawnAfterDelay) belong to
// the spawn life they were asked in: one that comes due after the object went
// back to the pool, or after it was spawned again, does nothing.

#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Type.h"

namespace morvex {

class Recyclable : public engine::Component {
public:
    // authored ---------------------------------------------------------------
    int prefabInstanceId = 0;
    bool dispawnAfterDelay = false;
    float dispawnDelay = 0;  // seconds of real time
    int recyclerBinInstancesToPreallocate = 5;
    bool stayInactiveAtSpawn = false;
    bool hideIfNotSpawned = true;

    // events -----------------------------------------------------------------
    engine::Event<Recyclable*> onSpawnedEvent;
    engine::Event<Recyclable*> onDespawnedEvent;

    int PrefabInstanceID() const { return prefabInstanceId; }
    // Spawned at least once (never cleared).
    bool IsSpawned() const { return spawned; }
    // Counts the times a bin handed the object out: a timed despawn remembers
    // the life it was asked in.
    uint64_t SpawnLife() const { return spawnLife_; }
    bool WillDespawn() const { return willDespawn; }

    // pool hooks -------------------------------------------------------------
    // Called by the pool after it has placed the object.
    virtual void OnSpawned();
    // Called by the object's bin when it is returned, before it is deactivated.
    virtual void OnDespawned();
    // Asks for the object's return to the pool.
    virtual void ForceDespawn();

    static void Describe(engine::TypeBuilder<Recyclable>& t);

protected:
    void OnWake() override;
    void OnDisable() override;
    void OnEnable() override;
    // The actual return; subclasses clean up first, then call this.
    virtual void FinalDespawn();

    bool spawned = false;

private:
    friend struct RecycleBin;  // starts a life when it hands the copy out
    bool willDespawn = false;
    uint64_t spawnLife_ = 0;
};

}  // namespace morvex
