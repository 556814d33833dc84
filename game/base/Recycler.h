#pragma once
// Recycler: the object pool. Everything that comes and goes many times during
// play (monsters, bullets, orbs, effects, voices, labels) is spawned from and
// despawned to it instead of being created and destroyed. One bin per
// template (RecycleBin.h); each pooled object carries a Recyclable.
//
// The static operations all act on the main pool, created on first use on an
// object "RECYCLER" kept across scene loads, with the groups "OBJECTS POOL"
// and "SPAWNED OBJECTS" under it and one subgroup per template name. A group
// is an object named name + " (" + count + ")", active only while its count is
// above 0; every pooled and spawned copy is a child of one of them.
//
// A Recycler placed in a scene is a scene pool: its authored bins are made
// when it wakes, culled every cullExcessObjectsInterval game seconds, and
// lent to the main pool's map (which keeps the bin of the pool that woke
// first); when the scene pool is destroyed its bins and copies go with it.
// The main pool itself never culls.
//
// Timed despawns wait real seconds (they run while the game is paused) and
// only act within the spawn life they were asked in (Recyclable.h).
// After the application quits Instance() is null (with a warning), Spawn
// logs an error and returns null, Despawn does nothing. Main thread only.

#include <list>
#include <map>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "game/base/Recyclable.h"
#include "game/base/RecycleBin.h"

namespace morvex {

class Recycler : public engine::Component {
public:
    // A named object collecting objects as its children.
    class Group {
    public:
        Group(std::string name, Group* parent, engine::Object& parentObject);
        engine::Object* Object() const { return object_.Get(); }
        const std::string& Name() const { return name_; }
        int Count() const { return count_; }
        void SetCount(int count);  // renames, and shows the group only while above 0
        Group* Parent() const { return parent_; }
        const std::vector<engine::Ref<engine::Object>>& Elements() const { return elements; }
        bool Contains(const engine::Object* o) const;
        // Adds it (once), raises the counts and makes it a child of the group.
        void Add(engine::Object* o);
        // Removes it and lowers the counts; it is not re-parented.
        void Remove(engine::Object* o);

    private:
        std::string name_;
        engine::Ref<engine::Object> object_;
        int count_ = 0;
        Group* parent_ = nullptr;
        std::vector<engine::Ref<engine::Object>> elements;
    };

    // statics ----------------------------------------------------------------
    static inline engine::Ref<Recycler> instance;
    static inline bool applicationIsQuitting = false;
    static inline int recyclableObjectsCount = 0;

    // authored and state -----------------------------------------------------
    std::list<RecycleBin> recycleBinCollection;  // a list: the maps point into it
    std::unordered_map<int, RecycleBin*> _instanceIdToRecycleBin;
    float cullExcessObjectsInterval = 10;
    bool isMain = false;
    std::unique_ptr<Group> pool, spawns;
    std::map<std::string, std::unique_ptr<Group>> poolGroups, spawnGroups;

    // the main pool ----------------------------------------------------------
    static Recycler* Instance() { return GetInstance(); }
    static Recycler* GetInstance();

    static engine::Object* Spawn(Recyclable* prefab, engine::Vector3 position = {0, 0, 0},
                                 engine::Quaternion rotation = engine::Quaternion(1, 0, 0, 0));
    template <class T>
    static T* Spawn(Recyclable* prefab, engine::Vector3 position = {0, 0, 0},
                    engine::Quaternion rotation = engine::Quaternion(1, 0, 0, 0)) {
        engine::Object* o = Spawn(prefab, position, rotation);
        return o ? o->GetComponent<T>() : nullptr;
    }
    // For an object carrying a Recyclable whose bin exists; otherwise a plain
    // copy outside the pool (with a warning). Never makes a bin.
    static engine::Object* Spawn(engine::Object* object, engine::Vector3 position = {0, 0, 0},
                                 engine::Quaternion rotation = engine::Quaternion(1, 0, 0, 0));
    static void Despawn(engine::Object* object);
    static void Despawn(Recyclable* recyclable);
    static void DespawnAfterDelay(engine::Object* object, float seconds);
    static void DespawnAfterDelay(Recyclable* recyclable, float seconds);

    static RecycleBin* CreateBinForRecyclableObject(Recyclable* prefab);
    static void ManageRecycleBin(RecycleBin& bin);
    static void RemoveRecycleBin(RecycleBin* bin, bool shouldDestroyAllManagedObjects = true);
    static RecycleBin* RecycleBinForRecyclableObject(Recyclable* recyclable);
    static void PlaceInPoolGroup(engine::Object* object);
    static void PlaceInSpawnGroup(engine::Object* object);
    // Takes a destroyed or culled copy out of its group, so counts stay true.
    static void ForgetFromGroups(engine::Object* object);

    void AddInstanceIdsToRecycleBinList(const std::unordered_map<int, RecycleBin*>& map);
    void RemoveInstanceIdsFromRecycleBinList(const std::unordered_map<int, RecycleBin*>& map);

    static void Describe(engine::TypeBuilder<Recycler>& t);

protected:
    void OnWake() override;
    void OnDisable() override;
    void OnDestroy() override;
    void OnApplicationQuit() override;

private:
    static engine::Object* SpawnByKey(int key, engine::Vector3 position, engine::Quaternion rotation);
    engine::Routine CullExcessObjectsRoutine();
    engine::Routine DespawnAfterDelayRoutine(engine::Ref<engine::Object> object, engine::Ref<Recyclable> recyclable,
                                             uint64_t life, float seconds);
    static Group& SubGroup(std::map<std::string, std::unique_ptr<Group>>& groups, Group& parent, const std::string& name);
    static void EnsureReset();
};

}  // namespace morvex
