/*
 * Simulates a gamepad in steps of a quarter second and checks when the screen may sleep again.
 * Scripted events pass from the source through the raw input to the controller input, and the
 * component under test answers by switching the platform's sleep time-out between NeverSleep and
 * the remembered device value.
 */
#include <gtest/gtest.h>

#include "engine/input/ControllerInput.h"
#include "engine/input/RawInput.h"
#include "engine/input/ScriptedInputSource.h"
#include "engine/platform/PowerSettings.h"
#include "game/core/DisableSleepTimeout.h"
#include "tests/support/TestWorld.h"

namespace morvex {
namespace {

using engine::input::GamepadButton;
using engine::input::InputEvent;
using engine::platform::PowerSettings;

constexpr int kPhoneTimeout = 30;

struct DisableSleepTimeoutTest : ::testing::Test {
    // raw uses w and source, and input uses raw, so they must be declared in this order;
    // destruction runs the other way.
    engine::test::TestWorld w;
    engine::input::ScriptedInputSource source;
    engine::input::RawInput raw{w.world, source};
    engine::input::ControllerInput input{w.world, raw, engine::input::InputContent{}};
    DisableSleepTimeout* keeper = nullptr;

    void SetUp() override {
        // Set before the component's first frame, which would otherwise remember some other value
        // as the device's own.
        PowerSettings::Current().SetSleepTimeout(kPhoneTimeout);
        keeper = w.world.CreateObject("sleep")->AddComponent<DisableSleepTimeout>();
        Frame();  // its first frame remembers the device's time-out
    }
    void Frame(int n = 1) { w.Step(0.25, n); }
    int Timeout() const { return PowerSettings::Current().SleepTimeout(); }
};

TEST_F(DisableSleepTimeoutTest, AHeldButtonKeepsTheScreenAwakeUntilFiveSecondsAfterRelease) {
    EXPECT_EQ(keeper->defaultSleepTimeout, kPhoneTimeout);
    int pad = source.ConnectGamepad("Xbox Wireless Controller");
    Frame();
    EXPECT_EQ(Timeout(), PowerSettings::NeverSleep) << "a connection keeps it awake";
    ASSERT_EQ(input.GetPlayer(0)->JoystickCount(), 1);

    source.Push(InputEvent::GamepadButtonDown(pad, GamepadButton::South));
    Frame(40);  // ten seconds held
    EXPECT_EQ(Timeout(), PowerSettings::NeverSleep);

    source.Push(InputEvent::GamepadButtonUp(pad, GamepadButton::South));
    Frame(19);  // 4.75 s after the last held frame
    EXPECT_EQ(Timeout(), PowerSettings::NeverSleep);
    // 21 frames of 0.25 s make 5.25 s, just past the five-second delay.
    Frame(2);
    EXPECT_EQ(Timeout(), kPhoneTimeout);
    EXPECT_EQ(keeper->timeToReenableSleep, DisableSleepTimeout::kNone);
}

TEST_F(DisableSleepTimeoutTest, ADisconnectAlsoRestartsTheDelay) {
    int pad = source.ConnectGamepad("Xbox Wireless Controller");
    Frame(24);  // 6 s: back to the device's time-out
    EXPECT_EQ(Timeout(), kPhoneTimeout);
    source.Push(InputEvent::GamepadDisconnected(pad));
    Frame();
    EXPECT_EQ(Timeout(), PowerSettings::NeverSleep);
    // 20 more frames are 5 s, counted from the frame that handled the disconnect.
    Frame(20);
    EXPECT_EQ(Timeout(), kPhoneTimeout);
}

}  // namespace
}  // namespace morvex
