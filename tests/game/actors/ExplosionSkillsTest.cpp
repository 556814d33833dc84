// The skills that end in an explosion: the bomb armed on an exploding
// monster, its self-kill and its death blast; the player's burst of bullets
// to the living enemies, and the blend of its numbers.
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/render/SpriteRenderer.h"
#include "game/actors/BombExplosionSkill.h"
#include "game/actors/BulletsExplosionSkill.h"
#include "game/actors/Impact.h"
#include "game/actors/Orb.h"
#include "game/actors/OrbTrajectory.h"
#include "game/base/Recyclable.h"
#include "game/player/LightBeamSkill.h"
#include "game/presentation/BombExplosionFX.h"
#include "game/runs/SpawnManager.h"
#include "tests/game/actors/MeleeWorld.h"
#include "tests/support/Near.h"

namespace morvex::test {
namespace {

// Runs the two explosion skills inside small entity worlds, stepping time by hand and reading the
// results from the skill, the spawned effects and their impacts. The bomb tests record each
// explosion through onSpawnExplosion and tell one pooled life from the next by its life number.
// The burst tests swap the bullet's flight for one that only writes launches into a static list,
// so each BurstWorld has to clear that list before use. Bullets therefore never arrive by
// themselves, and arrival is called by hand. The controller here is parsed once and shared by the
// blast templates of all bomb worlds.
std::shared_ptr<const engine::AnimatorController> BlastController() {
    static auto controller = engine::AnimatorController::FromJson(nlohmann::json::parse(R"({
        "parameters": [{"name": "Idle", "type": "trigger"}, {"name": "End", "type": "trigger"},
                       {"name": "Despawn", "type": "trigger"}],
        "layers": [{"name": "Base Layer", "states": [{"name": "Play"}]}]})"),
                                                                  "blast controller");
    return controller;
}

// A bomb on MeleeWorld's monster, free to perform while dead, with two
// explosion templates that carry their impact.
struct BombWorld : MeleeWorld {
    // Has to stay above the two templates: members initialise in declaration order, and Blast()
    // hangs its object under this holder.
    engine::Object* holder = MakeHolder();
    Recyclable* suicide = Blast("Suicide blast");
    Recyclable* death = Blast("Death blast");
    BombExplosionSkill* bomb = nullptr;
    // In the order raised, so the last entry is the newest explosion and the size tells how many
    // were ever spawned, including those already back in the pool.
    std::vector<Impact*> spawned;  // as onSpawnExplosion raised them

