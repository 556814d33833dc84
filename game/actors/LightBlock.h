#pragma once
// LightBlock: a destructible block. It dies by damage like any entity and may
// leave a drop where it stood.
//
// - Enable: hears its sensor (a bound it marks while it lives) and its
//   entity's death; the sensor's object and the block's own 3D collider on.
// - Death: with dropOnDeath, buildDrop is spawned at the block through the
//   spawn registry (variant Normal, listed by the current wave generator;
//   nothing when the registry refuses it); deathFX shows on the block in the
//   entity's main colour; sensor and collider off; the entity despawns.

#include "engine/core/Ref.h"
#include "engine/core/Type.h"
#include "game/base/ExtendedBehaviour.h"

namespace engine {
class Collider2D;
}  // namespace engine

namespace morvex {

class Entity;
class Recyclable;
class RecyclableEntity;
class Sensor;

class LightBlock : public ExtendedBehaviour {
public:
    static constexpr float deathFXScale = 1.5f;

    // authored -----------------------------------------------------------------
    engine::Ref<Entity> entity;
    engine::Ref<Sensor> boundSensor;
    engine::Ref<Recyclable> deathFX;            // a SpecialFX template
    engine::Ref<RecyclableEntity> buildDrop;    // left on death
    bool dropOnDeath = true;

    // The entity died.
    void Despawn(Entity* dead);
    // The drop spawned, or null.
    Entity* SpawnDrop();

    static void Describe(engine::TypeBuilder<LightBlock>& t);

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void Listen(bool on);
    void SetBound(bool on);
    void OnSensorTrigger(Sensor*, engine::Collider2D*) {}
};

}  // namespace morvex
