#pragma once
// Spawning through the wave generator on the manual clock: a skill world
// (SkillWorld) with the spawn registry, a generator listing the "Enemy" wave,
// pooled monster templates and spawn points on waypoints of the map.

#include <functional>
#include <string>
#include <vector>

#include "game/actors/EntitySpawn.h"
#include "game/ai/NavPoint.h"
#include "game/core/RecyclableEntity.h"
#include "game/runs/SpawnGenerator.h"
#include "game/runs/SpawnManager.h"
#include "game/runs/SpawnPoint.h"
#include "tests/game/actors/SkillWorld.h"

namespace morvex::test {

// Counts the planned spawns asked for; with `plays` they are also spawned.
struct PlannedSpawns : SpawnGenerator {
    struct Ask {
        double at;
        float spawnDuration, shift;
        engine::Vector3 orbStart;
    };
    std::vector<Ask> asks;
    bool plays = false;
    void SpawnNextEntity(float spawnDuration, float shift, engine::Vector3 orbStart) override {
        asks.push_back({engine::Time::GameTime(), spawnDuration, shift, orbStart});
        if (plays) SpawnGenerator::SpawnNextEntity(spawnDuration, shift, orbStart);
    }
};

struct SpawnWorld : SkillWorld {
    SpawnManager* spawns = world.CreateObject("Spawns")->AddComponent<SpawnManager>();
    PlannedSpawns* generator = MakeGenerator();

    PlannedSpawns* MakeGenerator() {
        auto* g = world.CreateObject("Generator")->AddComponent<PlannedSpawns>();
        g->tags = {"Enemy"};
        spawns->currentGenerator = g;
        return g;
    }
    // A pooled monster template; `setup` adjusts its entity.
    RecyclableEntity* Monster(const std::string& name, const std::function<void(Entity&)>& setup = {}) {
        Entity* e = Make(name, false);
        if (setup) setup(*e);
        auto* pooled = e->GetObject()->AddComponent<RecyclableEntity>();
        pooled->recyclerBinInstancesToPreallocate = 4;
        return pooled;
    }
    // A spawn point of that kind on a new waypoint of the map at `at`.
    SpawnPoint* Point(const std::string& name, SpawnPoint::Type type, SpawnPoint::Side side, engine::Vector3 at = {0, 0, 0}) {
        engine::Object* w = world.CreateChild(*Map()->GetObject(), name + " waypoint");
        w->GetTransform().SetPosition(at);
        auto* waypoint = w->AddComponent<NavPoint>();
        waypoint->map = Map();
        auto* p = world.CreateObject(name)->AddComponent<SpawnPoint>();
        p->type = type;
        p->side = side;
        p->waypoint = waypoint;
        generator->spawnPoints.emplace_back(p);
        generator->ListenToSpawnPoints();
        return p;
    }
    static EntitySpawn Record(RecyclableEntity* prefab, const std::string& reference, float spawnDuration = 0) {
        EntitySpawn s(prefab, EntitySpawn::Variant::Normal);
        s.reference = reference;
        s.spawnDuration = spawnDuration;
        return s;
    }
};

}  // namespace morvex::test
