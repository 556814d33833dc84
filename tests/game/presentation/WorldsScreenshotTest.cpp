#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>

#include "engine/render/GlRenderDevice.h"
#include "engine/render/Image.h"
#include "engine/storage/SettingsStore.h"
#include "tests/support/GlVideoDriver.h"
#include "tests/support/LeakCheck.h"
#include "tests/support/game/HeadlessGame.h"

namespace morvex {
namespace {

TEST(WorldsScreenshot, Scratch) {
    engine::test::PauseLeakCheck();
    engine::test::UseAGlVideoDriver();
    engine::WindowSettings settings;
    settings.width = 640;
    settings.height = 360;
    settings.hidden = true;
    settings.vsync = false;
    auto device = engine::GlRenderDevice::Create(settings);
    if (!device) GTEST_SKIP();
    {
        engine::test::HeadlessGame game(std::move(device), "Level1");
        engine::SettingsStore::SetInt("Playtest", 1);
        engine::SettingsStore::SetInt("PlaytestRunId", 510001);
        engine::SettingsStore::SetInt("PlaytestWorldId", 10002);
        game.Step(900);
        game.pipeline->SaveScreenshot("/tmp/worlds-shots/level1.png");
    }
    engine::test::ResumeLeakCheck();
}

}  // namespace
}  // namespace morvex
