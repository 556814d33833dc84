/*
 * Keeps the upgrades an entity holds in one list and the applied ones in a second, and ties pooled
 * companion objects to the held records. Add stores a record and hands over to Apply; Remove and
 * Clear unapply first, then return companions and drop records. Apply and Unapply call into the
 * upgrade itself, which may call back into this component, so the order in which the lists change
 * matters. ResetUpgrades empties the active list and rebuilds it from the held one.
 */
#include "game/actors/EntityUpgrades.h"

#include <algorithm>

#include "engine/core/Fields.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "game/actors/Entity.h"
#include "game/base/Recycler.h"
#include "game/progression/GroupUpgrade.h"
#include "game/progression/GroupUpgradeWithLevel.h"

namespace morvex {

void EntityUpgrades::Describe(engine::TypeBuilder<EntityUpgrades>& t) { t.Field("entity", &EntityUpgrades::entity); }

// ---------------------------------------------------------------------------
// holding

void EntityUpgrades::Add(GroupUpgrade* upgrade, int xp) {
    // A null upgrade is never held, so Add(nullptr) stores nothing, Apply returns at once and just
    // the event fires. Adding a held upgrade with 50 when its record has 20 leaves 20.
    if (upgrade && !Contains(upgrade)) {
        auto data = std::make_unique<Data>();
        data->xp = static_cast<float>(xp);
        data->upgrade = upgrade;
        upgrades.push_back(std::move(data));
    }
    Apply(upgrade);
    onUpdate.Invoke(entity.Get());
}

void EntityUpgrades::Remove(GroupUpgrade* upgrade) {
    if (Contains(upgrade)) {
        // Unapplied while the record still exists, so the upgrade can still reach its xp and
        // companions through this component as it undoes its effects.
        Unapply(upgrade);
        // Found after the unapply, which may have changed the list.
        auto it = std::find_if(upgrades.begin(), upgrades.end(), [upgrade](const auto& d) { return d->upgrade == upgrade; });
        if (it != upgrades.end()) {
            DespawnCompanions(**it);
            upgrades.erase(it);
        }
    }
    onUpdate.Invoke(entity.Get());
}

void EntityUpgrades::Clear() {
    UnapplyAll();
    for (auto& data : upgrades) DespawnCompanions(*data);
    upgrades.clear();
}

EntityUpgrades::Data* EntityUpgrades::GetData(const GroupUpgrade* upgrade) const {
    if (!upgrade) return nullptr;
    for (const auto& data : upgrades)
        if (data->upgrade == upgrade) return data.get();
    return nullptr;
}

float EntityUpgrades::GetXP(const GroupUpgrade* upgrade) const {
    const Data* data = GetData(upgrade);
    return data ? data->xp : 0;
}

int EntityUpgrades::GetLevel(const GroupUpgrade* upgrade) const {
    const Data* data = GetData(upgrade);
    // The cast gives null for a null upgrade or one without levels, which then ends in level 0.
    const auto* levelled = dynamic_cast<const GroupUpgradeWithLevel*>(upgrade);
    return data && levelled ? levelled->GetLevelWithXP(data->xp) : 0;
}

// ---------------------------------------------------------------------------
// applying

void EntityUpgrades::Apply(GroupUpgrade* upgrade) {
    if (!Contains(upgrade)) return;
    if (std::find(activeUpgrades.begin(), activeUpgrades.end(), upgrade) != activeUpgrades.end()) return;
    // Listed before the call: an upgrade that asks to be applied again from within ApplyToEntity
    // is found active above and not applied twice.
    activeUpgrades.push_back(upgrade);
    upgrade->ApplyToEntity(entity.Get());
}

void EntityUpgrades::Unapply(GroupUpgrade* upgrade) {
    auto it = std::find(activeUpgrades.begin(), activeUpgrades.end(), upgrade);
    if (!upgrade || it == activeUpgrades.end()) return;
    upgrade->UnapplyFromEntity(entity.Get());
    // Erased by value: the upgrade's own unapply may have changed the list.
    activeUpgrades.erase(std::remove(activeUpgrades.begin(), activeUpgrades.end(), upgrade), activeUpgrades.end());
}

void EntityUpgrades::UnapplyAll() {
    // Taken out first: an unapply that asks for the active list sees it empty.
    std::vector<GroupUpgrade*> active;
    active.swap(activeUpgrades);
    for (GroupUpgrade* upgrade : active) upgrade->UnapplyFromEntity(entity.Get());
}

void EntityUpgrades::ResetUpgrades() {
    // Without this the upgrades would still count as active and Apply would skip them. One added
    // during the loop is already applied by Add, so reaching it here does nothing.
    UnapplyAll();
    // By index: an upgrade applying itself may add another to the end.
    for (size_t i = 0; i < upgrades.size(); ++i) Apply(upgrades[i]->upgrade);
}

// ---------------------------------------------------------------------------
// companions

engine::Component* EntityUpgrades::Companion(const GroupUpgrade* upgrade, std::type_index type) const {
    const Data* data = GetData(upgrade);
    if (!data) return nullptr;
    auto it = data->spawnedObjects.find(type);
    return it == data->spawnedObjects.end() ? nullptr : it->second.Get();
}

// Spawn<T> takes both type and find from the same T, so what is stored under a type can be cast
// back to it in Get<T>.
engine::Component* EntityUpgrades::SpawnCompanion(const GroupUpgrade* upgrade, Recyclable* prefab, std::type_index type,
                                                  engine::Component* (*find)(engine::Object&)) {
    Data* data = GetData(upgrade);
    if (!data) return nullptr;
    // An entry whose component is gone reads as null here, so a new copy is spawned and replaces
    // it below.
    if (engine::Component* existing = Companion(upgrade, type)) return existing;
    Entity* owner = entity.Get();
    if (!owner) {
        engine::Log::Warning(GetObject()->Path() + ": the upgrades have no entity, no companion spawned");
        return nullptr;
    }
    const engine::Object* center = owner->CenterPoint();
    engine::Object* copy = Recycler::Spawn(prefab, (center ? center : owner->GetObject())->GetTransform().Position());
    if (!copy) return nullptr;
    engine::Component* companion = find(*copy);
    if (!companion) {
        engine::Log::Warning(copy->Path() + ": the companion lacks the component asked for, returned to the pool");
        Recycler::Despawn(copy);
        return nullptr;
    }
    copy->SetParent(owner->GetObject(), true);
    data->spawnedObjects[type] = companion;
    return companion;
}

void EntityUpgrades::DespawnCompanion(const GroupUpgrade* upgrade, std::type_index type) {
    Data* data = GetData(upgrade);
    if (!data) return;
    auto it = data->spawnedObjects.find(type);
    if (it == data->spawnedObjects.end()) return;
    if (engine::Component* companion = it->second.Get()) Recycler::Despawn(companion->GetObject());
    data->spawnedObjects.erase(it);
}

void EntityUpgrades::DespawnCompanions(Data& data) {
    for (auto& [type, companion] : data.spawnedObjects)
        if (engine::Component* c = companion.Get()) Recycler::Despawn(c->GetObject());
    // Emptied so that a later call for the same record finds nothing to return a second time.
    data.spawnedObjects.clear();
}

}  // namespace morvex
