// The flying boss's body on the manual clock: its shield and body contacts
// (flashes, the push of the flying player character, the planner's
// "Collision"), its despawn after death, the shield's mirroring and its
// float over the mover's path; and the kick-start of its mover.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "engine/core/Time.h"
#include "engine/physics/CircleCollider2D.h"
#include "game/actors/Impact.h"
#include "game/actors/HitBox.h"
#include "game/actors/Rozide.h"
#include "game/ai/NavMover.h"
#include "game/base/Recyclable.h"
#include "game/core/Sensor.h"
#include "game/player/FlyingSkill.h"
#include "game/player/Player.h"
#include "game/player/PlayerManager.h"
#include "game/presentation/SpecialFX.h"
#include "tests/game/actors/EntityWorld.h"

namespace morvex::test {
namespace {

// Carries its object along a straight line, a step every frame, as a mover does.
struct PathMover : engine::Component {
    // Ten seconds at this speed carry the object 10 units along x and 3 up, the figures the
    // floating test works with.
    engine::Vector3 velocity{1, 0.3f, 0};
    void OnFrame() override {
        engine::Transform& t = GetTransform();
        // Adds to the position found this frame instead of computing it from a start point, so an
        // offset that another component has put on the object is kept.
        t.SetPosition(t.Position() + velocity * static_cast<float>(engine::Time::DeltaTime()));
    }
    static void Describe(engine::TypeBuilder<PathMover>&) {}
};

// The initialisers depend on their order: MakePlayer writes to the roster, and the flying skill
// and body collider are taken from the player it returns. The boss is left out until Boss is
// called, so that a test can change the roster first.
struct RozideWorld : EntityWorld {
    engine::Object* templates = MakeHolder();
    PlayerManager* roster = world.CreateObject("Players")->AddComponent<PlayerManager>();
    Entity* dudoz = MakePlayer();
    FlyingSkill* flying = dudoz->GetObject()->GetComponent<FlyingSkill>();
    engine::Collider2D* dudozBody = Collider(dudoz->GetObject(), "Body");
    Entity* boss = nullptr;
    Rozide* rozide = nullptr;
    Sensor* shieldSensor = nullptr;
    Sensor* bodySensor = nullptr;

