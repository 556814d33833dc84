// Throws, jumps and landings: the hand-over between the mover and the rigid
// body, on the manual clock.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "engine/core/Random.h"
#include "engine/physics/BoxCollider3D.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "tests/game/actors/EntityWorld.h"

namespace morvex::test {
namespace {

// Follows an entity through flight: take-off switches the mover off and makes the body dynamic,
// the throw is queued in forcesToApply, and the ground collider comes on a little later. Landing
// gives control back to the mover and usually stuns. Some tests call GroundCollision directly,
// others let the steps bring the landing about, by a floor, a timer or a fall too deep. Values
// drawn at random are checked by range. The two short helpers only unwrap the entity's handles.
engine::Rigidbody* Body3D(Entity* e) { return e->rigidbody.Get(); }
engine::Collider* Ground(Entity* e) { return e->groundCollider.Get(); }

// An entity standing on the arena's map (gravity -10), in play.
struct PhysicsWorld : EntityWorld {
    Entity* OnMap(const char* name, engine::Vector3 at = {0, 1, 0}) {
        Entity* e = Spawned(name);
        PutOnMap(e, at);
        return e;
    }
    // A solid floor tagged "Ground" whose top is at y = 0.
    void Floor() {
        engine::Object* floor = world.CreateObject("Floor");
        floor->tag = "Ground";
        // The box is 1 high and centred at -0.5, so it spans y from -1 to 0 and x from -20 to 20.
        floor->GetTransform().SetPosition({0, -0.5f, 0});
        floor->AddComponent<engine::Rigidbody3D>()->SetBodyType(engine::BodyType::Static);
        floor->AddComponent<engine::BoxCollider3D>()->SetSize({40, 1, 1});
    }
};

TEST(EntityPhysics, ProjectZeroThrowsNearlyStraightUpWithARandomForceOverTheMass) {
    PhysicsWorld w;
    // Many seeds, since direction and force are drawn. The trace names the seed, so a failing
    // throw can be repeated.
    for (int seed = 1; seed <= 40; ++seed) {
        SCOPED_TRACE(seed);
        engine::Random::Global().Seed(static_cast<uint32_t>(seed));
        Entity* e = w.OnMap("Thrown");
        // A mass other than 1 shows the division: a force of 2 to 2.5 over a mass of 2 gives a
        // speed of 1 to 1.25.
        Body3D(e)->SetMass(2);
        e->Project(0);
        const engine::Vector3 v = e->forcesToApply;
        // Measured from the vertical, hence x before y: straight up is 0 degrees, and both sides
        // count alike.
        const float angle = glm::degrees(std::atan2(std::abs(v.x), v.y));
        EXPECT_LE(angle, 15.001f);
        EXPECT_GE(glm::length(v), 2.f / 2 - 1e-4f);
        EXPECT_LE(glm::length(v), 2.5f / 2 + 1e-4f);
        // The hand-over is complete as soon as Project returns: body dynamic, mover off, ground
        // collider off. None of it waits for a step.
        EXPECT_FALSE(Body3D(e)->IsKinematic());
        EXPECT_TRUE(e->isInAir && e->useGravity);
        EXPECT_FALSE(e->mover->IsEnabled());
        EXPECT_FALSE(Ground(e)->IsEnabled()) << "off at take-off";
        EXPECT_TRUE(e->animator()->GetCurrentStateInfo(0).IsName("Fall"));
    }
}

TEST(EntityPhysics, AJumpAimsTheWayTheEntityFacesScaledByItsSize) {
    struct Case {
        const char* name;
        float scale;
        // What the throw is divided by. It does not follow the scale in proportion: 2 gives 1.2
        // and 0.5 gives 0.95.
        float divisor;
    };
    constexpr Case kCases[] = {{"scale 1", 1, 1}, {"scale 2", 2, 1.2f}, {"scale 0.5", 0.5f, 0.95f}};
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        PhysicsWorld w;
        Entity* e = w.OnMap("Jumper", {1, 0, 0});
        e->SetScale(c.scale);
        // Facing left turns the distance of 3 into a target at x = 1 - 3 = -2, the point used for
        // the expected speed.
        e->FaceLeft();
        ASSERT_TRUE(e->IsFacingLeft());
        e->Jump(3);
        // The flight time grows with the distance and shrinks with the mover's speed: at speed 1,
        // three units take 0.45 s.
        const float t = 3 * 0.15f / e->mover->UnscaledSpeed();
        const engine::Vector3 expected = e->calculateBestThrowSpeed({1, 0, 0}, {-2, 0, 0}, t) / c.divisor;
        EXPECT_NEAR(e->forcesToApply.x, expected.x, 1e-4f);
        EXPECT_NEAR(e->forcesToApply.y, expected.y, 1e-4f);
        // Undoes the division by size and multiplies by the time, which must give back the full
        // distance with its sign.
        EXPECT_NEAR(e->forcesToApply.x * t * c.divisor, -3, 1e-4f) << "three units to the left";
        EXPECT_TRUE(e->isInAir);
    }
}

TEST(EntityPhysics, ThrowsWithoutDistanceOrTimeStayFinite) {
    PhysicsWorld w;
    Entity* e = w.OnMap("Still");
    const engine::Vector3 up = e->calculateBestThrowSpeed({0, 0, 0}, {0, 2, 0}, 0.5f);
    EXPECT_EQ(up.x, 0);
    EXPECT_EQ(up.z, 0);
    // 2 / 0.5 = 4 to climb the height, plus 2.5 to make up for gravity over the flight, so 6.5.
    EXPECT_FLOAT_EQ(up.y, 2 / 0.5f + 10 * 0.5f * 0.5f) << "only the vertical part";
    // A time of 0 would divide by zero, so the answer is no speed at all.
    EXPECT_EQ(e->calculateBestThrowSpeed({0, 0, 0}, {1, 1, 0}, 0), engine::Vector3(0, 0, 0));

    e->Jump(0);
    EXPECT_EQ(e->forcesToApply, engine::Vector3(0, 0, 0)) << "no distance, no flight";
    EXPECT_FALSE(e->isInAir);
    // Here the distance is fine but the flight time would divide by a speed of 0. The jump must
    // give up before the hand-over, so the mover is still on at the end.
    e->mover->baseSpeed = 0;
    e->Jump(3);
    EXPECT_EQ(e->forcesToApply, engine::Vector3(0, 0, 0)) << "a mover at speed 0 has no flight time";
    EXPECT_TRUE(e->mover->IsEnabled());
}

TEST(EntityPhysics, TheGroundColliderWaitsATenthOfASecondAndTheFallLandsAsAStun) {
    PhysicsWorld w;
    w.Floor();
    // Low enough to be back on the floor soon after the collider wakes.
    Entity* e = w.OnMap("Faller", {0, 0.3f, 0});
    e->Project(2);
    w.Step(6);  // 0.09 s
    EXPECT_FALSE(Ground(e)->IsEnabled());
    EXPECT_TRUE(e->isInAir);
    // Nine steps in all, about 0.14 s. The collider is now on and solid, no longer a trigger, so
    // the floor can stop the fall.
    w.Step(3);  // past 0.1 s
    EXPECT_TRUE(Ground(e)->IsEnabled());
    EXPECT_FALSE(Ground(e)->IsTrigger());
    // Read on the landing frame: how long the stun lasts is drawn, so a fixed
    // wait could outlast it.
    for (int frame = 0; e->isInAir && frame < 2 * 64; ++frame) w.Step();
    // The loop also ends after 128 steps, which is 2 s, so this tells a landing from a timeout.
    EXPECT_FALSE(e->isInAir) << "it fell on the floor within 2 s";
    EXPECT_TRUE(Body3D(e)->IsKinematic());
    EXPECT_FALSE(Ground(e)->IsEnabled());
    EXPECT_TRUE(Ground(e)->IsTrigger());
    EXPECT_TRUE(e->mover->IsEnabled());
    EXPECT_TRUE(e->IsStun());
}

TEST(EntityPhysics, LandingStunsByWhatTheEntityWasDoing) {
    struct Case {
        const char* name;
        bool stunned, attacking;
        float minStun, maxStun;  // stunningDuration (2.5, 3.5) × the factor; 0 for no stun
    };
    constexpr Case kCases[] = {
        {"half a stun", false, false, 1.25f, 1.75f},
        {"already stunned: a whole one", true, false, 2.5f, 3.5f},
        {"attacking: none", false, true, 0, 0},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        PhysicsWorld w;
        Entity* e = w.OnMap("Lander");
        e->Project(2);
        // Set after the throw, so that the entity is in this condition when it lands.
        if (c.stunned) e->CurrentState().Add(Entity::Property::stun);
        e->isAttacking = c.attacking;
        // Called directly, without a floor or a fall, so the stun is read before any of it has run
        // down.
        e->GroundCollision();
        EXPECT_FALSE(e->isInAir);
        EXPECT_TRUE(e->wasInAir);
        EXPECT_EQ(Body3D(e)->Velocity(), engine::Vector2(0, 0));
        EXPECT_TRUE(e->mover->IsEnabled());
        // Half a stun is 2.5 × 0.5 = 1.25 to 3.5 × 0.5 = 1.75. For the attacker both bounds are 0,
        // so the time must be exactly 0.
        EXPECT_GE(e->stunRemainingTime, c.minStun);
        EXPECT_LE(e->stunRemainingTime, c.maxStun);
        // An entity already stunned stays so, and of the others only the attacker gets off.
        EXPECT_EQ(e->IsStun(), c.stunned || !c.attacking);
    }
}

TEST(EntityPhysics, ADeadEntityCrashesAndKeepsItsMoverOff) {
    PhysicsWorld w;
    Entity* e = w.OnMap("Corpse");
    e->Project(2);
    e->Die(true);
    EXPECT_TRUE(e->useGravity) << "a death in the air falls";
    e->GroundCollision();
    EXPECT_TRUE(e->animator()->GetCurrentStateInfo(0).IsName("Crash"));
    // The difference to a living entity's landing: the flight ends, but the mover does not take
    // over a corpse.
    EXPECT_FALSE(e->mover->IsEnabled());
    EXPECT_FALSE(e->isInAir);
}

TEST(EntityPhysics, FreeMovementLandsAfterHalfASecondAndAFallTooLowKills) {
    PhysicsWorld w;
    Entity* free = w.OnMap("Free", {0, 5, 0});
    free->mover->SetFreeMovement(true);
    free->Project(1);
    // With free movement a timer of 0.5 s ends the flight: 0.45 s is before it, 0.55 s after.
    // There is no floor in this world, so nothing else could have landed it.
    w.StepSeconds(0.45);
    EXPECT_TRUE(free->isInAir);
    w.StepSeconds(0.1);
    EXPECT_FALSE(free->isInAir) << "landed without touching the ground";
    EXPECT_TRUE(free->IsStun());

    Entity* low = w.OnMap("Low", {3, 0, 0});
    low->Project(1);
    // Moved down after take-off. The entity placed at the same height below without a throw
    // survives, so it takes both the depth and the flight to kill.
    low->GetTransform().SetPosition({3, -2.5f, 0});
    w.Step();
    EXPECT_TRUE(low->IsDead());
    Entity* standing = w.OnMap("Standing", {6, -2.5f, 0});
    w.Step();
    EXPECT_FALSE(standing->IsDead()) << "only in the air";
}

TEST(EntityPhysics, WithoutHandlePhysicsOnlyTheForceQueueActs) {
    PhysicsWorld w;
    Entity* e = w.OnMap("Scripted");
    e->handlePhysics = false;
    // The flag takes effect in Reset, which now leaves the body dynamic and the ground collider
    // solid.
    e->Reset();
    EXPECT_FALSE(Body3D(e)->IsKinematic()) << "its own dynamic body";
    EXPECT_TRUE(Ground(e)->IsEnabled());
    EXPECT_FALSE(Ground(e)->IsTrigger());
    // Made kinematic by hand, so that a call that still took charge of the body would be noticed.
    Body3D(e)->SetKinematic(true);
    e->PreparePhysics();
    e->ProjectWith(2, 0, 0);
    EXPECT_TRUE(Body3D(e)->IsKinematic());
    EXPECT_FALSE(e->useGravity);
    EXPECT_EQ(e->forcesToApply, engine::Vector3(0, 0, 0));

    e->VerticalJump(2);
    e->AddForce({1, 0, 0});
    // The two calls add up: 2 upwards from the jump and 1 sideways from the force.
    EXPECT_EQ(e->forcesToApply, engine::Vector3(1, 2, 0));
    // The queue's side effects remain even without physics handling: the mover and the ground
    // collider are switched off.
    EXPECT_FALSE(e->mover->IsEnabled());
    EXPECT_FALSE(Ground(e)->IsEnabled());
    w.Step(4);
    EXPECT_EQ(e->forcesToApply, engine::Vector3(1, 2, 0)) << "no physics step takes them";
    const float mass = Body3D(e)->Mass();
    e->ApplyTimeScaleToPhysics();
    EXPECT_EQ(Body3D(e)->Mass(), mass);
}

TEST(EntityPhysics, TimeScaleOfZeroLeavesTheBodyAlone) {
    PhysicsWorld w;
    Entity* e = w.OnMap("Stopped");
    e->Project(2);
    w.Step(2);
    const float mass = Body3D(e)->Mass();
    const engine::Vector2 v = Body3D(e)->Velocity();
    // A scale of 0 cannot be applied, as the mass is divided by it. The body keeps its values, and
    // the 0.5 below then works from them.
    e->SetTimeScale(0);
    e->ApplyTimeScaleToPhysics();
    EXPECT_EQ(Body3D(e)->Mass(), mass);
    EXPECT_EQ(Body3D(e)->Velocity(), v);
    e->SetTimeScale(0.5f);
    e->ApplyTimeScaleToPhysics();
    // Mass and velocity change in opposite directions: at half time the body is twice as heavy and
    // half as fast.
    EXPECT_FLOAT_EQ(Body3D(e)->Mass(), mass * 2);
    EXPECT_FLOAT_EQ(Body3D(e)->Velocity().y, v.y * 0.5f);
}

TEST(EntityPhysics, FrozenInTheAirItResumesItsFallOnUnfreeze) {
    PhysicsWorld w;
    Entity* e = w.OnMap("Iced", {0, 3, 0});
    e->Project(2);
    w.StepSeconds(0.2);
    e->Freeze(false);
    EXPECT_TRUE(Body3D(e)->IsKinematic());
    // Freezing ends the flight but remembers it in wasInAir, from which the unfreeze knows to
    // start the fall again.
    EXPECT_FALSE(e->isInAir);
    EXPECT_TRUE(e->wasInAir);
    const float y = e->GetTransform().Position().y;
    w.StepSeconds(0.5);
    EXPECT_NEAR(e->GetTransform().Position().y, y, 0.05f) << "held while frozen";
    e->Unfreeze(0);
    EXPECT_TRUE(e->isInAir);
    EXPECT_FALSE(Body3D(e)->IsKinematic());
    w.StepSeconds(0.5);
    // In 0.5 s at gravity 10 a fall from rest covers about 1.25, so 0.2 is a wide margin that
    // still rules out hovering.
    EXPECT_LT(e->GetTransform().Position().y, y - 0.2f) << "falls again";
}

}  // namespace
}  // namespace morvex::test
