// The character's flight and its blink on the manual clock: the stick's
// acceleration, the speed limit, the two drags, pushes and bounces, the
// time-scale gauge, the physics window after contacts, and the blink's
// burst, fast and slow phases and recovery.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/physics/CircleCollider2D.h"
#include "engine/render/ParticleSystem.h"
#include "game/actors/HitBox.h"
#include "game/actors/Impact.h"
#include "game/actors/TimeScaleManager.h"
#include "game/base/Recyclable.h"
#include "game/core/Sensor.h"
#include "game/input/ControllerManager.h"
#include "game/player/FlyingBlinkSkill.h"
#include "game/player/FlyingSkill.h"
#include "game/player/Player.h"
#include "game/player/PlayerManager.h"
#include "game/presentation/GhostTrail.h"
#include "game/presentation/SpecialFX.h"
#include "tests/game/actors/EntityWorld.h"

namespace morvex::test {
namespace {

// Steps a flying entity through fixed frames of 1/64 s and compares its velocity, position and
// physics state with values worked out by hand. FlightWorld builds the flyer with round numbers,
// and its helpers stand in for the stick and the contact sensor, so no input device or real
// overlap is needed. A test sets the flight's state, runs some frames and reads the result. The
// blink tests use the same flyer with a blink skill added, which bursts from the current stick and
// lifts the speed limit until it ends.
constexpr float kDt = 1.0f / 64;

// Stays a plain aggregate so that tests can name just the option they want, as in {.blink = true}.
struct FlightOptions {
    bool player = false;  // the flyer is a registered player's character
    bool blink = false;   // with a blink skill, its effect and particles
};

// The pointers refer to objects that live in the world; owner stays null without the player
// option, and blink, attack, particles and effect stay null without the blink option.
struct FlightWorld : EntityWorld {
    Player* owner = nullptr;
    Entity* flyer = nullptr;
    FlyingSkill* flight = nullptr;
    FlyingBlinkSkill* blink = nullptr;
    TimeScaleManager* timeScale = nullptr;
    Sensor* sensor = nullptr;
    Impact* attack = nullptr;
    engine::ParticleSystem* particles = nullptr;
    Recyclable* effect = nullptr;

    // Configures the components first and activates the object near the end, so they wake with
    // their fields and links already set.
    explicit FlightWorld(FlightOptions options = {}) {
        flyer = Make("Dudoz", false, "Player");
        engine::Object* o = flyer->GetObject();
        flyer->tags = {"Player"};
        flyer->enemiesTags = {"Enemy"};
        o->GetComponent<NavMover>()->freeMovement = true;  // the entity finds its mover when it wakes
        timeScale = o->AddComponent<TimeScaleManager>();
        sensor = world.CreateChild(*o, "FlightSensor")->AddComponent<Sensor>();
        flight = o->AddComponent<FlyingSkill>();
        // In one frame the full stick adds 8 / 64 = 0.125, so without drag the limit of 2 is
        // reached in 16 frames. The drag takes 0.5 / 64 = 0.0078125 per frame, and a push locks
        // the stick for 0.25 s, or 16 frames.
        flight->accelerationMultiplier = 8;
        flight->maxVelocity = 2;
        flight->dragFactor = 0.5f;
        flight->repelFactor = 4;
        flight->bounceFactor = 1;
        flight->repelDuration = 0.25f;
        flight->canUsePhysics = true;
        flight->sensor2D = sensor;
        if (options.player) {
            // The flight finds its player through the roster.
            engine::Object* players = world.CreateObject("Players");
            // Kept inactive while the list and the main player are filled in, so the roster wakes
            // complete, and before the flyer that looks itself up in it.
            players->SetActive(false);
            auto* roster = players->AddComponent<PlayerManager>();
            owner = world.CreateChild(*players, "Owner")->AddComponent<Player>();
            owner->entity = flyer;
            roster->players.emplace_back(owner);
            roster->mainPlayer = owner;
            players->SetActive(true);
            game->AddPlayer(owner);
        }
        // Has to come before the activation below, so that the blink wakes together with the
        // flight it works on.
        if (options.blink) AddBlink();
        o->SetActive(true);
        flyer->Reset();
        flyer->Spawn();
        Step();  // the flight's start fixes its base drag
    }

