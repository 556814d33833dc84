// A wave of the shipped game on the plains, headless: the real start-up, the
// "Level1" world loaded and made current (its level manager hands its
// generator to the spawn registry of the "Game" scene), a test rules table
// with a Linear group of Creepers and Spitters and a filler group of
// Swarmers, twenty seconds of play, then the wave's end.

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>
#include <string>

#include "engine/core/World.h"
#include "game/actors/Entity.h"
#include "game/ai/NavMover.h"
#include "game/ai/NavPoint.h"
#include "game/base/Recycler.h"
#include "game/core/GameManager.h"
#include "game/runs/GameWorld.h"
#include "game/runs/GeneratorRules.h"
#include "game/runs/SpawnManager.h"
#include "tests/game/runs/TestVariants.h"
#include "tests/support/game/HeadlessGame.h"

namespace morvex {
namespace {

constexpr int kCreeper = 1100100, kSwarmer = 1100101, kSpitter = 1100400;

TEST(PlainsWave, LinearAndFillerGroupsFillAWaveOnThePlainsPoints) {
    engine::test::HeadlessGame game;
    ASSERT_TRUE(game.PressStart());
    game.Step(600);
    GameManager* manager = GameManager::Instance();
    ASSERT_EQ(manager->state(), GameState::Menu);
    // The world object is built by hand here, and its level name is set before LoadLevel, which is
    // given only this object to load from.
    auto* plains = game.w.world.CreateObject("PlainsGahlro")->AddComponent<GameWorld>();
    plains->_levelName = "Level1";
    manager->LoadLevel(plains);
    // Loading spans frames, so the test steps until the world reports itself loaded. The cap of
    // 600 frames turns a load that never finishes into a failed assertion instead of a hang.
    for (int frame = 0; frame < 600 && !plains->IsLoaded(); ++frame) game.Step();
    ASSERT_TRUE(plains->IsLoaded());
    manager->SetCurrentWorld(plains, false);
    SpawnManager* spawns = SpawnManager::Instance();
    SpawnGenerator* generator = spawns->currentGenerator.Get();
    ASSERT_NE(generator, nullptr) << "the plains' level manager hands over its generator";
    ASSERT_EQ(generator->spawnPoints.size(), 7u);

    auto* rules = game.w.world.CreateObject("Rules")->AddComponent<GeneratorRules>();
    rules->totalWaves = 3;
    rules->waveDuration = 20;
    rules->maxMobsAtAnyTime = 8;
    rules->dynamicFilling = GeneratorRules::DynamicFilling::Medium;
    rules->mobs.Add(test::MobGroup(1, {{kCreeper, SpawnPoint::Type::Middle}, {kSpitter, SpawnPoint::Type::Far}}, 3));
    rules->mobs.Add(test::MobGroup(2, {{kSwarmer, SpawnPoint::Type::Near}}, 2, RunMobs::Randomization::Mixed, true));
    // One parameter set is enough because only wave 1 is played, though totalWaves is 3. Its
    // difficulty curve stays at 1 from 0 to 1.
    RunWaves::Parameter factor;
    factor.difficultyFactor = engine::AnimationCurve::Constant(0, 1, 1);
    rules->waves.Add(factor);
    // The groups and wave parameters are filled in before this call, which ties the rules to the
    // current generator, as the next check confirms.
    rules->InitGenerator();
    ASSERT_EQ(generator->rules.Get(), rules);

    // Where each monster came out: the waypoint of a point of its row's class.
    std::map<const NavPoint*, SpawnPoint::Type> classOf;
    // Keyed by waypoint because a spawned monster gives its mover's waypoint, not the spawn point
    // it came from.
    for (const auto& p : generator->spawnPoints) classOf[p->waypoint.Get()] = p->type;
    std::set<std::string> came;
    std::vector<engine::Ref<Entity>> monsters;
    generator->onEntitySpawn.Add(nullptr, "came", [&](SpawnGenerator*, Entity* e) {
        came.insert(e->codeName);
        monsters.emplace_back(e);
        const NavPoint* at = e->mover->CurrentWaypoint();
        // ASSERT_TRUE returns from this lambda only: the test runs on, but the checks below are
        // skipped for this monster. It also keeps classOf[at] from inserting a default entry for
        // an unknown waypoint.
        ASSERT_TRUE(classOf.count(at)) << e->codeName << " came out on a spawn point";
        // Any code name other than Creeper or Spitter is held to Near, the Swarmers' row.
        const SpawnPoint::Type expected = e->codeName == "Creeper" ? SpawnPoint::Type::Middle
                                          : e->codeName == "Spitter" ? SpawnPoint::Type::Far
                                                                     : SpawnPoint::Type::Near;
        EXPECT_EQ(classOf[at], expected) << e->codeName;
        // Only x is compared, within 1.5 either way, so height is left free.
        EXPECT_NEAR(e->GetTransform().Position().x, at->GetTransform().Position().x, 1.5f);
    });

    manager->SetState(GameState::Play);
    spawns->InitNextWave(1);
    spawns->PrepareWave(false);
    // Read between PrepareWave and StartWave: fillers add to the plan during play, and the later
    // comparison needs the size before they do.
    const size_t planned = generator->planning.size();
    EXPECT_GT(planned, 10u);
    spawns->StartWave(false);
    ASSERT_TRUE(spawns->spawnOrbPrefab) << "the Game scene's spawn orb";
    int orbsInFlight = 0;
    for (int frame = 0; frame < 20 * 60; ++frame) {
        game.Step();
        // The peak is kept because the current count falls again as orbs land and may be zero by
        // the last frame.
        orbsInFlight = std::max(orbsInFlight, generator->currentSpawnOrbs);
    }
    EXPECT_GT(orbsInFlight, 0) << "monsters fly in as spawn orbs";
    // The shipped orb is pooled: its copies come from its bin and go back to it once landed.
    const RecycleBin* orbs = Recycler::RecycleBinForRecyclableObject(spawns->spawnOrbPrefab->GetComponent<Recyclable>());
    ASSERT_NE(orbs, nullptr);
    EXPECT_LE(static_cast<int>(orbs->_spawnedObjects.size()), generator->currentSpawnOrbs + 2) << "landed orbs die within 0.5 s";
    // Total copies are bounded by the peak in flight, not by the number of monsters. With a peak
    // of 4, at most 10 copies may exist, pooled and live together, which holds only if landed orbs
    // are reused.
    EXPECT_LE(orbs->PooledCount() + static_cast<int>(orbs->_spawnedObjects.size()), orbsInFlight + 6);
    EXPECT_FALSE(game.w.log.Contains("no recycle bin"));

    EXPECT_TRUE(came.count("Creeper"));
    EXPECT_TRUE(came.count("Spitter"));
    EXPECT_TRUE(came.count("Swarmer")) << "the filler group";
    EXPECT_GT(generator->planning.size(), planned) << "fillers joined the plan";
    EXPECT_TRUE(generator->spawnEventsQueue.IsEmpty()) << "every planned monster came";
    // Monsters already gone or inactive are passed over. The rest must be on the map of the first
    // point's waypoint; index 0 exists because seven points were asserted above.
    for (const auto& ref : monsters)
        if (Entity* e = ref.Get(); e && e->GetObject()->ActiveSelf()) EXPECT_EQ(e->mover->Map(), generator->spawnPoints[0]->waypoint->map.Get());

    generator->EndWave();
    spawns->DespawnEntitiesInCurrentWorld(false);
    game.Step();
    // A reference that has become null is skipped, so this checks only the monsters whose objects
    // still exist.
    for (const auto& ref : monsters)
        if (Entity* e = ref.Get()) EXPECT_FALSE(e->GetObject()->ActiveSelf()) << e->codeName << " is back in its pool";
    EXPECT_EQ(generator->SpawnedEntitiesCount(), 0);
    EXPECT_EQ(generator->currentlyAlive(), 0);
    EXPECT_FALSE(game.w.log.Contains(engine::LogLevel::Error, ""));
}

}  // namespace
}  // namespace morvex
