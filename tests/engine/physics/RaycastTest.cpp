/*
 * Tests ray queries: 2D rays within the plane, picking rays that cross the 2D planes along z, and
 * rays through the 3D colliders. Tests place a few shapes, cast rays at them, and compare the hit
 * names, joined in the order returned, with the expected text. This checks which colliders were
 * hit and their order from near to far in one go. Distances follow from the shapes' sizes and
 * places.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "engine/physics/Physics2D.h"
#include "engine/physics/Physics3D.h"
#include "engine/physics/PhysicsLayers.h"
#include "tests/engine/physics/PhysicsFixture.h"

namespace engine::test {
namespace {

// Joins the names with commas in the order of the hits, without sorting, so a wrong order fails a
// comparison. No hits give an empty string.
std::string Names(const std::vector<RaycastHit2D>& hits) {
    std::string out;
    for (const auto& h : hits) out += (out.empty() ? "" : ",") + h.collider->GetObject()->name;
    return out;
}
std::string Names(const std::vector<RaycastHit3D>& hits) {
    std::string out;
    for (const auto& h : hits) out += (out.empty() ? "" : ",") + h.collider->GetObject()->name;
    return out;
}

// Three unit boxes on the x axis: a solid at 2, an "Obstacle" at 4, a trigger at 6.
struct Row {
    TestWorld w;
    Row() {
        // The member w is built before this body runs, so a layer reset on building the world
        // cannot wipe the names loaded here.
        PhysicsLayers::Load(nlohmann::json::parse(R"({"layers": {"Default": 0, "Obstacle": 9}})"));
        AddBox(MakeObject(w, "Near", {2, 0}), {1, 1}, false);
        Object* wall = MakeObject(w, "Wall", {4, 0});
        wall->layer = 9;
        AddBox(wall, {1, 1}, false);
        AddBox(MakeObject(w, "Zone", {6, 0}), {1, 1}, true);
    }
};

TEST(Raycasts, FirstAndAllWithMasks) {
    struct Case {
        const char* name;
        Vector2 origin, direction;
        float distance;
        uint32_t mask;
        const char* first;
        float firstDistance;
        const char* all;
    };
    const uint32_t obstacle = 1u << 9, defaults = 1u << 0;
    const float inf = Physics2D::kInfinity;
    // The boxes cover x 1.5 to 2.5, 3.5 to 4.5 and 5.5 to 6.5. A ray from 9 going left thus meets
    // Zone after 2.5. The direction (5, 0) with distance 4 ends at x 4 and takes in Near and Wall;
    // if its length scaled the distance, the ray would reach 20 and hit Zone too.
    const Case cases[] = {
        {"every layer", {0, 0}, {1, 0}, inf, PhysicsLayers::kAllLayers, "Near", 1.5f, "Near,Wall,Zone"},
        {"obstacles only", {0, 0}, {1, 0}, inf, obstacle, "Wall", 3.5f, "Wall"},
        {"default layer, triggers included", {0, 0}, {1, 0}, inf, defaults, "Near", 1.5f, "Near,Zone"},
        {"short ray", {0, 0}, {1, 0}, 3, PhysicsLayers::kAllLayers, "Near", 1.5f, "Near"},
        {"unnormalised direction", {0, 0}, {5, 0}, 4, PhysicsLayers::kAllLayers, "Near", 1.5f, "Near,Wall"},
        {"from the far end", {9, 0}, {-1, 0}, inf, PhysicsLayers::kAllLayers, "Zone", 2.5f, "Zone,Wall,Near"},
        {"starting inside skips that one", {2, 0}, {1, 0}, inf, PhysicsLayers::kAllLayers, "Wall", 1.5f, "Wall,Zone"},
        {"pointing away", {0, 0}, {-1, 0}, inf, PhysicsLayers::kAllLayers, "", 0, ""},
        {"empty mask", {0, 0}, {1, 0}, inf, 0, "", 0, ""},
        {"zero direction", {0, 0}, {0, 0}, inf, PhysicsLayers::kAllLayers, "", 0, ""},
    };
    // One row serves all the cases, since queries change nothing in it.
    Row row;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RaycastHit2D hit = Physics2D::Raycast(c.origin, c.direction, c.distance, c.mask);
        EXPECT_EQ(hit ? hit.collider->GetObject()->name : "", c.first);
        // A miss has no point or normal to compare, and for the zero direction the normalize calls
        // below would divide by zero.
        if (hit) {
            EXPECT_NEAR(hit.distance, c.firstDistance, 1e-4f);
            EXPECT_NEAR(hit.point.x, c.origin.x + glm::normalize(c.direction).x * c.firstDistance, 1e-4f);
            EXPECT_NEAR(hit.normal.x, -glm::normalize(c.direction).x, 1e-4f);
        }
        EXPECT_EQ(Names(Physics2D::RaycastAll(c.origin, c.direction, c.distance, c.mask)), c.all);
    }
}

TEST(Raycasts, QueriesSeeObjectsMovedInAnEarlierFrame) {
    Row row;
    EXPECT_EQ(Names(Physics2D::RaycastAll({0, 0}, {1, 0})), "Near,Wall,Zone");
    // Queries use the physics' copy of the transforms, not the objects' current ones. A move shows
    // after SyncTransforms or, as further down, after the next frame.
    row.w.world.Find("Near")->GetTransform().SetLocalPosition({2, 5, 0});
    EXPECT_EQ(Names(Physics2D::RaycastAll({0, 0}, {1, 0})), "Near,Wall,Zone") << "same frame: as last read";
    Physics2D::SyncTransforms();
    EXPECT_EQ(Names(Physics2D::RaycastAll({0, 0}, {1, 0})), "Wall,Zone");
    row.w.world.Find("Wall")->GetTransform().SetLocalPosition({4, 5, 0});
    // One millisecond is too short for a 0.02 second fixed step, so the move is picked up by the
    // frame itself.
    row.w.Step(0.001);  // a frame without a fixed step
    EXPECT_EQ(Names(Physics2D::RaycastAll({0, 0}, {1, 0})), "Zone");
}

TEST(Raycasts, TouchPickingWithAScreenRay) {
    TestWorld w;
    PhysicsLayers::Load(nlohmann::json::parse(R"({"layers": {"UI": 5}})"));
    struct Placed {
        const char* name;
        float z;
        int layer;
    };
    // From z -10 along z, the boxes lie at distances 15, 10, 12 and 55. The last is beyond the
    // default reach of 50, and the hits sort to Front, Button, Back, unlike the order of creation.
    const Placed placed[] = {{"Back", 5, 0}, {"Front", 0, 0}, {"Button", 2, 5}, {"TooFar", 45, 0}};
    for (const Placed& p : placed) {
        Object* o = MakeObject(w, p.name, {0, 0});
        // MakeObject sets z to 0, so the depth is written afterwards with x and y kept.
        o->GetTransform().SetLocalPosition({o->GetTransform().LocalPosition().x, o->GetTransform().LocalPosition().y, p.z});
        o->layer = p.layer;
        AddBox(o, {1, 1}, true);
    }
    Ray ray{{0.2f, 0.1f, -10}, {0, 0, 1}};
    EXPECT_EQ(Names(Physics2D::GetRayIntersectionAll(ray)), "Front,Button,Back") << "within 50 units, nearest first";
    EXPECT_EQ(Names(Physics2D::GetRayIntersectionAll(ray, Physics2D::kPickDistance, PhysicsLayers::GetMask({"UI"}))), "Button");
    RaycastHit2D first = Physics2D::GetRayIntersection(ray);
    ASSERT_TRUE(first);
    EXPECT_EQ(first.collider->GetObject()->name, "Front");
    EXPECT_FLOAT_EQ(first.distance, 10.0f);
    EXPECT_EQ(first.point, Vector2(0.2f, 0.1f));
    EXPECT_FALSE(Physics2D::GetRayIntersection({{3, 0, -10}, {0, 0, 1}})) << "beside every box";
    EXPECT_FALSE(Physics2D::GetRayIntersection({{0, 0, -10}, {1, 0, 0}})) << "parallel to the planes";
    // A slanted ray meets each plane at its own point.
    EXPECT_EQ(Names(Physics2D::GetRayIntersectionAll({{-1, 0, -1}, {1, 0, 1}}, 50)), "Front");
}

TEST(Raycasts, ThreeDimensionalRaysSeeExtrudedShapes) {
    TestWorld w;
    Object* box = MakeObject(w, "Box", {0, 0});
    box->AddComponent<BoxCollider3D>()->SetSize({2, 2, 1});
    Object* ball = MakeObject(w, "Ball", {5, 0});
    ball->AddComponent<SphereCollider3D>()->SetRadius(1);
    struct Case {
        const char* name;
        Ray ray;
        const char* hits;
        float distance;
        Vector3 normal;
    };
    // The box covers x -1 to 1 and z -0.5 to 0.5, so the first ray travels from -10 to -0.5, or
    // 9.5. At z 0.8 a true sphere would be met at x 4.4, but the extruded ball has its face at x
    // 4, giving 9. The diagonal ray goes 2.5 along both x and z to reach the face at z -0.5, a
    // length of 2.5 times the root of 2.
    const Case cases[] = {
        {"screen ray onto the face", {{0.5f, 0.5f, -10}, {0, 0, 1}}, "Box", 9.5f, {0, 0, -1}},
        {"along x through both", {{-5, 0, 0}, {1, 0, 0}}, "Box,Ball", 4.0f, {-1, 0, 0}},
        {"along x above the box's depth", {{-5, 0, 0.8f}, {1, 0, 0}}, "Ball", 9.0f, {-1, 0, 0}},
        {"from inside the box", {{0, 0, 0}, {1, 0, 0}}, "Ball", 4.0f, {-1, 0, 0}},
        {"diagonal into the side", {{-3, 0, -3}, {1, 0, 1}}, "Box", std::sqrt(2.0f) * 2.5f, {0, 0, -1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto all = Physics3D::RaycastAll(c.ray);
        EXPECT_EQ(Names(all), c.hits);
        RaycastHit3D first = Physics3D::Raycast(c.ray);
        ASSERT_TRUE(first);
        EXPECT_NEAR(first.distance, c.distance, 1e-3f);
        EXPECT_NEAR(first.normal.x, c.normal.x, 1e-4f);
        EXPECT_NEAR(first.normal.z, c.normal.z, 1e-4f);
    }
    EXPECT_EQ(Names(Physics2D::RaycastAll({-5, 0}, {1, 0})), "") << "2D rays do not see 3D colliders";
}

}  // namespace
}  // namespace engine::test
