#pragma once
// EntityUpgrades: the upgrades (items, game/progression/GroupUpgrade.h) an
// entity holds, each with the experience the entity has with it, and the
// ones currently applied to it. A component beside the entity; the entity
// finds it at set-up and re-applies every held upgrade on each Reset, so the
// effects restart from the entity's reset state.
//
// - Held: from Add until Remove or Clear, kept in the order first added.
// - Active: applied with GroupUpgrade::ApplyToEntity, at most once, until
//   unapplied; in the order applied.
// - Companions: per upgrade, at most one pooled object per component type,
//   spawned at the entity's centre point and carried by the entity
//   (Spawn<T>). Despawn<T>, Remove and Clear return them to the pool.
// Operations on an upgrade that is not held change nothing.
//
// Upgrades are held by pointer: items live for the whole game (UpgradesList).

#include <map>
#include <memory>
#include <typeindex>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "engine/core/Type.h"

namespace morvex {

class Entity;
class GroupUpgrade;
class Recyclable;

class EntityUpgrades : public engine::Component {
public:
    struct Data {
        float xp = 0;
        GroupUpgrade* upgrade = nullptr;
        std::map<std::type_index, engine::Ref<engine::Component>> spawnedObjects;  // one per component type
    };

    // authored ------------------------------------------------------------------
    engine::Ref<Entity> entity;

    // events --------------------------------------------------------------------
    engine::Event<Entity*> onUpdate;  // after every Add and Remove

    // holding ---------------------------------------------------------------------
    // The first time stores a record with `xp` (later calls keep the stored
    // one), then applies the upgrade; fires onUpdate.
    void Add(GroupUpgrade* upgrade, int xp);
    // Unapplies and forgets a held upgrade, returning its companions to the
    // pool; fires onUpdate in every case.
    void Remove(GroupUpgrade* upgrade);
    // Unapplies every upgrade, returns their companions to the pool and forgets
    // them all; no event.
    void Clear();
    bool Contains(const GroupUpgrade* upgrade) const { return GetData(upgrade) != nullptr; }
    Data* GetData(const GroupUpgrade* upgrade) const;
    float GetXP(const GroupUpgrade* upgrade) const;
    // For an upgrade with levels (GroupUpgradeWithLevel), its level at the
    // stored experience; 0 for any other upgrade and when not held.
    int GetLevel(const GroupUpgrade* upgrade) const;

    // applying --------------------------------------------------------------------
    // A held upgrade that is not active becomes active, then applies itself.
    void Apply(GroupUpgrade* upgrade);
    // An active upgrade unapplies itself, then is no longer active.
    void Unapply(GroupUpgrade* upgrade);
    void UnapplyAll();
    // UnapplyAll, then every held upgrade applied again in the order first added.
    void ResetUpgrades();
    const std::vector<GroupUpgrade*>& GetActiveUpgrades() const { return activeUpgrades; }

    // companions ------------------------------------------------------------------
    // The upgrade's companion of type T, or null.
    template <class T>
    T* Get(const GroupUpgrade* upgrade) const {
        return static_cast<T*>(Companion(upgrade, typeid(T)));
    }
    // The upgrade's companion of type T; the first call takes a copy of
    // `prefab` from the pool at the entity's centre point and attaches it to
    // the entity. Null when the upgrade is not held, the pool gives nothing or
    // the copy has no T (it goes back to the pool).
    template <class T>
    T* Spawn(const GroupUpgrade* upgrade, Recyclable* prefab) {
        return static_cast<T*>(SpawnCompanion(upgrade, prefab, typeid(T), &FindOn<T>));
    }
    // Returns the upgrade's companion of type T to the pool and forgets it.
    template <class T>
    void Despawn(const GroupUpgrade* upgrade) {
        DespawnCompanion(upgrade, typeid(T));
    }

    static void Describe(engine::TypeBuilder<EntityUpgrades>& t);

private:
    template <class T>
    static engine::Component* FindOn(engine::Object& o) {
        return o.GetComponent<T>();
    }
    engine::Component* Companion(const GroupUpgrade* upgrade, std::type_index type) const;
    engine::Component* SpawnCompanion(const GroupUpgrade* upgrade, Recyclable* prefab, std::type_index type,
                                      engine::Component* (*find)(engine::Object&));
    void DespawnCompanion(const GroupUpgrade* upgrade, std::type_index type);
    static void DespawnCompanions(Data& data);

    // Unique pointers: a record's address stays put while others come and go.
    std::vector<std::unique_ptr<Data>> upgrades;  // in the order first added
    std::vector<GroupUpgrade*> activeUpgrades;    // in the order applied
};

}  // namespace morvex
