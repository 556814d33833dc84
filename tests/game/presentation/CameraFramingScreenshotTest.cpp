// The framing rule on real pixels: a test level seen through the level rig,
// its main camera scaled by the screen's ratio, drawn by the GL backend at
// 16:9 and at 4:3. The 4:3 view is taller, never narrower: both screenshots
// show the level from its left pillar to its right one at the same place.
// Set MORVEX_SCREENSHOT_DIR to keep the pair ("camera_framing_16x9.png",
// "camera_framing_4x3.png"); tools/camera_framing.sh does.

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <memory>
#include <string>

#include "engine/render/Camera.h"
#include "engine/render/GlRenderDevice.h"
#include "engine/render/RenderPipeline.h"
#include "engine/render/SpriteRenderer.h"
#include "game/core/GameManager.h"
#include "game/presentation/CameraManager.h"
#include "game/presentation/CameraScaleFactor.h"
#include "game/presentation/LevelCamera.h"
#include "tests/support/GlTestDevice.h"
#include "tests/support/GlVideoDriver.h"
#include "tests/support/LeakCheck.h"
#include "tests/support/Near.h"
#include "tests/support/TestWorld.h"

namespace morvex::test {
namespace {

using engine::Color;
using engine::Vector3;

constexpr engine::test::NearWithin Near{0.15f};

const Color kSky{0.05f, 0.05f, 0.2f, 1}, kLeft = Color::Red(), kRight = Color::Blue(), kGround{0.1f, 0.7f, 0.2f, 1},
            kPlayer{1, 0.9f, 0.2f, 1};

// The test level: pillars at the level's sides, ground, the player in the middle.
struct TestLevel {
    explicit TestLevel(engine::World& world) : world(world) {
        Block("LeftPillar", {-8.4f, 0, 0}, {0.8f, 6}, kLeft);
        Block("RightPillar", {8.4f, 0, 0}, {0.8f, 6}, kRight);
        Block("Ground", {0, -3.5f, 0}, {17, 1}, kGround);
        Block("Player", {0, -2.5f, 0}, {0.6f, 1}, kPlayer);
    }
    void Block(const char* name, Vector3 at, engine::Vector2 size, Color color) {
        auto texture = std::make_shared<engine::Texture>(engine::Image(4, 4, color));
        texture->name = name;
        engine::Object* o = world.CreateObject(name);
        o->GetTransform().SetLocalPosition(at);
        o->GetTransform().SetLocalScale({size.x, size.y, 1});
        o->AddComponent<engine::SpriteRenderer>()->sprite = engine::Sprite::Create(texture, {}, {0.5f, 0.5f}, 4);
    }
    engine::World& world;
};

struct Shot {
    engine::Image image;
    float leftEdge = -1, rightEdge = -1;  // screen fractions where the pillars' outer edges stand
    float groundTop = -1;                 // height fraction of the ground's top
};

class CameraFramingScreenshotTest : public ::testing::Test {
protected:
    // One level, one window: only the window's size changes between shots.
    // Mesa's software driver leaves a few blocks behind in modules it unloads
    // at exit, which no suppression can name; the leak check skips what is
    // allocated while the window lives (the other tests check the camera).
    void SetUp() override {
        engine::test::PauseLeakCheck();
        leakCheckPaused = true;
        device = engine::test::CreateHiddenGlTestDevice(640, 360);
        if (!device) GTEST_SKIP() << "no OpenGL 3.3 context on this machine";
        pipeline = std::make_unique<engine::RenderPipeline>(w.world, *device);
        BuildRig(w.world);
        level = std::make_unique<TestLevel>(w.world);
    }
    void TearDown() override {
        pipeline.reset();
        w.worldPtr.reset();  // components let go of their textures while the context lives
        device.reset();
        if (leakCheckPaused) engine::test::ResumeLeakCheck();
    }
    bool leakCheckPaused = false;

