/*
 * Ties a block's sensor and collider to its entity's life and handles its death. Enabling
 * subscribes to the entity's death event and turns the sensor object and collider on; that event
 * then leads to Despawn, which leaves the drop, shows the effect, turns both off and despawns the
 * entity.
 */
#include "game/actors/LightBlock.h"

#include "engine/core/Fields.h"
#include "engine/core/Object.h"
#include "engine/physics/Collider.h"
#include "game/actors/Entity.h"
#include "game/actors/EntityVariant.h"
#include "game/core/RecyclableEntity.h"
#include "game/core/Sensor.h"
#include "game/presentation/SpecialFX.h"
#include "game/runs/SpawnGenerator.h"
#include "game/runs/SpawnManager.h"

namespace morvex {

void LightBlock::Describe(engine::TypeBuilder<LightBlock>& t) {
    t.Field("entity", &LightBlock::entity);
    t.Field("boundSensor", &LightBlock::boundSensor);
    t.Field("deathFX", &LightBlock::deathFX);
    t.Field("buildDrop", &LightBlock::buildDrop);
    t.Field("dropOnDeath", &LightBlock::dropOnDeath);
}

void LightBlock::OnEnable() {
    Listen(true);
    // Needed on every enable, because Despawn turned both off at the end of the previous life.
    SetBound(true);
}

void LightBlock::OnDisable() { Listen(false); }

// Always unsubscribes before it may subscribe, so repeated enables never stack handlers and one
// death can't spawn two drops.
void LightBlock::Listen(bool on) {
    Sensor* s = boundSensor.Get();
    Entity* e = entity.Get();
    if (s) {
        s->onTriggerEnter.Remove(this, &LightBlock::OnSensorTrigger);
        s->onTriggerExit.Remove(this, &LightBlock::OnSensorTrigger);
    }
    if (e) e->onDeathEvent.Remove(this, &LightBlock::Despawn);
    if (!on) return;
    if (s) {
        s->onTriggerEnter.Add(this, &LightBlock::OnSensorTrigger);
        s->onTriggerExit.Add(this, &LightBlock::OnSensorTrigger);
    }
    if (e) e->onDeathEvent.Add(this, &LightBlock::Despawn);
}

void LightBlock::SetBound(bool on) {
    if (Sensor* s = boundSensor.Get()) s->GetObject()->SetActive(on);
    if (auto* collider = GetComponent<engine::Collider3D>()) collider->SetEnabled(on);
}

// The entity's despawn comes last, so the drop and the effect are placed while the block still
// stands. If the entity reference is empty, the effect gets a clear colour and the entity passed
// by the event is despawned instead.
void LightBlock::Despawn(Entity* dead) {
    if (dropOnDeath) SpawnDrop();
    Entity* e = entity.Get();
    if (Recyclable* fx = deathFX.Get()) SpecialFX::Spawn(fx, GetObject(), deathFXScale, e ? e->mainColor : engine::Color::Clear());
    SetBound(false);
    if (e) e->Despawn();
    else if (dead) dead->Despawn();
}

Entity* LightBlock::SpawnDrop() {
    RecyclableEntity* prefab = buildDrop.Get();
    if (!prefab) return nullptr;
    SpawnManager* registry = SpawnManager::Instance();
    Entity* drop = registry ? registry->SpawnEntity(prefab, GetTransform().Position(), nullptr, false) : nullptr;
    if (!drop) return nullptr;
    if (EntityVariant* variant = drop->variant.Get()) variant->ApplyVariant(EntityVariant::Variant::Normal, true);
    // The registry needs no second null check: a drop exists only if the registry was there to
    // spawn it.
    if (SpawnGenerator* generator = registry->currentGenerator.Get()) generator->AddEntityToSpawnedList(drop);
    return drop;
}

}  // namespace morvex
