// The run manager between a run and the game: continuing a run, the wave
// events it relays, the end state of a finished game, quitting, and the
// loading of a world for the run.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/content/SceneLoading.h"
#include "game/actors/EntityVariant.h"
#include "game/core/SceneInfo.h"
#include "game/runs/GameDirector.h"
#include "game/runs/Portal.h"
#include "game/runs/RunManager.h"
#include "tests/game/player/PlayerWorld.h"

namespace morvex::test {
namespace {

// A run that writes down what the manager asks of it.
struct RecordingRun : GameRun {
    // Borrowed from the RunWorld, so the list has to outlive the use of the run.
    std::vector<std::string>* calls;
    explicit RecordingRun(std::vector<std::string>* c) : calls(c) {}
    // None of these overrides calls the base method, so the run's own reaction is left out and
    // only the manager's calls and their order are seen.
    void ContinueFromRetryPoint() override { calls->push_back("ContinueFromRetryPoint"); }
    void OnPreGameStart() override { calls->push_back("OnPreGameStart"); }
    void OnGameStart() override { calls->push_back("OnGameStart"); }
    void OnWaveStart() override { calls->push_back("OnWaveStart"); }
    void OnWaveEnd() override { calls->push_back("OnWaveEnd"); }
    // The wave is written into the entry, so comparing the list checks the argument as well as the
    // call.
    void OnGameOver(int wave) override { calls->push_back("OnGameOver " + std::to_string(wave)); }
    void OnGameSuccess(int wave) override { calls->push_back("OnGameSuccess " + std::to_string(wave)); }
};

struct RunWorld : PlayerWorld {
    // Declared before `runs`, because members are initialised in this order and MakeRuns reads
    // this pointer.
    GameDirector* director = world.CreateObject("GameDirector")->AddComponent<GameDirector>();
    RunManager* runs = MakeRuns();
    std::vector<std::string> calls;

