/*
 * Checks that a world point converts to normalised viewport coordinates and back for both kinds of
 * projection, with depth running from -1 at the near plane to 1 at the far one.
 */
#include "game/presentation/CameraExtensions.h"

#include "tests/game/presentation/CameraTestWorld.h"

namespace morvex::test {
namespace {

using engine::Vector3;

class CameraExtensionsTest : public CameraTestWorld {};

TEST_F(CameraExtensionsTest, DepthIsNormalisedBetweenTheClipPlanesAndBack) {
    struct Case {
        const char* name;
        bool orthographic;
        float depth;  // distance in front of the camera
        float normalised;
    };
    // Near 1, far 101.
    const Case cases[] = {
        {"orthographic near", true, 1, -1},
        {"orthographic middle", true, 51, 0},
        {"orthographic far", true, 101, 1},
        {"perspective near", false, 1, -1},
        {"perspective far", false, 101, 1},
    };
    // The camera is left at its default place, so a world point's z is also its distance in front
    // of the camera.
    engine::Object* o = w.world.CreateObject("Cam");
    auto* cam = o->AddComponent<engine::Camera>();
    cam->nearClipPlane = 1;
    cam->farClipPlane = 101;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        cam->orthographic = c.orthographic;
        const Vector3 world{0.5f, -0.25f, c.depth};
        const Vector3 v = CameraExtensions::WorldToNormalizedViewportPoint(*cam, world);
        // In the orthographic middle case (51 - 1) / 100 is 0.5, which maps from 0..1 onto -1..1
        // as 0.
        EXPECT_NEAR(v.z, c.normalised, 1e-4f);
        const Vector3 back = CameraExtensions::NormalizedViewportToWorldPoint(*cam, v);
        EXPECT_NEAR(back.x, world.x, 1e-3f);
        EXPECT_NEAR(back.y, world.y, 1e-3f);
        EXPECT_NEAR(back.z, world.z, 1e-2f);
    }
}

}  // namespace
}  // namespace morvex::test
