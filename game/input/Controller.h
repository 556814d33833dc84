#pragma once
// Controller: the base of every driver of one character entity (the bots'
// planner driver, the touch driver). It sits beside the `Entity` it drives
// and that entity's `RecyclableEntity`, hears the entity's life events while
// it is enabled and hands each to a virtual hook; the base's hooks do nothing.
//
// Lifecycle:
//   1. wake: `entity` and `recyclable` are looked up on the object, once;
//   2. enable: SubscribeToCharacterEvents() (virtual);
//   3. disable: UnsubscribeToCharacterEvents() (virtual).
// The seven subscriptions, in this order: entity onReset, onDeathEvent,
// onTargetDeathEvent, onInterruptEvent, onIdleEvent, recyclable
// onDespawnedEvent, and onVariantChanged of the EntityVariant on the entity's
// object (looked up anew at each subscribe and unsubscribe).
//
// An object without its entity or pooled component logs one line, at wake, and
// the driver subscribes only to what it can reach; no variant component only
// skips that one subscription. Freezing, unfreezing and the despawn with
// damages are hooks nothing subscribes to.

#include "engine/core/Ref.h"
#include "engine/core/Type.h"
#include "game/base/ExtendedBehaviour.h"

namespace morvex {

class Entity;
class EntityVariant;
class Recyclable;
class RecyclableEntity;

class Controller : public ExtendedBehaviour {
public:
    // found on the same object at wake, never changed afterwards
    engine::Ref<Entity> entity;
    engine::Ref<RecyclableEntity> recyclable;

    // Empty; nothing in the game calls it.
    virtual void Reset() {}

    virtual void SubscribeToCharacterEvents();
    virtual void UnsubscribeToCharacterEvents();

    // hooks: empty here, overridden by the drivers -----------------------------
    virtual void OnEntityInterrupt(Entity*) {}
    virtual void OnEntityVariantChanged(EntityVariant*, Entity*) {}
    virtual void OnEntityIdle(Entity*) {}
    virtual void OnEntityReset(Entity*) {}
    virtual void OnEntityTargetDies(Entity*) {}
    virtual void OnEntityDies(Entity*) {}
    virtual void OnEntityFreezes(Entity*) {}    // subscribed to nothing
    virtual void OnEntityUnfreezes(Entity*) {}  // subscribed to nothing
    virtual void OnDespawn(Entity*, float) {}   // subscribed to nothing
    virtual void OnEntityDespawn(Recyclable*) {}

    static void Describe(engine::TypeBuilder<Controller>& t);

protected:
    void OnWake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    // Member pointers to the virtual hooks: an event reaches the override.
    EntityVariant* FindVariant() const;
};

}  // namespace morvex
