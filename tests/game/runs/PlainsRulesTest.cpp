// The shipped Prologue rules (700101) drive three waves on the plains,
// headless: the real start-up, the "PlainsGahlro" world from the worlds
// registry loaded and made current, and a stand-in for the run that answers
// the spawn manager's wave events as the run does (pre-wave sequence, wave
// start, wave end and the next wave). Every monster that comes is killed a
// second later; each wave ends at the end of the frame its last monster dies.

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "engine/core/Time.h"
#include "game/actors/Entity.h"
#include "game/core/GameManager.h"
#include "game/runs/GameWorld.h"
#include "game/runs/GeneratorRules.h"
#include "game/runs/RunRegistries.h"
#include "game/runs/SpawnManager.h"
#include "tests/support/game/HeadlessGame.h"

namespace morvex {
namespace {

TEST(PlainsRules, ThePrologueRulesDriveThreeWavesThatEndWhenTheirLastMonsterDies) {
    engine::test::HeadlessGame game;
    ASSERT_TRUE(game.PressStart());
    game.Step(600);
    GameManager* manager = GameManager::Instance();
    ASSERT_EQ(manager->state(), GameState::Menu);
    GameWorld* plains = WorldsList::GetWorldWithId(10002);
    GeneratorRules* rules = RulesList::GetRuleWithId(700101);
    ASSERT_NE(plains, nullptr) << "the worlds registry of the Game scene";
    ASSERT_NE(rules, nullptr) << "the rules registry read tables/rules/700101";
    EXPECT_EQ(RulesList::Rules().size(), 3u);
    EXPECT_EQ(WorldsList::Worlds().size(), 3u);
    EXPECT_EQ(TrialsList::Trials().size(), 2u);
    ASSERT_EQ(rules->totalWaves, 3);
    manager->LoadLevel(plains);
    for (int frame = 0; frame < 600 && !plains->IsLoaded(); ++frame) game.Step();
    ASSERT_TRUE(plains->IsLoaded());
    manager->SetCurrentWorld(plains, false);
    SpawnManager* spawns = SpawnManager::Instance();
    SpawnGenerator* generator = spawns->currentGenerator.Get();
    ASSERT_NE(generator, nullptr);
    rules->InitGenerator();

    // The run's answers to the wave events, and a journal of the events.
    std::vector<std::string> journal;
    int64_t lastDeathFrame = -1, endFrame = -1;
    std::vector<int64_t> lags;
    auto note = [&](const char* what) {
        return [&journal, what](SpawnGenerator*, int wave) { journal.push_back(std::string(what) + " " + std::to_string(wave)); };
    };
    spawns->onInitNextWave.Add(nullptr, "journal", note("init"));
    spawns->onWavePrepare.Add(nullptr, "journal", note("prepare"));
    spawns->onWaveResume.Add(nullptr, "journal", note("resume"));
    spawns->onWaveStart.Add(nullptr, "journal", note("start"));
    spawns->onWaveEnd.Add(nullptr, "journal", note("end"));
    spawns->onInitNextWave.Add(nullptr, "run", [&](SpawnGenerator*, int wave) { rules->OnWavePreStart(wave); });
    spawns->onWavePrepare.Add(nullptr, "run", [&](SpawnGenerator*, int wave) { rules->OnWaveStart(wave); });
    bool runDone = false;
    int nextWave = 0;  // the run moves on in its own time, after the generator's end
    spawns->onWaveEnd.Add(nullptr, "run", [&](SpawnGenerator*, int wave) {
        endFrame = engine::Time::FrameCount();
        lags.push_back(endFrame - lastDeathFrame);
        spawns->PauseGenerator();
        rules->OnWaveEnd(wave, [&, wave] {
            if (wave < rules->totalWaves)
                nextWave = wave + 1;
            else
                runDone = true;
        });
    });
    struct Victim {
        engine::Ref<Entity> entity;
        double killAt;
    };
    std::vector<Victim> victims;
    int kills = 0;
    generator->onEntitySpawn.Add(nullptr, "victims", [&](SpawnGenerator*, Entity* e) {
        victims.push_back({engine::Ref<Entity>(e), engine::Time::GameTime() + 1});
    });
    generator->onEntityDies.Add(nullptr, "victims", [&](SpawnGenerator*, Entity*) {
        ++kills;
        lastDeathFrame = engine::Time::FrameCount();
    });

    manager->SetState(GameState::Play);
    spawns->InitNextWave(1);
    for (int frame = 0; frame < 3 * 40 * 60 && !runDone; ++frame) {
        if (nextWave > 0) spawns->InitNextWave(std::exchange(nextWave, 0));
        for (Victim& v : victims)
            if (Entity* e = v.entity.Get(); e && !e->IsDead() && engine::Time::GameTime() >= v.killAt) e->Die(true);
        game.Step();
    }
    ASSERT_TRUE(runDone) << "three waves ended";
    EXPECT_GT(kills, 3);
    const std::vector<std::string> order = {"init 1", "prepare 1", "resume 1", "start 1", "end 1",
                                            "init 2", "prepare 2", "resume 2", "start 2", "end 2",
                                            "init 3", "prepare 3", "resume 3", "start 3", "end 3"};
    EXPECT_EQ(journal, order);
    ASSERT_EQ(lags.size(), 3u);
    // The kills come between frames: the end comes at the end of the next one.
    for (int64_t lag : lags) EXPECT_EQ(lag, 1) << "the wave ends at the end of the frame after its last monster dies";
    EXPECT_TRUE(game.w.log.Contains("Rules: OnWavePreStart"));
    EXPECT_FALSE(game.w.log.Contains(engine::LogLevel::Error, ""));
}

}  // namespace
}  // namespace morvex
