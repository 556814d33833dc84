/*
 * Runs SDL input end to end, from virtual controllers and hand-built SDL events to the values a
 * player object or RawInput reports. The pad tests change a virtual pad, then call Frame, which
 * pumps SDL's events into the source before stepping the world. The last test hands events
 * straight to HandleEvent and steps the world itself. Either way a test sets its inputs first,
 * steps, and then reads the state, so changes made before one step count as one frame.
 */
#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <vector>

#include "engine/input/SdlInputSource.h"
#include "tests/engine/input/InputFixture.h"
#include "tests/support/VirtualPads.h"

namespace engine::input::test {
namespace {

// A world whose raw input comes from SDL, with virtual game controllers.
struct SdlFixture : ::testing::Test {
    // The last argument 0 keeps a video driver already set in the environment. This runs before
    // the first fixture object exists, so the choice stands before the SDL members are built.
    static void SetUpTestSuite() { setenv("SDL_VIDEODRIVER", "dummy", 0); }

    // The order of these members matters: raw holds on to the world and sdl, and input to raw, so
    // each must be built after what it uses. Destruction runs backwards, so the pads go first,
    // while the source is still alive.
    engine::test::TestWorld w;
    SdlInputSource sdl;
    RawInput raw{w.world, sdl};
    ControllerInput input{w.world, raw, ShippedContent()};

    using VirtualPad = engine::test::VirtualPad;
    engine::test::VirtualPads pads;
    VirtualPad& Attach(const char* name) { return pads.Attach(name); }
    void Detach(VirtualPad& pad) { pads.Detach(pad); }

