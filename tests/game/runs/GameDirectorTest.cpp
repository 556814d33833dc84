#include <gtest/gtest.h>

#include "engine/content/SceneLoading.h"
#include "engine/core/Object.h"
#include "game/core/GameManager.h"
#include "game/core/GameParameters.h"
#include "game/core/Preferences.h"
#include "game/core/SceneInfo.h"
#include "game/core/SceneLoader.h"
#include "game/core/SystemManager.h"
#include "game/runs/GameDirector.h"
#include "game/runs/GameWorld.h"
#include "game/ui/MenuSimpleButton.h"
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

// The stored settings are applied once at start-up, whichever way it goes:
// at once without the press-to-start screen; with it, only once start is
// pressed (here with no save-slot popup, whose absence goes straight on);
// and with the screen switched on but no button to press, at once.
TEST(GameDirectorTest, TheStartUpAppliesTheSettingsOnceStartIsPressed) {
    struct Case {
        const char* name;
        bool pressToStart;
        bool button;
    };
    constexpr Case kCases[] = {{"no press to start", false, false},
                               {"press to start", true, true},
                               {"press to start without a button", true, false}};
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        engine::test::TestWorld w;
        RegisterScene("GateRoom");
        RegisterScene("Portal");
        auto* game = w.world.CreateObject("GameManager")->AddComponent<GameManager>();
        auto* parameters = w.world.CreateObject("Android")->AddComponent<GameParameters>();
        parameters->displayPressToStartButton = c.pressToStart;
        auto* hub = w.world.CreateObject("Zuraz")->AddComponent<GameWorld>();
        hub->_levelName = "GateRoom";
        parameters->zurazLevel = hub;
        SystemManager::isLoaded(true);
        engine::Object* directorObject = w.world.CreateObject("GameDirector");
        directorObject->SetActive(false);
        auto* director = directorObject->AddComponent<GameDirector>();
        MenuSimpleButton* start = nullptr;
        if (c.button) {
            start = w.world.CreateObject("PressToStart")->AddComponent<MenuSimpleButton>();
            director->continueButton = start;
        }
        directorObject->SetActive(true);
        if (start) EXPECT_FALSE(start->IsShown()) << "hidden at wake";
        w.Step(1.0 / 64, 20);
        w.StepSeconds(10);
        if (start) {
            EXPECT_EQ(game->state(), GameState::Startup) << "waits for the press";
            EXPECT_EQ(w.log.Count("UpdatePreferences"), 0);
            ASSERT_TRUE(start->IsShown());
            start->Press();
            EXPECT_FALSE(start->IsShown()) << "gone once pressed";
            start->Show();
            start->Press();  // a second press finds no callback
            w.StepSeconds(10);
        }
        ASSERT_EQ(game->state(), GameState::Menu);
        EXPECT_EQ(w.log.Count("UpdatePreferences"), 1);
        EXPECT_EQ(w.log.Contains("no press-to-start button"), c.pressToStart && !c.button);
    }
}

}  // namespace
}  // namespace morvex
