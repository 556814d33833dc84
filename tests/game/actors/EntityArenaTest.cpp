// The shipped entities in the test arena: the Creeper and Dudoz templates as
// content makes them, through the pool, headless and on a real GL context.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/content/Resources.h"
#include "engine/content/SceneLoading.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/render/Camera.h"
#include "engine/render/GlRenderDevice.h"
#include "engine/render/RenderPipeline.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/SpriteRenderer.h"
#include "game/actors/Body.h"
#include "game/actors/BombExplosionSkill.h"
#include "game/actors/BulletOrb.h"
#include "game/actors/DarknessManager.h"
#include "game/actors/DashAttackSkill.h"
#include "game/actors/Entity.h"
#include "game/actors/EntityVariant.h"
#include "game/actors/EntityVariantsList.h"
#include "game/actors/HealthManager.h"
#include "game/actors/HitBox.h"
#include "game/actors/Impact.h"
#include "game/actors/InvokeSkill.h"
#include "game/actors/LaunchBulletsSkill.h"
#include "game/actors/LaunchConstrainerBulletsSkill.h"
#include "game/actors/MeleeAttackSkill.h"
#include "game/actors/Orb.h"
#include "game/actors/RangedAttackSkill.h"
#include "game/actors/RozozeShockwaveSkill.h"
#include "game/actors/ShockwaveBehaviour.h"
#include "game/actors/SqueezeAttackSkill.h"
#include "game/actors/TimeScaleManager.h"
#include "game/ai/NavMap.h"
#include "game/ai/NavMover.h"
#include "game/ai/NavPoint.h"
#include "game/base/Recycler.h"
#include "game/core/GameManager.h"
#include "game/core/RecyclableEntity.h"
#include "game/player/ChainManager.h"
#include "game/player/EventSkill.h"
#include "game/player/Player.h"
#include "game/player/PlayerManager.h"
#include "game/presentation/ShockwaveSpikeFX.h"
#include "game/presentation/EntitySoundKeys.h"
#include "game/runs/SpawnGenerator.h"
#include "game/runs/SpawnManager.h"
#include "tests/game/actors/ArenaWorld.h"
#include "tests/game/actors/UseSkillStandIn.h"
#include "tests/game/presentation/SoundWorld.h"
#include "tests/support/GlTestDevice.h"

