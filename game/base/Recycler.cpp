/*
 * Routes spawns and despawns to the right bin and keeps the scene tree in step with them. A spawn
 * looks up the bin by the template's key, takes a copy, moves it to the spawned group, places and
 * activates it, then calls its hook; a despawn goes the other way, and an object without a bin is
 * destroyed instead. The static functions share the main pool's key map, which points into bins
 * owned by the main pool or by scene pools, so a bin must leave the map before it is freed. Groups
 * are found by object name, bins by key.
 */
#include "game/base/Recycler.h"

#include <algorithm>

#include "engine/content/Instantiate.h"
#include "engine/core/Fields.h"
#include "engine/core/Log.h"
#include "engine/core/Statics.h"
#include "engine/core/World.h"

namespace morvex {

namespace {

// Puts the shared statics back to their starting values. An applicationIsQuitting left at true
// would make GetInstance refuse to create a pool.
engine::StaticReset reset{"Recycler", [] {
                              Recycler::instance.Reset();
                              Recycler::applicationIsQuitting = false;
                              Recycler::recyclableObjectsCount = 0;
                          }};

}  // namespace

void Recycler::Describe(engine::TypeBuilder<Recycler>& t) {
    t.Field("recycleBinCollection", &Recycler::recycleBinCollection);
    t.Field("cullExcessObjectsInterval", &Recycler::cullExcessObjectsInterval);
}

// ---------------------------------------------------------------------------
// groups

Recycler::Group::Group(std::string name, Group* parent, engine::Object& parentObject) : name_(std::move(name)), parent_(parent) {
    engine::Object* o = parentObject.GetWorld()->CreateChild(parentObject, name_);
    object_ = o;
    SetCount(0);
}

// The count is part of the object's name: a group "Orb" with 3 elements is called "Orb (3)", and
// at 0 it becomes "Orb (0)" and is switched off.
void Recycler::Group::SetCount(int count) {
    count_ = count;
    if (engine::Object* o = object_.Get()) {
        o->name = name_ + " (" + std::to_string(count_) + ")";
        o->SetActive(count_ > 0);
    }
}

bool Recycler::Group::Contains(const engine::Object* o) const {
    return std::any_of(elements.begin(), elements.end(), [o](const engine::Ref<engine::Object>& e) { return e.Get() == o; });
}

void Recycler::Group::Add(engine::Object* o) {
    if (!o || Contains(o)) return;
    elements.emplace_back(o);
    SetCount(count_ + 1);
    if (engine::Object* g = object_.Get()) o->SetParent(g);
    // Only one level up is updated, which is enough because the two top groups are made without a
    // parent.
    if (parent_) parent_->SetCount(parent_->count_ + 1);
}

void Recycler::Group::Remove(engine::Object* o) {
    auto it = std::find_if(elements.begin(), elements.end(), [o](const engine::Ref<engine::Object>& e) { return e.Get() == o; });
    if (it == elements.end()) return;
    elements.erase(it);
    SetCount(count_ - 1);
    if (parent_) parent_->SetCount(parent_->count_ - 1);
}

Recycler::Group& Recycler::SubGroup(std::map<std::string, std::unique_ptr<Group>>& groups, Group& parent,
                                    const std::string& name) {
    auto& slot = groups[name];
    // The lookup above inserts an empty slot for a new name. A group whose own object has been
    // destroyed is replaced by a fresh one with no elements.
    if (!slot || !slot->Object()) slot = std::make_unique<Group>(name, &parent, *parent.Object());
    return *slot;
}

// ---------------------------------------------------------------------------
// the main pool

Recycler* Recycler::GetInstance() {
    if (applicationIsQuitting) {
        engine::Log::Warning("Recycler instance already destroyed on application quit. Won't create again - returning null.");
        return nullptr;
    }
    if (Recycler* main = instance.Get()) return main;
    engine::World* world = engine::World::Current();
    if (!world) return nullptr;
    engine::Object* object = world->CreateObject("RECYCLER");
    // Inactive while it is put together, so that OnWake runs with isMain already set. Otherwise it
    // would take the scene-pool path and the object would not be kept across scene loads.
    object->SetActive(false);
    auto* recycler = object->AddComponent<Recycler>();
    instance = recycler;
    recycler->isMain = true;
    recycler->pool = std::make_unique<Group>("OBJECTS POOL", nullptr, *object);
    recycler->spawns = std::make_unique<Group>("SPAWNED OBJECTS", nullptr, *object);
    object->SetActive(true);
    return recycler;
}

void Recycler::OnWake() {
    if (isMain) {
        GetWorld()->DontDestroyOnLoad(GetObject());
        return;
    }
    // A scene pool: its own bins, lent to the main pool.
    for (auto& bin : recycleBinCollection) {
        Recyclable* prefab = bin.prefab.Get();
        if (!prefab) continue;
        // The key must be set before Initialize copies the template, because Despawn finds a
        // copy's bin by the key the copy carries.
        if (prefab->prefabInstanceId == 0) prefab->prefabInstanceId = static_cast<int>(prefab->GetObject()->Serial());
        int key = prefab->PrefabInstanceID();
        // A second bin for the same template in this pool is skipped: it gets no copies and no map
        // entry.
        if (_instanceIdToRecycleBin.count(key)) {
            engine::Log::Info(prefab->GetObject()->name + " already exists in pool (" + std::to_string(key) + ")");
            continue;
        }
        bin.Initialize();
        _instanceIdToRecycleBin[key] = &bin;
    }
    if (cullExcessObjectsInterval > 0) StartRoutine(CullExcessObjectsRoutine());
    if (Recycler* main = GetInstance()) main->AddInstanceIdsToRecycleBinList(_instanceIdToRecycleBin);
}

// With its map empty the main pool finds no bins, so a despawned object is destroyed rather than
// stacked. A scene pool keeps its map, since OnDestroy still needs it to withdraw its bins from
// the main pool.
void Recycler::OnDisable() {
    if (isMain) _instanceIdToRecycleBin.clear();
}

void Recycler::OnApplicationQuit() {
    applicationIsQuitting = true;
    if (isMain) instance.Reset();
}

void Recycler::OnDestroy() {
    if (isMain) {
        applicationIsQuitting = true;
        instance.Reset();
        return;
    }
    if (applicationIsQuitting) return;
    // Withdrawn from the main map first, so that no lookup can reach a bin that is about to be
    // freed with this pool.
    if (Recycler* main = instance.Get()) main->RemoveInstanceIdsFromRecycleBinList(_instanceIdToRecycleBin);
    for (auto& bin : recycleBinCollection) bin.ClearBin(true);
}

// Each bin also applies its own cullInterval. With passes every 10 s, a bin with an interval of 25
// that culled at 100 skips the passes at 110 and 120 and culls at 130.
engine::Routine Recycler::CullExcessObjectsRoutine() {
    for (;;) {
        for (auto& bin : recycleBinCollection) bin.CullExcessObjects();
        co_await engine::WaitSeconds{cullExcessObjectsInterval};
    }
}

void Recycler::AddInstanceIdsToRecycleBinList(const std::unordered_map<int, RecycleBin*>& map) {
    // emplace leaves a key that is already present alone. Overwriting it would send the earlier
    // pool's copies to a bin that does not list them as in use, and their despawns would be
    // ignored.
    for (auto& [key, bin] : map) _instanceIdToRecycleBin.emplace(key, bin);
}

void Recycler::RemoveInstanceIdsFromRecycleBinList(const std::unordered_map<int, RecycleBin*>& map) {
    for (auto& [key, bin] : map) {
        auto it = _instanceIdToRecycleBin.find(key);
        // Only this pool's bin: another pool's bin for the same key stays.
        if (it != _instanceIdToRecycleBin.end() && it->second == bin) _instanceIdToRecycleBin.erase(it);
    }
}

// Reads instance directly, so a mere lookup neither creates the main pool nor logs the quit
// warning. Null means no bin, no pool or no recyclable.
RecycleBin* Recycler::RecycleBinForRecyclableObject(Recyclable* recyclable) {
    Recycler* main = instance.Get();
    if (!main || !recyclable) return nullptr;
    auto it = main->_instanceIdToRecycleBin.find(recyclable->PrefabInstanceID());
    return it == main->_instanceIdToRecycleBin.end() ? nullptr : it->second;
}

RecycleBin* Recycler::CreateBinForRecyclableObject(Recyclable* prefab) {
    Recycler* main = GetInstance();
    if (!main || !prefab) return nullptr;
    // Templates that were never enabled (content templates) take their own id as key.
    if (prefab->prefabInstanceId == 0) prefab->prefabInstanceId = static_cast<int>(prefab->GetObject()->Serial());
    int key = prefab->PrefabInstanceID();
    if (auto it = main->_instanceIdToRecycleBin.find(key); it != main->_instanceIdToRecycleBin.end()) {
        engine::Log::Error("Cannot manage the recycle bin because there is already a GameObject with the same instance ID being managed");
        return it->second;
    }
    RecycleBin& bin = main->recycleBinCollection.emplace_back();
    bin.prefab = prefab;
    // Only this setting comes from the template; the others keep the defaults of RecycleBin.
    bin.instancesToPreallocate = prefab->recyclerBinInstancesToPreallocate;
    main->_instanceIdToRecycleBin[key] = &bin;
    bin.Initialize();
    return &bin;
}

// The main pool stores its own copy of the settings, so later changes to the caller's bin have no
// effect on it.
void Recycler::ManageRecycleBin(RecycleBin& given) {
    Recycler* main = GetInstance();
    Recyclable* prefab = given.prefab.Get();
    if (!main || !prefab) return;
    if (prefab->prefabInstanceId == 0) prefab->prefabInstanceId = static_cast<int>(prefab->GetObject()->Serial());
    int key = prefab->PrefabInstanceID();
    if (main->_instanceIdToRecycleBin.count(key)) {
        engine::Log::Error("Cannot manage the recycle bin because there is already a GameObject with the same instance ID being managed");
        return;
    }
    RecycleBin& bin = main->recycleBinCollection.emplace_back(given);
    main->_instanceIdToRecycleBin[key] = &bin;
    bin.Initialize();
}

// The bin must be the pool's own, as RecycleBinForRecyclableObject returns it, because it is
// matched by address. If it belongs to the main pool, the last step frees it and the caller's
// pointer is dead afterwards.
void Recycler::RemoveRecycleBin(RecycleBin* bin, bool shouldDestroyAllManagedObjects) {
    Recycler* main = instance.Get();
    if (!main || !bin) return;
    Recyclable* prefab = bin->prefab.Get();
    if (!prefab) return;
    auto it = main->_instanceIdToRecycleBin.find(prefab->PrefabInstanceID());
    if (it == main->_instanceIdToRecycleBin.end()) return;
    main->_instanceIdToRecycleBin.erase(it);
    bin->ClearBin(shouldDestroyAllManagedObjects);
    main->recycleBinCollection.remove_if([bin](const RecycleBin& b) { return &b == bin; });
}

// ---------------------------------------------------------------------------
// spawning

engine::Object* Recycler::Spawn(Recyclable* prefab, engine::Vector3 position, engine::Quaternion rotation) {
    if (!prefab || !prefab->IsAlive() || !prefab->GetObject()) {
        engine::Log::Error("Recycler: cannot spawn a missing template");
        return nullptr;
    }
    Recycler* main = GetInstance();
    if (!main) {
        engine::Log::Error("Recycler: cannot spawn " + prefab->GetObject()->name + " after the application quit");
        return nullptr;
    }
    if (!RecycleBinForRecyclableObject(prefab) || prefab->prefabInstanceId == 0) CreateBinForRecyclableObject(prefab);
    // The key is read only now, because making the bin gives a template with key 0 its own id.
    return SpawnByKey(prefab->PrefabInstanceID(), position, rotation);
}

engine::Object* Recycler::Spawn(engine::Object* object, engine::Vector3 position, engine::Quaternion rotation) {
    if (!object || !object->IsAlive()) {
        engine::Log::Error("Recycler: cannot spawn a missing object");
        return nullptr;
    }
    // A pooled copy works here as well as its template: it carries the same key, so the result is
    // another copy from that bin, not a duplicate of the object passed in.
    if (auto* r = object->GetComponent<Recyclable>(); r && RecycleBinForRecyclableObject(r))
        return SpawnByKey(r->PrefabInstanceID(), position, rotation);
    engine::Log::Warning("attempted to spawn go (" + object->name +
                         ") but there is no recycle bin setup for it. Falling back to Instantiate");
    return engine::Instantiate(*object, {.position = position, .rotation = rotation});
}

engine::Object* Recycler::SpawnByKey(int key, engine::Vector3 position, engine::Quaternion rotation) {
    Recycler* main = instance.Get();
    if (!main) return nullptr;
    auto it = main->_instanceIdToRecycleBin.find(key);
    if (it == main->_instanceIdToRecycleBin.end()) return nullptr;
    engine::Object* copy = it->second->Spawn();
    if (!copy) return nullptr;
    PlaceInSpawnGroup(copy);
    // Placed before activation, so code that runs when the copy is enabled sees the new position
    // and not the one from its last use.
    copy->GetTransform().SetPosition(position);
    copy->GetTransform().SetRotation(rotation);
    auto* recyclable = copy->GetComponent<Recyclable>();
    // If this wakes the copy for the first time, OnWake may hide it again, since spawned is still
    // false; OnSpawned then sets the flag and activates it once more.
    if (!recyclable || !recyclable->stayInactiveAtSpawn) copy->SetActive(true);
    if (recyclable) recyclable->OnSpawned();
    // If the hook despawned the copy at once, the count went down first, for example 5 to 4 and
    // now back to 5, and the copy returned is already in its stack.
    ++recyclableObjectsCount;
    return copy;
}

// ---------------------------------------------------------------------------
// despawning

void Recycler::Despawn(engine::Object* object) {
    if (!object || !object->IsAlive()) return;
    // The flag is tested first, so despawns during quit do not each log the warning from
    // GetInstance.
    if (applicationIsQuitting || !GetInstance()) return;  // gone with the application
    auto* recyclable = object->GetComponent<Recyclable>();
    if (RecycleBin* bin = RecycleBinForRecyclableObject(recyclable)) {
        if (!bin->IsInUse(object)) return;  // already back in its stack: not counted twice
        --recyclableObjectsCount;
        bin->Despawn(object);
        PlaceInPoolGroup(object);
        return;
    }
    ForgetFromGroups(object);
    object->GetWorld()->Destroy(object);
}

void Recycler::Despawn(Recyclable* recyclable) {
    if (recyclable && recyclable->IsAlive()) Despawn(recyclable->GetObject());
}

void Recycler::DespawnAfterDelay(engine::Object* object, float seconds) {
    Recycler* main = instance.Get();
    if (!main || !object) return;
    auto* recyclable = object->GetComponent<Recyclable>();
    // Runs on the main pool rather than on the object, because Recyclable::OnDisable asks for a
    // timer when its object has just been disabled.
    main->StartRoutine(main->DespawnAfterDelayRoutine(engine::Ref<engine::Object>(object),
                                                      engine::Ref<Recyclable>(recyclable),
                                                      recyclable ? recyclable->SpawnLife() : 0, seconds));
}

void Recycler::DespawnAfterDelay(Recyclable* recyclable, float seconds) {
    if (recyclable && recyclable->IsAlive()) DespawnAfterDelay(recyclable->GetObject(), seconds);
}

engine::Routine Recycler::DespawnAfterDelayRoutine(engine::Ref<engine::Object> object, engine::Ref<Recyclable> recyclable,
                                                   uint64_t life, float seconds) {
    co_await engine::WaitRealSeconds{seconds};
    // Asked in life 2 and spawned again since, the copy is in life 3 and is left alone. If it was
    // returned but not spawned again, the life is still 2, and Despawn ignores it because it is
    // not in use. Objects without a Recyclable have no life to compare and are simply despawned.
    if (Recyclable* r = recyclable.Get()) {
        // A timer belongs to one life: never pull back a copy spawned again since.
        if (r->SpawnLife() == life) Despawn(r);
    } else if (engine::Object* o = object.Get()) {
        Despawn(o);
    }
}

// The old group is found by the object's current name, so a copy must keep its name while it is
// pooled or spawned. After a renaming its former group would go on counting it.
void Recycler::PlaceInSpawnGroup(engine::Object* object) {
    Recycler* main = GetInstance();
    if (!main || !object) return;
    if (auto it = main->poolGroups.find(object->name); it != main->poolGroups.end()) it->second->Remove(object);
    SubGroup(main->spawnGroups, *main->spawns, object->name).Add(object);
}

void Recycler::PlaceInPoolGroup(engine::Object* object) {
    Recycler* main = GetInstance();
    if (!main || !object) return;
    if (auto it = main->spawnGroups.find(object->name); it != main->spawnGroups.end()) it->second->Remove(object);
    SubGroup(main->poolGroups, *main->pool, object->name).Add(object);
}

// Uses instance rather than GetInstance, so clean-up does not create a new main pool.
void Recycler::ForgetFromGroups(engine::Object* object) {
    Recycler* main = instance.Get();
    if (!main || !object) return;
    if (auto it = main->poolGroups.find(object->name); it != main->poolGroups.end()) it->second->Remove(object);
    if (auto it = main->spawnGroups.find(object->name); it != main->spawnGroups.end()) it->second->Remove(object);
}

}  // namespace morvex
