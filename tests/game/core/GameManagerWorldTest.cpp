/*
 * Checks how the game manager loads, announces, enters and unloads worlds, using small scenes
 * built in memory. LoadLevel puts a world's level and environment scene names in a queue; as
 * scenes arrive they are taken by the waiting world, and once it has all it needs onLevelLoaded is
 * raised, followed a frame later by onGameStart if the world was to be started. The fixture's
 * handlers write one shared trace, so the order of events can be compared. Scene work is spread
 * over frames, so tests step the world before they check the result.
 */
#include <gtest/gtest.h>

#include "engine/content/SceneLoading.h"
#include "game/core/GameManager.h"
#include "game/core/SceneInfo.h"
#include "game/core/SceneLoader.h"
#include "engine/render/Camera.h"
#include "game/presentation/CameraManager.h"
#include "game/presentation/LevelCamera.h"
#include "game/runs/GameWorld.h"
#include "game/runs/LevelManager.h"
#include "tests/support/TestWorld.h"

namespace morvex {
namespace {

// A scene "name": a root with its SceneInfo, a content root under it and,
// when asked, a level manager with a camera rig.
void RegisterScene(const std::string& name, bool withManager = false) {
    // The builder runs later, when the scene is loaded, so it keeps its own copies of the name and
    // the flag.
    engine::SceneLoading::RegisterBuilder(name, [name, withManager](engine::World& world, engine::Scene& scene) {
        engine::Object* top = world.CreateObject(name + " info", &scene);
        engine::Object* content = world.CreateChild(*top, name + " content");
        auto* info = top->AddComponent<SceneInfo>();
        info->sceneName = name;
        // The content root is a child of the object holding the SceneInfo, so hiding the content
        // leaves the info itself active.
        info->root = content;
        if (withManager) {
            auto* level = content->AddComponent<LevelManager>();
            // The rig gets no mainCamera here; the test of the game camera depends on that.
            level->camera = world.CreateChild(*content, "rig")->AddComponent<LevelCamera>();
            info->levelManager = level;
        }
        return true;
    });
}

struct GameManagerWorldTest : ::testing::Test {
    engine::test::TestWorld w;
    GameManager* gm = w.world.CreateObject("GameManager")->AddComponent<GameManager>();
    std::vector<std::string> trace;

    void SetUp() override {
        for (const char* s : {"GateRoom", "Portal", "Level1", "PlainsEnv", "Temple", "TempleEnv"}) RegisterScene(s, true);
        RegisterScene("Empty");
        gm->onPreStart.Add(nullptr, "t", [this] { trace.push_back("preStart"); });
        gm->onGameStart.Add(nullptr, "t", [this] { trace.push_back("gameStart"); });
        // Writes the object's name, not the level's, so two worlds sharing a scene can be told
        // apart.
        gm->onLevelLoaded.Add(nullptr, "t", [this](GameWorld* g) { trace.push_back("loaded " + g->GetObject()->name); });
        gm->onGameStateChange.Add(nullptr, "t", [this](GameState s) { trace.push_back("state " + std::string(ToString(s))); });
        gm->onGameEnds.Add(nullptr, "t", [this](GameWorld*, bool won) { trace.push_back(won ? "ends won" : "ends lost"); });
        gm->onGameOver.Add(nullptr, "t", [this](GameWorld*) { trace.push_back("gameOver"); });
        gm->onGameSuccess.Add(nullptr, "t", [this](GameWorld*) { trace.push_back("gameSuccess"); });
    }