    // Renders the level at width x height and finds the pillars and the ground.
    void Take(int width, int height, const std::string& file, Shot& out) {
        device->SetResolution(width, height);
        ASSERT_EQ(device->ScreenSize(), glm::ivec2(width, height));
        w.Step(1.0 / 64, 3);
        const char* dir = std::getenv("MORVEX_SCREENSHOT_DIR");
        const std::string path = (dir && *dir ? std::string(dir) : w.dataDir.Path().string()) + "/" + file;
        EXPECT_TRUE(pipeline->SaveScreenshot(path));
        out.image = engine::Image::LoadPng(path);
        Measure(out);
    }

    engine::test::TestWorld w;
    std::unique_ptr<engine::GlRenderDevice> device;
    std::unique_ptr<engine::RenderPipeline> pipeline;
    std::unique_ptr<TestLevel> level;

    static void BuildRig(engine::World& world) {
        world.CreateObject("GameManager")->AddComponent<GameManager>();
        engine::Object* root = world.CreateObject("CameraRoot");
        engine::Object* moving = world.CreateChild(*root, "CameraTransform");
        engine::Object* mainObject = world.CreateChild(*moving, "MainCamera");
        mainObject->GetTransform().SetLocalPosition({0, 0, 0});
        auto* main = mainObject->AddComponent<engine::Camera>();
        main->backgroundColor = kSky;
        auto* rig = world.CreateObject("Rig")->AddComponent<LevelCamera>();
        rig->cameraTransform = moving;
        rig->mainCamera = main;
        rig->sceneCameras.push_back(main);

        // The framing rule: 16:9 shows 10 units of height; narrower screens
        // grow the view so its width stays 160/9 units.
        auto* scaler = mainObject->AddComponent<CameraScaleFactor>();
        scaler->defaultOrthographicSize = 5;
        scaler->defaultRatio.scaleFactor = 1;
        scaler->minRatio.width = 1024;
        scaler->minRatio.height = 768;
        scaler->minRatio.RecomputeRatio();
        scaler->minRatio.scaleFactor = (16.0f / 9) / (4.0f / 3);
        scaler->maxRatio.width = 2520;
        scaler->maxRatio.height = 1080;
        scaler->maxRatio.RecomputeRatio();
        scaler->maxRatio.scaleFactor = 1;
        scaler->cameras.push_back(main);

        auto* cameras = world.CreateObject("CameraManager")->AddComponent<CameraManager>();
        cameras->SetGameCamera(rig);
        cameras->TeleportTo({0, 0, -10});
    }

    static void Measure(Shot& s) {
        const int w = s.image.Width(), h = s.image.Height();
        const int row = h / 2;
        for (int x = 0; x < w && s.leftEdge < 0; ++x)
            if (Near(s.image.GetPixel(x, row), kLeft)) s.leftEdge = static_cast<float>(x) / w;
        for (int x = w - 1; x >= 0 && s.rightEdge < 0; --x)
            if (Near(s.image.GetPixel(x, row), kRight)) s.rightEdge = static_cast<float>(x + 1) / w;
        const int column = w / 4;
        for (int y = h - 1; y >= 0 && s.groundTop < 0; --y)
            if (Near(s.image.GetPixel(column, y), kGround)) s.groundTop = static_cast<float>(y + 1) / h;
    }
};

TEST_F(CameraFramingScreenshotTest, WideAndSquarerScreensShowTheSameWidthOfTheLevel) {
    Shot wide, squarer;
    Take(640, 360, "camera_framing_16x9.png", wide);
    Take(480, 360, "camera_framing_4x3.png", squarer);

    // Pillars' outer edges at x = -8.8 and 8.8 of a view 160/9 wide.
    const float edge = (8.889f - 8.8f) / 17.778f;
    for (const Shot* s : {&wide, &squarer}) {
        EXPECT_NEAR(s->leftEdge, edge, 0.01f);
        EXPECT_NEAR(s->rightEdge, 1 - edge, 0.01f);
    }
    // The 4:3 view is taller: the ground (top at y = -3) sits higher on screen.
    EXPECT_NEAR(wide.groundTop, (5 - 3.0f) / 10, 0.01f);
    EXPECT_NEAR(squarer.groundTop, (6.667f - 3.0f) / 13.333f, 0.01f);
}

}  // namespace
}  // namespace morvex::test
