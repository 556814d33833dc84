// The light beam's mesh: rays and strip lengths against obstacles, the grid
// of each strip, triangles, texture coordinates, the fan bend, clashes
// between beams, and the arrays kept from frame to frame.

#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/Math.h"
#include "tests/game/player/LightBeamWorld.h"

namespace morvex::test {
namespace {

using engine::Vector2;
using engine::Vector3;

TEST(LightBeamMesh, RaysAndStripLengths) {
    struct Case {
        const char* name;
        int rays;
        float angle;
        std::vector<std::pair<Vector2, Vector2>> obstacles;  // centre, size
        std::vector<float> lengths;                          // per strip
        int impacts;
        Vector2 firstImpact, firstNormal;
    };
    const float bb = 0.1f, bt = 0.2f;
    const Case cases[] = {
        // Free rays reach MaxDistance and add half the tip border.
        {"all rays free", 3, 0, {}, {2 + bt / 2, 2 + bt / 2, 2 + bt / 2}, 0, {}, {}},
        // Strip 2 runs over x in [1/6, 1/2] of a beam 1 wide centred on 0: a wall at y 1 in front of it only.
        {"one ray cut by an obstacle", 3, 0, {{{0.4f, 1.25f}, {0.2f, 0.5f}}}, {2 + bt / 2, 2 + bt / 2, (1 - bb) + bb + bt / 2}, 1,
         {1.0f / 3, 1}, {0, -1}},
        // A wall just past the ray's start: a strip keeps its two soft borders.
        {"an obstacle at the base", 1, 0, {{{0, 0.15f}, {2, 0.08f}}}, {bb + bt}, 1, {0, 0.11f}, {0, -1}},
        // A single ray leaves at +angle/2: up and to the left, 15 degrees off the axis.
        {"one ray at angle 30", 1, 30, {{{0, 1.5f}, {4, 1}}}, {(1 - bb) / std::cos(15 * engine::kDeg2Rad) + bb + bt / 2}, 1,
         {-std::tan(15 * engine::kDeg2Rad) * (1 - bb), 1}, {0, -1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        LightBeamWorld world;
        for (auto [at, size] : c.obstacles) world.Obstacle(at, size);
        LightBeamMesh* beam = world.Beam("Beam", {0, 0}, 0, [&](LightBeamModel& m) {
            Plain(m);
            m.rays = c.rays;
            m.angle = c.angle;
        });
        world.JournalOf(0).hits = 0;  // the rebuild of the enabling is not counted
        world.Frames();
        ASSERT_EQ(beam->chunkLengths.size(), c.lengths.size());
        for (size_t i = 0; i < c.lengths.size(); ++i) EXPECT_NEAR(beam->chunkLengths[i], c.lengths[i], 1e-4f) << "strip " << i;
        EXPECT_EQ(beam->impactsCount, c.impacts);
        EXPECT_EQ(world.JournalOf(0).hits, c.impacts) << "one onObstructionHit per ray that hit in the frame's rebuild";
        if (c.impacts > 0) {
            EXPECT_NEAR(beam->impactPoints[0].x, c.firstImpact.x, 1e-3f);
            EXPECT_NEAR(beam->impactPoints[0].y, c.firstImpact.y, 1e-3f);
            if (c.firstNormal != Vector2(0)) {
                EXPECT_NEAR(beam->impactNormals[0].x, c.firstNormal.x, 1e-4f);
                EXPECT_NEAR(beam->impactNormals[0].y, c.firstNormal.y, 1e-4f);
            }
            EXPECT_NE(beam->lastCollisionPoint, Vector2(0));
        } else {
            EXPECT_EQ(beam->lastCollisionPoint, Vector2(0));
        }
        float longest = 0;
        for (float l : beam->chunkLengths) {
            EXPECT_GE(l, bb + bt - 1e-6f);
            longest = std::max(longest, l);
        }
        EXPECT_FLOAT_EQ(beam->reachedChunkLength, longest);
        EXPECT_NEAR(beam->tip->GetTransform().LocalPosition().y, 2, 1e-6f) << "the tip stands at the reach";
    }
}

// With 5 columns and 4 rows a strip is 3 x 3 quads: across, a side border
// (0 to ib), the body and the other border; along, the base band (0 to bb),
// the body (to L - bt) and the tip band (to L).
TEST(LightBeamMesh, AStripOfFiveColumnsAndFourRowsIsThreeByThreeQuads) {
    LightBeamWorld world;
    LightBeamMesh* beam = world.Beam("Beam", {0, 0}, 0, Plain);
    world.Frames();
    const float L = 2.1f;
    ASSERT_EQ(beam->vertices.size(), 30u);
    ASSERT_EQ(beam->triangles.size(), 1u * 3 * 4 * 6);
    EXPECT_EQ(beam->currentTriangle, 9 * 6);
    for (size_t k = 54; k < beam->triangles.size(); ++k) EXPECT_EQ(beam->triangles[k], 0u) << "unwritten index " << k;

    // The straight vertices, as delivered to onMeshUpdate (before the side
    // adjustment and the bend): row 2 still has its own heights there.
    const std::vector<Vector3>& s = world.JournalOf(0).straight;
    ASSERT_EQ(s.size(), 30u);
    const float xs[6] = {0, 0.1f, 0.1f, 0.9f, 0.9f, 1};
    const float ys[5][6] = {{0, 0, 0, 0, 0, 0},
                            {0.1f, 0.1f, 0.1f, 0.1f, 0.1f, 0.1f},
                            {0.1f, 0.1f, L / 2, L - 0.2f, 0.1f, 0.1f},
                            {L - 0.2f, L - 0.2f, L - 0.2f, L - 0.2f, L - 0.2f, L - 0.2f},
                            {L, L, L, L, L, L}};
    for (int y = 0; y <= 4; ++y)
        for (int x = 0; x <= 5; ++x) {
            SCOPED_TRACE(testing::Message() << "column " << x << ", row " << y);
            const Vector3 v = s[static_cast<size_t>(beam->VertexIndex(0, x, y))];
            EXPECT_NEAR(v.x, xs[x], 1e-5f);
            EXPECT_NEAR(v.y, ys[y][x], 1e-5f);
        }

    // Delivered: row 2 copies row 1, the outer columns move out by the outer
    // border (not on row 2), and with no fan the bend only centres the beam.
    const std::vector<Vector3>& v = beam->GetMesh()->vertices;
    struct Point {
        int x, y;
        Vector2 at;
    };
    const Point points[] = {
        {0, 0, {-0.55f, 0}}, {2, 2, {-0.4f, 0.1f}}, {0, 2, {-0.5f, 0.1f}}, {5, 4, {0.55f, L}}, {3, 3, {0.4f, L - 0.2f}}};
    for (const Point& p : points) {
        SCOPED_TRACE(testing::Message() << "column " << p.x << ", row " << p.y);
        const Vector3 got = v[static_cast<size_t>(beam->VertexIndex(0, p.x, p.y))];
        EXPECT_NEAR(got.x, p.at.x, 1e-5f);
        EXPECT_NEAR(got.y, p.at.y, 1e-5f);
    }
    // Quads skip column 1, column 3 and row 1 (no width or no height).
    std::vector<int> quads;
    for (int k = 0; k < beam->currentTriangle; k += 6) quads.push_back(static_cast<int>(beam->triangles[static_cast<size_t>(k)]));
    for (int c : quads) {
        EXPECT_NE(c % 6, 1);
        EXPECT_NE(c % 6, 3);
        EXPECT_NE(c / 6, 1);
    }
    EXPECT_EQ(std::vector<uint32_t>(beam->triangles.begin(), beam->triangles.begin() + 6), (std::vector<uint32_t>{0, 6, 1, 1, 6, 7}));
}

TEST(LightBeamMesh, TextureCoordinatesOfChosenVertices) {
    LightBeamWorld world;
    LightBeamMesh* beam = world.Beam("Beam", {0, 0}, 0, Plain);
    beam->uvBorderWidth = 0.05f;
    world.Frames();
    struct Case {
        int x, y;
        Vector2 uv, uv2, uv3;
    };
    // W 1, D 2, u 0.05, outer 0.05: uv2.x = (x + 0.05) / 1.1.
    const Case cases[] = {
        {0, 0, {0, 0}, {0, 0}, {-0.05f, 0}},                              // bordered, column 0
        {4, 1, {0.95f, 0.05f}, {0.95f / 1.1f, 0.5f}, {0.9f, 0.05f}},      // bordered, column columns - 1
        {2, 3, {0.14f, 0.95f}, {0.15f / 1.1f, 0.5f}, {0.1f, 0.95f}},      // the body
        {5, 4, {1, 1.05f}, {1, 1}, {1.05f, 1.05f}},                       // the tip's outer corner
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "column " << c.x << ", row " << c.y);
        const size_t k = static_cast<size_t>(beam->VertexIndex(0, c.x, c.y));
        EXPECT_NEAR(beam->uv[k].x, c.uv.x, 1e-5f);
        EXPECT_NEAR(beam->uv[k].y, c.uv.y, 1e-5f);
        EXPECT_NEAR(beam->uv2[k].x, c.uv2.x, 1e-5f);
        EXPECT_NEAR(beam->uv2[k].y, c.uv2.y, 1e-5f);
        EXPECT_NEAR(beam->uv3[k].x, c.uv3.x, 1e-5f);
        EXPECT_NEAR(beam->uv3[k].y, c.uv3.y, 1e-5f);
        // The mesh carries them in channels 1 to 3.
        const auto& mesh = *beam->GetMesh();
        EXPECT_EQ(Vector2(mesh.uv[1][k]), beam->uv[k]);
        EXPECT_EQ(Vector2(mesh.uv[2][k]), beam->uv2[k]);
        EXPECT_EQ(Vector2(mesh.uv[3][k]), beam->uv3[k]);
        EXPECT_TRUE(mesh.uv[0].empty());
    }
}

// A fan of two rays over 30 degrees: each vertex turns by its place across
// the beam; the collider hears the raw angle.
TEST(LightBeamMesh, TheFanBendsEveryVertex) {
    LightBeamWorld world;
    LightBeamMesh* beam = world.Beam("Beam", {0, 0}, 0, [](LightBeamModel& m) {
        Plain(m);
        m.rays = 2;
        m.angle = 30;
        m.beamSizeFactor = 2;  // Angle and BaseWidth grow; the raw angle goes out
    });
    world.Frames();
    const LightBeamModel& m = *beam->currentModel;
    const float width = m.BaseWidth(), fan = m.Angle();
    const std::vector<Vector3>& straight = world.JournalOf(0).straight;
    // Column 0 of ray 0 lies left of the base (x < 0): it leans the whole +Angle/2.
    const size_t k = static_cast<size_t>(beam->VertexIndex(0, 0, 4));
    const float x = straight[k].x - 0.05f, y = straight[k].y;
    const float theta = (fan / 2 + 90) * engine::kDeg2Rad;
    EXPECT_NEAR(beam->GetMesh()->vertices[k].x, x - width / 2 + y * std::cos(theta), 1e-4f);
    EXPECT_NEAR(beam->GetMesh()->vertices[k].y, y * std::sin(theta), 1e-4f);
    ASSERT_FALSE(world.JournalOf(0).angles.empty());
    EXPECT_FLOAT_EQ(world.JournalOf(0).angles.back(), 30);
}

// Three rays, the middle one cut short: its neighbours stand out of it, so
// their facing sides are bordered, and bordered quads come first.
TEST(LightBeamMesh, BorderedQuadsComeFirst) {
    LightBeamWorld world;
    world.Obstacle({0, 1}, {0.2f, 0.2f});
    LightBeamMesh* beam = world.Beam("Beam", {0, 0}, 0, [](LightBeamModel& m) {
        Plain(m);
        m.rays = 3;
        m.innerBorders = 0.05f;
    });
    world.Frames();
    ASSERT_LT(beam->chunkLengths[1], beam->chunkLengths[0] - 0.2f);
    EXPECT_TRUE(beam->borders[static_cast<size_t>(beam->VertexIndex(0, 5, 2))]) << "ray 0 stands out of ray 1";
    EXPECT_TRUE(beam->borders[static_cast<size_t>(beam->VertexIndex(2, 0, 2))]) << "ray 2 stands out of ray 1";
    EXPECT_FALSE(beam->borders[static_cast<size_t>(beam->VertexIndex(1, 0, 2))]) << "ray 1 is the shorter one";
    bool seenPlain = false;
    for (int t = 0; t < beam->currentTriangle; t += 6) {
        const bool bordered = beam->borders[beam->triangles[static_cast<size_t>(t)]] != 0;
        if (!bordered) seenPlain = true;
        EXPECT_FALSE(bordered && seenPlain) << "a bordered quad after a plain one at " << t;
    }
    EXPECT_EQ(beam->currentTriangle, 3 * 9 * 6);
    // Ray 1's column 0 reaches half a strip under ray 0 (ray 0's side is bordered).
    const float rayWidth = beam->rayWidth;
    const size_t c0 = static_cast<size_t>(beam->VertexIndex(1, 0, 3));
    EXPECT_NEAR(beam->GetMesh()->vertices[c0].x, world.JournalOf(0).straight[c0].x - rayWidth / 2 - 0.5f, 1e-5f);
}

}  // namespace
}  // namespace morvex::test

namespace morvex::test {
namespace {

using engine::Vector2;

void Reach(LightBeamModel& m) {
    m.rays = 1;
    m.baseWidth = 0.2f;
    m.maxDistance = 5;
}

// Two beams: where the first one's ray is cut by the second.
TEST(LightBeamMesh, ClashBetweenTwoBeams) {
    struct Case {
        const char* name;
        Vector2 at2;
        float heading2;
        bool secondCanBeIntersected;
        bool clash;
        Vector2 point;
    };
    // The first beam stands at the origin pointing up (+y).
    const Case cases[] = {
        // Crossing at a right angle: the true intersection.
        {"crossing", {2, 2}, 90, true, true, {0, 2}},
        // Nearly facing (5 degrees off): the lines meet near the first
        // beam's base (0, 0.71), but the clash is placed between the two
        // beams, at the midpoint of the two base projections.
        {"facing, 5 degrees off", {0.2f, 3}, 175, true, true, {-0.0310f, 1.5027f}},
        // 10 degrees off: that point is blended a sixth of the way toward the
        // true intersection (0, 0.73), ((180 - 170) - 15 / 2) / 15.
        {"facing, 10 degrees off", {0.4f, 3}, 170, true, true, {-0.0521f, 1.3811f}},
        {"a beam that cannot be intersected", {2, 2}, 90, false, false, {0, 0}},
        // Parallel beams side by side never meet.
        {"parallel, far apart", {3, 0}, 0, true, false, {0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        LightBeamWorld world;
        LightBeamMesh* first = world.Beam("First", {0, 0}, 0, Reach);
        LightBeamMesh* second = world.Beam("Second", c.at2, c.heading2, Reach);
        second->canBeIntersected = c.secondCanBeIntersected;
        ASSERT_EQ(LightBeamMesh::ActiveMeshes().size(), 2u);
        world.Frames();
        EXPECT_EQ(first->intersectingMesh.Get(), c.clash ? second : nullptr);
        EXPECT_EQ(first->impactsCount, c.clash ? 1 : 0);
        if (!c.clash) continue;
        EXPECT_NEAR(first->intersectionPoint.x, c.point.x, 2e-3f);
        EXPECT_NEAR(first->intersectionPoint.y, c.point.y, 2e-3f);
        EXPECT_NEAR(first->impactPoints[0].x, first->intersectionPoint.x, 1e-5f);
        const float d = glm::length(first->intersectionPoint);
        EXPECT_NEAR(first->chunkLengths[0], std::max(d, first->currentModel->borderBottom) + first->currentModel->borderTop / 2, 1e-4f)
            << "the strip ends at the clash";
        // Held still, the clash point stays where it was (it is smoothed with the last one).
        const Vector2 before = first->intersectionPoint;
        world.Frames(3);
        EXPECT_NEAR(glm::length(first->intersectionPoint - before), 0, 1e-3f);
    }
}

TEST(LightBeamMesh, AMeshWithClashesOffNeverClashes) {
    LightBeamWorld world;
    LightBeamMesh* first = world.Beam("First", {0, 0}, 0, Reach);
    first->canBeIntersected = false;
    world.Beam("Second", {2, 2}, 90, Reach);
    world.Frames();
    EXPECT_EQ(first->intersectingMesh.Get(), nullptr);
    EXPECT_EQ(first->impactsCount, 0);
    EXPECT_NEAR(first->chunkLengths[0], 5 + first->currentModel->borderTop / 2, 1e-4f);
}

TEST(LightBeamMesh, ActiveMeshesFollowEnablingAndTheStatics) {
    {
        LightBeamWorld world;
        LightBeamMesh* a = world.Beam("A", {0, 0}, 0, Reach);
        LightBeamMesh* b = world.Beam("B", {1, 0}, 0, Reach);
        a->SetEnabled(false);
        a->SetEnabled(true);
        ASSERT_EQ(LightBeamMesh::ActiveMeshes().size(), 2u);
        EXPECT_EQ(LightBeamMesh::ActiveMeshes()[0].Get(), b) << "enabling order";
        EXPECT_EQ(LightBeamMesh::ActiveMeshes()[1].Get(), a);
        b->GetObject()->SetActive(false);
        ASSERT_EQ(LightBeamMesh::ActiveMeshes().size(), 1u);
        a->GetObject()->SetActive(false);
    }
    engine::test::ResetAllStatics();
    EXPECT_TRUE(LightBeamMesh::ActiveMeshes().empty());
}

// The arrays live from frame to frame; only a new ray count rebuilds them.
TEST(LightBeamMesh, ArraysAreReallocatedOnlyWhenTheRayCountChanges) {
    LightBeamWorld world;
    LightBeamMesh* beam = world.Beam("Beam", {0, 0}, 0, Plain);
    world.Frames();
    const int generated = world.JournalOf(0).generated;
    EXPECT_EQ(generated, 1);
    const auto* vertices = beam->vertices.data();
    const auto* meshVertices = beam->GetMesh()->vertices.data();
    beam->currentModel->maxDistance = 3;
    beam->currentModel->baseWidth = 2;
    world.Frames(3);
    EXPECT_EQ(world.JournalOf(0).generated, generated);
    EXPECT_EQ(beam->vertices.data(), vertices);
    EXPECT_EQ(beam->GetMesh()->vertices.data(), meshVertices);
    EXPECT_EQ(world.JournalOf(0).willRender, 4);
    beam->currentModel->rays = 4;
    world.Frames();
    EXPECT_EQ(world.JournalOf(0).generated, generated + 1);
    EXPECT_EQ(beam->vertices.size(), 4u * 30);
    EXPECT_EQ(beam->chunkLengths.size(), 4u);
    EXPECT_EQ(beam->GetMesh()->indices.size(), 4u * 3 * 4 * 6);
    EXPECT_TRUE(beam->GetMesh()->IsValid());
    EXPECT_EQ(beam->GetMesh()->name, "Lightbeam Mesh");
    EXPECT_EQ(beam->meshRenderer->mesh, beam->GetMesh());
}

}  // namespace
}  // namespace morvex::test
