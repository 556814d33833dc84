// The shipped game in a GL window (offscreen or Xvfb), in the hub: a hit's
// red hollow frame on the GUI layer reddens the screen's edges and leaves its
// middle to the hall, and the world layer at half black dims the hall.
// Set MORVEX_SCREENSHOT_DIR to keep the frame ("hub_hit_frame.png").

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>

#include "engine/audio/AudioSystem.h"
#include "engine/audio/NullAudioDevice.h"
#include "engine/content/Content.h"
#include "engine/input/InputStack.h"
#include "engine/render/GlRenderDevice.h"
#include "engine/render/RenderPipeline.h"
#include "engine/render/RenderTypes.h"
#include "engine/render/SortingLayers.h"
#include "game/Game.h"
#include "game/core/GameManager.h"
#include "game/story/CutsceneManager.h"
#include "tests/support/Brightness.h"
#include "tests/support/game/GlHubGame.h"
#include "tests/support/LeakCheck.h"
#include "tests/support/TestWorld.h"
#include "tests/support/game/HeadlessGame.h"

namespace morvex {
namespace {

using engine::Color;
using Screen = CutsceneManager::Screen;

using engine::test::Brightness;

TEST(FadeLayersScreenshot, AHitsRedFrameAndAHalfBlackWorldOverTheHub) {
    engine::test::GlHubGame game;
    if (!game.Open()) GTEST_SKIP() << "no OpenGL here";
    auto& device = game.device;
    auto& pipeline = game.pipeline;
    ASSERT_TRUE(game.ToMainPage());
    ASSERT_EQ(GameManager::Instance()->state(), GameState::Menu);

    engine::Image before;
    ASSERT_TRUE(device->ReadPixels(nullptr, before));
    CutsceneManager* cutscenes = CutsceneManager::Instance();
    cutscenes->FadeToHollowedColor("", Screen::GUI, false, {1, 0, 0, 1}, 0);
    cutscenes->FadeToColor("", Screen::World, false, {0, 0, 0, 0.5f}, 0);
    game.Frame();
    engine::Image shot;
    ASSERT_TRUE(device->ReadPixels(nullptr, shot));
    if (const char* dir = std::getenv("MORVEX_SCREENSHOT_DIR")) pipeline->SaveScreenshot(std::string(dir) + "/hub_hit_frame.png");

    const int wd = shot.Width(), ht = shot.Height();
    int redEdges = 0;
    for (auto [x, y] : {std::pair{4, ht * 3 / 10}, {4, ht / 2}, {4, ht * 7 / 10}, {wd - 5, ht * 3 / 10}, {wd - 5, ht / 2}, {wd - 5, ht * 7 / 10}}) {
        const Color c = shot.GetPixel(x, y);
        if (c.r > 0.8f && c.g < 0.2f && c.b < 0.2f) ++redEdges;
    }
    EXPECT_EQ(redEdges, 6) << "the frame down both sides of the screen";
    // The middle: the hall, half as bright, not red.
    float was = 0, now = 0;
    for (int k = -4; k <= 4; ++k) {
        const Color a = before.GetPixel(wd / 2 + k * 20, ht / 2), b = shot.GetPixel(wd / 2 + k * 20, ht / 2);
        was += Brightness(a);
        now += Brightness(b);
        EXPECT_LT(b.r, a.r * 0.5f + 0.08f) << "dimmed, not reddened, at " << k;
    }
    EXPECT_NEAR(now, was * 0.5f, was * 0.1f + 0.05f);
}

}  // namespace
}  // namespace morvex
