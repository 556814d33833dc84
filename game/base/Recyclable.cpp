/*
 * Takes one pooled object through its spawns and returns. It hides itself on waking until
 * OnSpawned shows it and starts the optional timer, and ForceDespawn leads through FinalDespawn
 * back to the pool. The flag willDespawn links these steps: it marks a return that was asked for
 * but not yet carried out.
 */
#include "game/base/Recyclable.h"

#include "engine/core/Fields.h"
#include "engine/core/Object.h"
#include "game/base/Recycler.h"

namespace morvex {

void Recyclable::Describe(engine::TypeBuilder<Recyclable>& t) {
    t.Field("prefabInstanceId", &Recyclable::prefabInstanceId);
    t.Field("dispawnAfterDelay", &Recyclable::dispawnAfterDelay);
    t.Field("dispawnDelay", &Recyclable::dispawnDelay);
    t.Field("recyclerBinInstancesToPreallocate", &Recyclable::recyclerBinInstancesToPreallocate);
    t.Field("stayInactiveAtSpawn", &Recyclable::stayInactiveAtSpawn);
    t.Field("hideIfNotSpawned", &Recyclable::hideIfNotSpawned);
    t.Method("ForceDespawn", &Recyclable::ForceDespawn);
}

void Recyclable::OnWake() {
    // Scene objects and fresh pool copies stay hidden until spawned.
    if (!spawned && hideIfNotSpawned) GetObject()->SetActive(false);
}

void Recyclable::OnEnable() {
    willDespawn = false;
    if (prefabInstanceId == 0) prefabInstanceId = static_cast<int>(GetObject()->Serial());
}

void Recyclable::OnDisable() {
    // Disabled while its return is pending: finish the return a moment later.
    if (willDespawn) Recycler::DespawnAfterDelay(this, 0.01f);
}

void Recyclable::OnSpawned() {
    // Set before SetActive(true): if that call is what wakes the object, OnWake would otherwise
    // hide it again.
    spawned = true;
    willDespawn = false;
    GetObject()->SetActive(true);
    if (dispawnAfterDelay) Recycler::DespawnAfterDelay(this, dispawnDelay);
    onSpawnedEvent.Invoke(this);
}

void Recyclable::OnDespawned() { onDespawnedEvent.Invoke(this); }

void Recyclable::ForceDespawn() {
    willDespawn = true;
    FinalDespawn();
}

void Recyclable::FinalDespawn() {
    // Cleared before the pool deactivates the object; otherwise OnDisable would start a 0.01 s
    // timer for a return already under way.
    willDespawn = false;
    Recycler::Despawn(this);
}

}  // namespace morvex
