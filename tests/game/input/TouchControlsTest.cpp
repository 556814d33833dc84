// The aim stick, the action buttons and their graphics on the shipped
// controls, driven by scripted touches on the manual clock.

#include <gtest/gtest.h>

#include <cmath>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/anim/Animator.h"
#include "engine/input/Cursor.h"
#include "engine/render/SpriteRenderer.h"
#include "game/input/CursorAutoHide.h"
#include "game/input/GUIButton.h"
#include "game/presentation/CameraManager.h"
#include "game/ui/BeamSpecialButton.h"
#include "tests/game/actors/TemplateCheck.h"
#include "tests/game/input/TouchWorld.h"

namespace morvex::test {
namespace {

// Scripted fingers, keys and clicks are queued on a TouchWorld and take effect when Frame runs,
// after which the tests read handler state and the logs. StickWorld and ButtonWorld enable the
// controls in their constructors, and a log is attached afterwards, so the events of that first
// enabling are not in its counts. Tests about showing, wiring or the cursor start from a plain
// TouchWorld and enable what they need themselves. The logs hand their own address to the
// listeners, so a log has to stay where it was built.
struct StickLog {
    std::vector<std::pair<float, engine::Vector2>> angles;
    int pressed = 0, released = 0, enabled = 0, disabled = 0;
    explicit StickLog(JoystickHandler& s) {
        s.onAngleChanged.Add(nullptr, "log", [this](float a, engine::Vector2 v) { angles.emplace_back(a, v); });
        s.onPressed.Add(nullptr, "log", [this](Player*) { ++pressed; });
        s.onReleased.Add(nullptr, "log", [this] { ++released; });
        s.onEnabled.Add(nullptr, "log", [this] { ++enabled; });
        s.onDisabled.Add(nullptr, "log", [this] { ++disabled; });
    }
    // Rounds to two decimals so that whole lists can be compared exactly: 44.998 becomes 45. The
    // vectors are left out and checked on their own.
    std::vector<float> Angles() const {
        std::vector<float> out;
        for (auto& [a, v] : angles) out.push_back(std::round(a * 100) / 100);
        return out;
    }
};

// Measures the stick once it is enabled, so that tests can speak in deflections: At(1, 0) lies on
// the full-deflection circle to the right and At(0, 0.5) halfway up, whatever the radius is.
struct StickWorld : TouchWorld {
    engine::Vector2 centre;
    float radius = 0;
    StickWorld() {
        EnableControls();
        centre = Centre(stick->joystickOuterCircle->Parent());
        radius = stick->joystickCircleRadius;
    }
    engine::Vector2 At(float x, float y) const { return centre + engine::Vector2{x, y} * radius; }
};

TEST(AimStickTest, TheAngleIsMeasuredFromUpAndSmoothedIntoZeroTo360) {
    StickWorld t;
    StickLog log(*t.stick);
    t.Down(0, t.centre);
    t.Frame();
    EXPECT_TRUE(t.stick->isPressed);
    EXPECT_EQ(log.pressed, 1);
    // One step raises two angle events, the raw angle and then the smoothed one, so each list in
    // this test has two entries.
    EXPECT_EQ(log.Angles(), (std::vector<float>{0, 0})) << "the press, then the smoothed one";

    log.angles.clear();
    t.Move(0, t.At(0.5f, 0.5f));
    t.Frame();
    ASSERT_EQ(log.Angles(), (std::vector<float>{45, 45})) << "unsmoothed, then smoothed";
    EXPECT_NEAR(log.angles[0].second.x, 0.5, 1e-3);
    EXPECT_NEAR(log.angles[0].second.y, 0.5, 1e-3);

    log.angles.clear();
    t.Move(0, t.At(-1, 0));
    t.Frame();
    // Straight left is -90 when measured from up. The smoothed value is brought into range by
    // adding 360, giving 270, while realAngle keeps the raw -90.
    EXPECT_EQ(log.Angles(), (std::vector<float>{-90, 270}));
    EXPECT_FLOAT_EQ(t.stick->realAngle, -90);

    // The knob follows the finger inside the ring; the ring stays on the centre.
    t.Move(0, t.At(2, 0));
    t.Frame();
    engine::Vector2 knob = TouchWorld::Centre(t.stick->joystickInnerCircle.Get());
    // The finger is two radii out, but the knob stops at one radius and the reported vector at
    // length 1.
    EXPECT_NEAR(knob.x, t.centre.x + t.radius, 1e-3);
    EXPECT_NEAR(knob.y, t.centre.y, 1e-3);
    EXPECT_NEAR(log.angles.back().second.x, 1, 1e-3) << "the vector is at most 1 long";

    t.Up(0, t.At(2, 0));
    t.Frame();
    EXPECT_FALSE(t.stick->isPressed);
    EXPECT_EQ(log.released, 1);
    engine::Vector2 rest = TouchWorld::Centre(t.stick->joystickInnerCircle.Get());
    EXPECT_NEAR(rest.x, t.centre.x, 1e-3) << "the knob is back on the ring";
}

TEST(AimStickTest, InsideTheDeadZoneTheAngleWaitsForTheFirstExit) {
    StickWorld t;
    StickLog log(*t.stick);
    // This offset is about 0.071 long and the next one 0.07, both short enough to count as the
    // dead zone.
    t.Down(0, t.At(0.05f, 0.05f));
    t.Frame();
    t.Move(0, t.At(0.07f, 0));
    t.Frame();
    for (float a : log.Angles()) EXPECT_EQ(a, 0);
    EXPECT_FALSE(t.stick->outOfDeadZone);

    // Straight up leaves the zone but also reads as 0. The 90 found after the next move can
    // therefore come only from the short vector to the right, not from a value held over.
    t.Move(0, t.At(0, 0.5f));
    t.Frame();
    t.Move(0, t.At(0.05f, 0));
    t.Frame();
    EXPECT_TRUE(t.stick->outOfDeadZone);
    EXPECT_FLOAT_EQ(t.stick->realAngle, 90) << "once out, a vector back inside gives a fresh angle";
}

TEST(AimStickTest, TouchesThatDoNotGrabTheStickAndASecondFinger) {
    StickWorld t;
    StickLog log(*t.stick);
    t.Down(0, t.At(3, 0));  // beyond joystickTouchRadius (2.6 units)
    t.Frame();
    EXPECT_FALSE(t.stick->isPressed);
    t.Up(0, t.At(3, 0));
    t.Frame();

    t.Down(0, t.At(0.2f, 0));
    t.Frame();
    // The second finger lands within reach too. Had it taken over, the vector would be (0, 0.3)
    // instead of (0.2, 0), and a second press would be logged.
    t.Down(1, t.At(0, 0.3f));
    t.Frame();
    EXPECT_EQ(log.pressed, 1);
    EXPECT_EQ(t.stick->joystickTouchFinger, 0) << "the stick stays with the first finger";
    EXPECT_NEAR(t.stick->GetAngleVector().x, 0.2, 1e-3) << "the vector is the first finger's";
    EXPECT_NEAR(t.stick->GetAngleVector().y, 0, 1e-3);
    t.Up(1, t.At(0, 0.3f));
    t.Frame();
    EXPECT_TRUE(t.stick->isPressed) << "the other finger's up does not release it";
    t.Up(0, t.At(0.2f, 0));
    t.Frame();
    EXPECT_FALSE(t.stick->isPressed);

    // Out of Play the stick is not displayed: no grab.
    t.game->SetState(GameState::Pause);
    // The centre is where a finger grabs the stick during Play, so the refusal here is due to the
    // state and not to the position.
    t.Down(2, t.centre);
    t.Frame();
    EXPECT_FALSE(t.stick->isPressed);
}

TEST(AimStickTest, DisableRaisesEveryTimeEnableOnlyWhenOff) {
    StickWorld t;
    StickLog log(*t.stick);
    t.Down(0, t.centre);
    t.Frame();
    ASSERT_TRUE(t.stick->isPressed);
    t.stick->Enable();
    EXPECT_EQ(log.enabled, 0);
    EXPECT_TRUE(t.stick->isPressed) << "enabling an enabled stick does nothing";
    t.stick->Disable();
    t.stick->Disable();
    // Both calls raise the disabled event, but only the first finds a press to end, hence two
    // against one.
    EXPECT_EQ(log.disabled, 2);
    EXPECT_EQ(log.released, 1);
    t.stick->Enable();
    EXPECT_EQ(log.enabled, 1);

    // The manual lock: TryToEnable asks, and only a listener's yes enables.
    t.stick->Deactivate();
    t.stick->TryToEnable();
    EXPECT_FALSE(t.stick->controlEnabled());
    // The listener answers by setting the flag while the event is being raised, so TryToEnable has
    // to look at the flag after the event, not before. The first call had no listener and left the
    // stick off.
    t.stick->onTryToEnable.Add(nullptr, "allow", [&] { t.stick->authorizeActivation = true; });
    t.stick->TryToEnable();
    EXPECT_TRUE(t.stick->controlEnabled());

    // Menu and Cutscene switch it off.
    t.game->SetState(GameState::Menu);
    EXPECT_FALSE(t.stick->controlEnabled());
}

TEST(AimStickTest, WithoutAPlayerTheCentreStaysWhereItWas) {
    StickWorld t;
    t.parameters->useMouse = true;
    t.stick->aimAtMousePosition = true;
    t.stick->canBeUsedWithMouse = true;
    // An easily recognised point away from zero: if the per-frame step or the grab wrote a centre
    // of its own, the comparison would show it.
    t.stick->centerPoint = {1, 2};
    t.Frame();
    EXPECT_EQ(t.stick->centerPoint, engine::Vector2(1, 2)) << "no main player: the per-frame step keeps it";
    t.src.Push(InputEvent::MouseButtonDown(0, TouchWorld::Screen(t.centre)));  // the pointer, not a finger
    t.Frame();
    EXPECT_EQ(t.stick->centerPoint, engine::Vector2(1, 2)) << "nor does a grab move it";
    EXPECT_TRUE(t.stick->isPressed) << "with mouse use any touch of the area grabs";
}

TEST(AimStickTest, AZeroFullDeflectionIsRefusedAtLoad) {
    TouchWorld t(false);
    // Builds a template of one object whose radius is the only thing that varies. The load of 1.2
    // shows that the rest is acceptable, so the verdict on 0 is about the radius. Deflection is a
    // share of this radius, and a radius of zero gives no such share.
    auto stick = [](float radius) {
        return nlohmann::json{{"id", 1},
                              {"name", "Stick"},
                              {"components", {{{"id", 2}, {"type", "JoystickHandler"}, {"fields", {{"joystickCircleRadius", radius}}}}}}};
    };
    ExpectTemplateVerdict(t.w.world, stick(1.2f), "test/Stick", "");
    ExpectTemplateVerdict(t.w.world, stick(0), "test/Stick", "joystickCircleRadius");
}

// -----------------------------------------------------------------------------
// buttons

struct ButtonLog {
    int pressed = 0, released = 0, enabled = 0;
    std::vector<engine::Vector2> slides;
    explicit ButtonLog(SecondaryButtonHandler& b) {
        b.onPressed.Add(nullptr, "log", [this](Player*) { ++pressed; });
        b.onReleased.Add(nullptr, "log", [this] { ++released; });
        b.onEnabled.Add(nullptr, "log", [this] { ++enabled; });
        b.onSlide.Add(nullptr, "log", [this](engine::Vector2 v) { slides.push_back(v); });
    }
};

// Sets the touch radius to 0.1 so that the small offsets in these tests fall on known sides of it:
// 0.05 is a hit and 0.15 a miss. The offsets are in world units from the button's centre, not
// multiples of a radius as in StickWorld.
struct ButtonWorld : TouchWorld {
    engine::Vector2 at;
    ButtonWorld() {
        EnableControls();
        secondary->secondaryTouchRadius = 0.1f;
        at = Centre(secondary->button.Get());
    }
};

TEST(SecondaryButtonTest, ATouchPressesItOnlyInsideItsRadius) {
    ButtonWorld t;
    ButtonLog log(*t.secondary);
    t.Down(0, t.at + engine::Vector2{0.15f, 0});
    t.Frame();
    EXPECT_FALSE(t.secondary->isPressed);
    t.Up(0, t.at + engine::Vector2{0.15f, 0});
    t.Frame();

    // The first finger has already missed and lifted, so this press belongs to a new finger that
    // starts inside the radius.
    t.Down(1, t.at + engine::Vector2{0.05f, 0});
    t.Frame();
    EXPECT_TRUE(t.secondary->isPressed);
    EXPECT_EQ(log.pressed, 1);
    EXPECT_TRUE(t.w.log.Contains("Pressed SecondaryButton buton"));
}

TEST(SecondaryButtonTest, SlidesStartBeyondTheirOffsetThenFollowEveryMove) {
    ButtonWorld t;
    ButtonLog log(*t.secondary);
    t.Down(0, t.at);
    t.Frame();
    // 0.08 stays below the slide offset and logs nothing, 0.12 starts the slide, and 0.05 is then
    // logged although it is smaller than the first move. The 0.12 also lies beyond the touch
    // radius, which limits where a press may begin, not where it may go.
    for (float x : {0.08f, 0.12f, 0.05f}) {
        t.Move(0, t.at + engine::Vector2{x, 0});
        t.Frame();
    }
    ASSERT_EQ(log.slides.size(), 2u);
    EXPECT_NEAR(log.slides[0].x, 0.12, 1e-3);
    EXPECT_NEAR(log.slides[1].x, 0.05, 1e-3) << "once sliding, the smaller offset too";
    EXPECT_TRUE(t.secondary->isSliding);
}

TEST(SecondaryButtonTest, TheHoldingFingersUpReleasesItWhereverItLifts) {
    ButtonWorld t;
    ButtonLog log(*t.secondary);
    t.Down(0, t.at);
    t.Frame();
    t.Down(1, t.at + engine::Vector2{0, 1.5f});  // a second finger elsewhere on the area
    t.Frame();
    // The second finger lifts right on top of the button, yet the press stays: the release goes by
    // the finger's number, not by where it lifts.
    t.Up(1, t.at);
    t.Frame();
    EXPECT_TRUE(t.secondary->isPressed);
    // Off the Mechanics Area (beyond the screen's edge): no collider under the finger.
    t.Move(0, {20, 20});
    t.Frame();
    // The holding finger lifts far from the button and still ends the press, so a button cannot
    // stay stuck down when a finger wanders off. The slide state has to be cleared along with it.
    t.Up(0, {20, 20});
    t.Frame();
    EXPECT_FALSE(t.secondary->isPressed);
    EXPECT_EQ(log.released, 1);
    EXPECT_FALSE(t.secondary->isSliding);
}

TEST(SecondaryButtonTest, EnableRaisesAgainWhenOnAndKeepsThePress) {
    ButtonWorld t;
    ButtonLog log(*t.secondary);
    t.Down(0, t.at);
    t.Frame();
    t.secondary->Enable();
    t.secondary->Enable();
    // ButtonWorld had already enabled the button, so both calls found it on and both raised the
    // event. The aim stick stays silent in the same situation.
    EXPECT_EQ(log.enabled, 2);
    EXPECT_TRUE(t.secondary->isPressed);
    t.secondary->Disable();
    EXPECT_FALSE(t.secondary->isPressed);
    EXPECT_FALSE(t.secondary->controlEnabled());
}

// -----------------------------------------------------------------------------
// graphics

GUIButton* Graphics(SecondaryButtonHandler* button) { return button->GetObject()->GetComponent<BeamSpecialButton>(); }

TEST(GUIButtonTest, WithoutTouchUseAButtonSwitchesOffItsGraphicsOnly) {
    TouchWorld t(false);
    t.parameters->useTouch = false;
    engine::Object* o = t.w.world.CreateObject("Button");
    // The object is kept inactive while it is put together, so when it becomes active the button
    // already has its gui. The forced button below is built in the same order.
    o->SetActive(false);
    engine::Object* graphics = t.w.world.CreateChild(*o, "Graphics");
    auto* sprite = t.w.world.CreateChild(*graphics, "Circle")->AddComponent<engine::SpriteRenderer>();
    o->AddComponent<GUIButton>()->gui = graphics;
    o->SetActive(true);
    EXPECT_TRUE(o->ActiveSelf()) << "the object keeps the handler beside it";
    EXPECT_FALSE(graphics->ActiveSelf());
    EXPECT_FALSE(sprite->IsEnabled());
    engine::Object* forced = t.w.world.CreateObject("Forced");
    forced->SetActive(false);
    // Touch use is still off here and no gui is assigned; with visibility forced, the object has
    // to stay active all the same.
    forced->AddComponent<GUIButton>()->forceVisibility = true;
    forced->SetActive(true);
    EXPECT_TRUE(forced->ActiveSelf());
}

// Starts from a plain TouchWorld because ButtonWorld would have enabled the button already, and
// the hidden state before the first Enable could not be seen.
TEST(GUIButtonTest, ShownWithItsHandlerAnimatingPressesOnlyAfterOne) {
    TouchWorld t;
    GUIButton* g = Graphics(t.secondary);
    ASSERT_NE(g, nullptr);
    engine::Animator* animator = g->animator.Get();
    EXPECT_FALSE(g->visible);
    EXPECT_FALSE(g->gui->ActiveSelf());

    g->OnReleased();
    EXPECT_FALSE(animator->GetBool("Released")) << "no press yet";

    t.secondary->Enable();
    EXPECT_TRUE(g->visible);
    EXPECT_TRUE(g->gui->ActiveSelf());
    // Being shown does not count as a press: the release trigger stays unset until PressButton has
    // run, so the button does not animate a release that had no press.
    g->OnReleased();
    EXPECT_FALSE(animator->GetBool("Released")) << "still no press";
    t.secondary->PressButton();
    EXPECT_TRUE(g->pressed);
    EXPECT_TRUE(animator->GetBool("Pressed"));
    t.secondary->ReleaseButton();
    EXPECT_TRUE(animator->GetBool("Released"));

    t.secondary->Disable();
    // The flag drops at once, but the graphics object is switched off only when the hide animation
    // has played, so frames have to run before it is checked.
    EXPECT_FALSE(g->visible);
    t.Frame(30);  // the hide animation takes the graphics away
    EXPECT_FALSE(g->gui->ActiveSelf());
}

TEST(GUIButtonTest, ReadyFiresOncePerTurnToReady) {
    TouchWorld t;
    GUIButton* g = Graphics(t.secondary);
    engine::Animator* animator = g->animator.Get();
    // Clears whatever loading may have left set, so that the next check sees the trigger of this
    // UpdateDisplay call.
    animator->ResetTrigger("Ready");
    g->UpdateDisplay(true);
    EXPECT_TRUE(animator->GetBool("Ready"));
    EXPECT_EQ(g->baseCircle->color, g->activeColor);
    // No frame runs in this test, so the trigger is cleared by hand. The second call with true
    // then has to leave it unset, because the button was ready already.
    animator->ResetTrigger("Ready");
    g->UpdateDisplay(true);
    EXPECT_FALSE(animator->GetBool("Ready"));
    g->UpdateDisplay(false);
    EXPECT_EQ(g->baseCircle->color, g->unactiveColor);
    for (auto& s : g->sprites) EXPECT_FALSE(s->GetObject()->ActiveSelf()) << "icons show only while ready";
    // Going through false counts as a new turn, so the trigger is set again without a reset in
    // between.
    g->UpdateDisplay(true);
    EXPECT_TRUE(animator->GetBool("Ready"));
}

TEST(GUIButtonTest, TheStickShowsWhenEnabledAndHandednessSwapsTheControls) {
    TouchWorld t;
    auto* stickGraphics = t.stick->GetObject()->GetComponent<JoystickButton>();
    t.stick->Enable();
    EXPECT_TRUE(stickGraphics->visible);
    t.stick->Disable();
    EXPECT_FALSE(stickGraphics->visible);

    auto* handling = t.controls->GetComponent<ControlHandling>();
    // Read before the swap: the stick starts on the right control point, which makes its later
    // place on the left one a real move.
    const float right = TouchWorld::Centre(handling->rightControlPoint.Get()).x;
    EXPECT_NEAR(TouchWorld::Centre(t.stick->GetObject()).x, right, 1e-4);
    handling->handling(ControlHandling::Handling::LeftHanded);
    EXPECT_EQ(t.stick->GetObject()->Parent(), handling->leftControlPoint.Get());
    EXPECT_NEAR(TouchWorld::Centre(t.stick->GetObject()).x, TouchWorld::Centre(handling->leftControlPoint.Get()).x, 1e-4);
    EXPECT_EQ(handling->movementButton->Parent(), handling->rightControlPoint.Get());
    // A zero local position puts the button exactly on its new parent. Keeping the offset from the
    // old point would leave it beside the right one.
    EXPECT_EQ(handling->movementButton->GetTransform().LocalPosition(), engine::Vector3(0, 0, 0));
}

}  // namespace
}  // namespace morvex::test


