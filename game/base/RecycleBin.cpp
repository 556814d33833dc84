/*
 * Hands out and takes back the copies of one template. Spawn pops a ready copy through TakeCopy,
 * which lets AllocateObjects refill an empty stack, and Despawn moves the copy from the in-use
 * list back to the stack. References on either side can go null when a copy is destroyed
 * elsewhere, so they are tested before use. The bin does not activate or place a copy it hands
 * out; Recycler does that, and it also keeps the groups this code reports new and destroyed copies
 * to.
 */
#include "game/base/RecycleBin.h"

#include <algorithm>

#include "engine/content/Instantiate.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/render/ParticleSystem.h"
#include "game/base/Recyclable.h"
#include "game/base/Recycler.h"

namespace morvex {

// These are the same settings that operator= copies. A setting added here must be added there too,
// or a bin copied by Recycler::ManageRecycleBin falls back to its default.
void RecycleBin::Describe(engine::RecordBuilder<RecycleBin>& r) {
    r.Field("prefab", &RecycleBin::prefab);
    r.Field("instancesToPreallocate", &RecycleBin::instancesToPreallocate);
    r.Field("instancesToAllocateIfEmpty", &RecycleBin::instancesToAllocateIfEmpty);
    r.Field("imposeHardLimit", &RecycleBin::imposeHardLimit);
    r.Field("hardLimit", &RecycleBin::hardLimit);
    r.Field("cullExcessPrefabs", &RecycleBin::cullExcessPrefabs);
    r.Field("instancesToMaintainInPool", &RecycleBin::instancesToMaintainInPool);
    r.Field("cullInterval", &RecycleBin::cullInterval);
    r.Field("automaticallyRecycleParticleSystems", &RecycleBin::automaticallyRecycleParticleSystems);
}

RecycleBin::RecycleBin(const RecycleBin& other) { *this = other; }

RecycleBin& RecycleBin::operator=(const RecycleBin& other) {
    if (this == &other) return *this;
    prefab = other.prefab;
    instancesToPreallocate = other.instancesToPreallocate;
    instancesToAllocateIfEmpty = other.instancesToAllocateIfEmpty;
    imposeHardLimit = other.imposeHardLimit;
    hardLimit = other.hardLimit;
    cullExcessPrefabs = other.cullExcessPrefabs;
    instancesToMaintainInPool = other.instancesToMaintainInPool;
    cullInterval = other.cullInterval;
    automaticallyRecycleParticleSystems = other.automaticallyRecycleParticleSystems;
    return *this;
}

engine::Object* RecycleBin::PrefabObject() const {
    Recyclable* p = prefab.Get();
    return p ? p->GetObject() : nullptr;
}

bool RecycleBin::IsInUse(const engine::Object* object) const {
    return object && std::any_of(_spawnedObjects.begin(), _spawnedObjects.end(),
                                 [object](const engine::Ref<engine::Object>& r) { return r.Get() == object; });
}

void RecycleBin::Initialize() {
    _objectPool.clear();
    _spawnedObjects.clear();
    AllocateObjects(instancesToPreallocate);
}

void RecycleBin::AllocateObjects(int count) {
    // The limit is applied to the stack here, while TakeCopy applies it to the copies in use. With
    // hardLimit 5 and 3 copies stacked, a request for 5 makes 2; with a full stack the count is 0
    // and nothing is made.
    if (imposeHardLimit) count = std::min(count, hardLimit - static_cast<int>(_objectPool.size()));
    engine::Object* original = PrefabObject();
    if (!original || count <= 0) return;
    engine::World& world = *original->GetWorld();
    for (int i = 0; i < count; ++i) {
        // A root of the persistent scene, so an active template's copy wakes
        // now and hides itself, as a fresh copy should.
        engine::Object* copy = engine::Instantiate(*original, {.scene = &world.PersistentScene()});
        if (!copy) return;
        Recycler::PlaceInPoolGroup(copy);
        // A stacked copy has to be inactive: TakeCopy drops entries that are active.
        copy->SetActive(false);
        _objectPool.emplace_back(copy);
    }
}

engine::Object* RecycleBin::TakeCopy() {
    while (!imposeHardLimit || _spawnedInstanceCount < hardLimit) {
        while (!_objectPool.empty()) {
            engine::Object* o = _objectPool.back().Get();
            _objectPool.pop_back();
            if (!o || o->IsDestroyPending() || o->ActiveSelf()) continue;  // dropped from the stack
            ++_spawnedInstanceCount;
            _spawnedObjects.emplace_back(o);
            return o;
        }
        size_t before = _objectPool.size();
        AllocateObjects(std::max(1, instancesToAllocateIfEmpty));
        if (_objectPool.size() == before) return nullptr;  // nothing could be made: never loop forever
    }
    return nullptr;
}

engine::Object* RecycleBin::Spawn() {
    engine::Object* copy = TakeCopy();
    if (!copy) return nullptr;
    // Raised before the event and the particle timer below, so timers started from here on carry
    // the new life. A timer left from life 3 finds 4 and does nothing.
    if (auto* r = copy->GetComponent<Recyclable>()) ++r->spawnLife_;
    onSpawnedEvent.Invoke(copy);
    if (automaticallyRecycleParticleSystems) {
        // A particle emitted at the very end of the duration still lives its full lifetime, so the
        // two are added: 2 s plus 1.5 s returns the copy after 3.5 s.
        if (auto* particles = copy->GetComponent<engine::ParticleSystem>())
            Recycler::DespawnAfterDelay(copy, particles->duration + particles->startLifetime);
        else
            engine::Log::Error("automaticallyRecycleParticleSystems is true but there is no ParticleSystem on this GameObject!");
    }
    return copy;
}

namespace {
void BumpGenerations(engine::Object& o) {
    // Stamped handles to a recycled copy read null from now on.
    o.BumpGeneration();
    for (const auto& c : o.Components()) c->BumpGeneration();
    for (engine::Object* child : o.Children()) BumpGenerations(*child);
}
}  // namespace

void RecycleBin::Despawn(engine::Object* object) {
    auto it = std::find_if(_spawnedObjects.begin(), _spawnedObjects.end(),
                           [object](const engine::Ref<engine::Object>& r) { return r.Get() == object; });
    // The null test matters because a dead reference in the list also reads null and would match a
    // null object.
    if (!object || it == _spawnedObjects.end()) return;  // not in use: a second despawn changes nothing
    // Out of the in-use list first, so a despawn raised from the hooks below is ignored too.
    _spawnedObjects.erase(it);
    --_spawnedInstanceCount;
    if (auto* r = object->GetComponent<Recyclable>()) r->OnDespawned();
    object->SetActive(false);
    BumpGenerations(*object);
    _objectPool.emplace_back(object);
    onDespawnedEvent.Invoke(object);
}

void RecycleBin::CullExcessObjects() {
    if (!cullExcessPrefabs || static_cast<int>(_objectPool.size()) <= instancesToMaintainInPool) return;
    double now = engine::Time::GameTime();
    // With the last cull at 100 and an interval of 10, a call at 110 does nothing and one at 110.5
    // culls. The starting value is the lowest float, so the first surplus is culled without
    // waiting.
    if (!(now > _timeOfLastCull + cullInterval)) return;
    _timeOfLastCull = now;
    // Culls from the top, so the copies returned last go first: 8 stacked with 5 to maintain
    // destroys 3. The max keeps a negative setting from popping an empty stack.
    while (static_cast<int>(_objectPool.size()) > std::max(0, instancesToMaintainInPool)) {
        engine::Object* o = _objectPool.back().Get();
        _objectPool.pop_back();
        if (!o) continue;
        Recycler::ForgetFromGroups(o);
        o->GetWorld()->Destroy(o);
    }
}

// Copies in use are destroyed whatever the flag says. The flag decides only about stacked copies:
// with false they stay alive and the bin merely lets go of them.
void RecycleBin::ClearBin(bool shouldDestroyAllManagedObjects) {
    for (auto& ref : _spawnedObjects)
        if (engine::Object* o = ref.Get()) {
            Recycler::ForgetFromGroups(o);
            o->GetWorld()->Destroy(o);
        }
    _spawnedObjects.clear();
    _spawnedInstanceCount = 0;
    for (auto& ref : _objectPool)
        if (engine::Object* o = ref.Get(); o && shouldDestroyAllManagedObjects) {
            Recycler::ForgetFromGroups(o);
            o->GetWorld()->Destroy(o);
        }
    _objectPool.clear();
}

}  // namespace morvex
