/*
 * Checks how a camera maps between world, viewport and screen space, which size it takes its
 * pixels from, and how cameras are found and ordered. Each test builds its own RenderWorld, so
 * cameras and the screen size don't carry over. Conversions run from a table in both directions,
 * so one row pins the forward result and its inverse.
 */
#include <gtest/gtest.h>

#include "tests/engine/render/RenderFixture.h"
#include "tests/support/Near.h"

namespace engine {
namespace {

using test::RenderWorld;

constexpr test::ExpectNearWithin ExpectNear{1e-3f};

TEST(CameraTest, ConversionCases) {
    RenderWorld r;  // screen 800 x 600
    Camera* ortho = r.AddCamera("Ortho", {2, 1, -10});
    ortho->orthographicSize = 3;  // 6 tall, 8 wide
    Camera* half = r.AddCamera("Half", {0, 0, -10});
    half->rect = {0.5f, 0, 0.5f, 1};  // the right half: 400 x 600
    half->orthographicSize = 3;
    Camera* persp = r.AddCamera("Persp", {0, 0, -10});
    persp->orthographic = false;
    persp->fieldOfView = 90;

    // Screen z is the distance in front of the camera: world z -5 seen from -10 gives 5. Ortho has
    // 600 / 6 = 100 pixels per unit, so 4 units right of centre is 400 + 400 = 800. At 90 degrees
    // the half height equals the distance, so y 10 at distance 20 is 300 + 300 * 10 / 20 = 450.
    struct Case {
        const char* name;
        Camera* camera;
        Vector3 world;
        Vector3 screen;
    } cases[] = {
        {"ortho centre", ortho, {2, 1, 0}, {400, 300, 10}},
        {"ortho top right", ortho, {6, 4, 0}, {800, 600, 10}},
        {"ortho bottom left, nearer", ortho, {-2, -2, -5}, {0, 0, 5}},
        {"half viewport centre", half, {0, 0, 0}, {600, 300, 10}},
        {"half viewport left edge", half, {-2, 0, 0}, {400, 300, 10}},
        {"perspective centre", persp, {0, 0, 0}, {400, 300, 10}},
        {"perspective top edge at 45 degrees", persp, {0, 10, 0}, {400, 600, 10}},
        {"perspective twice as far", persp, {0, 10, 10}, {400, 450, 20}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ExpectNear(c.camera->WorldToScreenPoint(c.world), c.screen);
        ExpectNear(c.camera->ScreenToWorldPoint(c.screen), c.world);
        const Vector3 viewport = c.camera->WorldToViewportPoint(c.world);
        ExpectNear(c.camera->ViewportToWorldPoint(viewport), c.world);
        ExpectNear(c.camera->ViewportToScreenPoint(viewport), c.screen);
        ExpectNear(c.camera->ScreenToViewportPoint(c.screen), viewport);
    }
}

TEST(CameraTest, SizesFollowTheTargetAndMainIsTagged) {
    RenderWorld r;
    Camera* camera = r.AddCamera();
    EXPECT_EQ(camera->PixelWidth(), 800);
    EXPECT_FLOAT_EQ(camera->Aspect(), 800.0f / 600.0f);
    camera->targetTexture = std::make_shared<RenderTexture>(256, 128);
    EXPECT_EQ(camera->PixelWidth(), 256);
    EXPECT_FLOAT_EQ(camera->Aspect(), 2.0f);
    // Resized while the texture is still the target, so the 768 below shows that the size is read
    // afresh once the target is cleared.
    r.device.SetScreenSize(1024, 768);
    camera->targetTexture = nullptr;
    EXPECT_EQ(camera->PixelHeight(), 768);

    EXPECT_EQ(Camera::Main(), nullptr);
    camera->GetObject()->tag = "MainCamera";
    EXPECT_EQ(Camera::Main(), camera);
    camera->SetEnabled(false);
    EXPECT_EQ(Camera::Main(), nullptr);
}

TEST(CameraTest, DepthOrdersCamerasAndTiesKeepCreationOrder) {
    RenderWorld r;
    // Created out of depth order, with b before c at equal depth, so both the sort and its
    // stability show.
    r.AddCamera("b")->depth = 1;
    r.AddCamera("a")->depth = -2;
    r.AddCamera("c")->depth = 1;
    std::vector<std::string> names;
    for (Camera* c : Camera::AllCameras(r.w.world)) names.push_back(c->Name());
    EXPECT_EQ(names, (std::vector<std::string>{"a", "b", "c"}));
}

}  // namespace
}  // namespace engine