    void AddBlink() {
        engine::Object* o = flyer->GetObject();
        engine::Object* area = world.CreateChild(*o, "Attack");
        attack = area->AddComponent<Impact>();
        flyer->impact = attack;
        particles = world.CreateChild(*o, "Sparks")->AddComponent<engine::ParticleSystem>();
        particles->playOnAwake = false;  // as authored: nothing shows before the first blink
        engine::Object* templates = world.CreateObject("(templates)");
        // The effect under this inactive parent is only a template and does not show; the blink's
        // own running effect is read from currentFX.
        templates->SetActive(false);
        engine::Object* fx = world.CreateChild(*templates, "BlinkFX");
        effect = fx->AddComponent<Recyclable>();
        effect->recyclerBinInstancesToPreallocate = 1;
        fx->AddComponent<SpecialFX>();
        blink = o->AddComponent<FlyingBlinkSkill>();
        // No cooldown, so a test can blink right after the set-up.
        blink->coolDown = 0;
        blink->maxDuration = 0;
        // 16 frames of fast phase, with a recovery of 32 frames that is counted from the same
        // burst.
        blink->duration = 0.25f;
        blink->recoveryDuration = 0.5f;
        // Four times the flight's limit of 2, so the burst speed can only be seen while the limit
        // is lifted. The impact threshold of 5 lies between a half stick's 4 and a full stick's 8.
        blink->blinkVelocity = 8;
        blink->minVelocityToImpact = 5;
        blink->specialFX = effect;
        blink->particles = particles;
    }

