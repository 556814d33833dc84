/*
 * Checks how the bloom sources of a camera rig are stored, combined and animated. Most values have
 * an accessor pair under one name: called with an argument it sets, without one it reads. The sum
 * of the sources is the target that the animation routine moves the current values toward. Bloom
 * that arrives through a rig is accepted only from the current environment's rig.
 */
#include "game/presentation/CameraEffect.h"

#include "tests/game/presentation/CameraTestWorld.h"

namespace morvex::test {
namespace {

class CameraEffectTest : public CameraTestWorld {
protected:
    void SetUp() override {
        CameraTestWorld::SetUp();
        fx = cameraRoot->AddComponent<CameraEffect>();
        rig->effects = fx;
        // Ties the rig to the environment, so SetBloomIntensity can recognise it as the current
        // one.
        rig->manager = env;
    }
    CameraEffect* fx = nullptr;
};

// The target is last-stand bloom times last-stand intensity, plus bloom, plus level bloom, capped
// at 2.5. The third case gives 2 x 0.5 + 0.2 = 1.2; the last would reach 3 + 1 + 1 = 5.
TEST_F(CameraEffectTest, TargetBloomIsTheClampedSum) {
    struct Case {
        const char* name;
        float lastStandBloom, lastStand, bloom, level, target;
    };
    const Case cases[] = {
        {"nothing", 0, 0, 0, 0, 0},
        {"bloom and level", 0, 0, 0.2f, 0.5f, 0.7f},
        {"last stand", 2, 0.5f, 0.2f, 0, 1.2f},
        {"capped", 3, 1, 1, 1, 2.5f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        fx->LastStandBloom(c.lastStandBloom);
        fx->LastStandIntensity(c.lastStand);
        fx->BloomIntensity(c.bloom);
        fx->LevelBloom(c.level);
        EXPECT_FLOAT_EQ(fx->TargetBloom(), c.target);
    }
}

TEST_F(CameraEffectTest, ResetKeepsTheGameplayAndPerUnitBlooms) {
    fx->LastStandBloom(2);
    fx->LevelBloom(0.4f);
    fx->BloomIntensity(0.3f);
    fx->LastStandIntensity(1);
    fx->Reset();
    EXPECT_FLOAT_EQ(fx->BloomIntensity(), 0);
    EXPECT_FLOAT_EQ(fx->LastStandIntensity(), 0);
    EXPECT_FLOAT_EQ(fx->LevelBloom(), 0.4f);
    EXPECT_FLOAT_EQ(fx->LastStandBloom(), 2);
}

// Both rejections leave the earlier 0.9 in place: first another rig, then the right rig while its
// world is not current.
TEST_F(CameraEffectTest, BloomIsTakenOnlyFromTheCurrentEnvironmentRig) {
    fx->SetBloomIntensity(0.9f, rig);
    EXPECT_FLOAT_EQ(fx->BloomIntensity(), 0.9f);
    auto* other = w.world.CreateObject("OtherRig")->AddComponent<LevelCamera>();
    fx->SetBloomIntensity(0.1f, other);
    EXPECT_FLOAT_EQ(fx->BloomIntensity(), 0.9f);
    worldIsCurrent = false;
    fx->SetBloomIntensity(0.1f, rig);
    EXPECT_FLOAT_EQ(fx->BloomIntensity(), 0.9f);
}

TEST_F(CameraEffectTest, FieldsChangedDirectlyReachTheirPairAfterTheFrame) {
    fx->levelBloom = 0.6f;  // as a scene animation writes it
    // The direct write is not visible through the accessor until a frame has run.
    EXPECT_FLOAT_EQ(fx->LevelBloom(), 0);
    Step();
    EXPECT_FLOAT_EQ(fx->LevelBloom(), 0.6f);
}

TEST_F(CameraEffectTest, AnimationReachesTheTargetsAndBlurKeepsItsLastStep) {
    fx->lerpToEffectDuration = 0.5f;
    fx->lerpEffectCurve = engine::AnimationCurve::Linear(0, 0, 1, 1);
    fx->BloomIntensity(1);
    fx->LastStandIntensity(0.5f);
    fx->blurIntensityTarget = 1;
    fx->animateRoutine = fx->StartRoutine(fx->AnimateRoutine());
    // The 0.5 s animation takes 32 frames, so 16 of them bring bloom about halfway to 1; the range
    // allows for a few frames of difference.
    Step(16);
    EXPECT_GT(fx->currentBloomIntensity, 0.4f);
    EXPECT_LT(fx->currentBloomIntensity, 0.6f);
    Step(32);
    EXPECT_FLOAT_EQ(fx->currentBloomIntensity, 1);
    EXPECT_FLOAT_EQ(fx->currentLastStandIntensity, 0.5f);
    EXPECT_NEAR(fx->currentBlurIntensity, 1, 1e-5f);
    EXPECT_FALSE(fx->animateRoutine.IsRunning());
    // Blur and pause do nothing by design.
    cameras->SetBlur(true);
    EXPECT_NEAR(fx->currentBlurIntensity, 1, 1e-5f);
}

}  // namespace
}  // namespace morvex::test
