// The committed Survival road (road/SurvivalToGameOver.json) in a GL window
// (offscreen or Xvfb): after the game-over page's Home and the flight back
// through the retreat portal, the hub's main page shows over the hub again:
// the gate portal's pale ring, the character back beside it in his orange
// robe, and the page's gold title.
// Set MORVEX_SCREENSHOT_DIR to keep the frame ("hub_after_the_road.png").

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <memory>
#include <string>

#include "engine/content/Content.h"
#include "engine/core/Object.h"
#include "engine/input/InputStack.h"
#include "engine/input/ScriptedInputSource.h"
#include "engine/render/Camera.h"
#include "engine/render/GlRenderDevice.h"
#include "engine/render/Image.h"
#include "game/actors/Entity.h"
#include "game/core/GameManager.h"
#include "game/player/Player.h"
#include "game/player/PlayerManager.h"
#include "game/presentation/CameraManager.h"
#include "game/presentation/LevelCamera.h"
#include "game/runs/GameDirector.h"
#include "game/runs/GameWorld.h"
#include "game/runs/Portal.h"
#include "game/runs/RunManager.h"
#include "game/ui/MainMenu.h"
#include "game/ui/Menus.h"
#include "tests/support/GlTestDevice.h"
#include "tests/support/LeakCheck.h"
#include "tests/support/game/HeadlessGame.h"
#include "tests/support/game/RobePixels.h"

namespace morvex {
namespace {

using engine::Color;
using engine::Vector3;

TEST(SurvivalRoadScreenshot, AfterTheWayBackTheHubShowsThePortalTheCharacterAndTheMainPage) {
    engine::test::LeakCheckPaused paused;  // the software driver's own leftovers
    std::unique_ptr<engine::GlRenderDevice> created = engine::test::CreateGlTestDevice();
    if (!created) GTEST_SKIP() << "no OpenGL here";
    engine::GlRenderDevice* device = created.get();
    engine::test::HeadlessGame game(std::move(created), "System");
    ASSERT_GT(game.input->Script()->LoadScriptFile(engine::Content::Root().parent_path() / "tests/game/runs/road/SurvivalToGameOver.json"), 0);
    // Up to the second main page, the one after the way back, and a second more.
    int shown = 0;
    for (int frame = 0; frame < 60 * 120 && shown < 60; ++frame) {
        game.Step();
        device->Present();
        if (shown > 0 || game.w.log.Count("GameDirector: main page") == 2) ++shown;
    }
    ASSERT_EQ(shown, 60) << "the road came back to the hub's main page";
    ASSERT_TRUE(GameManager::StateIs(GameState::Menu));
    ASSERT_TRUE(GameManager::Instance()->IsInMenuEnvironment());
    Menus* menus = GameManager::Instance()->director->menus.Get();
    ASSERT_TRUE(menus && menus->main && menus->main->IsDisplayed());
    Portal* gate = RunManager::Instance()->currentPortal.Get();
    ASSERT_NE(gate, nullptr);
    Entity* character = PlayerManager::Instance()->mainPlayer->entity.Get();
    ASSERT_NE(character, nullptr);
    engine::Camera* camera = CameraManager::Instance()->gameCamera->mainCamera.Get();
    engine::Camera* gui = CameraManager::Instance()->guiCamera.Get();
    ASSERT_NE(camera, nullptr);
    ASSERT_NE(gui, nullptr);

    engine::Image shot;
    ASSERT_TRUE(device->ReadPixels(nullptr, shot));
    if (const char* dir = std::getenv("MORVEX_SCREENSHOT_DIR")) game.pipeline->SaveScreenshot(std::string(dir) + "/hub_after_the_road.png");
    auto at = [&](engine::Camera* by, Vector3 world) {
        const Vector3 s = by->WorldToScreenPoint(world);
        return shot.GetPixel(static_cast<int>(s.x), static_cast<int>(s.y));
    };

    // The ring's lip: a pale blue circle about 0.75 unit out.
    const Vector3 centre = gate->GetObject()->GetTransform().Position();
    int lip = 0;
    for (int k = 0; k < 16; ++k) {
        const float a = static_cast<float>(k) * 0.3927f;
        const Color c = at(camera, centre + Vector3{0.75f * std::cos(a), 0.75f * std::sin(a), 0});
        if (c.b > 0.7f && c.b > c.r + 0.1f) ++lip;
    }
    EXPECT_GE(lip, 10) << "the gate portal's pale blue lip";

    // The character, back in the hub: his orange robe about his centre point.
    const Vector3 body = character->CenterPoint()->GetTransform().Position();
    const int robe = test::RobePixelsAround(body, [&](Vector3 p) { return at(camera, p); });
    EXPECT_GT(robe, 10) << "the character's robe";

    // The main page's gold title, over the hub.
    engine::Object* title = menus->main->GetObject()->Find("Gui/Title");
    ASSERT_NE(title, nullptr);
    const Vector3 t = title->GetTransform().Position();
    int gold = 0;
    for (int y = -3; y <= 3; ++y)
        for (int x = -12; x <= 12; ++x) {
            const Color c = at(gui, t + Vector3{x * 0.2f, y * 0.1f, 0});
            if (c.r > 0.8f && c.g > 0.7f && c.b < 0.7f) ++gold;
        }
    EXPECT_GT(gold, 8) << "the page's gold title";
}

}  // namespace
}  // namespace morvex