    // The length of the stored velocity, not of the distance moved: the time-scale gauge shortens
    // the movement but leaves this value alone.
    float Speed() const { return glm::length(flight->currentVelocity); }
    engine::Vector3 Position() const { return flyer->GetTransform().Position(); }
    // The stick held at `vector` for `frames` frames, as the controls do.
    void Steer(engine::Vector2 vector, int frames = 1) {
        for (int i = 0; i < frames; ++i) {
            // Sent again before every frame, because the flight accelerates only in frames that
            // received an angle. The angle stays at 90 while the direction comes from the vector.
            flight->SetAimingAngle(90, vector);
            Step();
        }
    }
    // One frame's speed loss from `speed`, the stick at rest.
    float LossFrom(float speed) {
        // Overwrites the current velocity. The speed must exceed one frame's drag, since the
        // flight stops at zero and the loss would then read too small.
        flight->currentVelocity = {speed, 0, 0};
        Step();
        return speed - Speed();
    }
    // A living entity with a hurt area.
    Entity* Other(const std::string& name, bool colliding) {
        Entity* e = Make(name, false, "Enemy");
        engine::Object* hit = world.CreateChild(*e->GetObject(), "HitBox");
        auto* collider = hit->AddComponent<engine::CircleCollider2D>();
        // A trigger reports overlaps without pushing bodies apart, so the area itself does not
        // disturb the flyer's movement.
        collider->SetTrigger(true);
        e->hitbox = hit->AddComponent<HitBox>();
        e->hitbox->entity = e;
        e->hitbox->colliding = colliding;
        e->GetObject()->SetActive(true);
        e->Reset();
        e->Spawn();
        return e;
    }
    engine::Collider2D* HurtArea(Entity* e) { return e->hitbox->GetObject()->GetComponent<engine::Collider2D>(); }
    // Raises the sensor's event directly, so the two entities need not overlap and the test
    // decides in which frame a contact happens.
    void Touch(Entity* e) { sensor->onTriggerEnter.Invoke(sensor, HurtArea(e)); }
    void StayOn(Entity* e) { sensor->onTriggerStay.Invoke(sensor, HurtArea(e)); }
};

// ---------------------------------------------------------------------------
// the stick and the speed limit

TEST(Flight, TheStickAcceleratesUpToItsShareOfTheMaximumSpeed) {
    struct Case {
        const char* name;
        engine::Vector2 stick;
        float cruise;  // MaxVelocity x |stick|
    };
    // The diagonal has length 1, as 0.36 + 0.64 = 1, so it must cruise at the full 2 and not
    // faster than a straight stick.
    const Case cases[] = {{"full stick", {1, 0}, 2}, {"half stick", {0, 0.5f}, 1}, {"diagonal", {0.6f, 0.8f}, 2}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        FlightWorld w;
        w.flight->hasDrag = false;
        // A single frame isolates the acceleration: 8 x 1 / 64 = 0.125 for the full stick and
        // 0.0625 for the half stick.
        w.Steer(c.stick);
        EXPECT_NEAR(w.Speed(), 8 * glm::length(c.stick) * kDt, 1e-5f) << "accelerationMultiplier x stick x frame time";
        // Both the full and the half stick need 16 frames to reach their cruise speed, so 64 more
        // frames also show that the speed then holds.
        w.Steer(c.stick, 64);
        EXPECT_NEAR(w.Speed(), c.cruise, 1e-4f);
        const engine::Vector3 direction = w.flight->currentVelocity / w.Speed();
        EXPECT_NEAR(direction.x, c.stick.x / glm::length(c.stick), 1e-4f);
        EXPECT_NEAR(direction.y, c.stick.y / glm::length(c.stick), 1e-4f);
    }
}

TEST(Flight, NoAccelerationOutsidePlayOrWithoutFreeMovement) {
    FlightWorld w;
    w.flyer->mover->freeMovement = false;
    w.Steer({1, 0}, 4);
    EXPECT_EQ(w.Speed(), 0) << "the mover is on the graph";
    w.flyer->mover->freeMovement = true;
    w.game->SetState(GameState::Pause);
    w.Steer({1, 0}, 4);
    EXPECT_EQ(w.Speed(), 0) << "paused";
    // The same flyer and stick now gain speed, which shows that the zeros above came from the two
    // conditions and not from the set-up.
    w.game->SetState(GameState::Play);
    w.Steer({1, 0});
    EXPECT_GT(w.Speed(), 0);
}

TEST(Flight, AccelerationActsOnlyInFramesWithAnAngle) {
    FlightWorld w;
    w.flight->hasDrag = false;
    w.Steer({1, 0});
    const float speed = w.Speed();
    w.Step(8);
    EXPECT_FLOAT_EQ(w.Speed(), speed) << "no new angle: the velocity only coasts";
    // Nine frames are the steered one plus eight coasting ones: 0.125 / 64 x 9 = 0.0176. The
    // steered frame therefore already moves at its new speed, and the flyer is expected to start
    // at x 0.
    EXPECT_NEAR(w.Position().x, speed * kDt * 9, 1e-5f) << "and moves the entity every frame";
}

// ---------------------------------------------------------------------------
// drag

TEST(Flight, TheStoppingDragTakesTheControllerModelsFactor) {
    struct Case {
        const char* name;
        bool stoppingDrag;
        bool player;
        bool record;  // the player's current model has a record of drag factor 2
        float factor;  // of the stopping drag over the steering drag
    };
    // The multipliers combine as 3 x 2 = 6. Without a record the model counts as 1, and without a
    // player the record is not reached, so 3 remains in both cases.
    const Case cases[] = {
        {"stopping drag 3 on a model of drag factor 2", true, true, true, 6},
        {"no record for the model", true, true, false, 3},
        {"no player", true, false, true, 3},
        {"no stopping drag", false, true, true, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        FlightWorld w({.player = c.player});
        auto* controllers = w.world.CreateObject("Controllers")->AddComponent<ControllerManager>();
        if (c.record) {
            ControllerManager::ControllerToModel record;
            // The record is matched by controller model, so the case that expects 6 needs the
            // player to be on the default model.
            record.controller = controllers->defaultModel;
            record.dragFactor = 2;
            controllers->models = {record};
        }
        w.flight->hasMultipliedStoppingDrag = c.stoppingDrag;
        w.flight->stoppingDragMultiplier = 3;

        // A zero vector adds no speed but still counts as a new angle, which keeps the flight on
        // its base drag.
        w.Steer({0, 0});
        const float steering = w.LossFrom(1);
        EXPECT_NEAR(steering, 0.5f * kDt, 1e-6f) << "the base drag while the stick was just moved";
        // The velocity decays during this wait, which does not matter because LossFrom sets it to
        // 1 again before measuring.
        w.StepSeconds(w.flight->flyingCooldown);
        EXPECT_NEAR(w.LossFrom(1) / steering, c.factor, 1e-3f) << "after flyingCooldown at rest";

        w.Steer({0, 0});
        EXPECT_NEAR(w.LossFrom(1), steering, 1e-6f) << "a new angle restores the base drag";
    }
}

TEST(Flight, AVelocityBelowOneFramesDragBecomesExactlyZero) {
    struct Case {
        const char* name;
        float speed;
        float expected;
    };
    const float loss = 0.5f * kDt;
    // One frame's drag is 0.0078125. Twice that, 0.015625, keeps 0.0078125, while anything below
    // it must stop instead of crossing zero and moving the other way.
    const Case cases[] = {{"half a frame's drag", loss / 2, 0}, {"a hair below", loss * 0.999f, 0}, {"twice", loss * 2, loss}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        FlightWorld w;
        w.flight->currentVelocity = {0, -c.speed, 0};
        w.Step();
        EXPECT_NEAR(w.Speed(), c.expected, 1e-7f);
        // The tolerance above would accept a tiny remainder; this exact comparison demands
        // complete rest.
        if (c.expected == 0) EXPECT_EQ(w.flight->currentVelocity, (engine::Vector3{0, 0, 0}));
    }
}

// ---------------------------------------------------------------------------
// pushes and bounces

TEST(Flight, APushAboveTheLimitIsOnlyDraggedWhileItRunsThenCutAndNeverGainsSpeed) {
    FlightWorld w;
    w.flight->repelFactor = 2 * w.flight->MaxVelocity();
    // The push comes from one unit to the left, so the flyer leaves along +x at 4, twice its
    // limit.
    w.flight->Repel(w.Position() - engine::Vector3{1, 0, 0}, false);
    EXPECT_FLOAT_EQ(w.Speed(), 4);

    float expected = 4;
    // Stops within a frame of the timer's end, so that the frame in which the speed is cut falls
    // outside the exact comparison.
    for (int frame = 1; w.flight->repelTimer > kDt; ++frame) {
        // The stick points along the push, so any acceleration let through would show as a gain of
        // up to 0.125 in the frame. After four frames the drag alone leaves 4 - 4 x 0.0078125 =
        // 3.96875.
        w.Steer({1, 0});
        expected -= 0.5f * kDt;
        ASSERT_NEAR(w.Speed(), expected, 1e-4f) << "frame " << frame << ": only the drag slows it, the stick does nothing";
    }
    w.Steer({0.5f, 0});
    EXPECT_LE(w.Speed(), w.flight->MaxVelocity() + 1e-6f) << "cut to MaxVelocity once the push is over";
    // Drag alone takes 0.5 in 64 frames, from 2 down to 1.5. The half stick's cruise speed is 1,
    // so the flyer stays above it for the whole loop and has no reason to accelerate.
    for (int frame = 0; frame < 64; ++frame) {
        const float before = w.Speed();
        w.Steer({0.5f, 0});
        ASSERT_LE(w.Speed(), before + 1e-6f) << "frame " << frame << ": faster than the half stick allows, it never gains speed";
    }
}

TEST(Flight, ASecondBounceOrPushWithinTheDurationIsIgnored) {
    enum class Kind { Push, Bounce };
    struct Case {
        const char* name;
        Kind first, second;
    };
    const Case cases[] = {{"push then push", Kind::Push, Kind::Push},
                          {"push then bounce", Kind::Push, Kind::Bounce},
                          {"bounce then push", Kind::Bounce, Kind::Push},
                          {"bounce then bounce", Kind::Bounce, Kind::Bounce}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        FlightWorld w;
        // Without drag the velocity after four frames can be compared for exact equality.
        w.flight->hasDrag = false;
        auto hit = [&](Kind kind, engine::Vector3 from) {
            if (kind == Kind::Push)
                w.flight->Repel(from, false);
            else
                w.flight->Bounce(from, false, 2);
        };
        // The first hit comes from below and the later ones from the right, so a second hit that
        // is taken shows up as a negative x.
        hit(c.first, w.Position() + engine::Vector3{0, -1, 0});
        const engine::Vector3 first = w.flight->currentVelocity;
        EXPECT_GT(first.y, 0) << "away from the point";
        // 4 / 64 = 0.0625 s, well inside the 0.25 s; the later wait brings the total to 0.3125 s,
        // past it.
        w.Step(4);
        hit(c.second, w.Position() + engine::Vector3{1, 0, 0});
        EXPECT_EQ(w.flight->currentVelocity, first) << "within repelDuration";
        w.StepSeconds(0.25);
        hit(c.second, w.Position() + engine::Vector3{1, 0, 0});
        // Only the sign of x is checked, because a push replaces the velocity and a bounce adds to
        // it, and both make x negative here.
        EXPECT_LT(w.flight->currentVelocity.x, 0) << "after it: taken";
    }
}

TEST(Flight, APushReplacesTheVelocityABounceAddsToIt) {
    FlightWorld w;
    w.flight->currentVelocity = {0, 1, 0};
    w.flight->Repel(w.Position() + engine::Vector3{2, 0, 0}, true);
    EXPECT_NEAR(w.flight->currentVelocity.x, -4 * 2, 1e-5f) << "repelFactor x repelMultiplier";
    EXPECT_NEAR(w.flight->currentVelocity.y, 0, 1e-5f);

    // A new world, because a bounce right after the push above would fall within its repelDuration
    // and be ignored.
    FlightWorld b;
    b.flight->currentVelocity = {0, 1, 0};
    // The point is 2 to the right and 5 off in depth, yet the result is 1 x 3 = 3. Had the depth
    // counted in the direction, x would be only 3 x 2 / sqrt(29), about 1.1.
    b.flight->Bounce(b.Position() + engine::Vector3{2, 0, 5}, true, 3);
    EXPECT_NEAR(b.flight->currentVelocity.x, -3, 1e-5f) << "bounceFactor x bounceMultiplier, planar";
    EXPECT_NEAR(b.flight->currentVelocity.y, 1, 1e-5f);
    EXPECT_EQ(b.flight->currentVelocity.z, 0);
}

TEST(Flight, APushOrBounceFromTheFlyersOwnCentreChangesNothing) {
    FlightWorld w;
    w.flight->currentVelocity = {1, 0, 0};
    w.flight->Repel(w.Position(), true);
    // This point differs only in depth, so its planar distance is zero as well. The bounce is
    // really tried, since a push without a direction must not start the timer that would block it.
    w.flight->Bounce(w.Position() + engine::Vector3{0, 0, 3}, false, 1);
    EXPECT_EQ(w.flight->currentVelocity, (engine::Vector3{1, 0, 0})) << "no direction, no NaN";
    EXPECT_FALSE(w.flight->IsRepelling()) << "and the stick is not locked";
}

// ---------------------------------------------------------------------------
// the time-scale gauge

TEST(Flight, ASlowedFlyerMovesAtDownToAQuarterOfItsVelocity) {
    struct Case {
        const char* name;
        float fill;
        float k;
        int gauge = 1;  // 0: none, -1: a maximum of 0
    };
    // Without a gauge to read, or one that can hold nothing, the flight is not slowed.
    const Case cases[] = {{"empty gauge", 0, 0.25f}, {"half", 0.5f, 0.625f}, {"full", 1, 1},
                          {"no gauge", 0, 1, 0},     {"maximum 0", 0, 1, -1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        FlightWorld w;
        w.flight->hasDrag = false;
        // Otherwise the gauge could refill during the step and change the factor under test.
        w.timeScale->recoveryIsOn = false;
        w.timeScale->ForceAmount(c.fill * w.timeScale->Max());
        if (c.gauge == 0) w.flight->timeScaleGauge = nullptr;
        if (c.gauge < 0) {
            // With a maximum of 0 the fill would be 0 / 0, so the flight has to treat this gauge
            // as not slowing it.
            w.timeScale->currentMax = 0;
            w.timeScale->ForceAmount(0);
        }
        w.flight->currentVelocity = {2, 0, 0};
        const float x = w.Position().x;
        w.Step();
        EXPECT_NEAR(w.Position().x - x, 2 * kDt * c.k, 1e-6f);
        EXPECT_FLOAT_EQ(w.Speed(), 2) << "the velocity itself is kept";
    }
}

// ---------------------------------------------------------------------------
// contacts and physics

TEST(Flight, OnlyLivingCollidingOthersSwitchPhysicsOn) {
    // Each of the three refused entities breaks one condition only: the dead one collides, the
    // soft one lives but does not collide, and the flyer's own area is alive and colliding. The
    // solid one comes last, because physics stays on once it has been switched on.
    FlightWorld w;
    Entity* dead = w.Other("Dead", true);
    dead->Die(false);
    Entity* soft = w.Other("Soft", false);
    Entity* own = w.flyer;
    // The flyer is built without a hurt area, so it borrows one, which must then name the flyer as
    // its entity to count as its own.
    own->hitbox = w.Other("OwnArea", true)->hitbox;
    own->hitbox->entity = own;
    Entity* solid = w.Other("Solid", true);

    for (Entity* e : {dead, soft, own}) {
        w.Touch(e);
        w.StayOn(e);
        EXPECT_FALSE(w.flight->usePhysics) << e->GetObject()->name;
    }
    w.Touch(solid);
    EXPECT_TRUE(w.flight->usePhysics);
    EXPECT_TRUE(w.flyer->rigidbody->GetBodyType() == engine::BodyType::Dynamic) << "driven by physics";

    FlightWorld off;
    off.flight->canUsePhysics = false;
    off.Touch(off.Other("Solid", true));
    EXPECT_FALSE(off.flight->usePhysics) << "without canUsePhysics";
}

TEST(Flight, PhysicsStaysOnUntilAFractionOfASecondAfterTheLastContact) {
    FlightWorld w;
    Entity* other = w.Other("Solid", true);
    w.Touch(other);
    // 32 frames are 0.5 s, far longer than the window, so physics lasts only because the continued
    // contact renews it.
    for (int frame = 0; frame < 32; ++frame) {
        w.StayOn(other);
        w.Step();
        ASSERT_TRUE(w.flight->usePhysics) << "frame " << frame << " of the contact";
    }
    int frames = 0;
    // The cap makes a window that does not close fail the check below instead of looping forever.
    while (w.flight->usePhysics && frames < 64) {
        w.Step();
        ++frames;
    }
    // 0.15 s is 9.6 frames, and with two frames of tolerance 8 to 11 frames pass.
    EXPECT_NEAR(frames * kDt, FlyingSkill::kPhysicsWindow, 2 * kDt) << "off 0.15 s after the last contact";
    EXPECT_TRUE(w.flyer->rigidbody->IsKinematic()) << "back to kinematic";
    EXPECT_EQ(w.flyer->rigidbody->Velocity(), (engine::Vector2{0, 0})) << "and still";
}

TEST(Flight, AfterThePhysicsWindowTheBodyNoLongerDrifts) {
    FlightWorld w;
    w.flight->hasDrag = false;
    w.flight->currentVelocity = {2, 0, 0};
    w.Touch(w.Other("Solid", true));
    // Long enough for the window to close after the single touch, so the body has been dynamic and
    // is kinematic again.
    w.StepSeconds(0.5);
    ASSERT_FALSE(w.flight->usePhysics);
    // With the flight's own velocity at zero, any further movement could only come from speed left
    // in the rigid body.
    w.flight->currentVelocity = {0, 0, 0};
    const engine::Vector3 at = w.Position();
    w.StepSeconds(0.5);
    EXPECT_NEAR(glm::length(w.Position() - at), 0, 1e-5f) << "the flight stopped, so does the flyer";
}

TEST(Flight, ACollisionWithALivingCollidingEntityBouncesAndSwitchesPhysicsOn) {
    FlightWorld w;
    w.flight->hasDrag = false;
    Entity* other = w.Other("Solid", true);
    // Straight above the flyer, so a bounce away from it points along -y only.
    other->GetTransform().SetPosition(w.Position() + engine::Vector3{0, 1, 0});
    engine::Collision c;
    c.other = w.HurtArea(other);
    c.otherObject = other->GetObject();
    // Hands the flight a collision built by hand through the listener interface, so the test does
    // not depend on the physics step finding one.
    static_cast<engine::ContactListener*>(w.flight)->OnCollisionBegin(c);
    EXPECT_TRUE(w.flight->usePhysics);
    EXPECT_NEAR(w.flight->currentVelocity.y, -1, 1e-5f) << "away from the other, bounceFactor x 1";

    FlightWorld d;
    Entity* dead = d.Other("Dead", true);
    dead->Die(false);
    engine::Collision deadHit;
    deadHit.other = d.HurtArea(dead);
    deadHit.otherObject = dead->GetObject();
    static_cast<engine::ContactListener*>(d.flight)->OnCollisionBegin(deadHit);
    EXPECT_FALSE(d.flight->usePhysics);
    EXPECT_EQ(d.Speed(), 0);
}

// ---------------------------------------------------------------------------
// the blink

TEST(FlyingBlink, FromRestItIsRefused) {
    FlightWorld w({.blink = true});
    EXPECT_FALSE(w.blink->Perform(false));
    EXPECT_FALSE(w.blink->isPerforming());
    // A small speed is enough even with the stick untouched; only complete rest refuses the blink.
    w.flight->currentVelocity = {0.1f, 0, 0};
    EXPECT_TRUE(w.blink->Perform(false));
}

TEST(FlyingBlink, OnlyAFastBlinkHurtsShowsItsEffectAndParticles) {
    struct Case {
        const char* name;
        float stick;  // deflection along +x; the curve is linear
        bool fast;
    };
    // 0.625 x 8 is exactly 5, and a blink at the threshold still counts as slow: it must be faster
    // than minVelocityToImpact to hurt.
    const Case cases[] = {{"slow: 0.5 x 8 = 4", 0.5f, false}, {"at the threshold: 5", 0.625f, false}, {"fast: 8", 1, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        FlightWorld w({.blink = true});
        // One steered frame gives both the speed without which the blink is refused and the
        // deflection that sets the burst. The half stick flies at about 0.06 here, yet bursts at
        // 4.
        w.Steer({c.stick, 0});
        ASSERT_TRUE(w.blink->Perform(false));
        EXPECT_FALSE(w.flight->isVelocityClamped) << "the burst lifts the limit";
        EXPECT_NEAR(w.Speed(), c.stick * 8, 1e-4f);
        w.Step();
        EXPECT_EQ(w.attack->IsEnabled(), c.fast) << "the attack area";
        EXPECT_EQ(w.blink->currentFX.Get() != nullptr, c.fast) << "the effect";
        EXPECT_EQ(w.particles->IsEmitting(), c.fast) << "the particles";
        // Longer than both phases together, so what is checked next is the state the blink leaves
        // after ending by itself.
        w.StepSeconds(1);
        EXPECT_FALSE(w.blink->isPerforming());
        EXPECT_TRUE(w.flight->isVelocityClamped);
        EXPECT_FALSE(w.attack->IsEnabled());
        EXPECT_FALSE(w.particles->IsEmitting());
        EXPECT_EQ(w.blink->currentFX.Get(), nullptr);
    }
}

TEST(FlyingBlink, AFastBlinkRunsItsDurationThenRecoversUntilTheRecoveryEnds) {
    struct Case {
        const char* name;
        float recovery;
        float ends;  // seconds after the burst frame
    };
    // The recovery is counted from the burst, not from the end of the fast phase, so the blink
    // ends at the larger of the two times. A recovery of 0.125 s still waits for the 0.25 s
    // duration.
    const Case cases[] = {{"recovery after the fast phase", 0.5f, 0.5f},
                          {"recovery as long as the duration", 0.25f, 0.25f},
                          {"recovery shorter than the duration", 0.125f, 0.25f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        FlightWorld w({.blink = true});
        w.blink->recoveryDuration = c.recovery;
        w.Steer({1, 0});
        ASSERT_TRUE(w.blink->Perform(false));
        w.Step();  // the burst's frame
        int frames = 0;
        // The cap is over 3 s, so a blink that does not end fails the comparison instead of
        // hanging the test.
        while (w.blink->isPerforming() && frames < 200) {
            w.Step();
            ++frames;
        }
        EXPECT_NEAR(frames * kDt, c.ends, 1.5f * kDt);
    }
}

TEST(FlyingBlink, TheTrailsFadeOutDuringTheRecovery) {
    FlightWorld w({.blink = true});
    auto* trail = w.world.CreateChild(*w.flyer->GetObject(), "Trail")->AddComponent<GhostTrail>();
    // The trail was added after the blink was set up, so the blink is switched off and on to
    // search again.
    w.blink->SetEnabled(false);
    w.blink->SetEnabled(true);  // finds the trail
    EXPECT_EQ(trail->trailTint.a, 0) << "hidden when set up";
    w.Steer({1, 0});
    ASSERT_TRUE(w.blink->Perform(false));
    w.Step();
    EXPECT_EQ(trail->trailTint.a, 1) << "shown in the fast phase";
    // The fast phase plus half of the time left until the recovery ends at 0.5 s. The wide bounds
    // below accept a fade that is not linear.
    w.StepSeconds(0.25 + 0.125);
    EXPECT_GT(trail->trailTint.a, 0.1f);
    EXPECT_LT(trail->trailTint.a, 0.9f) << "fading";
    w.StepSeconds(0.5);
    EXPECT_LT(trail->trailTint.a, 0.05f);
}

TEST(FlyingBlink, ItsEndGivesBackTheLimitTheAttackAreaAndTheEffect) {
    FlightWorld w({.blink = true});
    w.Steer({1, 0});
    ASSERT_TRUE(w.blink->Perform(false));
    w.Step();
    // Kept before the end, which clears currentFX, so that the effect's own state can still be
    // read afterwards.
    SpecialFX* fx = w.blink->currentFX.Get();
    ASSERT_NE(fx, nullptr);
    // Ends the blink in its fast phase, while the limit is lifted and the attack area and effect
    // are in use, so all of them have to be undone here.
    w.blink->End(true);
    EXPECT_TRUE(w.flight->isVelocityClamped);
    EXPECT_FALSE(w.attack->IsEnabled());
    EXPECT_EQ(w.blink->currentFX.Get(), nullptr);
    EXPECT_EQ(fx->currentState, SpecialFX::State::End);
    EXPECT_FALSE(w.blink->blinkRoutine.IsRunning());
    const float speed = w.Speed();
    // Drag and the restored limit may lower the speed in these frames, but a routine still running
    // could raise it.
    w.Step(4);
    EXPECT_LE(w.Speed(), speed) << "the stopped blink leaves nothing running";
}

}  // namespace
}  // namespace morvex::test
