// The shipped touch controls under game controllers (virtual SDL pads): the
// aim stick's pad aiming and release, the buttons' controller actions, and
// the graphics that render only while touch is the model in use.

#include <gtest/gtest.h>

#include "engine/content/Resources.h"
#include "engine/render/SpriteRenderer.h"
#include "game/core/GameManager.h"
#include "game/input/EventButton.h"
#include "game/input/GUIButton.h"
#include "game/input/JoystickHandler.h"
#include "game/input/SecondaryButtonHandler.h"
#include "game/player/PlayerControls.h"
#include "tests/game/input/ControllerWorld.h"

namespace morvex::test {
namespace {

// Each test calls Start and then Load before it attaches a pad, because Load fills the pointers
// and adds the listeners that the checks read. Axis and button values are written to the virtual
// joystick and reach the handlers in the next Frame, so a change is followed by a frame before its
// effect is checked. The four counters run on for the whole test, so later expectations are
// totals, not counts since the last step.
struct PadControlsTest : ControllerWorld {
    GameManager* game = nullptr;
    engine::Object* controls = nullptr;
    PlayerControls* mechanics = nullptr;
    JoystickHandler* stick = nullptr;
    SecondaryButtonHandler* secondary = nullptr;
    int pressed = 0, released = 0, buttonPressed = 0, buttonReleased = 0;

