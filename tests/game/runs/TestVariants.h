#pragma once
// What wave tests, the planning's fuzz target and its benchmark build rules
// from: a bare entity template published in the catalogue as variant `id`
// (what the planning rates: difficulty, despawn delay, mover speed), and a
// mob group of rows at one difficulty level all through the run.

#include <string>
#include <utility>
#include <vector>

#include "engine/core/Curve.h"
#include "game/runs/RunMobs.h"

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

// Rows of (variant id, point class); row ids id * 100 + 1, + 2, ...
inline RunMobs::Parameter MobGroup(int id, const std::vector<std::pair<int, SpawnPoint::Type>>& rows, float level = 1,
                                   RunMobs::Randomization order = RunMobs::Randomization::Linear, bool fillers = false) {
    RunMobs::Parameter g;
    g.id = id;
    g.name = "Group " + std::to_string(id);
    g.maxDifficulty = 10;
    g.difficulty = engine::AnimationCurve::Constant(0, 100, level / 10);
    g.randomization = order;
    int row = 1;
    for (auto [variantId, type] : rows) {
        RunMobs::VariantParameter v;
        v.id = id * 100 + row++;
        v.variantId = variantId;
        v.spawnPointType = type;
        v.filler = fillers;
        g.variants.push_back(v);
    }
    g.OnAfterDeserialize();
    return g;
}

}  // namespace morvex::test