    // Pumping comes before the step so that the step works with this frame's events. The other way
    // round, a press would show one frame late.
    void Frame(int frames = 1) {
        for (int i = 0; i < frames; ++i) {
            sdl.PumpEvents();
            w.Step(0.02);
        }
    }
};

TEST_F(SdlFixture, AVirtualPadDrivesTheFirstPlayersActionsAndAxes) {
    VirtualPad& pad = Attach("Virtual Pad");
    Frame();
    ASSERT_EQ(input.JoystickCount(), 1);
    ASSERT_EQ(input.GetPlayer(0)->JoystickCount(), 1);
    InputController& joystick = *input.GetPlayer(0)->Joysticks()[0];
    EXPECT_EQ(joystick.hardwareName, "Virtual Pad");

    SDL_JoystickSetVirtualButton(pad.joystick, SDL_CONTROLLER_BUTTON_A, 1);
    SDL_JoystickSetVirtualAxis(pad.joystick, SDL_CONTROLLER_AXIS_LEFTX, 32767);
    // SDL's vertical axis grows downwards while the game's grows upwards, so full deflection at
    // -32768 has to arrive as +1. The same push also has to count as the "Up" button.
    SDL_JoystickSetVirtualAxis(pad.joystick, SDL_CONTROLLER_AXIS_LEFTY, -32768);  // SDL's up
    Frame();
    InputPlayer& p = *input.GetPlayer(0);
    EXPECT_TRUE(p.GetButtonDown("Validate"));
    EXPECT_FLOAT_EQ(p.GetAxis("AimHorizontal"), 1.0f);
    EXPECT_FLOAT_EQ(p.GetAxis("AimVertical"), 1.0f);
    EXPECT_TRUE(p.GetButton("Up"));
    EXPECT_FALSE(p.GetButton("Primary"));

    // An analogue trigger drives a button action here: "Primary" was up a frame ago and goes down
    // at full travel. The A button is let go in the same frame, so a press and a release must both
    // be reported by one step.
    SDL_JoystickSetVirtualAxis(pad.joystick, SDL_CONTROLLER_AXIS_TRIGGERRIGHT, SDL_JOYSTICK_AXIS_MAX);
    SDL_JoystickSetVirtualButton(pad.joystick, SDL_CONTROLLER_BUTTON_A, 0);
    Frame();
    EXPECT_TRUE(p.GetButtonDown("Primary"));
    EXPECT_TRUE(p.GetButtonUp("Validate"));
}

TEST_F(SdlFixture, UnpluggingRaisesTheDisconnectAndASecondPadGoesToPlayerOne) {
    std::vector<std::string> connected, disconnected;
    // The handlers go in before the first pad is attached, so that its connection is heard too.
    input.onControllerConnected.Add(nullptr, "t", [&](const ControllerStatusChangedEventArgs& a) { connected.push_back(a.hardwareName); });
    input.onControllerDisconnected.Add(nullptr, "t", [&](const ControllerStatusChangedEventArgs& a) { disconnected.push_back(a.hardwareName); });
    VirtualPad& first = Attach("First Pad");
    Frame();
    Attach("Second Pad");
    Frame();
    EXPECT_EQ(connected, (std::vector<std::string>{"First Pad", "Second Pad"}));
    ASSERT_EQ(input.GetPlayer(1)->JoystickCount(), 1);
    EXPECT_EQ(input.GetPlayer(1)->Joysticks()[0]->hardwareName, "Second Pad");

    // B is left held when the pad is pulled out. The player must then see "Back" released in the
    // frame of the unplugging, or the action would stay stuck down.
    SDL_JoystickSetVirtualButton(first.joystick, SDL_CONTROLLER_BUTTON_B, 1);
    Frame();
    ASSERT_TRUE(input.GetPlayer(0)->GetButton("Back"));

    Detach(first);
    Frame();
    EXPECT_EQ(disconnected, (std::vector<std::string>{"First Pad"}));
    EXPECT_TRUE(input.GetPlayer(0)->GetButtonUp("Back"));
    EXPECT_EQ(input.GetPlayer(0)->JoystickCount(), 0);
    // The second pad stays with player 1 and does not move up into the seat that came free.
    EXPECT_EQ(input.GetPlayer(1)->JoystickCount(), 1);
    EXPECT_EQ(raw.Gamepads().size(), 1u);
}

TEST_F(SdlFixture, RumbleReachesThePadsMotors) {
    VirtualPad& pad = Attach("Rumbling Pad");
    Frame();
    InputController& joystick = *input.GetPlayer(0)->Joysticks()[0];
    ASSERT_TRUE(joystick.supportsVibration);
    EXPECT_TRUE(joystick.SetVibration(1.0f, 0.5f, 0.25f));
    ASSERT_FALSE(pad.rumbles.empty());
    // Strengths from 0 to 1 are scaled to SDL's 16-bit range and rounded: 1.0 gives 65535, and 0.5
    // gives 32767.5, which becomes 32768.
    EXPECT_EQ(pad.rumbles.back().first, 65535);
    EXPECT_EQ(pad.rumbles.back().second, 32768);
    joystick.StopVibration();
    EXPECT_EQ(pad.rumbles.back(), std::make_pair(Uint16{0}, Uint16{0}));
}

TEST_F(SdlFixture, KeyboardMouseAndTouchEventsAreTranslated) {
    // The size is needed to flip y and to scale touches. The mouse at y 30 reads as 100 - 30 = 70.
    // A finger at (0.25, 0.25) reads as 0.25 * 200 = 50 across and 0.75 * 100 = 75 up.
    sdl.SetScreenSize(200, 100);
    auto key = [](Uint32 type, SDL_Keycode sym, bool repeat = false) {
        SDL_Event e{};
        e.type = type;
        e.key.keysym.sym = sym;
        e.key.repeat = repeat;
        return e;
    };
    EXPECT_TRUE(sdl.HandleEvent(key(SDL_KEYDOWN, SDLK_w)));
    EXPECT_TRUE(sdl.HandleEvent(key(SDL_KEYDOWN, SDLK_w, true)));

    SDL_Event motion{};
    motion.type = SDL_MOUSEMOTION;
    motion.motion.x = 20;
    motion.motion.y = 30;
    motion.motion.xrel = 4;
    motion.motion.yrel = 2;
    sdl.HandleEvent(motion);
    // SDL also reports touches as mouse motion, marked by this id. Such an event must be left out:
    // the position stays at x 20, not 190, and the delta stays 4, not 8.
    SDL_Event fromTouch = motion;
    fromTouch.motion.which = SDL_TOUCH_MOUSEID;
    fromTouch.motion.x = 190;
    sdl.HandleEvent(fromTouch);

    SDL_Event finger{};
    finger.type = SDL_FINGERDOWN;
    finger.tfinger.touchId = 1;
    finger.tfinger.fingerId = 1000;
    finger.tfinger.x = 0.25f;
    finger.tfinger.y = 0.25f;
    sdl.HandleEvent(finger);
    SDL_Event second = finger;
    second.tfinger.fingerId = 2000;
    sdl.HandleEvent(second);

    SDL_Event quit{};
    quit.type = SDL_QUIT;
    // Quitting is the one event here that returns false, which tells the caller to stop.
    EXPECT_FALSE(sdl.HandleEvent(quit));

    w.Step(0.02);
    EXPECT_TRUE(raw.GetKeyDown(KeyCode::W));
    EXPECT_EQ(raw.MousePosition(), Vector2(20, 70));
    EXPECT_EQ(raw.MouseDelta(), Vector2(4, -2));
    ASSERT_EQ(raw.TouchCount(), 2);
    EXPECT_EQ(raw.GetTouch(0).fingerId, 0);
    EXPECT_EQ(raw.GetTouch(1).fingerId, 1);
    EXPECT_EQ(raw.GetTouch(0).position, Vector2(50, 75));

    SDL_Event lift = finger;
    lift.type = SDL_FINGERUP;
    sdl.HandleEvent(lift);
    sdl.HandleEvent(key(SDL_KEYUP, SDLK_w));
    w.Step(0.02);
    EXPECT_TRUE(raw.GetKeyUp(KeyCode::W));
    // A lifted finger stays in the list for one more step as Ended, so game code can see it go.
    EXPECT_EQ(raw.GetTouch(0).phase, TouchPhase::Ended);
    EXPECT_EQ(raw.GetTouch(1).phase, TouchPhase::Stationary);

    // The freed small id is handed to the next finger.
    SDL_Event third = finger;
    third.tfinger.fingerId = 3000;
    sdl.HandleEvent(third);
    w.Step(0.02);
    // The ended touch has now left the list, so the finger with id 1 moved to index 0 and the new
    // one follows at index 1 with id 0. Index and finger id are therefore not interchangeable.
    ASSERT_EQ(raw.TouchCount(), 2);
    EXPECT_EQ(raw.GetTouch(1).fingerId, 0);
    EXPECT_EQ(raw.GetTouch(1).phase, TouchPhase::Began);
}

}  // namespace
}  // namespace engine::input::test
