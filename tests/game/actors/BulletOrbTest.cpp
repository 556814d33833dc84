// Bullets: the wait for a launcher and the flight to the main player, the
// repel, their time (freeze and time-scale gauge), selection, hits on their
// target, death, the lack of a main player and the shipped templates.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/content/Resources.h"
#include "engine/core/Time.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/SpriteRenderer.h"
#include "game/actors/Body.h"
#include "game/actors/BulletOrb.h"
#include "game/actors/DarknessManager.h"
#include "game/actors/HitBox.h"
#include "game/actors/Impact.h"
#include "game/actors/Orb.h"
#include "game/actors/OrbTrajectory.h"
#include "game/actors/TimeScaleManager.h"
#include "game/ai/NavMover.h"
#include "game/base/Recycler.h"
#include "game/core/RecyclableEntity.h"
#include "game/core/Sensor.h"
#include "game/player/Player.h"
#include "game/player/PlayerManager.h"
#include "game/presentation/SpecialFX.h"
#include "tests/game/actors/BulletTemplate.h"
#include "tests/game/actors/EntityWorld.h"

namespace morvex::test {
namespace {

// Bullets are tried here by cloning a template through the Recycler, firing or leaving the clone
// alone, and stepping the game clock until the expected state shows. A fixture builds the main
// player, a shooter and the template, and the first spawn fixes which template the later ones use.
// Changes to the template therefore come before the first spawn, while changes to one bullet come
// after it. Table-driven tests build a fresh world per row, so that no clock, pool or roster state
// leaks from one row into the next. The last test swaps the built template for the shipped ones.
enum class Flight { Simple, Circular };

// Members are initialised in the order of their declaration, so `roster` has to stay above
// `dudoz`, whose initialiser dereferences it.
struct BulletWorld : EntityWorld {
    engine::Object* holder = MakeHolder();
    PlayerManager* roster = world.CreateObject("Players")->AddComponent<PlayerManager>();
    Entity* dudoz = MakeMainPlayer(*roster, {"Enemy"}, engine::Vector3{3, 0, 0});
    Entity* shooter = Spawned("Shooter");

    // A bullet template: darkness and time-scale gauges, a body on a sprite,
    // a pickup sensor, the bullet, its orb (on the entity's object, so that
    // the whole bullet flies) and the orb's impact on a child.
    RecyclableEntity* Template(Flight flight = Flight::Circular) {
        BulletOrb* bullet = MakeBulletTemplate(*this, holder);
        engine::Object* o = bullet->GetObject();
        bullet->secondaryColor = {0.2f, 0, 0.3f, 1};
        bullet->orb->sprites.emplace_back(world.CreateChild(*o, "Head")->AddComponent<engine::SpriteRenderer>());
        if (flight == Flight::Circular) {
            o->AddComponent<OrbCircularTrajectory>();
        } else {
            auto* t = o->AddComponent<OrbSimpleTrajectory>();
            // The position curve runs from 0 to 1 in a straight line, and the first test depends
            // on that when it expects half the distance to be covered at half the duration. The
            // velocity curve stays at 0 and the aiming curve at 1.
            t->linearPositionCurve = engine::AnimationCurve::Linear(0, 0, 1, 1);
            t->velocityCurve = engine::AnimationCurve::Linear(0, 0, 1, 0);
            t->aimingCurve = engine::AnimationCurve::Linear(0, 1, 1, 1);
        }
        return o->GetComponent<RecyclableEntity>();
    }

    // `flight` counts on the first call, when the template is built. Once `prefab` is set, by an
    // earlier spawn or by the test itself, the argument is ignored. The result is null when the
    // Recycler hands out no object, and `Fired` uses it unchecked.
    BulletOrb* Spawn(Flight flight = Flight::Circular) {
        if (!prefab) prefab = Template(flight);
        engine::Object* o = Recycler::Spawn(prefab, {0, 0, 0});
        return o ? o->GetComponent<BulletOrb>() : nullptr;
    }

    // Fired by the shooter, as a launching skill does it.
    BulletOrb* Fired(engine::Vector3 at) {
        // The launch follows in the same frame as the spawn, before any step, so the bullet's own
        // wait for a launcher cannot send it to the main player. The orb gets a fixed point and a
        // null target, which leaves `orb->target` empty until something else, such as a repel,
        // sets it.
        BulletOrb* b = Spawn();
        b->orb->impact->sender = shooter;
        b->SetSender(shooter);
        b->orb->GetToTarget(at, nullptr, 0, {0, 1, 0}, 0);
        return b;
    }

