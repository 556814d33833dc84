#pragma once
// EntitySpawn: what a spawner is told to spawn: a pooled entity template, the
// variant to apply to the copy, how long the spawn takes and where on the
// spawn point's waypoint it starts. The spawn point raises onSpawn with the
// record's reference after a successful spawn (cutscenes group what they
// spawned by it).

#include <string>

#include "engine/core/Event.h"
#include "engine/core/Fields.h"
#include "engine/core/Ref.h"
#include "game/actors/EntityVariant.h"

namespace morvex {

class Entity;
class RecyclableEntity;

struct EntitySpawn {
    using Variant = EntityVariant::Variant;

    std::string reference = "Spawn";
    float spawnDuration = -1;  // -1: not decided (the wave generator derives it)
    engine::Ref<RecyclableEntity> entityPrefab;
    engine::Ref<Entity> model;  // the variant's template entity, resolved lazily
    Variant variant = Variant::Normal;
    float startAngle = -1;   // -1: unset
    float startRadius = -1;  // -1: unset
    engine::Event<std::string, Entity*> onSpawn;

    EntitySpawn() = default;
    // The entity's pooled template and the model of that variant.
    EntitySpawn(Entity* entity, Variant variant, float spawnDuration, float startAngle, float startRadius);
    EntitySpawn(RecyclableEntity* prefab, Variant variant);

    // The template's model of the variant; null without an EntityVariant.
    const EntityVariant::VariantModel* GetModel() const;
    // `model`, resolved from GetModel() the first time.
    Entity* GetEntity();
    // Whether the target is a copy of this template in this variant (an
    // entity without variants only matches Normal).
    bool Equals(Entity* target) const;

    static void Describe(engine::RecordBuilder<EntitySpawn>& r);
};

}  // namespace morvex
