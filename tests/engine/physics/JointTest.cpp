/*
 * Tests 2D hinges by how far a body stays from its pin while gravity pulls on it. A hinge without
 * a connected body pins its own body to the world; with one, it follows that body. The tests step
 * the world after setting the hinge up, and again after it is disabled, moved or loses its
 * partner.
 */
#include <gtest/gtest.h>

#include "engine/physics/HingeJoint2D.h"
#include "engine/physics/Physics2D.h"
#include "tests/engine/physics/PhysicsFixture.h"

namespace engine::test {
namespace {

// Measures in the x-y plane only; z is dropped.
float DistanceFrom(Object* o, Vector2 p) {
    Vector3 q = o->GetTransform().Position();
    return glm::length(Vector2{q.x, q.y} - p);
}

TEST(HingeJoints, HoldWhileEnabledAndLetGoWhenDisabled) {
    TestWorld w;
    Physics2D::SetGravity({0, -10});
    Object* bob = MakeObject(w, "Bob", {2, 0});
    AddBody(bob, BodyType::Dynamic);
    bob->AddComponent<CircleCollider2D>()->SetRadius(0.2f);
    auto* hinge = bob->AddComponent<HingeJoint2D>();
    hinge->anchor = {-2, 0};  // pinned to the world at the origin
    FixedSteps(w, 30);
    EXPECT_TRUE(hinge->IsConnected());
    EXPECT_NEAR(DistanceFrom(bob, {0, 0}), 2.0f, 0.01f) << "swings on its pin";
    EXPECT_LT(bob->GetTransform().Position().y, -0.5f);

    hinge->SetEnabled(false);
    EXPECT_FALSE(hinge->IsConnected());
    FixedSteps(w, 30);
    EXPECT_GT(DistanceFrom(bob, {0, 0}), 2.5f) << "falls free";

    hinge->anchor = {0, 1};
    // The pin is read while the bob is still where the hinge will take hold. Once enabled, the bob
    // swings on, and the distance to this fixed point must stay at the anchor's length of 1.
    Vector2 pin = hinge->WorldAnchor();  // above the bob, turned with it
    hinge->SetEnabled(true);
    FixedSteps(w, 30);
    EXPECT_TRUE(hinge->IsConnected());
    EXPECT_NEAR(DistanceFrom(bob, pin), 1.0f, 0.01f) << "pinned again where it was";
}

TEST(HingeJoints, ConnectTwoBodiesAndSurviveTheOtherGoing) {
    TestWorld w;
    Physics2D::SetGravity({0, -10});
    Object* post = MakeObject(w, "Post", {0, 0});
    AddBody(post, BodyType::Kinematic);
    Object* arm = MakeObject(w, "Arm", {1, 0});
    AddBody(arm, BodyType::Dynamic);
    AddBox(arm, {0.5f, 0.5f}, false);
    auto* hinge = arm->AddComponent<HingeJoint2D>();
    hinge->connectedBody = post->GetComponent<Rigidbody2D>();
    hinge->anchor = {-1, 0};
    FixedSteps(w, 20);
    EXPECT_NEAR(DistanceFrom(arm, {0, 0}), 1.0f, 0.01f);
    // Two units a second for 25 steps is one unit, so the arm's pin should then be at (1, 0).
    post->GetComponent<Rigidbody2D>()->SetVelocity({2, 0});
    FixedSteps(w, 25);
    EXPECT_NEAR(DistanceFrom(arm, {1, 0}), 1.0f, 0.02f) << "follows the moving post";
    // The hinge still refers to the post here. After the steps it must report itself unconnected.
    w.world.Destroy(post);
    FixedSteps(w, 5);
    EXPECT_FALSE(hinge->IsConnected());
    EXPECT_FALSE(w.log.Contains(LogLevel::Error, ""));
}

TEST(HingeJoints, WithoutABodyItWarnsOnce) {
    TestWorld w;
    Object* o = MakeObject(w, "Loose", {0, 0});
    o->AddComponent<HingeJoint2D>();
    // Three steps give three chances to warn, but the log must hold a single line.
    FixedSteps(w, 3);
    EXPECT_EQ(w.log.Count("no simulated Rigidbody2D"), 1);
}

}  // namespace
}  // namespace engine::test
