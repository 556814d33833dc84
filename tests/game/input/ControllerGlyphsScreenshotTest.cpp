// The glyphs on real pixels: ControllerButtons for "Validate", "Back",
// "Primary" and "Secondary" over their plates, drawn by the GL backend under
// the keyboard and then under a virtual Sony pad, with the shipped glyphs.
// The two pictures are kept in MORVEX_SCREENSHOT_DIR when it is set, else in
// the build's tests/output/controller_glyphs/ ("keyboard.png", "sony.png").

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "engine/render/Camera.h"
#include "engine/render/GlRenderDevice.h"
#include "engine/render/RenderPipeline.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "game/input/ControllerButton.h"
#include "tests/game/input/ControllerWorld.h"
#include "tests/support/GlTestDevice.h"
#include "tests/support/GlVideoDriver.h"
#include "tests/support/LeakCheck.h"
#include "tests/support/Near.h"

namespace morvex::test {
namespace {

using engine::Color;

constexpr const char* kActions[] = {"Validate", "Back", "Primary", "Secondary"};
const Color kScreen{0.08f, 0.1f, 0.16f, 1}, kPlate{0.3f, 0.34f, 0.45f, 1};
constexpr int kWidth = 400, kHeight = 120;

struct ControllerGlyphsScreenshotTest : ControllerWorld {
    // Before any SDL subsystem starts: a video driver with OpenGL.
    static void SetUpTestSuite() { engine::test::UseAGlVideoDriver(); }

    void SetUp() override {
        ControllerWorld::SetUp();
        // Mesa's driver keeps blocks in modules it unloads at exit (see the camera framing shots).
        engine::test::PauseLeakCheck();
        leakCheckPaused = true;
        device = engine::test::CreateHiddenGlTestDevice(kWidth, kHeight);
        if (!device) GTEST_SKIP() << "no OpenGL 3.3 context on this machine";
        pipeline = std::make_unique<engine::RenderPipeline>(w.world, *device);
        auto* camera = w.world.CreateObject("Camera")->AddComponent<engine::Camera>();
        camera->GetTransform().SetLocalPosition({0, 0, -10});
        camera->orthographicSize = 0.6f;  // 100 pixels a unit, as the glyphs are drawn
        camera->backgroundColor = kScreen;
        Start();
        for (int i = 0; i < 4; ++i) buttons[i] = MakeButton(kActions[i], -1.5f + i);
    }
    void TearDown() override {
        ControllerWorld::TearDown();
        pipeline.reset();
        device.reset();  // textures freed later only queue their ids
        if (leakCheckPaused) engine::test::ResumeLeakCheck();
    }

    ControllerButton* MakeButton(const char* action, float x) {
        auto plate = std::make_shared<engine::Texture>(engine::Image(4, 4, kPlate));
        engine::Object* back = w.world.CreateObject(std::string(action) + " plate");
        back->GetTransform().SetLocalPosition({x, 0, 0});
        auto* backRenderer = back->AddComponent<engine::SpriteRenderer>();
        backRenderer->sprite = engine::Sprite::Create(plate, {}, {0.5f, 0.5f}, 6.5f);  // 0.62 units wide
        engine::Object* o = w.world.CreateObject(std::string(action) + " glyph");
        o->SetActive(false);
        o->GetTransform().SetLocalPosition({x, 0, 0});
        o->AddComponent<engine::SpriteRenderer>()->sortingOrder = 1;
        auto* b = o->AddComponent<ControllerButton>();
        b->actionName = action;
        b->background = backRenderer;
        o->SetActive(true);
        return b;
    }

    static std::filesystem::path OutputDir() {
        const char* dir = std::getenv("MORVEX_SCREENSHOT_DIR");
        return dir && *dir ? std::filesystem::path(dir) : std::filesystem::path(MORVEX_TEST_OUTPUT_DIR) / "controller_glyphs";
    }
    engine::Image Shoot(const char* file) {
        Frame(3);
        std::filesystem::create_directories(OutputDir());
        const std::string path = (OutputDir() / file).string();
        EXPECT_TRUE(pipeline->SaveScreenshot(path));
        return engine::Image::LoadPng(path);
    }
    void ExpectGlyphs(const char* const (&sprites)[4]) {
        for (int i = 0; i < 4; ++i) {
            SCOPED_TRACE(kActions[i]);
            auto shown = buttons[i]->GetComponent<engine::SpriteRenderer>()->sprite;
            ASSERT_NE(shown, nullptr);
            EXPECT_EQ(shown->ContentPath(), std::string("render/sprites/") + sprites[i]);
        }
    }
    // The pixel `dx` units right of a button's middle, on the middle row.
    static Color At(const engine::Image& image, int button, float dx) {
        return image.GetPixel(static_cast<int>((0.5f + button + dx) * 100), kHeight / 2);
    }
    static constexpr engine::test::NearWithin Near{0.06f};

    bool leakCheckPaused = false;
    std::unique_ptr<engine::GlRenderDevice> device;
    std::unique_ptr<engine::RenderPipeline> pipeline;
    ControllerButton* buttons[4] = {};
};

TEST_F(ControllerGlyphsScreenshotTest, TheFourButtonsUnderTheKeyboardAndThenASonyPad) {
    const char* const keys[] = {"GlyphsKeyboard/Return", "GlyphsKeyboard/Escape", "GlyphsKeyboard/F", "GlyphsKeyboard/Space"};
    ExpectGlyphs(keys);
    engine::Image keyboard = Shoot("keyboard.png");
    ASSERT_EQ(keyboard.Width(), kWidth);

    VirtualPad& pad = pads.Attach("Wireless Controller", 0x054c, 0x09cc);
    Frame();
    Press(pad);
    const char* const sony[] = {"GlyphsSony/Cross", "GlyphsSony/Circle", "GlyphsSony/R2", "GlyphsSony/Square"};
    ExpectGlyphs(sony);
    engine::Image padShot = Shoot("sony.png");

    for (int i = 0; i < 4; ++i) {
        SCOPED_TRACE(kActions[i]);
        EXPECT_TRUE(Near(At(keyboard, i, -0.45f), kScreen)) << "the screen left of each button";
        EXPECT_TRUE(Near(At(keyboard, i, 0.28f), kPlate)) << "the plate shows beside a glyph";
        const Color key = At(keyboard, i, 0.17f), button = At(padShot, i, 0.17f);  // a key cap's face, a pad button's body
        EXPECT_GT(key.r + key.g + key.b, 2.0f) << "a pale key cap";
        EXPECT_LT(button.r + button.g + button.b, 0.8f) << "a dark pad button";
    }
}

}  // namespace
}  // namespace morvex::test
