/*
 * Resizes a fake screen and checks how its aspect ratio sets a scale that is applied to one
 * orthographic and one perspective camera. Three reference ratios carry a camera scale and a logo
 * scale; between them the values are interpolated, and beyond the outer two they are held. A step
 * is needed after a change of screen or references, because the checks read results computed
 * during the frame. The later tests cover equal references, a missing default ratio and a screen
 * without size.
 */
#include "game/presentation/CameraScaleFactor.h"

#include <cmath>

#include "engine/platform/Display.h"
#include "tests/game/presentation/CameraTestWorld.h"

namespace morvex::test {
namespace {

// References: 4:3 zooms out (1.2), 16:9 is the default (1), 21:9 zooms in (0.85).
class CameraScaleFactorTest : public CameraTestWorld {
protected:
    void SetUp() override {
        CameraTestWorld::SetUp();
        scaler = w.world.CreateObject("Scaler")->AddComponent<CameraScaleFactor>();
        scaler->minRatio = Ratio(1024, 768, 1.2f, 0.8f);
        scaler->defaultRatio = Ratio(1920, 1080, 1.0f, 1.0f);
        scaler->maxRatio = Ratio(2520, 1080, 0.85f, 1.1f);
        scaler->defaultOrthographicSize = 5;
        scaler->defaultFieldOfView = 40;
        ortho = w.world.CreateObject("Ortho")->AddComponent<engine::Camera>();
        perspective = w.world.CreateObject("Perspective")->AddComponent<engine::Camera>();
        perspective->orthographic = false;
        scaler->cameras = {ortho, perspective};
    }
    // Width and height must be set before RecomputeRatio, which derives the ratio from them; 1024
    // x 768 gives about 1.333.
    static CameraScaleFactor::RatioParameters Ratio(int w, int h, float scale, float logo) {
        CameraScaleFactor::RatioParameters r;
        r.width = w;
        r.height = h;
        r.RecomputeRatio();
        r.scaleFactor = scale;
        r.logoScale = logo;
        return r;
    }
    CameraScaleFactor* scaler = nullptr;
    engine::Camera* ortho = nullptr;
    engine::Camera* perspective = nullptr;
};

TEST_F(CameraScaleFactorTest, ScaleFollowsTheScreensAspectRatio) {
    struct Case {
        const char* name;
        int width, height;
        float insetLeft;  // a notch on the left
        float scale, logo;
    };
    // For 2160 x 1080 the ratio is 2, and (2 - 1.7778) / (2.3333 - 1.7778) = 0.4 of the way from
    // the default to the maximum. The scale becomes 0.94 and the logo 1.04, which makes the
    // orthographic size 4.7 and the field of view 37.6.
    const Case cases[] = {
        {"4:3 tablet", 2048, 1536, 0, 1.2f, 0.8f},
        {"16:9 window", 1920, 1080, 0, 1.0f, 1.0f},
        {"21:9 phone", 2520, 1080, 0, 0.85f, 1.1f},
        {"2:1, two fifths of the way to 21:9", 2160, 1080, 0, 1.0f - 0.15f * 0.4f, 1.0f + 0.1f * 0.4f},
        {"square, below the minimum", 1000, 1000, 0, 1.2f, 0.8f},
        {"very wide, above the maximum", 4000, 1000, 0, 0.85f, 1.1f},
        {"21:9 with a narrow safe area", 2520, 1080, 132, 0.85f, 1.1f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        device.SetScreenSize(c.width, c.height);
        engine::platform::Display::Install(
            std::make_unique<engine::platform::FixedDisplay>(engine::platform::ScreenInsets{c.insetLeft, 0, 0, 0}));
        Step();
        // The ratio comes from the full screen size. The last case loses 132 on the left to the
        // inset and still expects 2520 / 1080.
        EXPECT_FLOAT_EQ(scaler->currentRatio, static_cast<float>(c.width) / c.height);
        EXPECT_NEAR(scaler->currentScale, c.scale, 1e-5f);
        EXPECT_NEAR(scaler->logoScale, c.logo, 1e-5f);
        EXPECT_NEAR(ortho->orthographicSize, 5 * c.scale, 1e-4f);
        EXPECT_NEAR(perspective->fieldOfView, 40 * c.scale, 1e-4f);
        EXPECT_NEAR(scaler->GetOrthographicSize(), 5 * c.scale, 1e-4f);
        EXPECT_NEAR(scaler->GetFieldOfView(), 40 * c.scale, 1e-4f);
    }
}

TEST_F(CameraScaleFactorTest, GlobalFactorMultipliesTheScale) {
    device.SetScreenSize(2048, 1536);
    scaler->globalFactor = 0.5f;
    Step();
    EXPECT_FLOAT_EQ(scaler->ScaleFactor(), 0.6f);
}

TEST_F(CameraScaleFactorTest, ReferenceRatiosEqualToTheDefaultDoNotDivideByZero) {
    // With both outer references at the default ratio, the interpolation ranges have zero width,
    // and 0 / 0 at the default would give NaN. The expected results are the default's own scale on
    // an exact match, the maximum's 0.7 for anything wider and the minimum's 1.3 for anything
    // narrower.
    scaler->minRatio = scaler->defaultRatio;
    scaler->maxRatio = scaler->defaultRatio;
    scaler->minRatio.scaleFactor = 1.3f;
    scaler->maxRatio.scaleFactor = 0.7f;
    struct Case {
        const char* name;
        int width, height;
        float scale;
    };
    const Case cases[] = {{"at the default", 1920, 1080, 1.0f}, {"wider", 2520, 1080, 0.7f}, {"narrower", 1440, 1080, 1.3f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        device.SetScreenSize(c.width, c.height);
        Step();
        EXPECT_FALSE(std::isnan(scaler->currentScale));
        EXPECT_FLOAT_EQ(scaler->currentScale, c.scale);
        EXPECT_FALSE(std::isnan(ortho->orthographicSize));
    }
}

TEST_F(CameraScaleFactorTest, NothingIsScaledWithoutADefaultRatioOrAScreen) {
    scaler->defaultRatio.ratio = 0;
    // A size of 3 differs from the default of 5 and from 5 x 1.2 = 6, so it survives only if the
    // camera is not written to at all.
    ortho->orthographicSize = 3;
    device.SetScreenSize(2048, 1536);
    Step();
    EXPECT_FLOAT_EQ(scaler->currentScale, 1);
    EXPECT_FLOAT_EQ(ortho->orthographicSize, 3);

    // Width and height were left in place when the ratio was zeroed, so it can be rebuilt from
    // them. That leaves the empty screen as the sole reason for not scaling.
    scaler->defaultRatio.RecomputeRatio();
    device.SetScreenSize(0, 0);
    Step();
    EXPECT_FLOAT_EQ(scaler->currentRatio, static_cast<float>(2048) / 1536);  // kept from the last screen
    EXPECT_FLOAT_EQ(ortho->orthographicSize, 3);
}

}  // namespace
}  // namespace morvex::test
