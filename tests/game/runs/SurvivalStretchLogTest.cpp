// A stretch of Survival in the shipped "Level1" with its play-test keys: the
// character cannot fall and every monster that has been out two seconds is
// struck down, so the waves follow each other. The waves bring the Warper
// and the Bomber their rows name, every death goes through its despawn
// clip back to its pool, and the log holds no safety-net despawn and no
// stale planner report.

#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/storage/SettingsStore.h"
#include "game/actors/Entity.h"
#include "game/actors/HealthManager.h"
#include "game/core/GameManager.h"
#include "game/player/Player.h"
#include "game/player/PlayerManager.h"
#include "game/runs/GameRun.h"
#include "game/runs/RunManager.h"
#include "game/runs/SpawnGenerator.h"
#include "game/runs/SpawnManager.h"
#include "tests/support/game/HeadlessGame.h"

namespace morvex {
namespace {

using engine::SettingsStore;

TEST(SurvivalStretch, WavesBringTheirMonstersAndEveryDeathDespawnsCleanly) {
    engine::test::HeadlessGame game("Level1");
    SettingsStore::SetInt("Playtest", 1);
    SettingsStore::SetInt("PlaytestRunId", 510001);
    SettingsStore::SetInt("PlaytestWorldId", 10002);
    SettingsStore::SetInt("PlaytestStartWave", 1);

    std::set<std::string> spawned;
    std::vector<std::pair<engine::Ref<Entity>, int>> out;  // monsters and the frame they came
    engine::Ref<SpawnGenerator> listened;
    int deaths = 0, waves = 0, lastWave = 0, now = 0;
    for (int frame = 0; frame < 60 * 150; ++frame) {
        now = frame;
        game.Step();
        Player* main = PlayerManager::HasInstance() ? PlayerManager::Instance()->mainPlayer.Get() : nullptr;
        Entity* hero = main ? main->entity.Get() : nullptr;
        if (hero && hero->health && hero->health->amount < hero->health->Max()) hero->health->SetAmount(hero->health->Max());
        SpawnGenerator* g = SpawnManager::HasInstance() ? SpawnManager::Instance()->currentGenerator.Get() : nullptr;
        if (g && g != listened.Get()) {
            listened = g;
            g->onEntitySpawn.Add(nullptr, "stretch", [&](SpawnGenerator*, Entity* e) {
                spawned.insert(e->codeName);
                out.emplace_back(engine::Ref<Entity>(e), now);
            });
        }
        if (GameRun* run = RunManager::CurrentRun(); run && run->currentWave != lastWave) {
            lastWave = run->currentWave;
            ++waves;
        }
        for (auto& [ref, since] : out) {
            Entity* e = ref.Get();
            if (!e || !e->GetObject()->ActiveSelf() || e->IsDead() || !e->HasTag("Enemy")) continue;
            if (frame - since < 120 || !hero) continue;
            e->GetKilledBy(hero);
            ++deaths;
        }
        std::erase_if(out, [](const auto& entry) { return !entry.first || !entry.first->GetObject()->ActiveSelf(); });
    }
    if (SpawnGenerator* g = listened.Get()) g->onEntitySpawn.Remove(nullptr, "stretch");  // its listener holds our locals
    const engine::LogCapture& log = game.w.log;
    EXPECT_GE(waves, 3) << "the waves went on";
    EXPECT_GE(deaths, 10);
    EXPECT_TRUE(spawned.count("Warper")) << "its row brought it";
    EXPECT_TRUE(spawned.count("Bomber")) << "its row brought it";
    EXPECT_EQ(log.Count("was supposed to be despawned or dead"), 0) << "every death despawned through its clip";
    EXPECT_EQ(log.Count("Action done - not current action"), 0);
    EXPECT_EQ(log.Count("Action fail - not current action"), 0);
    // "Can't play sound" still comes while a crowd's group cry silences the
    // single ones, as it should; that every sound an entity plays has its
    // clips is the content check's to show.
    EXPECT_EQ(log.Count("which no catalogue entry publishes"), 0);
}

}  // namespace
}  // namespace morvex