    // The member initialisers have run by now, so the setup lambda can hand over finished
    // templates. The recorder is added before any test calls Perform, which is how the first armed
    // explosion gets counted.
    BombWorld() : MeleeWorld(false) {
        bomb = Monster<BombExplosionSkill>([this](BombExplosionSkill& s) {
            // The blast goes off after its owner has died, so a skill that demanded a living owner
            // could not carry it through.
            s.mustBeAlive = false;
            s.maxDuration = 0;
            s.explosionScale = 2;
            s.explosionGrowthAmount = 0.5f;
            s.damages = {Damage("Physical", "Health", -3)};
            s.suicideExplosionPrefab = suicide;
            s.deathExplosionPrefab = death;
        });
        bomb->onSpawnExplosion.Add(nullptr, "test", [this](Impact* i) { spawned.push_back(i); });
    }
    // Builds a template under the inactive holder. The effect and its impact sit on the same
    // object, which lets a test go from a recorded Impact back to its effect with GetComponent.
    Recyclable* Blast(const char* name) {
        engine::Object* o = world.CreateChild(*holder, name);
        o->AddComponent<engine::Animator>()->SetController(BlastController());
        auto* fx = o->AddComponent<BombExplosionFX>();
        fx->impact = o->AddComponent<Impact>();
        fx->explosionColor = {1, 0.5f, 0, 1};
        auto* pooled = o->AddComponent<Recyclable>();
        pooled->recyclerBinInstancesToPreallocate = 1;
        return pooled;
    }
    static bool Live(SpecialFX* fx) { return fx->GetObject()->ActiveInHierarchy(); }
    // The pool reuses objects, so a pointer alone cannot identify an explosion. Note this number
    // while the effect is live and compare it later through Gone().
    static uint64_t LifeOf(SpecialFX* fx) { return fx->GetComponent<Recyclable>()->SpawnLife(); }
    // Despawned, though the pool may have handed the object out again since.
    static bool Gone(SpecialFX* fx, uint64_t life) { return !Live(fx) || LifeOf(fx) != life; }
};

TEST(BombExplosionSkill, ArmsAGrowingExplosionOnTheCentrePoint) {
    BombWorld w;
    ASSERT_TRUE(w.bomb->Perform(true));
    BombExplosionFX* armed = w.bomb->explosion.Get();
    ASSERT_NE(armed, nullptr);
    EXPECT_EQ(armed->GetParent(), w.entity->CenterPoint());
    ASSERT_EQ(w.spawned.size(), 1u);
    Impact* impact = armed->impact.Get();
    EXPECT_EQ(w.spawned[0], impact);
    EXPECT_EQ(impact->sender.Get(), w.entity);
    EXPECT_TRUE(impact->areaDamage);
    EXPECT_FALSE(impact->friendlyfire);
    ASSERT_EQ(impact->damages.size(), 1u);
    EXPECT_FLOAT_EQ(impact->damages[0].amount, -3);

    // Starts at scale 2 and grows by 0.5 a second, so one second gives 2.5. A frame of 1/64 second
    // adds about 0.008, which the tolerance of 0.02 covers.
    w.StepSeconds(1);
    EXPECT_NEAR(w.bomb->initialExplosionScale, 2.5f, 0.02f) << "half a unit of scale per second";
    EXPECT_EQ(w.bomb->explosion.Get(), armed) << "still following the centre point: kept";
    EXPECT_EQ(w.spawned.size(), 1u);
}

// Both ways to die share one timeline but differ in the blast. After a self-kill the armed
// explosion itself goes off, so one spawn is recorded and the monster is the sender. After a kill
// by the hero a second explosion replaces the armed one, so two are recorded and the hero is the
// sender.
TEST(BombExplosionSkill, BlastsWithItselfAfterASelfKillAndWithItsTargetWhenKilled) {
    struct Case {
        const char* name;
        bool selfKill;
    };
    for (Case c : {Case{"self-kill", true}, Case{"killed by the player", false}}) {
        SCOPED_TRACE(c.name);
        BombWorld w;
        ASSERT_TRUE(w.bomb->Perform(true));
        BombExplosionFX* armed = w.bomb->explosion.Get();
        ASSERT_NE(armed, nullptr);
        if (c.selfKill) {
            w.entity->AnimationEvent("ExplodeAnticipation");
            // The checks stand on both sides of the two-second anticipation: alive at 1.9 seconds,
            // dead at 2.1.
            w.StepSeconds(1.9);
            EXPECT_FALSE(w.entity->IsDead()) << "the anticipation lasts two seconds";
            w.StepSeconds(0.2);
            ASSERT_TRUE(w.entity->IsDead());
            EXPECT_TRUE(w.bomb->isSuicide);
        } else {
            w.entity->GetKilledBy(w.hero);
            EXPECT_FALSE(w.bomb->isSuicide);
        }
        ASSERT_TRUE(w.bomb->isPerforming()) << "it performs on while dead";
        // Raised by hand, as an animation would. The blast is still pending 0.4 seconds later and
        // has gone off by 0.6, on either side of the default explosionDelay of 0.5.
        w.entity->AnimationEvent("Die");
        w.StepSeconds(0.4);
        EXPECT_EQ(w.bomb->explosion.Get(), armed) << "the blast waits for its delay";
        w.StepSeconds(0.2);
        EXPECT_EQ(w.bomb->explosion.Get(), nullptr) << "gone off and forgotten";

        // The skill has dropped its reference by now, so the blast is reached through the pointer
        // kept from arming or through the last recorded impact. The cast holds because Blast()
        // puts a BombExplosionFX on both templates.
        BombExplosionFX* blast = c.selfKill ? armed : static_cast<BombExplosionFX*>(w.spawned.back()->GetComponent<SpecialFX>());
        ASSERT_NE(blast, nullptr);
        EXPECT_EQ(w.spawned.size(), c.selfKill ? 1u : 2u);
        EXPECT_EQ(blast->impact->sender.Get(), c.selfKill ? w.entity : w.hero);
        EXPECT_TRUE(blast->impact->areaDamage);
        EXPECT_EQ(blast->currentState, SpecialFX::State::End);
        if (!c.selfKill) {
            EXPECT_FALSE(BombWorld::Live(armed)) << "the armed one made way for the death blast";
            EXPECT_NE(blast, armed) << "a fresh one from the death template";
        }
    }
}

// One anticipation event schedules two delayed calls, looked up here by name: "Die" and
// "PlaySound".
TEST(BombExplosionSkill, AnticipatesOncePerStart) {
    BombWorld w;
    ASSERT_TRUE(w.bomb->Perform(true));
    w.entity->AnimationEvent("ExplodeAnticipation");
    EXPECT_TRUE(w.bomb->IsInvoking("Die"));
    EXPECT_TRUE(w.bomb->IsInvoking("PlaySound"));
    w.StepSeconds(2.1);
    ASSERT_TRUE(w.entity->IsDead());
    EXPECT_FALSE(w.bomb->IsInvoking("Die"));

    // The first "Die" call has already run and is no longer pending, so the refusal cannot come
    // from finding a call still in the queue.
    w.entity->AnimationEvent("ExplodeAnticipation");
    EXPECT_FALSE(w.bomb->IsInvoking("Die")) << "a second anticipation schedules nothing";
    EXPECT_FALSE(w.bomb->IsInvoking("PlaySound"));
}

TEST(BombExplosionSkill, AnEndOrANewStartTakesTheArmedExplosionAway) {
    BombWorld w;
    ASSERT_TRUE(w.bomb->Perform(true));
    BombExplosionFX* first = w.bomb->explosion.Get();
    ASSERT_NE(first, nullptr);
    // Noted before the second Perform, because that start may get the very same object back from
    // the pool.
    const uint64_t firstLife = BombWorld::LifeOf(first);

    SCOPED_TRACE("a new start");
    ASSERT_TRUE(w.bomb->Perform(true));
    // Gone() rather than !Live(): if the pool reused the object at once, first is active again,
    // but under a new life number.
    EXPECT_TRUE(BombWorld::Gone(first, firstLife));
    BombExplosionFX* second = w.bomb->explosion.Get();
    ASSERT_NE(second, nullptr);
    EXPECT_TRUE(BombWorld::Live(second));
    EXPECT_FLOAT_EQ(w.bomb->initialExplosionScale, 2) << "the growth starts over";

    SCOPED_TRACE("an end");
    w.bomb->Stop();
    // A plain Live() check is enough here, since Stop() arms nothing that could bring the object
    // back into play.
    EXPECT_FALSE(BombWorld::Live(second));
    EXPECT_EQ(w.bomb->explosion.Get(), nullptr);
    // The second of waiting would let a growth update that still ran arm a new explosion. The
    // count stays at two, one for each Perform.
    w.StepSeconds(1);
    EXPECT_EQ(w.spawned.size(), 2u) << "nothing armed again";
}

TEST(BombExplosionSkill, CopiesTakeTheBlastSettingsButNotTheDelay) {
    BombWorld w;
    auto* copy = w.Monster<BombExplosionSkill>();
    w.bomb->anticipationDuration = 3;
    w.bomb->audioDelay = 0.1f;
    // The odd one out: the source says 4, yet the copy is expected to keep its own 0.5. The other
    // values set here must arrive in the copy.
    w.bomb->explosionDelay = 4;
    w.bomb->friendlyFire = true;
    copy->CopyFrom(*w.bomb);
    EXPECT_FLOAT_EQ(copy->explosionScale, 2);
    EXPECT_FLOAT_EQ(copy->explosionGrowthAmount, 0.5f);
    EXPECT_EQ(copy->suicideExplosionPrefab.Get(), w.suicide);
    EXPECT_EQ(copy->deathExplosionPrefab.Get(), w.death);
    EXPECT_TRUE(copy->friendlyFire);
    EXPECT_FLOAT_EQ(copy->anticipationDuration, 3);
    EXPECT_FLOAT_EQ(copy->audioDelay, 0.1f);
    EXPECT_FLOAT_EQ(copy->explosionDelay, 0.5f);
    ASSERT_EQ(copy->damages.size(), 1u);
    EXPECT_EQ(copy->skillName, "Bomb Explosion");
}

// ---------------------------------------------------------------------------
// the burst

constexpr engine::test::NearWithin Near{.tolerance = 1e-4f, .alpha = true};

// One launch as the flight was asked for it; the flight itself stays put.
struct Launch {
    engine::Ref<Orb> orb;
    engine::Object* to = nullptr;
    engine::Vector3 point{0, 0, 0};
    engine::Vector3 from{0, 0, 0};
    float duration = 0;
};

// Stands in for the real flight on the test bullet. The record is static because the pool makes
// the flying copies, so a test has no instance to ask beforehand.
struct RecordingFlight : OrbTrajectory {
    static inline std::vector<Launch> launches;
    static inline std::function<void()> onLaunch;
    // The callback is left unnamed and is never called, and the orb is not moved. Nothing in a
    // burst test may wait for a bullet to arrive.
    void GetToTarget(Orb* flown, engine::Object* targetObject, engine::Vector3 targetPoint, engine::Vector3, Callback,
                     float flightDuration) override {
        launches.push_back({flown, targetObject, targetPoint, flown->GetTransform().Position(), flightDuration});
        // Runs after the launch is recorded but still inside the skill's launching call, so a hook
        // can change the world between two bullets of one burst.
        if (onLaunch) onLaunch();
    }
    static void Describe(engine::TypeBuilder<RecordingFlight>& t) { t.Base<OrbTrajectory>(); }
};

// The player's caster with two emit points, a burst of three bullets and its
// model, and a spawn manager whose list each test fills.
struct BurstWorld : SkillWorld {
    // Calls the MakeHolder() below, which hides the base's and registers RecordingFlight first. It
    // must stay above bullet, whose template needs both the holder and the registered type.
    engine::Object* holder = MakeHolder();
    SpawnManager* spawns = world.CreateObject("Spawns")->AddComponent<SpawnManager>();
    Recyclable* bullet = Bullet();
    BulletsExplosionModel* model = nullptr;
    LightBeamSkill* beam = nullptr;
    BulletsExplosionSkill* burst = nullptr;
    engine::Object* emitA = nullptr;
    engine::Object* emitB = nullptr;

