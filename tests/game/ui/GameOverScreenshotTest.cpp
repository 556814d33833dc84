// The shipped game in a GL window (offscreen or Xvfb), Survival played in the
// Plains with no life left: after the hero's death and the flashes the
// scoring game-over page settles on its final screen. Its pixels show the
// dark veil over the world, the white title, the gold score and the blue
// retry button beside the grey home button.
// Set MORVEX_SCREENSHOT_DIR to keep the frame ("game_over.png").

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>

#include "engine/core/Object.h"
#include "engine/render/Camera.h"
#include "engine/render/GlRenderDevice.h"
#include "engine/render/Image.h"
#include "engine/render/TextMesh.h"
#include "engine/storage/SettingsStore.h"
#include "game/base/Toolbox.h"
#include "game/actors/Entity.h"
#include "game/core/GameManager.h"
#include "game/player/Player.h"
#include "game/player/PlayerManager.h"
#include "game/presentation/CameraManager.h"
#include "game/ui/MenuSimpleButton.h"
#include "game/ui/Menus.h"
#include "game/ui/RunMenu.h"
#include "tests/support/GlTestDevice.h"
#include "tests/support/LeakCheck.h"
#include "tests/support/game/HeadlessGame.h"

namespace morvex {
namespace {

using engine::Color;
using engine::Vector3;

TEST(GameOverScreenshot, TheScoringPageShowsItsVeilTitleScoreAndButtons) {
    engine::test::LeakCheckPaused paused;  // the software driver's own leftovers
    std::unique_ptr<engine::GlRenderDevice> created = engine::test::CreateGlTestDevice();
    if (!created) GTEST_SKIP() << "no OpenGL here";
    engine::GlRenderDevice* device = created.get();
    engine::test::HeadlessGame game(std::move(created), "Level1");
    engine::SettingsStore::SetInt("Playtest", 1);
    engine::SettingsStore::SetInt("PlaytestRunId", 510001);
    engine::SettingsStore::SetInt("PlaytestWorldId", 10002);
    engine::SettingsStore::SetInt("PlaytestQuickRestart", 0);
    auto step = [&](int frames) {
        for (int i = 0; i < frames; ++i) {
            game.Step();
            device->Present();
        }
    };
    step(300);
    Player* main = PlayerManager::Instance()->mainPlayer.Get();
    ASSERT_NE(main, nullptr);
    ASSERT_NE(main->entity.Get(), nullptr);
    ASSERT_TRUE(GameManager::StateIs(GameState::Play));
    main->data->GetRunStats(510001).lostLives = 1;  // the run's one life is gone
    main->SetScore(1250, false);
    main->entity->Die(true);
    step(360);

    Menus* menus = engine::World::Current()->FindObjectOfType<Menus>();
    ASSERT_NE(menus, nullptr);
    auto* page = dynamic_cast<RunMenu*>(menus->GetGameOverMenu());
    ASSERT_NE(page, nullptr);
    ASSERT_TRUE(page->IsDisplayed());
    ASSERT_TRUE(page->extra->ActiveSelf()) << "the final screen";
    engine::Camera* gui = CameraManager::Instance()->guiCamera.Get();
    ASSERT_NE(gui, nullptr);

    engine::Image shot;
    ASSERT_TRUE(device->ReadPixels(nullptr, shot));
    if (const char* dir = std::getenv("MORVEX_SCREENSHOT_DIR")) game.pipeline->SaveScreenshot(std::string(dir) + "/game_over.png");
    auto at = [&](Vector3 world) {
        const Vector3 s = gui->WorldToScreenPoint(world);
        return shot.GetPixel(static_cast<int>(s.x), static_cast<int>(s.y));
    };
    auto count = [&](engine::Object* o, float halfW, float halfH, auto&& test) {
        const Vector3 c = o->GetTransform().Position();
        int n = 0;
        for (int y = -6; y <= 6; ++y)
            for (int x = -12; x <= 12; ++x)
                if (test(at(c + Vector3{halfW * x / 12.0f, halfH * y / 6.0f, 0}))) ++n;
        return n;
    };
    const Vector3 centre = page->GetObject()->GetTransform().Position();
    const Color corner = at(centre + Vector3{-7.5f, 4.2f, 0});
    EXPECT_LT(corner.r + corner.g + corner.b, 0.6f) << "the dark veil over the world";
    EXPECT_GT(count(page->bigTitle->GetObject(), 2.5f, 0.35f, [](Color c) { return c.r > 0.8f && c.g > 0.8f && c.b > 0.8f; }), 8)
        << "the white title";
    EXPECT_GT(count(page->score->GetObject(), 1.5f, 0.3f, [](Color c) { return c.r > 0.7f && c.g > 0.6f && c.b < 0.6f; }), 5)
        << "the gold score";
    EXPECT_GT(count(page->continueButton->GetObject(), 1.5f, 0.4f, [](Color c) { return c.b > 0.7f && c.b > c.r + 0.3f; }), 40)
        << "the blue retry button";
    EXPECT_GT(count(page->backButton->GetObject(), 1.5f, 0.4f, [](Color c) { return c.r > 0.25f && c.b > 0.35f && c.g < 0.45f; }), 40)
        << "the grey home button";
    EXPECT_EQ(page->score->text, Toolbox::FormatThousands(1250));
}

}  // namespace
}  // namespace morvex
