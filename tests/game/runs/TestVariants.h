#pragma once
// A bare entity template published in the catalogue as variant `id`: what
// the wave planning rates (its difficulty, despawn delay and mover speed).
// For the planning's fuzz target and benchmark, which need no pool.

#include <string>

#include "engine/core/World.h"
#include "game/actors/Entity.h"
#include "game/actors/EntityVariantsList.h"
#include "game/ai/NavMover.h"

namespace morvex::test {

inline Entity* PublishTestVariant(engine::World& world, int id, float speed, float despawnAfterDelay) {
    engine::Object* o = world.CreateObject("Variant " + std::to_string(id));
    o->SetActive(false);
    o->AddComponent<NavMover>()->baseSpeed = speed;
    auto* e = o->AddComponent<Entity>();
    e->despawnAfterDelay = despawnAfterDelay;
    EntityVariant::VariantModel model;
    model.id = id;
    model.entity = e;
    model.prefab = e;
    EntityVariantsList::entityVariants.push_back(model);
    return e;
}

}  // namespace morvex::test
