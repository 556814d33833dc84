// The save-slot popup's controller prompt on real pixels: the GL backend on
// SDL's offscreen driver draws it with the keyboard in use, then with a
// PlayStation-style pad, then with that pad in Arabic. Set
// MORVEX_SCREENSHOT_DIR to keep the PNGs ("prompt_keyboard.png",
// "prompt_playstation.png", "prompt_playstation_arabic.png", and the whole
// save-slot popup with a Switch-style pad, "save_selection_popup.png");
// tools/prompt_screenshots.sh does.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <memory>
#include <string>

#include "engine/render/Camera.h"
#include "engine/render/GlRenderDevice.h"
#include "engine/render/RenderPipeline.h"
#include "game/core/ProfileEnvironment.h"
#include "game/core/SaveSystem.h"
#include "game/player/PlayerManager.h"
#include "game/ui/SaveSelectionPopup.h"
#include "tests/game/ui/PromptWorld.h"
#include "tests/support/GlTestDevice.h"
#include "tests/support/GlVideoDriver.h"
#include "tests/support/LeakCheck.h"
#include "tests/support/Near.h"

namespace morvex::test {
namespace {

const engine::Color kBackground{0.06f, 0.06f, 0.08f, 1};
const engine::Color kEmphasis{1, 0.82f, 0.3f, 1};

constexpr engine::test::NearWithin Near{0.12f};

// Where the lit pixels of each colour stand, in screen columns.
struct Shot {
    int white = 0, emphasis = 0;
    int whiteLeft = 1 << 30, whiteRight = -1, emphasisLeft = 1 << 30, emphasisRight = -1;
};

class PromptScreenshotTest : public PromptWorld {
protected:
    // Mesa's software driver leaves a few blocks behind in modules it unloads
    // at exit; the leak check skips what is allocated while the window lives.
    void SetUp() override {
        engine::test::PauseLeakCheck();
        leakCheckPaused = true;
        engine::test::UseAGlVideoDriver();
        PromptWorld::SetUp();
        device = engine::test::CreateHiddenGlTestDevice(640, 360);
        if (!device) GTEST_SKIP() << "no OpenGL 3.3 context on this machine";
        pipeline = std::make_unique<engine::RenderPipeline>(w.world, *device);
        engine::Object* eye = w.world.CreateObject("GUICamera");
        eye->GetTransform().SetLocalPosition({0, 0, -10});
        camera = eye->AddComponent<engine::Camera>();
        camera->orthographicSize = 1.125f;  // 4 units across 640 pixels
        camera->backgroundColor = kBackground;
    }
    void TearDown() override {
        PromptWorld::TearDown();
        pipeline.reset();
        device.reset();
        if (leakCheckPaused) engine::test::ResumeLeakCheck();
    }

    // The shot's colours, counted in the rows from `low` up to `high` (row 0 at the bottom).
    Shot Take(const std::string& file, int low = 0, int high = 1 << 30) {
        Frame(2);
        const char* dir = std::getenv("MORVEX_SCREENSHOT_DIR");
        const std::string path = (dir && *dir ? std::string(dir) : w.dataDir.Path().string()) + "/" + file;
        EXPECT_TRUE(pipeline->SaveScreenshot(path));
        const engine::Image image = engine::Image::LoadPng(path);
        Shot s;
        for (int y = low; y < std::min(high, image.Height()); ++y)
            for (int x = 0; x < image.Width(); ++x) {
                const engine::Color c = image.GetPixel(x, y);
                if (Near(c, engine::Color::White())) {
                    ++s.white;
                    s.whiteLeft = std::min(s.whiteLeft, x);
                    s.whiteRight = std::max(s.whiteRight, x);
                } else if (Near(c, kEmphasis)) {
                    ++s.emphasis;
                    s.emphasisLeft = std::min(s.emphasisLeft, x);
                    s.emphasisRight = std::max(s.emphasisRight, x);
                }
            }
        return s;
    }

    bool leakCheckPaused = false;
    engine::Camera* camera = nullptr;
    std::unique_ptr<engine::GlRenderDevice> device;
    std::unique_ptr<engine::RenderPipeline> pipeline;
};

TEST_F(PromptScreenshotTest, ThePromptUnderTheKeyboardAndAPlayStationStylePad) {
    Start();
    Text2DInputLocalizer* prompt = ShippedPrompt();
    ASSERT_NE(prompt, nullptr);
    prompt->GetObject()->GetTransform().SetLocalPosition({0, 0, 0});

    const Shot keyboard = Take("prompt_keyboard.png");
    AttachActive("Wireless Controller");
    const Shot pad = Take("prompt_playstation.png");
    table->ChangeLanguage(AvailableLanguage::Arabic);
    const Shot arabic = Take("prompt_playstation_arabic.png");

    for (const Shot* s : {&keyboard, &pad, &arabic}) {
        EXPECT_GT(s->white, 200) << "the plain words are drawn";
        EXPECT_GT(s->emphasis, 20) << "the bracketed part is drawn in the emphasis colour";
        EXPECT_LT(s->whiteLeft, s->emphasisLeft) << "plain words on its left";
        EXPECT_GT(s->whiteRight, s->emphasisRight) << "and on its right";
    }
    EXPECT_GT(keyboard.emphasis, 2 * pad.emphasis) << "\"Enter\" covers more than one cross";
    EXPECT_GT(keyboard.emphasisRight - keyboard.emphasisLeft, 2 * (pad.emphasisRight - pad.emphasisLeft));
}

TEST_F(PromptScreenshotTest, TheSaveSlotPopupShowsThePromptUnderItsSlots) {
    Start();
    w.world.CreateObject("Players")->AddComponent<PlayerManager>();
    ProfileEnvironment::localNowOverride = 20260101100000;
    SaveSystem::CreateNewProfiles();
    engine::Object* shipped = engine::Resources::Instantiate("ui/popups/SaveSelection");
    ASSERT_NE(shipped, nullptr);
    shipped->GetComponent<SaveSelectionPopup>()->OpenDialog(nullptr);
    AttachActive("Pro Controller");

    camera->orthographicSize = 4.5f;  // the popup's panel, 16 by 9 units
    const Shot whole = Take("save_selection_popup.png");
    EXPECT_GT(whole.white, 500) << "the title, the slot and the buttons";
    // The prompt stands at y = -2.4: 96 pixels below the middle row.
    const Shot row = Take("save_selection_popup.png", 84 - 16, 84 + 16);
    EXPECT_GT(row.white, 40) << "the prompt's plain words";
    EXPECT_GT(row.emphasis, 10) << "the prompt's [B]";
    EXPECT_LT(row.whiteLeft, row.emphasisLeft);
    EXPECT_GT(row.whiteRight, row.emphasisRight);
}

}  // namespace
}  // namespace morvex::test
