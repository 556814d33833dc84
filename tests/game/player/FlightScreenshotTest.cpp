// The flight test level drawn by the GL backend: the character flies right
// under the keys, then holds the beam toward the pointer on its right. The
// picture with the beam has many more warm bright pixels on the character's
// right than the same view before the beam. Set MORVEX_SCREENSHOT_DIR to
// keep the pictures ("flight_before_beam.png", "flight_beam.png").

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>

#include "engine/input/ScriptedInputSource.h"
#include "engine/render/GlRenderDevice.h"
#include "engine/render/Image.h"
#include "engine/core/Object.h"
#include "game/actors/Entity.h"
#include "game/player/LightBeamSkill.h"
#include "tests/game/player/flight/FlightLevel.h"
#include "tests/support/GlTestDevice.h"
#include "tests/support/GlVideoDriver.h"
#include "tests/support/LeakCheck.h"

namespace morvex::test {
namespace {

using engine::input::InputEvent;
using engine::input::KeyCode;

constexpr int kWidth = 640, kHeight = 360;

// Warm bright pixels (the beam's colours) in the right half, about the middle rows.
int BeamPixels(const engine::Image& image) {
    int count = 0;
    const int width = image.Width(), height = image.Height();
    for (int y = height / 2 - 60; y < height / 2 + 60; ++y)
        for (int x = width / 2 + 20; x < width; ++x) {
            const engine::Color c = image.GetPixel(x, y);
            if (c.r > 0.6f && c.g > 0.45f && c.r >= c.b) ++count;
        }
    return count;
}

TEST(FlightScreenshot, TheBeamInFlightLightsThePixelsToTheCharactersRight) {
    engine::test::PauseLeakCheck();
    std::unique_ptr<engine::GlRenderDevice> device = engine::test::CreateHiddenGlTestDevice(kWidth, kHeight);
    if (!device) {
        engine::test::ResumeLeakCheck();
        GTEST_SKIP() << "no OpenGL 3.3 context on this machine";
    }
    {
        FlightLevel level(std::move(device));
        Entity* e = level.Character();
        ASSERT_NE(e, nullptr);
        auto& script = *level.game.input->Script();
        script.Push(InputEvent::KeyDown(KeyCode::D));
        // Short of the main page's panel: the hub's bounds stop the camera before the character.
        level.game.Step(25);
        script.Push(InputEvent::KeyUp(KeyCode::D));
        level.game.Step(30);  // the camera catches up
        const char* dir = std::getenv("MORVEX_SCREENSHOT_DIR");
        const std::string folder = dir && *dir ? std::string(dir) : level.game.w.dataDir.Path().string();
        ASSERT_TRUE(level.game.pipeline->SaveScreenshot(folder + "/flight_before_beam.png"));
        const int before = BeamPixels(engine::Image::LoadPng(folder + "/flight_before_beam.png"));

        // The stored settings applied at start leave the window at the size it
        // was made. Aimed above the main page's buttons, still drawn over the level.
        const engine::Vector2 aim{600, 225};
        script.Push(InputEvent::MouseMove(aim, {0, 0}));
        script.Push(InputEvent::MouseButtonDown(0, aim));
        level.game.Step(30);
        ASSERT_NE(e->GetObject()->GetComponent<LightBeamSkill>()->CurrentBeam(), nullptr);
        ASSERT_TRUE(level.game.pipeline->SaveScreenshot(folder + "/flight_beam.png"));
        const engine::Image shot = engine::Image::LoadPng(folder + "/flight_beam.png");
        ASSERT_EQ(shot.Width(), kWidth);
        ASSERT_EQ(shot.Height(), kHeight);
        EXPECT_GT(BeamPixels(shot), before + 500) << "before the beam: " << before;
    }
    engine::test::ResumeLeakCheck();
}

}  // namespace
}  // namespace morvex::test
