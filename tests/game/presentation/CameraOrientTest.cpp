/*
 * Drives the camera's tilt through a scripted input source, once with accelerometer readings and
 * once with a mouse drag. Events are queued on the source, world steps carry them to the
 * component, and the resulting local Euler angles are compared with values worked out by hand.
 * Both kinds of input tilt by the change since the previous position, so a test has to settle a
 * known starting point before the movement it measures.
 */
#include "game/presentation/CameraOrient.h"

#include "engine/input/RawInput.h"
#include "engine/input/ScriptedInputSource.h"
#include "tests/support/TestWorld.h"

#include <gtest/gtest.h>

namespace morvex::test {
namespace {

using engine::Vector3;
using engine::input::InputEvent;

class CameraOrientTest : public ::testing::Test {
protected:
    CameraOrientTest() : raw(w.world, source) {}
    CameraOrient* MakeOrient(bool mouse) {
        engine::Object* o = w.world.CreateObject("TiltedCamera");
        auto* orient = o->AddComponent<CameraOrient>();
        orient->minRotation = {-10, -15, 0};
        orient->maxRotation = {10, 15, 0};
        orient->sensitivity = 0.1f;
        orient->simulateWithMouse = mouse;
        return orient;
    }
    // Angles above 180 are folded down by a full turn, so a stored 350 reads as -10 and can be
    // compared with the signed limits.
    Vector3 Angles(CameraOrient* o) const {
        Vector3 e = o->GetTransform().LocalEulerAngles();
        for (int i = 0; i < 3; ++i)
            if (e[i] > 180) e[i] -= 360;
        return e;
    }
    // Members are built in declaration order, and raw takes the world and the source in its
    // constructor, so both must stay declared above it.
    engine::test::TestWorld w;
    engine::input::ScriptedInputSource source;
    engine::input::RawInput raw;
};

TEST_F(CameraOrientTest, StillSensorsAndNoDragKeepTheRotation) {
    CameraOrient* o = MakeOrient(true);
    w.Step(1.0 / 64, 30);
    EXPECT_NEAR(Angles(o).x, 0, 1e-4f);
    EXPECT_NEAR(Angles(o).y, 0, 1e-4f);
}

TEST_F(CameraOrientTest, AccelerometerTiltsWithinTheLimits) {
    CameraOrient* o = MakeOrient(false);
    source.tiltSensor = true;
    w.Step(1.0 / 64, 2);
    source.Push(InputEvent::Acceleration({0.2f, -0.3f, -1}));  // x 20, y -30 after x 100
    w.Step(1.0 / 64);
    // x tilt = previous y - current y = 30, times 0.1; y tilt = -(0 - 20) x 0.1.
    EXPECT_NEAR(Angles(o).x, 3, 1e-3f);
    EXPECT_NEAR(Angles(o).y, 2, 1e-3f);
    // After scaling, y goes from -30 to -300. That change of 270 would tilt by 27, well past the
    // maximum of 10.
    source.Push(InputEvent::Acceleration({0.2f, -3.0f, -1}));
    w.Step(1.0 / 64);
    EXPECT_NEAR(Angles(o).x, 10, 1e-3f);  // held at the limit
    w.Step(1.0 / 64, 5);                  // still again: stays
    EXPECT_NEAR(Angles(o).x, 10, 1e-3f);
}

TEST_F(CameraOrientTest, MouseDragTiltsOnlyWhenSimulated) {
    struct Case {
        const char* name;
        bool simulate;
        float x, y;
    };
    const Case cases[] = {{"simulated", true, 4, 5}, {"not simulated", false, 0, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CameraOrient* o = MakeOrient(c.simulate);
        source.MouseMoveTo({100, 100});
        w.Step(1.0 / 64, 2);
        source.Push(InputEvent::MouseButtonDown(0, {100, 100}));
        w.Step(1.0 / 64);
        source.MouseMoveTo({150, 60});
        w.Step(1.0 / 64);
        EXPECT_NEAR(Angles(o).x, c.x, 1e-3f);  // (100 - 60) x 0.1
        EXPECT_NEAR(Angles(o).y, c.y, 1e-3f);  // -(100 - 150) x 0.1
        // Releasing the button and destroying the camera keep this drag out of the next case,
        // which shares the world and the source.
        source.Push(InputEvent::MouseButtonUp(0, {150, 60}));
        w.Step(1.0 / 64);
        w.world.Destroy(o->GetObject());
    }
}

TEST_F(CameraOrientTest, BoundedTakesOneTurnOffWhenThatLandsInside) {
    struct Case {
        const char* name;
        float angle, expected;
    };
    // 355 - 360 = -5 lies inside the limits, so the turn is taken off. 40 - 360 = -320 does not,
    // so 40 is clamped to 10 instead.
    const Case cases[] = {{"inside", 5, 5}, {"a turn above", 355, -5}, {"beyond max", 40, 10}, {"far below", -90, -10}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_FLOAT_EQ(CameraOrient::Bounded(c.angle, -10, 10), c.expected);
    }
}

}  // namespace
}  // namespace morvex::test
