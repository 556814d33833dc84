// The Temple and the sky opened alone with the play-test keys: the system
// scenes come up around the world, the run starts at the asked wave in it,
// the world's generator spawns the phase's monsters on its points and the
// wave ends when it is swept, the world's music playing. A boss wave waits
// for its boss.

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "engine/storage/SettingsStore.h"
#include "game/actors/Entity.h"
#include "game/ai/NavMover.h"
#include "game/core/GameManager.h"
#include "game/player/Player.h"
#include "game/player/PlayerManager.h"
#include "game/presentation/Audio.h"
#include "game/presentation/AudioManager.h"
#include "game/presentation/Music.h"
#include "game/runs/GameWorld.h"
#include "game/runs/LevelManager.h"
#include "game/runs/RunManager.h"
#include "game/runs/SpawnGenerator.h"
#include "game/runs/SpawnManager.h"
#include "tests/support/game/HeadlessGame.h"

namespace morvex {
namespace {

using engine::SettingsStore;

struct Case {
    const char* name;
    const char* scene;
    int runId, worldId, startWave, phaseId;
    std::set<std::string> allowed;  // the phase's monsters and what they launch
    const char* boss;               // none: the wave ends when swept
};

int Monsters() {
    int count = 0;
    for (const auto& e : SpawnManager::Instance()->spawnedEntities) count += e && e->GetObject()->tag == "Enemy";
    return count;
}

TEST(WorldsPlaytest, EachNewWorldPlaysAWaveOfItsPhaseOnItsOwnPoints) {
    const Case cases[] = {
        {"the shrine", "Temple", 6352885, 10003, 6, 900103, {"Creeper", "Swarmer", "Spitter", "Jumper", "Warper", "Bomber"}, nullptr},
        {"Rozoze's end", "Temple", 6352885, 10003, 10, 900105, {"Rozoze", "RozozeShockwave", "Swarmer"}, "Rozoze"},
        {"the soul breach", "Sky", 6352885, 10004, 9, 900104, {"Rozide", "Spitter", "Constrainer"}, "Rozide"},
        {"Flying", "Sky", 510002, 10004, 1, 900401, {"Jumper", "OverJumper", "Spitter", "Bomber"}, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        engine::test::HeadlessGame game(c.scene);
        SettingsStore::SetInt("Playtest", 1);
        SettingsStore::SetInt("PlaytestRunId", c.runId);
        SettingsStore::SetInt("PlaytestWorldId", c.worldId);
        SettingsStore::SetInt("PlaytestStartWave", c.startWave);

        // Up to the first monsters of the wave.
        SpawnGenerator* generator = nullptr;
        for (int frame = 0; frame < 60 * 60; ++frame) {
            game.Step();
            generator = SpawnManager::HasInstance() ? SpawnManager::Instance()->currentGenerator.Get() : nullptr;
            if (generator && generator->state == SpawnGenerator::State::Spawning && Monsters() > 0 && (!c.boss || generator->waveTime > 6)) break;
        }
        ASSERT_NE(generator, nullptr);
        ASSERT_EQ(generator->state, SpawnGenerator::State::Spawning) << "the wave runs";
        GameWorld* world = GameManager::Instance()->currentWorld.Get();
        ASSERT_NE(world, nullptr);
        EXPECT_EQ(world->id, c.worldId);
        EXPECT_EQ(generator, world->manager->generator.Get()) << "the world's own generator";
        GameRun* run = RunManager::CurrentRun();
        ASSERT_NE(run, nullptr);
        EXPECT_EQ(run->id, c.runId);
        EXPECT_EQ(run->currentWave, c.startWave);
        ASSERT_NE(run->GetCurrentPhase(), nullptr);
        EXPECT_EQ(run->GetCurrentPhase()->id, c.phaseId);
        EXPECT_TRUE(GameManager::StateIs(GameState::Play));
        ASSERT_NE(world->music.Get(), nullptr);
        bool music = false;
        for (const auto& voice : AudioManager::Instance()->currentMusics) music |= voice && voice->Clip() == world->music->Clip();
        EXPECT_TRUE(music) << "the world's music plays in its waves";
        Player* main = PlayerManager::Instance()->mainPlayer.Get();
        ASSERT_TRUE(main && main->entity.Get() && main->entity->mover.Get());
        EXPECT_EQ(main->entity->mover->freeMovement, world->type == GameWorld::Type::Air) << "the character flies freely in the sky only";

        bool bossCame = false;
        for (const auto& e : SpawnManager::Instance()->spawnedEntities) {
            if (!e || e->GetObject()->tag != "Enemy") continue;
            EXPECT_TRUE(c.allowed.count(e->codeName)) << e->codeName;
            EXPECT_EQ(e->currentWorld.Get(), world) << e->codeName;
            bossCame |= c.boss && e->codeName == c.boss;
        }
        if (c.boss) {
            EXPECT_TRUE(bossCame) << "the boss is in the first spawns";
            EXPECT_EQ(generator->state, SpawnGenerator::State::Spawning) << "a boss wave waits for its boss";
        }

        // Swept: the wave ends and the run goes on (or, after the last one, ends).
        generator->EndWave();
        game.Step(120);
        EXPECT_TRUE(run->currentWave > c.startWave || !GameManager::StateIs(GameState::Play)) << "wave " << run->currentWave;
    }
}

}  // namespace
}  // namespace morvex
