/*
 * Connects a driver to the events of the character on its own object. OnWake finds the components,
 * and enabling and disabling then add and remove the same set of handlers, so a disabled driver
 * hears nothing. An override of either subscribe method has to keep the two in step.
 */
#include "game/input/Controller.h"

#include <string>

#include "engine/core/Fields.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "game/actors/Entity.h"
#include "game/actors/EntityVariant.h"
#include "game/core/RecyclableEntity.h"

namespace morvex {

void Controller::Describe(engine::TypeBuilder<Controller>& t) { t.Base<ExtendedBehaviour>(); }

void Controller::OnWake() {
    entity = GetComponent<Entity>();
    recyclable = GetComponent<RecyclableEntity>();
    if (entity && recyclable) return;
    // Builds the middle of the message: with both components absent it reads "no Entity nor
    // RecyclableEntity", with one absent just that name.
    std::string missing = !entity ? "Entity" : "";
    if (!recyclable) missing += missing.empty() ? "RecyclableEntity" : " nor RecyclableEntity";
    engine::Log::Warning(Name() + ": no " + missing + " on its object, the driver hears only the events it can reach");
}

void Controller::OnEnable() { SubscribeToCharacterEvents(); }

void Controller::OnDisable() { UnsubscribeToCharacterEvents(); }

EntityVariant* Controller::FindVariant() const {
    // Null when the entity is gone or has no variant component; both callers then skip that one
    // event.
    Entity* e = entity.Get();
    return e ? e->GetComponent<EntityVariant>() : nullptr;
}

void Controller::SubscribeToCharacterEvents() {
    if (Entity* e = entity.Get()) {
        // The pointers name virtual methods, so a derived driver overrides the hook and needs no
        // subscription of its own.
        e->onReset.Add(this, &Controller::OnEntityReset);
        e->onDeathEvent.Add(this, &Controller::OnEntityDies);
        e->onTargetDeathEvent.Add(this, &Controller::OnEntityTargetDies);
        e->onInterruptEvent.Add(this, &Controller::OnEntityInterrupt);
        e->onIdleEvent.Add(this, &Controller::OnEntityIdle);
    }
    if (RecyclableEntity* r = recyclable.Get()) r->onDespawnedEvent.Add(this, &Controller::OnEntityDespawn);
    if (EntityVariant* v = FindVariant()) v->onVariantChanged.Add(this, &Controller::OnEntityVariantChanged);
}

void Controller::UnsubscribeToCharacterEvents() {
    // Each Remove has to name the same object and method as its Add; a handler left behind would
    // go on being called while the driver is disabled.
    if (Entity* e = entity.Get()) {
        e->onReset.Remove(this, &Controller::OnEntityReset);
        e->onDeathEvent.Remove(this, &Controller::OnEntityDies);
        e->onTargetDeathEvent.Remove(this, &Controller::OnEntityTargetDies);
        e->onInterruptEvent.Remove(this, &Controller::OnEntityInterrupt);
        e->onIdleEvent.Remove(this, &Controller::OnEntityIdle);
    }
    if (RecyclableEntity* r = recyclable.Get()) r->onDespawnedEvent.Remove(this, &Controller::OnEntityDespawn);
    if (EntityVariant* v = FindVariant()) v->onVariantChanged.Remove(this, &Controller::OnEntityVariantChanged);
}

}  // namespace morvex