    RunManager* MakeRuns() {
        engine::Object* o = world.CreateObject("RunManager");
        // The object is inactive while the component is added, so the director is already set when
        // the manager becomes active.
        o->SetActive(false);
        auto* r = o->AddComponent<RunManager>();
        r->director = director;
        o->SetActive(true);
        return r;
    }
    // Only builds the run. It becomes the manager's current one through Playing() or ContinueRun.
    // With the default of 10 waves, a saved wave of 11 is the first one past the end.
    std::shared_ptr<RecordingRun> NewRun(int id = 510001, int totalWaves = 10) {
        auto run = std::make_shared<RecordingRun>(&calls);
        run->id = id;
        run->totalWaves = totalWaves;
        return run;
    }
    // The manager shares the ownership of the run, so the raw pointer is good for as long as the
    // manager keeps that run.
    RecordingRun* Playing() {
        auto run = NewRun();
        runs->run = run;
        return run.get();
    }
};

TEST(RunManager, ContinuingARunRecordsItResetsThePlayerAndStartsTheGame) {
    RunWorld w;
    // The last run's id is written into the profile data, which the test has to provide first.
    w.Main()->data = std::make_shared<ProfileData>();
    // Any score but 0 will do: it makes the reset by ContinueRun visible.
    w.Main()->SetScore(40, false);
    w.runs->ContinueRun(w.NewRun(6352885));
    EXPECT_EQ(w.Main()->data->lastRunId, 6352885);
    EXPECT_EQ(w.Main()->score(), 0);
    // The director's start outside the hub: at once, the state a cutscene.
    EXPECT_EQ(w.calls, (std::vector<std::string>{"ContinueFromRetryPoint", "OnPreGameStart"}));
    EXPECT_EQ(w.game->state(), GameState::Cutscene);

    w.calls.clear();
    // Without an argument the manager falls back on the run it already has, and takes the same two
    // steps in the same order.
    w.runs->ContinueRun();
    EXPECT_EQ(w.calls, (std::vector<std::string>{"ContinueFromRetryPoint", "OnPreGameStart"})) << "the current run goes on";
}

// Lives are per game: the lives page of one game takes a life, the next game
// continued from a mode or result page has them all again. Played from its
// beginning the run's record starts over; else the saved wave stays.
TEST(RunManager, ContinuingARunGivesItsLivesBack) {
    using Retry = GameRun::RetryPoint;
    struct Case {
        const char* name;
        Retry retry;
        int wave;
    };
    // All three cases start from a saved wave of 4. Only the start from the beginning puts it back
    // to 1, while the lives come back in all of them.
    for (const Case& c : {Case{"from the beginning", Retry::FromBegining, 1}, Case{"from the last wave", Retry::FromLastWave, 4},
                          Case{"from the phase start", Retry::FromPhaseStart, 4}}) {
        SCOPED_TRACE(c.name);
        RunWorld w;
        w.Main()->data = std::make_shared<ProfileData>();
        auto run = w.NewRun();
        run->retryPoint = c.retry;
        ProfileData::RunStats& stats = w.Main()->data->GetRunStats(run->id);
        stats.lostLives = 1;  // the one life went on the lives page
        stats.CurrentWave(4);
        stats.bestScore = 300;
        w.runs->run = run;
        // Checks the setup: with its one life lost the run has none left, so the 1 found
        // afterwards can only come from ContinueRun.
        ASSERT_EQ(stats.GetPlayerLives(w.Main()), 0);

        w.runs->ContinueRun(run);
        EXPECT_EQ(stats.lostLives, 0);
        EXPECT_EQ(stats.GetPlayerLives(w.Main()), 1);
        EXPECT_EQ(stats.CurrentWave(), c.wave);
        EXPECT_EQ(stats.bestScore, 300) << "the best score is the mode's, never started over";
    }
}

TEST(RunManager, ContinuingWithNoRunAtAllLogsAndDoesNothing) {
    RunWorld w;
    // Neither an argument nor a current run: the call must end at the log line, before it changes
    // the game's state.
    w.runs->ContinueRun();
    EXPECT_TRUE(w.sw.w.log.Contains("ContinueRun without a run"));
    EXPECT_EQ(w.runs->run, nullptr);
    EXPECT_NE(w.game->state(), GameState::Cutscene);
}

TEST(RunManager, RelaysTheGameStartAndTheWaveEventsToTheRun) {
    RunWorld w;
    w.Playing();
    w.game->onGameStart.Invoke();
    // The start of the game alone does not hook the spawns. The guard is added when a wave is
    // prepared and taken off at its end.
    EXPECT_FALSE(w.generator->onNextEntityWillSpawn.HasListeners());
    w.spawns->onWavePrepare.Invoke(w.generator, 1);
    EXPECT_TRUE(w.generator->onNextEntityWillSpawn.HasListeners()) << "the run guards the wave's spawns";
    // The null key is enough here, since the test only asks whether the reservations are gone
    // after the wave.
    w.generator->reservedSpawnpoints[nullptr] = 1;  // an orb in flight
    w.spawns->onWaveEnd.Invoke(w.generator, 1);
    EXPECT_EQ(w.calls, (std::vector<std::string>{"OnGameStart", "OnWaveStart", "OnWaveEnd"}));
    EXPECT_FALSE(w.generator->onNextEntityWillSpawn.HasListeners()) << "until the wave's end";
    EXPECT_TRUE(w.generator->reservedSpawnpoints.empty()) << "the generator is cleared at the wave end";
}

// The life shard the run keeps out while the player is nearly whole: the
// manager hands each of the wave's next spawns to the run.
TEST(RunManager, TheWavesNextSpawnsReachTheRunsGuard) {
    RunWorld w;
    w.Playing();
    Entity* player = w.SpawnMain();
    ASSERT_NE(player, nullptr);
    // The guard goes by the player's health, so the test first makes sure that there is a gauge to
    // read.
    ASSERT_NE(player->GetGauge("Health"), nullptr);
    RecyclableEntity* shard = w.Monster("LifeShard");
    EntityVariant::VariantModel model;
    // The guard knows a life shard by this model id, so the spawned entity needs a variant that
    // carries it.
    model.id = GameRun::kLifeShardModelId;
    shard->GetObject()->AddComponent<EntityVariant>()->models.push_back(model);
    EntitySpawn spawn(shard, EntityVariant::Variant::Normal);
    for (int wave : {1, 2}) {
        w.spawns->onWavePrepare.Invoke(w.generator, wave);  // twice: still one relay
        // Cleared by hand, so a true below must come from this round's event and not from the one
        // before.
        w.generator->cancelNextEntity = false;
        w.generator->onNextEntityWillSpawn.Invoke(w.generator, &spawn);
        EXPECT_TRUE(w.generator->cancelNextEntity) << wave;
    }
    // A second relay added by the second prepare would log twice in that round and give 1 + 2 = 3
    // lines instead of 2.
    EXPECT_EQ(w.sw.w.log.Count("Prevented a life shard from spawning"), 2) << "once per spawn";
}

TEST(RunManager, AWaveLeftByAJumpIsNotReportedTheNextIs) {
    RunWorld w;
    w.Playing();
    // The flag covers one wave end. Wave 3 uses it up and is not reported, so wave 4 reaches the
    // run as usual.
    w.runs->skipedwave = true;
    w.spawns->onWaveEnd.Invoke(w.generator, 3);
    EXPECT_TRUE(w.calls.empty());
    EXPECT_FALSE(w.runs->skipedwave);
    w.spawns->onWaveEnd.Invoke(w.generator, 4);
    EXPECT_EQ(w.calls, (std::vector<std::string>{"OnWaveEnd"}));

    // A jump then a new wave prepared: that wave's end is the run's again.
    w.calls.clear();
    // The flag is set again but no wave end uses it up. Preparing wave 5 has to drop it, or the
    // end of wave 5 would be swallowed.
    w.runs->skipedwave = true;
    w.spawns->onWavePrepare.Invoke(w.generator, 5);
    w.spawns->onWaveEnd.Invoke(w.generator, 5);
    EXPECT_EQ(w.calls, (std::vector<std::string>{"OnWaveStart", "OnWaveEnd"}));
}

TEST(RunManager, TheGameEndReachesTheRunWithItsWave) {
    for (bool success : {false, true}) {
        SCOPED_TRACE(success ? "success" : "game over");
        RunWorld w;
        // The event itself carries only the world and the success flag, so the 7 in the entry has
        // to come from the run.
        w.Playing()->currentWave = 7;
        w.game->onGameEnds.Invoke(w.hub, success);
        EXPECT_EQ(w.calls, (std::vector<std::string>{success ? "OnGameSuccess 7" : "OnGameOver 7"}));
    }
}

TEST(RunManager, TheEndStateOfAGame) {
    struct Case {
        const char* name;
        bool success;
        int savedWave;
        GameEndState state;
        const char* event;
    };
    // The run has 10 waves. After a success the saved wave is compared with that total: 11 lies
    // past it and completes the run, while 10 and 6 are still inside and clear only a phase. A
    // failure is a game over, and its event carries the saved wave.
    const Case cases[] = {
        {"success past the total: the run is completed", true, 11, GameEndState::GameSuccess, "onRunCompleted"},
        {"success inside the run: a phase cleared", true, 6, GameEndState::GameCleared, "onPhaseCleared"},
        {"success on the last wave: still inside", true, 10, GameEndState::GameCleared, "onPhaseCleared"},
        {"failure", false, 4, GameEndState::GameOver, "onPhaseFailed 4"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RunWorld w;
        GameRun* run = w.Playing();
        RunPhases::Phase phase;
        std::vector<std::string> heard;
        // The phase stays unfilled because only its address matters: the listeners must get the
        // very run and phase that the check was about.
        auto check = [&](GameRun* r, const RunPhases::Phase* p) { EXPECT_TRUE(r == run && p == &phase); };
        // All three events are listened to in every case, so one fired in addition to the expected
        // one would show up in `heard`.
        w.runs->onRunCompleted.Add(nullptr, "t", [&](GameRun* r, const RunPhases::Phase* p) {
            check(r, p);
            heard.push_back("onRunCompleted");
        });
        w.runs->onPhaseCleared.Add(nullptr, "t", [&](GameRun* r, const RunPhases::Phase* p) {
            check(r, p);
            heard.push_back("onPhaseCleared");
        });
        w.runs->onPhaseFailed.Add(nullptr, "t", [&](GameRun* r, const RunPhases::Phase* p, int wave) {
            check(r, p);
            heard.push_back("onPhaseFailed " + std::to_string(wave));
        });
        // Starts from a state other than the expected one, so a check that leaves the field
        // untouched cannot pass.
        w.runs->gameEndState = c.state == GameEndState::GameOver ? GameEndState::GameSuccess : GameEndState::GameOver;
        w.runs->CheckGameEndState(&phase, c.savedWave, c.success);
        EXPECT_EQ(w.runs->gameEndState, c.state);
        EXPECT_EQ(heard, (std::vector<std::string>{c.event}));
    }
}

TEST(RunManager, QuittingOnTheWayOut) {
    struct Case {
        const char* name;
        GameState state;
        bool withRun;
        bool quits;
    };
    // Two things decide: the state and whether there is a run. Play needs a run to quit, a
    // cutscene quits either way, and the menu and the pause do nothing even with one.
    const Case cases[] = {
        {"a cutscene with a run", GameState::Cutscene, true, true},
        {"a cutscene without a run: the world is still cleared", GameState::Cutscene, false, true},
        {"play with a run", GameState::Play, true, true},
        {"play without a run", GameState::Play, false, false},
        {"the menu with a run", GameState::Menu, true, false},
        {"a pause with a run", GameState::Pause, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RunWorld w;
        w.Main()->data = std::make_shared<ProfileData>();
        if (c.withRun) w.Playing()->currentWave = 3;
        w.game->SetState(c.state);
        Entity* monster = w.spawns->SpawnEntity(w.Monster("Creeper"), {0, 0, 0}, w.hub, false);
        ASSERT_NE(monster, nullptr);
        std::vector<std::string> quits;
        w.runs->onRunQuit.Add(nullptr, "t", [&](GameRun*, const RunPhases::Phase*, int wave, bool fromGameOver) {
            quits.push_back(std::to_string(wave) + (fromGameOver ? " from game over" : ""));
        });
        // The world is told to quit, not the manager, so this also checks that the manager hears
        // of it by itself.
        w.world.Quit();
        // Clearing and counting are separate: a cutscene without a run still clears the generator,
        // but there is no run to count a try for and no listener is told.
        EXPECT_EQ(w.Main()->data->GetRunStats(510001).tries, c.quits && c.withRun ? 1 : 0) << "an interrupted run counts a try";
        EXPECT_EQ(quits, c.quits && c.withRun ? std::vector<std::string>{"3"} : std::vector<std::string>{});
        EXPECT_EQ(w.spawns->currentGenerator.Get() == nullptr, c.quits) << "the generator is cleared on a quit";
    }
}

TEST(RunManager, QuittingFromAGameOverOnlyTellsTheListeners) {
    RunWorld w;
    w.Main()->data = std::make_shared<ProfileData>();
    w.Playing()->currentWave = 5;
    int quits = 0;
    w.runs->onRunQuit.Add(nullptr, "t", [&](GameRun*, const RunPhases::Phase*, int wave, bool fromGameOver) {
        EXPECT_EQ(wave, 5);
        EXPECT_TRUE(fromGameOver);
        ++quits;
    });
    // With `true` the run has already ended by a game over. The listeners are told once, but no
    // try is added and the generator stays, unlike in the quits above.
    w.runs->Quit(true);
    EXPECT_EQ(quits, 1);
    EXPECT_EQ(w.Main()->data->GetRunStats(510001).tries, 0) << "no interruption";
    EXPECT_EQ(w.spawns->currentGenerator.Get(), w.generator);
}

TEST(RunManager, AGameInAnotherPlaceWaitsForThePlayerToGoThroughThePortal) {
    struct Case {
        const char* name;
        bool portal;
        const char* environment;
        bool waits;
    };
    // A start waits only if there is a portal to walk through and the target's environment differs
    // from the hub's, which is \"Portal\" here. If either is lacking, the game starts without the
    // walk.
    const Case cases[] = {
        {"a portal and another place: it leads there", true, "PlainsEnv", true},
        {"a portal into the same place: at once", true, "Portal", false},
        {"no portal: at once", false, "PlainsEnv", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RunWorld w;
        w.hub->environmentName = "Portal";
        auto* plains = w.world.CreateObject("Plains")->AddComponent<GameWorld>();
        plains->environmentName = c.environment;
        Portal* portal = c.portal ? w.world.CreateObject("GatePortal")->AddComponent<Portal>() : nullptr;
        w.runs->currentPortal = portal;
        // An empty delayed call, used as a probe: whether it is still pending afterwards tells
        // which way the start went.
        w.runs->InvokeKey("pending", [] {}, 5);
        w.runs->StartGameWithWorld(plains);
        // Only a waiting start gives the portal its destination. A portal into the same place must
        // not point at the new world.
        if (portal) EXPECT_EQ(portal->destination.Get() == plains, c.waits);
        EXPECT_EQ(w.game->state() == GameState::Cutscene, c.waits);
        EXPECT_EQ(w.runs->IsInvoking("pending"), !c.waits) << "a waiting start cancels the manager's delayed calls";
    }
}

TEST(RunManager, AWaveEndTakesThePortalAway) {
    RunWorld w;
    w.Playing();
    Portal* portal = w.world.CreateObject("Portal")->AddComponent<Portal>();
    w.runs->currentPortal = portal;
    // The wave end reaches the manager through the spawner's event, so the portal goes without a
    // call from the test.
    w.spawns->onWaveEnd.Invoke(w.generator, 1);
    EXPECT_EQ(w.runs->currentPortal.Get(), nullptr);
}

// A world whose scenes are built in code, each with its scene marker.
GameWorld* CodeWorld(RunWorld& w, const std::string& name) {
    // The builder runs later, when the scene is loaded, so it captures the name by value: the
    // reference would be gone by then. The marker has to carry the same name as the level, since a
    // world knows its scenes by it.
    engine::SceneLoading::RegisterBuilder(name, [name](engine::World& world, engine::Scene& scene) {
        auto* info = world.CreateObject(name, &scene)->AddComponent<SceneInfo>();
        info->sceneName = name;
        return true;
    });
    // Only the world object is made here. Its scene is built once somebody loads the world.
    auto* world = w.world.CreateObject(name + "World")->AddComponent<GameWorld>();
    world->_levelName = name;
    return world;
}

TEST(RunManager, LoadingAWorldAgainKeepsOneSubscriptionAndOnlyTheLastCallback) {
    RunWorld w;
    GameWorld* first = CodeWorld(w, "LevelA");
    GameWorld* second = CodeWorld(w, "LevelB");
    std::vector<std::string> loaded;
    w.runs->LoadWorld(first, [&](GameWorld*) { loaded.push_back("first"); });
    // Asked for before any step, while the first load is still under way. The new request must
    // replace the first one's callback instead of adding to it.
    w.runs->LoadWorld(second, [&](GameWorld*) { loaded.push_back("second"); });
    w.Step(30);
    ASSERT_TRUE(second->IsLoaded());
    EXPECT_EQ(loaded, (std::vector<std::string>{"second"})) << "the first world's notice is not the one waited for";

    // Announced again later: nobody listens any more.
    w.game->onLevelLoaded.Invoke(second);
    EXPECT_EQ(loaded.size(), 1u);
}

TEST(RunManager, ALoadedWorldTakesTheWavesAfterTheCallback) {
    RunWorld w;
    GameWorld* level = CodeWorld(w, "LevelC");
    // The loaded world leads to its generator through this manager, whose generator is replaced
    // just below so that it can be told from the current one.
    level->manager = w.level;
    auto* generator = w.world.CreateObject("LevelGenerator")->AddComponent<SpawnGenerator>();
    w.level->generator = generator;
    // Keeps what was current at the moment of the callback. It must still be the old generator,
    // since the level's own takes over only after the callback has returned.
    SpawnGenerator* currentAtCallback = nullptr;
    w.runs->LoadWorld(level, [&](GameWorld*) { currentAtCallback = w.spawns->currentGenerator.Get(); });
    // The notice for the hub must neither run the callback nor end the wait, or the right notice
    // below would go unheard.
    w.game->onLevelLoaded.Invoke(w.hub);
    EXPECT_EQ(currentAtCallback, nullptr) << "another world's notice is ignored";
    w.game->onLevelLoaded.Invoke(level);
    EXPECT_EQ(currentAtCallback, w.generator);
    EXPECT_EQ(w.spawns->currentGenerator.Get(), generator);
}

}  // namespace
}  // namespace morvex::test
