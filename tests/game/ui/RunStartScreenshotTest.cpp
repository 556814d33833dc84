// The shipped game in a GL window (offscreen or Xvfb): from the main page
// the story button opens the run page and Survival's play flies the player
// through the gate portal. Mid-passage the portal's spiral arms light its
// interior; in the first wave the character stands in the Plains.
// Set MORVEX_SCREENSHOT_DIR to keep the frames ("run_passage.png",
// "run_wave.png").

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>

#include "engine/render/Camera.h"
#include "engine/render/GlRenderDevice.h"
#include "engine/render/RenderPipeline.h"
#include "game/actors/Entity.h"
#include "game/core/GameManager.h"
#include "game/player/Player.h"
#include "game/player/PlayerManager.h"
#include "game/presentation/CameraManager.h"
#include "game/presentation/LevelCamera.h"
#include "game/runs/GameDirector.h"
#include "game/runs/GameWorld.h"
#include "game/runs/Portal.h"
#include "game/runs/PortalsManager.h"
#include "game/runs/RunManager.h"
#include "game/runs/SpawnManager.h"
#include "game/ui/DialogWindow.h"
#include "game/ui/MainMenu.h"
#include "game/ui/MenuSimpleButton.h"
#include "game/ui/Menus.h"
#include "game/ui/ModePage.h"
#include "game/ui/ModesMenu.h"
#include "tests/support/Brightness.h"
#include "tests/support/GlTestDevice.h"
#include "tests/support/GlVideoDriver.h"
#include "tests/support/LeakCheck.h"
#include "tests/support/game/HeadlessGame.h"
#include "tests/support/game/RobePixels.h"