    GameWorld* World(const char* name, const char* level, const char* env = "") {
        auto* g = w.world.CreateObject(name)->AddComponent<GameWorld>();
        g->_levelName = level;
        g->environmentName = env;
        return g;
    }
    void Frames(int n = 1) { w.Step(1.0 / 64, n); }
    // Frames until the queue is empty and nothing is loading (at most two seconds).
    void Settle() {
        for (int i = 0; i < 128 && (!gm->scenesToLoad.empty() || gm->isLoadingScene); ++i) Frames();
        // The announcement and the game start can come after the queue has emptied, one frame
        // apart, so two more frames let both happen.
        Frames(2);
    }
    int Count(const std::string& line) const { return static_cast<int>(std::count(trace.begin(), trace.end(), line)); }
    bool IsLoaded(GameWorld* g) const {
        for (auto& l : gm->loadedLevels)
            if (l.Get() == g) return true;
        return false;
    }
};

TEST_F(GameManagerWorldTest, AWorldIsAnnouncedOnceBothScenesAreTaken) {
    GameWorld* hub = World("Zuraz", "GateRoom", "Portal");
    gm->LoadLevel(hub);
    EXPECT_EQ(gm->scenesToLoad, (std::vector<std::string>{"GateRoom", "Portal"}));
    EXPECT_TRUE(gm->isLoadingScene);
    Settle();
    EXPECT_EQ(Count("loaded Zuraz"), 1);
    EXPECT_TRUE(hub->IsLoaded());
    EXPECT_TRUE(IsLoaded(hub));
    ASSERT_TRUE(hub->manager);
    ASSERT_TRUE(hub->envManager);
    EXPECT_TRUE(hub->scene->root->ActiveSelf());
    EXPECT_TRUE(gm->scenesToLoad.empty());
    EXPECT_TRUE(gm->levelsToLoad.empty());
}

TEST_F(GameManagerWorldTest, LoadingFlags) {
    struct Case {
        const char* name;
        bool hideOnLoad;
        bool silenced;
        bool announced;
        bool rootActive;
    };
    const Case cases[] = {
        {"plain", false, false, true, true},
        {"hidden on load", true, false, true, false},
        {"silenced: listed, never announced", false, true, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        trace.clear();
        GameWorld* run = World(c.name, "Level1", "PlainsEnv");
        gm->StartGame(run);
        // The second request repeats the first with its own flags. The world must still be
        // announced only once, which is why the plain case expects a count of exactly 1.
        gm->LoadLevel(run, c.hideOnLoad, c.silenced);  // the flags of the last request hold
        Settle();
        EXPECT_TRUE(IsLoaded(run));
        EXPECT_EQ(Count(std::string("loaded ") + c.name), c.announced ? 1 : 0);
        // The start event hangs on the announcement: a silenced world is listed as loaded, yet its
        // game does not start.
        EXPECT_EQ(Count("gameStart"), c.announced ? 1 : 0);
        ASSERT_TRUE(run->scene);
        EXPECT_EQ(run->scene->root->ActiveSelf(), c.rootActive);
        EXPECT_EQ(run->envScene->root->ActiveSelf(), c.rootActive);
        // The cases share Level1 and PlainsEnv, so the world is unloaded, and levelToStart is
        // cleared by hand so that no start carries over into the next case.
        gm->UnloadLevel(run, true);
        gm->levelToStart = nullptr;
        Settle();
    }
}

TEST_F(GameManagerWorldTest, StartGameRaisesGameStartAFrameAfterTheAnnouncement) {
    GameWorld* run = World("Plains", "Level1", "PlainsEnv");
    int announcedFrame = -1, startedFrame = -1, frame = 0;
    gm->onLevelLoaded.Add(nullptr, "f", [&](GameWorld*) { announcedFrame = frame; });
    gm->onGameStart.Add(nullptr, "f", [&] { startedFrame = frame; });
    gm->StartGame(run);
    // frame goes up only after the step has run, so both handlers read the number of the step they
    // ran in. The limit of 100 ends the loop if the start never comes.
    for (; frame < 100 && startedFrame < 0; ++frame) Frames();
    EXPECT_EQ(trace, (std::vector<std::string>{"preStart", "loaded Plains", "gameStart"}));
    EXPECT_EQ(startedFrame, announcedFrame + 1);
    EXPECT_FALSE(gm->levelToStart);
    EXPECT_FALSE(gm->gameStartEventRoutine.IsRunning());
}

TEST_F(GameManagerWorldTest, NoGameStartWhenTheGameIsOverByTheAnnouncement) {
    GameWorld* run = World("Plains", "Level1", "PlainsEnv");
    gm->StartGame(run);
    // Called while the scenes are still loading. The load goes on and the world is announced, but
    // with the game over no start follows.
    gm->GameOver();
    Settle();
    EXPECT_EQ(Count("loaded Plains"), 1);
    EXPECT_EQ(Count("gameStart"), 0);
}

TEST_F(GameManagerWorldTest, ASharedEnvironmentStillQueuedGoesToTheWorldThatQueuedItFirst) {
    GameWorld* first = World("Shrine", "Temple", "TempleEnv");
    GameWorld* second = World("Vault", "GateRoom", "TempleEnv");
    gm->LoadLevel(first);
    gm->LoadLevel(second);
    // TempleEnv appears once although both worlds want it. Shrine, first in line, takes it; Vault
    // is left without its environment and so does not count as loaded.
    EXPECT_EQ(gm->scenesToLoad, (std::vector<std::string>{"Temple", "TempleEnv", "GateRoom"}));
    Settle();
    EXPECT_TRUE(first->IsLoaded());
    EXPECT_TRUE(first->envScene);
    EXPECT_FALSE(second->envScene) << "only the first taker";
    EXPECT_FALSE(second->IsLoaded());
}

TEST_F(GameManagerWorldTest, AnAlreadyLoadedLevelSceneIsTakenAtTheEndOfTheFrame) {
    GameWorld* hub = World("Zuraz", "GateRoom", "Portal");
    gm->LoadLevel(hub);
    Settle();
    trace.clear();
    GameWorld* again = World("ZurazAgain", "GateRoom");
    gm->LoadLevel(again);
    EXPECT_FALSE(again->IsLoaded());
    Frames();
    EXPECT_TRUE(again->IsLoaded()) << "the registered scene comes back at the end of this frame";
    // Taking the scene and announcing the world are separate steps: the scene is taken in the
    // first frame and the event has come by the second.
    Frames();
    EXPECT_EQ(Count("loaded ZurazAgain"), 1);
}

TEST_F(GameManagerWorldTest, AQueuedSceneWithoutSceneInfoIsDroppedInsteadOfReloadedForEver) {
    engine::SceneLoading::RegisterBuilder("Bare", [](engine::World& world, engine::Scene& scene) {
        world.CreateObject("nothing here", &scene);
        return true;
    });
    GameWorld* broken = World("Broken", "Bare");
    GameWorld* hub = World("Zuraz", "GateRoom", "Portal");
    gm->LoadLevel(broken);
    gm->LoadLevel(hub);
    Settle();
    int bare = 0;
    // Adds 1 for each scene of that name. A scene that stayed in the queue would be loaded again
    // and again and push the count above 1.
    for (engine::Scene* s : w.world.Scenes()) bare += s->Name() == "Bare";
    EXPECT_EQ(bare, 1) << "loaded once";
    EXPECT_TRUE(w.log.Contains(engine::LogLevel::Error, "the scene Bare has no SceneInfo"));
    EXPECT_FALSE(broken->IsLoaded());
    EXPECT_TRUE(hub->IsLoaded()) << "the queue went on";
}

TEST_F(GameManagerWorldTest, GameEndOrders) {
    struct Case {
        const char* name;
        bool success;
        std::vector<std::string> expected;
    };
    const Case cases[] = {
        {"loss: the general end first", false, {"state GameOver", "ends lost", "gameOver"}},
        {"win: the general end last", true, {"state GameOver", "gameSuccess", "ends won"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Leaves GameOver, the state in which the previous case ended and which would block the
        // next ending.
        gm->SetState(GameState::Play);
        trace.clear();
        c.success ? gm->GameSuccess() : gm->GameOver();
        EXPECT_EQ(trace, c.expected);
        trace.clear();
        gm->GameOver();
        gm->GameSuccess();
        EXPECT_TRUE(trace.empty()) << "nothing once the state is GameOver";
    }
}

TEST_F(GameManagerWorldTest, CurrentWorldAndTheGameCamera) {
    auto* cameras = w.world.CreateObject("cameras")->AddComponent<CameraManager>();
    auto* before = w.world.CreateObject("old rig")->AddComponent<LevelCamera>();
    cameras->SetGameCamera(before);
    std::vector<std::pair<GameWorld*, GameWorld*>> changes;
    gm->onCurrentLevelChanged.Add(nullptr, "c", [&](GameWorld* a, GameWorld* b) { changes.push_back({a, b}); });

    // Never loaded, so it has no manager and no rig; it still becomes the current world.
    GameWorld* bare = World("Bare", "Empty");
    gm->SetCurrentWorld(bare, false);
    EXPECT_EQ(cameras->gameCamera.Get(), before) << "no level manager: camera unchanged";
    ASSERT_EQ(changes.size(), 1u);
    EXPECT_EQ(changes[0], std::make_pair(static_cast<GameWorld*>(nullptr), bare));

    GameWorld* plains = World("Plains", "Level1", "PlainsEnv");
    gm->LoadLevel(plains);
    Settle();
    ASSERT_NE(plains->envManager->camera.Get(), nullptr);
    // A rig frames the game only with its scene camera.
    gm->SetCurrentWorld(plains, false);
    EXPECT_EQ(cameras->gameCamera.Get(), before) << "a rig without its camera is not taken";
    plains->envManager->camera->mainCamera = w.world.CreateObject("env camera")->AddComponent<engine::Camera>();
    gm->SetCurrentWorld(plains, false);
    EXPECT_EQ(cameras->gameCamera.Get(), plains->envManager->camera.Get()) << "the environment's rig first";
    EXPECT_TRUE(plains->manager->IsActivated());
    // Do not read previousWorld as the world that was left: here it already equals the current
    // one.
    EXPECT_EQ(gm->previousWorld.Get(), plains);
    // This entry comes from the first call with plains: the world changed then, although the
    // camera did not.
    EXPECT_EQ(changes[1], std::make_pair(bare, plains));

    gm->SetCurrentWorld(nullptr);
    EXPECT_EQ(gm->currentWorld.Get(), plains) << "a missing world changes nothing";
}

TEST_F(GameManagerWorldTest, UnloadingKeepsAWorldListedUntilItsEnvironmentGoes) {
    GameWorld* plains = World("Plains", "Level1", "PlainsEnv");
    gm->LoadLevel(plains);
    Settle();
    // By default the environment stays; the later call with its third argument set removes it too.
    gm->UnloadLevel(plains);
    Frames(2);
    EXPECT_FALSE(plains->scene);
    EXPECT_FALSE(plains->manager);
    EXPECT_TRUE(plains->envScene);
    EXPECT_TRUE(IsLoaded(plains));
    EXPECT_EQ(w.world.FindScene("Level1"), nullptr);
    EXPECT_NE(w.world.FindScene("PlainsEnv"), nullptr);

    gm->UnloadLevel(plains, false, true);
    Frames(2);
    EXPECT_FALSE(plains->envScene);
    EXPECT_FALSE(IsLoaded(plains));
    EXPECT_EQ(w.world.FindScene("PlainsEnv"), nullptr);
}

TEST_F(GameManagerWorldTest, UnloadAfterDelayCountsGameTime) {
    GameWorld* plains = World("Plains", "Level1");
    gm->LoadLevel(plains);
    Settle();
    gm->UnloadLevelAfterDelay(plains, 1.0f);
    gm->PauseGame();
    Frames(128);
    EXPECT_TRUE(plains->scene) << "held while paused";
    gm->ResumeGame();
    // The delay of 1 s is 64 frames at normal speed, and two more leave time for the unloading.
    // The 128 paused frames count for nothing because they pass at time scale 0.
    Frames(66);
    EXPECT_FALSE(plains->scene);
}

TEST_F(GameManagerWorldTest, UnloadAllLevelsKeepsTheExceptionAndTheHubEnvironment) {
    GameWorld* hub = World("Zuraz", "GateRoom", "Portal");
    GameWorld* plains = World("Plains", "Level1", "PlainsEnv");
    GameWorld* shrine = World("Shrine", "Temple", "TempleEnv");
    for (GameWorld* g : {hub, plains, shrine}) gm->LoadLevel(g);
    Settle();
    // The hub becomes the menu world and plains the current one, so the unloading has an
    // exception, a current world and an ordinary loaded world to tell apart.
    gm->SetMenuLevel(hub);
    gm->SetCurrentWorld(plains, false);
    gm->UnloadAllLevels(true, hub);
    Frames(2);
    EXPECT_TRUE(hub->IsLoaded());
    EXPECT_FALSE(plains->scene);
    EXPECT_FALSE(plains->envScene) << "another environment than the hub's goes too";
    EXPECT_FALSE(IsLoaded(plains));
    EXPECT_FALSE(IsLoaded(shrine));
    // Unloading removes the scenes and the list entry but not the GameWorld object, so these
    // references stay valid.
    EXPECT_EQ(gm->currentWorld.Get(), plains) << "the current world stays set";
    EXPECT_EQ(gm->previousWorld.Get(), plains);
}

TEST_F(GameManagerWorldTest, AnOldHubEnvironmentIsUnloadedWhenTheNextWorldIsAnnounced) {
    GameWorld* hub = World("Zuraz", "GateRoom", "Portal");
    GameWorld* plains = World("Plains", "Level1", "PlainsEnv");
    gm->LoadLevel(hub);
    gm->LoadLevel(plains);
    Settle();
    gm->SetMenuLevel(hub);
    // Makes a world outside Portal the current one, so the hub environment is no longer in use
    // when the menu world changes.
    gm->SetCurrentWorld(plains, false);
    EXPECT_FALSE(gm->IsInMenuEnvironment());
    GameWorld* newHub = World("Shrine", "Temple", "TempleEnv");
    gm->SetMenuLevel(newHub);
    // The old environment is only marked here. It goes when the next world is announced, which
    // also clears the mark.
    EXPECT_EQ(gm->envSceneToUnload.Get(), hub->envScene.Get());
    EXPECT_NE(w.world.FindScene("Portal"), nullptr) << "not before an announcement";
    gm->LoadLevel(newHub);
    Settle();
    EXPECT_EQ(w.world.FindScene("Portal"), nullptr);
    EXPECT_FALSE(gm->envSceneToUnload);
}

TEST_F(GameManagerWorldTest, MenuEnvironmentAndPlayers) {
    EXPECT_FALSE(gm->IsInMenuEnvironment()) << "no menu world";
    GameWorld* hub = World("Zuraz", "GateRoom", "Portal");
    gm->SetMenuLevel(hub);
    EXPECT_TRUE(gm->IsInMenuEnvironment()) << "no current world";
    // Neither world has been loaded, so the answer cannot depend on scenes; both name Portal as
    // their environment.
    gm->SetCurrentWorld(World("Gate", "Empty", "Portal"), false);
    EXPECT_TRUE(gm->IsInMenuEnvironment()) << "same environment";
    EXPECT_EQ(gm->player(), nullptr);
}

}  // namespace
}  // namespace morvex