    // Touch use and the Play state are set before the controls are instantiated, so the controls
    // come up with both in place. The handlers are enabled before the log listeners are added.
    void Load() {
        parameters->useTouch = true;
        game = w.world.CreateObject("GameManager")->AddComponent<GameManager>();
        game->SetState(GameState::Play);
        controls = engine::Resources::Instantiate("ui/TouchControls");
        ASSERT_NE(controls, nullptr);
        mechanics = controls->GetComponentsInChildren<PlayerControls>(true).front();
        stick = mechanics->joystick.Get();
        secondary = mechanics->secondary.Get();
        stick->Enable();
        secondary->Enable();
        stick->onPressed.Add(nullptr, "log", [this](Player*) { ++pressed; });
        stick->onReleased.Add(nullptr, "log", [this] { ++released; });
        secondary->onPressed.Add(nullptr, "log", [this](Player*) { ++buttonPressed; });
        secondary->onReleased.Add(nullptr, "log", [this] { ++buttonReleased; });
    }
    // Scales -1 to 1 onto SDL's signed 16-bit range: 1 gives 32767, 0.5 gives 16383 once the cast
    // drops the fraction. A value beyond 1 would not fit in Sint16.
    static void Axis(VirtualPad& pad, SDL_GameControllerAxis axis, float value) {
        SDL_JoystickSetVirtualAxis(pad.joystick, axis, static_cast<Sint16>(value * 32767));
    }
};

TEST_F(PadControlsTest, APadReleasesItsStickAFifthOfATenthAfterItRestsUnlessPrimaryIsHeld) {
    Start();
    Load();
    VirtualPad& pad = AttachActive("Xbox 360 Controller");
    float angle = -1;
    stick->onAngleChanged.Add(nullptr, "angle", [&](float a, engine::Vector2) { angle = a; });

    Axis(pad, SDL_CONTROLLER_AXIS_LEFTX, 1);
    Frame();
    EXPECT_TRUE(stick->isPressed);
    EXPECT_TRUE(stick->controllerIsBeingUsed);
    EXPECT_EQ(pressed, 1);
    EXPECT_NEAR(angle, 90, 0.5);

    Axis(pad, SDL_CONTROLLER_AXIS_LEFTX, 0);
    // The first of these frames sees the stick at rest and starts the count, so three frames make
    // 2 x 0.02 = 0.04 s and the fourth makes 0.06 s. The two checks bracket the delay.
    Frame(3);  // 0.04 s of real time since it fell into its dead zone
    EXPECT_TRUE(stick->isPressed);
    Frame();
    EXPECT_FALSE(stick->isPressed) << "0.06 s after";
    EXPECT_EQ(released, 1);
    EXPECT_FALSE(stick->controllerIsBeingUsed);

    // With Primary held (the right trigger), the rest does not release it.
    Axis(pad, SDL_CONTROLLER_AXIS_LEFTX, 1);
    Axis(pad, SDL_CONTROLLER_AXIS_TRIGGERRIGHT, 1);
    Frame();
    Axis(pad, SDL_CONTROLLER_AXIS_LEFTX, 0);
    // Ten frames are far more than the four that released the stick above, so only the held
    // trigger can be keeping it pressed.
    Frame(10);
    EXPECT_TRUE(stick->isPressed);
    EXPECT_TRUE(stick->isButtonPressed());
    // The rest delay ran out long ago, so letting the trigger go releases the stick within a
    // single frame.
    Axis(pad, SDL_CONTROLLER_AXIS_TRIGGERRIGHT, 0);
    Frame();
    EXPECT_FALSE(stick->isPressed) << "released with Primary";
    EXPECT_FALSE(stick->isButtonPressed());
}

TEST_F(PadControlsTest, TheModelsAxisFactorScalesTheAimAndAModelWithoutARecordCountsAsOne) {
    Start();
    Load();
    struct Case {
        const char* pad;
        float expected;
    };
    // Both pads get the same half deflection. The first reads 0.55, a factor of 1.1, and the
    // second keeps its 0.5; the tolerance of 0.01 is well below that gap of 0.05.
    for (Case c : {Case{"Pro Controller", 0.55f}, Case{"Some Pad", 0.5f}}) {
        SCOPED_TRACE(c.pad);
        VirtualPad& pad = AttachActive(c.pad);
        Axis(pad, SDL_CONTROLLER_AXIS_LEFTX, 0.5f);
        Frame();
        EXPECT_NEAR(stick->joystickInput.x, c.expected, 0.01f);
        Axis(pad, SDL_CONTROLLER_AXIS_LEFTX, 0);
        // Five frames outlast the rest delay, so the stick is released before its pad goes and the
        // next case starts from rest.
        Frame(5);
        Detach(pad);
        Frame();
    }
}

TEST_F(PadControlsTest, TheSecondActionPressesAndReleasesInOneFrame) {
    Start();
    Load();
    secondary->secondaryInputName = "Special";
    VirtualPad& pad = AttachActive("Xbox 360 Controller");
    SDL_JoystickSetVirtualButton(pad.joystick, SDL_CONTROLLER_BUTTON_Y, 1);
    Frame();
    // The second action acts as a tap: press and release are both raised within the one frame,
    // which is why isPressed is already false while Y is still down.
    EXPECT_EQ(buttonPressed, 1);
    EXPECT_EQ(buttonReleased, 1);
    EXPECT_FALSE(secondary->isPressed);
    SDL_JoystickSetVirtualButton(pad.joystick, SDL_CONTROLLER_BUTTON_Y, 0);
    Frame();

    // The held action presses while held.
    SDL_JoystickSetVirtualButton(pad.joystick, SDL_CONTROLLER_BUTTON_X, 1);
    Frame(3);
    EXPECT_TRUE(secondary->isPressed);
    // Three frames of holding X add one press to the one from Y, which makes 2.
    EXPECT_EQ(buttonPressed, 2);
    SDL_JoystickSetVirtualButton(pad.joystick, SDL_CONTROLLER_BUTTON_X, 0);
    Frame();
    EXPECT_FALSE(secondary->isPressed);
}

TEST_F(PadControlsTest, ButtonSpritesRenderOnlyWhileTouchIsTheModel) {
    parameters->useMouse = false;  // the keyboard counts as touch
    Start();
    Load();
    auto* button = secondary->GetObject()->GetComponent<GUIButton>();
    auto* event = mechanics->qte->GetObject()->GetComponent<EventButton>();
    ASSERT_TRUE(button && event);
    auto rendering = [](GUIButton* b) {
        int on = 0;
        for (auto& r : b->renderers) on += r->IsEnabled();
        return on;
    };
    // With no renderers, the all-on and the all-off comparisons would both pass as 0 == 0, so an
    // empty list is ruled out first.
    ASSERT_GT(button->renderers.size(), 0u);
    EXPECT_EQ(rendering(button), static_cast<int>(button->renderers.size()));

    VirtualPad& pad = AttachActive("Xbox 360 Controller");
    // No Frame runs between the attach and this count, so the sprites have to be off by the time
    // AttachActive returns.
    EXPECT_EQ(rendering(button), 0) << "a pad is current";
    EXPECT_EQ(rendering(event), static_cast<int>(event->renderers.size())) << "the event button always renders";

    Detach(pad);
    Frame(2);
    EXPECT_EQ(rendering(button), static_cast<int>(button->renderers.size()));
}

}  // namespace
}  // namespace morvex::test
