// Outlines rewritten before every step (the beam's, a growing blast) are
// rebuilt into their Box2D shapes without touching the heap once warm.

#include <gtest/gtest.h>

#include <array>

#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/PolygonCollider2D.h"
#include "tests/engine/physics/PhysicsFixture.h"
#include "tests/support/AllocationCounter.h"

namespace engine::test {
namespace {

TEST(ShapeRebuild, ReshapedOutlinesAllocateNothingOnceWarm) {
    struct Case {
        const char* name;
        int corners;  // 4: one convex piece; 6: an L cut into triangles
    };
    for (const Case& c : {Case{"convex", 4}, Case{"concave", 6}}) {
        SCOPED_TRACE(c.name);
        TestWorld w;
        Object* beam = MakeObject(w, "Beam", {0, 0});
        AddBody(beam, BodyType::Kinematic);
        auto* outline = beam->AddComponent<PolygonCollider2D>();
        outline->SetTrigger(true);
        auto* blast = MakeObject(w, "Blast", {0, 0})->AddComponent<CircleCollider2D>();
        blast->SetTrigger(true);
        Object* rock = MakeObject(w, "Rock", {0, 0.5f});
        AddBody(rock, BodyType::Dynamic);
        AddBox(rock, {0.2f, 0.2f}, false);
        // Fixed storage outside the lambda, so writing a new outline takes no heap memory of its
        // own.
        std::array<Vector2, 6> points{};
        auto reshape = [&](int step) {
            // Runs from 1.00 to 1.08 and then wraps, so the outline differs from that of the step
            // before, even at the wrap from step 8 to step 9.
            const float s = 1 + 0.01f * static_cast<float>(step % 9);
            if (c.corners == 4)
                points = {Vector2{-s, 0}, {s, 0}, {s * 1.5f, 2 * s}, {-s * 1.5f, 2 * s}, {}, {}};
            else
                points = {Vector2{0, 0}, {2 * s, 0}, {2 * s, s}, {s, s}, {s, 2 * s}, {0, 2 * s}};
            // In the convex case the span stops after four points and leaves out the two zero
            // points that fill up the array.
            outline->SetPoints(std::span<const Vector2>(points.data(), static_cast<size_t>(c.corners)));
            blast->SetRadius(1 + 0.01f * static_cast<float>(step));
        };
        // Steps 0 to 9 go through the nine scales and wrap once, so the largest outline (1.08, at
        // step 8) has been built before the counting starts.
        for (int step = 0; step < 10; ++step) {
            reshape(step);
            FixedSteps(w, 1);
        }
        // Created after the warm-up, so the hundred steps below are counted with their reshaping,
        // and the setup of the scene is not.
        AllocationCounter allocations;
        for (int step = 10; step < 110; ++step) {
            reshape(step);
            FixedSteps(w, 1);
        }
        EXPECT_EQ(allocations.Count(), 0u);
    }
}

}  // namespace
}  // namespace engine::test
