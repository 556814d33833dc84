/*
 * Describes what to spawn, a pooled prefab plus a variant, and finds the entity model behind that
 * pair. The model is either found at construction from an entity or looked up by GetEntity on
 * first use and kept. Equals answers whether a living entity came from the same prefab in the same
 * variant.
 */
#include "game/actors/EntitySpawn.h"

#include "engine/core/Object.h"
#include "game/actors/Entity.h"
#include "game/core/RecyclableEntity.h"

namespace morvex {

namespace {

Entity* EntityOf(const EntityVariant::VariantModel* model) { return model ? model->entity.Get() : nullptr; }

}  // namespace

void EntitySpawn::Describe(engine::RecordBuilder<EntitySpawn>& r) {
    r.Field("reference", &EntitySpawn::reference);
    r.Field("spawnDuration", &EntitySpawn::spawnDuration);
    r.Field("entityPrefab", &EntitySpawn::entityPrefab);
    r.Field("model", &EntitySpawn::model);
    r.Field("variant", &EntitySpawn::variant);
    r.Field("startAngle", &EntitySpawn::startAngle);
    r.Field("startRadius", &EntitySpawn::startRadius);
}

// A null entity leaves prefab and model empty but keeps the numbers. Without an EntityVariant the
// model stays empty too.
EntitySpawn::EntitySpawn(Entity* entity, Variant variant, float spawnDuration, float startAngle, float startRadius)
    : spawnDuration(spawnDuration), variant(variant), startAngle(startAngle), startRadius(startRadius) {
    if (!entity) return;
    entityPrefab = entity->GetObject()->GetComponent<RecyclableEntity>();
    if (auto* variants = entity->GetObject()->GetComponent<EntityVariant>()) model = EntityOf(variants->GetModel(variant));
}

EntitySpawn::EntitySpawn(RecyclableEntity* prefab, Variant variant) : entityPrefab(prefab), variant(variant) {}

// Null when the prefab is missing or carries no EntityVariant.
const EntityVariant::VariantModel* EntitySpawn::GetModel() const {
    const RecyclableEntity* prefab = entityPrefab.Get();
    auto* variants = prefab ? prefab->GetObject()->GetComponent<EntityVariant>() : nullptr;
    return variants ? variants->GetModel(variant) : nullptr;
}

Entity* EntitySpawn::GetEntity() {
    // A failed lookup is tried again on the next call. A model once found stays, even if variant
    // is changed afterwards.
    if (!model) model = EntityOf(GetModel());
    return model.Get();
}

bool EntitySpawn::Equals(Entity* target) const {
    const RecyclableEntity* prefab = entityPrefab.Get();
    if (!prefab || !target) return false;
    // Spawned copies are separate objects, so they are compared by the id of their prefab, not by
    // pointer.
    auto* pooled = target->GetObject()->GetComponent<Recyclable>();
    if (!pooled || pooled->PrefabInstanceID() != prefab->PrefabInstanceID()) return false;
    auto* variants = target->GetObject()->GetComponent<EntityVariant>();
    // An entity without variants counts as Normal, so it matches a Normal spawn and no other.
    if (!variants) return variant == Variant::Normal;
    return variants->currentVariant == variant;
}

}  // namespace morvex
