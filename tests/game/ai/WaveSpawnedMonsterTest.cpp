// Monsters as a wave brings them: the plains' wave generator spawns each
// shipped monster on one of its points and resets it, which interrupts
// whatever its driver had planned at enable. The end of the spawn clip
// idles the monster and so hands it back to its driver: it finds the
// scripted stand-in of the player, and a Creeper reaches and hurts him.

#include <algorithm>
#include <string>

#include <glm/geometric.hpp>
#include <gtest/gtest.h>

#include "engine/content/Resources.h"
#include "engine/content/SceneLoading.h"
#include "engine/core/Object.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/Rigidbody.h"
#include "game/actors/EntitySpawn.h"
#include "game/actors/HitBox.h"
#include "game/ai/EntityController.h"
#include "game/ai/NavMap.h"
#include "game/ai/NavPoint.h"
#include "game/core/RecyclableEntity.h"
#include "game/runs/SpawnGenerator.h"
#include "game/runs/SpawnManager.h"
#include "tests/game/actors/EntityWorld.h"

namespace morvex::test {
namespace {

struct Plains {
    EntityWorld w;
    NavMap* map = nullptr;
    SpawnGenerator* generator = nullptr;
    Entity* hero = nullptr;
    HealthManager* heroHealth = nullptr;

    Plains() {
        EXPECT_NE(engine::SceneLoading::LoadFileNow("Level1", "scenes/Level1.json"), nullptr);
        map = w.world.FindObjectsOfType<NavMap>().front();
        generator = w.world.FindObjectsOfType<SpawnGenerator>().front();
        auto* registry = w.world.CreateObject("Spawns")->AddComponent<SpawnManager>();
        registry->enemiesTags = {"Enemy"};
        registry->currentGenerator = generator;

        // The stand-in: hard to kill, on the centre waypoint, where the play-test puts the character.
        hero = w.Make("Hero", false, "Player");
        heroHealth = hero->GetObject()->GetComponent<HealthManager>();
        heroHealth->baseMax = 1e6f;
        heroHealth->amount = 1e6f;
        engine::Object* box = w.world.CreateChild(*hero->GetObject(), "HitBox");
        box->tag = HitBox::tagName;
        box->GetTransform().SetLocalPosition({0, 0.45f, 0});
        box->AddComponent<engine::Rigidbody2D>()->SetBodyType(engine::BodyType::Kinematic);
        auto* circle = box->AddComponent<engine::CircleCollider2D>();
        circle->SetTrigger(true);
        circle->SetRadius(0.4f);
        hero->hitbox = box->AddComponent<HitBox>();
        hero->hitbox->entity = hero;
        hero->GetObject()->SetActive(true);
        hero->Reset();
        hero->Spawn();
        hero->mover->SetMap(map);
        hero->mover->TeleportToWaypoint(Waypoint("Center"));
    }

    NavPoint* Waypoint(const std::string& name) const {
        for (const auto& p : map->waypoints)
            if (p && p->GetObject()->name == name) return p.Get();
        return nullptr;
    }

    // Through the generator, without an orb, on the spawn point named `point`.
    Entity* SpawnOn(const std::string& path, const std::string& point) {
        engine::Object* t = engine::Resources::LoadTemplate("entities/monsters/" + path);
        if (!t) return nullptr;
        EntitySpawn spawn(t->GetComponent<RecyclableEntity>(), EntityVariant::Variant::Normal);
        spawn.spawnDuration = 0;
        const size_t before = generator->spawnedEntities.size();
        if (!generator->SpawnEntity(&spawn, SpawnPoint::Type::Any, SpawnPoint::Side::Any, 0, -100, {0, 0, 0}, point))
            return nullptr;
        return generator->spawnedEntities.size() > before ? generator->spawnedEntities.back().Get() : nullptr;
    }
};

TEST(WaveSpawnedMonster, EveryShippedMonsterFindsThePlayerOnceItsSpawnClipEnds) {
    struct Case {
        const char* name;
        const char* point;
    };
    constexpr Case kCases[] = {
        {"Creeper", "Middle left"}, {"Warper", "Middle right"}, {"Spitter", "Far left"}, {"Jumper", "Far right"},
        {"Bomber", "Near left"},    {"Veruvi", "Middle left"},  {"Rozide", "Far left"},  {"Rozoze", "Far right"},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        Plains plains;
        Entity* monster = plains.SpawnOn(c.name, c.point);
        ASSERT_NE(monster, nullptr);
        auto* driver = monster->GetObject()->GetComponent<morvex::EntityController>();
        ASSERT_NE(driver, nullptr);
        ASSERT_TRUE(driver->IsEnabled()) << "its spawn point turned its driver on";
        EXPECT_FALSE(driver->calculatePlan) << "the reset after the spawn took the first planning away";
        bool found = false;
        for (int frame = 0; frame < 3 * 64 && !found; ++frame) {
            plains.w.Step();
            found = monster->CurrentTarget() == plains.hero;
        }
        EXPECT_TRUE(found) << "no target 3 s after coming out";
    }
}

TEST(WaveSpawnedMonster, ACreeperFromTheWaveReachesAndHurtsThePlayer) {
    Plains plains;
    Entity* creeper = plains.SpawnOn("Creeper", "Middle right");
    ASSERT_NE(creeper, nullptr);
    float closest = 1e9f;
    const float full = plains.heroHealth->amount;
    int hurtAt = -1;
    for (int frame = 0; frame < 10 * 64 && hurtAt < 0; ++frame) {
        plains.w.Step();
        closest = std::min(closest, glm::distance(creeper->GetTransform().Position(), plains.hero->GetTransform().Position()));
        if (plains.heroHealth->amount < full) hurtAt = frame;
    }
    EXPECT_LT(closest, 1.f) << "it came within its melee range";
    EXPECT_GE(hurtAt, 0) << "it hit him within 10 s";
}

}  // namespace
}  // namespace morvex::test
