/*
 * Drives raw input one frame at a time: a test queues events on the fixture's source, calls
 * Frame(), then reads what that frame left in raw. Events queued before the same Frame() are
 * judged together, so how the pushes are split over frames decides the expected answer.
 * Table-driven input tests build a new fixture per case, which keeps held keys and live touches
 * out of the next case. Later tests feed the same path from JSON scripts, where the number of
 * accepted events and the log show which entries were refused.
 */
#include <SDL_keycode.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <vector>

#include "engine/input/Input.h"
#include "tests/engine/input/InputFixture.h"

namespace engine::input::test {
namespace {

using E = InputEvent;

// keyboard -------------------------------------------------------------------

TEST(RawInput, KeysGoDownAreHeldAndGoUpFrameByFrame) {
    // The events go in before the frame runs; the three flags are the answers expected for W after
    // it.
    struct Frame {
        std::vector<InputEvent> events;
        bool down, held, up;
    };
    struct Case {
        const char* name;
        std::vector<Frame> frames;
    };
    // The tap row shows that the edges come from the events and not from comparing held states: W
    // is up at the end of the frame before and of this one, yet both down and up read true. The
    // repeat row is the reverse, a KeyDown for a key already held that gives no new edge.
    const Case cases[] = {
        {"press, hold, release",
         {{{E::KeyDown(KeyCode::W)}, true, true, false}, {{}, false, true, false}, {{E::KeyUp(KeyCode::W)}, false, false, true},
          {{}, false, false, false}}},
        {"tap inside one frame reads down and up, not held",
         {{{E::KeyDown(KeyCode::W), E::KeyUp(KeyCode::W)}, true, false, true}, {{}, false, false, false}}},
        {"a key repeat is not a second press",
         {{{E::KeyDown(KeyCode::W)}, true, true, false}, {{E::KeyDown(KeyCode::W)}, false, true, false}}},
        {"a release without a press is ignored", {{{E::KeyUp(KeyCode::W)}, false, false, false}}},
        {"no key is never held", {{{E::KeyDown(KeyCode::None)}, false, false, false}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A shared fixture would leak state: the repeat case ends with W still held, so the
        // release in the next case would read as a real one.
        RawFixture f;
        for (size_t i = 0; i < c.frames.size(); ++i) {
            SCOPED_TRACE("frame " + std::to_string(i));
            // An empty list still gets its frame. That is how a case shows that down and up last
            // one frame while held stays until the release.
            f.source.Push(c.frames[i].events);
            f.Frame();
            EXPECT_EQ(f.raw.GetKeyDown(KeyCode::W), c.frames[i].down);
            EXPECT_EQ(f.raw.GetKey(KeyCode::W), c.frames[i].held);
            EXPECT_EQ(f.raw.GetKeyUp(KeyCode::W), c.frames[i].up);
        }
    }
}

TEST(RawInput, SdlKeycodesMapToTheGamesKeyNumbers) {
    struct Case {
        int32_t sdl;
        KeyCode key;
        int number;
    };
    // Letters share their number with SDL, SDLK_a being 97, but SDL sets bit 30 in the codes of
    // keys without a character, such as SDLK_UP, so those need a real translation to 273 and the
    // like. The last row is a key with no counterpart here, which must come out as None.
    const Case cases[] = {
        {SDLK_a, KeyCode::A, 97},          {SDLK_w, KeyCode::W, 119},          {SDLK_1, KeyCode::Alpha1, 49},
        {SDLK_SPACE, KeyCode::Space, 32},  {SDLK_RETURN, KeyCode::Return, 13}, {SDLK_ESCAPE, KeyCode::Escape, 27},
        {SDLK_BACKSPACE, KeyCode::Backspace, 8}, {SDLK_TAB, KeyCode::Tab, 9},  {SDLK_DELETE, KeyCode::Delete, 127},
        {SDLK_KP_0, KeyCode::Keypad0, 256}, {SDLK_KP_PLUS, KeyCode::KeypadPlus, 270},
        {SDLK_KP_ENTER, KeyCode::KeypadEnter, 271}, {SDLK_KP_EQUALS, KeyCode::KeypadEquals, 272},
        {SDLK_UP, KeyCode::UpArrow, 273},  {SDLK_DOWN, KeyCode::DownArrow, 274}, {SDLK_RIGHT, KeyCode::RightArrow, 275},
        {SDLK_LEFT, KeyCode::LeftArrow, 276}, {SDLK_INSERT, KeyCode::Insert, 277}, {SDLK_F1, KeyCode::F1, 282},
        {SDLK_F15, KeyCode::F15, 296},     {SDLK_LSHIFT, KeyCode::LeftShift, 304}, {SDLK_RCTRL, KeyCode::RightControl, 305},
        {SDLK_PAUSE, KeyCode::Pause, 19},  {SDLK_CLEAR, KeyCode::Clear, 12},   {SDLK_AUDIOPLAY, KeyCode::None, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("key " + std::to_string(c.number));
        EXPECT_EQ(FromSdlKeycode(c.sdl), c.key);
        // Pins the enum value itself. Renumbering the enum would still pass the mapping check
        // above, but not this one.
        EXPECT_EQ(static_cast<int>(c.key), c.number);
    }
}

TEST(RawInput, EveryKeyNameReadsBackToItsKey) {
    int named = 0;
    // Code 0 is None, so the walk starts at 1. The numbering has gaps, and codes without a name
    // are skipped.
    for (int code = 1; code < kKeyCodeCount; ++code) {
        auto name = KeyCodeName(static_cast<KeyCode>(code));
        if (name.empty()) continue;
        ++named;
        SCOPED_TRACE(std::string(name));
        EXPECT_EQ(KeyCodeFromName(name), static_cast<KeyCode>(code));
    }
    // Keeps the loop from passing on nothing: if names came back empty, every code would be
    // skipped and no expectation would run.
    EXPECT_GT(named, 120);
    // Lookup is by exact case, so a lower-case letter gives no key instead of a near match.
    EXPECT_FALSE(KeyCodeFromName("w").has_value());
}

// mouse ----------------------------------------------------------------------

TEST(RawInput, MouseReportsPositionDeltaWheelAndButtons) {
    RawFixture f;
    // This first frame only sets the starting point that the next delta is measured from.
    f.source.MouseMoveTo({100, 50});
    f.Frame();
    // Two moves in one frame add up: (10, -10) and (20, 5) give the delta (30, -5), the same as
    // from (100, 50) straight to (130, 45).
    f.source.MouseMoveTo({110, 40});
    f.source.MouseMoveTo({130, 45});
    f.source.Push(E::MouseWheel({0, 2}));
    f.source.Push(E::MouseButtonDown(1, {130, 45}));
    f.Frame();
    EXPECT_EQ(f.raw.MousePosition(), Vector2(130, 45));
    EXPECT_EQ(f.raw.MouseDelta(), Vector2(30, -5));
    EXPECT_EQ(f.raw.MouseScrollDelta(), Vector2(0, 2));
    EXPECT_TRUE(f.raw.GetMouseButtonDown(1));
    EXPECT_TRUE(f.raw.GetMouseButton(1));
    EXPECT_FALSE(f.raw.GetMouseButton(0));

    // The release carries the position the mouse already has, so the delta must drop to zero, and
    // the wheel must not keep its 2 from the frame before.
    f.source.Push(E::MouseButtonUp(1, {130, 45}));
    f.Frame();
    EXPECT_EQ(f.raw.MouseDelta(), Vector2(0, 0));
    EXPECT_EQ(f.raw.MouseScrollDelta(), Vector2(0, 0));
    EXPECT_TRUE(f.raw.GetMouseButtonUp(1));
    EXPECT_FALSE(f.raw.GetMouseButton(1));
    // A button number out of range reads as not held.
    EXPECT_FALSE(f.raw.GetMouseButton(99));
}

// touches --------------------------------------------------------------------

TEST(RawInput, TouchPhasesKeepTheStoredNumbering) {
    // The table in the next test writes its phases as these bare numbers, so reordering the enum
    // breaks both tests.
    EXPECT_EQ(static_cast<int>(TouchPhase::Began), 0);
    EXPECT_EQ(static_cast<int>(TouchPhase::Moved), 1);
    EXPECT_EQ(static_cast<int>(TouchPhase::Stationary), 2);
    EXPECT_EQ(static_cast<int>(TouchPhase::Ended), 3);
    EXPECT_EQ(static_cast<int>(TouchPhase::Cancelled), 4);
}

TEST(RawInput, ScriptedTouchesGoThroughEveryPhase) {
    // -1: the finger is no longer listed.
    constexpr int kGone = -1;
    struct Frame {
        std::vector<InputEvent> events;
        int phase;
    };
    struct Case {
        const char* name;
        std::vector<Frame> frames;
    };
    const Vector2 a{10, 10}, b{20, 30};
    // In the first case the second move to b gives 2, not 1, since the finger is already there:
    // the change of position counts, not the event. A tap inside one frame is spread over two,
    // Began and then Ended, because a touch has a single phase per frame, unlike a key, which can
    // read down and up at once.
    const Case cases[] = {
        {"down, rest, move, rest, up",
         {{{E::TouchDown(0, a)}, 0}, {{}, 2}, {{E::TouchMove(0, b)}, 1}, {{E::TouchMove(0, b)}, 2}, {{E::TouchUp(0, b)}, 3},
          {{}, kGone}}},
        {"cancelled by the system", {{{E::TouchDown(0, a)}, 0}, {{E::TouchCancel(0)}, 4}, {{}, kGone}}},
        {"a tap inside one frame still begins", {{{E::TouchDown(0, a), E::TouchUp(0, b)}, 0}, {{}, 3}, {{}, kGone}}},
        {"moves in the frame it began stay a beginning", {{{E::TouchDown(0, a), E::TouchMove(0, b)}, 0}, {{}, 2}}},
        {"a move of a finger never down is ignored", {{{E::TouchMove(0, a)}, kGone}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RawFixture f;
        for (size_t i = 0; i < c.frames.size(); ++i) {
            SCOPED_TRACE("frame " + std::to_string(i));
            f.source.Push(c.frames[i].events);
            f.Frame();
            // The count is the only way to see that a finger is gone. Reading touch 0 of an empty
            // list gives a record whose phase is Began, the same 0 as a real beginning.
            if (c.frames[i].phase == kGone) {
                EXPECT_EQ(f.raw.TouchCount(), 0);
                continue;
            }
            // Stops here on a wrong count, as the phase of an empty record could match an expected
            // 0 by accident.
            ASSERT_EQ(f.raw.TouchCount(), 1);
            EXPECT_EQ(static_cast<int>(f.raw.GetTouch(0).phase), c.frames[i].phase);
            EXPECT_EQ(f.raw.GetTouch(0).fingerId, 0);
        }
    }
}

TEST(RawInput, TouchReportsPositionAndDelta) {
    RawFixture f;
    f.source.Push(E::TouchDown(3, {10, 10}));
    f.Frame();
    // A finger that has just come down has no earlier position, so its delta is zero and not its
    // distance from the origin.
    EXPECT_EQ(f.raw.GetTouch(0).deltaPosition, Vector2(0, 0));
    f.source.Push(E::TouchMove(3, {14, 7}));
    f.Frame();
    // GetTouch takes a place in the list, not a finger id: finger 3 is at index 0. The delta is
    // (14 - 10, 7 - 10) = (4, -3).
    EXPECT_EQ(f.raw.GetTouch(0).position, Vector2(14, 7));
    EXPECT_EQ(f.raw.GetTouch(0).deltaPosition, Vector2(4, -3));
    EXPECT_EQ(f.raw.GetTouch(0).fingerId, 3);
}

TEST(RawInput, TouchesAreListedOldestFingerFirstSoTheFirstTwoAreTheFirstDown) {
    RawFixture f;
    // The ids are out of numeric order on purpose, so sorting by id would give 2, 5, 7 and fail.
    f.source.Push({E::TouchDown(5, {1, 1}), E::TouchDown(2, {2, 2}), E::TouchDown(7, {3, 3})});
    f.Frame();
    ASSERT_EQ(f.raw.TouchCount(), 3);
    // The touch input of the game reads at most two.
    std::vector<int> read;
    for (int i = 0; i < std::min(f.raw.TouchCount(), 2); ++i) read.push_back(f.raw.GetTouch(i).fingerId);
    EXPECT_EQ(read, (std::vector<int>{5, 2}));

    f.source.Push(E::TouchUp(5, {1, 1}));
    // The first frame still lists finger 5 as Ended and the second drops it. The others then move
    // up one place and keep their order.
    f.Frame();
    f.Frame();
    ASSERT_EQ(f.raw.TouchCount(), 2);
    EXPECT_EQ(f.raw.GetTouch(0).fingerId, 2);
    EXPECT_EQ(f.raw.GetTouch(1).fingerId, 7);
    EXPECT_EQ(f.raw.GetTouch(5).phase, TouchPhase::Began);  // out of range: an empty record
}

TEST(RawInput, AFingerDownAgainWithoutALiftStartsOver) {
    RawFixture f;
    f.source.Push(E::TouchDown(0, {1, 1}));
    // Two frames, so the finger is past its beginning; after only one, the Began expected below
    // could be left over from the first press.
    f.Frame(2);
    f.source.Push(E::TouchDown(0, {9, 9}));
    f.Frame();
    ASSERT_EQ(f.raw.TouchCount(), 1);
    EXPECT_EQ(f.raw.GetTouch(0).phase, TouchPhase::Began);
    EXPECT_EQ(f.raw.GetTouch(0).position, Vector2(9, 9));
}

TEST(RawInput, AFingerIdFreedByATapCanComeDownAgainInTheNextFrame) {
    RawFixture f;
    f.source.Push({E::TouchDown(0, {1, 1}), E::TouchUp(0, {1, 1})});
    f.Frame();
    f.source.Push(E::TouchDown(0, {8, 8}));
    f.Frame();
    // The end of the tap is held back to this frame, where the new press of the same id arrives as
    // well. Both are listed, the old one first, so a finger id is not unique within a frame.
    ASSERT_EQ(f.raw.TouchCount(), 2);
    EXPECT_EQ(f.raw.GetTouch(0).phase, TouchPhase::Ended);
    EXPECT_EQ(f.raw.GetTouch(0).position, Vector2(1, 1));
    EXPECT_EQ(f.raw.GetTouch(1).phase, TouchPhase::Began);
    EXPECT_EQ(f.raw.GetTouch(1).position, Vector2(8, 8));
    // With two records of id 0 the move has to reach the live one. The ended record is gone by
    // this frame, and (8, 8) to (9, 9) reads as Moved.
    f.source.Push(E::TouchMove(0, {9, 9}));
    f.Frame();
    ASSERT_EQ(f.raw.TouchCount(), 1);
    EXPECT_EQ(f.raw.GetTouch(0).phase, TouchPhase::Moved);
}

TEST(RawInput, TouchesBeyondTheLimitAreDropped) {
    RawFixture f;
    // Each touch needs its own id, since a second press of the same finger starts that finger over
    // and adds no entry.
    for (int i = 0; i < RawInput::kMaxTouches + 3; ++i) f.source.Push(E::TouchDown(i, {0, 0}));
    f.Frame();
    EXPECT_EQ(f.raw.TouchCount(), RawInput::kMaxTouches);
}

// gamepads -------------------------------------------------------------------

TEST(RawInput, GamepadsConnectReportButtonsAndAxesAndDisconnect) {
    RawFixture f;
    std::vector<std::string> connected, disconnected;
    bool heldWhenGone = false;
    // The handlers copy the name out, because after a disconnect the pad can no longer be looked
    // up by its id.
    f.raw.onGamepadConnected.Add(nullptr, "t", [&](const GamepadState& p) { connected.push_back(p.info.name); });
    f.raw.onGamepadDisconnected.Add(nullptr, "t", [&](const GamepadState& p) {
        disconnected.push_back(p.info.name);
        heldWhenGone = p.GetButton(GamepadButton::South);
    });
    // The pad is connected and used before the same Frame(), so the connection must take effect
    // ahead of the button and axis events queued after it.
    int pad = f.source.ConnectGamepad("Pad A", GamepadType::PS4);
    f.source.Push(E::GamepadButtonDown(pad, GamepadButton::South));
    f.source.Push(E::GamepadAxisMotion(pad, GamepadAxis::LeftX, -2.0f));
    f.source.Push(E::GamepadAxisMotion(pad, GamepadAxis::RightTrigger, -0.5f));
    f.source.Push(E::GamepadButtonDown(99, GamepadButton::South));  // no such pad
    f.Frame();
    ASSERT_EQ(connected, (std::vector<std::string>{"Pad A"}));
    const GamepadState* state = f.raw.GetGamepad(pad);
    ASSERT_NE(state, nullptr);
    EXPECT_EQ(state->info.type, GamepadType::PS4);
    EXPECT_TRUE(state->GetButtonDown(GamepadButton::South));
    EXPECT_EQ(state->GetAxis(GamepadAxis::LeftX), -1.0f);       // clamped
    EXPECT_EQ(state->GetAxis(GamepadAxis::RightTrigger), 0.0f);  // triggers never go below 0
    EXPECT_EQ(f.raw.JoystickNames(), (std::vector<std::string>{"Pad A"}));

    // Nothing new is pushed: the down edge ends and the button stays held, as no release came.
    f.Frame();
    EXPECT_FALSE(f.raw.GetGamepad(pad)->GetButtonDown(GamepadButton::South));
    EXPECT_TRUE(f.raw.GetGamepad(pad)->GetButton(GamepadButton::South));

    f.source.Push(E::GamepadDisconnected(pad));
    f.Frame();
    EXPECT_EQ(disconnected, (std::vector<std::string>{"Pad A"}));
    // The disconnect handler still gets the pad's last state, with South held, although GetGamepad
    // gives null once the frame is over.
    EXPECT_TRUE(heldWhenGone);
    EXPECT_EQ(f.raw.GetGamepad(pad), nullptr);
    EXPECT_TRUE(f.raw.Gamepads().empty());
}

TEST(RawInput, RumbleIsClampedForwardedAndNotRepeated) {
    RawFixture f;
    int pad = f.source.ConnectGamepad("Pad", GamepadType::XboxOne, true);
    int still = f.source.ConnectGamepad("No motors", GamepadType::Unknown, false);
    f.Frame();

    // Only the low level is out of range: 2.0 reaches the source as 1.0, while 0.25 and the
    // duration pass unchanged.
    EXPECT_TRUE(f.raw.SetGamepadRumble(pad, 2.0f, 0.25f, 0.5f));
    ASSERT_EQ(f.source.rumbleCalls.size(), 1u);
    EXPECT_EQ(f.source.rumbleCalls[0].low, 1.0f);
    EXPECT_EQ(f.source.rumbleCalls[0].high, 0.25f);
    EXPECT_EQ(f.source.rumbleCalls[0].seconds, 0.5f);

    // A pad without motors and an id that is not connected both answer false, and neither call
    // reaches the source.
    EXPECT_FALSE(f.raw.SetGamepadRumble(still, 1, 1, 1));
    EXPECT_FALSE(f.raw.SetGamepadRumble(42, 1, 1, 1));

    // Held levels asked again every frame reach the motors once.
    f.raw.SetGamepadRumble(pad, 0.5f, 0.5f, -1);
    // The count is 2: one call from the clamped request, none from the two refused ones and one
    // from this pair. The pair of stops below makes it 3 in the same way.
    f.raw.SetGamepadRumble(pad, 0.5f, 0.5f, -1);
    EXPECT_EQ(f.source.rumbleCalls.size(), 2u);
    f.raw.StopGamepadRumble(pad);
    f.raw.StopGamepadRumble(pad);
    EXPECT_EQ(f.source.rumbleCalls.size(), 3u);
    EXPECT_EQ(f.source.rumbleCalls.back().low, 0.0f);
}

// tilt, cursor, script -------------------------------------------------------

TEST(RawInput, TiltIsZeroWithoutASensor) {
    RawFixture f;
    // A slanted vector on purpose. A level one gives zero tilt even with a sensor, as the next
    // step shows, and would prove nothing here.
    f.source.Push(E::Acceleration({0.5f, 0, -0.5f}));
    f.Frame();
    EXPECT_EQ(f.raw.TiltAngles(), Vector3(0, 0, 0));

    f.source.tiltSensor = true;
    f.source.Push(E::Acceleration({0, 0, -1}));
    f.Frame();
    EXPECT_EQ(f.raw.TiltAngles(), Vector3(0, 0, 0));
    // Equal parts on x and z make 45 degrees about y. The angle is compared with a tolerance
    // because it is computed, while the acceleration itself must come back exactly, not
    // normalized.
    f.source.Push(E::Acceleration({-1, 0, -1}));
    f.Frame();
    EXPECT_NEAR(f.raw.TiltAngles().y, 45.0f, 1e-4f);
    EXPECT_EQ(f.raw.Acceleration(), Vector3(-1, 0, -1));
}

TEST(RawInput, CursorRequestsReachTheSource) {
    RawFixture f;
    f.raw.SetCursorVisible(false);
    f.raw.SetCursorLockMode(CursorLockMode::Confined);
    // Four bytes per pixel: 2 x 2 needs the 16 given here. The broken image below is 4 x 4, so it
    // needs 64 and has 3.
    auto image = std::make_shared<CursorImage>(CursorImage{2, 2, std::vector<uint8_t>(16, 255)});
    f.raw.SetCursorImage(image, {1, 1});
    EXPECT_FALSE(f.source.cursorVisible);
    EXPECT_EQ(f.source.lockMode, CursorLockMode::Confined);
    EXPECT_EQ(f.source.cursorImage, image.get());
    EXPECT_EQ(f.source.cursorHotspot, Vector2(1, 1));

    auto broken = std::make_shared<CursorImage>(CursorImage{4, 4, std::vector<uint8_t>(3)});
    f.raw.SetCursorImage(broken);
    EXPECT_TRUE(f.w.log.Contains(LogLevel::Warning, "Cursor image refused"));
    // A refused image leaves the earlier one in place. Null is different: it is a valid request
    // that clears the image.
    EXPECT_EQ(f.raw.GetCursorImage(), image.get());

    f.raw.SetCursorImage(nullptr);
    EXPECT_EQ(f.source.cursorImage, nullptr);
}

TEST(RawInput, InputAnswersNeutrallyWithoutRawInput) {
    // A plain world creates no raw input, so the static Input functions have nothing to read and
    // must fall back to neutral answers, with the cursor reported as visible.
    engine::test::TestWorld w;
    EXPECT_EQ(RawInput::Current(), nullptr);
    EXPECT_FALSE(Input::GetKey(KeyCode::W));
    EXPECT_EQ(Input::TouchCount(), 0);
    EXPECT_EQ(Input::MousePosition(), Vector2(0, 0));
    EXPECT_TRUE(Input::CursorVisible());
    Input::SetCursorVisible(false);  // nothing to tell, nothing breaks
}

TEST(RawInput, InputReadsTheCurrentRawInput) {
    RawFixture f;
    f.source.Push(E::KeyDown(KeyCode::Space));
    f.Frame();
    EXPECT_TRUE(Input::GetKeyDown(KeyCode::Space));
    EXPECT_TRUE(Input::AnyKey());
}

TEST(RawInput, ScriptFilesScheduleEventsPerFrameAndSkipBadEntries) {
    RawFixture f;
    int n = f.source.LoadScript(R"({"frames": [
        {"frame": 0, "events": [{"type": "KeyDown", "key": "Space"}, {"type": "TouchDown", "finger": 1, "x": 5, "y": 6}]},
        {"frame": 2, "events": [{"type": "KeyUp", "key": "Space"}, {"type": "KeyUp", "key": "NoSuchKey"},
                                {"type": "Teleport"}, {"type": "GamepadConnected", "id": 4, "name": "Scripted",
                                 "gamepadType": "PS5", "rumble": true},
                                {"type": "GamepadAxis", "id": 4, "axis": "LeftY", "value": 0.75}]},
        {"events": []}
    ]})");
    // Two events from frame 0 and three from frame 2 are accepted. The three log lines come from
    // the unknown key, the unknown type and the entry without a frame number; a bad event does not
    // take its neighbours with it.
    EXPECT_EQ(n, 5);
    EXPECT_EQ(f.w.log.Count("Input script"), 3);
    f.Frame();
    EXPECT_TRUE(f.raw.GetKeyDown(KeyCode::Space));
    EXPECT_EQ(f.raw.GetTouch(0).position, Vector2(5, 6));
    // Frame 1 has no entry in the script, so Space simply stays held until the release in frame 2.
    f.Frame();
    EXPECT_TRUE(f.raw.GetKey(KeyCode::Space));
    f.Frame();
    EXPECT_TRUE(f.raw.GetKeyUp(KeyCode::Space));
    ASSERT_NE(f.raw.GetGamepad(4), nullptr);
    EXPECT_EQ(f.raw.GetGamepad(4)->info.type, GamepadType::PS5);
    EXPECT_EQ(f.raw.GetGamepad(4)->GetAxis(GamepadAxis::LeftY), 0.75f);
}

TEST(RawInput, UnusableScriptsLoadNothing) {
    RawFixture f;
    // Three stages of failure, namely text that is no JSON, JSON whose frames are not a list, and
    // a file that is not there. Each returns 0 and logs the same opening words, hence the count of
    // 3.
    EXPECT_EQ(f.source.LoadScript("not json"), 0);
    EXPECT_EQ(f.source.LoadScript(R"({"frames": 3})"), 0);
    EXPECT_EQ(f.source.LoadScriptFile(f.w.dataDir.Path() / "missing.json"), 0);
    EXPECT_EQ(f.w.log.Count("Input script not loaded"), 3);
}

TEST(RawInput, ScriptNumbersOutsideAnIntAreRefusedNotWrapped) {
    struct Case {
        const char* name;
        const char* script;
        const char* warning;
    };
    // Each number would wrap to something usable in 32 bits: 4294967297, 18446744073709551617 and
    // -4294967295 all become frame 1, and finger 4294967296 becomes finger 0.
    const Case cases[] = {
        {"frame past 32 bits", R"({"frames": [{"frame": 4294967297, "events": [{"type": "KeyDown", "key": "A"}]}]})",
         "skipped, it needs a frame"},
        {"frame past 64 bits", R"({"frames": [{"frame": 18446744073709551617, "events": [{"type": "KeyDown", "key": "A"}]}]})",
         "skipped, it needs a frame"},
        {"negative frame past 32 bits", R"({"frames": [{"frame": -4294967295, "events": [{"type": "KeyDown", "key": "A"}]}]})",
         "skipped, it needs a frame"},
        {"finger past 32 bits",
         R"({"frames": [{"frame": 1, "events": [{"type": "TouchDown", "finger": 4294967296, "x": 1, "y": 1}]}]})",
         "finger must be a whole number"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RawFixture f;
        EXPECT_EQ(f.source.LoadScript(c.script), 0);
        EXPECT_TRUE(f.w.log.Contains(LogLevel::Warning, c.warning));
        // Three frames cover frame 1, where a wrapped number would have played its event.
        for (int i = 0; i < 3; ++i) {
            f.Frame();
            EXPECT_FALSE(f.raw.AnyKey()) << "frame " << i;
            EXPECT_EQ(f.raw.TouchCount(), 0) << "frame " << i;
        }
    }
}

TEST(RawInput, AScriptThatIsNotJsonSaysWhere) {
    RawFixture f;
    // Byte 13 is the closing brace, counted from 1: the opening brace, eight bytes of quoted name,
    // colon, space, bracket, then the brace that should not be there.
    EXPECT_EQ(f.source.LoadScript(R"({"frames": [})"), 0);
    EXPECT_TRUE(f.w.log.Contains(LogLevel::Error, "Input script not loaded: not JSON at byte 13"));
    EXPECT_EQ(f.source.LoadScript(R"({"frames": [1e999]})"), 0);  // a number no double holds
    EXPECT_TRUE(f.w.log.Contains(LogLevel::Error, "number overflow"));
}

TEST(RawInput, ScriptFilesPastTheSizeLimitAreRefused) {
    RawFixture f;
    // A sparse file just over the limit, and a device that never ends.
    const auto big = f.w.dataDir.Path() / "big.json";
    { std::ofstream(big, std::ios::binary) << "{}"; }
    // The block above has closed the stream, so the two bytes are on disk before the file is
    // stretched. Stretching sets the size without writing 32 MB of data.
    std::filesystem::resize_file(big, ScriptedInputSource::kMaxScriptBytes + 1);
    // The device never reaches an end and its reported size says nothing, so the limit must also
    // hold while reading.
    for (const std::filesystem::path& path : {big, std::filesystem::path("/dev/zero")}) {
        SCOPED_TRACE(path.string());
        // Both paths expect the same message, so without this the second pass could match the line
        // logged by the first.
        f.w.log.Clear();
        EXPECT_EQ(f.source.LoadScriptFile(path), 0);
        EXPECT_TRUE(f.w.log.Contains(LogLevel::Error, "is larger than 32 MB"));
    }
    // Play goes on, and a script within the limit still loads.
    const auto small = f.w.dataDir.Path() / "small.json";
    // The unnamed stream is closed at the end of this statement, so the text is complete before
    // the load. No frame has run in this test, so frame 0 is still to come.
    std::ofstream(small, std::ios::binary) << R"({"frames": [{"frame": 0, "events": [{"type": "KeyDown", "key": "A"}]}]})";
    EXPECT_EQ(f.source.LoadScriptFile(small), 1);
    f.Frame();
    EXPECT_TRUE(f.raw.GetKeyDown(KeyCode::A));
}

TEST(RawInput, EventsForAFramePastAreRefused) {
    RawFixture f;
    // Plays frames 0 to 2, which puts frame 1 in the past. The late event is dropped with a
    // warning and not moved to the next frame.
    f.Frame(3);
    f.source.At(1, E::KeyDown(KeyCode::A));
    EXPECT_TRUE(f.w.log.Contains(LogLevel::Warning, "has passed"));
    f.Frame();
    EXPECT_FALSE(f.raw.AnyKey());
}

}  // namespace
}  // namespace engine::input::test
