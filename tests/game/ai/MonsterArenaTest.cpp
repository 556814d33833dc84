// Monsters of the shipped templates, planning with their own nodes on the
// plains' graph against a scripted stand-in of the player for a minute of
// game time: they find him, reach him and attack (he is hurt); no goal they
// give up on stays given up; at the end every one goes back to its pool,
// with what they summoned and shot.

#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include <glm/geometric.hpp>
#include <gtest/gtest.h>

#include "engine/content/Resources.h"
#include "engine/content/SceneLoading.h"
#include "engine/core/Object.h"
#include "engine/core/Time.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/Rigidbody.h"
#include "game/actors/EntityVariant.h"
#include "game/actors/HitBox.h"
#include "game/actors/Skill.h"
#include "game/ai/EntityController.h"
#include "game/ai/EntityPlanner.h"
#include "game/ai/NavMap.h"
#include "game/ai/NavPoint.h"
#include "game/ai/PlannerGoal.h"
#include "game/ai/PlannerNode.h"
#include "game/base/Recycler.h"
#include "game/core/RecyclableEntity.h"
#include "game/runs/SpawnGenerator.h"
#include "game/runs/SpawnManager.h"
#include "tests/game/actors/EntityWorld.h"

namespace morvex::test {
namespace {

using Variant = EntityVariant::Variant;

// One monster of the roster and what the minute must show of it.
struct Entry {
    const char* name;
    Variant variant;
    const char* start;  // waypoint
    float reach;        // how close it must come to him; 0: it keeps away (a summoner)
};

struct Fighter {
    Entry entry;
    Entity* entity = nullptr;
    morvex::EntityController* driver = nullptr;
    int skillStarts = 0;
    bool foundHero = false;
    bool suicide = false;  // the Bomber's attack is its fuse, lit by an animation
    float closest = 1e9f;
    std::map<const PlannerGoal*, double> lastFailed, lastChosen;  // game time
};

// The stand-in's hit box, where monsters' impacts find him.
void GiveHitBox(engine::World& world, Entity* hero) {
    engine::Object* o = world.CreateChild(*hero->GetObject(), "HitBox");
    o->tag = HitBox::tagName;
    o->GetTransform().SetLocalPosition({0, 0.45f, 0});
    o->AddComponent<engine::Rigidbody2D>()->SetBodyType(engine::BodyType::Kinematic);
    auto* circle = o->AddComponent<engine::CircleCollider2D>();
    circle->SetTrigger(true);
    circle->SetRadius(0.4f);
    auto* box = o->AddComponent<HitBox>();
    box->entity = hero;
    hero->hitbox = box;
}

// Goals the driver holds as failed, and the goal it plans for when that one
// is not. A goal its planner no longer lists (a Creeper made a Swarmer plans
// with the Swarmer's) is no longer watched.
void WatchGoals(Fighter& f, double now) {
    const auto& goals = *f.entity->GetObject()->GetComponent<EntityPlanner>()->goals;
    std::erase_if(f.lastFailed, [&](const auto& entry) {
        return std::none_of(goals.begin(), goals.end(), [&](const auto& g) { return g.Get() == entry.first; });
    });
    const auto& failed = f.driver->FailedGoals();
    auto isFailed = [&](const PlannerGoal* g) {
        for (const auto& r : failed)
            if (r.Get() == g) return true;
        return false;
    };
    for (const auto& r : failed)
        if (r) f.lastFailed[r.Get()] = now;
    if (const PlannerGoal* g = f.driver->currentGoal.Get(); g && !isFailed(g)) f.lastChosen[g] = now;
}

TEST(MonsterArena, MonstersFindReachAndAttackAScriptedPlayerThenGoBackToTheirPools) {
    EntityWorld w;
    ASSERT_NE(engine::SceneLoading::LoadFileNow("Level1", "scenes/Level1.json"), nullptr);
    NavMap* map = w.world.FindObjectsOfType<NavMap>().front();
    auto waypoint = [&](const std::string& name) -> NavPoint* {
        for (const auto& p : map->waypoints)
            if (p && p->GetObject()->name == name) return p.Get();
        return nullptr;
    };
    // The summoners call their Creepers through the wave generator of the level.
    auto generators = w.world.FindObjectsOfType<SpawnGenerator>();
    ASSERT_EQ(generators.size(), 1u);
    auto* registry = w.world.CreateObject("Spawns")->AddComponent<SpawnManager>();
    registry->enemiesTags = {"Enemy"};
    registry->currentGenerator = generators.front();

    // The stand-in: hard to kill, standing on a waypoint and moving to
    // another every 15 s.
    Entity* hero = w.Make("Hero", false, "Player");
    auto* heroHealth = hero->GetObject()->GetComponent<HealthManager>();
    heroHealth->baseMax = 1e6f;
    heroHealth->amount = 1e6f;
    GiveHitBox(w.world, hero);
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

    const Entry roster[] = {
        {"Creeper", Variant::Normal, "FarLeft", 1.5f},
        {"Creeper", Variant::Normal, "FarRight", 1.5f},
        {"Creeper", Variant::Normal, "MiddleRight", 1.5f},
        {"Spitter", Variant::Normal, "FarLeft", 1.5f},
        {"Jumper", Variant::Normal, "FarRight", 1.5f},
        {"Bomber", Variant::Normal, "MiddleLeft", 1.5f},
        {"Warper", Variant::Normal, "FarRight", 1.5f},
        {"Rozide", Variant::Normal, "FarLeft", 5.5f},
        {"Rozoze", Variant::Normal, "FarRight", 5.5f},
        {"Veruvi", Variant::Normal, "MiddleLeft", 0},
        {"Veruvi", Variant::Variant1, "FarLeft", 0},
        {"Veruvi", Variant::Variant2, "MiddleRight", 2},
        {"Veruvi", Variant::Variant3, "FarRight", 2.5f},
    };
    std::vector<Fighter> fighters;
    for (const Entry& entry : roster) {
        Fighter f;
        f.entry = entry;
        const std::string path = std::string("entities/monsters/") + entry.name;
        NavPoint* at = waypoint(entry.start);
        ASSERT_NE(at, nullptr) << entry.start;
        f.entity = w.SpawnShipped(path, at->Position());
        ASSERT_NE(f.entity, nullptr) << path;
        if (entry.variant != Variant::Normal) {
            ASSERT_NE(f.entity->variant.Get(), nullptr) << path;
            f.entity->variant->ApplyVariant(entry.variant, true);
        }
        engine::Object* o = f.entity->GetObject();
        f.entity->mover->SetMap(map);
        f.entity->mover->SetCurrentWaypoint(at);
        f.driver = o->GetComponent<morvex::EntityController>();
        ASSERT_NE(f.driver, nullptr) << path << " has a driver";
        EXPECT_FALSE(f.driver->IsEnabled()) << path << " waits for its spawn point";
        f.driver->SetEnabled(true);  // as a spawn point leaves it
        fighters.push_back(f);
    }
    for (Fighter& f : fighters)
        for (Skill* s : f.entity->GetObject()->GetComponentsInChildren<Skill>())
            s->onStartEvent.Add(nullptr, "arena", [&f](Skill*) { ++f.skillStarts; });

    const int frames = 60 * 60;
    float lowestHealth = heroHealth->amount;
    for (int frame = 0; frame < frames; ++frame) {
        if (frame > 0 && frame % (15 * 60) == 0) station(frame / (15 * 60));
        w.sw.w.Step(1.0 / 60);
        lowestHealth = std::min(lowestHealth, heroHealth->amount);
        const double now = engine::Time::GameTime();
        for (Fighter& f : fighters) {
            if (!f.entity->GetObject()->ActiveInHierarchy()) {
                f.lastFailed.clear();  // gone: a new life starts afresh
                continue;
            }
            f.foundHero |= f.entity->CurrentTarget() == hero;
            PlannerNode* doing = f.entity->GetObject()->GetComponent<EntityPlanner>()->currentAction.Get();
            f.suicide |= doing && doing->nodeName == "SuicideAttack";
            f.closest = std::min(f.closest, glm::distance(f.entity->GetTransform().Position(), hero->GetTransform().Position()));
            WatchGoals(f, now);
        }
    }
    const double end = engine::Time::GameTime();
    for (const Fighter& f : fighters) {
        SCOPED_TRACE(std::string(f.entry.name) + " variant " + std::to_string(static_cast<int>(f.entry.variant)));
        EXPECT_TRUE(f.foundHero);
        if (f.entry.reach > 0) EXPECT_LT(f.closest, f.entry.reach) << "reached him";
        EXPECT_TRUE(f.skillStarts > 0 || f.suicide) << "attacked";
        // A goal given up on yields its turn, then is planned for again. Not
        // for a monster that blinked onto the rotating point: whoever lands
        // there circles, and its move waits there for good.
        const NavPoint* at = f.entity->mover->CurrentWaypoint();
        if (at && at->circularMovement) continue;
        for (const auto& [goal, failed] : f.lastFailed) {
            if (failed > end - 3) continue;
            auto chosen = f.lastChosen.find(goal);
            EXPECT_TRUE(chosen != f.lastChosen.end() && chosen->second > failed)
                << goal->nodeName << " given up at " << failed << " s and never planned for again";
        }
    }
    EXPECT_LT(lowestHealth, 1e6f) << "he was hurt";

    // Everyone goes, the summoned and the bullets too, as at a wave's end.
    for (Entity* e : w.world.FindObjectsOfType<Entity>())
        if (e != hero) e->Despawn(true);
    w.sw.w.StepSeconds(15);
    for (const Fighter& f : fighters) EXPECT_FALSE(f.entity->GetObject()->ActiveSelf()) << f.entry.name << " back in its pool";
    Recycler* pool = Recycler::Instance();
    ASSERT_NE(pool, nullptr);
    EXPECT_EQ(pool->spawns->Count(), 0) << "copies still out of their bins";
    for (const auto& [name, group] : pool->spawnGroups) EXPECT_EQ(group->Count(), 0) << name;
}

}  // namespace
}  // namespace morvex::test
