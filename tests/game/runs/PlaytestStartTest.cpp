// A world scene opened on its own with the play-test settings: it brings up
// the system scene, then continues the chosen run in the run's world.

#include <gtest/gtest.h>

#include <string>

#include "engine/content/SceneLoading.h"
#include "engine/storage/SettingsStore.h"
#include "game/core/GameManager.h"
#include "game/core/SceneInfo.h"
#include "game/core/SceneLoader.h"
#include "game/core/SystemManager.h"
#include "game/runs/GameDirector.h"
#include "game/runs/GameWorld.h"
#include "game/runs/LevelManager.h"
#include "game/runs/RunManager.h"
#include "game/runs/RunRegistries.h"
#include "tests/support/TestWorld.h"

namespace morvex {
namespace {

using engine::SettingsStore;

// Plays through a world scene opened by itself with play-test keys in the settings store.
// PlaytestWorld registers two scene builders, publishes a world and a run in the global lists and
// writes the keys. OpenLevel then wakes a level manager, which reads them, and GameSceneLoaded
// steps until the system scene is there and raises its event. The keys must hold their final
// values before OpenLevel, so a test that wants others overwrites them right after building the
// fixture. From there the tests step the clock by hand.
void RegisterScene(const std::string& name, bool withSystem = false) {
    engine::SceneLoading::RegisterBuilder(name, [name, withSystem](engine::World& world, engine::Scene& scene) {
        engine::Object* o = world.CreateObject(name, &scene);
        o->AddComponent<SceneInfo>()->sceneName = name;
        if (withSystem) o->AddComponent<SystemManager>();
        return true;
    });
}

// The game's side in code: the managers, a published world on the level
// "Plains" and a published run of one phase of ten waves there.
struct PlaytestWorld {
    PlaytestWorld() {
        RegisterScene("System", true);
        RegisterScene("Plains");
        game = w.world.CreateObject("GameManager")->AddComponent<GameManager>();
        director = w.world.CreateObject("GameDirector")->AddComponent<GameDirector>();
        runs = w.world.CreateObject("RunManager")->AddComponent<RunManager>();
        runs->director = director;
        // Switching the object off and on enables the run manager again, this time with its
        // director set.
        runs->GetObject()->SetActive(false);
        runs->GetObject()->SetActive(true);
        world = w.world.CreateObject("PlainsWorld")->AddComponent<GameWorld>();
        world->id = 10002;
        world->_levelName = "Plains";
        WorldsList::worlds.emplace_back(world);
        run.id = 510001;
        RunPhases::Phase phase;
        phase.id = 900301;
        phase.worldId = 10002;
        phase.length = 10;
        run.phases.parameters.push_back(phase);
        // Needs the phases already in the list. The single phase is 10 waves long, so start wave 5
        // of the first test lies inside it.
        run.phases.CalculatePhaseWaves();
        run.Loaded();
        RunsList::runs.push_back(&run);
        SettingsStore::SetInt("Playtest", 1);
        SettingsStore::SetInt("PlaytestRunId", 510001);
        SettingsStore::SetInt("PlaytestWorldId", 10002);
    }
    // The world scene opened alone: its level manager wakes.
    LevelManager* OpenLevel() {
        engine::Object* o = w.world.CreateObject("LevelManager");
        // The object is inactive while the component is added, so the manager wakes at
        // SetActive(true), after the settings are written.
        o->SetActive(false);
        auto* level = o->AddComponent<LevelManager>();
        o->SetActive(true);
        return level;
    }
    // Steps until the system scene has come, then announces the game scene.
    void GameSceneLoaded() {
        // At most ten frames, so a system scene that does not come fails the check below instead
        // of looping forever. That ASSERT leaves this helper only; the calling test goes on.
        for (int i = 0; i < 10 && !SystemManager::HasInstance(); ++i) w.Step();
        ASSERT_TRUE(SystemManager::HasInstance());
        SystemManager::Instance()->onGameSceneLoaded.Invoke();
    }

    engine::test::TestWorld w;
    GameManager* game = nullptr;
    GameDirector* director = nullptr;
    RunManager* runs = nullptr;
    GameWorld* world = nullptr;
    GameRun run;
};

TEST(PlaytestStart, AWorldOpenedAloneContinuesTheChosenRunAtTheChosenWave) {
    PlaytestWorld p;
    SettingsStore::SetInt("PlaytestStartWave", 5);
    LevelManager* level = p.OpenLevel();
    // The fallback is 1, so a key that is merely missing would not pass: it has to be stored as 0.
    EXPECT_EQ(SettingsStore::GetInt("Playtest", 1), 0) << "taken at once";
    EXPECT_FALSE(SystemManager::isRoot);
    p.OpenLevel();  // a second world scene opened before the system came: the key is gone

    p.GameSceneLoaded();
    EXPECT_EQ(level->defaultWorld.Get(), p.world);
    ASSERT_NE(level->defaultRun, nullptr);
    EXPECT_EQ(level->defaultRun->currentWave, 5);
    // Half a second is enough to load the world but shorter than the 2 s wait, so the run must
    // still be null.
    p.w.StepSeconds(0.5);
    ASSERT_TRUE(p.world->IsLoaded());
    EXPECT_EQ(p.runs->run, nullptr) << "the run waits 2 s after its world is loaded";

    // The wait began at 0.5 s at the latest, so it is over by 2.5 s.
    p.w.StepSeconds(2);
    ASSERT_NE(p.runs->run, nullptr);
    EXPECT_EQ(p.runs->run, level->defaultRun);
    EXPECT_EQ(p.runs->run->currentWave, 5);
    EXPECT_EQ(p.game->currentWorld.Get(), p.world) << "the game started in the run's world";
    EXPECT_EQ(p.run.currentWave, 1) << "the published run is left as authored";
}

TEST(PlaytestStart, AMissingWorldOrRunIsLoggedAndNothingStarts) {
    struct Case {
        const char* name;
        int worldId, runId;
        const char* line;
    };
    // Each case breaks one id and keeps the other valid, so the logged line tells which lookup
    // failed.
    const Case cases[] = {
        {"no such world", 7, 510001, "World with id 7 doesn't exist."},
        {"no such run", 10002, 8, "Run with id 8 doesn't exist."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PlaytestWorld p;
        SettingsStore::SetInt("PlaytestWorldId", c.worldId);
        SettingsStore::SetInt("PlaytestRunId", c.runId);
        p.OpenLevel();
        p.GameSceneLoaded();
        // Longer than the 2.5 s in which a valid run starts, so a null run here is not just a run
        // still waiting.
        p.w.StepSeconds(3);
        EXPECT_TRUE(p.w.log.Contains(c.line));
        EXPECT_FALSE(p.world->IsLoaded());
        EXPECT_EQ(p.runs->run, nullptr);
    }
}

TEST(PlaytestStart, WithoutTheKeyAWorldSceneIsJustAScene) {
    PlaytestWorld p;
    // Overrides the 1 written by the fixture; the run and world ids stay valid, so this key alone
    // decides.
    SettingsStore::SetInt("Playtest", 0);
    p.OpenLevel();
    p.w.Step(1.0 / 64, 5);
    EXPECT_FALSE(SystemManager::HasInstance());
    EXPECT_TRUE(SystemManager::isRoot);
}

}  // namespace
}  // namespace morvex