namespace morvex::test {
namespace {

TEST(EntityArena, CreepersAndDudozSpawnIdleAndDespawnTwentyTimes) {
    Arena a;
    const bool loaded = a.Load();
    // The errors are reported before the assertion, which would otherwise end the test without
    // telling why the arena did not load.
    for (const auto& line : a.sw.w.log.Lines()) EXPECT_NE(line.level, engine::LogLevel::Error) << line.text;
    ASSERT_TRUE(loaded) << "the arena scene and both templates load";
    // Kept across the rounds: 20 rounds of four spawns make 80 lives, and the check at the end
    // allows at most 8 distinct objects for them.
    std::set<engine::Object*> instances;
    for (int round = 0; round < 20; ++round) {
        SCOPED_TRACE(round);
        std::vector<Entity*> alive;
        // The order matters below: indices 0, 1 and 2 are the Creepers on waypoints 0, 1 and 3,
        // and Dudoz on waypoint 2 comes last, where alive.back() finds him.
        for (int i : {0, 1, 3}) alive.push_back(a.SpawnAt(a.creeper, i));
        alive.push_back(a.SpawnAt(a.dudoz, 2));
        int despawns = 0;
        for (Entity* e : alive) {
            ASSERT_NE(e, nullptr);
            instances.insert(e->GetObject());
            e->onDespawnEvent.Add(nullptr, "arena", [&](Entity*) { ++despawns; });
        }
        a.StepSeconds(1.5);
        for (Entity* e : alive) {
            EXPECT_TRUE(e->animator()->GetCurrentStateInfo(0).IsName("Idle")) << e->codeName << " idles after its spawn";
            EXPECT_EQ(e->mover->Map(), a.map);
            EXPECT_FALSE(e->IsDead());
        }
        Entity* hero = alive.back();
        EXPECT_EQ(alive[0]->FindNewEnemyTarget(), hero) << "a Creeper finds Dudoz on the map";
        // alive[1] stands on waypoint 1, right beside Dudoz on waypoint 2, while alive[0] is one
        // point further away.
        EXPECT_EQ(hero->FindNewEnemyTarget(), alive[1]) << "and Dudoz the nearest Creeper";
        // Creepers through their despawn animation, Dudoz at once.
        for (size_t i = 0; i + 1 < alive.size(); ++i) alive[i]->Despawn(false);
        hero->Despawn(true);
        a.StepSeconds(2);
        for (Entity* e : alive) {
            EXPECT_FALSE(e->GetObject()->ActiveSelf()) << e->codeName;
            // The listener refers to this round's counter, and the pooled copy may return in the
            // next round. Left on, it would write to a variable that no longer exists.
            e->onDespawnEvent.Remove(nullptr, "arena");
        }
        EXPECT_EQ(despawns, 4) << "one despawn per life";
        // Despawned entities must also leave the map's list, or the movers of earlier rounds would
        // pile up there.
        EXPECT_TRUE(a.map->movers.empty());
    }
    EXPECT_LE(instances.size(), 8u) << "the pool hands the same copies out again";
}

// The common monsters against a scripted Dudoz for 30 s of game time, each
// skill driven the way the planner's use-skill action drives it: tried every
// frame it is not already running (the Spitter twice: its fire ball and its
// small bullets). Dudoz flies up every other 5 s (so the Jumper dashes) and
// taps free of any grab.
TEST(EntityArena, TheCommonMonstersFightAScriptedDudozForThirtySeconds) {
    Arena a;
    ASSERT_TRUE(a.Load());
    ASSERT_TRUE(a.WireSpawns()) << "the arena's wave generator and spawn registry";
    Entity* hero = a.SpawnAt(a.dudoz, 2);
    ASSERT_NE(hero, nullptr);
    auto* grab = hero->GetSkill<EventSkill>("");
    ASSERT_NE(grab, nullptr) << "the character carries its grab answer";
    // Taken before the fight as the level his final health is compared with.
    const float fullHealth = hero->health->Amount();

    struct Fighter {
        const char* path;
        int waypoint;
        // Returns whether the skill was started. A refusal, for instance during a cooldown, is
        // normal, as the loop simply tries again on the next frame. The lambdas capture nothing,
        // so they fit a plain function pointer.
        bool (*use)(UseSkillStandIn&, Entity*);
        int attacks;  // at least
    };
    struct Running {
        Entity* entity = nullptr;
        UseSkillStandIn standIn;
        int performs = 0;
    };
    const Fighter fighters[] = {
        {"entities/monsters/Creeper", 1, [](UseSkillStandIn& u, Entity* e) { return u.Perform<MeleeAttackSkill>(e, "Melee Attack"); }, 2},
        {"entities/monsters/Warper", 3, [](UseSkillStandIn& u, Entity* e) { return u.Perform<SqueezeAttackSkill>(e, "Squeeze Attack"); },
         1},  // the taps that free Dudoz drain its darkness: it dies of them
        {"entities/monsters/Jumper", 4, [](UseSkillStandIn& u, Entity* e) { return u.Perform<DashAttackSkill>(e, "Dash Attack"); }, 2},
        {"entities/monsters/Spitter", 0, [](UseSkillStandIn& u, Entity* e) { return u.Perform<FireBallSkill>(e, "FireBall"); }, 2},
        {"entities/monsters/Veruvi", 4, [](UseSkillStandIn& u, Entity* e) { return u.Perform<InvokeSkill>(e, "Invoke"); }, 2},
        // Armed, then its fuse lit the way the planner's suicide attack lights it.
        {"entities/monsters/Bomber", 3,
         [](UseSkillStandIn& u, Entity* e) {
             // The fuse clip may start only once the skill has accepted. On a refusal the whole
             // step returns false and is tried again, so the Bomber is not animated unarmed.
             if (!u.Perform<BombExplosionSkill>(e, "Bomb Explosion")) return false;
             e->Animate("Special1", "", true);
             return true;
         },
         1},
        {"entities/monsters/Spitter", 0,
         [](UseSkillStandIn& u, Entity* e) { return u.Perform<LaunchSmallBulletsSkill>(e, "LaunchBullets"); }, 2},
    };
    Running running[std::size(fighters)];
    for (size_t i = 0; i < std::size(fighters); ++i) {
        RecyclableEntity* from = Arena::Template(fighters[i].path);
        if (!from)
            for (const auto& line : a.sw.w.log.Lines()) ADD_FAILURE() << line.text;
        ASSERT_NE(from, nullptr) << fighters[i].path;
        running[i].entity = a.SpawnAt(from, fighters[i].waypoint);
        ASSERT_NE(running[i].entity, nullptr) << fighters[i].path;
    }
    a.StepSeconds(1);  // spawned
    Entity* bomber = nullptr;
    for (size_t i = 0; i < std::size(fighters); ++i)
        if (std::string(fighters[i].path) == "entities/monsters/Bomber") bomber = running[i].entity;
    ASSERT_NE(bomber, nullptr);
    auto* bomb = bomber->GetSkill<BombExplosionSkill>("Bomb Explosion");
    ASSERT_NE(bomb, nullptr);
    // The Creeper's claws: its attack area's trigger is on only for the strike.
    // Nothing walks yet, so it starts within reach, where the planner's move would bring it:
    // shifted sideways off its waypoint (-1.5) to -0.6, where its mover holds it.
    running[0].entity->mover->shift = 0.9f;
    int clawsOnDudoz = 0;
    Impact* claws = running[0].entity->impact.Get();
    ASSERT_NE(claws, nullptr);
    EXPECT_FALSE(claws->GetObject()->GetComponent<engine::CircleCollider2D>()->IsEnabled()) << "off between strikes";
    // The comparison adds 0 or 1, so hit boxes other than Dudoz's, such as those of the monsters
    // around, do not count.
    claws->onHitboxEnter.Add(nullptr, "arena", [&](HitBox* h) { clawsOnDudoz += h->entity.Get() == hero; });
    int blastsOnDudoz = 0;
    engine::Ref<Impact> blast;
    // The listener moves along with the blast: it comes off the previous impact before it goes on
    // the new one. If the pool hands out the same impact again, it therefore still has one
    // listener, and one hit counts once.
    bomb->onSpawnExplosion.Add(nullptr, "arena", [&](Impact* impact) {
        if (Impact* old = blast.Get()) old->onHitboxEnter.Remove(nullptr, "arena");
        blast = impact;
        impact->onHitboxEnter.Add(nullptr, "arena", [&](HitBox* h) { blastsOnDudoz += h->entity.Get() == hero; });
    });

    int taps = 0;
    // 30 s at 60 frames a second, 1800 frames.
    const int frames = 30 * 60;
    for (int frame = 0; frame < frames; ++frame) {
        // Dudoz acts before the monsters in each frame, so they answer to the state his move or
        // tap leaves him in.
        taps += ScriptDudoz(hero, grab, frame);
        for (size_t i = 0; i < std::size(fighters); ++i) {
            Running& r = running[i];
            Entity* e = r.entity;
            // A fighter that died or went back to the pool sits out the rest of the fight; its
            // entry stays, so the counts can still be read at the end.
            if (!e->GetObject()->ActiveInHierarchy() || e->IsDead()) continue;
            // A monster that has lost its target gets Dudoz back, unless he is dead.
            if (!e->HasTarget() && !hero->IsDead()) e->SetTarget(hero);
            if (r.standIn.skill && r.standIn.skill->isPerforming()) continue;
            if (fighters[i].use(r.standIn, e)) ++r.performs;
        }
        a.sw.w.Step(1.0 / 60);
    }

    for (const auto& line : a.sw.w.log.Lines()) EXPECT_NE(line.level, engine::LogLevel::Error) << line.text;
    for (size_t i = 0; i < std::size(fighters); ++i) {
        EXPECT_GE(running[i].performs, fighters[i].attacks) << fighters[i].path;
        // Counts failures as well, because a skill cut short, by a death for instance, has also
        // reported its end.
        EXPECT_GE(running[i].standIn.done + running[i].standIn.failed, 1) << fighters[i].path << " reported an end";
    }
    EXPECT_LT(hero->health->Amount(), fullHealth) << "Dudoz was hurt";
    EXPECT_GT(taps, 0) << "the Warper grabbed him and he tapped";
    EXPECT_FALSE(running[1].entity->GetObject()->ActiveInHierarchy()) << "the Warper died of the taps and went back to the pool";
    EXPECT_GE(a.generator->spawnedEntities.size(), 3u) << "the Veruvi's summons joined the wave";
    EXPECT_GE(clawsOnDudoz, 1) << "the Creeper's strikes landed";
    // The counters are declared after the arena, so they are destroyed before it. The listeners
    // that write to them come off while they still exist.
    claws->onHitboxEnter.Remove(nullptr, "arena");
    EXPECT_TRUE(bomb->isSuicide) << "the Bomber blew itself up";
    EXPECT_EQ(blastsOnDudoz, 1) << "its blast caught Dudoz once";
    EXPECT_FALSE(bomber->GetObject()->ActiveInHierarchy()) << "and the Bomber went back to the pool";
    // The blast may be gone by now, so the reference is tested before its listener is removed.
    if (Impact* impact = blast.Get()) impact->onHitboxEnter.Remove(nullptr, "arena");
    bomb->onSpawnExplosion.Remove(nullptr, "arena");
}

TEST(EntityArena, ALightImpactDrainsACreeperToItsDeath) {
    Arena a;
    ASSERT_TRUE(a.Load());
    Entity* creeper = a.SpawnAt(a.creeper, 0);
    Entity* hero = a.SpawnAt(a.dudoz, 2);
    ASSERT_TRUE(creeper && hero);
    EXPECT_EQ(hero->GetGauge("Health")->Max(), 20);
    EXPECT_EQ(hero->GetGauge("Mana")->Max(), 5);
    EXPECT_NE(hero->GetGauge("Time Scale"), nullptr);
    ASSERT_NE(hero->hitbox.Get(), nullptr);
    ASSERT_NE(creeper->GetGauge("Time Scale"), nullptr);
    // GetGauge hands out the general gauge type; the cast gives null if the gauge under that name
    // is of another kind, and the assertion stops there.
    auto* dark = dynamic_cast<DarknessManager*>(creeper->GetGauge("Darkness"));
    ASSERT_NE(dark, nullptr);
    ASSERT_NE(creeper->hitbox.Get(), nullptr);
    EXPECT_EQ(creeper->hitbox->GetObject()->layer, dark->darkLayer) << "a dark Creeper blocks";
    ASSERT_NE(creeper->impact.Get(), nullptr);
    EXPECT_EQ(creeper->impact->GetSender(), creeper) << "its attack area is its own";

    auto* players = a.world.CreateObject("Players")->AddComponent<PlayerManager>();
    players->mainPlayer->entity = hero;
    auto* chains = ChainManager::Instance();
    // Each counter checks who was involved, so an event about another entity does not raise it.
    int chained = 0, unchained = 0, credits = 0, despawns = 0;
    bool aliveWhenChained = false;
    int layerWhenChained = -1;
    // What matters here has to be noted inside the callback: when the step returns, the Creeper is
    // already dead, and a later look could not tell that it was chained alive and on which layer
    // its hit box was.
    chains->onEntityChained.Add(nullptr, "arena", [&](Entity* by, Entity* v, int) {
        chained += by == hero && v == creeper;
        aliveWhenChained = !creeper->IsDead();
        layerWhenChained = creeper->hitbox->GetObject()->layer;
    });
    chains->onEntityUnchained.Add(nullptr, "arena", [&](Entity*, Entity* v, int) { unchained += v == creeper; });
    hero->onKillEvent.Add(nullptr, "arena", [&](Entity*, Entity* v) { credits += v == creeper; });
    creeper->onDespawnEvent.Add(nullptr, "arena", [&](Entity*) { ++despawns; });
    a.StepSeconds(1);

    // The scripted light: a trigger of Dudoz's over the Creeper.
    engine::Object* light = a.world.CreateObject("Light");
    // Placed on the Creeper before the collider is added, so the trigger first exists where it
    // should overlap.
    light->GetTransform().SetPosition(creeper->CenterPoint()->GetTransform().Position());
    light->AddComponent<engine::CircleCollider2D>()->SetTrigger(true);
    auto* impact = light->AddComponent<Impact>();
    // The sender makes this Dudoz's light: the chain, the kill credit and the killer checked below
    // all name him.
    impact->sender = hero;
    impact->damages.push_back(Damage("Light", "Darkness", -1));
    // Stops at the step that chained the Creeper, so the checks below see the state at the end of
    // that very step. The limit of four ends the loop if the light has no effect.
    for (int i = 0; i < 4 && !chained; ++i) a.sw.w.Step(1.0 / 64);
    EXPECT_EQ(chained, 1) << "emptied by Dudoz's light in a physics step";
    EXPECT_TRUE(aliveWhenChained) << "chained alive";
    EXPECT_EQ(layerWhenChained, dark->litLayer) << "an empty Creeper no longer blocks";
    EXPECT_TRUE(creeper->IsDead()) << "killed by the darkness's frame work after that step";
    EXPECT_EQ(credits, 1);
    EXPECT_EQ(creeper->killer.Get(), hero);
    EXPECT_FLOAT_EQ(dark->Amount(), dark->Max()) << "refilled by its death";
    EXPECT_EQ(unchained, 1);
    // Time for the death to run its course and return the Creeper to the pool; the count of one
    // shows that it despawned once on the way.
    a.StepSeconds(6);
    EXPECT_EQ(despawns, 1);
    EXPECT_FALSE(creeper->GetObject()->ActiveSelf());
    EXPECT_FALSE(hero->IsDead());
}

// A Constrainer (the Spitter's variant) shoots Dudoz, its bullet grabs him
// on arrival, and his ten taps burst free: the burst's light drains the
// Creeper beside him.
TEST(EntityArena, AConstrainersBulletGrabsDudozAndHisTapsBurstFree) {
    Arena a;
    ASSERT_TRUE(a.Load());
    RecyclableEntity* spitter = Arena::Template("entities/monsters/Spitter");
    ASSERT_NE(spitter, nullptr);
    Entity* constrainer = a.SpawnAt(spitter, 0);
    Entity* hero = a.SpawnAt(a.dudoz, 2);
    Entity* creeper = a.SpawnAt(a.creeper, 3);
    ASSERT_TRUE(constrainer && hero && creeper);
    auto* grab = hero->GetSkill<EventSkill>("");
    ASSERT_NE(grab, nullptr) << "the character carries its grab answer";
    // The variant comes before the skill lookup, since the skill wanted is the Constrainer's. The
    // code name checked next confirms that the change took effect.
    constrainer->variant->ApplyVariant(EntityVariant::Variant::Variant1, true);
    ASSERT_EQ(constrainer->codeName, "Constrainer");
    auto* skill = constrainer->GetSkill<LaunchConstrainerBulletsSkill>("LaunchConstrainerBullets");
    ASSERT_NE(skill, nullptr);
    a.StepSeconds(4.1);  // spawned, and cooled down
    constrainer->SetTarget(hero);
    UseSkillStandIn standIn;
    ASSERT_TRUE(standIn.Perform<LaunchConstrainerBulletsSkill>(constrainer, "LaunchConstrainerBullets"));
    // Up to 6 s (360 frames) for the wind-up and the bullet's flight, stopping on the frame the
    // grab takes hold.
    for (int frame = 0; frame < 60 * 6 && !hero->IsLocked(); ++frame) a.sw.w.Step(1.0 / 60);
    ASSERT_TRUE(hero->IsLocked()) << "grabbed on the bullet's arrival";
    EXPECT_EQ(standIn.done, 1) << "the skill ended right after firing";
    // The answering skill must point at the very skill that grabbed him; after the taps below this
    // link has to be empty again.
    ASSERT_EQ(grab->TargetSkill(), skill);
    EXPECT_TRUE(hero->animator()->GetCurrentStateInfo(0).IsName("Locked"));
    const float health = hero->health->Amount();
    // A little over two seconds, so that a squeeze that comes once a second does not fall right on
    // the edge of the time stepped.
    a.StepSeconds(2.05);
    EXPECT_LT(hero->health->Amount(), health) << "squeezed every second";

    DarknessManager* dark = dynamic_cast<DarknessManager*>(creeper->GetGauge("Darkness"));
    ASSERT_NE(dark, nullptr);
    // Ten taps without a step between them: the lock must open inside the last call, as the next
    // check comes before any frame runs.
    for (int tap = 0; tap < 10; ++tap) grab->Perform(true);
    EXPECT_FALSE(hero->IsLocked());
    EXPECT_EQ(grab->TargetSkill(), nullptr);
    bool drained = false;
    for (int frame = 0; frame < 30 && !drained; ++frame) {
        a.sw.w.Step(1.0 / 60);
        // A death refills the gauge, as the light test above shows, so a Creeper killed by the
        // burst could read full again. Its death therefore counts as drained too.
        drained = dark->Amount() < dark->Max() || creeper->IsDead();
    }
    EXPECT_TRUE(drained) << "the burst reached the Creeper";
    EXPECT_FALSE(hero->IsDead());
    for (const auto& line : a.sw.w.log.Lines()) EXPECT_NE(line.level, engine::LogLevel::Error) << line.text;
}

// Saves the screen to MORVEX_SCREENSHOT_DIR (else the test's data folder) and reads it back.
engine::Image Shoot(Arena& a, engine::RenderPipeline& pipeline, engine::GlRenderDevice& device, const char* name) {
    const char* dir = std::getenv("MORVEX_SCREENSHOT_DIR");
    // A variable that is set but empty counts as not set, so the shots do not land in the working
    // directory by accident.
    const std::filesystem::path out = dir && *dir ? std::filesystem::path(dir) : a.sw.w.dataDir.Path();
    std::filesystem::create_directories(out);
    const std::string path = (out / name).string();
    // EXPECT and not ASSERT, because the latter returns without a value and this function has to
    // return an image.
    EXPECT_TRUE(pipeline.SaveScreenshot(path));
    device.Present();
    // The checks look at what was written to disk. The callers compare the width with 640 first,
    // so a shot of the wrong size stops the test before its pixels are read.
    return engine::Image::LoadPng(path);
}

// One window for the whole run, never closed (closing it unloads Mesa).
engine::GlRenderDevice* SharedDevice() {
    // Made on the first call and kept for the run. release() gives up ownership, so nothing
    // destroys the device at exit. A null result is kept as well, so later tests skip without
    // trying again.
    static engine::GlRenderDevice* device = engine::test::CreateHiddenGlTestDevice(640, 360).release();
    return device;
}

// The arena on the shared GL window, with a first shot of it before anyone spawns.
struct ScreenArena {
    engine::GlRenderDevice* device = SharedDevice();
    Arena a;
    // Declared after the arena and so destroyed before it: the pipeline is built on the arena's
    // world and must not outlive it.
    std::unique_ptr<engine::RenderPipeline> pipeline;
    engine::Image empty;

