// The shipped game in a GL window that follows the display settings, as the
// app's does: the stored full-screen setting puts it in the desktop's full
// screen at start and takes it back; resized to a tall phone shape, a 4:3
// screen and an ultra-wide one, in the hub and in the Plains' first wave,
// every scene lays out again in the next frame: the cameras keep the
// level's 16:9 frame and the interface's whole width in view (taller shapes
// see more above and below, wider ones more at the sides), the anchored
// interface sits in its corners, and the menus, the character and the
// counters are inside the view.
// Set MORVEX_SCREENSHOT_DIR to keep the frames ("layout_hub_720x1280.png").

#include <gtest/gtest.h>

#include <SDL.h>

#include <cstdlib>
#include <memory>
#include <string>

#include "engine/core/Object.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/render/Camera.h"
#include "engine/render/GlRenderDevice.h"
#include "engine/storage/SettingsStore.h"
#include "game/actors/Entity.h"
#include "game/core/GameManager.h"
#include "game/core/Preferences.h"
#include "game/player/Player.h"
#include "game/player/PlayerManager.h"
#include "game/presentation/CameraManager.h"
#include "game/presentation/LevelCamera.h"
#include "game/ui/MenuSimpleButton.h"
#include "tests/support/GlVideoDriver.h"
#include "tests/support/LeakCheck.h"
#include "tests/support/game/HeadlessGame.h"

