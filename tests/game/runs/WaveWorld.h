#pragma once
// Waves on the manual clock: the spawn world (SpawnWorld) with wave rules on
// the generator, pooled monster templates published in the catalogue under
// their variant ids, and a pooled spawn orb.

#include <functional>
#include <string>

#include "engine/core/Curve.h"
#include "game/actors/EntityVariantsList.h"
#include "game/actors/Orb.h"
#include "game/base/Recyclable.h"
#include "game/runs/GeneratorRules.h"
#include "tests/game/actors/SpawnWorld.h"
#include "tests/game/runs/TestVariants.h"

namespace morvex::test {

struct WaveWorld : SpawnWorld {
    GeneratorRules* rules = MakeRules();

    GeneratorRules* MakeRules() {
        generator->plays = true;
        auto* r = world.CreateObject("Rules")->AddComponent<GeneratorRules>();
        r->totalWaves = 10;
        r->waveDuration = 20;
        r->minTimescale = r->maxTimescale = 1;
        spawns->currentGenerator = nullptr;
        spawns->SetCurrentGenerator(generator);
        generator->SetRules(r);
        return r;
    }

    // A pooled monster published in the catalogue as variant `id`.
    RecyclableEntity* Variant(int id, const std::string& name, const std::function<void(Entity&)>& setup = {}) {
        RecyclableEntity* prefab = Monster(name, setup);
        Entity* e = prefab->GetObject()->GetComponent<Entity>();
        EntityVariant::VariantModel model;
        model.name = name;
        model.id = id;
        model.entity = e;
        model.prefab = e;
        EntityVariantsList::entityVariants.push_back(model);
        return prefab;
    }

    // A mob group of the given rows (variant id, point class) at difficulty `level`.
    RunMobs::Parameter& Group(int id, std::vector<std::pair<int, SpawnPoint::Type>> rows, float level = 1,
                              RunMobs::Randomization order = RunMobs::Randomization::Linear) {
        return rules->mobs.Add(MobGroup(id, rows, level, order));
    }
    // A wave factor for every group, at `factor` all through the wave.
    RunWaves::Parameter& Factor(float factor = 1, bool clamped = true) {
        RunWaves::Parameter p;
        p.difficultyFactor = engine::AnimationCurve::Constant(0, 1, factor);
        p.clampedDifficulty = clamped;
        return rules->waves.Add(p);
    }

    // A pooled spawn orb for the registry.
    engine::Object* Orbs() {
        engine::Object* orb = world.CreateObject("SpawnOrb");
        orb->SetActive(false);
        orb->AddComponent<Recyclable>()->recyclerBinInstancesToPreallocate = 4;
        orb->AddComponent<Orb>();
        spawns->spawnOrbPrefab = orb;
        return orb;
    }

    // One event due at `at` on that kind of point.
    static SpawnEvent Event(int variantId, float at, SpawnPoint::Type type = SpawnPoint::Type::Middle, float difficulty = 1) {
        SpawnEvent e;
        e.Set(variantId, type, SpawnPoint::Side::Any, at, 2, difficulty, nullptr);
        return e;
    }

    // The wave the run's flow plays: init, plan, start.
    void PlayWave(int wave) {
        spawns->InitNextWave(wave);
        spawns->PrepareWave(false);
        spawns->StartWave(false);
    }
};

}  // namespace morvex::test
