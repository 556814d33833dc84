/*
 * Drives a real ControllerManager with virtual SDL pads and synthetic key events, and checks the
 * models it reports, the changes it announces, the layouts and multiplayer assignments it applies,
 * and the rumble and haptic pulses it sends. A test sets the parameters it needs, calls Start to
 * create the manager, attaches pads and then runs Frame, because input, rumble and haptics are
 * handled frame by frame in steps of 0.02 s. Some tests also write the manager's fields or a pad's
 * hardware name directly to reach a state quickly. Log lines are matched by their text, so
 * rewording one in the manager breaks a test here.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <utility>
#include <vector>
#include <string>

#include "game/core/GameManager.h"
#include "game/core/Preferences.h"
#include "game/player/Player.h"
#include "game/player/PlayerManager.h"
#include "game/presentation/CameraSources.h"
#include "tests/game/input/ControllerWorld.h"

namespace morvex::test {
namespace {

using Model = ControllerManager::ControllerModel;
using Zone = ControllerManager::ControlZone;
using engine::input::ControllerType;

// Adds nothing to the base; gtest takes the suite name from the type, which keeps these tests
// apart from RumbleTest on the same base.
struct ControllerManagerTest : ControllerWorld {};

// A known hardware name settles a pad's model, while the generic "XInput Gamepad" takes it from
// the chosen layout: Sony after index 1, the default model with no choice. The keyboard and mouse
// go by the two mouse switches instead.
TEST_F(ControllerManagerTest, TheModelTableNamesHardwareThenControllerNames) {
    struct Case {
        const char* name;
        const char* hardware;  // a pad's name, or null for the keyboard or mouse
        ControllerType type;
        int chosenLayout;  // -1: none chosen in the options
        bool useMouse;
        bool mouseAsKeyboard;
        Model expected;
    };
    const Case kCases[] = {
        {"a Sony pad by its hardware name", "Wireless Controller", ControllerType::Joystick, -1, true, true, Model::SonyController},
        {"a Nintendo pad by its hardware name", "Pro Controller", ControllerType::Joystick, -1, true, true, Model::NintendoProController},
        {"an unknown pad", "Some Pad", ControllerType::Joystick, -1, true, true, Model::DefaultController},
        {"a generic pad before any choice", "XInput Gamepad", ControllerType::Joystick, -1, true, true, Model::DefaultController},
        {"a generic pad after choosing Sony", "XInput Gamepad", ControllerType::Joystick, 1, true, true, Model::SonyController},
        {"a generic pad after choosing Nintendo", "XInput Gamepad #2", ControllerType::Joystick, 2, true, true, Model::NintendoProController},
        {"the keyboard with mouse use", nullptr, ControllerType::Keyboard, -1, true, true, Model::Keyboard},
        {"the keyboard without mouse use", nullptr, ControllerType::Keyboard, -1, false, true, Model::Touch},
        {"the mouse as the keyboard", nullptr, ControllerType::Mouse, -1, true, true, Model::Keyboard},
        {"the mouse as itself", nullptr, ControllerType::Mouse, -1, true, false, Model::Mouse},
        {"the mouse without mouse use", nullptr, ControllerType::Mouse, -1, false, false, Model::Touch},
    };
    ControllerManager& m = Start();
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        parameters->useMouse = c.useMouse;
        m.considerMouseAsKeyboard = c.mouseAsKeyboard;
        // The choice outlives a case: without this, the Sony picked for one generic pad would
        // still be set in the rows after it.
        m.currentSelectedModel.clear();
        if (c.chosenLayout >= 0) m.UpdateActiveController(c.chosenLayout);
        const engine::input::InputController* controller = nullptr;
        VirtualPad* pad = nullptr;
        if (c.type == ControllerType::Joystick) {
            pad = &Attach(c.hardware);
            // The frame handles the connection. The count check then stops the test before front()
            // could read an empty list.
            Frame();
            ASSERT_EQ(input.JoystickCount(), 1);
            controller = input.Joysticks().front();
        } else {
            controller = c.type == ControllerType::Keyboard ? &input.Keyboard() : &input.Mouse();
        }
        EXPECT_EQ(m.GetModelFor(controller), c.expected);
        if (pad) {
            // Unplugging the pad, plus a frame to handle it, leaves the list empty; otherwise the
            // next pad case would find two joysticks and fail its count of one.
            Detach(*pad);
            Frame();
        }
    }
    EXPECT_EQ(m.GetModelFor(nullptr), Model::DefaultController) << "no controller";
}

// The extra Sony record goes behind the shipped ones, so the outcome shows which rule holds: if
// the last record won, "Xbox" would read as SonyController.
TEST_F(ControllerManagerTest, ANameListedTwiceIsLoggedAndTheFirstRecordKeepsIt) {
    ControllerManager& m = Start();
    ASSERT_FALSE(m.models.empty()) << "the shipped models are read";
    ControllerManager::ControllerToModel again;
    again.controller = Model::SonyController;
    again.names = {"Xbox"};
    m.models.push_back(again);
    // Lookups go through a table built from the records, so a change to models counts only after
    // this call.
    m.BuildModelTable();
    EXPECT_TRUE(w.log.Contains(engine::LogLevel::Warning, "\"Xbox\" is listed by two models"));
    Attach("Some Pad");
    Frame();
    ASSERT_EQ(input.JoystickCount(), 1);
    // GetModelFor reads hardwareName when it is called, so renaming an attached pad is enough to
    // look up another name.
    input.Joysticks().front()->hardwareName = "Xbox";
    EXPECT_EQ(m.GetModelFor(input.Joysticks().front()), Model::XboxController);
}

// Follows one counter through the chain keyboard, pad, new choice, keyboard, none. It must read 1,
// 2, 3 and 4 after the four changes, and pressing the pad that is already active must not move it.
TEST_F(ControllerManagerTest, EveryChangeOfControllerOrChoiceFiresOneChangeAndAnUnpluggedPadReadsAsNone) {
    ControllerManager& m = Start();
    int changes = 0;
    ControllerManager::onControllerChange.Add(nullptr, "count", [&] { ++changes; });
    EXPECT_EQ(m.lastActiveController.Get(), &input.Keyboard());

    VirtualPad& pad = AttachActive("Wireless Controller");
    EXPECT_EQ(changes, 1) << "the pad became the active controller";
    EXPECT_TRUE(w.log.Contains("Current controller is Gamepad (Wireless Controller), last was: Keyboard"));
    EXPECT_EQ(m.GetCurrentModel(), Model::SonyController);
    Press(pad);
    Frame(5);
    EXPECT_EQ(changes, 1) << "the same pad again is no change";

    // A choice fires the change inside the call, with no frame in between, whereas plugging and
    // unplugging are noticed when a frame runs.
    m.UpdateActiveController(2);
    EXPECT_EQ(changes, 2);
    EXPECT_EQ(m.currentSelectedModel, "Nintendo");
    EXPECT_EQ(m.GetCurrentIndexControllerLayout(), 2);

    Detach(pad);
    Frame();
    EXPECT_EQ(changes, 3) << "back to the keyboard";
    EXPECT_TRUE(w.log.Contains("Controller disconnected: Gamepad Type: Joystick"));
    EXPECT_TRUE(w.log.Contains("Current controller is Keyboard (Keyboard), last was: Gamepad"));
    EXPECT_EQ(m.lastActiveController.Get(), &input.Keyboard());

    InputPlayerAt(0).SetHasKeyboard(false);  // nothing left to read
    Frame();
    EXPECT_EQ(changes, 4);
    EXPECT_TRUE(w.log.Contains("Current controller is none (none), last was: Keyboard"));
    EXPECT_EQ(m.GetCurrentModel(), Model::DefaultController);
    // With no active controller the glyph lookup answers null, so a caller has to check the result
    // before using it.
    EXPECT_EQ(m.GetGlyphWithAction("Validate"), nullptr);
}

// In the test above, the same unplugging logs "last was: Gamepad", because the manager hears the
// disconnection while the controller can still be named. Here it cannot, and the old controller
// must read as none instead of being followed through a dead handle.
TEST_F(ControllerManagerTest, AControllerFreedUnseenReadsAsNone) {
    ControllerManager& m = Start();
    VirtualPad& pad = AttachActive("Wireless Controller");
    // Deaf to the disconnection, the manager finds its handle empty next frame.
    input.onControllerDisconnected.RemoveAll(&m);
    Detach(pad);
    Frame();
    EXPECT_TRUE(w.log.Contains("Current controller is Keyboard (Keyboard), last was: none"));
}

// Index 2 is accepted elsewhere, so 3 is the first one past the end, and -1 lies just below the
// start. A current index of 0 is also the answer when nothing is chosen, which is why the empty
// currentSelectedModel is checked as well.
TEST_F(ControllerManagerTest, AnOutOfRangeLayoutIndexIsLoggedAndIgnored) {
    ControllerManager& m = Start();
    int changes = 0;
    ControllerManager::onControllerChange.Add(nullptr, "count", [&] { ++changes; });
    for (int index : {-1, 3, 99}) {
        m.UpdateActiveController(index);
        EXPECT_TRUE(w.log.Contains(engine::LogLevel::Warning, "no controller name at layout index " + std::to_string(index)));
    }
    EXPECT_EQ(changes, 0);
    EXPECT_EQ(m.GetCurrentIndexControllerLayout(), 0);
    EXPECT_TRUE(m.currentSelectedModel.empty());
}

// These indices run one higher than those UpdateActiveController takes, because 0 means no
// joystick: Sony is 2 here but 1 there, and Nintendo is 3 here but 2 there. Handing one to the
// other unchanged would pick the wrong layout or an index out of range.
TEST_F(ControllerManagerTest, TheLayoutIndexComesFromTheFirstJoystickName) {
    struct Case {
        const char* name;
        int expected;
    };
    const Case kCases[] = {{nullptr, 0}, {"Pro Controller", 3}, {"Wireless Controller", 2}, {"Xbox One Controller", 1}};
    ControllerManager& m = Start();
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name ? c.name : "no pad");
        VirtualPad* pad = c.name ? &Attach(c.name) : nullptr;
        Frame();
        EXPECT_EQ(m.GetIndexControllerLayout(), c.expected);
        if (pad) Detach(*pad);
        Frame();
    }
}

// Switching disables the maps of the old layout and enables those of the new one. The name must be
// resolved before anything is disabled, or a misspelt layout would leave the player without an
// enabled joystick map.
TEST_F(ControllerManagerTest, LayoutsSwitchTheJoystickMapsAndAnUnknownOneChangesNothing) {
    ControllerManager& m = Start();
    AttachActive("Wireless Controller");
    engine::input::InputController& pad = *input.Joysticks().front();
    int category = input.CategoryId("Default");
    // Dereferences the map unchecked, so ask only for a layout that has a joystick map for this
    // pad, as Default and Flying do.
    auto enabled = [&](const char* layout) {
        return InputPlayerAt(0).GetMap(ControllerType::Joystick, pad.id, category, input.LayoutId(layout))->enabled;
    };
    ASSERT_TRUE(enabled("Default"));
    ASSERT_FALSE(enabled("Flying"));

    EXPECT_TRUE(m.LoadLayout("Flying"));
    EXPECT_FALSE(enabled("Default"));
    EXPECT_TRUE(enabled("Flying"));
    EXPECT_TRUE(w.log.Contains("Set maps to Flying for controller Gamepad Wireless Controller"));

    EXPECT_FALSE(m.LoadLayout("Swimming"));
    EXPECT_TRUE(w.log.Contains(engine::LogLevel::Error, "unknown controller layout \"Swimming\""));
    EXPECT_TRUE(enabled("Flying")) << "refused before any map was disabled";

    EXPECT_TRUE(m.LoadDefaultLayout());
    EXPECT_TRUE(enabled("Default"));
    EXPECT_FALSE(enabled("Flying"));
}

// The record of the current model decides by zone: Sony's says yes for Menus and no for
// Navigation. A zone value the record does not cover, 42, gets false.
TEST_F(ControllerManagerTest, AlternateButtonsFollowTheZoneOfTheModelsRecord) {
    ControllerManager& m = Start();
    AttachActive("Wireless Controller");
    EXPECT_TRUE(m.ShouldUseAlternateButton(Zone::Menus));
    EXPECT_FALSE(m.ShouldUseAlternateButton(Zone::Navigation));
    EXPECT_FALSE(m.ShouldUseAlternateButton(static_cast<Zone>(42)));

    m.currentSelectedModel.clear();
    input.Joysticks().front()->hardwareName = "Some Pad";  // the default model, which no record describes
    // For the default model this flag decides, not a zone: Navigation turns true although Sony's
    // record denies it, and with the flag off Menus turns false although that record allows it.
    m.useAlternateButtonForDefaultController = true;
    EXPECT_TRUE(m.ShouldUseAlternateButton(Zone::Navigation));
    m.useAlternateButtonForDefaultController = false;
    EXPECT_FALSE(m.ShouldUseAlternateButton(Zone::Menus));

    m.models.clear();
    // Emptying models alone would leave the table pointing at records that are gone, so it is
    // rebuilt before the next lookup.
    m.BuildModelTable();
    m.defaultModel = Model::XboxController;  // not the model in use, and no record at all
    input.Joysticks().front()->hardwareName = "Wireless Controller";
    EXPECT_FALSE(m.ShouldUseAlternateButton(Zone::Menus)) << "no records answers false";
}

// Player one can play on the keyboard, so the only pad is worth more to player two. Leaving the
// mode must undo both halves: the pad returns to player one and player two stops playing.
TEST_F(ControllerManagerTest, InMultiplayerWithKeyboardPlayASinglePadGoesToPlayerTwo) {
    // InputPlayerAt dereferences what GetPlayer returns, so the second player must exist before it
    // is read.
    ASSERT_GE(input.PlayerCount(), 2);
    parameters->useKeyboardInMultiplayer = true;
    ControllerManager& m = Start();
    AttachActive("Wireless Controller");
    ASSERT_EQ(InputPlayerAt(0).JoystickCount(), 1);

    m.EnterMultiplayerControls(2);
    EXPECT_TRUE(m.isInMultiplayerMode);
    EXPECT_EQ(InputPlayerAt(0).JoystickCount(), 0);
    EXPECT_EQ(InputPlayerAt(1).JoystickCount(), 1);
    EXPECT_TRUE(InputPlayerAt(1).isPlaying);

    m.LeaveMultiplayerControls();
    EXPECT_FALSE(m.isInMultiplayerMode);
    EXPECT_FALSE(InputPlayerAt(1).isPlaying);
    EXPECT_EQ(InputPlayerAt(1).JoystickCount(), 0) << "only the main player plays";
    EXPECT_EQ(InputPlayerAt(0).JoystickCount(), 1);
}

// A pad's release is announced even with keyboard play off, a key's release only with it on. The
// parameter changes while the manager runs, so it has to be read as input arrives and not
// remembered from Start.
TEST_F(ControllerManagerTest, ReleasedPadButtonsReachTheRosterAndKeysOnlyWithKeyboardPlay) {
    ControllerManager& m = Start();
    (void)m;
    std::vector<std::pair<int, std::string>> heard;
    ControllerManager::onPlayerInput.Add(nullptr, "roster", [&](engine::input::InputPlayer* p, const std::string& action) {
        heard.emplace_back(p->id(), action);
    });
    VirtualPad& pad = Attach("Wireless Controller");
    Frame();
    Press(pad);
    // Searches the list instead of comparing all of it, so other actions reported for the same
    // press do not matter.
    EXPECT_NE(std::find(heard.begin(), heard.end(), std::pair<int, std::string>{0, "Validate"}), heard.end());

    auto key = [&](Uint32 type) {
        SDL_Event e{};
        e.type = type;
        e.key.keysym.sym = SDLK_RETURN;
        // Each event gets a frame of its own, so the key is seen held in one frame and released in
        // the next.
        sdl.HandleEvent(e);
        Frame();
    };
    heard.clear();
    key(SDL_KEYDOWN);
    key(SDL_KEYUP);
    EXPECT_TRUE(heard.empty()) << "keys count only with keyboard play in multiplayer";
    parameters->useKeyboardInMultiplayer = true;
    key(SDL_KEYDOWN);
    key(SDL_KEYUP);
    EXPECT_NE(std::find(heard.begin(), heard.end(), std::pair<int, std::string>{0, "Validate"}), heard.end());
}

// rumble ---------------------------------------------------------------------

struct RumbleTest : ControllerWorld {
    // The base, and with it w, is constructed first, so the player can be created here, before
    // SetUp runs. It has no input player until StartWithPad assigns one.
    morvex::Player* hero = w.world.CreateObject("Hero")->AddComponent<morvex::Player>();
    // The device end, whose rumbles list shows what was sent to it. Pad() is the engine end, which
    // holds the current vibration levels.
    VirtualPad* pad = nullptr;

    // The button press makes the pad the active controller of input player 0, and linking hero to
    // that same input player is what routes the hero's rumble to this pad.
    ControllerManager& StartWithPad() {
        ControllerManager& m = Start();
        pad = &AttachActive("Wireless Controller");
        hero->inputPlayer = &InputPlayerAt(0);
        return m;
    }
    // front() needs a connected joystick, so call this only after StartWithPad.
    engine::input::InputController& Pad() { return *input.Joysticks().front(); }
};

// Each motor keeps its own maximum, so one result can mix two calls: left 0.8 from the first,
// right 0.6 from the second. The time is the larger of 2.0 and 1.0, while the fade is simply
// replaced by the later 0.25. The record is read before Frame, which would already take time off.
TEST_F(RumbleTest, TwoRumblesKeepTheLargerLevelsAndTimeAndTheLaterFade) {
    ControllerManager& m = StartWithPad();
    m.SetRumble(0.8f, 0.2f, 2.0f, 0.5f, HapticType::None, hero);
    m.SetRumble(hero, 0.3f, 0.6f, 1.0f, 0.25f, HapticType::None);
    const ControllerManager::Rumble* r = m.RumbleOf(hero);
    ASSERT_NE(r, nullptr);
    EXPECT_FLOAT_EQ(r->leftIntensity, 0.8f);
    EXPECT_FLOAT_EQ(r->rightIntensity, 0.6f);
    EXPECT_FLOAT_EQ(r->remainingTime, 2.0f);
    EXPECT_FLOAT_EQ(r->fadeOutDuration, 0.25f);
    Frame();
    EXPECT_FLOAT_EQ(Pad().VibrationLow(), 0.8f);
    EXPECT_FLOAT_EQ(Pad().VibrationHigh(), 0.6f);
    EXPECT_FALSE(pad->rumbles.empty());
}

// At 0.02 s a frame, 0.12 s are left after 19 frames, still more than the 0.1 s fade. Frame 20
// brings it to 0.1 s, and from there each frame takes off 0.02 / 0.1 = 0.2: 0.8, 0.6, 0.4, 0.2,
// then 0 after frame 24.
TEST_F(RumbleTest, AHalfSecondRumbleStaysFullThenFadesOverItsLastTenth) {
    ControllerManager& m = StartWithPad();
    m.SetRumble(1, 1, 0.5f, 0.1f, HapticType::None, hero);
    Frame(19);
    EXPECT_FLOAT_EQ(m.RumbleOf(hero)->leftIntensity, 1.0f) << "full at 0.38 s";
    Frame(1);
    // The pad gets the level before the record is lowered, so it trails the record by one frame:
    // 1.0 against 0.8 now, and 0.8 in frame 21.
    EXPECT_FLOAT_EQ(Pad().VibrationLow(), 1.0f) << "sent at full strength for 0.4 s";
    EXPECT_NEAR(m.RumbleOf(hero)->leftIntensity, 0.8f, 1e-4) << "the last 0.1 s starts falling";
    Frame(1);
    EXPECT_NEAR(Pad().VibrationLow(), 0.8f, 1e-4);
    Frame(3);
    EXPECT_NEAR(m.RumbleOf(hero)->leftIntensity, 0.0f, 1e-4) << "at 0 by 0.5 s";
    // Frame 25 completes the 0.5 s; one more leaves room for the stop to reach the pad.
    Frame(2);
    EXPECT_FLOAT_EQ(m.RumbleOf(hero)->remainingTime, 0.0f);
    EXPECT_FLOAT_EQ(Pad().VibrationLow(), 0.0f) << "stopped";
}

// After the first frame the record holds exactly 10.0, not 9.98, so no time is taken off the
// shortened value. The 500 frames of 0.02 s that follow use up those 10 s.
TEST_F(RumbleTest, ARemainingTimeOverTenSecondsIsCut) {
    ControllerManager& m = StartWithPad();
    m.SetRumble(0.5f, 0.5f, 60, 1, HapticType::None, hero);
    Frame();
    EXPECT_FLOAT_EQ(m.RumbleOf(hero)->remainingTime, 10.0f);
    Frame(500);
    EXPECT_FLOAT_EQ(m.RumbleOf(hero)->remainingTime, 0.0f);
}

// Both players get a record first, so the guest stays at 0 for one reason only: it has no input
// player. The hero has both and takes the 0.7.
TEST_F(RumbleTest, ACallWithoutPlayerReachesConnectedPlayersRumbledBefore) {
    ControllerManager& m = StartWithPad();
    auto* guest = w.world.CreateObject("Guest")->AddComponent<morvex::Player>();  // no input player: connected nowhere
    m.InitRumbleForPlayer(hero);
    m.InitRumbleForPlayer(guest);
    CameraSources::SetRumble(0.7f, 0.4f, 1, 0.5f, static_cast<int>(HapticType::None));
    EXPECT_FLOAT_EQ(m.RumbleOf(hero)->leftIntensity, 0.7f) << "through the camera's hook";
    EXPECT_FLOAT_EQ(m.RumbleOf(guest)->leftIntensity, 0.0f);
    m.SetRumble(1, 1, 1, 0.5f, HapticType::None, guest);
    Frame();  // the guest has no input player: skipped, not dereferenced
    EXPECT_FLOAT_EQ(Pad().VibrationLow(), 0.7f);

    w.world.DestroyImmediate(guest->GetObject());
    Frame();
    EXPECT_EQ(m.currentRumbles.size(), 1u) << "the player who left lost its record";
}

// A pause holds back sending, not asking: the 1.0 requested during it stays in the record and goes
// out in the first frame afterwards. The 3 s length keeps the fade away, since all 12 frames last
// only 0.24 s.
TEST_F(RumbleTest, WhilePausedNothingNewReachesThePad) {
    ControllerManager& m = StartWithPad();
    GameManager* game = w.world.CreateObject("game")->AddComponent<GameManager>();
    m.SetRumble(0.9f, 0.9f, 3, 1, HapticType::None, hero);
    Frame();
    ASSERT_FLOAT_EQ(Pad().VibrationLow(), 0.9f);
    // Counting the sends also catches a repeat of the same 0.9, which the level alone would not
    // show.
    size_t sent = pad->rumbles.size();
    game->isPaused = true;
    m.SetRumble(1, 1, 3, 1, HapticType::None, hero);
    Frame(10);
    EXPECT_EQ(pad->rumbles.size(), sent);
    EXPECT_FLOAT_EQ(Pad().VibrationLow(), 0.9f);
    game->isPaused = false;
    Frame();
    EXPECT_FLOAT_EQ(Pad().VibrationLow(), 1.0f);
}

TEST_F(RumbleTest, VibrationOffSendsNothing) {
    ControllerManager& m = StartWithPad();
    // The preference lives outside the fixture, so it is switched back on at the end. The check in
    // between is an EXPECT, which continues after a failure, so the reset is still reached.
    Preferences::vibrationOn(false);
    m.SetRumble(1, 1, 1, 0.5f, HapticType::HeavyImpact, hero);
    Frame(3);
    EXPECT_FLOAT_EQ(Pad().VibrationLow(), 0.0f);
    Preferences::vibrationOn(true);
}

// haptics: with mouse use off the keyboard counts as touch -------------------

TEST_F(ControllerManagerTest, ThreePulsesInOneFramePlayAsOneLightImpact) {
    parameters->useMouse = false;
    ControllerManager& m = Start();
    ASSERT_EQ(m.GetCurrentModel(), Model::Touch);
    EXPECT_EQ(haptics->initialised, 1);
    auto* hero = w.world.CreateObject("Hero")->AddComponent<morvex::Player>();
    // Four requests make three pulses, as None asks for no pulse. Several pulses in one frame
    // collapse into a single LightImpact, while a lone one, such as Failure below, plays as
    // itself.
    for (HapticType h : {HapticType::Selection, HapticType::Success, HapticType::None, HapticType::Warning})
        m.SetRumble(0.2f, 0.2f, 0.1f, 0, h, hero);
    EXPECT_EQ(m.hapticsList.size(), 3u) << "None is never queued";
    Frame();
    EXPECT_EQ(haptics->played, std::vector<int>{static_cast<int>(HapticType::LightImpact)});
    EXPECT_TRUE(m.hapticsList.empty());

    m.SetRumble(0.2f, 0.2f, 0.1f, 0, HapticType::Failure, hero);
    // The second frame shows that a played pulse is not repeated: two entries in all, LightImpact
    // and Failure.
    Frame(2);
    EXPECT_EQ(haptics->played.back(), static_cast<int>(HapticType::Failure));
    EXPECT_EQ(haptics->played.size(), 2u);

    Preferences::vibrationOn(false);
    // The request is refused when it is made, not when it would play: the queue is already empty
    // before a frame runs.
    m.SetRumble(0.2f, 0.2f, 0.1f, 0, HapticType::Failure, hero);
    EXPECT_TRUE(m.hapticsList.empty()) << "vibration off queues nothing";
    Frame();
    EXPECT_EQ(haptics->played.size(), 2u);
    Preferences::vibrationOn(true);

    GameManager* game = w.world.CreateObject("game")->AddComponent<GameManager>();
    game->isPaused = true;
    // Unlike pad rumble, which is kept through a pause and sent afterwards, a pulse belongs to its
    // moment and is dropped.
    m.SetRumble(0.2f, 0.2f, 0.1f, 0, HapticType::Success, hero);
    Frame();
    EXPECT_TRUE(m.hapticsList.empty()) << "the queue is emptied while paused too";
    game->isPaused = false;
    Frame();
    EXPECT_EQ(haptics->played.size(), 2u) << "a pulse asked for in a pause never plays later";
}

TEST_F(ControllerManagerTest, TheCameraReadsTheMainPlayersAxesThroughTheManager) {
    // Read before Start, with no manager to ask, the axis must answer 0.
    EXPECT_FLOAT_EQ(CameraSources::MainControllerAxis("CameraHorizontal"), 0.0f);
    Start();
    VirtualPad& pad = AttachActive("Wireless Controller");
    // 32767 is the top of SDL's signed 16-bit axis range. The check asks for more than 0.9, not
    // exactly 1, so scaling on the way does not break it.
    SDL_JoystickSetVirtualAxis(pad.joystick, SDL_CONTROLLER_AXIS_RIGHTX, 32767);
    Frame();
    EXPECT_GT(CameraSources::MainControllerAxis("CameraHorizontal"), 0.9f);
}

}  // namespace
}  // namespace morvex::test
