// The beam's key (F, the keyboard's "Primary") aims as the mouse button
// does: held, the aim stick follows the pointer frame after frame, here
// around the stick's centre at the screen's middle (no character to centre
// on), through three positions; let go, the stick is released.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "tests/game/input/TouchWorld.h"

namespace morvex::test {
namespace {

TEST(KeyAimTest, AnFHeldBeamFollowsThePointerThroughThreePositions) {
    TouchWorld t(true, nullptr, true);
    t.parameters->useMouse = true;
    t.EnableControls();
    float angle = -1;
    int pressed = 0, released = 0;
    t.stick->onAngleChanged.Add(nullptr, "t", [&](float a, engine::Vector2) { angle = a; });
    t.stick->onPressed.Add(nullptr, "t", [&](Player*) { ++pressed; });
    t.stick->onReleased.Add(nullptr, "t", [&] { ++released; });
    t.src.MouseMoveTo(TouchWorld::Screen({3, 0}));
    t.Frame();
    t.src.Push(InputEvent::KeyDown(engine::input::KeyCode::F));
    t.Frame();
    ASSERT_EQ(pressed, 1);
    struct Point {
        engine::Vector2 at;
        float angle;
    };
    for (Point p : {Point{{3, 0}, 90}, Point{{0, 3}, 0}, Point{{-3, 0}, 270}}) {
        SCOPED_TRACE(p.angle);
        t.src.MouseMoveTo(TouchWorld::Screen(p.at));
        t.Frame(30);
        EXPECT_TRUE(t.stick->isPressed);
        const float off = std::fmod(std::fabs(angle - p.angle), 360.0f);
        EXPECT_LT(std::min(off, 360 - off), 1.0f) << angle;
    }
    EXPECT_EQ(pressed, 1) << "one press for the whole hold";
    t.src.Push(InputEvent::KeyUp(engine::input::KeyCode::F));
    t.Frame(3);
    EXPECT_FALSE(t.stick->isPressed);
    EXPECT_EQ(released, 1);
}

}  // namespace
}  // namespace morvex::test