    BurstWorld() {
        // Static state survives from the previous world, so without this a test would count the
        // launches of the one before it.
        RecordingFlight::launches.clear();
        RecordingFlight::onLaunch = nullptr;
        burst = Make<BulletsExplosionSkill>(10, [this](BulletsExplosionSkill& s) {
            engine::Object* o = s.GetObject();
            o->tag = "Player";
            entity->enemiesTags = {"Enemy"};
            emitA = world.CreateChild(*o, "Emit A");
            emitA->GetTransform().SetLocalPosition({-1, 2, 0});
            emitB = world.CreateChild(*o, "Emit B");
            emitB->GetTransform().SetLocalPosition({1, 2, 0});
            // Two emit points for three bullets, so the third has to wrap round to the first: A,
            // B, A.
            entity->emitPoints = {emitA, emitB};
            model = o->AddComponent<BulletsExplosionModel>();
            model->bulletPrefab = bullet;
            model->bulletsCount = 3;
            model->damages = {Damage("Light", "Health", -2)};
            model->bulletsColor = {0, 0, 1, 1};
            model->timeToReachTarget = 1;
            model->lifeTime = 4;
            s.model = model;
            s.coolDown = 0;
            // On the same object as the burst, so that a test can have a light beam running for
            // the burst to stop.
            beam = o->AddComponent<LightBeamSkill>();
        });
    }
    // A hook may capture the test's world by reference, and the static would otherwise keep it
    // after that world is gone.
    ~BurstWorld() { RecordingFlight::onLaunch = nullptr; }
    engine::Object* MakeHolder() {
        engine::RegisterType<RecordingFlight>("ExplosionSkillsTest.RecordingFlight");
        return EntityWorld::MakeHolder();
    }
    // The pool prepares three copies, one for each bullet of the burst. The collider starts
    // disabled, so a bullet does not hit until something turns it on.
    Recyclable* Bullet() {
        engine::Object* o = world.CreateChild(*holder, "Bullet");
        auto* pooled = o->AddComponent<Recyclable>();
        pooled->recyclerBinInstancesToPreallocate = 3;
        auto* orb = o->AddComponent<Orb>();
        orb->sprites.emplace_back(world.CreateChild(*o, "Head")->AddComponent<engine::SpriteRenderer>());
        auto* collider = o->AddComponent<engine::CircleCollider2D>();
        collider->SetTrigger(true);
        collider->SetEnabled(false);
        orb->impact = o->AddComponent<Impact>();
        o->AddComponent<RecordingFlight>();
        return pooled;
    }
    // A dead one has been spawned and then killed, so it is a complete entity that can still stand
    // in the spawn list.
    Entity* Other(const std::string& name, bool alive = true, const std::string& tag = "Enemy") {
        Entity* e = Spawned(name, tag);
        if (!alive) e->Die(false);
        return e;
    }
    void List(std::initializer_list<Entity*> entities) {
        spawns->spawnedEntities.clear();
        for (Entity* e : entities) spawns->spawnedEntities.emplace_back(e);
    }
    static const std::vector<Launch>& Launches() { return RecordingFlight::launches; }
    engine::Vector3 CasterCentre() const { return entity->CenterPoint()->GetTransform().Position(); }
};

TEST(BulletsExplosionSkill, SendsEveryBulletToTheOneLivingEnemy) {
    BurstWorld w;
    Entity* enemy = w.Other("Enemy");
    // The only valid target is fourth, behind a dead enemy, a living friend whose tag is not in
    // enemiesTags, and the caster itself. Each of them must be skipped for every bullet.
    w.List({w.Other("Dead", false), w.Other("Friend", true, "Player"), w.entity, enemy, w.Other("Dead too", false)});
    SkillEvents events;
    events.Follow(w.burst);
    ASSERT_TRUE(w.beam->Perform(true));
    ASSERT_TRUE(w.burst->Perform(true));
    EXPECT_FALSE(w.beam->isPerforming()) << "the burst stops the light beam";
    EXPECT_TRUE(MeleeWorld::Playing(w.entity, "Repel"));
    EXPECT_TRUE(BurstWorld::Launches().empty()) << "the bullets wait a little";

    w.StepSeconds(0.06);
    ASSERT_EQ(BurstWorld::Launches().size(), 3u) << "all in one frame";
    const engine::Vector3 emits[] = {w.emitA->GetTransform().Position(), w.emitB->GetTransform().Position(),
                                     w.emitA->GetTransform().Position()};
    for (size_t i = 0; i < 3; ++i) {
        SCOPED_TRACE("bullet " + std::to_string(i));
        const Launch& l = BurstWorld::Launches()[i];
        EXPECT_EQ(l.to, enemy->CenterPoint());
        EXPECT_EQ(l.from, emits[i]) << "the emit points in turn";
        // Each flight time varies by up to a fifth around timeToReachTarget: 1 gives 0.8 to 1.2.
        // The lifetime below varies likewise, 4 giving 3.2 to 4.8.
        EXPECT_GE(l.duration, 0.8f);
        EXPECT_LE(l.duration, 1.2f);
        Orb* orb = l.orb.Get();
        ASSERT_NE(orb, nullptr);
        EXPECT_GE(orb->delayBeforeDespawn, 3.2f);
        EXPECT_LE(orb->delayBeforeDespawn, 4.8f);
        EXPECT_EQ(orb->secondaryColor, (engine::Color{0, 0, 1, 1}));
        // The main colour is a lighter form of the model's blue: red and green rise from 0 to 0.2,
        // while blue is already at 1.
        EXPECT_TRUE(Near(orb->mainColor, {0.2f, 0.2f, 1, 1}));
        Impact* impact = orb->impact.Get();
        EXPECT_EQ(impact->sender.Get(), w.entity);
        ASSERT_EQ(impact->damages.size(), 1u);
        EXPECT_FLOAT_EQ(impact->damages[0].amount, -2);
    }
    EXPECT_NE(BurstWorld::Launches()[0].orb.Get(), BurstWorld::Launches()[1].orb.Get());

    // Since the recorded flights never report back, the end has to come from elapsed time: still
    // performing at 0.96 seconds, done by 1.06.
    w.StepSeconds(0.9);
    EXPECT_TRUE(w.burst->isPerforming()) << "the bullets are still on their way";
    w.StepSeconds(0.1);
    EXPECT_FALSE(w.burst->isPerforming());
    EXPECT_EQ(events.dones, 1);
}

TEST(BulletsExplosionSkill, WithoutALivingEnemyTheBulletsGoWhereTheCursorSteps) {
    SCOPED_TRACE("nobody spawned: random points around the caster");
    {
        // Each half has a block of its own, so the first world is gone before the second one is
        // built and clears the launches.
        BurstWorld w;
        w.List({});
        ASSERT_TRUE(w.burst->Perform(true));
        w.StepSeconds(0.06);
        ASSERT_EQ(BurstWorld::Launches().size(), 3u);
        for (const Launch& l : BurstWorld::Launches()) {
            EXPECT_EQ(l.to, nullptr);
            // The points lie within 10 units of the caster's centre; the extra 0.001 is for
            // rounding.
            EXPECT_LE(glm::length(l.point - w.CasterCentre()), 10.001f);
        }
        EXPECT_NE(BurstWorld::Launches()[0].point, BurstWorld::Launches()[1].point);
    }
    SCOPED_TRACE("nobody alive: one step further for each bullet");
    {
        BurstWorld w;
        Entity* dead = w.Other("Dead", false);
        Entity* ally = w.Other("Friend", true, "Player");
        w.List({dead, ally});
        ASSERT_TRUE(w.burst->Perform(true));
        w.StepSeconds(0.06);
        ASSERT_EQ(BurstWorld::Launches().size(), 3u);
        const auto& l = BurstWorld::Launches();
        // Which of the two comes first is left open. With two entries and one step per bullet the
        // targets must alternate, which the two comparisons below check.
        for (size_t i = 0; i < 3; ++i) EXPECT_TRUE(l[i].to == dead->CenterPoint() || l[i].to == ally->CenterPoint());
        EXPECT_NE(l[0].to, l[1].to);
        EXPECT_NE(l[1].to, l[2].to);
    }
}

TEST(BulletsExplosionSkill, TheCursorFollowsAListThatShrinksDuringTheBurst) {
    BurstWorld w;
    Entity* first = w.Other("First");
    w.List({first, w.Other("Second"), w.Other("Third")});
    // The first launch takes the last two off the live list.
    RecordingFlight::onLaunch = [&w] {
        // Shrinks the list from three entries to one during the first launch. The size check makes
        // sure resize can only cut the list, never lengthen it.
        if (w.spawns->spawnedEntities.size() > 1) w.spawns->spawnedEntities.resize(1);
    };
    ASSERT_TRUE(w.burst->Perform(true));
    w.StepSeconds(0.06);
    ASSERT_EQ(BurstWorld::Launches().size(), 3u);
    // A cursor that stepped on to the second or third entry would now be past the end, so it has
    // to wrap to the one entry left. The first target is not checked, as it was chosen from the
    // full list.
    EXPECT_EQ(BurstWorld::Launches()[1].to, first->CenterPoint());
    EXPECT_EQ(BurstWorld::Launches()[2].to, first->CenterPoint());
}

TEST(BulletsExplosionSkill, AnArrivedBulletTurnsItsImpactOn) {
    BurstWorld w;
    w.List({w.Other("Enemy")});
    ASSERT_TRUE(w.burst->Perform(true));
    w.StepSeconds(0.06);
    ASSERT_FALSE(BurstWorld::Launches().empty());
    Orb* orb = BurstWorld::Launches()[0].orb.Get();
    auto* collider = orb->impact->GetComponent<engine::CircleCollider2D>();
    // Switched off first, so that finding it enabled afterwards can only be the work of the
    // arrival call.
    collider->SetEnabled(false);
    w.burst->OnBulletReachedEntity(orb);
    EXPECT_TRUE(collider->IsEnabled());
}

TEST(BulletsExplosionSkill, AnAttackWhileCastingOnlyDelaysTheCastAnimation) {
    for (bool attacked : {true, false}) {
        SCOPED_TRACE(attacked ? "attacked" : "hurt without an attack");
        BurstWorld w;
        w.List({w.Other("Enemy")});
        ASSERT_TRUE(w.burst->Perform(true));
        w.entity->SetAttacked(attacked);
        w.entity->Hurt(0.1f, false, true);
        EXPECT_TRUE(w.burst->isPerforming()) << "the burst goes on";
        // Checked before any frame passes. Both cases keep the burst going, but only the attacked
        // one leaves a delayed resume of the cast animation pending.
        EXPECT_EQ(w.burst->IsInvokePending(&BulletsExplosionSkill::ResumeCastAnimation), attacked);
        w.StepSeconds(0.06);
        EXPECT_EQ(BurstWorld::Launches().size(), 3u);
    }
}

TEST(BulletsExplosionSkill, DudozCarriesItUnactiveUntilAnUpgradeTurnsItOn) {
    BurstWorld w;
    Entity* dudoz = w.SpawnShipped("entities/player/Dudoz");
    ASSERT_NE(dudoz, nullptr);
    auto* burst = dudoz->GetSkill<BulletsExplosionSkill>("Bullets Explosion");
    ASSERT_NE(burst, nullptr);
    EXPECT_EQ(burst->type, Skill::Type::Unactive);
    EXPECT_FALSE(burst->IsEnabled());
    ASSERT_NE(burst->model.Get(), nullptr);
    ASSERT_NE(burst->model->bulletPrefab.Get(), nullptr) << "the light bullet";

    Entity* enemy = w.Other("Enemy");
    w.List({enemy});
    burst->type = Skill::Type::Secondary;  // as the upgrade that activates it does
    burst->SetEnabled(true);
    SkillEvents events;
    events.Follow(burst);
    // Perform(false) below is expected to succeed only once the spawn and the cooldown are over.
    w.StepSeconds(2.1);  // spawned, and cooled down
    ASSERT_TRUE(burst->Perform(false));
    EXPECT_TRUE(MeleeWorld::Playing(dudoz, "CastSpell"));
    w.StepSeconds(0.06);
    int flying = 0;
    // Launches() is no help here, as only templates from Bullet() carry RecordingFlight. Active
    // orbs are counted instead, and the sender check leaves out those of anyone but this Dudoz.
    for (Orb* orb : w.world.FindObjectsOfType<Orb>())
        if (orb->GetObject()->ActiveInHierarchy() && orb->impact && orb->impact->sender.Get() == dudoz) ++flying;
    EXPECT_EQ(flying, burst->model->bulletsCount) << "every light bullet of the burst is out";
    w.StepSeconds(1.5);
    EXPECT_FALSE(burst->isPerforming());
    EXPECT_EQ(events.dones, 1);
}

TEST(BulletsExplosionModel, ApplyLerpBlendsTowardsTheSecondModel) {
    BurstWorld w;
    Recyclable* otherBullet = w.Bullet();
    // The effects are only compared by pointer, so any distinct Recyclable will do.
    Recyclable* fxA = w.Bullet();
    Recyclable* fxB = w.Bullet();
    engine::Object* o = w.world.CreateObject("Models");
    auto model = [o](Recyclable* bulletPrefab, Recyclable* fx, int count, float time, float life, float shade, float amount) {
        auto* m = o->AddComponent<BulletsExplosionModel>();
        m->bulletPrefab = bulletPrefab;
        m->specialFX = fx;
        m->bulletsCount = count;
        m->timeToReachTarget = time;
        m->lifeTime = life;
        m->bulletsColor = {shade, shade, shade, 1};
        m->damages = {Damage("Light", "Health", amount)};
        return m;
    };
    BulletsExplosionModel* a = model(w.bullet, fxA, 1, 1, 4, 0, -2);
    BulletsExplosionModel* b = model(otherBullet, fxB, 4, 3, 8, 1, -6);
    auto* blend = o->AddComponent<BulletsExplosionModel>();
    struct Case {
        float t;
        Recyclable* fx;
        int count;
    };
    // The effect changes only above 0.3, so exactly 0.3 still gives the first. The count is cut,
    // not rounded: at 0.5 it is 1 + 3 * 0.5 = 2.5, giving 2, and at 0.3 it is 1.9, giving 1.
    for (Case c : {Case{0.3f, fxA, 1}, Case{0.3001f, fxB, 1}, Case{0.5f, fxB, 2}, Case{1, fxB, 4}}) {
        SCOPED_TRACE("t = " + std::to_string(c.t));
        // The same blend is reused for all cases, so each call must replace the earlier damages.
        // Appending would break the size check below.
        blend->ApplyLerp(*a, *b, c.t);
        EXPECT_EQ(blend->specialFX.Get(), c.fx);
        EXPECT_EQ(blend->bulletsCount, c.count) << "truncated";
        EXPECT_EQ(blend->bulletPrefab.Get(), otherBullet) << "always the second's";
        EXPECT_FLOAT_EQ(blend->timeToReachTarget, 1 + 2 * c.t);
        EXPECT_FLOAT_EQ(blend->lifeTime, 4 + 4 * c.t);
        EXPECT_FLOAT_EQ(blend->bulletsColor.r, c.t);
        ASSERT_EQ(blend->damages.size(), 1u);
        EXPECT_FLOAT_EQ(blend->damages[0].amount, -2 - 4 * c.t);
    }
    SCOPED_TRACE("a copy owns its damages");
    blend->CopyFrom(*a);
    // Writes through the copy and then reads the source: a shared list would show 100 there
    // instead of -2.
    blend->damages[0].amount = 100;
    EXPECT_FLOAT_EQ(a->damages[0].amount, -2);
}

}  // namespace
}  // namespace morvex::test
