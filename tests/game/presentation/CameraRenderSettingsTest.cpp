/*
 * Renders two cameras in one scene, one with its own fog, ambient light and linked lamp and one
 * without, and checks what environment each was drawn with. The null render device records a pass
 * per camera, and the tests look these up by object name after a step. The scene's values live in
 * static render settings, which the component replaces while its camera draws and puts back
 * afterwards. Further tests cover the orthographic size derived from depth and copying the scene's
 * values into the component.
 */
#include "game/presentation/CameraRenderSettings.h"

#include <cmath>

#include "engine/render/Light.h"
#include "engine/render/RenderSettings.h"
#include "game/presentation/CameraScaleFactor.h"
#include "tests/game/presentation/CameraTestWorld.h"

namespace morvex::test {
namespace {

class CameraRenderSettingsTest : public CameraTestWorld {
protected:
    void SetUp() override {
        CameraTestWorld::SetUp();
        mainCamera->GetObject()->SetActive(false);  // only the two cameras below draw
        // These settings are static and outlive a single test, so they get fixed values here.
        // Otherwise the fog switched on by the reset test could still be on in whichever test runs
        // next.
        engine::RenderSettings::fog = false;
        engine::RenderSettings::fogMode = engine::FogMode::ExponentialSquared;
        engine::RenderSettings::fogColor = {0.5f, 0.5f, 0.5f, 1};
        engine::RenderSettings::ambientLight = {0.2f, 0.2f, 0.2f, 1};

        plain = w.world.CreateObject("Plain")->AddComponent<engine::Camera>();
        engine::Object* foggyObject = w.world.CreateObject("Foggy");
        foggy = foggyObject->AddComponent<engine::Camera>();
        light = w.world.CreateObject("Lamp")->AddComponent<engine::Light>();
        // The object stays inactive while the component is added and filled in, so the settings
        // wake at the SetActive(true) below with the lamp already in their list. On an active
        // object they would wake before the lamp was linked and could not switch it off.
        foggyObject->SetActive(false);
        settings = foggyObject->AddComponent<CameraRenderSettings>();
        settings->fog = true;
        settings->fogMode = CameraRenderSettings::FogMode::Linear;
        settings->fogColor = engine::Color::Red();
        settings->fogDensity = 0.3f;
        settings->fogStartDistance = 2;
        settings->fogEndDistance = 20;
        settings->ambientLight = engine::Color::Green();
        settings->linkedLights.push_back(light);
        foggyObject->SetActive(true);
    }
    // Returns the first recorded pass with this camera name, or null when there is none, for
    // example because the camera did not draw.
    const engine::NullRenderDevice::PassRecord* Pass(const char* camera) const {
        for (auto& p : device.Passes())
            if (p.camera == camera) return &p;
        return nullptr;
    }
    engine::Camera* plain = nullptr;
    engine::Camera* foggy = nullptr;
    engine::Light* light = nullptr;
    CameraRenderSettings* settings = nullptr;
};

TEST_F(CameraRenderSettingsTest, FogAndAmbientAreSwappedPerCameraAndRestored) {
    struct Case {
        const char* name;
        float plainDepth, foggyDepth;
    };
    // The camera with the lower depth draws first. Both orders are needed: drawn first, Foggy
    // could leak its values into Plain's pass, and drawn last, it could inherit Plain's.
    const Case cases[] = {{"foggy camera drawn first", 1, 0}, {"foggy camera drawn last", 0, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        plain->depth = c.plainDepth;
        foggy->depth = c.foggyDepth;
        Step();
        const auto* f = Pass("Foggy");
        const auto* p = Pass("Plain");
        ASSERT_TRUE(f && p);
        EXPECT_TRUE(f->environment.fog);
        EXPECT_EQ(f->environment.fogMode, engine::FogMode::Linear);
        EXPECT_EQ(f->environment.fogColor, engine::Color::Red());
        EXPECT_FLOAT_EQ(f->environment.fogDensity, 0.3f);
        EXPECT_FLOAT_EQ(f->environment.fogStart, 2);
        EXPECT_FLOAT_EQ(f->environment.fogEnd, 20);
        EXPECT_EQ(f->environment.ambientLight, engine::Color::Green());
        EXPECT_FALSE(p->environment.fog);
        EXPECT_EQ(p->environment.fogMode, engine::FogMode::ExponentialSquared);
        EXPECT_EQ(p->environment.ambientLight, engine::Color(0.2f, 0.2f, 0.2f, 1));
        // After rendering the scene's settings are back.
        EXPECT_FALSE(engine::RenderSettings::fog);
        EXPECT_EQ(engine::RenderSettings::fogMode, engine::FogMode::ExponentialSquared);
        EXPECT_EQ(engine::RenderSettings::ambientLight, engine::Color(0.2f, 0.2f, 0.2f, 1));
        EXPECT_FALSE(settings->dirty);
    }
}

TEST_F(CameraRenderSettingsTest, LinkedLightsAreOffOutsideTheCamerasRendering) {
    EXPECT_FALSE(light->IsEnabled());  // switched off when the settings woke
    // A whole frame with Foggy drawing lies between the two checks, so a lamp lit for that pass
    // has to be off again by the end of it.
    Step();
    EXPECT_FALSE(light->IsEnabled());
}

TEST_F(CameraRenderSettingsTest, DisabledSettingsLeaveTheSceneAlone) {
    // The component still holds fog = true, so a pass without fog shows that the scene's own value
    // was used.
    settings->SetEnabled(false);
    Step();
    EXPECT_FALSE(Pass("Foggy")->environment.fog);
}

TEST_F(CameraRenderSettingsTest, OrthographicSizeFollowsDepth) {
    auto* scaler = w.world.CreateObject("Scaler")->AddComponent<CameraScaleFactor>();
    scaler->currentScale = 1.25f;
    settings->cameraScaler = scaler;
    settings->scaleWithDepth = true;
    settings->_baseOrthographicSize = 5;
    settings->zStartPoint = 0;
    settings->fov = 35;
    scaler->SetEnabled(false);  // keep its scale as set
    foggy->GetTransform().SetLocalPosition({0, 0, -10});
    Step();
    const float t = std::tan(35 * 0.5f * engine::kDeg2Rad);
    // Half of the 35 degree view gives t of about 0.3153, so a depth of 10 adds 3.153 to the base
    // size of 5, and the scaler turns 8.153 into about 10.19. The inverse checked below takes the
    // size before that scaling, 8.153, and leads back to z = -10.
    const float expected = (5 + 10 * t) * 1.25f;
    EXPECT_NEAR(foggy->orthographicSize, expected, 1e-4f);
    EXPECT_FLOAT_EQ(settings->orthographicSize, foggy->orthographicSize);
    // The inverse: the depth at which the rule gives a size.
    EXPECT_NEAR(settings->GetZPositionWithOrthoSize(5 + 10 * t), -10, 1e-4f);
}

TEST_F(CameraRenderSettingsTest, ResetTakesTheScenesSettings) {
    engine::RenderSettings::fog = true;
    engine::RenderSettings::fogMode = engine::FogMode::Exponential;
    engine::RenderSettings::fogDensity = 0.07f;
    // SetUp gave the component linear fog, a density of 0.3 and green ambient light, all different
    // from the scene's, so a field that was not copied would show.
    settings->Reset();
    EXPECT_TRUE(settings->fog);
    EXPECT_EQ(settings->fogMode, CameraRenderSettings::FogMode::Exponential);
    EXPECT_FLOAT_EQ(settings->fogDensity, 0.07f);
    EXPECT_EQ(settings->ambientLight, engine::Color(0.2f, 0.2f, 0.2f, 1));
}

}  // namespace
}  // namespace morvex::test
