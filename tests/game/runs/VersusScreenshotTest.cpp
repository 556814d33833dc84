// The versus arena in a GL window (offscreen or Xvfb), in the last seconds of
// the first round: the vault's hall behind, the pattern's light blocks and
// the border of unbreakable ones, and the danger zones' red walls closing in.
// Set MORVEX_SCREENSHOT_DIR to keep the frame ("versus_round.png").

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>

#include "engine/content/Content.h"
#include "engine/input/ScriptedInputSource.h"
#include "engine/render/Camera.h"
#include "engine/render/GlRenderDevice.h"
#include "engine/storage/SettingsStore.h"
#include "game/actors/Entity.h"
#include "game/core/GameManager.h"
#include "game/presentation/CameraManager.h"
#include "game/presentation/LevelCamera.h"
#include "game/runs/DangerZone.h"
#include "game/runs/SpawnGenerator.h"
#include "game/runs/SpawnManager.h"
#include "game/ui/DialogWindow.h"
#include "tests/support/GlTestDevice.h"
#include "tests/support/LeakCheck.h"
#include "tests/support/game/HeadlessGame.h"

namespace morvex {
namespace {

using engine::Color;
using engine::SettingsStore;
using engine::Vector3;

TEST(VersusScreenshot, ARoundShowsTheHallTheBlocksAndTheClosingZones) {
    engine::test::LeakCheckPaused paused;  // the software driver's own leftovers
    std::unique_ptr<engine::GlRenderDevice> device = engine::test::CreateGlTestDevice();
    if (!device) GTEST_SKIP() << "no OpenGL here";
    engine::GlRenderDevice* gl = device.get();
    engine::test::HeadlessGame game(std::move(device), "DarkVault");
    SettingsStore::SetInt("Playtest", 1);
    SettingsStore::SetInt("PlaytestRunId", 510003);
    SettingsStore::SetInt("PlaytestWorldId", 10005);
    SettingsStore::SetInt("PlaytestStartWave", 1);
    std::ifstream in(engine::Content::Root().parent_path() / "tests/game/runs/versus/TwoPads.json");
    std::stringstream script;
    script << in.rdbuf();
    ASSERT_GT(game.input->Script()->LoadScript(script.str()), 0);

    // Into the first round's last seconds: the zones well on their way in.
    SpawnGenerator* generator = nullptr;
    for (int frame = 0; frame < 60 * 80; ++frame) {
        game.Step();
        gl->Present();
        generator = SpawnManager::HasInstance() ? SpawnManager::Instance()->currentGenerator.Get() : nullptr;
        if (generator && GameManager::StateIs(GameState::Play) && generator->timerRemainingTime > 0 &&
            generator->timerRemainingTime < 3)
            break;
    }
    ASSERT_NE(generator, nullptr);
    ASSERT_LT(generator->timerRemainingTime, 3) << "the first round reached its end";

    engine::Image shot;
    ASSERT_TRUE(gl->ReadPixels(nullptr, shot));
    if (const char* dir = std::getenv("MORVEX_SCREENSHOT_DIR")) game.pipeline->SaveScreenshot(std::string(dir) + "/versus_round.png");
    LevelCamera* rig = CameraManager::Instance()->gameCamera.Get();
    ASSERT_NE(rig, nullptr);
    engine::Camera* camera = rig->mainCamera.Get();
    ASSERT_NE(camera, nullptr);
    auto at = [&](Vector3 world) {
        const Vector3 s = camera->WorldToScreenPoint(world);
        return shot.GetPixel(static_cast<int>(s.x), static_cast<int>(s.y));
    };

    // The zones: red walls, shown and closed in past the screen's edges.
    int zonesSeen = 0;
    for (DangerZone* zone : game.w.world.FindObjectsOfType<DangerZone>()) {
        if (!zone->IsActive()) continue;
        for (engine::Object* o : {zone->firstZone.Get(), zone->secondZone.Get()}) {
            ASSERT_TRUE(o && o->ActiveSelf());
            const Vector3 p = o->GetTransform().Position();
            EXPECT_LT(std::abs(p.x), 8.0f) << o->name << " inside the view";
            const Color c = at(p);
            EXPECT_GT(c.r, c.b + 0.2f) << o->name << " reads red";
            ++zonesSeen;
        }
    }
    EXPECT_EQ(zonesSeen, 2);

    // The border of unbreakable blocks: each cell of the grid's top row shows
    // a block's pale glint somewhere on it.
    int blocks = 0;
    const float s = 0.55f, top = 13 * s / 2 + s / 2;
    for (int i = -1; i <= 24; ++i) {
        const Vector3 cell{-24 * s / 2 + s / 2 + s * i, top, 0};
        bool glint = false;
        for (int y = 0; y < 7 && !glint; ++y)
            for (int x = -3; x <= 3 && !glint; ++x) {
                const Color c = at(cell + Vector3{x * 0.07f, y * 0.08f, 0});
                glint = (c.r + c.g + c.b) / 3 > 0.4f;
            }
        if (glint) ++blocks;
    }
    EXPECT_GT(blocks, 20) << "the border's blocks";

    // The round's end: its popup over the arena, the panel with its texts.
    for (int frame = 0; frame < 60 * 6 && !DialogWindow::currentDialog; ++frame) {
        game.Step();
        gl->Present();
    }
    DialogWindow* popup = DialogWindow::currentDialog.Get();
    ASSERT_NE(popup, nullptr);
    EXPECT_TRUE(popup->IsDisplayed());
    game.Step();
    gl->Present();
    ASSERT_TRUE(gl->ReadPixels(nullptr, shot));
    if (const char* dir = std::getenv("MORVEX_SCREENSHOT_DIR")) game.pipeline->SaveScreenshot(std::string(dir) + "/versus_round_end.png");
    int letters = 0;
    for (int x = -30; x <= 30; ++x) {
        const Color c = at({x * 0.08f, 0.9f, 0});
        if ((c.r + c.g + c.b) / 3 > 0.7f) ++letters;
    }
    EXPECT_GT(letters, 3) << "the title's letters on the panel";
}

}  // namespace
}  // namespace morvex