namespace morvex {
namespace {

using engine::Color;
using engine::Vector3;

using engine::test::Brightness;

// Without an OpenGL device the test is skipped, not failed. The steps depend on each other: each
// ASSERT guards a pointer or a state that the next step uses.
TEST(RunStartScreenshot, MidPassageThePortalsSpiralThenTheCharacterInTheFirstWave) {
    engine::test::LeakCheckPaused paused;
    std::unique_ptr<engine::GlRenderDevice> owned = engine::test::CreateGlTestDevice();
    if (!owned) GTEST_SKIP() << "no OpenGL here";
    // The device moves into the game two lines down, so this plain pointer is what the test keeps
    // for Present and ReadPixels. It is used only while the game is alive.
    engine::GlRenderDevice* device = owned.get();
    engine::test::HeadlessGame game(std::move(owned));
    // One game step, then a present, so every wait below also shows what it has just stepped.
    auto frame = [&] {
        game.Step();
        device->Present();
    };
    ASSERT_TRUE(engine::test::PassPressToStart(*game.input->Script(), frame));
    // The news popup of the start-up is read and closed.
    for (int i = 0; i < 1800 && !game.w.log.Contains("GameDirector: main page"); ++i) {
        // The dialog is looked at after the frame, because the step itself may open it. The log
        // line ends the wait, with 1800 frames as the limit.
        frame();
        if (DialogWindow::currentDialog)
            if (MenuSimpleButton* focused = MenuSimpleButton::GetFocusedButton(); focused && focused->GetObject()->name == "Validate")
                focused->Press();
    }
    ASSERT_EQ(GameManager::Instance()->state(), GameState::Menu);

    Menus* holder = GameManager::Instance()->director->menus.Get();
    ASSERT_TRUE(holder && holder->main && holder->main->storyButton);
    holder->main->storyButton->Press();
    // The run page is read from the holder only after a frame has passed since the press.
    frame();
    auto* page = dynamic_cast<ModesMenu*>(holder->run.Get());
    ASSERT_NE(page, nullptr);
    ModePage* survival = nullptr;
    for (const engine::Ref<ModePage>& p : page->modePages)
        if (p && p->mode && p->mode->id == 510001) survival = p.Get();
    ASSERT_TRUE(survival && survival->playButton);
    survival->playButton->Press();

    // Half-way through the camera's flight into the portal.
    Portal* gate = RunManager::Instance()->currentPortal.Get();
    ASSERT_NE(gate, nullptr);
    // Taken before the flight starts; the grid of samples further down is laid around this point.
    const Vector3 centre = gate->GetObject()->GetTransform().Position();
    PortalsManager* portals = PortalsManager::Instance();
    int i = 0;
    // Stops once the passage runs and its camera time is past 0.8, or after 600 frames.
    for (; i < 60 * 10 && !(portals->goingThroughPortal && portals->cameraElapsedTime > 0.8f); ++i) frame();
    ASSERT_TRUE(portals->goingThroughPortal) << "the passage began";
    LevelCamera* rig = CameraManager::Instance()->gameCamera.Get();
    ASSERT_TRUE(rig && rig->mainCamera);
    engine::Camera* camera = rig->mainCamera.Get();
    engine::Image shot;
    ASSERT_TRUE(device->ReadPixels(nullptr, shot));
    if (const char* dir = std::getenv("MORVEX_SCREENSHOT_DIR")) game.pipeline->SaveScreenshot(std::string(dir) + "/run_passage.png");
    // Projects a world point and reads that pixel of the last shot. Camera and shot are captured
    // by reference, so the later assignments make the same function sample the wave frame. A point
    // outside the image gives transparent black.
    auto at = [&](Vector3 world) {
        const Vector3 s = camera->WorldToScreenPoint(world);
        const int x = static_cast<int>(s.x), y = static_cast<int>(s.y);
        if (x < 0 || y < 0 || x >= shot.Width() || y >= shot.Height()) return Color{0, 0, 0, 0};
        return shot.GetPixel(x, y);
    };
    // Samples 11 by 11 points, 0.11 apart, so 0.55 world units to each side of the centre. Of
    // these 121 points at least four must be brighter than 0.45.
    int arms = 0;
    for (int y = -5; y <= 5; ++y)
        for (int x = -5; x <= 5; ++x)
            if (Brightness(at(centre + Vector3{x * 0.11f, y * 0.11f, 0})) > 0.45f) ++arms;
    EXPECT_GT(arms, 3) << "the spiral's light arms in the portal";

    int waves = 0;
    // Added before the wait, so that a wave starting in its first frame is counted.
    SpawnManager::Instance()->onWaveStart.Add(nullptr, "t", [&waves](SpawnGenerator*, int) { ++waves; });
    // The loop ends in the frame that raises the count, so the count is exactly 1 unless two waves
    // start in one step.
    for (i = 0; i < 60 * 20 && waves == 0; ++i) frame();
    ASSERT_EQ(waves, 1) << "the first wave began";
    for (i = 0; i < 60 * 2; ++i) frame();
    ASSERT_EQ(GameManager::Instance()->currentWorld->id, 10002);
    // Rig and camera are looked up again rather than kept from the passage; the new camera is also
    // the one the sampler projects with.
    rig = CameraManager::Instance()->gameCamera.Get();
    ASSERT_TRUE(rig && rig->mainCamera);
    camera = rig->mainCamera.Get();
    ASSERT_TRUE(device->ReadPixels(nullptr, shot));
    if (const char* dir = std::getenv("MORVEX_SCREENSHOT_DIR")) game.pipeline->SaveScreenshot(std::string(dir) + "/run_wave.png");
    Entity* character = PlayerManager::Instance()->mainPlayer->entity.Get();
    ASSERT_NE(character, nullptr);
    const Vector3 body = character->CenterPoint()->GetTransform().Position();
    // Gets the same sampler, which by now reads the second shot.
    const int robe = test::RobePixelsAround(body, at);
    EXPECT_GT(robe, 10) << "the character's robe in the Plains";
}

}  // namespace
}  // namespace morvex
