// The decorative light-beam fan: its mesh's size and the directions of its
// outer columns.

#include <gtest/gtest.h>

#include <cmath>

#include "game/presentation/SimpleLightBeamMesh.h"
#include "tests/game/presentation/FXTestWorld.h"

namespace morvex::test {
namespace {

float DirectionDegrees(engine::Vector3 from, engine::Vector3 to) {
    return std::atan2(to.y - from.y, to.x - from.x) * engine::kRad2Deg;
}

TEST(SimpleLightBeamMeshTest, AFanOfThreeRaysOverSixtyDegrees) {
    FXTestWorld fx;
    engine::Object* o = fx.w.world.CreateObject("Beam");
    o->SetActive(false);
    auto* renderer = o->AddComponent<engine::MeshRenderer>();
    auto* beam = o->AddComponent<SimpleLightBeamMesh>();
    beam->meshRenderer = renderer;
    beam->rays = 3;
    beam->angle = 60;
    beam->baseWidth = 1.5f;
    o->SetActive(true);
    ASSERT_TRUE(beam->mesh);
    EXPECT_EQ(renderer->mesh, beam->mesh);
    EXPECT_EQ(beam->mesh->name, "Lightbeam Mesh");
    EXPECT_EQ(beam->mesh->vertices.size(), 12u);
    EXPECT_EQ(beam->mesh->indices.size(), 18u);
    EXPECT_TRUE(beam->mesh->IsValid());
    const auto& v = beam->mesh->vertices;
    // Column c of ray i runs from vertex 4i + c (base) to 4i + 2 + c (tip).
    EXPECT_NEAR(DirectionDegrees(v[0], v[2]), 120, 1e-3f);
    EXPECT_NEAR(DirectionDegrees(v[4 * 2 + 1], v[4 * 2 + 3]), 60, 1e-3f);
    EXPECT_NEAR(v[0].x, -0.75f, 1e-5f);
    EXPECT_NEAR(v[4 * 2 + 1].x, 0.75f, 1e-5f);
    const std::vector<uint32_t> firstRay(beam->mesh->indices.begin(), beam->mesh->indices.begin() + 6);
    EXPECT_EQ(firstRay, (std::vector<uint32_t>{2, 1, 0, 2, 3, 1}));

    beam->rays = 5;
    fx.Frames();
    EXPECT_EQ(beam->mesh->vertices.size(), 20u);
    const auto before = beam->mesh->vertices;
    beam->maxLength = 4;
    fx.Frames();
    EXPECT_EQ(beam->mesh->vertices.size(), 20u);
    EXPECT_NE(beam->mesh->vertices, before);  // refilled with new lengths
}

}  // namespace
}  // namespace morvex::test
