// The shipped touch controls under each platform's switches (the Android set
// as shipped, PC, Console): the controls and their handlers stay on whatever
// the set, and each device flies (the movement stick's angle) and fires (the
// aim stick's press, which performs the beam) exactly where the set allows.
// The pad flies on the flight layout, as the controls load it in the air.

#include <gtest/gtest.h>

#include <string>

#include "tests/game/input/TouchWorld.h"

namespace morvex::test {
namespace {

using engine::input::GamepadAxis;
using engine::input::KeyCode;

// Play builds a fresh world for one set and one device, runs that device's script and returns how
// often the two sticks answered; the test compares those counts with a table. The switches are
// written before LoadControls, and the touch input's on or off state is checked right after it.
// Listeners go on once the sticks are enabled and before the script starts, so the script's own
// events are what is counted.
struct Set {
    const char* name;
    bool touch, mouse;
};
constexpr Set kAndroid{"Android", true, true}, kPC{"PC", false, true}, kConsole{"Console", false, false};

// The order matters: the test uses the value as an index into its array of device names, so Pad,
// value 2, has to match the third name.
enum class Device { Keyboard, Mouse, Pad, Touch };

struct Outcome {
    int flights = 0;  // movement-stick angles pushing right
    int beams = 0;    // aim-stick presses
};

Outcome Play(const Set& set, Device device) {
    TouchWorld t(false, nullptr, true);
    // PC and Console share this platform value and differ in useMouse alone, so a difference
    // between their outcomes comes from that switch.
    t.parameters->platform = set.touch ? GameParameters::Platform::Android : GameParameters::Platform::Console;
    t.parameters->useTouch = set.touch;
    t.parameters->useMouse = set.mouse;
    t.LoadControls(t.camera->GetObject());
    Outcome out;
    if (!t.controls) return out;
    JoystickHandler* move = t.mechanics->movement.Get();
    EXPECT_TRUE(t.controls->ActiveInHierarchy()) << "the controls' object stays";
    EXPECT_TRUE(t.mechanics->IsEnabled() && t.mechanics->GetObject()->ActiveInHierarchy());
    // The casts give the braced list a single element type, without which the loop could not
    // deduce one from different handler pointers.
    for (GUITouchHandler* h : {static_cast<GUITouchHandler*>(t.stick), static_cast<GUITouchHandler*>(move),
                               static_cast<GUITouchHandler*>(t.secondary), static_cast<GUITouchHandler*>(t.mechanics->action.Get())})
        EXPECT_TRUE(h && h->GetObject()->ActiveInHierarchy()) << (h ? h->GetObject()->name : "missing");
    EXPECT_EQ(t.input->IsEnabled(), set.touch) << "only the touch input goes";
    t.EnableControls();
    move->Enable();
    // The comparison adds 1 for an angle whose vector points right by more than 0.3, so a zero
    // vector or a push to the left counts nothing.
    move->onAngleChanged.Add(nullptr, "t", [&](float, engine::Vector2 v) { out.flights += v.x > 0.3f; });
    t.stick->onPressed.Add(nullptr, "t", [&](Player*) { ++out.beams; });

    const engine::Vector2 moveCentre = TouchWorld::Centre(move->joystickOuterCircle->Parent());
    const engine::Vector2 aimCentre = TouchWorld::Centre(t.stick->joystickOuterCircle->Parent());
    switch (device) {
        case Device::Keyboard:
            t.src.Push(InputEvent::KeyDown(KeyCode::D));
            t.Frame(3);
            t.src.Push(InputEvent::KeyUp(KeyCode::D));
            t.Frame(6);
            t.src.Push(InputEvent::KeyDown(KeyCode::F));
            t.Frame(3);
            t.src.Push(InputEvent::KeyUp(KeyCode::F));
            break;
        case Device::Mouse: {
            // Mouse events take screen positions, so the world centre is converted here; the touch
            // script passes its world positions as they are.
            const engine::Vector2 at = TouchWorld::Screen(aimCentre);
            t.src.MouseMoveTo(at);
            t.Frame();
            t.src.Push(InputEvent::MouseButtonDown(0, at));
            t.Frame(3);
            t.src.Push(InputEvent::MouseButtonUp(0, at));
            break;
        }
        case Device::Pad: {
            int pad = t.src.ConnectGamepad("Xbox 360 Controller");
            t.Frame();
            t.src.Push(InputEvent::GamepadAxisMotion(pad, GamepadAxis::LeftX, 1));
            t.Frame(3);  // the default layout: the left stick aims
            t.src.Push(InputEvent::GamepadAxisMotion(pad, GamepadAxis::LeftX, 0));
            t.Frame(6);
            // The same axis now drives the movement stick. It was centred for six frames first, so
            // the aim press has ended before the layout changes.
            t.controllers->LoadLayout("Flying");
            t.src.Push(InputEvent::GamepadAxisMotion(pad, GamepadAxis::LeftX, 1));
            t.Frame(3);
            t.src.Push(InputEvent::GamepadAxisMotion(pad, GamepadAxis::LeftX, 0));
            break;
        }
        case Device::Touch:
            t.Down(0, moveCentre);
            t.Frame();
            t.Move(0, moveCentre + engine::Vector2{0.6f, 0});
            t.Frame(3);
            // This up and the next finger's down arrive together; the separate finger numbers keep
            // one stick's release apart from the other's press.
            t.Up(0, moveCentre + engine::Vector2{0.6f, 0});
            t.Down(1, aimCentre);
            t.Frame(3);
            t.Up(1, aimCentre);
            break;
    }
    // Every script ends by pushing its last release without a frame, so these frames play it out
    // while the listeners still count.
    t.Frame(6);
    return out;
}

TEST(ParameterSetsTest, EachDeviceFliesAndFiresWhereTheSetAllows) {
    struct Case {
        Set set;
        Device device;
        bool flies, fires;
    };
    // The mouse script clicks the aim stick and nothing else, so its rows never expect flight. The
    // keyboard flies in all three sets, but F fires only where mouse use is on. The pad does both
    // everywhere.
    const Case cases[] = {
        {kAndroid, Device::Keyboard, true, true}, {kAndroid, Device::Mouse, false, true},
        {kAndroid, Device::Pad, true, true},      {kAndroid, Device::Touch, true, true},
        {kPC, Device::Keyboard, true, true},      {kPC, Device::Mouse, false, true},
        {kPC, Device::Pad, true, true},           {kPC, Device::Touch, false, false},
        {kConsole, Device::Keyboard, true, false}, {kConsole, Device::Mouse, false, false},
        {kConsole, Device::Pad, true, true},      {kConsole, Device::Touch, false, false},
    };
    const char* devices[] = {"keyboard", "mouse", "pad", "touch"};
    for (const Case& c : cases) {
        // The trace is also in scope for the checks inside Play, so a failure there names its row
        // too.
        SCOPED_TRACE(std::string(c.set.name) + " set, " + devices[static_cast<int>(c.device)]);
        Outcome out = Play(c.set, c.device);
        EXPECT_EQ(out.flights > 0, c.flies) << out.flights << " flight angles";
        EXPECT_EQ(out.beams > 0, c.fires) << out.beams << " aim presses";
    }
}

}  // namespace
}  // namespace morvex::test
