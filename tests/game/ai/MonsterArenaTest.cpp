// Monsters of the shipped templates, planning with their own nodes on the
// plains' graph against a scripted stand-in of the player for a minute of
// game time: they find him, reach him and attack; at the end every one goes
// back to its pool.

#include <map>
#include <string>
#include <vector>

#include <glm/geometric.hpp>
#include <gtest/gtest.h>

#include "engine/content/Resources.h"
#include "engine/content/SceneLoading.h"
#include "engine/core/Object.h"
#include "game/actors/Skill.h"
#include "game/ai/EntityController.h"
#include "game/ai/EntityPlanner.h"
#include "game/ai/NavMap.h"
#include "game/ai/NavPoint.h"
#include "game/ai/PlannerNode.h"
#include "game/base/Recycler.h"
#include "game/core/RecyclableEntity.h"
#include "tests/game/actors/EntityWorld.h"

namespace morvex::test {
namespace {

struct Fighter {
    std::string path;
    Entity* entity = nullptr;
    int skillStarts = 0;
    bool foundHero = false;
    bool suicide = false;  // the Bomber's attack is its fuse, lit by an animation
    float closest = 1e9f;
};

TEST(MonsterArena, MonstersFindReachAndAttackAScriptedPlayerThenGoBackToTheirPools) {
    EntityWorld w;
    ASSERT_NE(engine::SceneLoading::LoadFileNow("Level1", "scenes/Level1.json"), nullptr);
    NavMap* map = w.world.FindObjectsOfType<NavMap>().front();
    auto waypoint = [&](const std::string& name) -> NavPoint* {
        for (const auto& p : map->waypoints)
            if (p && p->GetObject()->name == name) return p.Get();
        return nullptr;
    };

    // The stand-in: hard to kill, standing on a waypoint and moving to
    // another every 15 s.
    Entity* hero = w.Make("Hero", false, "Player");
    auto* heroHealth = hero->GetObject()->GetComponent<HealthManager>();  // no hit box: never hurt
    heroHealth->baseMax = 1e6f;
    heroHealth->amount = 1e6f;
    hero->GetObject()->SetActive(true);
    hero->Reset();
    hero->Spawn();
    hero->mover->SetMap(map);
    const char* stations[] = {"NearLeft", "NearRight", "MiddleLeft", "MiddleRight"};
    auto station = [&](int i) {
        NavPoint* p = waypoint(stations[i % 4]);
        hero->mover->TeleportToWaypoint(p);
    };
    station(0);

    std::vector<Fighter> fighters;
    const char* roster[] = {"Creeper", "Creeper", "Creeper", "Spitter", "Jumper", "Bomber"};
    const char* starts[] = {"FarLeft", "FarRight", "MiddleRight", "FarLeft", "FarRight", "MiddleLeft"};
    for (size_t i = 0; i < std::size(roster); ++i) {
        Fighter f;
        f.path = std::string("entities/monsters/") + roster[i];
        NavPoint* at = waypoint(starts[i]);
        ASSERT_NE(at, nullptr) << starts[i];
        f.entity = w.SpawnShipped(f.path, at->Position());
        ASSERT_NE(f.entity, nullptr) << f.path;
        engine::Object* o = f.entity->GetObject();
        f.entity->mover->SetMap(map);
        f.entity->mover->SetCurrentWaypoint(at);
        auto* driver = o->GetComponent<morvex::EntityController>();
        ASSERT_NE(driver, nullptr) << f.path << " has a driver";
        driver->SetEnabled(true);  // as a spawn point leaves it
        fighters.push_back(f);
    }
    for (Fighter& f : fighters)
        for (Skill* s : f.entity->GetObject()->GetComponentsInChildren<Skill>())
            s->onStartEvent.Add(nullptr, "arena", [&f](Skill*) { ++f.skillStarts; });

    const int frames = 60 * 60;
    for (int frame = 0; frame < frames; ++frame) {
        if (frame > 0 && frame % (15 * 60) == 0) station(frame / (15 * 60));
        w.sw.w.Step(1.0 / 60);
        for (Fighter& f : fighters) {
            if (!f.entity->GetObject()->ActiveInHierarchy()) continue;
            f.foundHero |= f.entity->CurrentTarget() == hero;
            PlannerNode* doing = f.entity->GetObject()->GetComponent<EntityPlanner>()->currentAction.Get();
            f.suicide |= doing && doing->nodeName == "SuicideAttack";
            f.closest = std::min(f.closest, glm::distance(f.entity->GetTransform().Position(), hero->GetTransform().Position()));
        }
    }
    for (const Fighter& f : fighters) {
        SCOPED_TRACE(f.path);
        EXPECT_TRUE(f.foundHero);
        EXPECT_LT(f.closest, 1.5f) << "reached him";
        EXPECT_TRUE(f.skillStarts > 0 || f.suicide) << "attacked";
    }

    for (Fighter& f : fighters)
        if (f.entity->GetObject()->ActiveSelf()) f.entity->DespawnNoDelay();
    w.sw.w.Step(1.0 / 60, 5);
    for (const Fighter& f : fighters) EXPECT_FALSE(f.entity->GetObject()->ActiveSelf()) << f.path << " back in its pool";
}

}  // namespace
}  // namespace morvex::test
