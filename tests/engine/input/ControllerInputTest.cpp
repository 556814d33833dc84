/*
 * Drives the controller-input service from the outside and checks what game code would read back.
 * Most tests build an InputFixture, push scripted key, mouse or pad events into its source, step a
 * frame so the service takes them in, and then query a player's buttons and axes. The order push,
 * Frame, read matters, because a query reflects the last stepped frame and not the events still
 * queued. Other tests edit a player's maps or switch layouts between those steps, and the content
 * test feeds JSON straight to InputContent without a fixture.
 */
#include <gtest/gtest.h>

#include <set>
#include <vector>

#include "tests/engine/input/InputFixture.h"

namespace engine::input::test {
namespace {

using E = InputEvent;

TEST(ControllerInput, ShippedContentHasTheGamesActionsLayoutsAndCategory) {
    InputFixture f;
    for (const char* name : {"Validate", "Primary", "Secondary", "Special", "Action", "StartMoving", "Up", "Down", "Left",
                             "Right", "Menu", "Back", "AimHorizontal", "AimVertical", "FlyHorizontal", "FlyVertical",
                             "CameraHorizontal", "CameraVertical", "MouseHorizontal", "MouseVertical"}) {
        SCOPED_TRACE(name);
        EXPECT_NE(f.input.FindAction(name), nullptr);
    }
    // Vectors compare element by element, so this pins the order as well as the names. Adding,
    // dropping or reordering a layout in the content fails here.
    EXPECT_EQ(f.input.Layouts(), (std::vector<std::string>{"Default", "Flying"}));
    EXPECT_EQ(f.input.Categories(), (std::vector<std::string>{"Default"}));
    EXPECT_FALSE(f.w.log.Contains(LogLevel::Warning, "skipped"));
    EXPECT_FALSE(f.w.log.Contains(LogLevel::Error, ""));
}

TEST(ControllerInput, KeyboardDrivesTheFirstPlayersActionsAndAxes) {
    struct Case {
        const char* name;
        std::vector<KeyCode> keys;
        const char* action;
        bool held;
        float value;
    };
    // An action's bindings are summed and kept within one unit. W and the up arrow both push
    // FlyVertical up and still read 1, not 2, while W and S give 1 - 1 = 0, which also counts as
    // not held.
    const Case cases[] = {
        {"W presses Up", {KeyCode::W}, "Up", true, 1},
        {"W pushes the flight up", {KeyCode::W}, "FlyVertical", true, 1},
        {"S pushes it down", {KeyCode::S}, "FlyVertical", true, -1},
        {"A pushes it left", {KeyCode::A}, "FlyHorizontal", true, -1},
        {"W and the up arrow still read one", {KeyCode::W, KeyCode::UpArrow}, "FlyVertical", true, 1},
        {"W and S cancel", {KeyCode::W, KeyCode::S}, "FlyVertical", false, 0},
        {"Return validates", {KeyCode::Return}, "Validate", true, 1},
        {"Escape goes back", {KeyCode::Escape}, "Back", true, 1},
        {"Escape opens the menu", {KeyCode::Escape}, "Menu", true, 1},
        {"Space launches the spell", {KeyCode::Space}, "Secondary", true, 1},
        {"an unbound key does nothing", {KeyCode::K}, "Validate", false, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh fixture per case keeps a key held in one case from leaking into the next, as no
        // case sends a KeyUp.
        InputFixture f;
        for (KeyCode k : c.keys) f.source.Push(E::KeyDown(k));
        f.Frame();
        EXPECT_EQ(f.Player(0).GetButton(c.action), c.held);
        // The button edge follows the net value too: with W and S pressed in the same frame
        // FlyVertical has no down edge at all.
        EXPECT_EQ(f.Player(0).GetButtonDown(c.action), c.held);
        EXPECT_FLOAT_EQ(f.Player(0).GetAxis(c.action), c.value);
        EXPECT_FALSE(f.Player(1).GetButton(c.action));  // no keyboard
    }
}

// One press is followed over four frames. Frame 1 has the down edge, frame 2 is held without an
// edge, frame 3 has the up edge and is no longer held, and frame 4 is quiet. An edge lasts a
// single frame.
TEST(ControllerInput, ButtonActionsGoDownAndUpOnceEach) {
    InputFixture f;
    f.source.Push(E::KeyDown(KeyCode::Return));
    f.Frame();
    EXPECT_TRUE(f.Player(0).GetButtonDown("Validate"));
    f.Frame();
    EXPECT_FALSE(f.Player(0).GetButtonDown("Validate"));
    EXPECT_TRUE(f.Player(0).GetButton("Validate"));
    f.source.Push(E::KeyUp(KeyCode::Return));
    f.Frame();
    EXPECT_TRUE(f.Player(0).GetButtonUp("Validate"));
    EXPECT_FALSE(f.Player(0).GetButton("Validate"));
    f.Frame();
    EXPECT_FALSE(f.Player(0).GetButtonUp("Validate"));
}

TEST(ControllerInput, AKeyTappedBetweenTwoFramesStillPressesItsAction) {
    InputFixture f;
    // Both events reach the service in one frame. If just the final key state were looked at, the
    // press would be lost.
    f.source.Push({E::KeyDown(KeyCode::Return), E::KeyUp(KeyCode::Return)});
    f.Frame();
    EXPECT_TRUE(f.Player(0).GetButtonDown("Validate"));
    // No new event is pushed here. The release that already happened is held back one frame, so
    // game code sees a down edge first and an up edge after it, never both swallowed.
    f.Frame();
    EXPECT_TRUE(f.Player(0).GetButtonUp("Validate"));
}

TEST(ControllerInput, MouseButtonsAndMovementDriveTheirActions) {
    InputFixture f;
    // The first move and its frame set a known starting position, so that the next move has a
    // definite delta.
    f.source.MouseMoveTo({100, 100});
    f.Frame();
    f.source.MouseMoveTo({120, 90});
    f.source.Push(E::MouseButtonDown(0, {120, 90}));
    f.Frame();
    EXPECT_TRUE(f.Player(0).GetButtonDown("Primary"));
    // The move from (100, 100) to (120, 90) is a delta of (20, -10), and the axes read a tenth of
    // it: 2.0 and -1.0.
    EXPECT_FLOAT_EQ(f.Player(0).GetAxis("MouseHorizontal"), 2.0f);
    EXPECT_FLOAT_EQ(f.Player(0).GetAxis("MouseVertical"), -1.0f);
    EXPECT_EQ(f.Player(0).LastActiveController(), &f.input.Mouse());
    // A frame without movement reads 0, since the mouse axes carry the movement of one frame and
    // not a position that stays.
    f.Frame();
    EXPECT_FLOAT_EQ(f.Player(0).GetAxis("MouseHorizontal"), 0.0f);
}

TEST(ControllerInput, UnknownActionsLogOnceAndReadZero) {
    InputFixture f;
    // A real action is held during the bad look-ups, so the last check can show that they leave
    // valid ones untouched.
    f.source.Push(E::KeyDown(KeyCode::Return));
    f.Frame();
    InputPlayer& p = f.Player(0);
    EXPECT_FALSE(p.GetButton("Jump"));
    EXPECT_FALSE(p.GetButtonDown("Jump"));
    EXPECT_FALSE(p.GetButtonUp("Jump"));
    EXPECT_EQ(p.GetAxis("Jump"), 0.0f);
    EXPECT_EQ(p.GetAxis(12345), 0.0f);
    EXPECT_FALSE(p.GetButton(""));
    // Four queries through three button methods and GetAxis asked for this name, yet it is logged
    // once. Otherwise a misspelt name polled every frame would flood the log.
    EXPECT_EQ(f.w.log.Count("Unknown input action: Jump"), 1);
    // Look-ups by id take another path than those by name, and their warning has to name the id
    // because there is no name to give.
    EXPECT_TRUE(f.w.log.Contains(LogLevel::Warning, "Unknown input action: id 12345"));
    EXPECT_TRUE(p.GetButton("Validate"));
}

// joysticks ------------------------------------------------------------------

TEST(ControllerInput, AScriptedPadDrivesPlayerZeroAndASecondGoesToPlayerOne) {
    InputFixture f;
    std::vector<ControllerStatusChangedEventArgs> connected;
    f.input.onControllerConnected.Add(nullptr, "t", [&](const ControllerStatusChangedEventArgs& a) { connected.push_back(a); });
    // Pad steps a frame for each device, so the first is already assigned when the second arrives.
    // With the default settings each player takes one, which sends the second to player 1.
    int first = f.Pad("Xbox Wireless Controller", GamepadType::XboxOne);
    int second = f.Pad("PS4 Controller", GamepadType::PS4);
    ASSERT_EQ(connected.size(), 2u);
    // The controller's name is that of its family, while hardwareName keeps the string the device
    // reported.
    EXPECT_EQ(connected[0].name, "Xbox");
    EXPECT_EQ(connected[0].hardwareName, "Xbox Wireless Controller");
    EXPECT_EQ(connected[1].name, "Sony");
    ASSERT_EQ(f.Player(0).JoystickCount(), 1);
    ASSERT_EQ(f.Player(1).JoystickCount(), 1);
    EXPECT_EQ(f.Player(0).Joysticks()[0]->id, connected[0].controllerId);
    EXPECT_EQ(f.Player(1).Joysticks()[0]->id, connected[1].controllerId);

    // Events use the ids returned by the source, whereas the connected arguments carry the
    // service's controllerId. The two must not be mixed up.
    f.source.Push(E::GamepadButtonDown(first, GamepadButton::South));
    f.source.Push(E::GamepadAxisMotion(first, GamepadAxis::LeftX, 0.8f));
    f.source.Push(E::GamepadAxisMotion(second, GamepadAxis::LeftY, -0.6f));
    f.Frame();
    EXPECT_TRUE(f.Player(0).GetButtonDown("Validate"));
    EXPECT_FLOAT_EQ(f.Player(0).GetAxis("AimHorizontal"), 0.8f);
    // One stick position feeds two kinds of action: 0.8 on LeftX is read as is by AimHorizontal
    // and is also far enough to press Right. On the other pad, -0.6 on LeftY gives AimVertical
    // -0.6 and presses Down.
    EXPECT_TRUE(f.Player(0).GetButton("Right"));
    EXPECT_FALSE(f.Player(1).GetButton("Validate"));
    EXPECT_FLOAT_EQ(f.Player(1).GetAxis("AimVertical"), -0.6f);
    EXPECT_TRUE(f.Player(1).GetButton("Down"));
    EXPECT_EQ(f.Player(0).LastActiveController(), f.Player(0).Joysticks()[0]);
}

TEST(ControllerInput, StickValuesInsideTheDeadZoneReadZero) {
    InputFixture f;
    int pad = f.Pad();
    struct Case {
        float x;
        float aim;
        bool right, left;
    };
    // There are two limits. 0.05 falls in the dead zone and reads 0; 0.3 passes it unscaled but is
    // too small to press Right; 0.6 does both. The press limit therefore lies above 0.3 and no
    // higher than 0.6.
    const Case cases[] = {{0.05f, 0, false, false}, {0.3f, 0.3f, false, false}, {0.6f, 0.6f, true, false}, {-1, -1, false, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.x);
        // The pad is shared by the cases, and each event replaces the last stick position. The
        // final case thus also checks that going from 0.6 to -1 lets go of Right while it presses
        // Left.
        f.source.Push(E::GamepadAxisMotion(pad, GamepadAxis::LeftX, c.x));
        f.Frame();
        EXPECT_FLOAT_EQ(f.Player(0).GetAxis("AimHorizontal"), c.aim);
        EXPECT_EQ(f.Player(0).GetButton("Right"), c.right);
        EXPECT_EQ(f.Player(0).GetButton("Left"), c.left);
    }
}

TEST(ControllerInput, APadUnpluggedMidPressReleasesItsActions) {
    InputFixture f;
    std::vector<int> disconnected;
    f.input.onControllerDisconnected.Add(nullptr, "t", [&](const ControllerStatusChangedEventArgs& a) {
        disconnected.push_back(a.controllerId);
    });
    int pad = f.Pad();
    // The id is copied now because the controller object no longer exists after the unplugging,
    // when the id is still needed to compare and to look up maps.
    int joystickId = f.Player(0).Joysticks()[0]->id;
    // This reference does not keep the controller alive: it must read null once the pad is gone,
    // which is checked below.
    Ref<InputController> held(f.Player(0).Joysticks()[0]);
    f.source.Push(E::GamepadButtonDown(pad, GamepadButton::South));
    f.source.Push(E::GamepadAxisMotion(pad, GamepadAxis::LeftX, -1));
    // The second frame moves the press past its down edge, so what the unplugging interrupts is a
    // plain hold.
    f.Frame(2);
    ASSERT_TRUE(f.Player(0).GetButton("Validate"));

    f.source.Push(E::GamepadDisconnected(pad));
    f.Frame();
    EXPECT_EQ(disconnected, (std::vector<int>{joystickId}));
    // No button-up or stick-centred event was sent. The loss of the device itself has to produce
    // the up edges, or code waiting for a release would wait forever.
    EXPECT_TRUE(f.Player(0).GetButtonUp("Validate"));
    EXPECT_TRUE(f.Player(0).GetButtonUp("Left"));
    EXPECT_FALSE(f.Player(0).GetButton("Validate"));
    EXPECT_EQ(f.Player(0).GetAxis("AimHorizontal"), 0.0f);
    EXPECT_EQ(f.Player(0).JoystickCount(), 0);
    EXPECT_EQ(f.input.JoystickCount(), 0);
    EXPECT_EQ(held.Get(), nullptr);
    // The pad was the last active controller, so that pointer has to be cleared with it instead of
    // being left pointing at a destroyed object.
    EXPECT_EQ(f.Player(0).LastActiveController(), nullptr);
    EXPECT_TRUE(f.Player(0).GetMaps(ControllerType::Joystick, joystickId).empty());
}

TEST(ControllerInput, AutomaticAssignmentKeepsThePerPlayerLimit) {
    struct Case {
        const char* name;
        int maxPerPlayer;
        bool playingOnly;
        int playing;  // players 0..playing-1 are playing
        int pads;
        std::vector<int> expected;  // joysticks per player
    };
    // Players are filled in id order, each up to the limit before the next one. A limit of 100
    // gives all three pads to player 0, a limit of 1 spreads them. With two players playing, the
    // third pad stays without an owner, and with nobody playing both do.
    const Case cases[] = {
        {"one each", 1, false, 4, 3, {1, 1, 1, 0}},
        {"all to the first", 100, false, 4, 3, {3, 0, 0, 0}},
        {"playing players only", 1, true, 2, 3, {1, 1, 0, 0}},
        {"nobody playing", 1, true, 0, 2, {0, 0, 0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ControllerInputSettings settings;
        settings.maxJoysticksPerPlayer = c.maxPerPlayer;
        settings.assignJoysticksToPlayingPlayersOnly = c.playingOnly;
        // The settings are handed over at construction, so they have to be complete before this
        // line.
        InputFixture f(settings);
        // The flags must be set before the frame below, since that is when the pads are assigned.
        for (int i = 0; i < 4; ++i) f.Player(i).isPlaying = i < c.playing;
        // ConnectGamepad is called directly because Pad would step a frame for each one. Here all
        // the pads arrive together and are shared out in a single frame.
        for (int i = 0; i < c.pads; ++i) f.source.ConnectGamepad("Pad " + std::to_string(i));
        f.Frame();
        std::vector<int> counts;
        for (int i = 0; i < 4; ++i) counts.push_back(f.Player(i).JoystickCount());
        EXPECT_EQ(counts, c.expected);
    }
}

TEST(ControllerInput, AFreedSlotTakesTheWaitingPad) {
    ControllerInputSettings settings;
    settings.assignJoysticksToPlayingPlayersOnly = true;
    InputFixture f(settings);
    // The loop starts at 1, which leaves player 0 as the one candidate. Pad A fills that place and
    // B finds no other player to go to.
    for (int i = 1; i < 4; ++i) f.Player(i).isPlaying = false;
    int a = f.Pad("A");
    f.Pad("B");
    EXPECT_EQ(f.Player(0).Joysticks()[0]->hardwareName, "A");
    f.source.Push(E::GamepadDisconnected(a));
    // One frame handles both the loss of A and the assignment of B, so the player is not left
    // without a pad in between.
    f.Frame();
    ASSERT_EQ(f.Player(0).JoystickCount(), 1);
    EXPECT_EQ(f.Player(0).Joysticks()[0]->hardwareName, "B");
}

TEST(ControllerInput, JoysticksMoveBetweenPlayersWithTheirMaps) {
    InputFixture f;
    int pad = f.Pad();
    InputController* joystick = f.Player(0).Joysticks()[0];
    // With false as second argument a joystick that already has an owner is not taken away, and
    // the call reports failure. Leaving the argument out moves it.
    EXPECT_FALSE(f.Player(1).AddJoystick(*joystick, false));
    EXPECT_TRUE(f.Player(1).AddJoystick(*joystick));
    EXPECT_EQ(f.Player(0).JoystickCount(), 0);
    EXPECT_EQ(f.input.OwnerOf(*joystick), &f.Player(1));
    // The new owner must have maps for this joystick, or the pad would be assigned and still drive
    // nothing.
    EXPECT_FALSE(f.Player(1).GetMaps(ControllerType::Joystick, joystick->id).empty());
    // The method is for joysticks alone: a keyboard is refused by its type.
    EXPECT_FALSE(f.Player(1).AddJoystick(f.input.Keyboard()));
    f.source.Push(E::GamepadButtonDown(pad, GamepadButton::South));
    f.Frame();
    EXPECT_FALSE(f.Player(0).GetButton("Validate"));
    EXPECT_TRUE(f.Player(1).GetButton("Validate"));
}

TEST(ControllerInput, ADisabledControllerDrivesNothing) {
    InputFixture f;
    int pad = f.Pad();
    f.Player(0).Joysticks()[0]->enabled = false;
    f.input.Keyboard().enabled = false;
    // The devices still send their events. It is the enabled flag on each controller that keeps
    // them from the player's actions, so both possible sources of Validate have to be off for the
    // check to mean anything.
    f.source.Push({E::GamepadButtonDown(pad, GamepadButton::South), E::KeyDown(KeyCode::Return)});
    f.Frame();
    EXPECT_FALSE(f.Player(0).GetButton("Validate"));
}

TEST(ControllerInput, PadsReportTheirFamilyElementNamesAndTheGenericTemplate) {
    InputFixture f;
    f.Pad("DualShock", GamepadType::PS4);
    // The pad gives names at two levels: its own, such as "Cross" or "R2", and through its
    // template the ones shared by all pad families, such as "Action Bottom". The keyboard has no
    // template.
    InputController& pad = *f.Player(0).Joysticks()[0];
    EXPECT_EQ(pad.name, "Sony");
    EXPECT_EQ(pad.ElementName(ElementType::Button, static_cast<int>(GamepadButton::South)), "Cross");
    EXPECT_EQ(pad.ElementName(ElementType::Axis, static_cast<int>(GamepadAxis::RightTrigger)), "R2");
    ASSERT_NE(pad.Template(), nullptr);
    EXPECT_EQ(f.input.Keyboard().Template(), nullptr);

    const InputBinding* validate =
        f.Player(0).GetFirstBindingWithAction(pad, f.ActionId("Validate"));
    ASSERT_NE(validate, nullptr);
    EXPECT_EQ(validate->elementIdentifierName, "Cross");
    std::vector<TemplateElementTarget> targets;
    // The return value is the number of targets written to the vector.
    ASSERT_EQ(pad.Template()->GetElementTargets(*validate, targets), 1);
    EXPECT_EQ(targets[0].element->descriptiveName, "Action Bottom");

    const InputBinding* left = nullptr;
    // Left can be bound to more than one element of the pad, so the loop picks a binding that sits
    // on an axis. The last argument, 0, is the id of the category.
    for (const InputBinding* b : f.Player(0).GetFirstMapInCategory(ControllerType::Joystick, pad.id, 0)->BindingsOfAction(f.ActionId("Left")))
        if (b->elementType == ElementType::Axis) left = b;
    ASSERT_NE(left, nullptr);
    pad.Template()->GetElementTargets(*left, targets);
    // The vector still held the target of the earlier call. A size of 1 shows that
    // GetElementTargets replaces the contents and does not append to them.
    ASSERT_EQ(targets.size(), 1u);
    EXPECT_EQ(targets[0].element->descriptiveName, "Left Stick X");
    // Left uses just one half of the stick's X axis, and the target says which, so that a screen
    // can show a direction and not the whole axis.
    EXPECT_EQ(targets[0].range, AxisRange::Negative);

    struct Case {
        GamepadType type;
        const char* south;
    };
    // The same button 0 is named by family, and an unknown family falls back to the template's
    // generic name.
    for (Case c : {Case{GamepadType::XboxOne, "A"}, Case{GamepadType::SwitchPro, "B"}, Case{GamepadType::Unknown, "Action Bottom"}})
        EXPECT_EQ(GamepadTemplate::HardwareElementName(c.type, ElementType::Button, 0), c.south);
}

TEST(ControllerInput, VibrationReachesTheMotorsAndEnds) {
    InputFixture f;
    f.Pad();
    InputController& pad = *f.Player(0).Joysticks()[0];
    ASSERT_TRUE(pad.supportsVibration);
    // The arguments are the low motor, the high motor and the duration in seconds.
    EXPECT_TRUE(pad.SetVibration(0.25f, 0.75f, 0.5f));
    ASSERT_EQ(f.source.rumbleCalls.size(), 1u);
    EXPECT_EQ(f.source.rumbleCalls[0].high, 0.75f);
    EXPECT_EQ(pad.VibrationLow(), 0.25f);
    // 0.6 s is past the 0.5 s asked for, so the vibration must have ended by itself, without a
    // call to StopVibration.
    f.w.StepSeconds(0.6);
    EXPECT_EQ(pad.VibrationLow(), 0.0f);
    EXPECT_FALSE(f.input.Keyboard().SetVibration(1, 1));
    pad.SetVibration(1, 1);
    pad.StopVibration();
    // Stopping has to reach the device as a call with zero strength. Clearing the stored value
    // alone would leave the motors running.
    EXPECT_EQ(f.source.rumbleCalls.back().low, 0.0f);
}

// bindings -------------------------------------------------------------------

TEST(ControllerInput, BindingsCanBeListedReplacedDeletedAndCreated) {
    InputFixture f;
    ControllerMap& map = f.KeyboardMap();
    const int up = f.ActionId("Up"), flyH = f.ActionId("FlyHorizontal");
    // Finds the binding of one key for one action, as several keys may drive the same action. It
    // gives null when there is none.
    auto bindingOf = [&](int action, KeyCode key) -> const InputBinding* {
        for (const InputBinding* b : map.BindingsOfAction(action))
            if (b->keyCode() == key) return b;
        return nullptr;
    };
    const InputBinding* w = bindingOf(up, KeyCode::W);
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->elementIdentifierName, "W");
    EXPECT_EQ(w->descriptiveName, "Up");
    // A key bound to one side of an axis is described by that side, "Left", and not by the name of
    // the axis action.
    EXPECT_EQ(bindingOf(flyH, KeyCode::A)->descriptiveName, "Left");
    std::set<int> ids;
    for (const InputBinding& b : map.Bindings()) ids.insert(b.id);
    // A set drops duplicates, so equal sizes prove that the ids are unique within the map.
    // Replacing and deleting rely on that.
    EXPECT_EQ(ids.size(), map.Bindings().size());

    struct Case {
        const char* name;
        std::function<void()> change;
        KeyCode press;
        const char* action;
        float value;
    };
    // The id is kept as a number because it still identifies the binding after the edits below,
    // whatever happens to the pointer.
    const int wId = w->id;
    // The cases run in order on one map and build on each other: the second has no change of its
    // own and checks what the first one did to W.
    const Case cases[] = {
        {"replacing W by T: T presses Up",
         [&] {
             // The copy keeps its id, and that makes the call a replacement. The same id comes
             // back, and the old key is gone from the binding.
             InputBinding b = *map.GetBinding(wId);
             b.elementIndex = static_cast<int>(KeyCode::T);
             EXPECT_EQ(map.ReplaceOrCreateBinding(b), wId);
         },
         KeyCode::T, "Up", 1},
        {"and W no longer does", [] {}, KeyCode::W, "Up", 0},
        {"deleting the up arrow's binding", [&] { EXPECT_TRUE(map.DeleteBinding(bindingOf(up, KeyCode::UpArrow)->id)); },
         KeyCode::UpArrow, "Up", 0},
        {"a new key on the negative side of an axis",
         [&] {
             // A new binding carries no id of an existing one, so the call creates an entry and
             // returns its new positive id.
             InputBinding b;
             b.actionId = flyH;
             b.elementIndex = static_cast<int>(KeyCode::J);
             b.pole = Pole::Negative;
             EXPECT_GT(map.ReplaceOrCreateBinding(b), 0);
         },
         KeyCode::J, "FlyHorizontal", -1},
        {"an inverted binding drives the other side",
         [&] {
             InputBinding b;
             b.actionId = flyH;
             b.elementIndex = static_cast<int>(KeyCode::L);
             // The pole gives -1 for a pressed key and invert flips the sign, so L reads +1.
             b.pole = Pole::Negative;
             b.invert = true;
             map.ReplaceOrCreateBinding(b);
         },
         KeyCode::L, "FlyHorizontal", 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        c.change();
        f.source.Push(E::KeyDown(c.press));
        f.Frame();
        EXPECT_FLOAT_EQ(f.Player(0).GetAxis(c.action), c.value);
        // The key is let go and a frame stepped so that the next case starts with the axis at
        // rest. J still held would otherwise cancel L.
        f.source.Push(E::KeyUp(c.press));
        f.Frame();
    }
    EXPECT_FALSE(map.DeleteBinding(wId + 100000));
    // The copy that was stored still said "W". The name reads "T" because it is worked out again
    // from the element index when the binding is accepted.
    EXPECT_EQ(map.GetBinding(wId)->elementIdentifierName, "T");
}

TEST(ControllerInput, BindingsThatCannotBeReadAreRefused) {
    InputFixture f;
    ControllerMap& map = f.KeyboardMap();
    size_t before = map.Bindings().size();
    struct Case {
        const char* name;
        InputBinding binding;
        const char* log;
    };
    // Each of the three bindings has one thing wrong, so the logged message can be tied to one
    // check. This one has a valid key and an action id that does not exist.
    InputBinding unknownAction;
    unknownAction.actionId = 999;
    unknownAction.elementIndex = static_cast<int>(KeyCode::T);
    InputBinding noKey;
    noKey.actionId = f.ActionId("Up");
    noKey.elementIndex = 0;
    InputBinding keyboardAxis;
    keyboardAxis.actionId = f.ActionId("Up");
    // The action is valid here, but the binding asks for an axis, and a keyboard offers buttons
    // only. Key pairs drive axis actions through poles instead.
    keyboardAxis.elementType = ElementType::Axis;
    const Case cases[] = {{"unknown action", unknownAction, "no action has id 999"},
                          {"no key", noKey, "has no button 0"},
                          {"a keyboard has no axes", keyboardAxis, "has no axis"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(map.ReplaceOrCreateBinding(c.binding), -1);
        EXPECT_TRUE(f.w.log.Contains(LogLevel::Error, c.log));
    }
    // A refusal must leave the map as it was, with no half-made binding added.
    EXPECT_EQ(map.Bindings().size(), before);
}

// The key-remapping screen's steps, on the service's primitives: W onto the
// line Up / FlyVertical, arrows kept.
TEST(ControllerInput, RemappingALineKeepsTheArrowKeys) {
    InputFixture f;
    ControllerMap& map = f.KeyboardMap();
    const int up = f.ActionId("Up"), flyV = f.ActionId("FlyVertical");
    // The ids are gathered first and deleted afterwards, because deleting inside the loop would
    // change the list being walked.
    std::vector<int> toDelete;
    for (const InputBinding& b : map.Bindings()) {
        bool arrow = IsArrowKey(b.keyCode());
        // FlyVertical has keys for both directions under one action id, so the description is used
        // to pick the upward ones. Without that test S would be deleted as well, and the last case
        // below would read 0 instead of -1.
        if (!arrow && (b.actionId == up || (b.actionId == flyV && b.descriptiveName.find("Up") != std::string::npos)))
            toDelete.push_back(b.id);
    }
    for (int id : toDelete) EXPECT_TRUE(map.DeleteBinding(id));
    InputBinding button;
    button.actionId = up;
    button.elementIndex = static_cast<int>(KeyCode::T);
    // The copy differs in its action alone. It stays a button binding, and its default pole is the
    // positive one, so T gives +1 on the axis.
    InputBinding axis = button;
    axis.actionId = flyV;
    EXPECT_GT(map.ReplaceOrCreateBinding(button), 0);
    EXPECT_GT(map.ReplaceOrCreateBinding(axis), 0);

    struct Case {
        KeyCode key;
        bool up;
        float fly;
    };
    // T took over both actions, W lost both, the up arrow kept both, and S still pushes the other
    // way without pressing Up.
    for (Case c : {Case{KeyCode::T, true, 1}, Case{KeyCode::W, false, 0}, Case{KeyCode::UpArrow, true, 1},
                   Case{KeyCode::S, false, -1}}) {
        SCOPED_TRACE(std::string(KeyCodeName(c.key)));
        f.source.Push(E::KeyDown(c.key));
        f.Frame();
        EXPECT_EQ(f.Player(0).GetButton("Up"), c.up);
        EXPECT_FLOAT_EQ(f.Player(0).GetAxis("FlyVertical"), c.fly);
        f.source.Push(E::KeyUp(c.key));
        f.Frame();
    }
}

TEST(ControllerInput, ModifierKeysMustBeHeld) {
    InputFixture f;
    InputBinding b;
    b.actionId = f.ActionId("Special");
    b.elementIndex = static_cast<int>(KeyCode::K);
    // A modifier is an extra condition on the binding: K alone does nothing. The flag does not
    // name a side, and the right Shift key satisfies it.
    b.modifierKeys = ModifierShift;
    f.KeyboardMap().ReplaceOrCreateBinding(b);
    f.source.Push(E::KeyDown(KeyCode::K));
    f.Frame();
    EXPECT_FALSE(f.Player(0).GetButton("Special"));
    // K is still down from the earlier frame. The condition is checked against what is held now,
    // so the modifier may come after the key.
    f.source.Push(E::KeyDown(KeyCode::RightShift));
    f.Frame();
    EXPECT_TRUE(f.Player(0).GetButton("Special"));
}

// layouts --------------------------------------------------------------------

TEST(ControllerInput, SwitchingLayoutsChangesWhatTheSticksDrive) {
    InputFixture f;
    int pad = f.Pad();
    // The sticks are pushed once and keep these positions for all the readings below. Any change
    // in the axes comes from the layout and not from new events.
    f.source.Push(E::GamepadAxisMotion(pad, GamepadAxis::LeftX, 0.7f));
    f.source.Push(E::GamepadAxisMotion(pad, GamepadAxis::RightX, -0.4f));
    f.Frame();
    struct Reading {
        const char* layout;
        float aim, fly, camera;
    };
    auto read = [&](const Reading& r) {
        SCOPED_TRACE(r.layout);
        EXPECT_FLOAT_EQ(f.Player(0).GetAxis("AimHorizontal"), r.aim);
        EXPECT_FLOAT_EQ(f.Player(0).GetAxis("FlyHorizontal"), r.fly);
        EXPECT_FLOAT_EQ(f.Player(0).GetAxis("CameraHorizontal"), r.camera);
    };
    read({"Default", 0.7f, 0, -0.4f});

    auto load = [&](const char* layout) {
        // Every joystick map is switched off before the wanted one is switched on. Otherwise both
        // layouts would be active and one stick would drive actions of each. The frame then lets
        // the new maps take effect.
        f.Player(0).SetAllMapsEnabled(false, ControllerType::Joystick);
        f.Player(0).SetMapsEnabled(true, ControllerType::Joystick, "Default", layout);
        f.Frame();
    };
    load("Flying");
    // In the flying layout the left stick moves from aiming to flying and the right one from the
    // camera to aiming, so the camera reads 0.
    read({"Flying", -0.4f, 0.7f, 0});
    load("Default");
    read({"Default again", 0.7f, 0, -0.4f});

    // A pad that arrives while flying starts in the flying layout.
    load("Flying");
    int second = f.Pad("Second");
    // Player 0 already has a pad, so the second one did not come to that player by itself. It is
    // moved over by hand, and its maps must then follow the layout in use.
    f.Player(0).AddJoystick(*f.input.Joysticks()[1]);
    f.source.Push(E::GamepadAxisMotion(second, GamepadAxis::LeftY, 0.9f));
    f.Frame();
    EXPECT_FLOAT_EQ(f.Player(0).GetAxis("FlyVertical"), 0.9f);
    EXPECT_FLOAT_EQ(f.Player(0).GetAxis("AimVertical"), 0.0f);

    // An unknown layout name gives a warning that names both strings.
    f.Player(0).SetMapsEnabled(true, ControllerType::Joystick, "Default", "Sideways");
    EXPECT_TRUE(f.w.log.Contains(LogLevel::Warning, "unknown category \"Default\" or layout \"Sideways\""));
}

TEST(ControllerInput, AWholeCategoryCanBeSwitchedOffAndOn) {
    InputFixture f;
    f.Pad();
    InputController& pad = *f.Player(0).Joysticks()[0];
    const int validate = f.ActionId("Validate");
    // With no layout given, the call covers the category's maps in all layouts. Each controller
    // type is switched separately, so it takes two calls to silence Validate.
    f.Player(0).SetMapsEnabled(false, ControllerType::Keyboard, "Default");
    f.Player(0).SetMapsEnabled(false, ControllerType::Joystick, "Default");
    EXPECT_EQ(f.Player(0).GetFirstBindingWithAction(pad, validate), nullptr);
    // The binding still exists: switching a map off hides it from the default search but deletes
    // nothing.
    EXPECT_NE(f.Player(0).GetFirstBindingWithAction(pad, validate, /*enabledMapsOnly=*/false), nullptr);
    f.source.Push(E::KeyDown(KeyCode::Return));
    f.Frame();
    EXPECT_FALSE(f.Player(0).GetButton("Validate"));
    f.Player(0).SetMapsEnabled(true, ControllerType::Keyboard, "Default");
    // Return has been down since before the map was switched back on. No new key event is needed,
    // as the action follows the current state of the key.
    f.Frame();
    EXPECT_TRUE(f.Player(0).GetButton("Validate"));
    for (ControllerMap* m : f.Player(0).GetMaps(ControllerType::Joystick, pad.id)) EXPECT_FALSE(m->enabled);
}

TEST(ControllerInput, DefaultMapsComeBackAfterEdits) {
    InputFixture f;
    ControllerMap& map = f.KeyboardMap();
    size_t count = map.Bindings().size();
    // The map is emptied first, so an equal count afterwards can come only from the reload.
    map.ClearBindings();
    f.Player(0).LoadDefaultMaps(ControllerType::Keyboard);
    // The map is looked up again rather than read through the earlier reference, which the reload
    // is free to replace.
    EXPECT_EQ(f.KeyboardMap().Bindings().size(), count);
    f.source.Push(E::KeyDown(KeyCode::W));
    f.Frame();
    EXPECT_TRUE(f.Player(0).GetButton("Up"));
}

// fixed-step callbacks -------------------------------------------------------

TEST(ControllerInput, ReleasesAreReportedFromTheFixedStepWithTheirSource) {
    InputFixture f;
    int pad = f.Pad();
    std::vector<std::pair<std::string, bool>> released;  // action, from a joystick
    f.Player(0).onButtonJustReleased.Add(nullptr, "t", [&](const InputActionEventData& d) {
        EXPECT_TRUE(Time::InFixedStep());
        EXPECT_EQ(d.player, &f.Player(0));
        // The name is copied into a string of its own, so the record does not depend on the event
        // data after the callback returns.
        released.emplace_back(std::string(d.actionName), d.IsCurrentInputSource(ControllerType::Joystick));
    });
    f.source.Push(E::GamepadButtonDown(pad, GamepadButton::South));
    // Three frames with the button held mean three fixed steps, and none of them may report a
    // release.
    f.Frame(3);
    EXPECT_TRUE(released.empty());
    f.source.Push(E::GamepadButtonUp(pad, GamepadButton::South));
    f.Frame();
    ASSERT_EQ(released.size(), 1u);
    EXPECT_EQ(released[0], std::make_pair(std::string("Validate"), true));

    f.source.Push(E::KeyDown(KeyCode::Return));
    f.Frame();
    f.source.Push(E::KeyUp(KeyCode::Return));
    f.Frame();
    ASSERT_EQ(released.size(), 2u);
    // The source is that of this release: the pad is still plugged in, but the key caused it, so
    // the joystick test gives false.
    EXPECT_EQ(released[1], std::make_pair(std::string("Validate"), false));
}

TEST(ControllerInput, AReleaseInAFrameWithoutAFixedStepWaitsForTheNextOne) {
    InputFixture f;
    int count = 0;
    f.Player(0).onButtonJustReleased.Add(nullptr, "t", [&](const InputActionEventData&) { ++count; });
    f.source.Push(E::KeyDown(KeyCode::Return));
    // Two frames of 0.02 s bring two fixed steps, so the press is known and the fixed-step clock
    // has nothing left over.
    f.w.Step(0.02, 2);
    f.source.Push(E::KeyUp(KeyCode::Return));
    f.w.Step(0.01);  // no fixed step this frame
    EXPECT_EQ(count, 0);
    // The two halves add up to 0.02 s and trigger the step. The release waited for it and is
    // reported once: neither lost with its frame nor repeated.
    f.w.Step(0.01);
    EXPECT_EQ(count, 1);
}

// content ------------------------------------------------------------------

TEST(ControllerInput, BrokenContentIsRefusedWithAReason) {
    struct Case {
        const char* name;
        const char* actions;
        const char* map;
        bool actionsLoad, mapLoads;
        const char* log;
    };
    // Valid actions for the map cases, so that a failure there can come only from the map. It
    // knows a single layout, "Default".
    const char* good = R"({"categories": ["Default"], "layouts": ["Default"],
                           "actions": [{"id": 0, "name": "Validate"}, {"id": 1, "name": "Aim", "type": "Axis"}]})";
    // Faults are treated by their reach. Bad actions fail the load, a map with an unknown
    // controller or layout is refused whole, and a single bad binding is skipped with a message
    // while its map still loads.
    const Case cases[] = {
        {"duplicate action ids",
         R"({"categories": ["Default"], "layouts": ["Default"], "actions": [{"id": 0, "name": "A"}, {"id": 0, "name": "B"}]})",
         nullptr, false, false, "repeats an id or a name"},
        {"duplicate layouts", R"({"categories": ["Default"], "layouts": ["X", "X"], "actions": []})", nullptr, false,
         false, "listed twice"},
        {"no categories", R"({"layouts": ["X"], "actions": []})", nullptr, false, false, "\"categories\" must be a list"},
        {"a bad action type", R"({"categories": ["D"], "layouts": ["D"], "actions": [{"id": 0, "name": "A", "type": "Knob"}]})",
         nullptr, false, false, "type Button or Axis"},
        {"not JSON", "{", nullptr, false, false, "not a JSON object"},
        {"a map for an unknown layout", good, R"({"controller": "Keyboard", "layout": "Flying", "bindings": []})", true,
         false, "unknown category"},
        {"a map for an unknown controller", good, R"({"controller": "Wheel", "bindings": []})", true, false,
         "must be Keyboard, Mouse or Joystick"},
        {"a binding to an unknown element is skipped", good,
         R"({"controller": "Joystick", "bindings": [{"action": "Validate", "element": "Big Red Button"}]})", true, true,
         "has no element \"Big Red Button\""},
        {"a binding to an unknown action is skipped", good,
         R"({"controller": "Keyboard", "bindings": [{"action": "Jump", "element": "Space"}]})", true, true,
         "unknown action \"Jump\""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A capture for each case keeps a message from an earlier case from satisfying this one.
        LogCapture log;
        InputContent content;
        EXPECT_EQ(content.LoadActions(c.actions), c.actionsLoad);
        // Cases with a null map stop after the actions. The order is fixed, since a map names its
        // actions and layouts and these must be known by then.
        if (c.map) {
            EXPECT_EQ(content.AddMap(c.map, "test-map"), c.mapLoads);
        }
        EXPECT_TRUE(log.Contains(c.log)) << c.log;
    }

    LogCapture log;
    InputContent content;
    ASSERT_TRUE(content.LoadActions(good));
    const char* map = R"({"controller": "Keyboard", "bindings": [{"action": "Validate", "element": "Space"}]})";
    EXPECT_TRUE(content.AddMap(map, "first"));
    // The second name does not make it another map: the same controller, category and layout can
    // be loaded just once.
    EXPECT_FALSE(content.AddMap(map, "second"));
    EXPECT_TRUE(log.Contains("is already loaded"));
    // A folder that cannot be loaded gives an empty optional, which the caller has to test before
    // use.
    EXPECT_FALSE(InputContent::LoadFolder("/nonexistent").has_value());
}

TEST(ControllerInput, PlayersAndControllersAreFoundById) {
    InputFixture f;
    // Valid ids run from 0 to 3. The first id past the end and a negative one both give null and
    // are not clamped to a player.
    EXPECT_EQ(f.input.PlayerCount(), 4);
    EXPECT_EQ(f.input.GetPlayer(4), nullptr);
    EXPECT_EQ(f.input.GetPlayer(-1), nullptr);
    EXPECT_EQ(f.Player(2).name(), "Player2");
    EXPECT_EQ(f.Player(0).Keyboard(), &f.input.Keyboard());
    EXPECT_EQ(f.Player(1).Keyboard(), nullptr);
    EXPECT_EQ(f.input.FindController(ControllerType::Mouse, 0), &f.input.Mouse());
    // Keyboard and mouse are there from the start under id 0, while joysticks exist only once a
    // pad is connected.
    EXPECT_EQ(f.input.FindController(ControllerType::Joystick, 0), nullptr);
    EXPECT_EQ(ControllerInput::Current(), &f.input);
    EXPECT_NE(f.Player(0).GetFirstMapInCategory(ControllerType::Keyboard, 0, 0), nullptr);
}

}  // namespace
}  // namespace engine::input::test
