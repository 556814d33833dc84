// Touch play with the shipped set's switches (touch, mouse and controllers
// all in use), driven by the committed finger script scripts/TouchPlay.json:
// a finger makes Touch the model, so the touch sprites render; the movement
// stick flies, the aim stick presses and aims, the secondary and special
// buttons press, all with mouse use on; a key press afterwards hands the
// model back to the keyboard and the sprites stop rendering.

#include <gtest/gtest.h>

#include <filesystem>

#include "engine/render/SpriteRenderer.h"
#include "tests/game/input/TouchWorld.h"

namespace morvex::test {
namespace {

bool Renders(JoystickHandler* stick) {
    engine::Object* knob = stick->joystickInnerCircle.Get();
    auto* sprite = knob ? knob->GetComponent<engine::SpriteRenderer>() : nullptr;
    return sprite && sprite->IsEnabled();
}

TEST(TouchPlayTest, TheFingerScriptFliesAimsAndPressesWithMouseUseOn) {
    TouchWorld t(false, nullptr, true);
    t.parameters->useMouse = true;
    t.LoadControls(t.camera->GetObject());
    JoystickHandler* move = t.mechanics->movement.Get();
    SecondaryButtonHandler* special = t.mechanics->special.Get();
    ASSERT_TRUE(move && special);
    t.EnableControls();
    move->Enable();
    special->Enable();
    int movePressed = 0, aimPressed = 0, secondaryPressed = 0, specialPressed = 0;
    float moveAngle = -1, aimAngle = -1;
    move->onPressed.Add(nullptr, "t", [&](Player*) { ++movePressed; });
    move->onAngleChanged.Add(nullptr, "t", [&](float a, engine::Vector2) { moveAngle = a; });
    t.stick->onPressed.Add(nullptr, "t", [&](Player*) { ++aimPressed; });
    t.stick->onAngleChanged.Add(nullptr, "t", [&](float a, engine::Vector2) { aimAngle = a; });
    t.secondary->onPressed.Add(nullptr, "t", [&](Player*) { ++secondaryPressed; });
    special->onPressed.Add(nullptr, "t", [&](Player*) { ++specialPressed; });

    ASSERT_LE(t.src.PollCount(), 2);
    ASSERT_GT(t.src.LoadScriptFile(std::filesystem::path(MORVEX_SOURCE_DIR) / "tests/game/input/scripts/TouchPlay.json"), 0);
    auto untilPoll = [&](int poll) {
        while (t.src.PollCount() <= poll) t.Frame();
    };
    EXPECT_NE(t.controllers->GetCurrentModel(), ControllerManager::ControllerModel::Touch);
    EXPECT_FALSE(Renders(t.stick)) << "no finger yet: the keyboard and mouse model";

    untilPoll(2);
    EXPECT_EQ(t.controllers->GetCurrentModel(), ControllerManager::ControllerModel::Touch) << "a finger makes it Touch";
    EXPECT_TRUE(Renders(t.stick));
    EXPECT_TRUE(Renders(move));
    EXPECT_EQ(movePressed, 1) << "the movement stick takes the finger";

    untilPoll(19);
    EXPECT_NEAR(moveAngle, 90, 0.5f) << "pushed right";
    EXPECT_EQ(aimPressed, 1) << "the aim stick takes the second finger";
    EXPECT_NEAR(aimAngle, 45, 0.5f);
    EXPECT_TRUE(t.stick->isPressed);

    untilPoll(21);
    EXPECT_FALSE(t.stick->isPressed) << "lifted";
    EXPECT_FALSE(move->isPressed);

    untilPoll(23);
    EXPECT_EQ(secondaryPressed, 1);
    untilPoll(27);
    EXPECT_EQ(specialPressed, 1);
    EXPECT_EQ(aimPressed, 1) << "a button's finger is not the stick's";

    untilPoll(34);
    EXPECT_NE(t.controllers->GetCurrentModel(), ControllerManager::ControllerModel::Touch) << "a key hands it back";
    EXPECT_FALSE(Renders(t.stick));
}

}  // namespace
}  // namespace morvex::test
