// The spell reactions on the manual clock: damage lists rewritten or answered
// before they are applied (repels on monsters and bullets, pushes and dashes
// between flyers, transforms, drops), the entities watched once per life, the
// main player's lock, unlock and heal feedback, and the time scale of the
// perfect repel and of the slow motion, paused or not.

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/content/Resources.h"
#include "game/actors/BuffRadiusSkill.h"
#include "game/actors/BulletOrb.h"
#include "game/actors/EntityVariant.h"
#include "game/actors/Orb.h"
#include "game/actors/OrbTrajectory.h"
#include "game/base/Toolbox.h"
#include "game/player/FlyingSkill.h"
#include "game/player/Player.h"
#include "game/player/PlayerManager.h"
#include "game/presentation/AudioManager.h"
#include "tests/game/actors/BulletTemplate.h"
#include "tests/game/player/RepelWorld.h"

namespace morvex::test {
namespace {

// The reactions' world with a roster whose main player is the hero, and a
// pooled bullet template fired by a shooter.
struct ReactionWorld : RepelWorld {
    PlayerManager* roster = MakeRoster();
    Entity* shooter = Fighter("Shooter", 10);
    engine::Object* holder = MakeHolder();
    RecyclableEntity* bulletTemplate = nullptr;

    PlayerManager* MakeRoster() {
        engine::Object* o = world.CreateObject("Players");
        auto* r = o->AddComponent<PlayerManager>();
        r->mainPlayer->entity = hero;
        return r;
    }
    // An impact of `sender` at (x, 0) carrying nothing itself: the lists are the tests'.
    Impact* ImpactAt(Entity* sender, float x) {
        engine::Object* o = world.CreateObject("Impact");
        o->GetTransform().SetPosition({x, 0, 0});
        auto* i = o->AddComponent<Impact>();
        i->sender = sender;
        return i;
    }
    // The damages `types` from `sender`, through the reactions.
    std::vector<Damage> React(Entity* e, Impact* impact, std::vector<std::string> types, float amount = 2) {
        std::vector<Damage> list;
        for (const std::string& t : types) {
            Damage& d = list.emplace_back(t, "Repel", amount);
            d.sender = impact->sender;
        }
        spells->OnEntityGetsDamages(e, impact, list);
        return list;
    }

