// Monsters as a wave brings them: the plains' wave generator spawns each
// shipped monster on one of its points and resets it, which interrupts
// whatever its driver had planned at enable. The end of the spawn clip
// idles the monster and so hands it back to its driver: it finds the
// scripted stand-in of the player, and a Creeper reaches and hurts him.

#include <algorithm>
#include <fstream>
#include <functional>
#include <string>

#include <glm/geometric.hpp>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "engine/anim/Animator.h"
#include "engine/content/Content.h"
#include "engine/content/Resources.h"
#include "engine/content/SceneLoading.h"
#include "engine/core/Object.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/Rigidbody.h"
#include "game/actors/BlinkSkill.h"
#include "game/actors/EntitySpawn.h"
#include "game/actors/EntityVariantsList.h"
#include "game/actors/HitBox.h"
#include "game/actors/Skill.h"
#include "game/ai/EntityController.h"
#include "game/ai/EntityPlanner.h"
#include "game/ai/PlannerNode.h"
#include "game/ai/NavMap.h"
#include "game/ai/NavPoint.h"
#include "game/core/RecyclableEntity.h"
#include "game/runs/SpawnEvent.h"
#include "game/runs/SpawnGenerator.h"
#include "game/runs/SpawnManager.h"
#include "tests/game/actors/EntityWorld.h"

namespace morvex::test {
namespace {

// Loads the real Level1 scene into an EntityWorld and puts a scripted player on its "Center"
// waypoint. Tests add monsters with SpawnRow or SpawnOn and then step `w`. Each Plains loads its
// own scene, so a test that loops over monsters builds one per case to start from an unhurt player
// and no earlier monsters.
struct Plains {
    EntityWorld w;
    NavMap* map = nullptr;
    SpawnGenerator* generator = nullptr;
    Entity* hero = nullptr;
    HealthManager* heroHealth = nullptr;

    Plains() {
        // The load has to come before the two lookups below, because both take front() and so rely
        // on the scene holding at least one NavMap and one SpawnGenerator.
        EXPECT_NE(engine::SceneLoading::LoadFileNow("Level1", "scenes/Level1.json"), nullptr);
        map = w.world.FindObjectsOfType<NavMap>().front();
        generator = w.world.FindObjectsOfType<SpawnGenerator>().front();
        auto* registry = w.world.CreateObject("Spawns")->AddComponent<SpawnManager>();
        registry->enemiesTags = {"Enemy"};
        registry->currentGenerator = generator;

        // The stand-in: hard to kill, on the centre waypoint, where the play-test puts the character.
        hero = w.Make("Hero", false, "Player");
        heroHealth = hero->GetObject()->GetComponent<HealthManager>();
        // A float near 1e6 moves in steps of 0.0625, so a hit of under about 0.03 would round away
        // and leave the amount unchanged. Tests that compare the amount with its starting value
        // depend on larger hits than that.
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
        // Activation waits until the hit box has its tag, body, trigger and entity link, so
        // nothing that runs on activation meets a half-built player.
        hero->GetObject()->SetActive(true);
        hero->Reset();
        hero->Spawn();
        // The map is joined before the teleport because the waypoint is one of that map's, and a
        // mover without a map holds no waypoint.
        hero->mover->SetMap(map);
        hero->mover->TeleportToWaypoint(Waypoint("Center"));
    }

    NavPoint* Waypoint(const std::string& name) const {
        // The match is on the exact object name and the first hit wins. Empty references are
        // skipped, and an unknown name gives nullptr.
        for (const auto& p : map->waypoints)
            if (p && p->GetObject()->name == name) return p.Get();
        return nullptr;
    }

    // The Game scene's catalogue of monsters, published.
    void PublishCatalogue() {
        engine::Object* o = w.world.CreateObject("EntityVariantsList");
        // The list is filled while its object is inactive, so the component is first enabled with
        // every loaded template in it. A template that fails to load is left out silently and
        // shows up later as a nullptr from SpawnRow. The six templates have to cover all eleven
        // variant ids in kKinds.
        o->SetActive(false);
        auto* catalogue = o->AddComponent<EntityVariantsList>();
        for (const char* name : {"Creeper", "Warper", "Jumper", "Spitter", "Veruvi", "Bomber"})
            if (engine::Object* t = engine::Resources::LoadTemplate(std::string("entities/monsters/") + name))
                catalogue->_entities.push_back(t->GetComponent<Entity>());
        o->SetActive(true);
    }

