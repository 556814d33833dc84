/*
 * Checks how rigid bodies move, collide and write back to their objects, in the 2D and the 3D
 * physics. A test builds a small scene in its own TestWorld, advances it with FixedSteps at 0.02
 * seconds a step, and compares positions, velocities or recorded contacts with values worked out
 * by hand. Small components act on their body in OnFixedStep or count the contacts they hear.
 * Gravity starts at zero, so a test that needs bodies to fall sets it or applies its own
 * acceleration.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/physics/CapsuleCollider3D.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/Physics3D.h"
#include "engine/physics/PhysicsWorld.h"
#include "tests/engine/physics/PhysicsFixture.h"

namespace engine::test {
namespace {

// The comma expression calls the registration for its effect and then yields true. As a
// namespace-scope constant it is initialised before the tests run.
const bool kRegistered = (RegisterPhysicsTypes(), true);

// Pushes its body down with an acceleration every fixed step, as entities
// apply their own gravity.
class Falling : public Component {
public:
    Vector2 acceleration{0, -10};
    void OnFixedStep() override {
        if (auto* body = GetComponent<Rigidbody3D>()) body->AddForce(Vector3{acceleration.x, acceleration.y, 0}, ForceMode::Acceleration);
    }
};

TEST(Bodies, GravityIsZeroUntilSet) {
    TestWorld w;
    EXPECT_EQ(Physics2D::Gravity(), Vector2(0, 0));
    EXPECT_EQ(Physics3D::Gravity(), Vector3(0, 0, 0));
    Object* o = MakeObject(w, "Floating", {0, 3});
    AddBody(o, BodyType::Dynamic);
    // Fifty steps make one second. With no gravity the body must not move at all, hence the exact
    // comparison.
    FixedSteps(w, 50);
    EXPECT_EQ(o->GetTransform().Position(), Vector3(0, 3, 0));
    // Half of 10 times one second squared is 5, so the body goes from y 3 to about -2. The limit
    // of -1 leaves room for the error of stepwise integration.
    Physics2D::SetGravity({0, -10});
    FixedSteps(w, 50);
    EXPECT_LT(o->GetTransform().Position().y, -1.0f) << "about 5 units in one second";
    EXPECT_EQ(Physics3D::Gravity(), Vector3(0, 0, 0)) << "each physics has its own";
}

TEST(Bodies, AcceleratedBodyLandsOnGroundAndReportsItOnce) {
    TestWorld w;
    ContactJournal j;
    Object* ground = MakeObject(w, "Floor", {0, 0});
    ground->tag = "Ground";
    ground->AddComponent<BoxCollider3D>()->SetSize({20, 1, 1});
    ground->AddComponent<ContactRecorder>(j, "Floor");
    Object* body = MakeObject(w, "Body", {0, 3});
    auto* rb = body->AddComponent<Rigidbody3D>();
    rb->SetFreezeRotation(true);
    body->AddComponent<CapsuleCollider3D>()->SetRadius(0.5f);
    body->AddComponent<ContactRecorder>(j, "Body");
    body->AddComponent<Falling>();
    FixedSteps(w, 150);  // three seconds
    // One line from each recorder. A bounce that broke the contact and made it again would add
    // more lines and fail here.
    ASSERT_EQ(j.lines.size(), 2u) << j.Joined();
    // Both sides hear it in the same step, the first-made collider (Box2D's A) first.
    EXPECT_EQ(j.lines[0].substr(j.lines[0].find(' ')), " Floor hit Body tagged Untagged");
    EXPECT_EQ(j.lines[1].substr(j.lines[1].find(' ')), " Body hit Floor tagged Ground");
    // The text before the first space is the fixed step number. Its value depends on when the body
    // lands, so the checks above cut it off, and here the two are only compared with each other.
    EXPECT_EQ(j.lines[0].substr(0, j.lines[0].find(' ')), j.lines[1].substr(0, j.lines[1].find(' ')));
    // Resting on the floor's top (0.5) with its radius, within Box2D's slop.
    EXPECT_NEAR(body->GetTransform().Position().y, 1.0f, 0.02f);
    EXPECT_NEAR(rb->Velocity().y, 0.0f, 0.05f);
}

// Counts the collision begins and stays it hears.
class StayCounter : public Component, public ContactListener {
public:
    int begins = 0, stays = 0;
    void OnCollisionBegin(const Collision&) override { ++begins; }
    // The name check holds for whatever the box touches, so both floor colliders must sit on
    // objects called "Floor".
    void OnCollisionStay(const Collision& c) override {
        EXPECT_EQ(c.otherObject->name, "Floor");
        ++stays;
    }
};

// A box resting on a floor of two colliders: each pair begins once, then
// stays once in every later step; none stays once the box is lifted away.
TEST(Bodies, ATouchingPairStaysEveryStepAfterItsBeginUntilItParts) {
    TestWorld w;
    Physics2D::SetGravity({0, -10});
    Object* floor = MakeObject(w, "Floor", {0, 0});
    AddBox(floor, {2, 1}, false);
    Object* piece = w.world.CreateChild(*floor, "Piece");
    piece->GetTransform().SetLocalPosition({2, 0, 0});
    // The child is renamed after it is built because StayCounter expects that name from both parts
    // of the floor.
    AddBox(piece, {2, 1}, false)->GetObject()->name = "Floor";
    // The two floor parts are 2 wide, centred at x 0 and 2, and so meet at x 1. The box spans 0.2
    // to 1.8 and lands across the seam, touching both. It starts with its underside at 1.0 and
    // falls 0.5 to the floor's top.
    Object* box = MakeObject(w, "Box", {1, 1.2f});
    auto* rb = AddBody(box, BodyType::Dynamic);
    rb->SetFreezeRotation(true);
    AddBox(box, {1.6f, 0.4f}, false);
    auto* counter = box->AddComponent<StayCounter>();
    FixedSteps(w, 60);
    EXPECT_EQ(counter->begins, 2) << "one per floor collider";
    // The fall takes about 0.32 seconds, or 16 steps. Some 44 steps of rest with two pairs give
    // about 88 stays, so 40 is a loose lower limit.
    EXPECT_GT(counter->stays, 40);
    const int resting = counter->stays;
    FixedSteps(w, 10);
    EXPECT_EQ(counter->stays, resting + 20) << "each of the two floor colliders stays once a step";
    // A kinematic body is not pulled by gravity, so the box stays where the next line puts it.
    rb->SetBodyType(BodyType::Kinematic);
    box->GetTransform().SetPosition({1, 5, 0});
    // These two steps let the pairs end before the count is taken, so the test does not depend on
    // the exact step in which they part.
    FixedSteps(w, 2);
    const int parted = counter->stays;
    FixedSteps(w, 10);
    EXPECT_EQ(counter->stays, parted) << "no stay once apart";
}

// Keeps its body spinning, as a wheel's motor would.
class Spinner : public Component {
public:
    // The speed is set again in each step because friction against floor and walls would slow the
    // ball. At -720 degrees a second it turns 14.4 degrees a step.
    void OnFixedStep() override { GetComponent<Rigidbody2D>()->SetAngularVelocity(-720); }
};

// A body that keeps turning far from the origin keeps its fixtures: its
// contact with the floor begins once, however long it spins.
TEST(Bodies, ASpinningBodyTouchesTheFloorOnce) {
    TestWorld w;
    ContactJournal j;
    Physics2D::SetGravity({0, -10});
    Object* floor = MakeObject(w, "Floor", {40, 0});
    AddBox(floor, {4, 1}, false);
    // The inner faces of the walls are at 39.5 and 40.5, exactly one ball diameter apart. They
    // keep the spinning ball from rolling off the floor.
    for (float x : {39.2f, 40.8f}) AddBox(MakeObject(w, "Wall", {x, 1.5f}), {0.6f, 2}, false);
    Object* ball = MakeObject(w, "Ball", {40, 1});
    AddBody(ball, BodyType::Dynamic);
    ball->AddComponent<CircleCollider2D>()->SetRadius(0.5f);
    ball->AddComponent<Spinner>();
    ball->AddComponent<ContactRecorder>(j, "Ball");
    // Sixty seconds at two turns a second make about 120 turns, enough for an error that grows
    // with the angle to show.
    FixedSteps(w, 3000);
    int floorHits = 0;
    // The comparison adds 1 or 0. Only the floor's lines count, as the ball touches the walls as
    // well.
    for (const std::string& line : j.lines) floorHits += line.find("hit Floor") != std::string::npos;
    EXPECT_EQ(floorHits, 1) << j.Joined();
    EXPECT_LT(ball->GetTransform().EulerAngles().z, 360.0f) << "it turned";
}

TEST(Bodies, ForceModes) {
    struct Case {
        const char* name;
        BodyType type;
        ForceMode mode;
        Vector2 force;
        float mass;
        Vector2 velocityAfterOneStep;
    };
    // An acceleration of 50 over one step of 0.02 seconds gives a speed of 1. With mass 4 taken
    // into account it would be 0.25, so the heavy cases show that mass plays no part in these
    // modes.
    const Case cases[] = {
        {"velocity change, mass ignored", BodyType::Dynamic, ForceMode::VelocityChange, {3, 0}, 4, {3, 0}},
        {"acceleration for one step", BodyType::Dynamic, ForceMode::Acceleration, {50, 0}, 4, {1, 0}},
        {"kinematic takes velocity changes", BodyType::Kinematic, ForceMode::VelocityChange, {0, 2}, 1, {0, 2}},
        {"kinematic ignores accelerations", BodyType::Kinematic, ForceMode::Acceleration, {50, 0}, 1, {0, 0}},
        {"static ignores everything", BodyType::Static, ForceMode::VelocityChange, {3, 0}, 1, {0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TestWorld w;
        Object* o = MakeObject(w, "O", {0, 0});
        auto* rb = AddBody(o, c.type);
        rb->SetMass(c.mass);
        AddBox(o, {1, 1}, false);
        rb->AddForce(c.force, c.mode);
        FixedSteps(w, 1);
        EXPECT_NEAR(rb->Velocity().x, c.velocityAfterOneStep.x, 1e-4f);
        EXPECT_NEAR(rb->Velocity().y, c.velocityAfterOneStep.y, 1e-4f);
        // A second step without a new call must leave the speed alone. If the acceleration were
        // kept, the speed would be 2 by now.
        FixedSteps(w, 1);
        EXPECT_NEAR(rb->Velocity().x, c.velocityAfterOneStep.x, 1e-4f) << "an acceleration lasts one step";
    }
}

TEST(Bodies, KinematicSwitchAndWriteBack) {
    TestWorld w;
    Physics2D::SetGravity({0, -10});
    Object* o = MakeObject(w, "O", {0, 0});
    auto* rb = AddBody(o, BodyType::Dynamic);
    AddBox(o, {1, 1}, false);
    rb->SetKinematic(true);
    EXPECT_TRUE(rb->IsKinematic());
    rb->SetVelocity({1, 0});
    // One unit a second for 50 steps of 0.02 seconds is exactly one unit along x, and gravity must
    // add nothing to y.
    FixedSteps(w, 50);
    EXPECT_NEAR(o->GetTransform().Position().x, 1.0f, 1e-4f) << "kinematic: moved by its velocity only";
    EXPECT_NEAR(o->GetTransform().Position().y, 0.0f, 1e-6f);
    rb->SetKinematic(false);
    EXPECT_EQ(rb->GetBodyType(), BodyType::Dynamic);
    // In 0.2 seconds gravity moves the body by about 0.2, well past the limit below.
    FixedSteps(w, 10);
    EXPECT_LT(o->GetTransform().Position().y, -0.05f) << "dynamic again: gravity pulls";
}

TEST(Bodies, MovingTheTransformTeleportsAndKeepsTheVelocity) {
    TestWorld w;
    Object* o = MakeObject(w, "O", {0, 0});
    auto* rb = AddBody(o, BodyType::Dynamic);
    rb->SetVelocity({0, 1});
    FixedSteps(w, 1);
    // A position written between steps must win over the body's own. The next step starts from y 0
    // and adds 1 * 0.02, giving 0.02. Without the teleport the body would carry on from its old
    // place near x 0.
    o->GetTransform().SetPosition({10, 0, 7});
    FixedSteps(w, 1);
    EXPECT_NEAR(o->GetTransform().Position().x, 10.0f, 1e-5f);
    EXPECT_NEAR(o->GetTransform().Position().y, 0.02f, 1e-5f);
    EXPECT_EQ(o->GetTransform().Position().z, 7.0f) << "z is the object's own";
    EXPECT_NEAR(rb->Velocity().y, 1.0f, 1e-5f);
}

TEST(Bodies, ChildOfABodyMovesWithItAndRotationIsWrittenBack) {
    TestWorld w;
    Object* o = MakeObject(w, "O", {0, 0});
    auto* rb = AddBody(o, BodyType::Kinematic);
    Object* child = w.world.CreateChild(*o, "Child");
    child->GetTransform().SetLocalPosition({1, 0, 0});
    AddBox(child, {0.2f, 0.2f}, false);
    // Ninety degrees a second for one second is a quarter turn, which carries the child from (1,
    // 0) to (0, 1). The child has a collider but no body, so the collider attaches to the parent's
    // body.
    rb->SetAngularVelocity(90);
    FixedSteps(w, 50);
    EXPECT_NEAR(o->GetTransform().EulerAngles().z, 90.0f, 0.01f);
    EXPECT_NEAR(child->GetTransform().Position().x, 0.0f, 1e-4f);
    EXPECT_NEAR(child->GetTransform().Position().y, 1.0f, 1e-4f);
    EXPECT_EQ(rb, child->GetComponent<Collider>()->AttachedRigidbody());
}

TEST(Bodies, BadMassIsRefused) {
    TestWorld w;
    Object* o = MakeObject(w, "O", {0, 0});
    auto* rb = AddBody(o, BodyType::Dynamic);
    rb->SetMass(2);
    // NaN needs a case of its own, since any ordered comparison with it is false and a plain "mass
    // <= 0" check would let it through.
    for (float bad : {0.0f, -1.0f, std::numeric_limits<float>::infinity(), std::nanf("")}) {
        rb->SetMass(bad);
        EXPECT_EQ(rb->Mass(), 2.0f);
    }
    EXPECT_TRUE(w.log.Contains(LogLevel::Warning, "mass"));
    AddBox(o, {1, 1}, false);
    FixedSteps(w, 1);
    float total = 0;
    // Mass() could return a stored number, so the sum is read from Box2D itself. Adding the box
    // must not replace the set mass with one computed from its area.
    for (b2Body* b = PhysicsWorld::Of(w.world).Scene(PhysicsDimension::Two).Box2D().GetBodyList(); b; b = b->GetNext())
        total += b->GetMass();
    EXPECT_NEAR(total, 2.0f, 1e-5f)
        << "the body keeps the mass set, whatever its fixtures weigh";
}

TEST(Bodies, TwoPhysicsNeverTouch) {
    TestWorld w;
    ContactJournal j;
    // Both shapes are triggers centred on the origin and overlap from the start. If the two
    // physics shared a scene, the recorder on Flat could hear of the other.
    Object* flat = MakeObject(w, "Flat", {0, 0});
    AddBody(flat, BodyType::Kinematic);
    AddBox(flat, {1, 1}, true);
    flat->AddComponent<ContactRecorder>(j, "Flat");
    Object* solid = MakeObject(w, "Solid", {0, 0});
    solid->AddComponent<Rigidbody3D>();
    solid->AddComponent<SphereCollider3D>()->SetTrigger(true);
    FixedSteps(w, 2);
    EXPECT_EQ(j.Joined(), "");
}

}  // namespace
}  // namespace engine::test
