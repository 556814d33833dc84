#pragma once
// A world whose raw input comes from SDL, with virtual game controllers, the
// controller-input service on the shipped content, controllers in use and a
// ControllerManager on the shipped models; haptics are recorded.

#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <vector>

#include "engine/input/ControllerInput.h"
#include "engine/input/InputContent.h"
#include "engine/input/RawInput.h"
#include "engine/input/SdlInputSource.h"
#include "engine/platform/Haptics.h"
#include "game/core/GameParameters.h"
#include "game/input/ControllerManager.h"
#include "tests/support/TestWorld.h"
#include "tests/support/VirtualPads.h"

namespace morvex::test {

struct ControllerWorld : ::testing::Test {
    static void SetUpTestSuite() { setenv("SDL_VIDEODRIVER", "dummy", 0); }

    static engine::input::InputContent ShippedContent() {
        auto content = engine::input::InputContent::LoadFolder(std::filesystem::path(MORVEX_SOURCE_DIR) / "content" / "input");
        EXPECT_TRUE(content.has_value());
        return content.value_or(engine::input::InputContent{});
    }

    engine::test::TestWorld w;
    engine::input::SdlInputSource sdl;
    engine::input::RawInput raw{w.world, sdl};
    engine::input::ControllerInput input{w.world, raw, ShippedContent()};
    GameParameters* parameters = nullptr;
    ControllerManager* manager = nullptr;
    engine::platform::RecordingHaptics* haptics = nullptr;

    using VirtualPad = engine::test::VirtualPad;
    engine::test::VirtualPads pads;

    void SetUp() override {
        auto recording = std::make_unique<engine::platform::RecordingHaptics>();
        haptics = recording.get();
        engine::platform::Haptics::Install(std::move(recording));
        parameters = w.world.CreateObject("Android")->AddComponent<GameParameters>();
        parameters->useController = true;
        parameters->useMouse = true;
    }

    // The manager starts in the next frame.
    ControllerManager& Start() {
        manager = w.world.CreateObject("controllers")->AddComponent<ControllerManager>();
        Frame();
        return *manager;
    }

    VirtualPad& Attach(const char* name) { return pads.Attach(name); }
    void Detach(VirtualPad& pad) { pads.Detach(pad); }

    // Attaches a pad and presses its bottom button, so it becomes the main
    // player's active controller.
    VirtualPad& AttachActive(const char* name) {
        VirtualPad& pad = Attach(name);
        Frame();
        Press(pad);
        return pad;
    }

    void Press(VirtualPad& pad) {
        SDL_JoystickSetVirtualButton(pad.joystick, SDL_CONTROLLER_BUTTON_A, 1);
        Frame();
        SDL_JoystickSetVirtualButton(pad.joystick, SDL_CONTROLLER_BUTTON_A, 0);
        Frame();
    }

    // Presses and releases Return, so the keyboard becomes the active controller.
    void PressKey() {
        SDL_Event e{};
        e.type = SDL_KEYDOWN;
        e.key.keysym.sym = SDLK_RETURN;
        sdl.HandleEvent(e);
        Frame();
        e.type = SDL_KEYUP;
        sdl.HandleEvent(e);
        Frame();
    }

    void Frame(int frames = 1) {
        for (int i = 0; i < frames; ++i) {
            sdl.PumpEvents();
            w.Step(0.02);
        }
    }

    engine::input::InputPlayer& InputPlayerAt(int id) { return *input.GetPlayer(id); }

    void TearDown() override {
        pads.DetachAll();
        Frame();
    }
};

}  // namespace morvex::test