    // The box stands on an object of its own, not on a child of `e`, so it stays at `at` even if
    // the entity moves. Both links are set, from the box to its entity and back, and the entity's
    // previous `hitbox` link is replaced.
    HitBox* HitBoxOf(Entity* e, engine::Vector3 at) {
        engine::Object* o = world.CreateObject("HitBox");
        o->tag = HitBox::tagName;
        o->GetTransform().SetPosition(at);
        o->AddComponent<engine::BoxCollider2D>()->SetTrigger(true);
        auto* h = o->AddComponent<HitBox>();
        h->entity = e;
        e->hitbox = h;
        return h;
    }

    // Clears the link from the player to its entity and leaves both in the world, so tests can
    // still read `bonusCount` from the player and compare pointers with `dudoz`.
    void NoMainPlayerEntity() { roster->mainPlayer->entity = nullptr; }

    RecyclableEntity* prefab = nullptr;
};

bool Dead(BulletOrb* b) { return b->entity->IsDead(); }

// The three rows separate having a target from aiming at the player: a skill's launch gives a
// target point, a bullet left alone gets the player's centre, and without a main player entity it
// gets neither.
TEST(BulletOrb, NobodyLaunchingItWithinAHundredthSendsItToTheMainPlayer) {
    struct Case {
        const char* name;
        bool launched;
        bool player;
        bool sentToPlayer;
    };
    const Case cases[] = {
        {"launched by its skill", true, true, false},
        {"left alone", false, true, true},
        {"left alone, no main player entity", false, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        BulletWorld w;
        if (!c.player) w.NoMainPlayerEntity();
        BulletOrb* b = w.Spawn(Flight::Simple);
        ASSERT_NE(b, nullptr);
        Orb* orb = b->orb.Get();
        if (c.launched) orb->GetToTarget(engine::Vector3(-4, 0, 0), nullptr, 0, {0, 1, 0}, 0);
        EXPECT_TRUE(b->entity->mover->IsEnabled());
        // Taken before the step, so that the time spent waiting for a launcher counts towards the
        // half duration measured below.
        const double start = engine::Time::GameTime();
        // A single step outlasts the hundredth of a second that the bullet waits.
        w.Step();
        EXPECT_FALSE(b->entity->mover->IsEnabled()) << "the bullet flies as an orb";
        EXPECT_EQ(orb->hasTarget, c.launched || c.sentToPlayer);
        EXPECT_EQ(orb->target.Get() == w.dudoz->centerPoint.Get(), c.sentToPlayer);
        if (!c.sentToPlayer) continue;
        // The orb's own duration: half way at half of it, there at its end.
        const engine::Vector3 aim = w.dudoz->centerPoint->GetTransform().Position();
        while (engine::Time::GameTime() - start < orb->duration / 2) w.Step();
        // The bullet starts at the origin, so `length(aim)` is the whole way and half of it should
        // be left. The tolerance takes in the loop above, which stops at the first frame on or
        // past the half, not exactly on it.
        EXPECT_NEAR(glm::length(orb->GetTransform().Position() - aim), glm::length(aim) / 2, 0.15f);
        w.StepSeconds(orb->duration / 2);
        EXPECT_LT(glm::length(orb->GetTransform().Position() - aim), 0.2f);
    }
}

TEST(BulletOrb, SetSenderGivesItTheSendersColoursTagsAndEnemies) {
    BulletWorld w;
    w.shooter->tags = {"Enemy", "Spitter"};
    w.shooter->enemiesTags = {"Player"};
    w.shooter->mainColor = {0.9f, 0.1f, 0.1f, 1};
    BulletOrb* b = w.Spawn();
    // A copy, not a reference: it has to keep the old tags while `SetSender` works on the entity's
    // own list.
    const std::vector<std::string> before = b->entity->tags;
    b->SetSender(nullptr);
    EXPECT_EQ(b->entity->tags, before) << "null changes nothing";
    b->SetSender(w.shooter);
    const std::vector<std::string>& tags = b->entity->tags;
    // Two tags come from the shooter and one is the bullet's own, hence at least three. The
    // assertion also guards the indexing below.
    ASSERT_GE(tags.size(), 3u);
    EXPECT_EQ(tags[0], "Enemy");
    EXPECT_EQ(tags[1], "Spitter");
    EXPECT_EQ(tags.back(), "Bullet");
    EXPECT_EQ(b->entity->enemiesTags, std::vector<std::string>{"Player"});
    // The sender's main colour goes to `orbColor`, not to the orb's `mainColor`, which is black.
    // The secondary colour is the bullet's own, set in the template to 0.2, 0, 0.3.
    EXPECT_EQ(b->orb->orbColor, w.shooter->mainColor);
    EXPECT_EQ(b->orb->mainColor, engine::Color::Black());
    EXPECT_EQ(b->orb->secondaryColor, b->secondaryColor);
}

// A repel needs a main player entity to act for and a sender other than that entity. Where either
// is lacking, sender, speed, precision, rotation and target must stay as they were.
TEST(BulletOrb, ARepelTurnsItAgainstItsSenderOnlyWhenThereIsSomeoneToSendItFor) {
    struct Case {
        const char* name;
        bool senderIsPlayer;
        bool player;
        bool repelled;
    };
    const Case cases[] = {
        {"fired by the shooter", false, true, true},
        {"already the player's", true, true, false},
        {"no main player entity", false, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        BulletWorld w;
        w.shooter->GetTransform().SetPosition({-5, 0, 0});
        BulletOrb* b = w.Fired({3, 0, 0});
        b->repelToEnemy = true;
        // Replaces the sender on the impact alone, after `SetSender` has already run for the
        // shooter. The row thus shows that the impact's sender decides whether the bullet already
        // belongs to the player.
        if (c.senderIsPlayer) b->orb->impact->sender = w.dudoz;
        if (!c.player) w.NoMainPlayerEntity();
        w.Step(8);
        OrbTrajectory* t = b->orb->trajectory.Get();
        // Rotation and sender are read just before the repel, as the flight of the last eight
        // steps may have turned the bullet.
        const engine::Quaternion rotation = b->GetTransform().Rotation();
        Entity* sender = b->orb->impact->sender.Get();
        b->RepelBullet();
        EXPECT_EQ(b->orb->impact->sender.Get(), c.repelled ? w.dudoz : sender);
        EXPECT_EQ(t->speedFactor, c.repelled ? 1.1f : 1.0f);
        EXPECT_EQ(t->precision > 0.4f, c.repelled);
        EXPECT_EQ(b->GetTransform().Rotation() == rotation, !c.repelled);
        // A bullet that is not repelled still flies to a fixed point, so its target is null and
        // differs from the shooter's centre.
        EXPECT_EQ(b->orb->target.Get() == w.shooter->centerPoint.Get(), c.repelled);
        if (!c.repelled) continue;
        EXPECT_FLOAT_EQ(b->remainingTime, 7) << "its countdown starts again";
        EXPECT_EQ(b->entity->enemiesTags, w.dudoz->enemiesTags);
        EXPECT_TRUE(b->entity->HasTag("Bullet"));
        EXPECT_TRUE(b->entity->HasTag("Player"));
        // Heading back: within 90 degrees behind the way to the shooter.
        const float toShooter = t->GetAngleToTarget();
        const float z = engine::ToEulerDegrees(b->GetTransform().Rotation()).z;
        // Wraps the difference of the two angles into 0 to 360. With the shooter at -170 and the
        // bullet at 170 degrees, -340 + 720 = 380 gives 20. The 720 keeps the dividend positive,
        // because `fmod` takes the sign of its dividend.
        const float behind = std::fmod(toShooter - z + 720.0f, 360.0f);
        EXPECT_GE(behind, -1e-3f);
        EXPECT_LE(behind, 90 + 1e-3f);
    }
}

// One bullet goes through the rows in order, and each row builds on the state left by the one
// before. Freezing outranks the gauge: raising it to 0.9 while frozen leaves the factor at 0.
// Unfreezing gives 1, not that 0.9, and the last row shows that the gauge works again afterwards.
TEST(BulletOrb, ItsTimeFollowsTheGaugeAndStandsStillWhileFrozen) {
    BulletWorld w;
    BulletOrb* b = w.Fired({30, 0, 0});
    Orb* orb = b->orb.Get();
    Entity* e = b->entity.Get();
    TimeScaleManager* gauge = b->timeScale.Get();
    ASSERT_NE(gauge, nullptr);
    struct Step {
        const char* name;
        // A plain function pointer is enough because the lambdas capture nothing; they get the
        // entity and the gauge as arguments.
        void (*act)(Entity* e, TimeScaleManager* gauge);
        float factor;
    };
    const Step steps[] = {
        {"gauge at half", [](Entity*, TimeScaleManager* g) { g->SetAmount(0.5f); }, 0.5f},
        {"gauge at a quarter", [](Entity*, TimeScaleManager* g) { g->SetAmount(0.25f); }, 0.25f},
        {"frozen", [](Entity* en, TimeScaleManager*) { en->Freeze(false); }, 0},
        {"frozen, gauge rising", [](Entity*, TimeScaleManager* g) { g->SetAmount(0.9f); }, 0},
        {"unfrozen", [](Entity* en, TimeScaleManager*) { en->Unfreeze(0); }, 1},
        {"gauge at three quarters", [](Entity*, TimeScaleManager* g) { g->SetAmount(0.75f); }, 0.75f},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.name);
        s.act(e, gauge);
        EXPECT_FLOAT_EQ(orb->generalFactor, s.factor);
        const engine::Vector3 at = orb->GetTransform().Position();
        w.Step(4);
        // Positions are compared exactly: a halted orb must not drift at all, and at a factor of
        // 0.25 four steps must already show some movement.
        EXPECT_EQ(orb->GetTransform().Position() == at, s.factor == 0) << "the circular flight halts only at 0";
        if (s.factor == 0) {
            // Frozen whatever happens, until unfrozen; the life time halts too.
            w.StepSeconds(12);
            EXPECT_TRUE(orb->GetObject()->ActiveSelf());
        }
    }
}

// Emptying the darkness gauge is what selects a bullet. Destroying it pays a bonus of 1 if the
// main player has an entity, yet it dies without one too. Sending it back pays nothing and does
// not raise `onSelected`.
TEST(BulletOrb, SelectingItDestroysItForABonusOrSendsItBack) {
    struct Case {
        const char* name;
        bool repelledWhenSelected;
        bool player;
        int bonus;
        bool dies;
    };
    const Case cases[] = {
        {"destroyed", false, true, 1, true},
        {"sent back", true, true, 0, false},
        {"destroyed, no main player entity", false, false, 0, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        BulletWorld w;
        w.shooter->GetTransform().SetPosition({-5, 0, 0});
        BulletOrb* b = w.Fired({3, 0, 0});
        b->isRepelledWhenSelected = c.repelledWhenSelected;
        b->repelToEnemy = true;
        if (!c.player) w.NoMainPlayerEntity();
        w.Step(4);
        // Frozen first, so that the sent-back row can show that selection lifts the freeze.
        b->entity->Freeze(false);
        int selected = 0;
        b->onSelected.Add(nullptr, "t", [&](Drop*) { ++selected; });
        b->darkness->SetAmount(0);
        EXPECT_EQ(w.roster->mainPlayer->bonusCount, c.bonus);
        EXPECT_EQ(Dead(b), c.dies);
        EXPECT_EQ(selected, c.dies ? 1 : 0);
        if (c.repelledWhenSelected) {
            EXPECT_FALSE(b->entity->IsFrozen()) << "unfrozen at once";
            EXPECT_EQ(b->GetObject()->tag, "Untagged");
            EXPECT_EQ(b->orb->impact->sender.Get(), w.dudoz);
            EXPECT_EQ(b->orb->target.Get(), w.shooter->centerPoint.Get());
            // A bullet sent back lives on, so the checks of its death animation and its return to
            // the pool do not apply.
            continue;
        }
        w.Step();
        EXPECT_TRUE(b->orb->animator->GetCurrentStateInfo(0).IsName("Die")) << "the orb fades with \"Die\"";
        w.StepSeconds(0.2);
        EXPECT_FALSE(b->GetObject()->ActiveSelf()) << "faded back into the pool";
    }
}

// Both entities carry the tag that the shooter's side attacks, and both lose health. What differs
// is whether the entity hit is the one that the orb is aimed at.
TEST(BulletOrb, OnlyAHitOnItsTargetKillsItAHundredthLater) {
    for (bool onTarget : {false, true}) {
        SCOPED_TRACE(onTarget ? "its target" : "a bystander");
        BulletWorld w;
        w.shooter->enemiesTags = {"Player"};
        Entity* bystander = w.Spawned("Bystander", "Player");
        bystander->tags = {"Player"};
        BulletOrb* b = w.Fired({0, 0, 0});
        // Aims again, now at the player's centre instead of the fixed point from `Fired`, since
        // the orb needs a real target for a hit to be compared with.
        b->orb->GetToTarget(w.dudoz->centerPoint.Get(), nullptr, 0, {0, 1, 0}, 0);
        b->orb->generalFactor = 0;  // it waits where it is
        w.Step();
        // Set once more so that the orb is halted whatever the step did to the factor. The hit box
        // is then placed on the bullet's position, and contact does not depend on the flight.
        b->orb->generalFactor = 0;
        const engine::Vector3 at = b->GetTransform().Position();
        HitBox* h = w.HitBoxOf(onTarget ? w.dudoz : bystander, at);
        int entered = 0;
        // Counts contacts with this one hit box. The loop below ends at the first contact or after
        // one second of game time, and the assertion then tells the two apart.
        b->orb->impact->onHitboxEnter.Add(nullptr, "t", [&](HitBox* hit) { entered += hit == h; });
        while (!entered && engine::Time::GameTime() < 1) w.Step();
        ASSERT_EQ(entered, 1);
        EXPECT_FALSE(Dead(b)) << "not at the contact";
        EXPECT_LT((onTarget ? w.dudoz : bystander)->health->Amount(), 1) << "the impact deals the damage";
        w.Step();
        EXPECT_EQ(Dead(b), onTarget);
    }
}

TEST(BulletOrb, DeathLeavesItsEffectBehindStopsTheFlightAndCallsBack) {
    BulletWorld w;
    engine::Object* spark = w.world.CreateChild(*w.holder, "Spark");
    spark->AddComponent<SpecialFX>();
    auto* fxPool = spark->AddComponent<Recyclable>();
    fxPool->recyclerBinInstancesToPreallocate = 1;
    // The effect has to be on the template before `Fired` spawns from it, so that the clone comes
    // with its `deathFX`.
    w.prefab = w.Template();
    w.prefab->GetComponent<BulletOrb>()->deathFX = fxPool;
    BulletOrb* b = w.Fired({30, 0, 0});
    int called = 0;
    b->SetBulletDeathCallback([&] { ++called; });
    w.Step(10);
    // A scale other than 1 shows that the effect takes over the bullet's size as well as its
    // position.
    b->GetTransform().SetLocalScale({0.5f, 0.5f, 1});
    const engine::Vector3 at = b->GetTransform().Position();
    b->entity->Die(true);
    EXPECT_EQ(called, 1);
    SpecialFX* fx = nullptr;
    // Searches for the one effect that is active in the hierarchy. The `Spark` template has the
    // same component but lies under the inactive holder, so the check below skips it.
    for (SpecialFX* s : w.world.FindObjectsOfType<SpecialFX>())
        if (s->GetObject()->ActiveInHierarchy()) fx = s;
    ASSERT_NE(fx, nullptr);
    EXPECT_EQ(fx->GetParent(), nullptr) << "detached";
    EXPECT_EQ(fx->GetTransform().Position(), at);
    EXPECT_FLOAT_EQ(fx->GetTransform().LocalScale().x, 0.5f);
    w.Step(3);
    EXPECT_EQ(b->GetTransform().Position(), at) << "the bullet stops where it died";
}

TEST(BulletOrb, TheDeformerTakesTheOrbColourPlusTheBodysState) {
    BulletWorld w;
    w.prefab = w.Template();
    auto* deformer = w.world.CreateChild(*w.prefab->GetObject(), "Deformer")->AddComponent<engine::SpriteRenderer>();
    w.prefab->GetComponent<BulletOrb>()->deformer = deformer;
    BulletOrb* b = w.Fired({30, 0, 0});
    Body* body = b->entity->body();
    ASSERT_NE(body, nullptr);
    // The alpha of 0 means that adding the state changes the deformer's red, green and blue and
    // leaves the orb's alpha alone. The body's own sprite gets the orb colour without the state.
    body->stateColor = {0.1f, 0.2f, 0.3f, 0};
    w.Step();
    const engine::Color orbColor = b->orb->orbColor;
    EXPECT_EQ(orbColor, w.shooter->mainColor);
    EXPECT_EQ(body->sprite->color, orbColor);
    EXPECT_EQ(b->deformer->color, orbColor + body->stateColor);
}

TEST(BulletOrb, EachEnableSetsItsOrbUpAndListensOnce) {
    BulletWorld w;
    w.prefab = w.Template();
    w.prefab->GetComponent<BulletOrb>()->impactRadius = 0.3f;
    BulletOrb* b = w.Spawn();
    Entity* e = b->entity.Get();
    EXPECT_EQ(b->orb->delayBeforeDespawn, e->despawnAfterDelay) << "the orb lives as long as the entity";
    EXPECT_FLOAT_EQ(b->orb->impact->GetComponent<engine::CircleCollider2D>()->Radius(), 0.3f);
    // Read after the spawn has enabled the bullet once, so they hold the count for a single
    // enable. Three more rounds must not raise them, otherwise one death or hit would be handled
    // several times.
    const int deaths = e->onDeathEvent.Count(), hits = b->orb->impact->onHitboxEnter.Count();
    for (int i = 0; i < 3; ++i) {
        b->SetEnabled(false);
        b->SetEnabled(true);
    }
    EXPECT_EQ(e->onDeathEvent.Count(), deaths);
    EXPECT_EQ(b->orb->impact->onHitboxEnter.Count(), hits);
    EXPECT_EQ(b->repelCount, -1);
}

TEST(BulletOrb, TheShippedBulletsLoadAndFlyToThePlayer) {
    for (const char* path : {"fx/bullets/SmallBullet", "fx/bullets/DeadlyBullet", "fx/bullets/RozideBullet", "fx/bullets/RozozeBullet"}) {
        SCOPED_TRACE(path);
        BulletWorld w;
        engine::Object* t = engine::Resources::LoadTemplate(path);
        // Loading may log warnings here but no errors. The check at the end of the test is
        // stricter and accepts nothing but Info lines.
        for (const auto& line : w.sw.w.log.Lines()) EXPECT_NE(line.level, engine::LogLevel::Error) << line.text;
        ASSERT_NE(t, nullptr);
        engine::Object* o = Recycler::Spawn(t->GetComponent<RecyclableEntity>(), {-3, 0, 0});
        ASSERT_NE(o, nullptr);
        auto* b = o->GetComponent<BulletOrb>();
        ASSERT_NE(b, nullptr);
        ASSERT_TRUE(b->orb && b->orb->impact && b->timeScale && b->darkness && b->sensor);
        EXPECT_FALSE(b->orb->impact->damages.empty());
        EXPECT_NE(dynamic_cast<OrbCircularTrajectory*>(b->orb->trajectory.Get()), nullptr);
        EXPECT_NE(b->deathFX.Get(), nullptr);
        ASSERT_TRUE(b->orb->animator);
        for (const char* state : {"OrbFadeIn", "OrbFadeOut", "Die"})
            EXPECT_TRUE(b->orb->animator->HasState(0, engine::Animator::StringToHash(state))) << state;
        // Nothing launches this bullet: it gets a sender but no target, so it has to find the main
        // player through its own wait.
        b->orb->impact->sender = w.shooter;
        b->SetSender(w.shooter);
        w.shooter->enemiesTags = {"Player"};
        w.HitBoxOf(w.dudoz, w.dudoz->centerPoint->GetTransform().Position());
        const float health = w.dudoz->health->Amount();
        bool died = false;
        // At most 512 frames, so a bullet that misses fails the test instead of hanging it.
        for (int frame = 0; frame < 64 * 8 && !died; ++frame) {
            w.Step();
            died = Dead(b);
        }
        EXPECT_TRUE(died) << "it reached the player";
        EXPECT_LT(w.dudoz->health->Amount(), health);
        w.StepSeconds(1);
        EXPECT_FALSE(o->ActiveSelf()) << "back in the pool";
        for (const auto& line : w.sw.w.log.Lines()) EXPECT_EQ(line.level, engine::LogLevel::Info) << line.text;
    }
}

}  // namespace
}  // namespace morvex::test