    // As the generator spawns a planned event of that row, without an orb.
    Entity* SpawnRow(int variantId, SpawnPoint::Type type) {
        SpawnEvent event;
        event.variantId = variantId;
        event.spawnPointType = type;
        EntitySpawn spawn = SpawnGenerator::GetEntitySpawn(event);
        if (!spawn.entityPrefab) return nullptr;
        // The zero duration makes the spawn take no time of its own, so the callers' frame limits
        // measure the monster's behaviour.
        spawn.spawnDuration = 0;
        // The size is compared before and after because back() alone could return a monster from
        // an earlier spawn. A call that reports success without adding an entry therefore gives
        // nullptr.
        const size_t before = generator->spawnedEntities.size();
        if (!generator->SpawnEntity(&spawn, type, SpawnPoint::Side::Any, 0, -100, {0, 0, 0}, "")) return nullptr;
        return generator->spawnedEntities.size() > before ? generator->spawnedEntities.back().Get() : nullptr;
    }

    // Through the generator, without an orb, on the spawn point named `point`.
    Entity* SpawnOn(const std::string& path, const std::string& point) {
        engine::Object* t = engine::Resources::LoadTemplate("entities/monsters/" + path);
        if (!t) return nullptr;
        // The spawn is built straight from the template, so this path needs no PublishCatalogue,
        // unlike SpawnRow, which resolves a variant id. Type and side are both Any below, which
        // leaves the point's name to make the choice.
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
        // This has to be read before the first Step, since later frames may ask for a plan again.
        // It pins down the starting state: the driver is on but has no planning pending, so the
        // target found below must come from the hand-back after the spawn clip.
        EXPECT_FALSE(driver->calculatePlan) << "the reset after the spawn took the first planning away";
        bool found = false;
        // Time is counted at 64 frames to the second, so 3 * 64 = 192 frames are the 3 s of the
        // message. The loop stops at the first frame that has the target, because a later frame
        // might lose it again.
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
    // Taken after the spawn and before any step, so that whatever the player loses while the
    // frames run counts as the creeper's doing.
    const float full = plains.heroHealth->amount;
    int hurtAt = -1;
    for (int frame = 0; frame < 10 * 64 && hurtAt < 0; ++frame) {
        plains.w.Step();
        // The distance is between the two transforms, not the edges of their colliders. The
        // smallest value is kept because the creeper may step back after coming close, and the
        // loop ends on the first hit.
        closest = std::min(closest, glm::distance(creeper->GetTransform().Position(), plains.hero->GetTransform().Position()));
        if (plains.heroHealth->amount < full) hurtAt = frame;
    }
    EXPECT_LT(closest, 1.f) << "it came within its melee range";
    EXPECT_GE(hurtAt, 0) << "it hit him within 10 s";
}

// Whether a wave row of the plains' rules (the tables whose phases play
// "Level1") names the variant on that type of point.
bool PlainsRowNames(int variantId, const char* type) {
    for (const char* rules : {"700101", "700102", "700201", "700301"}) {
        std::ifstream in(engine::Content::Root() / "tables/rules" / (std::string(rules) + ".json"));
        // With exceptions turned off, a file that is absent or malformed parses to a discarded
        // value, which is neither object nor structured. The walk then finds nothing in it, and
        // the search goes on with the next table.
        const nlohmann::json j = nlohmann::json::parse(in, nullptr, false);
        bool found = false;
        // The lambda calls itself, which it can only do through a named std::function captured by
        // reference; `auto` would not compile here.
        std::function<void(const nlohmann::json&)> walk = [&](const nlohmann::json& v) {
            // Both keys must sit in the same object, so an id in one row and a point type in
            // another do not count. is_object() is tested first because value() throws on anything
            // else. The defaults 0 and "" cover objects that lack the keys.
            if (v.is_object() && v.value("variantId", 0) == variantId && v.value("spawnPointType", "") == type) found = true;
            if (v.is_structured())
                for (const auto& child : v) walk(child);
        };
        walk(j);
        if (found) return true;
    }
    return false;
}

// One row of the plains. The point type is held twice, as the enum the generator takes and as the
// text the JSON tables use, and the two must agree. `name` is also the codeName expected of the
// spawned monster.
struct Kind {
    const char* name;
    int variantId;
    SpawnPoint::Type type;
    const char* typeName;
};

constexpr Kind kKinds[] = {
    {"Creeper", 1100100, SpawnPoint::Type::Middle, "Middle"},
    {"Swarmer", 1100101, SpawnPoint::Type::Near, "Near"},
    {"Warper", 1100200, SpawnPoint::Type::Middle, "Middle"},
    {"Jumper", 1100300, SpawnPoint::Type::Far, "Far"},
    {"OverJumper", 1100301, SpawnPoint::Type::Rotating, "Rotating"},
    {"Spitter", 1100400, SpawnPoint::Type::Far, "Far"},
    {"Constrainer", 1100401, SpawnPoint::Type::Far, "Far"},
    {"Bomber", 1100500, SpawnPoint::Type::Near, "Near"},
    {"Illusionnist", 1100601, SpawnPoint::Type::Middle, "Middle"},
    {"Controller", 1100602, SpawnPoint::Type::Far, "Far"},
    {"VoidMonger", 1100603, SpawnPoint::Type::Middle, "Middle"},
};

// Follows one monster through a whole life: plan, attack, death, despawn clip, deactivation and a
// second spawn. The stages depend on each other, so those that later steps need use ASSERT, while
// the table lookup uses EXPECT and lets the rest run.
TEST(WaveSpawnedMonster, EachKindOfThePlainsRowsPlansAttacksDiesDespawnsAndComesBack) {
    for (const Kind& k : kKinds) {
        SCOPED_TRACE(k.name);
        EXPECT_TRUE(PlainsRowNames(k.variantId, k.typeName)) << "a wave row of the plains brings it";
        Plains plains;
        plains.PublishCatalogue();
        Entity* monster = plains.SpawnRow(k.variantId, k.type);
        ASSERT_NE(monster, nullptr) << "the row's variant is in the catalogue";
        EXPECT_EQ(monster->codeName, k.name);
        auto* driver = monster->GetObject()->GetComponent<morvex::EntityController>();
        auto* planner = monster->GetObject()->GetComponent<EntityPlanner>();
        ASSERT_TRUE(driver && planner);
        int starts = 0;
        // Child objects are searched too, and every skill found feeds the same counter, so any
        // skill that starts counts as an attack.
        for (Skill* s : monster->GetObject()->GetComponentsInChildren<Skill>())
            s->onStartEvent.Add(nullptr, "row test", [&starts](Skill*) { ++starts; });
        bool planned = false, attacked = false;
        for (int frame = 0; frame < 30 * 64 && !attacked; ++frame) {
            plains.w.Step();
            // The flag is accumulated because the driver may already have dropped its goal by the
            // frame in which the attack is seen.
            planned |= driver->currentGoal.Get() != nullptr;
            PlannerNode* doing = planner->currentAction.Get();
            // An attack is recognised in three ways, since not every kind need start a Skill: a
            // skill start, the SuicideAttack action being current, or the monster being dead, as a
            // suicide may finish within a single step.
            attacked = starts > 0 || (doing && doing->nodeName == "SuicideAttack") || monster->IsDead();
        }
        EXPECT_TRUE(planned);
        EXPECT_TRUE(attacked) << "no attack within 30 s";
        if (!monster->IsDead()) monster->GetKilledBy(plains.hero);
        ASSERT_TRUE(monster->IsDead());
        bool despawnPlayed = false;
        int frames = 0;
        engine::Animator* anim = monster->GetObject()->GetComponent<engine::Animator>();
        // Runs for at most 5 * 64 = 320 frames and leaves the frame count behind. A normal despawn
        // must end below 4 * 64 = 256, so a monster that never deactivates fails both the active
        // check and the limit.
        for (; frames < 5 * 64 && monster->GetObject()->ActiveSelf(); ++frames) {
            plains.w.Step();
            // The active state is read again after the step, because that step may have just
            // deactivated the monster and its animator state would no longer mean anything.
            despawnPlayed |= anim && monster->GetObject()->ActiveSelf() && anim->GetCurrentStateInfo(0).name == "Despawn";
        }
        EXPECT_FALSE(monster->GetObject()->ActiveSelf()) << "back in its pool";
        EXPECT_TRUE(despawnPlayed) << "through its despawn";
        EXPECT_LT(frames, 4 * 64) << "well before the safety net";
        EXPECT_FALSE(plains.w.sw.w.log.Contains("was supposed to be despawned"));
        // The result is not compared with the first pointer: a recycled object and a fresh one are
        // both accepted, as long as it is alive, active and of the same kind.
        Entity* again = plains.SpawnRow(k.variantId, k.type);
        ASSERT_NE(again, nullptr);
        EXPECT_FALSE(again->IsDead()) << "a new life";
        EXPECT_TRUE(again->GetObject()->ActiveSelf());
        EXPECT_EQ(again->codeName, k.name);
    }
}

TEST(WaveSpawnedMonster, AnInterruptedBlinkLetsGoOfTheMoverAndTheNextMoveOwnsIt) {
    Plains plains;
    Entity* jumper = plains.SpawnOn("Jumper", "Far right");
    ASSERT_NE(jumper, nullptr);
    plains.w.StepSeconds(1);  // out of its spawn clip, planning
    auto* driver = jumper->GetObject()->GetComponent<morvex::EntityController>();
    auto* planner = jumper->GetObject()->GetComponent<EntityPlanner>();
    PlannerNode* evade = nullptr;
    // Actions are components on the monster and are told apart by nodeName only, so renaming this
    // one in the content leaves `evade` null and stops the test at the ASSERT below.
    for (PlannerNode* n : jumper->GetObject()->GetComponents<PlannerNode>())
        if (n->nodeName == "Evade With Blink") evade = n;
    auto* blink = jumper->GetObject()->GetComponent<BlinkSkill>();
    ASSERT_TRUE(driver && planner && evade && blink);
    // Disabling the driver stops new plans, and ClearPlan drops the one already running. Both are
    // needed, or a leftover action could compete with the evade pushed below.
    driver->SetEnabled(false);  // the planning below is the test's
    planner->ClearPlan();
    plains.w.StepSeconds(blink->coolDown + 0.5);  // its blink ready again, whatever it did on its way out
    ASSERT_TRUE(blink->CanBePerformed());
    planner->PushAction(evade);  // as when it is attacked
    plains.w.Step(2);
    ASSERT_TRUE(blink->isPerforming()) << "blinking";
    // Called in the middle of the blink, with no step before the checks that follow, so the
    // interruption has to stop the skill and give the mover back within this call.
    planner->ClearPlan();  // a new planning
    EXPECT_FALSE(blink->isPerforming()) << "the blink ends with the plan it was in";
    EXPECT_TRUE(jumper->mover->IsEnabled()) << "and lets go of the mover";
    // Measured after the interrupted blink and before the driver returns, so the 0.3 of approach
    // required below can only come from the new plan.
    const float before = glm::distance(jumper->GetTransform().Position(), plains.hero->GetTransform().Position());
    driver->SetEnabled(true);
    plains.w.StepSeconds(1.5);
    EXPECT_LT(glm::distance(jumper->GetTransform().Position(), plains.hero->GetTransform().Position()), before - 0.3f)
        << "the next plan's move takes it towards him";
    EXPECT_FALSE(plains.w.sw.w.log.Contains("not current action"));
}

TEST(WaveSpawnedMonster, AnOverJumperOnTheCirclingPointReachesThePlayerWithinTenSeconds) {
    Plains plains;
    plains.PublishCatalogue();
    Entity* jumper = plains.SpawnRow(1100301, SpawnPoint::Type::Rotating);
    ASSERT_NE(jumper, nullptr);
    // Without this check the test could pass from an ordinary point and prove nothing about
    // leaving a circle.
    NavPoint* at = jumper->mover->CurrentWaypoint();
    ASSERT_TRUE(at && at->circularMovement) << "it starts circling";
    float closest = 1e9f;
    // All 640 frames run without an early exit, and only the nearest approach counts, so the
    // jumper may move away again afterwards.
    for (int frame = 0; frame < 10 * 64; ++frame) {
        plains.w.Step();
        closest = std::min(closest, glm::distance(jumper->GetTransform().Position(), plains.hero->GetTransform().Position()));
    }
    EXPECT_LT(closest, 1.5f) << "it left the circle for him";
}

}  // namespace
}  // namespace morvex::test
