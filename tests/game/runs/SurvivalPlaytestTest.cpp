// The shipped Survival table played in the shipped "Level1" opened alone with
// its play-test keys: the run mode takes the waves from the run manager and
// the statistics follow.

#include <gtest/gtest.h>

#include "engine/storage/SettingsStore.h"
#include "game/player/Player.h"
#include "game/player/PlayerManager.h"
#include "game/runs/RunManager.h"
#include "game/runs/SpawnGenerator.h"
#include "game/runs/SpawnManager.h"
#include "tests/game/runs/UnharmedCharacter.h"
#include "tests/support/game/HeadlessGame.h"

namespace morvex {
namespace {

using engine::SettingsStore;

TEST(SurvivalPlaytest, TheShippedRunPlaysItsWaveAndRecordsIt) {
    engine::test::HeadlessGame game("Level1");
    SettingsStore::SetInt("Playtest", 1);
    SettingsStore::SetInt("PlaytestRunId", 510001);
    SettingsStore::SetInt("PlaytestWorldId", 10002);
    SettingsStore::SetInt("PlaytestStartWave", 3);
    int prepared = 0;
    bool followed = false;
    for (int frame = 0; frame < 900; ++frame) {
        game.Step();
        test::KeepMainCharacterUnharmed();  // the wave's monsters fight him; the run is what is checked
        if (!followed && SpawnManager::HasInstance()) {
            followed = true;
            SpawnManager::Instance()->onWavePrepare.Add(nullptr, "count", [&](SpawnGenerator*, int) { ++prepared; });
        }
    }
    GameRun* run = RunManager::CurrentRun();
    ASSERT_NE(run, nullptr);
    EXPECT_EQ(run->TypeName(), "EndlessRun");
    EXPECT_EQ(run->currentWave, 3);
    EXPECT_EQ(run->localWave, 3);
    EXPECT_GE(prepared, 1) << "the run asked for its wave";
    EXPECT_EQ(SettingsStore::GetInt("PlaytestStartWave", 1), 0) << "the play-test wave is taken once";
    Player* main = PlayerManager::Instance()->mainPlayer.Get();
    ASSERT_NE(main, nullptr);
    ProfileData::RunStats& stats = main->data->GetRunStats(510001);
    EXPECT_EQ(stats.reachedWave, 3);
    EXPECT_EQ(stats.tries, 1) << "Survival starts over from the beginning";
    EXPECT_GE(stats.scores.size(), 5u);
    EXPECT_TRUE(game.w.log.Contains(engine::LogLevel::Info, "World Start"));
}

}  // namespace
}  // namespace morvex
