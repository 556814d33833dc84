#pragma once
// RecycleBin: the pool's bin for one template (Recycler.h): a stack of ready,
// inactive copies and the list of copies in use. Copies are reused last
// returned, first out; a bin never destroys a copy when it spawns.
//
// Faults mended here, which the pool relied on callers to avoid:
// - despawning a copy that is not in use (already back in its stack) is
//   ignored, so it is never pushed or counted twice;
// - instancesToAllocateIfEmpty below 1 allocates 1, so an empty stack can
//   always grow (up to the hard limit) instead of looping forever.

#include <limits>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Fields.h"
#include "engine/core/Object.h"
#include "engine/core/Ref.h"

namespace morvex {

class Recyclable;

struct RecycleBin {
    // authored ---------------------------------------------------------------
    engine::Ref<Recyclable> prefab;
    int instancesToPreallocate = 5;
    int instancesToAllocateIfEmpty = 1;  // at least 1
    bool imposeHardLimit = false;
    int hardLimit = 5;
    bool cullExcessPrefabs = false;
    int instancesToMaintainInPool = 5;
    float cullInterval = 10;  // game seconds
    bool automaticallyRecycleParticleSystems = false;

    // events -----------------------------------------------------------------
    engine::Event<engine::Object*> onSpawnedEvent;
    engine::Event<engine::Object*> onDespawnedEvent;

    // state ------------------------------------------------------------------
    std::vector<engine::Ref<engine::Object>> _objectPool;      // the stack, top at the back
    std::vector<engine::Ref<engine::Object>> _spawnedObjects;  // in use
    double _timeOfLastCull = std::numeric_limits<float>::lowest();
    int _spawnedInstanceCount = 0;

    RecycleBin() = default;
    // Copies take the authored settings only: a copy is a new, empty bin.
    RecycleBin(const RecycleBin& other);
    RecycleBin& operator=(const RecycleBin& other);

    // A new empty stack and list, then instancesToPreallocate copies.
    void Initialize();
    // A copy taken from the stack (raising onSpawnedEvent), or null at the hard limit.
    engine::Object* Spawn();
    // Returns a copy in use to the stack; anything else is ignored.
    void Despawn(engine::Object* object);
    // Destroys surplus pooled copies (cullExcessPrefabs, at most once per cullInterval).
    void CullExcessObjects();
    void ClearBin(bool shouldDestroyAllManagedObjects);

    bool IsInUse(const engine::Object* object) const;
    int PooledCount() const { return static_cast<int>(_objectPool.size()); }
    engine::Object* PrefabObject() const;

    static void Describe(engine::RecordBuilder<RecycleBin>& r);

private:
    void AllocateObjects(int count);
    engine::Object* TakeCopy();
};

}  // namespace morvex
