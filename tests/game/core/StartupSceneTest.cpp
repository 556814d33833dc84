/*
 * Runs the game's start-up on a stepped clock, once with the shipped content up to the menu and
 * then with first scenes that cannot be loaded. BuildGame begins the start, the world's steps
 * carry it on, and the GameStart it returned is asked afterwards whether it failed. Scripted input
 * plays the player's part at the press-to-start screen; log lines, manager instances and objects
 * found in the world are the evidence.
 */
#include <gtest/gtest.h>

#include "engine/content/Content.h"
#include "engine/content/SceneLoading.h"
#include "engine/core/World.h"
#include "engine/input/InputStack.h"
#include "engine/physics/PhysicsLayers.h"
#include "game/Game.h"
#include "game/actors/EntityVariantsList.h"
#include "game/core/GameManager.h"
#include "game/core/GameParameters.h"
#include "game/core/SystemManager.h"
#include "game/player/Character.h"
#include "game/player/PlayerManager.h"
#include "game/presentation/CameraManager.h"
#include "game/presentation/FXManager.h"
#include "game/presentation/LevelCamera.h"
#include "game/presentation/LightingManager.h"
#include "game/presentation/SoundMixer.h"
#include "game/runs/GameWorld.h"
#include "game/runs/LevelManager.h"
#include "game/ui/Filler.h"
#include "tests/support/Files.h"
#include "tests/support/TestWorld.h"
#include "tests/support/game/HeadlessGame.h"