    // False without a GL context (the test skips) or when the arena does not load.
    bool Start(const char* emptyShot) {
        // The tests look at device themselves before they call this, to skip and not fail; here
        // the check just keeps a null device from being dereferenced below.
        if (!device) return false;
        // The render settings are shared by the whole process, so they go back to their defaults
        // before this test's scene loads.
        engine::RenderSettings::Reset();
        if (!a.Load()) return false;
        pipeline = std::make_unique<engine::RenderPipeline>(a.world, *device);
        // A few frames for the scene to settle before the shot that later ones are compared with.
        a.StepSeconds(0.1);
        empty = Shoot(emptyShot);
        return true;
    }
    // The full name is needed: inside the struct, plain Shoot finds this member and hides the free
    // function of the same name.
    engine::Image Shoot(const char* name) { return morvex::test::Shoot(a, *pipeline, *device, name); }
};

// Whether the pixel under a world point changed between two shots of one camera.
bool Differs(engine::Camera* camera, const engine::Image& shot, const engine::Image& empty, engine::Vector3 world) {
    // One projection serves both shots, which holds as long as the camera has not moved between
    // them. The casts below cut the position down to a whole pixel.
    const engine::Vector3 s = camera->WorldToScreenPoint(world);
    const engine::Color p = shot.GetPixel(static_cast<int>(s.x), static_cast<int>(s.y));
    const engine::Color q = empty.GetPixel(static_cast<int>(s.x), static_cast<int>(s.y));
    // The sum over red, green and blue, alpha left out: three changes of 0.04 make 0.12 and count,
    // one of 0.08 does not.
    return std::abs(p.r - q.r) + std::abs(p.g - q.g) + std::abs(p.b - q.b) > 0.1f;
}

// The samples, 0.1 apart within +-halfX and +-halfY of `centre`, that changed.
int ChangedSamples(engine::Camera* camera, const engine::Image& shot, const engine::Image& empty, engine::Vector3 centre,
                   float halfX, float halfY) {
    int shown = 0;
    // Both ends are included: +-0.3 gives 7 steps, so a square has 49 samples, and +-0.1 by +-0.2
    // gives 3 x 5 = 15. The steps add up in floats and may miss the last one, so callers ask for
    // clearly fewer than the full number.
    for (float dx = -halfX; dx <= halfX; dx += 0.1f)
        for (float dy = -halfY; dy <= halfY; dy += 0.1f)
            if (Differs(camera, shot, empty, centre + engine::Vector3(dx, dy, 0))) ++shown;
    return shown;
}

TEST(EntityArena, TheirSpritesShowOnScreen) {
    ScreenArena screen;
    if (!screen.device) GTEST_SKIP() << "no OpenGL 3.3 context on this machine";
    ASSERT_TRUE(screen.Start("arena_empty.png"));  // the floor and the night, nobody on them
    Arena& a = screen.a;
    const engine::Image& empty = screen.empty;
    auto shoot = [&](const char* name) { return screen.Shoot(name); };

    Entity* left = a.SpawnAt(a.creeper, 0);
    Entity* right = a.SpawnAt(a.creeper, 4);
    Entity* hero = a.SpawnAt(a.dudoz, 2);
    ASSERT_TRUE(left && right && hero);
    right->FaceLeft();
    a.StepSeconds(1.5);
    const engine::Image shot = shoot("arena_entities.png");
    // Compared with the device's width first, since an image that did not load would make the
    // samples below meaningless.
    ASSERT_EQ(shot.Width(), 640);
    ASSERT_EQ(empty.Width(), 640);

    engine::Camera* camera = a.world.FindObjectsOfType<engine::Camera>().front();
    for (Entity* e : {left, right, hero}) {
        SCOPED_TRACE(e->codeName);
        auto* renderer = e->GetObject()->GetComponentInChildren<engine::SpriteRenderer>();
        ASSERT_NE(renderer, nullptr);
        ASSERT_NE(renderer->sprite, nullptr) << "its sprite comes from content";
        EXPECT_NE(renderer->sprite->texture, nullptr);
        // The samples of its body that changed from the empty arena.
        const int shown = ChangedSamples(camera, shot, empty, e->CenterPoint()->GetTransform().Position(), 0.3f, 0.3f);
        // Well below the 49 samples, as the square also covers gaps around the body where the
        // arena still shows.
        EXPECT_GT(shown, 20) << "out of 49 samples around its centre";
    }
    // A control point: if the whole picture had changed, by another exposure for example, the
    // counts above would pass without a single sprite.
    EXPECT_FALSE(Differs(camera, shot, empty, {0, 2.4f, 0})) << "the sky above them is untouched";
}


TEST(EntityArena, BodiesInStateColourStunnedGlowingAndThrown) {
    ScreenArena screen;
    if (!screen.device) GTEST_SKIP() << "no OpenGL 3.3 context on this machine";
    ASSERT_TRUE(screen.Start("arena_bodies_empty.png"));
    Arena& a = screen.a;
    const engine::Image& empty = screen.empty;
    auto shoot = [&](const char* name) { return screen.Shoot(name); };

    Entity* tinted = a.SpawnAt(a.creeper, 0);
    Entity* stunned = a.SpawnAt(a.creeper, 1);
    Entity* glowing = a.SpawnAt(a.creeper, 3);
    Entity* thrown = a.SpawnAt(a.creeper, 4);
    ASSERT_TRUE(tinted && stunned && glowing && thrown);
    for (Entity* e : {tinted, stunned, glowing, thrown}) ASSERT_NE(e->body(), nullptr) << "the template's body";
    a.StepSeconds(1.5);

    // Held until the end of the test, because repel below points into this list.
    auto states = engine::Resources::Load<BodyStates>(BodyStates::filename);
    ASSERT_TRUE(states);
    const Body::State* repel = nullptr;
    // Searched by name, so the order of the states in the content does not matter; without a match
    // repel stays null and the assertion stops the test.
    for (const Body::State& s : states->states)
        if (s.name == "StrongRepel") repel = &s;
    ASSERT_NE(repel, nullptr);
    tinted->body()->UpdateStateWith(repel);
    // The stun starts 0.15 + 0.3 = 0.45 s before the shot, so with a length of 1 it is still
    // running when the picture is taken.
    stunned->Stun(true, 1);
    glowing->body()->selfGlow = true;
    a.StepSeconds(0.15);
    // Thrown after the others have been set up, so that the shot 0.3 s later catches it in the
    // air; thrown together with them, it would be 0.45 s into its flight.
    thrown->ProjectWith(4, -5, 5);
    a.StepSeconds(0.3);  // the blink is in its second shown half-period
    const engine::Image shot = shoot("arena_bodies.png");
    ASSERT_EQ(shot.Width(), 640);

    engine::Camera* camera = a.world.FindObjectsOfType<engine::Camera>().front();
    auto pixel = [&](const engine::Image& image, engine::Vector3 world) {
        const engine::Vector3 s = camera->WorldToScreenPoint(world);
        return image.GetPixel(static_cast<int>(s.x), static_cast<int>(s.y));
    };
    auto changed = [&](Entity* e, engine::Vector3 shift) {
        // 7 x 5 = 35 samples. The shift moves the window off the body, which the halo check uses
        // to look above it.
        return ChangedSamples(camera, shot, empty, e->CenterPoint()->GetTransform().Position() + shift, 0.3f, 0.2f);
    };
    EXPECT_TRUE(stunned->IsStun());
    EXPECT_TRUE(stunned->body()->sprite->IsEnabled()) << "shown at this point of its blink";
    EXPECT_TRUE(thrown->isInAir);
    EXPECT_GT(thrown->GetTransform().Position().y, a.map->waypoints[4]->Position().y + 0.3f) << "mid-air";
    EXPECT_TRUE(glowing->body()->selfGlowFX->GetObject()->ActiveInHierarchy());
    for (Entity* e : {tinted, stunned, glowing, thrown}) EXPECT_GT(changed(e, {0, 0, 0}), 15) << e->GetObject()->name;
    // The shot is already taken, so the time can go on to the landing without changing the
    // picture.
    a.StepSeconds(1);
    EXPECT_FALSE(thrown->isInAir) << "landed on the arena's floor";
    EXPECT_TRUE(thrown->IsStun());
    EXPECT_FALSE(thrown->IsDead());
    // The centres are read now, a second after the shot, so this relies on both Creepers having
    // stayed in place. The tinted one has no halo and serves as the measure.
    EXPECT_GT(changed(glowing, {0, 0.45f, 0}), changed(tinted, {0, 0.45f, 0})) << "the halo above the glowing one";
    // The state colour shows as a blue overlay on the tinted Creeper's dark body.
    const engine::Color body = pixel(shot, tinted->CenterPoint()->GetTransform().Position() + engine::Vector3(-0.1f, -0.1f, 0));
    // Compared with the body's own red, not with a fixed blue, so the overall brightness of the
    // scene matters less.
    EXPECT_GT(body.b, body.r + 0.15f);
}

// The clip path of an entity's first isolate sound of a kind.
std::string FirstClip(Entity* e, int soundId) {
    // An entity without this sound, or with an empty list for it, gives an empty path, so a
    // missing sound fails a comparison with a file name instead of crashing.
    EntitySound* sound = e->sounds.GetSound(soundId);
    return sound && !sound->sounds.empty() ? sound->sounds.front().clip.path : std::string();
}

TEST(EntityArena, ASwarmerFromTheCreeperTemplateHasItsOwnSpeedSoundsAndColour) {
    ScreenArena screen;
    if (!screen.device) GTEST_SKIP() << "no OpenGL 3.3 context on this machine";
    ASSERT_TRUE(screen.Start("arena_swarmer_empty.png"));
    Arena& a = screen.a;
    const engine::Image& empty = screen.empty;
    auto shoot = [&](const char* name) { return screen.Shoot(name); };

    // The catalogue of the shipped templates.
    engine::Object* catalogueObject = a.world.CreateObject("EntityVariantsList");
    // Inactive while its list is filled, so that the catalogue enables with both templates already
    // in it.
    catalogueObject->SetActive(false);
    auto* catalogue = catalogueObject->AddComponent<EntityVariantsList>();
    for (RecyclableEntity* t : {a.creeper, a.dudoz}) catalogue->_entities.push_back(t->GetObject()->GetComponent<Entity>());
    catalogueObject->SetActive(true);
    EXPECT_EQ(EntityVariantsList::GetPopupNames(), (std::vector<std::string>{"Creeper/Creeper", "Creeper/Swarmer", "Dudoz/Dudoz",
                                                                             "Dudoz/DudozMad", "Dudoz/DudozRival"}));
    const EntityVariant::VariantModel* model = EntityVariantsList::GetVariantModel(1100101);
    ASSERT_NE(model, nullptr);
    ASSERT_NE(model->entity.Get(), nullptr);
    EXPECT_EQ(model->entity->codeName, "Swarmer");

    // The plain Creeper stays unchanged as the control: from the same template, it must keep its
    // own speed, sounds and colour.
    Entity* creeper = a.SpawnAt(a.creeper, 0);
    Entity* swarmer = a.SpawnAt(a.creeper, 4);
    ASSERT_TRUE(creeper && swarmer);
    swarmer->FaceLeft();
    ASSERT_NE(swarmer->variant.Get(), nullptr) << "the Creeper template carries its variants";
    int spawns = 0;
    // Added after the first spawn, so the count holds just the spawn that applying the variant
    // brings about.
    swarmer->onSpawnEvent.Add(nullptr, "arena", [&](Entity*) { ++spawns; });
    swarmer->variant->ApplyVariant(EntityVariant::Variant::Variant1, true);
    EXPECT_EQ(spawns, 1) << "spawned again as a Swarmer";
    EXPECT_EQ(swarmer->variant->currentVariant, EntityVariant::Variant::Variant1);
    EXPECT_EQ(swarmer->codeName, "Swarmer");
    EXPECT_FLOAT_EQ(swarmer->mover->baseSpeed, 3.2f);
    EXPECT_FLOAT_EQ(creeper->mover->baseSpeed, 1.5f);
    EXPECT_EQ(FirstClip(swarmer, EntitySoundKeys::GetId("Spawn")), "audio/sfx/entities/Swarmer_spawn.wav");
    EXPECT_EQ(FirstClip(swarmer, EntitySoundKeys::GetId("Attack")), "audio/sfx/entities/Swarmer_attack.wav");
    EXPECT_NE(swarmer->sounds.GetSound(EntitySoundKeys::GetId("Spawn"))->sounds.front().clip.Get(), nullptr) << "the clip loads";
    // A sound the variant does not replace must stay the Creeper's, which the untouched copy
    // provides for comparison.
    EXPECT_EQ(FirstClip(swarmer, EntitySoundKeys::GetId("Hurt")), FirstClip(creeper, EntitySoundKeys::GetId("Hurt"))) << "the rest is the Creeper's";
    EXPECT_EQ(FirstClip(creeper, EntitySoundKeys::GetId("Spawn")), "audio/sfx/entities/Spawn_1.wav");
    EXPECT_EQ(swarmer->mainColor, model->entity->mainColor);
    a.StepSeconds(1.5);
    const engine::Image shot = shoot("arena_swarmer.png");
    ASSERT_EQ(shot.Width(), 640);

    engine::Camera* camera = a.world.FindObjectsOfType<engine::Camera>().front();
    auto pixel = [&](Entity* e) {
        // Slightly off the centre, the same spot on both bodies, so their colours can be compared.
        const engine::Vector3 s = camera->WorldToScreenPoint(e->CenterPoint()->GetTransform().Position() + engine::Vector3(-0.1f, -0.1f, 0));
        return shot.GetPixel(static_cast<int>(s.x), static_cast<int>(s.y));
    };
    EXPECT_GT(ChangedSamples(camera, shot, empty, swarmer->CenterPoint()->GetTransform().Position(), 0.3f, 0.3f), 20);
    const engine::Color green = pixel(swarmer), purple = pixel(creeper);
    EXPECT_GT(green.g, green.r + 0.15f) << "the Swarmer's green over the dark body";
    // Guards against a green cast over the whole scene, which would satisfy the check before it.
    EXPECT_GT(green.g, purple.g + 0.15f) << "the Creeper beside it is not green";

    // Back to the Creeper: the template's own values, from its hidden instance.
    swarmer->variant->ApplyVariant(EntityVariant::Variant::Normal, true);
    EXPECT_EQ(swarmer->codeName, "Creeper");
    EXPECT_FLOAT_EQ(swarmer->mover->baseSpeed, 1.5f);
    EXPECT_EQ(FirstClip(swarmer, EntitySoundKeys::GetId("Spawn")), "audio/sfx/entities/Spawn_1.wav");
    EXPECT_NE(EntityVariant::GetInstance(a.creeper->GetObject()->GetComponent<Entity>()), nullptr)
        << "the Normal model names the template, not the pooled copy";
    EXPECT_EQ(EntityVariant::instances.size(), 2u);
    // The listener writes to a local counter that is gone when the test ends.
    swarmer->onSpawnEvent.Remove(nullptr, "arena");
}

TEST(EntityArena, AShooterFiresSmallBulletsThatFlyToDudoz) {
    ScreenArena screen;
    if (!screen.device) GTEST_SKIP() << "no OpenGL 3.3 context on this machine";
    ASSERT_TRUE(screen.Start("arena_bullets_empty.png"));
    Arena& a = screen.a;
    RecyclableEntity* from = Arena::Template("fx/bullets/SmallBullet");
    ASSERT_NE(from, nullptr);
    Entity* shooter = a.SpawnAt(a.creeper, 0);
    Entity* hero = a.SpawnAt(a.dudoz, 2);
    ASSERT_TRUE(shooter && hero);
    a.StepSeconds(1.5);

    // The scripted shooter: three bullets from its centre, a fifth of a second apart.
    const float health = hero->GetGauge("Health")->Amount();
    std::vector<BulletOrb*> bullets;
    for (int i = 0; i < 3; ++i) {
        engine::Object* o = Recycler::Spawn(from, shooter->CenterPoint()->GetTransform().Position());
        ASSERT_NE(o, nullptr);
        auto* bullet = o->GetComponent<BulletOrb>();
        // The shooter is given to the impact and to the bullet itself, before the launch; the
        // colour checked below is the shooter's.
        bullet->orb->impact->sender = shooter;
        bullet->SetSender(shooter);
        // The last argument spaces the three launches: 0, 0.2 and 0.4 s.
        bullet->orb->GetToTarget(hero->CenterPoint(), nullptr, 0, {0.5f, 1, 0}, 0.2f * static_cast<float>(i));
        bullets.push_back(bullet);
    }
    // Half a second: the last bullet, launched at 0.4 s, is already on its way, so one shot can
    // check all three.
    a.StepSeconds(0.5);
    const engine::Image shot = screen.Shoot("arena_bullets.png");
    ASSERT_EQ(shot.Width(), 640);
    engine::Camera* camera = a.world.FindObjectsOfType<engine::Camera>().front();
    for (BulletOrb* b : bullets) {
        EXPECT_EQ(b->orb->orbColor, shooter->mainColor) << "in its shooter's colour";
        EXPECT_GT(ChangedSamples(camera, shot, screen.empty, b->GetTransform().Position(), 0.1f, 0.1f), 3) << "out of 9 samples";
    }
    int hit = 0;
    for (int frame = 0; frame < 64 * 10 && hit < 3; ++frame) {
        a.sw.w.Step(1.0 / 64);
        // Counted afresh on each frame; adding up instead would count a finished bullet again and
        // again.
        hit = 0;
        // A bullet that has arrived may be dead and not yet returned, or back in the pool already;
        // both count as ended.
        for (BulletOrb* b : bullets) hit += b->entity->IsDead() || !b->GetObject()->ActiveSelf();
    }
    EXPECT_EQ(hit, 3) << "every bullet ended on Dudoz";
    EXPECT_LT(hero->GetGauge("Health")->Amount(), health);
}

TEST(EntityArena, TheBomberFusesAndItsBlastFillsItsArea) {
    ScreenArena screen;
    if (!screen.device) GTEST_SKIP() << "no OpenGL 3.3 context on this machine";
    ASSERT_TRUE(screen.Start("arena_bomber_empty.png"));
    Arena& a = screen.a;
    RecyclableEntity* from = Arena::Template("entities/monsters/Bomber");
    ASSERT_NE(from, nullptr);
    Entity* bomber = a.SpawnAt(from, 3);
    Entity* hero = a.SpawnAt(a.dudoz, 2);
    ASSERT_TRUE(bomber && hero);
    a.StepSeconds(1.5);
    bomber->SetTarget(hero);
    auto* bomb = bomber->GetSkill<BombExplosionSkill>("Bomb Explosion");
    // The skill is armed before the clip is played, in the same order as in the fight above.
    ASSERT_TRUE(bomb && bomb->Perform(false));
    ASSERT_TRUE(bomber->Animate("Special1", "", true));
    a.StepSeconds(1);
    EXPECT_TRUE(bomb->isAnticipatingExplosion) << "the fuse clip announced it";
    const engine::Image fuse = screen.Shoot("arena_bomber_fuse.png");
    // Read after the fuse shot and before the blast, so the loss measured below is the
    // explosion's.
    const float health = hero->GetGauge("Health")->Amount();
    // Two seconds of fuse, the death clip's "Die", half a second, the blast opening.
    a.StepSeconds(1.1 + 0.05 + 0.5 + 0.2);
    ASSERT_TRUE(bomber->IsDead());
    const engine::Image blast = screen.Shoot("arena_bomber_blast.png");

    engine::Camera* camera = a.world.FindObjectsOfType<engine::Camera>().front();
    const engine::Vector3 centre = bomber->CenterPoint()->GetTransform().Position();
    EXPECT_GT(ChangedSamples(camera, fuse, screen.empty, centre, 0.1f, 0.2f), 8) << "the Bomber shows, out of 15 samples";
    // Compared with the fuse shot and not with the empty arena, so the Bomber's own sprite does
    // not count as fire. The window is 0.7 to the side, off its body.
    EXPECT_GT(ChangedSamples(camera, blast, fuse, centre + engine::Vector3{0.7f, 0, 0}, 0.1f, 0.2f), 8) << "the fire spreads past its body";
    EXPECT_LE(hero->GetGauge("Health")->Amount(), health - 3) << "and catches Dudoz a step away";
}

// The Constrainer's bullet in flight and the burst of Dudoz's escape, on screen.
TEST(EntityArena, AConstrainersBulletAndTheBurstShowOnScreen) {
    ScreenArena screen;
    if (!screen.device) GTEST_SKIP() << "no OpenGL 3.3 context on this machine";
    ASSERT_TRUE(screen.Start("arena_constrainer_empty.png"));
    Arena& a = screen.a;
    RecyclableEntity* spitter = Arena::Template("entities/monsters/Spitter");
    ASSERT_NE(spitter, nullptr);
    Entity* constrainer = a.SpawnAt(spitter, 0);
    Entity* hero = a.SpawnAt(a.dudoz, 2);
    ASSERT_TRUE(constrainer && hero);
    auto* grab = hero->GetSkill<EventSkill>("");
    ASSERT_NE(grab, nullptr) << "the character carries its grab answer";
    // The variant is applied before the skill is looked up, because the skill belongs to the
    // Constrainer.
    constrainer->variant->ApplyVariant(EntityVariant::Variant::Variant1, true);
    auto* skill = constrainer->GetSkill<LaunchConstrainerBulletsSkill>("LaunchConstrainerBullets");
    ASSERT_NE(skill, nullptr);
    a.StepSeconds(4.1);
    constrainer->SetTarget(hero);
    ASSERT_TRUE(skill->Perform(false));
    BulletOrb* bullet = nullptr;
    for (int frame = 0; frame < 60 && !bullet; ++frame) {
        a.sw.w.Step(1.0 / 60);
        // Looks through the world's bullets on each frame and takes one that is active, passing
        // over copies that wait in the pool. A second without one ends the search, and the
        // assertion reports it.
        for (BulletOrb* b : a.world.FindObjectsOfType<BulletOrb>())
            if (b->GetObject()->ActiveInHierarchy()) bullet = b;
    }
    ASSERT_NE(bullet, nullptr) << "fired through the clip";
    // Lets the bullet get clear of the shooter, whose sprite would otherwise change the samples
    // around it as well.
    a.StepSeconds(0.4);
    engine::Camera* camera = a.world.FindObjectsOfType<engine::Camera>().front();
    const engine::Image flying = screen.Shoot("arena_constrainer_bullet.png");
    ASSERT_EQ(flying.Width(), 640);
    EXPECT_EQ(bullet->orb->orbColor, constrainer->mainColor) << "in its shooter's colour";
    EXPECT_GT(ChangedSamples(camera, flying, screen.empty, bullet->GetTransform().Position(), 0.1f, 0.1f), 3) << "out of 9 samples";

    for (int frame = 0; frame < 60 * 6 && !hero->IsLocked(); ++frame) a.sw.w.Step(1.0 / 60);
    ASSERT_TRUE(hero->IsLocked());
    a.StepSeconds(0.5);
    // The shot the burst is measured against: the locked Dudoz is in both pictures, so the changes
    // come from the escape and not from him standing there.
    const engine::Image held = screen.Shoot("arena_constrainer_held.png");
    for (int tap = 0; tap < 10; ++tap) grab->Perform(true);
    a.StepSeconds(0.2);
    const engine::Image burst = screen.Shoot("arena_constrainer_burst.png");
    const engine::Vector3 centre = hero->CenterPoint()->GetTransform().Position();
    // +-0.8 gives 17 x 17 = 289 samples; a ring covers few of them, so 20 are enough.
    EXPECT_GT(ChangedSamples(camera, burst, held, centre, 0.8f, 0.8f), 20) << "the burst rings Dudoz";
}

TEST(EntityArena, TheTestDropShowsAndBlinksWhite) {
    ScreenArena screen;
    if (!screen.device) GTEST_SKIP() << "no OpenGL 3.3 context on this machine";
    ASSERT_TRUE(screen.Start("arena_drop_empty.png"));
    Arena& a = screen.a;
    const engine::Image& empty = screen.empty;
    auto shoot = [&](const char* name) { return screen.Shoot(name); };
    RecyclableEntity* from = Arena::Template("entities/drops/TestDrop");
    ASSERT_NE(from, nullptr);

    Entity* drop = a.SpawnAt(from, 2);
    ASSERT_NE(drop, nullptr);
    // Its 10 s life blinks first at the end of the frame at 7 s; the body
    // takes the colour after the next frame's draw, the one after shows it.
    a.sw.w.Step(1.0 / 64, 7 * 64 + 2);
    // The blink starts at frame 448 and is white for four frames, 448 to 451; after 450 frames it
    // is still white and has had time to be drawn.
    ASSERT_EQ(drop->body()->rimColor(), engine::Color::White());
    const engine::Image white = shoot("arena_drop_white.png");
    // Frame 454 lies within the five clear frames, 452 to 456, and leaves the body two frames to
    // take the colour over.
    a.sw.w.Step(1.0 / 64, 4);
    ASSERT_EQ(drop->body()->rimColor(), engine::Color::Clear());
    const engine::Image clear = shoot("arena_drop_clear.png");

    engine::Camera* camera = a.world.FindObjectsOfType<engine::Camera>().front();
    const engine::Vector3 centre = drop->CenterPoint()->GetTransform().Position();
    EXPECT_GT(ChangedSamples(camera, clear, empty, centre, 0.1f, 0.2f), 8) << "the shard shows, out of 15 samples";
    // The drop is in both shots, so what differs is the rim; a comparison with the empty arena
    // would pass without a blink.
    EXPECT_GT(ChangedSamples(camera, white, clear, centre, 0.1f, 0.2f), 8) << "the white rim lights it";
}


// Rozoze strikes the ground: its first wave, from the arena's far left
// point, runs at Dudoz and ends in the final spike, which hurts him.
TEST(EntityArena, RozozeSendsAShockwaveFromTheFarLeftAtDudoz) {
    Arena a;
    ASSERT_TRUE(a.Load());
    ASSERT_TRUE(a.WireSpawns());
    RecyclableEntity* from = Arena::Template("entities/monsters/Rozoze");
    ASSERT_NE(from, nullptr);
    // The boss stands at the other end, on waypoint 4, so a wave from the far left cannot be
    // mistaken for one that starts at its feet.
    Entity* boss = a.SpawnAt(from, 4);
    Entity* hero = a.SpawnAt(a.dudoz, 2);
    ASSERT_TRUE(boss && hero);
    a.StepSeconds(4.5);  // spawned, and the skill's cooldown over
    const float fullHealth = hero->health->Amount();
    std::vector<Entity*> waves;
    std::vector<float> sentFrom;
    // Added after the boss and Dudoz have spawned. The x is noted at the spawn because the wave
    // moves on, and its later position would no longer tell where it started.
    a.generator->onEntitySpawn.Add(nullptr, "arena", [&](SpawnGenerator*, Entity* e) {
        waves.push_back(e);
        sentFrom.push_back(e->GetTransform().Position().x);
    });
    boss->SetTarget(hero);
    UseSkillStandIn standIn;
    ASSERT_TRUE(standIn.Perform<RozozeShockwaveSkill>(boss, "RozozeShockwave"));
    // Long enough for the strike to send the wave, while the hit on Dudoz is left to the next
    // stretch of time.
    a.StepSeconds(0.6);  // the slam
    ASSERT_EQ(waves.size(), 1u) << "the pattern of difficulty 0: one wave from the left";
    ShockwaveBehaviour* wave = waves[0]->GetComponent<ShockwaveBehaviour>();
    ASSERT_NE(wave, nullptr);
    EXPECT_EQ(sentFrom[0], -3) << "the far left point";
    EXPECT_EQ(standIn.done, 1) << "the one step sent, the skill is done";
    a.StepSeconds(1.5);
    EXPECT_TRUE(wave->hasReachedTarget);
    EXPECT_GE(wave->spikes.size(), 5u);
    EXPECT_LT(hero->health->Amount(), fullHealth) << "the final spike hurt Dudoz";
    a.StepSeconds(1);
    EXPECT_FALSE(waves[0]->GetObject()->ActiveInHierarchy()) << "back in the pool";
    for (const auto& line : a.sw.w.log.Lines()) EXPECT_NE(line.level, engine::LogLevel::Error) << line.text;
    // The listener fills two vectors that are declared after the arena and destroyed before it, so
    // it comes off here.
    a.generator->onEntitySpawn.Remove(nullptr, "arena");
}

TEST(EntityArena, ThePickupsAndPropsShowOnTheFloor) {
    ScreenArena screen;
    if (!screen.device) GTEST_SKIP() << "no OpenGL 3.3 context on this machine";
    ASSERT_TRUE(screen.Start("arena_pickups_empty.png"));
    Arena& a = screen.a;
    // Five templates for the five waypoints: the index picks both the path and the point, and
    // names the prop again in the failure messages.
    const char* paths[] = {"entities/drops/Bomb", "entities/drops/Totem", "entities/drops/Bonus", "entities/drops/LightBlock",
                           "entities/drops/LifeShard"};
    std::vector<Entity*> shown;
    for (int i = 0; i < 5; ++i) {
        RecyclableEntity* from = Arena::Template(paths[i]);
        ASSERT_NE(from, nullptr) << paths[i];
        shown.push_back(a.SpawnAt(from, i));
        ASSERT_NE(shown.back(), nullptr) << paths[i];
    }
    a.StepSeconds(1);
    const engine::Image shot = screen.Shoot("arena_pickups.png");
    engine::Camera* camera = a.world.FindObjectsOfType<engine::Camera>().front();
    for (size_t i = 0; i < shown.size(); ++i) {
        // Still there after a second: a prop that despawned right after its spawn would fail here,
        // before its pixels are looked at.
        EXPECT_TRUE(shown[i]->GetObject()->ActiveSelf()) << paths[i];
        const engine::Vector3 centre = shown[i]->CenterPoint()->GetTransform().Position();
        // More than half of the nine samples close around the centre, as these props are small.
        EXPECT_GT(ChangedSamples(camera, shot, screen.empty, centre, 0.1f, 0.1f), 4) << paths[i] << " shows, out of 9 samples";
    }
    for (const auto& line : a.sw.w.log.Lines()) EXPECT_NE(line.level, engine::LogLevel::Error) << line.text;
}

}  // namespace
}  // namespace morvex::test
