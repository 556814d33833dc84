/*
 * Checks that items anchored to a side of the GUI camera's view move inward by a fixed margin when
 * the display reports a notch at the left or right. The toolkit anchor places the item first, then
 * CameraAnchor shifts it according to its direction. The display is a global that each test
 * installs itself, before the anchor that reads it becomes active.
 */
#include "game/presentation/CameraAnchor.h"

#include "engine/platform/Display.h"
#include "game/presentation/ToolkitCameraAnchor.h"
#include "tests/game/presentation/CameraTestWorld.h"

namespace morvex::test {
namespace {

using Anchor = ToolkitCameraAnchor::AnchorPoint;
using engine::platform::Display;
using engine::platform::FixedDisplay;
using engine::platform::ScreenInsets;

// A GUI camera at the origin, 10 units high on a 16:9 screen: x from -80/9 to 80/9.
class CameraAnchorTest : public CameraTestWorld {
protected:
    void SetUp() override {
        // The base set-up comes first because it provides the camera manager that is filled in
        // below.
        CameraTestWorld::SetUp();
        gui = w.world.CreateObject("GUICamera")->AddComponent<engine::Camera>();
        gui->GetTransform().SetLocalPosition({0, 0, -10});
        cameras->guiCamera = gui;
        cameras->notchMargin = 0.75f;
    }
    CameraAnchor* MakeAnchor(Anchor point) {
        engine::Object* o = w.world.CreateObject("Item");
        // The object stays inactive until both components and the anchor point are in place, so
        // neither starts with a default anchor.
        o->SetActive(false);
        o->AddComponent<ToolkitCameraAnchor>()->anchorPoint = point;
        auto* a = o->AddComponent<CameraAnchor>();
        o->SetActive(true);
        return a;
    }
    engine::Camera* gui = nullptr;
};

// The shift is notchMargin whatever the inset's size: 88 gives 0.75 units, so a left item goes
// from -8.889 to -8.139. A notch on one side moves the items of both sides, while centred items
// and top insets cause no shift.
TEST_F(CameraAnchorTest, NotchesPushSideAnchorsInward) {
    const float edge = 80.0f / 9.0f;
    struct Case {
        const char* name;
        Anchor point;
        ScreenInsets insets;
        float x;
    };
    const Case cases[] = {
        {"left, no notch", Anchor::MiddleLeft, {}, -edge},
        {"right, no notch", Anchor::UpperRight, {}, edge},
        {"left, notch on the left", Anchor::LowerLeft, {88, 0, 0, 0}, -edge + 0.75f},
        {"right, notch on the left", Anchor::MiddleRight, {88, 0, 0, 0}, edge - 0.75f},
        {"centre, notch", Anchor::UpperCenter, {0, 88, 0, 0}, 0},
        {"top inset only", Anchor::MiddleLeft, {0, 0, 40, 0}, -edge},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Display::Install(std::make_unique<FixedDisplay>(c.insets));
        CameraAnchor* a = MakeAnchor(c.point);
        Step(3);  // the shift repeats every frame after the toolkit placed the item
        EXPECT_NEAR(a->GetTransform().Position().x, c.x, 1e-4f);
        EXPECT_EQ(a->cameraAnchor->anchorCamera.Get(), gui);
        w.world.Destroy(a->GetObject());
    }
}

TEST_F(CameraAnchorTest, AnchorWithoutToolkitAnchorDoesNothing) {
    Display::Install(std::make_unique<FixedDisplay>(ScreenInsets{100, 0, 0, 0}));
    engine::Object* o = w.world.CreateObject("Bare");
    o->GetTransform().SetLocalPosition({1, 2, 0});
    auto* a = o->AddComponent<CameraAnchor>();
    Step(3);
    // Direction 0 means no shift, so the item keeps its position in spite of the left inset.
    EXPECT_EQ(a->direction, 0);
    EXPECT_EQ(o->GetTransform().Position(), engine::Vector3(1, 2, 0));
}

// Uses no fixture, because the camera manager must be absent at first. At 64 frames a second the
// 0.25 s test falls on frame 16: 4 + 8 = 12 frames are too few, 20 are enough.
TEST(CameraAnchorWaitTest, AppliesOnceTheGameCameraExists) {
    engine::test::TestWorld w;
    engine::NullRenderDevice device(1920, 1080);
    engine::RenderPipeline pipeline(w.world, device);
    Display::Install(std::make_unique<FixedDisplay>(ScreenInsets{100, 0, 0, 0}));
    engine::Object* o = w.world.CreateObject("Item");
    o->SetActive(false);
    o->AddComponent<ToolkitCameraAnchor>()->anchorPoint = Anchor::UpperLeft;
    auto* a = o->AddComponent<CameraAnchor>();
    o->SetActive(true);
    w.Step(kFrame, 4);
    EXPECT_EQ(a->direction, 0);
    w.world.CreateObject("CameraManager")->AddComponent<CameraManager>();
    w.Step(kFrame, 8);  // the next 0.25 s test finds it
    EXPECT_EQ(a->direction, 0);
    w.Step(kFrame, 8);
    // -1 marks an item on the left side.
    EXPECT_EQ(a->direction, -1);
}

}  // namespace
}  // namespace morvex::test