namespace morvex {
namespace {

// The shipped start-up, from the scene "System" to the menu state, on the
// manual clock at 60 frames per second.
TEST(StartupSceneTest, TheShippedStartUpReachesTheMenu) {
    engine::test::TestWorld w;
    auto input = engine::input::InputStack::Scripted(w.world, engine::Content::Root() / "input");
    int loadedEvents = 0;
    // Added before BuildGame, so that no loaded event can come too early to be counted.
    SystemManager::onLoaded.Add(nullptr, "n", [&] { ++loadedEvents; });
    const GameStart start = BuildGame(w.world);
    int frame = 0;
    // Stays at -1 until the loaded flag is first seen, and then keeps that frame, since the loop
    // overwrites it only while it is negative.
    int loadedFrame = -1;
    // Ten seconds of game time. The loop does not stop at the load, so a second loaded event in a
    // later frame would be counted too.
    for (; frame < 600; ++frame) {
        w.Step(1.0 / 60);
        if (loadedFrame < 0 && SystemManager::isLoaded()) loadedFrame = frame;
    }
    // Then the press-to-start screen and the save-slot choice, and the intro.
    ASSERT_TRUE(engine::test::PassPressToStart(*input->Script(), [&] { w.Step(1.0 / 60); }));
    w.Step(1.0 / 60, 600);
    EXPECT_FALSE(w.log.Contains(engine::LogLevel::Error, ""));
    EXPECT_FALSE(start.Failed());
    // Has to come before the upper limit is checked, because -1 would pass that one. The limit
    // itself is 300 frames / 60 = 5 seconds.
    ASSERT_GE(loadedFrame, 0) << "the loaded event never fired";
    EXPECT_EQ(loadedEvents, 1);
    EXPECT_LT(loadedFrame, 300) << "within five seconds";

    // The calls through Instance() further down rely on this, so the test ends here if there is no
    // manager.
    ASSERT_TRUE(GameManager::HasInstance());
    EXPECT_EQ(GameManager::Instance()->state(), GameState::Menu);
    for (const char* scene : {"System", "Screens", "Game", "GateRoom", "Portal"})
        EXPECT_NE(w.world.FindScene(scene), nullptr) << scene;
    for (const char* line : {"Start loading scenes", "System loaded", "State changed to Menu", "OnLoginComplete succes True"})
        EXPECT_TRUE(w.log.Contains(line)) << line;
    EXPECT_EQ(w.world.Find("CorvaldenLogo"), nullptr) << "the splash faded out and destroyed itself";
    EXPECT_EQ(w.world.Find("LoadingBar"), nullptr) << "the bar's container is hidden";
    ASSERT_NE(w.world.Find("Version"), nullptr);
    ASSERT_TRUE(GameParameters::Instance());
    EXPECT_EQ(GameParameters::Instance()->platform, GameParameters::Platform::Android);
    EXPECT_EQ(engine::PhysicsLayers::NameToLayer("Obstacle"), 9) << "the content's physics layers are read at start-up";

    // The managers the running game needs are in the shipped scenes, once each.
    EXPECT_EQ(w.world.FindObjectsOfType<CameraManager>().size(), 1u);
    EXPECT_EQ(w.world.FindObjectsOfType<FXManager>().size(), 1u);
    EXPECT_EQ(w.world.FindObjectsOfType<LightingManager>().size(), 1u);
    EXPECT_EQ(w.world.FindObjectsOfType<SoundMixer>().size(), 1u);
    // The Game scene's catalogue publishes the entity templates and their variants.
    EXPECT_EQ(EntityVariantsList::Entities().size(), 17u);
    EXPECT_NE(EntityVariantsList::GetEntityByName("Bomber"), nullptr);
    EXPECT_NE(EntityVariantsList::GetEntityByName("Zuvir"), nullptr) << "the oracle speaks under his own name";
    EXPECT_NE(EntityVariantsList::GetEntityByName("Rozide"), nullptr);
    // The vectors are compared element by element, so the order of the IDs is checked as well. It
    // is not numeric order: the 11006xx entries stand before 1100500.
    EXPECT_EQ(EntityVariantsList::GetPopupIDs(),
              (std::vector<int>{1100100, 1100101, 1100200, 1100300, 1100301, 1100400, 1100401, 1100600, 1100601, 1100602, 1100603,
                                1100500, 1100700, 1100800, 1000100, 1000101, 1000102, 1000200, 2330133, 1200800, 1200100,
                                1200101, 1200200, 1200201, 1200300}))
        << "every template a wave row names, the pickups the generator plans last";
    // The roster holds the character's data, and the bodies' damage states.
    const auto characters = w.world.FindObjectsOfType<Character>();
    // Stops the test on any other count, because front() on an empty vector is undefined. The
    // roster below is guarded in the same way.
    ASSERT_EQ(characters.size(), 1u);
    EXPECT_NE(characters.front()->entity.Get(), nullptr) << "its pooled template";
    const auto rosters = w.world.FindObjectsOfType<PlayerManager>();
    ASSERT_EQ(rosters.size(), 1u);
    EXPECT_EQ(rosters.front()->bodyStates.size(), 3u) << "Light, StrongRepel, Time Scale";
    EXPECT_NE(EntityVariantsList::GetEntityByName("Jumper"), nullptr);
    EXPECT_NE(EntityVariantsList::GetEntityByName("Rozoze"), nullptr) << "the boss";
    for (auto* type : {"(singleton) CameraManager", "(singleton) FXManager", "(singleton) LightingManager", "(singleton) SoundMixer"})
        EXPECT_EQ(w.world.Find(type), nullptr) << "made on demand instead of found: " << type;
    // Asked for after the search for "(singleton)" objects, so this call cannot be what put one
    // there.
    CameraManager* camera = CameraManager::Instance();
    ASSERT_NE(camera->gameCamera.Get(), nullptr) << "the game camera's rig";
    EXPECT_NE(camera->gameCamera->mainCamera.Get(), nullptr);
    EXPECT_NE(camera->guiCamera.Get(), nullptr);
    // The hub's environment has its own camera settings for the game camera.
    GameWorld* hub = GameManager::Instance()->menuLevel.Get();
    // This and the next check end the test on a null pointer, since each following line goes
    // through the one before: hub, then its environment manager, then that manager's camera.
    ASSERT_NE(hub, nullptr);
    ASSERT_NE(hub->envManager.Get(), nullptr) << "the hub's environment scene has a level manager";
    EXPECT_NE(hub->envManager->camera.Get(), nullptr) << "and its LevelCamera";
}

// A first scene that cannot load ends the start-up, and the app must hear of
// it: nothing else would ever start.
TEST(StartupSceneTest, AFirstSceneThatDoesNotLoadFailsTheStart) {
    // Read while the content root is still the shipped one; the cases below change it. The size
    // check makes sure that the truncated case really holds a broken scene: with more than 100
    // bytes, half of it is at least 50, so it cannot turn into the empty case.
    const std::string shipped = engine::test::ReadBytes(engine::Content::Root() / "scenes/System.json");
    ASSERT_GT(shipped.size(), 100u);
    struct Case {
        const char* name;
        bool write;
        std::string text;
    };
    const Case cases[] = {
        {"truncated", true, shipped.substr(0, shipped.size() / 2)},
        {"empty", true, ""},
        {"missing", false, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        engine::test::TestWorld w;
        engine::test::TempDir content;
        std::filesystem::create_directories(content.Path() / "scenes");
        // The missing case leaves the folder without the file, which is a different failure from a
        // file with nothing in it.
        if (c.write) engine::test::WriteBytes(content.Path() / "scenes/System.json", c.text);
        // Set after the test world is made, because the world's statics reset puts the default
        // root back.
        engine::Content::SetRoot(content.Path());
        const GameStart start = BuildGame(w.world);
        // The failure is checked after ten frames, not straight after BuildGame, so it may come
        // while the world is stepping.
        w.Step(1.0 / 60, 10);
        EXPECT_TRUE(start.Failed());
        EXPECT_TRUE(w.log.Contains(engine::LogLevel::Error, "The first scene System did not load"));
        EXPECT_FALSE(SystemManager::isLoaded());
        // Put back within the pass, before the temporary folder goes out of scope.
        engine::Content::SetRoot({});
    }
    EXPECT_FALSE(GameStart().Failed()) << "a start not begun has not failed";
}

}  // namespace
}  // namespace morvex
