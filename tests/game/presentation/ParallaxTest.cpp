// Parallax: a layer moves by its share of the camera's travel, so a far
// layer moves less than a near one; it follows the game camera of the same
// frame, and an own camera when one is set.

#include <gtest/gtest.h>

#include "engine/core/Object.h"
#include "game/presentation/Parallax.h"
#include "tests/game/presentation/CameraTestWorld.h"

namespace morvex::test {
namespace {

using engine::Vector2;
using engine::Vector3;

class ParallaxTest : public CameraTestWorld {
protected:
    // A layer made after the camera manager, as a world scene's are.
    Parallax* Layer(Vector2 factor, Vector3 at, Vector2 origin = {0, 0}) {
        engine::Object* o = w.world.CreateObject("Layer");
        o->GetTransform().SetLocalPosition(at);
        auto* p = o->AddComponent<Parallax>();
        p->factor = factor;
        p->cameraOrigin = origin;
        return p;
    }
    static Vector3 At(const Parallax* p) { return p->GetTransform().LocalPosition(); }
};

TEST_F(ParallaxTest, EachLayerMovesByItsShareOfTheCamerasTravel) {
    struct Case {
        const char* name;
        Vector2 factor, origin;
        Vector3 authored, camera, expected;
    };
    const Case cases[] = {
        {"the ground stays", {0, 0}, {0, 0}, {1, 2, 3}, {2, -1, -10}, {1, 2, 3}},
        {"a far layer drifts", {0.5f, 0.25f}, {0, 0}, {1, 2, 3}, {2, -4, -10}, {2, 1, 3}},
        {"the sky goes with the camera", {1, 1}, {0, 0}, {0, 0, 0}, {2, -1, -10}, {2, -1, 0}},
        {"travel counts from the origin", {0.5f, 0.5f}, {2, 1}, {0, 0, 0}, {2, 1, -10}, {0, 0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Parallax* layer = Layer(c.factor, c.authored, c.origin);
        cameras->TeleportTo(c.camera);
        Step(2);
        const Vector3 shown = mainCamera->GetObject()->GetTransform().Position();
        ASSERT_NEAR(shown.x, c.camera.x, 1e-4f);
        ASSERT_NEAR(shown.y, c.camera.y, 1e-4f);
        EXPECT_NEAR(At(layer).x, c.expected.x, 1e-4f);
        EXPECT_NEAR(At(layer).y, c.expected.y, 1e-4f);
        EXPECT_FLOAT_EQ(At(layer).z, c.expected.z) << "depth is left alone";
        w.world.DestroyImmediate(layer->GetObject());
    }
}

TEST_F(ParallaxTest, AFarLayerMovesLessThanANearOneAndFollowsTheCameraOfTheSameFrame) {
    Parallax* far = Layer({0.8f, 0.8f}, {0, 0, 0});
    Parallax* near = Layer({0.2f, 0.2f}, {0, 0, 0});
    Step();
    for (float x : {1.0f, 3.0f, -2.0f}) {
        cameras->TeleportTo({x, 0, 0});
        Step();  // the placement and the layers in one late phase
        const float camera = mainCamera->GetObject()->GetTransform().Position().x;
        EXPECT_NEAR(At(far).x, 0.8f * camera, 1e-4f) << x;
        EXPECT_NEAR(At(near).x, 0.2f * camera, 1e-4f) << x;
    }
}

TEST_F(ParallaxTest, AnOwnCameraIsFollowedAndWithoutAnyCameraTheLayerStays) {
    engine::Object* other = w.world.CreateObject("OtherCamera");
    other->GetTransform().SetLocalPosition({4, 2, -10});
    Parallax* layer = Layer({0.5f, 0.5f}, {1, 1, 0});
    layer->camera = other->AddComponent<engine::Camera>();
    EXPECT_EQ(layer->FollowedCamera(), layer->camera.Get());
    Step();
    EXPECT_NEAR(At(layer).x, 3, 1e-4f);
    EXPECT_NEAR(At(layer).y, 2, 1e-4f);

    w.world.DestroyImmediate(other);  // its own camera gone: the game camera's is followed
    EXPECT_EQ(layer->FollowedCamera(), mainCamera);
    rig->mainCamera = nullptr;
    EXPECT_EQ(layer->FollowedCamera(), nullptr);
    Step();
    EXPECT_NEAR(At(layer).x, 3, 1e-4f) << "without a camera it stays where it was";
}

}  // namespace
}  // namespace morvex::test
