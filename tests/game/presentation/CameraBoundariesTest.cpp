/*
 * Checks the camera limits spanned by two faces at different depths, and the player area that
 * holds entities. The box at a given depth is interpolated between the front and the back face,
 * and positions are then clamped to it, with damping near the edges. Damping compares a position
 * with the previous one, which the boundaries remember for each transform, so the order of the
 * clamp calls matters.
 */
#include "game/presentation/CameraBoundaries.h"

#include <cmath>

#include "engine/physics/BoxCollider2D.h"
#include "tests/game/presentation/CameraTestWorld.h"

namespace morvex::test {
namespace {

using engine::Vector3;

// Faces: front at z = -20 with half extents (4, 3), back at z = 0 with (8, 6).
class CameraBoundariesTest : public CameraTestWorld {
protected:
    void SetUp() override {
        CameraTestWorld::SetUp();
        engine::Object* o = w.world.CreateObject("Bounds");
        bounds = o->AddComponent<CameraBoundaries>();
        front = w.world.CreateChild(*o, "Front");
        back = w.world.CreateChild(*o, "Back");
        front->GetTransform().SetLocalPosition({0, 0, -20});
        // A face's scale is read directly as half extents: a scale of 4 gives a box 8 wide.
        front->GetTransform().SetLocalScale({4, 3, 1});
        back->GetTransform().SetLocalPosition({0, 0, 0});
        back->GetTransform().SetLocalScale({8, 6, 1});
        bounds->frontFace = front;
        bounds->backFace = back;
    }
    CameraBoundaries* bounds = nullptr;
    engine::Object* front = nullptr;
    engine::Object* back = nullptr;
};

TEST_F(CameraBoundariesTest, SoftClampDampsMotionTowardAnEdge) {
    struct Case {
        const char* name;
        // p is the wanted position, q the previous one, and band the width of the damped zone
        // inside each edge.
        float p, q, band, expected;
    };
    // Box [-5, 5].
    const Case cases[] = {
        {"far from the edges", -1, 0, 1, -1},
        {"into the band toward min", -4.5f, -4, 1, -4.25f},
        {"past min", -6, -4.8f, 1, -4.8f},
        {"past min from outside", -7, -6, 1, -5},
        {"away from min inside the band", -4.6f, -4.8f, 1, -4.6f},
        {"into the band toward max", 4.75f, 4, 1, 4.1875f},
        {"past max", 5.5f, 4.9f, 1, 4.9f},
        {"standing still in the band", -4.9f, -4.9f, 1, -4.9f},
        {"hard edge, past min", -5.5f, -4, 0, -4},
        {"hard edge, on min", -5, -4, 0, -5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Motion toward an edge is multiplied by the distance left at p divided by the band. From
        // -4 to -4.5 that is 0.5, giving -4 - 0.5 x 0.5 = -4.25; from 4 to 4.75 it is 0.25, giving
        // 4.1875. Past the edge the factor is 0 and q is kept, itself clamped to the box, so -6
        // becomes -5. Motion away from the edge is not damped.
        const float got = CameraBoundaries::SoftClampAxis(c.p, c.q, -5, 5, c.band);
        // With a band of 0 and p exactly on the edge, distance over band would be 0/0.
        EXPECT_FALSE(std::isnan(got));
        EXPECT_NEAR(got, c.expected, 1e-5f);
    }
}

TEST_F(CameraBoundariesTest, BoundsFollowTheDepthBetweenTheFaces) {
    struct Case {
        const char* name;
        float z, borders;
        Vector3 halfExtents;
    };
    const Case cases[] = {
        {"front", -20, 0, {4, 3, 0}},   {"halfway", -10, 0, {6, 4.5f, 0}}, {"back", 0, 0, {8, 6, 0}},
        {"behind the back", 7, 0, {8, 6, 0}}, {"before the front", -30, 0, {4, 3, 0}}, {"inset", -10, 0.5f, {5.5f, 4, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // At z = -10, halfway between the faces, the half extents are the means (4 + 8) / 2 = 6
        // and (3 + 6) / 2 = 4.5. Borders of 0.5 are taken off each side, leaving 5.5 and 4.
        const engine::Bounds b = bounds->CalculateBounds({1, 1, c.z}, c.borders);
        EXPECT_NEAR(b.extents.x, c.halfExtents.x, 1e-5f);
        EXPECT_NEAR(b.extents.y, c.halfExtents.y, 1e-5f);
        // Depths outside the faces use the nearer face, and the box is centred at that clamped
        // depth.
        EXPECT_NEAR(b.center.z, engine::Clamp(c.z, -20, 0), 1e-5f);
    }
}

TEST_F(CameraBoundariesTest, FacesAtOneDepthDoNotDivideByZero) {
    // Both faces now share z = -20, so the depth span that the interpolation divides by is zero.
    back->GetTransform().SetLocalPosition({0, 0, -20});
    const engine::Bounds b = bounds->CalculateBounds({0, 0, -20}, 0);
    EXPECT_FALSE(std::isnan(b.center.x));
    EXPECT_FLOAT_EQ(b.extents.x, 4);  // the front rectangle
    const Vector3 p = bounds->Clamp(nullptr, {30, -2, 5});
    EXPECT_FALSE(std::isnan(p.x));
    EXPECT_FLOAT_EQ(p.z, -20);
}

// Only z is limited, to the range from -20 to 0. An x of 50 passes unchanged although the front
// face reaches only to 4.
TEST_F(CameraBoundariesTest, ClampedPositionWithoutATransformOnlyHoldsDepth) {
    rig->boundaries = bounds;
    struct Case {
        const char* name;
        Vector3 in, out;
    };
    const Case cases[] = {
        {"in front", {50, -40, -35}, {50, -40, -20}},
        {"behind", {1, 2, 3}, {1, 2, 0}},
        {"inside", {1, 2, -3}, {1, 2, -3}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(rig->GetClampedPosition(c.in), c.out);
    }
}

TEST_F(CameraBoundariesTest, EachTransformStartsAsItsOwnPreviousPosition) {
    engine::Object* thing = w.world.CreateObject("thing");
    thing->GetTransform().SetLocalPosition({7.8f, 0, 0});  // deep in the band of the camera box (x up to 8)
    // With no stored position yet, the transform's own serves as the previous one. There is then
    // no motion to damp, and 7.8 stays although it lies in the band.
    EXPECT_EQ(bounds->Clamp(&thing->GetTransform()).x, 7.8f);
    EXPECT_EQ(bounds->GetPreviousPosition(thing->GetTransform()), Vector3(7.8f, 0, 0));
}

TEST_F(CameraBoundariesTest, EntitiesAreHeldInsideThePlayerArea) {
    engine::Object* area = w.world.CreateObject("PlayerArea");
    auto* box = area->AddComponent<engine::BoxCollider2D>();
    box->SetSize({10, 6});  // x in [-5, 5], y in [-3, 3]
    bounds->player = box;
    engine::Object* entity = w.world.CreateObject("entity");
    engine::Transform& t = entity->GetTransform();
    t.SetLocalPosition({4, 0, 2});
    bounds->ClampTransform(t);  // first clamp: stored, not damped
    EXPECT_EQ(t.Position(), Vector3(4, 0, 2));
    // Beyond the edge on both axes, so each falls back to the position stored by the first clamp,
    // (4, 0).
    t.SetLocalPosition({6, 3.5f, 2});
    bounds->ClampTransform(t);
    EXPECT_FLOAT_EQ(t.Position().x, 4);  // past the edge: back where it was
    EXPECT_FLOAT_EQ(t.Position().y, 0);
    EXPECT_FLOAT_EQ(t.Position().z, 2);  // depth untouched

    // Without a player area, ClampTransform leaves entities where they are.
    bounds->player = nullptr;
    t.SetLocalPosition({60, 0, 2});
    bounds->ClampTransform(t);
    EXPECT_EQ(t.Position(), Vector3(60, 0, 2));
}

TEST_F(CameraBoundariesTest, SoftClampLogsItsAngle) {
    const Vector3 inside = bounds->SoftClamp({1, 1, -10});
    EXPECT_EQ(inside, Vector3(1, 1, -10));
    EXPECT_TRUE(w.log.Contains("Angle : "));
    // At z = -10 the box reaches to x = 6, so a point at 20 must end just inside that edge or on
    // it.
    const Vector3 outside = bounds->SoftClamp({20, 0, -10});
    EXPECT_GT(outside.x, 5.9f);  // pulled toward the inner box
    EXPECT_LE(outside.x, 6.0f);
}

}  // namespace
}  // namespace morvex::test
