// The shipped game in a GL window (offscreen or Xvfb): once the start-up and
// the flight out are through, the hub's pixels show the gate portal's ring
// (its pale lip), its interior with the spiral's light arms over the empty
// world's still picture, and the character standing beside it.
// Set MORVEX_SCREENSHOT_DIR to keep the frame ("hub_portal.png").

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>

#include "engine/audio/AudioSystem.h"
#include "engine/audio/NullAudioDevice.h"
#include "engine/content/Content.h"
#include "engine/input/InputStack.h"
#include "engine/render/Camera.h"
#include "engine/render/GlRenderDevice.h"
#include "engine/render/RenderPipeline.h"
#include "engine/render/RenderTypes.h"
#include "engine/render/SortingLayers.h"
#include "game/Game.h"
#include "game/actors/Entity.h"
#include "game/core/GameManager.h"
#include "game/player/Player.h"
#include "game/player/PlayerManager.h"
#include "game/presentation/CameraManager.h"
#include "game/presentation/LevelCamera.h"
#include "game/runs/Portal.h"
#include "game/runs/RunManager.h"
#include "tests/support/Brightness.h"
#include "tests/support/game/GlHubGame.h"
#include "tests/support/LeakCheck.h"
#include "tests/support/TestWorld.h"
#include "tests/support/game/HeadlessGame.h"
#include "tests/support/game/RobePixels.h"

namespace morvex {
namespace {

using engine::Color;
using engine::Vector3;

using engine::test::Brightness;

TEST(HubScreenshot, TheHubShowsThePortalsRingItsSpiralAndTheCharacter) {
    engine::test::GlHubGame game;
    if (!game.Open()) GTEST_SKIP() << "no OpenGL here";
    auto& device = game.device;
    auto& pipeline = game.pipeline;
    ASSERT_TRUE(game.ToMainPage());
    ASSERT_EQ(GameManager::Instance()->state(), GameState::Menu);
    // The stored settings applied at start leave the window as it was made.
    const engine::WindowSettings made;
    EXPECT_EQ(device->ScreenSize(), glm::ivec2(made.width, made.height));
    EXPECT_FALSE(device->FullScreen());
    Portal* gate = RunManager::Instance()->currentPortal.Get();
    ASSERT_NE(gate, nullptr);
    Entity* character = PlayerManager::Instance()->mainPlayer->entity.Get();
    ASSERT_NE(character, nullptr);
    LevelCamera* rig = CameraManager::Instance()->gameCamera.Get();
    ASSERT_NE(rig, nullptr);
    engine::Camera* camera = rig->mainCamera.Get();
    ASSERT_NE(camera, nullptr);

    engine::Image shot;
    ASSERT_TRUE(device->ReadPixels(nullptr, shot));
    if (const char* dir = std::getenv("MORVEX_SCREENSHOT_DIR")) pipeline->SaveScreenshot(std::string(dir) + "/hub_portal.png");
    auto at = [&](Vector3 world) {
        const Vector3 s = camera->WorldToScreenPoint(world);
        return shot.GetPixel(static_cast<int>(s.x), static_cast<int>(s.y));
    };
    const Vector3 centre = gate->GetObject()->GetTransform().Position();
    const float unitPixels = camera->WorldToScreenPoint(centre + Vector3{1, 0, 0}).x - camera->WorldToScreenPoint(centre).x;
    ASSERT_GT(unitPixels, 10);

    // The ring's lip: a pale blue circle about 0.75 unit out.
    int lip = 0;
    for (int k = 0; k < 16; ++k) {
        const float a = static_cast<float>(k) * 0.3927f;
        const Color c = at(centre + Vector3{0.75f * std::cos(a), 0.75f * std::sin(a), 0});
        if (c.b > 0.7f && c.b > c.r + 0.1f) ++lip;
    }
    EXPECT_GE(lip, 10) << "the ring's pale blue lip";

    // Inside: the dark violet still picture, crossed by the spiral's lighter arms.
    int dark = 0, arms = 0;
    for (int y = -5; y <= 5; ++y)
        for (int x = -5; x <= 5; ++x) {
            const Color c = at(centre + Vector3{x * 0.11f, y * 0.11f, 0});
            if (Brightness(c) < 0.3f && c.b > c.g) ++dark;
            if (Brightness(c) > 0.45f) ++arms;
        }
    EXPECT_GT(dark, 20) << "the empty world's picture";
    EXPECT_GT(arms, 3) << "the spiral";

    // The character: its orange robe about its centre point.
    const Vector3 body = character->CenterPoint()->GetTransform().Position();
    const int robe = test::RobePixelsAround(body, at);
    EXPECT_GT(robe, 10) << "the character's robe";
}

}  // namespace
}  // namespace morvex
