// The shipped touch controls on real pixels (GL on SDL's offscreen driver or
// the X server): in Play, a scripted finger holds the aim stick at 45 degrees
// and another the secondary button; then a pad becomes current and the touch
// sprites stop rendering; and with mouse use on, a finger brings them up.
// Set MORVEX_SCREENSHOT_DIR to keep the pictures ("touch_controls*.png").

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <string>

#include "engine/render/GlRenderDevice.h"
#include "engine/render/Image.h"
#include "tests/game/input/TouchWorld.h"
#include "tests/support/GlTestDevice.h"
#include "tests/support/GlVideoDriver.h"
#include "tests/support/LeakCheck.h"

namespace morvex::test {
namespace {

const engine::Color kBackground{0.05f, 0.06f, 0.12f, 1};

// How far a pixel is from the background, 0 to 3.
float Lit(const engine::Image& image, engine::Vector2 world) {
    engine::Vector2 p = TouchWorld::Screen(world);
    engine::Color c = image.GetPixel(static_cast<int>(p.x), static_cast<int>(p.y));
    return std::abs(c.r - kBackground.r) + std::abs(c.g - kBackground.g) + std::abs(c.b - kBackground.b);
}

class TouchControlsScreenshotTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::test::PauseLeakCheck();
        auto device = engine::test::CreateHiddenGlTestDevice(1280, 720);
        if (!device) GTEST_SKIP() << "no OpenGL 3.3 context on this machine";
        t = std::make_unique<TouchWorld>(true, std::move(device), true);
        t->camera->backgroundColor = kBackground;
    }
    void TearDown() override {
        t.reset();
        engine::test::ResumeLeakCheck();
    }
    engine::Image Take(const std::string& file) {
        const char* dir = std::getenv("MORVEX_SCREENSHOT_DIR");
        const std::string path = (dir && *dir ? std::string(dir) : t->w.dataDir.Path().string()) + "/" + file;
        EXPECT_TRUE(t->pipeline->SaveScreenshot(path));
        return engine::Image::LoadPng(path);
    }
    std::unique_ptr<TouchWorld> t;
};

TEST_F(TouchControlsScreenshotTest, TheStickHeldAt45AndTheButtonPressedThenAPadHidesTheTouchSprites) {
    t->EnableControls();
    t->Frame(20);  // the show animations
    const engine::Vector2 centre = TouchWorld::Centre(t->stick->joystickOuterCircle->Parent());
    const float radius = t->stick->joystickCircleRadius;
    const engine::Vector2 held = centre + engine::Vector2{0.5f, 0.5f} * radius;
    const engine::Vector2 button = TouchWorld::Centre(t->secondary->button.Get());
    float angle = -1;
    t->stick->onAngleChanged.Add(nullptr, "angle", [&](float a, engine::Vector2) { angle = a; });
    t->Down(0, centre);
    t->Down(1, button);
    t->Frame();
    t->Move(0, held);
    t->Frame(10);
    ASSERT_TRUE(t->stick->isPressed);
    ASSERT_TRUE(t->secondary->isPressed);
    EXPECT_NEAR(angle, 45, 0.01);

    engine::Image touch = Take("touch_controls.png");
    ASSERT_GT(touch.Width(), 0);
    EXPECT_GT(Lit(touch, held), 1.0f) << "the knob under the finger";
    EXPECT_LT(Lit(touch, centre), Lit(touch, held)) << "the knob left the centre";
    EXPECT_GT(Lit(touch, button), 0.6f) << "the secondary button";
    EXPECT_GT(Lit(touch, centre + engine::Vector2{0, 1.125f}), 0.6f) << "the ring";

    // A pad connects and is used: it is the current controller, not touch.
    int pad = t->src.ConnectGamepad("Xbox 360 Controller");
    t->Frame();
    t->src.Push(InputEvent::GamepadButtonDown(pad, engine::input::GamepadButton::South));
    t->Frame();
    t->src.Push(InputEvent::GamepadButtonUp(pad, engine::input::GamepadButton::South));
    t->Frame(3);
    ASSERT_NE(t->controllers->GetCurrentModel(), ControllerManager::ControllerModel::Touch);
    engine::Image padShot = Take("touch_controls_pad.png");
    EXPECT_LT(Lit(padShot, held), 0.1f);
    EXPECT_LT(Lit(padShot, button), 0.1f);
    EXPECT_LT(Lit(padShot, centre + engine::Vector2{0, 1.125f}), 0.1f);
}

// The shipped set's switches (mouse use on beside touch): the keyboard and
// mouse are the model at first and the touch sprites stay dark; a finger on
// the aim stick makes touch the model and they draw under it.
TEST_F(TouchControlsScreenshotTest, WithMouseUseOnAFingerBringsTheTouchSpritesUp) {
    t->parameters->useMouse = true;
    ControllerManager::onControllerChange.Invoke();  // the switch came after the controls first showed
    t->EnableControls();
    t->Frame(20);
    const engine::Vector2 centre = TouchWorld::Centre(t->stick->joystickOuterCircle->Parent());
    const engine::Vector2 ring = centre + engine::Vector2{0, 1.125f};
    const engine::Vector2 button = TouchWorld::Centre(t->secondary->button.Get());
    ASSERT_NE(t->controllers->GetCurrentModel(), ControllerManager::ControllerModel::Touch);
    engine::Image before = Take("touch_controls_mouse_before.png");
    ASSERT_GT(before.Width(), 0);
    EXPECT_LT(Lit(before, ring), 0.1f) << "no finger yet: no ring";
    EXPECT_LT(Lit(before, button), 0.1f);

    t->Down(0, centre);
    t->Frame(10);
    ASSERT_EQ(t->controllers->GetCurrentModel(), ControllerManager::ControllerModel::Touch);
    ASSERT_TRUE(t->stick->isPressed) << "the finger holds the stick with mouse use on";
    engine::Image after = Take("touch_controls_mouse_finger.png");
    EXPECT_GT(Lit(after, ring), 0.6f) << "the ring";
    EXPECT_GT(Lit(after, button), 0.6f) << "the secondary button";
}

}  // namespace
}  // namespace morvex::test