namespace morvex::test {
namespace {

TEST(TouchWiringTest, TheControlsHandTheirInputsToTheManagersAndTheInterfaceInputTakesTheGUICamera) {
    TouchWorld t;
    EXPECT_EQ(t.game->guiInput.Get(), t.input);
    EXPECT_EQ(t.game->mechanics.Get(), t.mechanics);
    EXPECT_EQ(t.controllers->guiInput.Get(), t.input);

    engine::Object* gui = t.w.world.CreateObject("OtherGUICamera");
    // This manager is created after the controls are up, so the explicit GiveGUICamera call is
    // what passes its camera on to the interface input.
    auto* cameras = t.w.world.CreateObject("CameraManager")->AddComponent<CameraManager>();
    cameras->guiCamera = gui->AddComponent<engine::Camera>();
    t.game->GiveGUICamera();
    EXPECT_EQ(t.input->cam.Get(), cameras->guiCamera.Get());

    // Deactivating the controls clears the managers' links to them, so neither link goes on
    // pointing at controls that are switched off.
    t.controls->SetActive(false);
    EXPECT_EQ(t.game->guiInput.Get(), nullptr) << "the links go with the controls";
    EXPECT_EQ(t.game->mechanics.Get(), nullptr);
}

TEST(TouchWiringTest, TheCursorIsPressedWhileTheAimSticksButtonIsHeld) {
    TouchWorld t;
    t.parameters->useMouse = true;
    // Makes the keyboard and mouse the starting model, so the cursor shows and hovers before
    // anything is pressed.
    t.controllers->defaultModel = ControllerManager::ControllerModel::Keyboard;
    auto* cursor = t.w.world.CreateObject("Cursor")->AddComponent<CursorAutoHide>();
    auto image = std::make_shared<engine::input::CursorImage>();
    // One pixel needs four bytes of rgba. The picture itself does not matter, because the check
    // below asks whether this same image reached the input source.
    image->width = image->height = 1;
    image->rgba = {255, 255, 255, 255};
    cursor->attackPressCursor.value = image;
    cursor->hideWhenUsingLightbeam = true;
    t.stick->Enable();
    t.Frame();
    EXPECT_EQ(cursor->cursorState, CursorAutoHide::CursorState::Hover);
    EXPECT_TRUE(t.src.cursorVisible);

    const engine::Vector2 centre = TouchWorld::Centre(t.stick->joystickOuterCircle->Parent());
    // Lets the pointer press the stick; the click that follows at its centre stands for holding
    // the beam.
    t.stick->canBeUsedWithMouse = true;
    t.src.Push(InputEvent::MouseButtonDown(0, TouchWorld::Screen(centre)));
    t.Frame();
    ASSERT_TRUE(t.stick->isButtonPressed());
    // State and image change even though the cursor is hidden at the same moment, so hiding does
    // not replace the pressed state.
    EXPECT_EQ(cursor->cursorState, CursorAutoHide::CursorState::Pressed);
    EXPECT_EQ(t.src.cursorImage, cursor->attackPressCursor.Get());
    EXPECT_FALSE(t.src.cursorVisible) << "hidden while the beam is used";

    t.src.Push(InputEvent::MouseButtonUp(0, TouchWorld::Screen(centre)));
    t.Frame();
    EXPECT_EQ(cursor->cursorState, CursorAutoHide::CursorState::Hover);
    EXPECT_TRUE(t.src.cursorVisible);
}

}  // namespace
}  // namespace morvex::test
