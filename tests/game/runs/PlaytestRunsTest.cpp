// The shipped runs played headless through "Level1" opened alone with their
// play-test keys. The script: each wave is cleared one second after it
// starts running, as a player sweeping it would; in Survival the player
// then stops fighting the looping wave and falls.

#include <gtest/gtest.h>

#include <cmath>

#include <functional>
#include <string>
#include <vector>

#include "engine/storage/SettingsStore.h"
#include "game/actors/Entity.h"
#include "game/core/GameManager.h"
#include "game/player/Player.h"
#include "game/player/PlayerManager.h"
#include "game/runs/GameDirector.h"
#include "game/runs/GameWorld.h"
#include "game/runs/LevelManager.h"
#include "game/runs/RunManager.h"
#include "game/runs/RunRegistries.h"
#include "game/runs/SpawnGenerator.h"
#include "game/runs/SpawnManager.h"
#include "tests/game/runs/UnharmedCharacter.h"
#include "tests/support/game/HeadlessGame.h"

namespace morvex {
namespace {

struct PlaytestRun {
    explicit PlaytestRun(int runId) : game("Level1") {
        engine::SettingsStore::SetInt("Playtest", 1);
        engine::SettingsStore::SetInt("PlaytestRunId", runId);
        engine::SettingsStore::SetInt("PlaytestWorldId", 10002);
    }
    // Steps at most `seconds`, clearing each running wave after its first
    // second while `clear` says so, until `done`. The monsters' hits take
    // nothing off the character: the fight is the scripted one's business.
    void Play(double seconds, const std::function<bool(int wave)>& clear, const std::function<bool()>& done) {
        for (int frame = 0; frame < seconds * 60 && !done(); ++frame) {
            game.Step();
            test::KeepMainCharacterUnharmed();
            if (!listening && RunManager::HasInstance()) Listen(RunManager::Instance());
            SpawnGenerator* g = SpawnManager::HasInstance() ? SpawnManager::Instance()->currentGenerator.Get() : nullptr;
            GameRun* run = RunManager::CurrentRun();
            if (g && run && g->state == SpawnGenerator::State::Spawning && g->waveTime > 1 && clear(run->currentWave)) {
                cleared.push_back(run->currentWave);
                g->EndWave();
            }
        }
    }
    void Listen(RunManager* runs) {
        listening = true;
        runs->onPhaseCleared.Add(nullptr, "t", [this](GameRun*, const RunPhases::Phase* p) { heard.push_back("cleared " + std::to_string(p->id)); });
        runs->onRunCompleted.Add(nullptr, "t", [this](GameRun*, const RunPhases::Phase* p) { heard.push_back("completed " + std::to_string(p->id)); });
        runs->onPhaseFailed.Add(nullptr, "t", [this](GameRun*, const RunPhases::Phase*, int wave) { heard.push_back("failed at " + std::to_string(wave)); });
    }
    Player* Main() const { return PlayerManager::Instance()->mainPlayer.Get(); }

    engine::test::HeadlessGame game;
    bool listening = false;
    std::vector<int> cleared;
    std::vector<std::string> heard;
};

TEST(PlaytestRuns, StorysTwoPlainsPhasesClearedCarryTheRunToTheTemple) {
    PlaytestRun p(6352885);
    GameWorld* temple = nullptr;  // the worlds registry comes with the game scene
    p.Play(120, [](int) { return true; }, [&] {
        temple = WorldsList::GetWorldWithId(10003);
        return (temple && temple->IsLoaded()) || !p.heard.empty();
    });
    ASSERT_NE(temple, nullptr);
    EXPECT_EQ(p.cleared, (std::vector<int>{1, 2, 3, 4, 5})) << "the prologue's three waves, then the swarm's two";
    EXPECT_TRUE(p.heard.empty()) << "the swarm is no checkpoint, and the shrine is cleared only once it is reached";
    ASSERT_TRUE(temple->IsLoaded()) << "the shrine's phase is played in the Temple";

    GameRun* run = RunManager::CurrentRun();
    ASSERT_NE(run, nullptr);
    EXPECT_EQ(run->currentWave, 6);
    ASSERT_NE(run->GetCurrentPhase(), nullptr);
    EXPECT_EQ(run->GetCurrentPhase()->id, 900103);
    EXPECT_EQ(temple->phase(), run->GetCurrentPhase());
    auto* director = p.game.w.world.FindObjectOfType<GameDirector>();
    ASSERT_NE(director, nullptr);
    ASSERT_NE(director->previousWorld.Get(), nullptr);
    EXPECT_EQ(director->previousWorld->id, 10002) << "the travel leaves the Plains";
    EXPECT_EQ(GameManager::Instance()->state(), GameState::Cutscene);
    ASSERT_NE(temple->manager.Get(), nullptr);
    EXPECT_EQ(SpawnManager::Instance()->currentGenerator.Get(), temple->manager->generator.Get()) << "the Temple takes the waves";

    // The fade travel ends in the Temple, and there the swarm's phase ends cleared.
    for (int frame = 0; frame < 60 * 20 && !GameManager::StateIs(GameState::GameOver); ++frame) {
        test::KeepMainCharacterUnharmed();
        p.game.Step();
    }
    EXPECT_TRUE(GameManager::StateIs(GameState::GameOver));
    EXPECT_EQ(RunManager::Instance()->gameEndState, GameEndState::GameCleared);
    ASSERT_NE(GameManager::Instance()->currentWorld.Get(), nullptr);
    EXPECT_EQ(GameManager::Instance()->currentWorld->id, 10003);
    EXPECT_TRUE(p.game.w.log.Contains("GameDirector: game ends, GameCleared"));
}

TEST(PlaytestRuns, SurvivalFoughtToItsLoopingWaveThenLostIsKeptInTheProfile) {
    PlaytestRun p(510001);
    GameRun* run = nullptr;
    p.Play(120, [](int wave) { return wave < 5; }, [&] {
        run = RunManager::CurrentRun();
        return run && run->currentWave == 5 && GameManager::StateIs(GameState::Play);
    });
    ASSERT_NE(run, nullptr);
    EXPECT_EQ(p.cleared, (std::vector<int>{1, 2, 3, 4}));
    // Wave 5 loops: it runs on past its twenty seconds without ending.
    p.game.Step(60 * 30);
    EXPECT_EQ(run->currentWave, 5);
    EXPECT_TRUE(p.heard.empty());

    Entity* hero = p.Main()->entity.Get();
    ASSERT_NE(hero, nullptr);
    // Above whatever the waves' kills scored, with a fraction to round up.
    p.Main()->score(std::floor(p.Main()->score()) + 120.2f);
    hero->Die(true);
    p.Play(10, [](int) { return false; }, [&] { return !p.heard.empty(); });
    EXPECT_EQ(p.heard, (std::vector<std::string>{"failed at 5"}));
    EXPECT_EQ(RunManager::Instance()->gameEndState, GameEndState::GameOver);

    const ProfileData::RunStats& stats = p.Main()->data->GetRunStats(510001);
    EXPECT_EQ(stats.tries, 2) << "a retry from the beginning counts 1, the game over one more";
    EXPECT_EQ(stats.reachedWave, 5);
    EXPECT_EQ(stats.CurrentWave(), 5);
    ASSERT_GE(stats.scores.size(), 5u);
    const int atEnd = static_cast<int>(std::ceil(p.Main()->score()));
    EXPECT_EQ(stats.scores[4], atEnd) << "the score at the game end, rounded up";
    EXPECT_EQ(stats.bestScore, atEnd);
}

}  // namespace
}  // namespace morvex
