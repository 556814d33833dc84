// Object shakes: bounded offsets along the curve, back at rest at the end,
// and a rest position that survives restarts.

#include <gtest/gtest.h>

#include "game/presentation/ObjectShake.h"
#include "tests/game/presentation/FXTestWorld.h"

namespace morvex::test {
namespace {

// Shakes an object that rests at (1, 2, 0) and measures how far it strays. The fixture gives the
// shake a curve falling from 1 to 0, so the allowed offset shrinks with time. The tests let a
// shake run out, restart it, interrupt it or deactivate its object midway, then compare the
// position with the rest position or the stored originalPos.
class ObjectShakeTest : public ::testing::Test {
protected:
    ObjectShakeTest() {
        object = fx.w.world.CreateObject("ManaBar");
        object->GetTransform().SetLocalPosition(rest);
        shake = object->AddComponent<ObjectShake>();
        shake->curve = engine::AnimationCurve::Linear(0, 1, 1, 0);  // strongest at the start
    }
    float Offset() const { return glm::length(object->GetTransform().LocalPosition() - rest); }

    FXTestWorld fx;
    engine::Object* object;
    ObjectShake* shake;
    const engine::Vector3 rest{1, 2, 0};
};

TEST_F(ObjectShakeTest, OffsetsStayWithinTheCurveAndEndAtRest) {
    fx.Frames();
    shake->Shake(2);
    float largest = 0;
    double elapsed = 0;
    // The first step ran inside Shake with the last frame's time; then one step per frame.
    while (shake->IsShaking() && elapsed < 1) {
        const float curveValue = shake->curve.Evaluate(static_cast<float>(elapsed / 0.5));
        // The curve is read over half a second: at 0.25 s it gives 0.5, so the offset may reach
        // 0.07.
        EXPECT_LE(Offset(), 0.14f * curveValue + 1e-5f) << "at " << elapsed;
        largest = std::max(largest, Offset());
        fx.Frames();
        elapsed += kFxFrame;
    }
    EXPECT_FALSE(shake->IsShaking());
    EXPECT_NEAR(elapsed, 0.5, 2 * kFxFrame);
    EXPECT_EQ(object->GetTransform().LocalPosition(), rest);
    // A shake that never moved would pass the upper bound too, so some offset must have been seen.
    EXPECT_GT(largest, 0.0f);
}

TEST_F(ObjectShakeTest, AShakeStartedDuringAnotherKeepsTheFirstRestPosition) {
    fx.Frames();
    shake->Shake(1);
    fx.w.StepSeconds(0.1);
    // Only a restart from a displaced position can show that originalPos is not taken anew.
    ASSERT_NE(object->GetTransform().LocalPosition(), rest);
    shake->Shake(1);
    EXPECT_EQ(shake->originalPos, rest);
    fx.w.StepSeconds(1);
    EXPECT_EQ(object->GetTransform().LocalPosition(), rest);
}

TEST_F(ObjectShakeTest, InterruptLeavesTheObjectWhereTheLastStepPutIt) {
    fx.Frames();
    shake->Shake(1);
    fx.w.StepSeconds(0.1);
    const engine::Vector3 where = object->GetTransform().LocalPosition();
    shake->Interrupt();
    fx.w.StepSeconds(1);
    EXPECT_EQ(object->GetTransform().LocalPosition(), where);
}

TEST_F(ObjectShakeTest, DeactivatedMidShakeItIsPutBackAtRest) {
    fx.Frames();
    shake->Shake(1);
    fx.w.StepSeconds(0.1);
    object->SetActive(false);
    // No step runs in between, so the reset has to happen inside SetActive.
    EXPECT_EQ(object->GetTransform().LocalPosition(), rest);
    object->SetActive(true);
    shake->Shake(1);
    EXPECT_EQ(shake->originalPos, rest);
}

}  // namespace
}  // namespace morvex::test
