/*
 * Checks that what gets drawn keeps up with a scene that changes between frames and even in the
 * middle of one. Tests enable, move, retag or destroy renderers, cameras and lights, step the
 * world, and compare names in drawing order. PreparedSprite and CameraSwitch make changes from
 * inside a frame, where the moment of the change decides whether it still counts. The last tests
 * count allocations, and need warm-up frames before the counter is created.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "engine/render/CameraHooks.h"
#include "engine/render/Light.h"
#include "engine/render/SortingLayers.h"
#include "engine/render/TrailRenderer.h"
#include "tests/engine/render/RenderFixture.h"
#include "tests/support/AllocationCounter.h"

namespace engine {
namespace {

using test::RenderWorld;

// A sprite that notes its PrepareFrame and may act once from it.
class PreparedSprite : public SpriteRenderer {
public:
    std::vector<std::string>* log = nullptr;
    std::function<void()> once;
    void PrepareFrame(float) override {
        if (log) log->push_back(Name());
        // The action is taken out of the member before it runs, so it fires in one frame only, and
        // the local copy stays alive even if the action sets once again.
        if (auto f = std::exchange(once, nullptr)) f();
    }
};

// Object names of the first pass's items, in drawing order.
std::string Drawn(const NullRenderDevice& device, size_t pass = 0) {
    std::string out;
    // Told apart from a pass without items, which gives an empty string.
    if (device.Passes().size() <= pass) return "(no pass)";
    for (const auto& item : device.Passes()[pass].items) out += (out.empty() ? "" : " ") + item.object;
    return out;
}

class RenderListsTest : public ::testing::Test {
protected:
    void SetUp() override { SortingLayers::Set({"Background", "Default", "Foreground"}); }
    PreparedSprite* Add(const std::string& name, Vector3 at = {0, 0, 0}) {
        Object* o = r.w.world.CreateObject(name);
        o->GetTransform().SetLocalPosition(at);
        auto* s = o->AddComponent<PreparedSprite>();
        s->sprite = Sprite::Create(texture, {}, {0.5f, 0.5f}, 16);
        s->log = &prepared;
        return s;
    }
    // A change, then a frame, then what that frame drew.
    struct Step {
        const char* name;
        std::function<void()> change;
        const char* drawn;
    };
    template <size_t N>
    void RunSteps(const Step (&steps)[N]) {
        for (const Step& s : steps) {
            SCOPED_TRACE(s.name);
            s.change();
            r.w.Step();
            EXPECT_EQ(Drawn(r.device), s.drawn);
        }
    }

    RenderWorld r;
    std::shared_ptr<Texture> texture = RenderWorld::MakeTexture("t");
    std::vector<std::string> prepared;
};

TEST_F(RenderListsTest, OnlyEnabledRenderersOnActiveObjectsAreDrawn) {
    r.AddCamera();
    Object* holder = r.w.world.CreateObject("holder");
    PreparedSprite* a = Add("a");
    PreparedSprite* b = Add("b");
    PreparedSprite* c = Add("c");
    c->GetObject()->SetParent(holder);
    // Renderers that come back return to their old place, so b is again between a and c and not at
    // the end. Destroy takes effect at the end of the frame, hence a is still drawn in the step
    // that destroys it and is missing only from the next.
    const Step steps[] = {
        {"all three", [] {}, "a b c"},
        {"b disabled", [&] { b->SetEnabled(false); }, "a c"},
        {"c's parent deactivated", [&] { holder->SetActive(false); }, "a"},
        {"both back, in frame order",
         [&] {
             holder->SetActive(true);
             b->SetEnabled(true);
         },
         "a b c"},
        {"a destroyed at the end of the frame", [&] { r.w.world.Destroy(a->GetObject()); }, "a b c"},
        {"a gone", [] {}, "b c"},
    };
    RunSteps(steps);
}

TEST_F(RenderListsTest, RenderersChangedDuringPrepareFrameFollowTheSnapshotRules) {
    r.AddCamera();
    PreparedSprite* a = Add("a");
    PreparedSprite* b = Add("b");
    PreparedSprite* c = Add("c");
    c->SetEnabled(false);
    r.w.Step();
    // Drops the names noted by the first frame, so the list below describes the second alone.
    prepared.clear();
    // a disables b (later in frame order) and enables c.
    a->once = [&] {
        b->SetEnabled(false);
        c->SetEnabled(true);
    };
    r.w.Step();
    EXPECT_EQ(::testing::PrintToString(prepared), ::testing::PrintToString(std::vector<std::string>{"a"}))
        << "b left before its turn; c joined during the visit and waits";
    EXPECT_EQ(Drawn(r.device), "a c") << "drawing is a later visit: c is in it";
    prepared.clear();
    r.w.Step();
    EXPECT_EQ(::testing::PrintToString(prepared), ::testing::PrintToString(std::vector<std::string>{"a", "c"}));
}

// Turns another camera off from its own post-render hook.
class CameraSwitch : public Component, public CameraHooks {
public:
    // May stay null; the component then serves as a hooked camera whose hook changes nothing.
    Camera* target = nullptr;
    void OnPostRender(Camera&) override {
        if (target) target->SetEnabled(false);
    }
};

TEST_F(RenderListsTest, CamerasFollowTheirListInDepthOrder) {
    Camera* main = r.AddCamera("Main");
    Camera* second = r.AddCamera("Second");
    Camera* first = r.AddCamera("First");
    first->depth = -1;
    second->depth = 1;
    r.w.Step();
    // The lookup goes by tag and not by name, so an object called Main is not enough.
    EXPECT_EQ(Camera::Main(), nullptr) << "none is tagged";
    main->GetObject()->tag = "MainCamera";
    EXPECT_EQ(Camera::Main(), main);

    auto passes = [&] {
        std::string out;
        for (const auto& p : r.device.Passes()) out += (out.empty() ? "" : " ") + p.camera;
        return out;
    };
    EXPECT_EQ(passes(), "First Main Second");
    // Main draws before Second, so its post-render hook disables Second while the frame is still
    // under way. The pipeline must notice this when it reaches that camera, not just at the start
    // of the frame.
    main->GetObject()->AddComponent<CameraSwitch>()->target = second;
    r.w.Step();
    EXPECT_EQ(passes(), "First Main") << "an earlier camera's hook turned the later one off";
    second->SetEnabled(true);
    // With Main inactive its hook no longer runs, so Second stays on after being enabled again.
    main->GetObject()->SetActive(false);
    r.w.Step();
    EXPECT_EQ(passes(), "First Second");
    EXPECT_EQ(Camera::Main(), nullptr) << "the tagged camera is inactive";
}

TEST_F(RenderListsTest, LightsAreListedWhileEnabled) {
    Object* a = r.w.world.CreateObject("a");
    Light* la = a->AddComponent<Light>();
    r.w.world.CreateObject("b")->AddComponent<Light>();
    auto count = [&] {
        int n = 0;
        for (Light* l : r.w.world.Live<Light>()) n += l != nullptr;
        return n;
    };
    EXPECT_EQ(count(), 2);
    la->SetEnabled(false);
    EXPECT_EQ(count(), 1);
    la->SetEnabled(true);
    // The light itself is enabled again, but its object is inactive, so only the one on b remains
    // listed.
    a->SetActive(false);
    EXPECT_EQ(count(), 1);
}

// The drawing order comes out right frame after frame, whether last frame's
// order still holds or not.
TEST_F(RenderListsTest, TheOrderFollowsChangesBetweenFrames) {
    r.AddCamera();
    PreparedSprite* a = Add("a", {0, 0, 0});
    PreparedSprite* b = Add("b", {0, 0, 0});
    PreparedSprite* c = Add("c", {0, 0, 0});
    // With equal keys the sprites keep frame order. Moving c to z 2 makes it 12 units from the
    // camera against 10 for b, so it is drawn earlier; a stays last through its order of 5.
    // Putting b in Background then places it before c, since layer outranks distance. The new d at
    // z 1 is drawn first although it was created last. DestroyImmediate removes b before the
    // frame, so no extra step is needed.
    const Step steps[] = {
        {"frame order", [] {}, "a b c"},
        {"unchanged", [] {}, "a b c"},
        {"a drawn last", [&] { a->sortingOrder = 5; }, "b c a"},
        {"still", [] {}, "b c a"},
        {"c farther away", [&] { c->GetTransform().SetLocalPosition({c->GetTransform().LocalPosition().x, c->GetTransform().LocalPosition().y, 2}); }, "c b a"},
        {"b in the background", [&] { b->SetSortingLayerName("Background"); }, "b c a"},
        {"all back", [&] {
             a->sortingOrder = 0;
             b->SetSortingLayerName("Default");
             c->GetTransform().SetLocalPosition({c->GetTransform().LocalPosition().x, c->GetTransform().LocalPosition().y, 0});
         }, "a b c"},
        {"a new sprite", [&] { Add("d", {0, 0, 1}); }, "d a b c"},
        {"one fewer", [&] { r.w.world.DestroyImmediate(b->GetObject()); }, "d a c"},
    };
    RunSteps(steps);
}

TEST_F(RenderListsTest, CullingKeepsWhatReachesIntoTheView) {
    // The default camera sees y in [-5, 5] and x in [-5 * 800/600, 5 * 800/600].
    struct Case {
        const char* name;
        Vector3 at;
        float turn;  // degrees about z
        float scale;
        bool drawn;
    };
    const Case cases[] = {
        {"centre", {0, 0, 0}, 0, 1, true},
        {"just inside the top", {0, 5.4f, 0}, 0, 1, true},    // half a unit tall at 16 px per unit
        {"just outside the top", {0, 5.6f, 0}, 0, 1, false},
        {"outside the right", {7.2f, 0, 0}, 0, 1, false},
        {"turned, its corner reaches in", {0, 5.65f, 0}, 45, 1, true},
        {"scaled up, it reaches in", {0, 6.5f, 0}, 0, 4, true},
        {"behind the camera", {0, 0, -20}, 0, 1, false},
    };
    r.AddCamera();
    for (const Case& c : cases) {
        PreparedSprite* s = Add(c.name, c.at);
        // Turning and scaling must count in the culling. At y 5.65 an unturned sprite would end at
        // 5.15, outside the view, but at 45 degrees its corner reaches 0.71 down to about 4.94. At
        // y 6.5 a scale of 4 gives a half height of 2, down to 4.5. To the right, 7.2 - 0.5 = 6.7
        // just misses the edge at 6.67.
        s->GetTransform().SetLocalEulerAngles({0, 0, c.turn});
        s->GetTransform().SetLocalScale(Vector3(c.scale));
    }
    r.w.Step();
    // The drawn cases share layer, order, depth and texture, so they appear in creation order and
    // the names can be joined straight from the table.
    std::string expected;
    for (const Case& c : cases)
        if (c.drawn) expected += (expected.empty() ? "" : " ") + std::string(c.name);
    EXPECT_EQ(Drawn(r.device), expected);
}

// After a warm-up, frames of sprites, a hooked camera and the null device
// allocate nothing.
TEST_F(RenderListsTest, ASteadyFrameAllocatesNothing) {
    Camera* camera = r.AddCamera();
    camera->GetObject()->AddComponent<CameraSwitch>();
    std::vector<std::shared_ptr<Texture>> textures = {RenderWorld::MakeTexture("t0"), RenderWorld::MakeTexture("t1"),
                                                     RenderWorld::MakeTexture("t2")};
    for (int i = 0; i < 60; ++i) {
        PreparedSprite* s = Add("s" + std::to_string(i), {static_cast<float>(i % 10) - 5, static_cast<float>(i / 10) - 3, 0});
        // Noting names would add strings to a growing list each frame and spoil the count.
        s->log = nullptr;
        s->sprite = Sprite::Create(textures[static_cast<size_t>(i % 3)], {}, {0.5f, 0.5f}, 16);
        s->sortingOrder = i % 4;
    }
    r.w.Step(1.0 / 64, 3);
    test::AllocationCounter allocations;
    r.w.Step(1.0 / 64, 60);
    EXPECT_EQ(allocations.Count(), 0u);
    // Guards against a count of zero reached by drawing nothing: the grid spans x -5 to 4 and y -3
    // to 2, wholly inside the view.
    EXPECT_EQ(r.device.Passes().at(0).items.size(), 60u);
}

// A trail that keeps moving draws its ribbon without copying its points.
TEST_F(RenderListsTest, AMovingTrailAllocatesNothingOnceWarm) {
    r.AddCamera();
    Object* o = r.w.world.CreateObject("comet");
    auto* trail = o->AddComponent<TrailRenderer>();
    trail->time = 0.5f;
    trail->minVertexDistance = 0.1f;
    auto frames = [&](int from, int count) {
        for (int i = from; i < from + count; ++i) {
            // Each frame moves 0.2 radians along a circle of radius 3, about 0.6 units and well
            // over the minimum distance of 0.1, so the trail is given new ground every frame.
            o->GetTransform().SetLocalPosition({std::cos(i * 0.2f) * 3, std::sin(i * 0.2f) * 3, 0});
            r.w.Step(1.0 / 64);
        }
    };
    frames(0, 120);
    test::AllocationCounter allocations;
    // Continues from the angle where the warm-up stopped, so the path has no jump. The 120 warm-up
    // frames last 1.875 seconds, well past the trail's time of 0.5.
    frames(120, 60);
    EXPECT_EQ(allocations.Count(), 0u);
    EXPECT_GT(trail->PositionCount(), 2);
    ASSERT_EQ(r.device.Passes().at(0).items.size(), 1u);
}

}  // namespace
}  // namespace engine
