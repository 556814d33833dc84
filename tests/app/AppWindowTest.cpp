// The app's window: the size it opens at on a display, and the full-screen
// shortcut (Alt+Enter) in its own event loop, which flips the stored
// setting, the window following at once, without the game hearing a key.

#include <gtest/gtest.h>

#include <SDL.h>

#include <cstdlib>
#include <vector>

#include "app/App.h"
#include "engine/render/RenderDevice.h"
#include "engine/render/RenderPipeline.h"
#include "game/core/Preferences.h"
#include "tests/support/GlVideoDriver.h"
#include "tests/support/LeakCheck.h"
#include "tests/support/TestWorld.h"

namespace morvex {
namespace {

// Only the size calculation runs here, on plain numbers, so this test needs neither a display nor
// a video driver.
TEST(AppWindow, OpensAtTheDefaultSizeOrTheLargest16By9ThatFits) {
    struct Case {
        const char* name;
        int usableWidth, usableHeight;
        int width, height;
    };
    // The tighter side decides the size. 1024 by 600 is limited by its width, 1024 * 9 / 16 = 576,
    // and 1600 by 540 by its height, 540 * 16 / 9 = 960. A usable area of 0 by 0 gives the default
    // size instead of an empty window.
    constexpr Case kCases[] = {
        {"unknown display", 0, 0, 1280, 720},        {"a full HD desktop", 1920, 1050, 1280, 720},
        {"exactly the size", 1280, 720, 1280, 720},  {"a small laptop", 1024, 600, 1024, 576},
        {"a tall narrow display", 800, 1280, 800, 450}, {"a short wide one", 1600, 540, 960, 540},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        const WindowSize size = FittingWindowSize(c.usableWidth, c.usableHeight);
        EXPECT_EQ(size.width, c.width);
        EXPECT_EQ(size.height, c.height);
    }
}

// Queues a press and a release of Enter. Alt travels as the modifier of the key event itself, so
// no separate event for the Alt key is queued.
void PushAltEnter() {
    for (Uint32 type : {SDL_KEYDOWN, SDL_KEYUP}) {
        SDL_Event e{};
        e.type = type;
        e.key.state = type == SDL_KEYDOWN ? SDL_PRESSED : SDL_RELEASED;
        e.key.keysym.scancode = SDL_SCANCODE_RETURN;
        e.key.keysym.sym = SDLK_RETURN;
        e.key.keysym.mod = KMOD_LALT;
        SDL_PushEvent(&e);
    }
}

TEST(AppWindow, AltEnterTogglesTheDesktopFullScreenAndBack) {
    engine::test::LeakCheckPaused paused;  // the software driver's own leftovers
    engine::test::UseAGlVideoDriver();
    engine::test::ResetAllStatics();
    engine::test::TempDir data;
    AppOptions options;
    options.frames = 40;
    options.dataDir = data.Path().string();
    struct Look {
        bool fullScreen;
        bool stored;
    };
    std::vector<Look> looks;
    // The lambda fills looks by reference while the app runs, so looks has to outlive Run.
    options.afterFrame = [&looks](int64_t frame) {
        engine::RenderPipeline* pipeline = engine::RenderPipeline::Current();
        if (!pipeline) return;
        // The look comes before the push in the same frame: frame 10 sees the untouched window,
        // frame 20 the result of the first press and frame 30 that of the second.
        if (frame == 10 || frame == 20 || frame == 30) looks.push_back({pipeline->Device().FullScreen(), Preferences::data.fullScreen});
        if (frame == 10 || frame == 20) PushAltEnter();
    };
    const int code = App(std::move(options)).Run();
    engine::test::ResetAllStatics();
    unsetenv("MORVEX_DATA_DIR");
    // No looks means that no frame had a render pipeline. This is asked before the exit code is
    // checked, so a machine without OpenGL skips the test and does not fail it.
    if (looks.empty()) GTEST_SKIP() << "no OpenGL window here";
    ASSERT_EQ(code, 0);
    ASSERT_EQ(looks.size(), 3u);
    EXPECT_FALSE(looks[0].fullScreen) << "a window until the settings apply";
    EXPECT_TRUE(looks[1].fullScreen) << "the first Alt+Enter";
    EXPECT_TRUE(looks[1].stored);
    EXPECT_FALSE(looks[2].fullScreen) << "the second";
    EXPECT_FALSE(looks[2].stored);
}

}  // namespace
}  // namespace morvex
