// The shipped "Level1" opened on its own with Survival's play-test keys: the
// system scenes come up around it and Survival is played in the Plains.

#include <gtest/gtest.h>

#include "engine/storage/SettingsStore.h"
#include "game/actors/Entity.h"
#include "game/core/GameManager.h"
#include "game/core/SystemManager.h"
#include "game/player/Player.h"
#include "game/player/PlayerManager.h"
#include "game/runs/GameWorld.h"
#include "game/runs/LevelManager.h"
#include "game/runs/RunManager.h"
#include "game/runs/RunRegistries.h"
#include "game/runs/SpawnManager.h"
#include "tests/game/runs/UnharmedCharacter.h"
#include "tests/support/game/HeadlessGame.h"

namespace morvex {
namespace {

using engine::SettingsStore;

TEST(PlaytestLevel1, OpenedAloneItPlaysSurvivalInThePlains) {
    // The harness starts with empty settings: the keys go in before the first frame loads the scene.
    engine::test::HeadlessGame game("Level1");
    SettingsStore::SetInt("Playtest", 1);
    SettingsStore::SetInt("PlaytestRunId", 510001);
    SettingsStore::SetInt("PlaytestWorldId", 10002);
    SettingsStore::SetInt("PlaytestStartWave", 5);
    for (int frame = 0; frame < 900; ++frame) {
        game.Step();
        test::KeepMainCharacterUnharmed();  // wave 5's monsters fight him; where he plays is what is checked
    }
    EXPECT_EQ(SettingsStore::GetInt("Playtest", 1), 0);
    EXPECT_FALSE(SystemManager::isRoot);
    ASSERT_TRUE(SystemManager::HasInstance()) << "the system scene came up";

    GameManager* manager = GameManager::Instance();
    EXPECT_EQ(manager->menuLevel.Get(), nullptr) << "no hub in a play-test";
    GameWorld* plains = manager->currentWorld.Get();
    ASSERT_NE(plains, nullptr);
    EXPECT_EQ(plains->id, 10002);
    ASSERT_NE(plains->manager.Get(), nullptr);
    EXPECT_EQ(SpawnManager::Instance()->currentGenerator.Get(), plains->manager->generator.Get()) << "Level1 takes the waves";

    GameRun* run = RunManager::CurrentRun();
    ASSERT_NE(run, nullptr);
    EXPECT_EQ(run->id, 510001);
    EXPECT_EQ(run->currentWave, 5);
    Player* main = PlayerManager::Instance()->mainPlayer.Get();
    ASSERT_NE(main, nullptr);
    ASSERT_NE(main->entity.Get(), nullptr) << "the character came into the Plains";
    EXPECT_EQ(main->entity->currentWorld.Get(), plains);
    EXPECT_EQ(main->data->lastRunId, 510001);
}

}  // namespace
}  // namespace morvex
