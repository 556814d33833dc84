/*
 * Checks how the swaper carries its object from one camera to another: at rest on the current one,
 * gliding over a given or default delay, and landing exactly on the target. The fixture builds two
 * cameras 8 units apart on x and a swaper starting on the first. Tests call ChangeCamera, advance
 * in steps of 1/64 s and read the position.
 */
#include <gtest/gtest.h>

#include "engine/render/Camera.h"
#include "game/presentation/AudioCameraSwaper.h"
#include "tests/support/TestWorld.h"

namespace morvex {
namespace {

// Members are initialised in the order they stand: the world first, then the cameras, then the
// swaper, which reads a.
struct AudioCameraSwaperTest : ::testing::Test {
    engine::test::TestWorld w;
    engine::Camera* a = MakeCamera("A", {0, 0, -10});
    engine::Camera* b = MakeCamera("B", {8, 0, -10});
    AudioCameraSwaper* swaper = MakeSwaper();

    engine::Camera* MakeCamera(const char* name, engine::Vector3 at) {
        engine::Object* o = w.world.CreateObject(name);
        o->GetTransform().SetPosition(at);
        return o->AddComponent<engine::Camera>();
    }
    // The object stays inactive until the fields are set, so the swaper already has its camera
    // when it is enabled.
    AudioCameraSwaper* MakeSwaper() {
        engine::Object* o = w.world.CreateObject("AudioCamera");
        o->SetActive(false);
        auto* s = o->AddComponent<AudioCameraSwaper>();
        s->currentCamera = a;
        s->defaultTransitionDelay = 1;
        o->SetActive(true);
        return s;
    }
    float X() const { return swaper->GetTransform().Position().x; }
};

TEST_F(AudioCameraSwaperTest, SitsOnItsCameraWhenEnabled) { EXPECT_FLOAT_EQ(X(), 0.0f); }

TEST_F(AudioCameraSwaperTest, GlidesAlongTheCurveAndLandsExactly) {
    swaper->ChangeCamera(b);
    // 32 steps are 0.5 s of the 1 s default delay, so x is near 4; one step moves 0.125, within
    // the tolerance.
    w.Step(1.0 / 64, 32);
    EXPECT_NEAR(X(), 4.0f, 0.2f) << "half way after half the delay (linear curve)";
    w.Step(1.0 / 64, 40);
    EXPECT_EQ(swaper->GetTransform().Position(), b->GetTransform().Position());
    EXPECT_EQ(swaper->RoutineCount(), 0) << "the glide ends on arrival";
}

TEST_F(AudioCameraSwaperTest, SameRotationStillGlidesThePosition) {
    ASSERT_EQ(swaper->GetTransform().Rotation(), b->GetTransform().Rotation());
    swaper->ChangeCamera(b, 0.5f);
    w.Step(1.0 / 64, 8);
    EXPECT_GT(X(), 0.0f);
}

TEST_F(AudioCameraSwaperTest, FollowsAMovingTargetAndIgnoresTheCurrentCamera) {
    swaper->ChangeCamera(a);  // already current: nothing starts
    EXPECT_EQ(swaper->RoutineCount(), 0);
    swaper->ChangeCamera(b, 0.25f);
    w.Step(1.0 / 64, 8);
    // The move comes half way through the 16-step glide, so landing on 20 and not 8 shows the
    // target is read while gliding.
    b->GetTransform().SetPosition({20, 0, -10});
    w.Step(1.0 / 64, 24);
    EXPECT_FLOAT_EQ(X(), 20.0f);
}

}  // namespace
}  // namespace morvex