namespace morvex {
namespace {

using engine::Vector3;

constexpr float kFrameWidth = 17.7778f, kFrameHeight = 10.0f;  // the 16:9 frame at size 5

std::unique_ptr<engine::GlRenderDevice> FollowingWindow() {
    engine::test::UseAGlVideoDriver();
    engine::WindowSettings settings;
    settings.vsync = false;
    settings.followsDisplaySettings = true;
    return engine::GlRenderDevice::Create(settings);
}

// Which side of the 16:9 frame fills the screen: the tallest shape the
// cameras' scale rule knows shows the frame's whole width, any shape at
// least as wide as 16:9 its whole height; between, both sides show more.
enum class Fills { Width, Height, Neither };
struct Size {
    int width, height;
    const char* name;
    Fills fills;
};
constexpr Size kSizes[] = {{720, 1280, "720x1280", Fills::Width},
                           {1024, 768, "1024x768", Fills::Neither},
                           {2560, 1080, "2560x1080", Fills::Height}};

engine::Camera* Gui() { return CameraManager::Instance()->guiCamera.Get(); }
engine::Camera* Level() { return CameraManager::Instance()->gameCamera->mainCamera.Get(); }

// The camera's view in world units.
engine::Vector2 ViewSize(const engine::Camera& c) { return {2 * c.orthographicSize * c.Aspect(), 2 * c.orthographicSize}; }

// True when `p` lies in the camera's view, `margin` (world units) inside its edges.
bool InView(const engine::Camera& c, Vector3 p, float margin = 0) {
    const engine::Vector2 view = ViewSize(c);
    const Vector3 v = c.WorldToViewportPoint(p);
    const float mx = margin / view.x, my = margin / view.y;
    return v.x >= mx && v.x <= 1 - mx && v.y >= my && v.y <= 1 - my;
}

// Where an anchor object stands in its camera's view (0..1 both ways).
engine::Vector2 ViewportOf(const char* anchor) {
    engine::Object* o = engine::World::Current()->Find(anchor);
    if (!o) return {-1, -1};
    const Vector3 v = Gui()->WorldToViewportPoint(o->GetTransform().Position());
    return {v.x, v.y};
}

void Resize(engine::test::HeadlessGame& game, engine::GlRenderDevice& device, const Size& size) {
    device.SetResolution(size.width, size.height);
    SDL_PumpEvents();
    game.Step();
    device.Present();
}

// A few frames on: the X server resizes the window's buffers in its own time.
void KeepShot(engine::test::HeadlessGame& game, engine::GlRenderDevice& device, const std::string& name) {
    const char* dir = std::getenv("MORVEX_SCREENSHOT_DIR");
    if (!dir) return;
    for (int i = 0; i < 3; ++i) {
        SDL_PumpEvents();
        game.Step();
        if (i < 2) device.Present();
    }
    game.pipeline->SaveScreenshot(std::string(dir) + "/" + name + ".png");
    device.Present();
}

// What every shape must show: both cameras hold the 16:9 frame, the anchors
// are in their corners, the character is in view.
void ExpectLaidOut(engine::GlRenderDevice& device, const Size& size) {
    ASSERT_EQ(device.ScreenSize(), glm::ivec2(size.width, size.height)) << "the window took the size";
    for (engine::Camera* cam : {Gui(), Level()}) {
        const engine::Vector2 view = ViewSize(*cam);
        EXPECT_NEAR(cam->Aspect(), static_cast<float>(size.width) / size.height, 1e-3f);
        EXPECT_GE(view.x, kFrameWidth - 0.01f) << cam->GetObject()->name << ": the frame's width is in view";
        EXPECT_GE(view.y, kFrameHeight - 0.01f) << cam->GetObject()->name << ": the frame's height is in view";
        if (size.fills == Fills::Width) EXPECT_NEAR(view.x, kFrameWidth, 0.01f) << cam->GetObject()->name;
        if (size.fills == Fills::Height) EXPECT_NEAR(view.y, kFrameHeight, 0.01f) << cam->GetObject()->name;
    }
    struct Corner {
        const char* anchor;
        engine::Vector2 at;
    };
    for (const Corner& c : {Corner{"UpperLeft", {0, 1}}, Corner{"LowerCenter", {0.5f, 0}}, Corner{"LowerLeft", {0, 0}},
                            Corner{"LowerRight", {1, 0}}}) {
        const engine::Vector2 v = ViewportOf(c.anchor);
        EXPECT_NEAR(v.x, c.at.x, 1e-3f) << c.anchor;
        EXPECT_NEAR(v.y, c.at.y, 1e-3f) << c.anchor;
    }
    Player* main = PlayerManager::Instance()->mainPlayer.Get();
    ASSERT_NE(main, nullptr);
    if (Entity* hero = main->entity.Get(); hero && hero->GetObject()->ActiveInHierarchy())
        EXPECT_TRUE(InView(*Level(), hero->GetTransform().Position(), 0.5f)) << "the character";
}

TEST(WindowLayout, TheStoredFullScreenAndTheHubAtThreeShapes) {
    engine::test::LeakCheckPaused paused;  // the software driver's own leftovers
    std::unique_ptr<engine::GlRenderDevice> created = FollowingWindow();
    if (!created) GTEST_SKIP() << "no OpenGL here";
    engine::GlRenderDevice* device = created.get();
    engine::test::HeadlessGame game(std::move(created));
    ASSERT_FALSE(device->FullScreen()) << "windowed until the settings apply";
    ASSERT_TRUE(game.StartToMainPage());

    // Nothing stored: the setting's default, the desktop's full screen.
    SDL_Rect display{};
    ASSERT_EQ(SDL_GetDisplayBounds(0, &display), 0);
    EXPECT_TRUE(device->FullScreen());
    game.Step();
    EXPECT_EQ(device->ScreenSize(), glm::ivec2(display.w, display.h));
    Preferences::fullScreen(false);
    SDL_PumpEvents();
    game.Step();
    EXPECT_FALSE(device->FullScreen());
    EXPECT_EQ(device->ScreenSize(), glm::ivec2(1280, 720)) << "back to the window it was";

    auto* mainPage = engine::World::Current()->Find("MainPage");
    ASSERT_NE(mainPage, nullptr);
    for (const Size& size : kSizes) {
        SCOPED_TRACE(size.name);
        Resize(game, *device, size);
        ExpectLaidOut(*device, size);
        for (MenuSimpleButton* button : mainPage->GetComponentsInChildren<MenuSimpleButton>()) {
            auto* box = button->GetComponent<engine::BoxCollider2D>();
            ASSERT_NE(box, nullptr);
            const Vector3 p = button->GetTransform().Position();
            const float half = box->Size().x / 2;
            EXPECT_TRUE(InView(*Gui(), p + Vector3{half, 0, 0}) && InView(*Gui(), p - Vector3{half, 0, 0}))
                << button->GetObject()->name << " is whole on screen";
        }
        KeepShot(game, *device, std::string("layout_hub_") + size.name);
    }
}

TEST(WindowLayout, ThePlainsFirstWaveAtThreeShapes) {
    engine::test::LeakCheckPaused paused;
    std::unique_ptr<engine::GlRenderDevice> created = FollowingWindow();
    if (!created) GTEST_SKIP() << "no OpenGL here";
    engine::GlRenderDevice* device = created.get();
    engine::test::HeadlessGame game(std::move(created), "Level1");
    engine::SettingsStore::SetInt("Playtest", 1);
    engine::SettingsStore::SetInt("PlaytestRunId", 510001);
    engine::SettingsStore::SetInt("PlaytestWorldId", 10002);
    engine::SettingsStore::SetInt("PlaytestQuickRestart", 0);
    game.Step(300);
    ASSERT_TRUE(GameManager::StateIs(GameState::Play));
    engine::Object* score = engine::World::Current()->Find("ScoreDisplay");
    ASSERT_NE(score, nullptr);
    for (const Size& size : kSizes) {
        SCOPED_TRACE(size.name);
        Resize(game, *device, size);
        ExpectLaidOut(*device, size);
        engine::Object* counter = score->Find("Gui");
        ASSERT_NE(counter, nullptr);
        EXPECT_TRUE(counter->ActiveInHierarchy()) << "the score counter shows in play";
        EXPECT_TRUE(InView(*Gui(), score->GetTransform().Position(), 0.3f)) << "the score counter is inside the view";
        KeepShot(game, *device, std::string("layout_wave_") + size.name);
    }
}

}  // namespace
}  // namespace morvex
