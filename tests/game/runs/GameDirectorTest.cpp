#include <gtest/gtest.h>

#include "engine/content/SceneLoading.h"
#include "game/core/GameManager.h"
#include "game/core/GameParameters.h"
#include "game/core/Preferences.h"
#include "game/core/SceneInfo.h"
#include "game/core/SceneLoader.h"
#include "game/core/SystemManager.h"
#include "game/runs/GameDirector.h"
#include "game/runs/GameWorld.h"
#include "tests/support/TestWorld.h"

namespace morvex {
namespace {

void RegisterScene(const std::string& name) {
    engine::SceneLoading::RegisterBuilder(name, [name](engine::World& world, engine::Scene& scene) {
        auto* info = world.CreateObject(name, &scene)->AddComponent<SceneInfo>();
        info->sceneName = name;
        return true;
    });
}

TEST(GameDirectorTest, LoadsTheHubThenWaitsForTheStartUpBeforeTheMenu) {
    engine::test::TestWorld w;
    RegisterScene("GateRoom");
    RegisterScene("Portal");
    auto* game = w.world.CreateObject("GameManager")->AddComponent<GameManager>();
    auto* parameters = w.world.CreateObject("Android")->AddComponent<GameParameters>();
    auto* hub = w.world.CreateObject("Zuraz")->AddComponent<GameWorld>();
    hub->_levelName = "GateRoom";
    hub->environmentName = "Portal";
    parameters->zurazLevel = hub;
    SceneLoader::Instance()->isLoading = true;  // the start-up is still loading its own list

    auto* director = w.world.CreateObject("GameDirector")->AddComponent<GameDirector>();
    EXPECT_EQ(game->director.Get(), director);
    w.Step(1.0 / 64, 4);
    EXPECT_TRUE(game->scenesToLoad.empty()) << "nothing asked of a busy loader";
    SceneLoader::Instance()->isLoading = false;
    w.Step(1.0 / 64, 20);
    EXPECT_TRUE(hub->IsLoaded());
    EXPECT_EQ(game->menuLevel.Get(), hub);
    EXPECT_EQ(game->state(), GameState::Startup) << "the start-up has not ended";

    SystemManager::isLoaded(true);
    w.Step(1.0 / 64, 2);
    EXPECT_EQ(game->state(), GameState::Startup) << "the intro in the hub plays first";
    w.StepSeconds(10);
    EXPECT_EQ(game->state(), GameState::Menu);
    EXPECT_TRUE(w.log.Contains("State changed to Menu"));
}

// The settings are applied at start-up by the director's start-up callback:
// at once without the press-to-start screen, not before its choice with it.
TEST(GameDirectorTest, TheStartUpCallbackAppliesTheSettingsUnlessThePressToStartScreenWaits) {
    for (bool pressToStart : {false, true}) {
        SCOPED_TRACE(pressToStart ? "press to start" : "no press to start");
        engine::test::TestWorld w;
        RegisterScene("GateRoom");
        RegisterScene("Portal");
        auto* game = w.world.CreateObject("GameManager")->AddComponent<GameManager>();
        auto* parameters = w.world.CreateObject("Android")->AddComponent<GameParameters>();
        parameters->displayPressToStartButton = pressToStart;
        auto* hub = w.world.CreateObject("Zuraz")->AddComponent<GameWorld>();
        hub->_levelName = "GateRoom";
        parameters->zurazLevel = hub;
        SystemManager::isLoaded(true);
        w.world.CreateObject("GameDirector")->AddComponent<GameDirector>();
        w.Step(1.0 / 64, 20);
        w.StepSeconds(10);
        ASSERT_EQ(game->state(), GameState::Menu);
        EXPECT_EQ(w.log.Count("UpdatePreferences"), pressToStart ? 0 : 1);
    }
}

}  // namespace
}  // namespace morvex