    Entity* MakePlayer() {
        Entity* p = Make("Dudoz", false, "Player");
        p->tags = {"Player"};
        p->enemiesTags = {"Enemy"};
        auto* f = p->GetObject()->AddComponent<FlyingSkill>();
        // Sets the numbers the push tests rely on: a speed of 4, lasting 0.25 s, so that a wait of
        // 0.5 s always outlasts it.
        f->repelFactor = 4;
        f->repelDuration = 0.25f;
        p->GetObject()->SetActive(true);
        p->Reset();
        p->Spawn();
        // To the right of the boss at the origin, so a push away from the boss points along +x.
        p->GetTransform().SetPosition({2, 0, 0});
        roster->mainPlayer->entity = p;
        return p;
    }
    engine::Collider2D* Collider(engine::Object* parent, const std::string& name) {
        auto* c = world.CreateChild(*parent, name)->AddComponent<engine::CircleCollider2D>();
        // Collider only makes a shape to hand to Touch and Leave; as a trigger it does not block
        // anything.
        c->SetTrigger(true);
        return c;
    }
    Recyclable* Effect(const std::string& name) {
        engine::Object* o = world.CreateChild(*templates, name);
        auto* pooled = o->AddComponent<Recyclable>();
        pooled->recyclerBinInstancesToPreallocate = 1;
        // No clip is added to these effects, so nothing here hides one when it ends. The shipped
        // effects do hide themselves, which is why the two kinds of test expect different things
        // after the end.
        o->AddComponent<SpecialFX>();
        return pooled;
    }
    // The boss at the origin, its shield holder and sensors, facing right.
    Rozide* Boss() {
        // PathMover is defined in this test, so it is registered under a name before the floating
        // test adds it to the boss.
        engine::RegisterType<PathMover>("RozideTest.PathMover");
        boss = Make("Rozide", false, "Enemy");
        boss->enemiesTags = {"Player"};
        engine::Object* o = boss->GetObject();
        engine::Object* hit = world.CreateChild(*o, "HitBox");
        boss->hitbox = hit->AddComponent<HitBox>();
        boss->hitbox->entity = boss;
        bodySensor = hit->AddComponent<Sensor>();
        engine::Object* holder = world.CreateChild(*o, "ShieldHolder");
        shieldSensor = world.CreateChild(*holder, "Shield")->AddComponent<Sensor>();
        rozide = o->AddComponent<Rozide>();
        rozide->entity = boss;
        rozide->shield = Effect("ShieldFlash");
        rozide->hitbox = Effect("HurtFlash");
        rozide->shieldSensor = shieldSensor;
        rozide->hitboxSensor = bodySensor;
        rozide->shieldParent = holder;
        // Comes after the sensors, effects and shield holder are assigned. When Boss returns, the
        // effects already exist and the player's flying skill has been looked up, so a field set
        // later would miss that.
        o->SetActive(true);
        boss->Reset();
        boss->Spawn();
        return rozide;
    }
    // A collider carrying an impact sent by `sender`.
    engine::Collider2D* Attack(Entity* sender) {
        engine::Object* o = world.CreateObject("Attack");
        auto* c = o->AddComponent<engine::CircleCollider2D>();
        c->SetTrigger(true);
        // The sender decides how the contact counts: the player's attack makes the boss flash, the
        // boss's own is ignored.
        o->AddComponent<Impact>()->sender = sender;
        return c;
    }
    // Fires the sensor's event directly, without any physics overlap. The contact therefore lasts
    // until Leave is called, wherever the objects move meanwhile.
    static void Touch(Sensor* s, engine::Collider2D* c) { s->onTriggerEnter.Invoke(s, c); }
    static void Leave(Sensor* s, engine::Collider2D* c) { s->onTriggerExit.Invoke(s, c); }
    // Being active is not enough: an ended effect can stay active, so the state is checked too. A
    // null effect counts as not shown.
    static bool Shown(SpecialFX* fx) { return fx && fx->GetObject()->ActiveSelf() && fx->currentState != SpecialFX::State::End; }
};

TEST(Rozide, TheFlyingPlayerRunningIntoTheShieldIsPushedAwayAndTheShieldFlashes) {
    RozideWorld w;
    Rozide* r = w.Boss();
    ASSERT_NE(r->shieldFX.Get(), nullptr);
    EXPECT_FALSE(r->shieldFX->GetObject()->ActiveSelf()) << "hidden until a contact";
    EXPECT_EQ(r->playerFlyingSkill.Get(), w.flying);

    RozideWorld::Touch(w.shieldSensor, w.dudozBody);
    EXPECT_EQ(r->shieldImpactCount, 1);
    EXPECT_TRUE(RozideWorld::Shown(r->shieldFX.Get()));
    EXPECT_TRUE(w.flying->IsRepelling());
    // The player at (2, 0, 0) and the boss at the origin give the direction (1, 0, 0); times the
    // repel factor of 4 that is an x speed of 4.
    EXPECT_NEAR(w.flying->currentVelocity.x, 4, 1e-5) << "away from the boss's centre, at the repel factor";
    EXPECT_NEAR(w.flying->currentVelocity.y, 0, 0.5f);

    SCOPED_TRACE("a second contact while the push runs: counted, flashed, not pushed again");
    w.Step(4);
    const engine::Vector3 velocity = w.flying->currentVelocity;
    // Straight above the boss, so a new push would point up. The unchanged speed then proves that
    // the running push was left alone.
    w.dudoz->GetTransform().SetPosition({0, 2, 0});
    RozideWorld::Touch(w.shieldSensor, w.dudozBody);
    EXPECT_EQ(r->shieldImpactCount, 2);
    EXPECT_EQ(w.flying->currentVelocity, velocity);
    const float x = w.dudoz->GetTransform().Position().x;
    w.StepSeconds(0.5);
    // About 0.19 s of the push remain after the four steps; at 4 units a second that is room for
    // some 0.75 units, so 0.5 is a fair minimum.
    EXPECT_GT(w.dudoz->GetTransform().Position().x, x + 0.5f);
    EXPECT_FALSE(w.flying->IsRepelling());

    SCOPED_TRACE("an enemy attack flashes it too; anything else is ignored");
    RozideWorld::Touch(w.shieldSensor, w.Attack(w.dudoz));
    EXPECT_EQ(r->shieldImpactCount, 3);
    RozideWorld::Touch(w.shieldSensor, w.Attack(w.boss));
    // Has neither an impact nor a player behind it, so the count must stay at 3.
    RozideWorld::Touch(w.shieldSensor, w.Collider(w.world.CreateObject("Rock"), "Shape"));
    EXPECT_EQ(r->shieldImpactCount, 3);
}

TEST(Rozide, WithoutAMainPlayerCharacterNothingIsPushed) {
    RozideWorld w;
    // Cleared before Boss is called, so that the lookup made while the boss starts up finds no
    // one.
    w.roster->mainPlayer->entity = nullptr;
    Rozide* r = w.Boss();
    EXPECT_EQ(r->playerFlyingSkill.Get(), nullptr);
    RozideWorld::Touch(w.shieldSensor, w.dudozBody);
    RozideWorld::Touch(w.bodySensor, w.dudozBody);
    // The count, the flash and the planner's key do not depend on the roster; only the push needs
    // the main player's character.
    EXPECT_EQ(r->shieldImpactCount, 1);
    EXPECT_TRUE(RozideWorld::Shown(r->shieldFX.Get()));
    EXPECT_FALSE(w.flying->IsRepelling());
    EXPECT_TRUE(w.boss->CurrentState().HasKey("Collision"));

    SCOPED_TRACE("the character arrives later: the next contact pushes it");
    // The boss is not restarted, so the skill it failed to find earlier has to be looked up again
    // on contact.
    w.roster->mainPlayer->entity = w.dudoz;
    RozideWorld::Touch(w.shieldSensor, w.dudozBody);
    EXPECT_TRUE(w.flying->IsRepelling());
}

// The hurt effect lasts as long as the contact, unlike the shield flash, and the same instance is
// kept for later hits.
TEST(Rozide, APlayerAttackInTheBodyShowsTheHurtEffectUntilItLeaves) {
    RozideWorld w;
    Rozide* r = w.Boss();
    SpecialFX* hurt = r->hitboxFX.Get();
    ASSERT_NE(hurt, nullptr);
    EXPECT_FALSE(hurt->GetObject()->ActiveSelf());

    RozideWorld::Touch(w.bodySensor, w.Attack(w.boss));
    EXPECT_FALSE(hurt->GetObject()->ActiveSelf()) << "a friendly impact shows nothing";

    engine::Collider2D* attack = w.Attack(w.dudoz);
    RozideWorld::Touch(w.bodySensor, attack);
    EXPECT_TRUE(RozideWorld::Shown(hurt));
    EXPECT_EQ(hurt->GetParent(), w.boss->hitbox->GetObject());
    w.StepSeconds(1);
    EXPECT_TRUE(RozideWorld::Shown(hurt)) << "while the attack stays";
    RozideWorld::Leave(w.bodySensor, attack);
    EXPECT_EQ(hurt->currentState, SpecialFX::State::End);
    // Long enough for a return to the pool to show, had one been scheduled. The boss must still
    // hold the same effect after that.
    w.StepSeconds(6);
    EXPECT_TRUE(hurt->GetObject()->ActiveSelf()) << "ended, not returned to the pool";
    EXPECT_EQ(r->hitboxFX.Get(), hurt);
}

TEST(Rozide, ThePlayerTouchingTheBodyIsACollisionForThePlanner) {
    RozideWorld w;
    w.Boss();
    RozideWorld::Touch(w.bodySensor, w.dudozBody);
    // Contains also checks that the value is true, where HasKey below asks only for the key. On
    // leaving, the key is removed and not set to false.
    EXPECT_TRUE(w.boss->CurrentState().Contains("Collision", WorldState::Value{true}));
    EXPECT_TRUE(w.flying->IsRepelling()) << "pushed away as from the shield";
    w.StepSeconds(0.5);
    EXPECT_TRUE(w.boss->CurrentState().HasKey("Collision")) << "while it touches";
    RozideWorld::Leave(w.bodySensor, w.dudozBody);
    EXPECT_FALSE(w.boss->CurrentState().HasKey("Collision"));
}

TEST(Rozide, DespawnsOneSecondAfterItsDeathInThatLifeOnly) {
    RozideWorld w;
    w.Boss();
    // Set far beyond the times checked, so that a despawn at about one second can only come from
    // the boss's own rule.
    w.boss->despawnAfterDelay = 10;
    w.boss->Die(false);
    // 0.9 s and then 1.1 s after the death enclose the one-second mark from both sides.
    w.StepSeconds(0.9);
    EXPECT_TRUE(w.boss->GetObject()->ActiveSelf());
    w.StepSeconds(0.2);
    EXPECT_FALSE(w.boss->GetObject()->ActiveSelf());
    EXPECT_EQ(w.rozide->shieldFX.Get(), nullptr) << "the shield effect went back";

    SCOPED_TRACE("despawned by other means before its second: the next life stays");
    engine::Object* o = w.boss->GetObject();
    // A pooled object starts a new life by being activated, then Reset, then Spawn, the same order
    // as in Boss.
    o->SetActive(true);
    w.boss->Reset();
    w.boss->Spawn();
    w.boss->Die(false);
    w.StepSeconds(0.5);
    w.boss->Despawn(true);
    ASSERT_FALSE(o->ActiveSelf());
    o->SetActive(true);
    w.boss->Reset();
    w.boss->Spawn();
    // The old call was due 0.5 s after this life began, since half of its second had already
    // passed. Waiting 1 s goes well beyond that point.
    w.StepSeconds(1);
    EXPECT_TRUE(o->ActiveSelf()) << "the old life's call does not reach this one";
}

TEST(Rozide, TheShieldMirrorsWithTheFacing) {
    RozideWorld w;
    Rozide* r = w.Boss();
    engine::Transform& holder = r->shieldParent->GetTransform();
    // Three different values make it visible that only the sign of x changes and that y and z keep
    // their size.
    holder.SetLocalScale({1, 2, 3});
    w.boss->FaceLeft();
    w.Step();
    EXPECT_EQ(holder.LocalPosition(), engine::Vector3(-1, -1, 0));
    EXPECT_EQ(holder.LocalScale(), engine::Vector3(-1, 2, 3));
    w.boss->FaceRight();
    w.Step();
    EXPECT_EQ(holder.LocalPosition(), engine::Vector3(0, 0, 0));
    EXPECT_EQ(holder.LocalScale(), engine::Vector3(1, 2, 3));

    SCOPED_TRACE("a contact mirrors at once");
    // No step follows before the check, so the contact itself has to bring the holder up to date
    // with the facing.
    w.boss->FaceLeft();
    RozideWorld::Touch(w.shieldSensor, w.dudozBody);
    EXPECT_EQ(holder.LocalPosition(), engine::Vector3(-1, -1, 0));
}

// Runs ten seconds at two frame rates. An offset that was added each frame without taking the last
// one back would drift away from the path, and would do so differently at 30 and at 60.
TEST(Rozide, FloatsWithinItsAmplitudeOfTheMoversPathAtAnyFrameRate) {
    for (int fps : {30, 60}) {
        SCOPED_TRACE(std::to_string(fps) + " frames per second");
        RozideWorld w;
        Rozide* r = w.Boss();
        r->floatingSpeed = 3;
        auto* path = w.boss->GetObject()->AddComponent<PathMover>();
        // The boss floats only in free movement; the next test leaves this out and expects it to
        // stand still.
        w.boss->mover->SetFreeMovement(true);
        float widest = 0;
        double time = 0;
        for (int frame = 0; frame < fps * 10; ++frame) {
            w.sw.w.Step(1.0 / fps);
            time += 1.0 / fps;
            // Takes the path's own climb off the height, leaving the float alone. After 5 s, for
            // example, the path accounts for 0.3 * 5 = 1.5.
            const float along = w.boss->GetTransform().Position().y - path->velocity.y * static_cast<float>(time);
            widest = std::max(widest, std::abs(along));
        }
        EXPECT_LE(widest, r->floatingAmplitude + 1e-3f);
        // Without a lower bound, a boss that did not float at all would pass the check above.
        EXPECT_GT(widest, r->floatingAmplitude * 0.95f) << "it does float";
        EXPECT_NEAR(w.boss->GetTransform().Position().x, 10, 1e-3) << "along the path";
    }
}

TEST(Rozide, DoesNotFloatOnTheWaypointGraph) {
    RozideWorld w;
    w.Boss();
    w.StepSeconds(2);
    // Compared exactly, without a margin: even a tiny float would fail.
    EXPECT_EQ(w.boss->GetTransform().Position(), engine::Vector3(0, 0, 0));
}

TEST(Rozide, TheShippedBossFlashesThroughItsOwnClipsAndKeepsItsEffects) {
    RozideWorld w;
    // Built from the shipped template and not by Boss, so the world's own boss, rozide and sensor
    // fields stay null and the test uses what it reads from this entity.
    Entity* boss = w.SpawnShipped("entities/monsters/Rozide");
    ASSERT_NE(boss, nullptr);
    auto* r = boss->GetObject()->GetComponent<Rozide>();
    ASSERT_NE(r, nullptr);
    Sensor* shield = r->shieldSensor.Get();
    Sensor* body = r->hitboxSensor.Get();
    ASSERT_TRUE(shield && body);
    EXPECT_EQ(r->playerFlyingSkill.Get(), w.flying);
    SpecialFX* flash = r->shieldFX.Get();
    SpecialFX* hurt = r->hitboxFX.Get();
    ASSERT_TRUE(flash && hurt);

    RozideWorld::Touch(shield, w.dudozBody);
    EXPECT_TRUE(flash->GetObject()->ActiveSelf());
    EXPECT_TRUE(w.flying->IsRepelling());
    // Long enough for the flash to be hidden and for the 0.25 s push to run out.
    w.StepSeconds(0.5);
    EXPECT_FALSE(flash->GetObject()->ActiveSelf()) << "its clip hid it";
    EXPECT_EQ(r->shieldFX.Get(), flash) << "kept for the next contact";

    engine::Collider2D* attack = w.Attack(w.dudoz);
    RozideWorld::Touch(body, attack);
    w.StepSeconds(0.5);
    EXPECT_TRUE(hurt->GetObject()->ActiveSelf()) << "while the attack stays";
    RozideWorld::Leave(body, attack);
    w.StepSeconds(0.3);
    EXPECT_FALSE(hurt->GetObject()->ActiveSelf()) << "its end clip hid it";
    // The same effect has to come back after its end clip hid it, so ending must leave it usable
    // for the next hit.
    RozideWorld::Touch(body, attack);
    EXPECT_TRUE(hurt->GetObject()->ActiveSelf()) << "and it shows again";
}

TEST(KickstartRozide, ResumesTheMoverThreeSecondsAfterItsFirstFrame) {
    EntityWorld w;
    Entity* e = w.Make("Rozide", false);
    e->GetObject()->AddComponent<KickstartRozide>();
    e->GetObject()->SetActive(true);
    // Paused after activation, so that the resume seen later has to come from the component. The
    // checks at 2.9 s and 3.1 s enclose its three seconds.
    e->mover->Pause();
    w.StepSeconds(2.9);
    EXPECT_TRUE(e->mover->paused);
    w.StepSeconds(0.2);
    EXPECT_FALSE(e->mover->paused);
}

}  // namespace
}  // namespace morvex::test