    RecyclableEntity* BulletTemplate() {
        BulletOrb* bullet = MakeBulletTemplate(*this, holder);
        bullet->orb->duration = 2;
        bullet->GetObject()->AddComponent<OrbCircularTrajectory>();
        return bullet->GetObject()->GetComponent<RecyclableEntity>();
    }
    // Fired by the shooter toward the hero's side.
    BulletOrb* Fired(bool repelToEnemy, float x) {
        if (!bulletTemplate) bulletTemplate = BulletTemplate();
        engine::Object* o = Recycler::Spawn(bulletTemplate, {x, 0, 0});
        auto* b = o ? o->GetComponent<BulletOrb>() : nullptr;
        if (!b) return nullptr;
        b->repelToEnemy = repelToEnemy;
        b->orb->impact->sender = shooter;
        b->SetSender(shooter);
        b->orb->GetToTarget(engine::Vector3(-30, 0, 0), nullptr, 0, {0, 1, 0}, 0);
        Step();
        return b;
    }
    static float ZRotation(Entity* e) { return Toolbox::ClampAngle(engine::ToEulerDegrees(e->GetTransform().Rotation()).z); }
};

float AngleDelta(float a, float b) { return std::fabs(Toolbox::ClampAngle(a - b)); }

// Monsters: a strong repel becomes a large light hit and stops the body, once
// for the sound however many strong damages come; a repelFactor of 0 leaves
// everything; a light repel throws a free monster up and away and stuns it,
// a stunned one is left; drops are never touched; a push needs a flyer.
TEST(SpellsManager, RepelsOnMonstersRewriteOrThrow) {
    struct Case {
        const char* name;
        std::vector<std::string> types;
        float dx;  // from the impact
        float repelFactor;
        bool stunnedBefore;
        const char* tag;
        const char* gauge;  // of the first damage afterwards
        float amount;
        bool thrown, sound;
    };
    const Case cases[] = {
        {"strong on repelFactor 0", {"StrongRepel"}, 1, 0, false, "Enemy", "Repel", 2, false, false},
        {"two strong repels", {"StrongRepel", "StrongRepel"}, 1, 1, false, "Enemy", "Darkness", -100, false, true},
        {"light on a free monster, right", {"LightRepel"}, 1, 1, false, "Enemy", "Repel", 2, true, false},
        {"light on a free monster, left", {"LightRepel"}, -1, 1, false, "Enemy", "Repel", 2, true, false},
        {"light on a stunned monster", {"LightRepel"}, 1, 1, true, "Enemy", "Repel", 2, false, false},
        {"strong on a drop", {"StrongRepel", "LightRepel"}, 1, 1, false, "Drop", "Repel", 2, false, false},
        {"a push on a non-flyer", {"Push"}, 1, 1, false, "Enemy", "Repel", 2, false, false},
        {"Veruvi's repel on a non-bullet", {"VeruviRepel"}, 1, 1, false, "Enemy", "Repel", 2, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ReactionWorld w;
        w.spells->perfectRepelSound.value = engine::Resources::Load<engine::AudioClip>("audio/sfx/combat/perfect_repel.wav");
        ASSERT_TRUE(w.spells->perfectRepelSound);
        Entity* m = w.Monster("M", 3 + c.dx);
        m->tags = {c.tag};
        m->repelFactor = c.repelFactor;
        if (c.stunnedBefore) m->Stun(false, 1);
        const bool stunnedBefore = m->IsStun();
        Impact* impact = w.ImpactAt(w.hero, w.hero->GetTransform().Position().x + 3);
        std::vector<Damage> out = w.React(m, impact, c.types);
        ASSERT_EQ(out.size(), c.types.size());
        EXPECT_EQ(out[0].gaugeName, c.gauge);
        EXPECT_FLOAT_EQ(out[0].amount, c.amount);
        const engine::Vector3 force = m->forcesToApply;
        EXPECT_EQ(glm::length(force) > 0, c.thrown);
        if (c.thrown) {
            const float degrees = glm::degrees(std::atan2(force.x, force.y));  // from the vertical, + toward +x
            EXPECT_GE(degrees * c.dx, 25);
            EXPECT_LE(degrees * c.dx, 65);
            EXPECT_NEAR(glm::length(force), 2, 1e-3) << "the damage's amount times repelFactor";
            EXPECT_TRUE(m->IsStun());
            EXPECT_TRUE(w.spells->simpleRepelShake->isPlaying);
        } else {
            EXPECT_EQ(m->IsStun(), stunnedBefore);
        }
        EXPECT_EQ(w.sw.manager->IsPlaying(w.spells->perfectRepelSound.value), c.sound);
        if (c.sound) EXPECT_EQ(w.sw.manager->currentSounds.size(), 1u) << "one sound for both strong repels";
    }
}

// Bullets: turned round, a repelToEnemy one sent against the damage's sender
// (never by the sender of its own impact); a light repel after a strong one
// in the same list has no random deviation.
TEST(SpellsManager, BulletsTurnRoundOrGoBackToTheirNewSender) {
    struct Case {
        const char* name;
        bool repelToEnemy;
        std::vector<std::string> types;
        bool fromShooter;  // the damage's sender is the bullet's own sender
        bool sentBack;
        float speedFactor, precision;  // precision below 0: unchanged
    };
    const Case cases[] = {
        {"strong, repelToEnemy", true, {"StrongRepel"}, false, true, 1.1f, 1},
        {"light, repelToEnemy", true, {"LightRepel"}, false, true, 1.1f, 0.5f},
        {"strong then light, plain", false, {"StrongRepel", "LightRepel"}, false, false, 1, -1},
        {"by its own sender", true, {"StrongRepel"}, true, false, 1, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ReactionWorld w;
        BulletOrb* b = w.Fired(c.repelToEnemy, -19);
        ASSERT_NE(b, nullptr);
        OrbTrajectory* t = b->orb->trajectory.Get();
        ASSERT_NE(t, nullptr);
        const float before = Toolbox::ClampAngle(t->GetAngleToTarget() + 180);
        const float precisionBefore = t->precision;
        Impact* impact = w.ImpactAt(c.fromShooter ? w.shooter : w.hero, -20);
        w.React(b->entity.Get(), impact, c.types);
        EXPECT_EQ(b->orb->impact->sender.Get() == w.hero, c.sentBack);
        EXPECT_NEAR(t->speedFactor, c.speedFactor, 1e-5);
        EXPECT_NEAR(t->precision, c.precision < 0 ? precisionBefore : c.precision, 1e-5);
        const float z = ReactionWorld::ZRotation(b->entity.Get());
        if (!c.repelToEnemy) EXPECT_LT(AngleDelta(z, before), 0.01f) << "no deviation after a strong hit";
        if (c.sentBack && c.types.front() == "StrongRepel") EXPECT_LT(AngleDelta(z, t->GetAngleToTarget()), 0.01f) << "straight back";
        if (c.sentBack && c.types.front() == "LightRepel") {
            const float off = std::remainder(z - t->GetAngleToTarget(), 360.0f);
            EXPECT_GE(off, -90.01f);
            EXPECT_LE(off, 0.01f) << "turned aside by up to 90 degrees";
        }
    }
}

// Veruvi's repel with maxRepels 3: sent back twice, the third passed over.
TEST(SpellsManager, VeruvisRepelSendsABulletBackUntilItsLimit) {
    ReactionWorld w;
    BulletOrb* b = w.Fired(true, -19);
    ASSERT_NE(b, nullptr);
    b->maxRepels = 3;
    b->repelSpeedFactor = 0.2f;
    OrbTrajectory* t = b->orb->trajectory.Get();
    Entity* senders[] = {w.hero, w.shooter, w.hero};
    const float speeds[] = {1.2f, 1.4f, 1.4f};
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        w.React(b->entity.Get(), w.ImpactAt(senders[i], 0), {"VeruviRepel"});
        EXPECT_NEAR(t->speedFactor, speeds[i], 1e-5);
        EXPECT_EQ(b->orb->impact->sender.Get(), i < 2 ? senders[i] : senders[1]);
    }
}

struct Flyer {
    Entity* entity;
    FlyingSkill* flight;
};

Flyer MakeFlyer(ReactionWorld& w, const std::string& name, float x) {
    Entity* e = w.Fighter(name, x, "Player");
    engine::Object* o = e->GetObject();
    o->SetActive(false);
    auto* f = o->AddComponent<FlyingSkill>();
    f->coolDown = 0;
    f->maxDuration = 0;
    o->SetActive(true);
    e->Reset();
    e->Spawn();
    return {e, f};
}

// A dash between two flyers bounces the hit one, hurts and stuns it, slows
// the game for 0.15 s after its freeze and clamps the dasher; a dash into a
// non-flyer halves the dasher's speed instead.
TEST(SpellsManager, DashesBetweenFlyersBounceStunAndSlowTheGame) {
    struct Case {
        const char* name;
        const char* type;
        bool targetFlies;
    };
    const Case cases[] = {{"dash into a flyer", "Dash", true}, {"dash into a non-flyer", "Dash", false}, {"push into a flyer", "Push", true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ReactionWorld w;
        Flyer dasher = MakeFlyer(w, "Dasher", 0);
        Entity* target = nullptr;
        FlyingSkill* targetFlight = nullptr;
        if (c.targetFlies) {
            Flyer f = MakeFlyer(w, "Target", 1);
            target = f.entity;
            targetFlight = f.flight;
        } else {
            target = w.Fighter("Target", 1);
        }
        dasher.flight->currentVelocity = {4, 0, 0};
        dasher.flight->isVelocityClamped = false;
        w.React(target, w.ImpactAt(dasher.entity, 0.5f), {c.type}, 1);
        const bool dash = std::string(c.type) == "Dash";
        if (targetFlight) {
            EXPECT_GT(targetFlight->currentVelocity.x, 0) << "bounced away from the dasher";
            EXPECT_TRUE(targetFlight->usePhysics || !targetFlight->canUsePhysics);
        }
        EXPECT_EQ(target->IsStun(), dash && c.targetFlies);
        EXPECT_FLOAT_EQ(RepelWorld::TimeScale(), dash && c.targetFlies ? 0 : 1) << "the slow motion's freeze";
        EXPECT_EQ(dasher.flight->isVelocityClamped, dash && c.targetFlies);
        EXPECT_FLOAT_EQ(dasher.flight->currentVelocity.x, dash && !c.targetFlies ? 2 : 4);
        w.RealSeconds(0.5);
        EXPECT_FLOAT_EQ(RepelWorld::TimeScale(), 1) << "the slow motion is over";
    }
}

// "Transform" turns the entity into its sender's buff variant, and spawns it.
TEST(SpellsManager, ATransformHitGivesTheBuffsVariant) {
    ReactionWorld w;
    Entity* creeper = w.SpawnShipped("entities/monsters/Creeper", {2, 0, 0});
    ASSERT_NE(creeper, nullptr);
    ASSERT_NE(creeper->variant.Get(), nullptr);
    Entity* buffer = w.Fighter("Buffer", 4);
    buffer->GetObject()->AddComponent<BuffRadiusSkill>()->targetVariant = EntityVariant::Variant::Variant1;
    int spawns = 0;
    creeper->onSpawnEvent.Add(nullptr, "t", [&](Entity*) { ++spawns; });
    w.React(creeper, w.ImpactAt(buffer, 2), {"Transform"});
    EXPECT_EQ(creeper->variant->currentVariant, EntityVariant::Variant::Variant1);
    EXPECT_EQ(spawns, 2) << "the variant's spawn, then one more";
    spawns = 0;
    w.React(creeper, w.ImpactAt(buffer, 2), {"Transform"});
    EXPECT_EQ(spawns, 0) << "already that variant";
}

// Each life of a pooled entity is watched once, however often it is
// announced, and left at its despawn: nothing piles up over twenty lives.
TEST(SpellsManager, APooledEntityIsWatchedOncePerLife) {
    ReactionWorld w;
    engine::Object* t = engine::Resources::LoadTemplate("entities/monsters/Creeper");
    ASSERT_NE(t, nullptr);
    auto* prefab = t->GetComponent<RecyclableEntity>();
    // The entity's own listeners, alive and despawned, from a life nobody announces.
    Entity* e = Recycler::Spawn(prefab, {2, 0, 0})->GetComponent<Entity>();
    const int ownAlive = e->onBeforeDamageEvent.Count(), ownDeathAlive = e->onDeathEvent.Count();
    e->DespawnNoDelay();
    const int ownGone = e->onBeforeDamageEvent.Count(), ownDeathGone = e->onDeathEvent.Count();
    w.Step();
    for (int life = 1; life <= 20; ++life) {
        SCOPED_TRACE(life);
        e = Recycler::Spawn(prefab, {2, 0, 0})->GetComponent<Entity>();
        EXPECT_EQ(e->onBeforeDamageEvent.Count(), ownAlive) << "nothing left from an earlier life";
        w.spawns->onSpawn.Invoke(e);
        w.spawns->onSpawn.Invoke(e);  // announced twice, as a player in multiplayer
        EXPECT_EQ(e->onBeforeDamageEvent.Count(), ownAlive + 1);
        EXPECT_EQ(e->onDeathEvent.Count(), ownDeathAlive + 1);
        e->DespawnNoDelay();
        EXPECT_EQ(e->onBeforeDamageEvent.Count(), ownGone);
        EXPECT_EQ(e->onDeathEvent.Count(), ownDeathGone);
        w.Step();
    }
}

// The main player's feedback, from a game start to the next game end, is
// heard from the entity it was added to, whatever the player holds later.
TEST(SpellsManager, TheMainPlayersLockUnlockAndHealFromGameStartToGameEnd) {
    ReactionWorld w;
    w.spells->healSound.value = engine::Resources::Load<engine::AudioClip>("audio/sfx/combat/heal.wav");
    Entity* first = w.hero;
    const int ownHealListeners = first->health->onIncreased.Count();
    w.game->onGameStart.Invoke();
    EXPECT_EQ(w.spells->player.Get(), w.roster->mainPlayer.Get());
    first->Lock();
    EXPECT_TRUE(w.cameras->IsTranslating());
    EXPECT_TRUE(w.spells->simpleRepelShake->isPlaying);
    w.RealSeconds(0.5);
    const CutsceneManager::FadeLayer& gui = w.cutscenes->Layer(CutsceneManager::Screen::GUI);
    EXPECT_TRUE(gui.hollowed);
    EXPECT_NEAR(gui.color.a, 0.5f, 1e-3);
    first->Unlock();
    EXPECT_TRUE(w.spells->perfectRepelShake->isPlaying);
    w.RealSeconds(0.75);
    EXPECT_NEAR(gui.color.a, 0, 1e-3);
    first->health->SetAmount(0.5f);
    first->health->SetAmount(1);
    EXPECT_TRUE(w.sw.manager->IsPlaying(w.spells->healSound.value)) << "a heal in Play";

    Entity* second = w.Fighter("Second", 5, "Player");
    w.roster->mainPlayer->entity = second;
    w.game->onGameEnds.Invoke(nullptr, false);
    EXPECT_EQ(first->onLockEvent.Count(), 0);
    EXPECT_EQ(first->onUnlockEvent.Count(), 0);
    EXPECT_EQ(first->health->onIncreased.Count(), ownHealListeners);
}

// The perfect repel's steps in real time: 0.5 at once, 0.2 after 0.1 s, 1
// after 0.5 s more; a pause in the middle is left alone and it ends at 1.
TEST(SpellsManager, ThePerfectRepelsTimeScaleStepsInRealTime) {
    struct Case {
        const char* name;
        bool pause;
    };
    for (const Case& c : {Case{"running", false}, Case{"paused in the middle", true}}) {
        SCOPED_TRACE(c.name);
        ReactionWorld w;
        w.spells->PerfectRepelCameraEffect();
        EXPECT_FLOAT_EQ(RepelWorld::TimeScale(), 0.5f);
        EXPECT_TRUE(w.spells->perfectRepelShake->isPlaying);
        if (c.pause) w.game->PauseGame();
        w.RealSeconds(0.075);
        EXPECT_FLOAT_EQ(RepelWorld::TimeScale(), c.pause ? 0 : 0.5f);
        w.RealSeconds(0.05);
        EXPECT_FLOAT_EQ(RepelWorld::TimeScale(), c.pause ? 0 : 0.2f);
        if (c.pause) {
            w.RealSeconds(0.1);
            EXPECT_FLOAT_EQ(RepelWorld::TimeScale(), 0) << "the pause holds";
            w.game->ResumeGame();
        }
        w.RealSeconds(0.6);
        EXPECT_FLOAT_EQ(RepelWorld::TimeScale(), 1);
        EXPECT_FALSE(w.game->isPaused);
    }
}

// The slow motion: frozen for 0.2 s of real time, then up the curve over its
// duration; a new one starts over; a pause keeps the game still.
TEST(CutsceneManager, SlowMotionFreezesThenFollowsItsCurve) {
    ReactionWorld w;
    w.cutscenes->SlowMotion(0.4f);
    EXPECT_FLOAT_EQ(RepelWorld::TimeScale(), 0);
    w.RealSeconds(0.175);
    EXPECT_FLOAT_EQ(RepelWorld::TimeScale(), 0);
    w.RealSeconds(0.25);  // 0.225 s into the 0.4 s ramp: the freeze ends on its twelfth frame
    EXPECT_NEAR(RepelWorld::TimeScale(), 0.69f, 0.07f);
    w.cutscenes->SlowMotion(0.4f);
    EXPECT_FLOAT_EQ(RepelWorld::TimeScale(), 0) << "started over";
    w.RealSeconds(0.25);
    w.game->PauseGame();
    w.RealSeconds(0.5);
    EXPECT_FLOAT_EQ(RepelWorld::TimeScale(), 0) << "the pause holds";
    w.game->ResumeGame();
    EXPECT_FLOAT_EQ(RepelWorld::TimeScale(), 1);
    w.RealSeconds(0.5);
    EXPECT_FLOAT_EQ(RepelWorld::TimeScale(), 1);
}

}  // namespace
}  // namespace morvex::test

namespace morvex::test {
namespace {

// A time-scale routine whose manager goes away mid-way gives the game its
// time back, unless the game is paused.
TEST(SpellsManager, TimeScaleRoutinesStoppedMidWayGiveTheTimeBack) {
    struct Case {
        const char* name;
        bool slowMotion, paused;
    };
    const Case cases[] = {
        {"perfect repel", false, false},
        {"slow motion", true, false},
        {"slow motion, paused", true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ReactionWorld w;
        if (c.slowMotion)
            w.cutscenes->SlowMotion(0.4f);
        else
            w.spells->PerfectRepelCameraEffect();
        w.RealSeconds(0.125);
        EXPECT_LT(RepelWorld::TimeScale(), 1);
        if (c.paused) w.game->PauseGame();
        (c.slowMotion ? w.cutscenes->GetObject() : w.spells->GetObject())->SetActive(false);
        EXPECT_FLOAT_EQ(RepelWorld::TimeScale(), c.paused ? 0 : 1);
    }
}

}  // namespace
}  // namespace morvex::test
