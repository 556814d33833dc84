// Drops: the countdown that blinks and despawns them, selection by darkness
// and by a hostile hit box, and one despawn event per pooled life.

#include <gtest/gtest.h>

#include <string>
#include <type_traits>
#include <vector>

#include "engine/content/Resources.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SpriteRenderer.h"
#include "game/actors/Body.h"
#include "game/actors/DarknessManager.h"
#include "game/actors/Drop.h"
#include "game/actors/HitBox.h"
#include "game/base/Recycler.h"
#include "game/core/RecyclableEntity.h"
#include "game/core/Sensor.h"
#include "game/player/PlayerManager.h"
#include "game/presentation/CameraManager.h"
#include "game/presentation/CameraShake.h"
#include "game/presentation/EntitySoundKeys.h"
#include "tests/game/actors/EntityWorld.h"

namespace morvex::test {
namespace {

// A kind of drop whose enable is its own and calls the base's, and whose
// despawn step is overridden.
struct CountingDrop : Drop {
    // Both counters live on the component and are not reset here, so they add up over the pooled
    // lives of one copy. OneDespawnPerLife relies on that when it expects despawns to equal life +
    // 1.
    int enables = 0, despawns = 0;
    void OnEnable() override {
        ++enables;
        // The base's enable still has to run: OneDespawnPerLife expects one running countdown
        // after five toggles for this kind as for a plain Drop.
        Drop::OnEnable();
    }
    void OnDespawn(Entity* e) override {
        ++despawns;
        Drop::OnDespawn(e);
    }
    static void Describe(engine::TypeBuilder<CountingDrop>& t) { t.Base<Drop>(); }
};

// Drops handed out by a pool, as the game gets them: the object is activated
// (the drop enables) before the entity's reset and spawn.
struct DropWorld : EntityWorld {
    engine::Object* holder = MakeHolder();

    // A drop template: darkness gauge, a body on a sprite, particles, a pickup
    // sensor, the drop and the pool's component.
    template <class D = Drop>
    RecyclableEntity* Template(float despawnAfterDelay) {
        // The type is registered before AddComponent<D> may need it, and on each call, even when
        // the template is for a plain Drop.
        engine::RegisterType<CountingDrop>("DropTest.CountingDrop");
        Entity* e = Make("TestDrop", false, "Drop");
        engine::Object* o = e->GetObject();
        // Parenting comes before activation. Under the inactive holder the object can be active
        // itself without its components enabling, so the drop does not start on fields that the
        // lines below have yet to fill.
        o->SetParent(holder);
        o->SetActive(true);  // active itself, inactive in the hierarchy
        e->despawnAfterDelay = despawnAfterDelay;
        // The two colours differ so that the tint test can tell which one went to the sprites and
        // which to the particles.
        e->mainColor = {0.2f, 0.4f, 0.6f, 1};
        e->secondaryColor = {0.8f, 0.6f, 0.4f, 1};
        auto* darkness = o->AddComponent<DarknessManager>();
        // A full gauge of 1 that neither recovers nor kills: two hits of -0.5 add up to empty it,
        // and what follows is the drop's selection rather than a death.
        darkness->amount = 1;
        darkness->recoveryIsOn = false;
        darkness->killedWhenDepleted = false;
        darkness->chainable = false;
        engine::Object* spriteObject = world.CreateChild(*o, "Sprite");
        auto* sprite = spriteObject->AddComponent<engine::SpriteRenderer>();
        spriteObject->AddComponent<Body>()->entity = e;
        auto* particles = world.CreateChild(*o, "Sparks")->AddComponent<engine::ParticleSystem>();
        engine::Object* pickup = world.CreateChild(*o, "Pickup");
        // The pickup has a body of its own, kinematic so that gravity does not pull it away, and
        // its box is a trigger, so it reports overlaps without pushing.
        pickup->AddComponent<engine::Rigidbody2D>()->SetBodyType(engine::BodyType::Kinematic);
        pickup->AddComponent<engine::BoxCollider2D>()->SetTrigger(true);
        auto* drop = o->AddComponent<D>();
        drop->entity = e;
        drop->sensor = pickup->AddComponent<Sensor>();
        drop->sprites = {sprite};
        drop->particles = {particles};
        auto* pooled = o->AddComponent<RecyclableEntity>();
        // One copy is enough, since these tests hold one drop of this template at a time.
        pooled->recyclerBinInstancesToPreallocate = 1;
        return pooled;
    }

    template <class D = Drop>
    D* Spawn(RecyclableEntity* from) {
        engine::Object* o = Recycler::Spawn(from);
        // A failed spawn comes back as null instead of being dereferenced here.
        return o ? o->GetComponent<D>() : nullptr;
    }

    // The player's character with its hit box on a child, `at` along x.
    HitBox* Toucher(std::vector<std::string> enemies, float at) {
        Entity* player = Spawned("Dudoz", "Player");
        // This list alone sets the hostile and harmless touchers apart: with "Drop" in it the
        // touch selects the drop, which Template makes with that word, and with "Enemy" it does
        // not.
        player->enemiesTags = std::move(enemies);
        return HitBoxOf(player, at);
    }
    HitBox* HitBoxOf(Entity* e, float at) {
        // An object of its own, tied to the entity through the field below, so a test can move the
        // hit box and leave its owner where it stands.
        engine::Object* o = world.CreateObject("HitBox");
        o->tag = HitBox::tagName;
        o->GetTransform().SetPosition({at, 0, 0});
        o->AddComponent<engine::BoxCollider2D>()->SetTrigger(true);
        auto* h = o->AddComponent<HitBox>();
        h->entity = e;
        return h;
    }
};

engine::Color Rim(Drop* d) { return d->entity->body()->rimColor(); }
bool RimIsWhite(Drop* d) { return Rim(d) == engine::Color::White(); }
bool RimIsClear(Drop* d) { return Rim(d) == engine::Color::Clear(); }
// Looks for the sound's id among the entity's sound routines. It tells that the sound was asked
// for, not that a clip was heard.
bool SoundRequested(Drop* d, const char* name) { return d->entity->makeSoundRoutines.count(EntitySoundKeys::GetId(name)) > 0; }

TEST(Drop, WaitsThenSoundsBlinksThreeSecondsAndDespawns) {
    struct Case {
        const char* name;
        float despawnAfterDelay;
        // The delay less three seconds of blinking, but at least half a second: 10 - 3 = 7 s is
        // 448 frames, while 2 - 3 is negative and gives 0.5 s, 32 frames.
        int waitFrames;  // frames of 1/64 s before the blinking starts
    };
    const Case cases[] = {
        {"ten seconds: waits seven", 10, 7 * 64},
        {"two seconds: waits the half second floor", 2, 32},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        DropWorld f;
        Drop* d = f.Spawn(f.Template(c.despawnAfterDelay));
        ASSERT_NE(d, nullptr);
        Entity* e = d->entity.Get();
        EXPECT_TRUE(e->preventAutoDespawn) << "the countdown replaces the entity's own timed despawn";
        EXPECT_TRUE(RimIsClear(d));
        // One frame short of the wait, so the remaining time must read exactly one frame and
        // nothing may have sounded yet.
        f.Step(c.waitFrames - 1);
        EXPECT_FALSE(SoundRequested(d, "Special"));
        EXPECT_TRUE(RimIsClear(d));
        EXPECT_FLOAT_EQ(d->remainingTime, 1.0f / 64);
        f.Step();
        EXPECT_TRUE(SoundRequested(d, "Special"));
        EXPECT_TRUE(RimIsWhite(d)) << "the first blink comes with the sound";
        // Of the 192 blinking frames 191 are now behind, which leaves one. The field still holds
        // the value from before the last frame was taken off, hence two frames.
        f.Step(3 * 64 - 1);
        EXPECT_FALSE(e->isDespawning) << "still blinking, past the entity's own delay too";
        EXPECT_FLOAT_EQ(d->remainingTime, 2.0f / 64) << "published before the frame's time is counted";
        f.Step();
        EXPECT_TRUE(e->isDespawning) << "after " << (c.waitFrames + 3 * 64) << " frames";
        EXPECT_TRUE(RimIsClear(d));
        f.StepSeconds(1);
        EXPECT_FALSE(e->GetObject()->ActiveSelf()) << "the despawn animation returned it to the pool";
    }
}

TEST(Drop, TheFirstBlinkIsWhiteForAFiftiethThenClearForLonger) {
    DropWorld f;
    Drop* d = f.Spawn(f.Template(2));
    // The wait for a delay of 2 is 32 frames, so after 31 the next step is the first white one and
    // the string starts there.
    f.Step(31);
    std::string rims;
    for (int i = 0; i < 11; ++i) {
        f.Step();
        // A rim that is neither white nor clear is written as '?', so a half-faded colour fails
        // the comparison and shows where it happened.
        rims += RimIsWhite(d) ? 'W' : RimIsClear(d) ? '.' : '?';
    }
    // At 1/64 s a frame: white until 0.05 s have passed (4 frames), clear
    // until 0.075 s have (5 frames), white again.
    EXPECT_EQ(rims, "WWWW.....WW");
}

TEST(Drop, PausingLeavingPlayAndFreezingHoldBothClocks) {
    struct Case {
        const char* name;
        void (*hold)(GameManager* game, Entity* e);
        void (*release)(GameManager* game, Entity* e);
        // Freezing wipes the rim, while the two pauses leave it at the white it had when the
        // clocks stopped.
        bool rimCleared;
    };
    const Case cases[] = {
        {"paused", [](GameManager* g, Entity*) { g->PauseGame(); }, [](GameManager* g, Entity*) { g->ResumeGame(); }, false},
        {"out of play", [](GameManager* g, Entity*) { g->SetState(GameState::Pause); },
         [](GameManager* g, Entity*) { g->SetState(GameState::Play); }, false},
        {"frozen", [](GameManager*, Entity* e) { e->Freeze(false); }, [](GameManager*, Entity* e) { e->Unfreeze(0); }, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        DropWorld f;
        Drop* d = f.Spawn(f.Template(2));
        Entity* e = d->entity.Get();
        // while waiting
        f.Step(16);
        c.hold(f.game, e);
        // Two seconds is far more than the quarter second left of the wait (32 - 16 = 16 frames),
        // so a clock that still ran would have sounded the drop by now.
        f.StepSeconds(2);
        EXPECT_FALSE(SoundRequested(d, "Special"));
        EXPECT_FLOAT_EQ(d->remainingTime, 0.25f);
        c.release(f.game, e);
        f.Step(16);
        EXPECT_TRUE(SoundRequested(d, "Special")) << "the wait went on where it stood";
        // while blinking, on a white frame
        f.Step(2);
        ASSERT_TRUE(RimIsWhite(d));
        c.hold(f.game, e);
        f.Step();
        // Read after one held frame, so that anything the hold changes on its first frame is
        // already in the value the next two seconds are compared with.
        const float left = d->remainingTime;
        f.StepSeconds(2);
        EXPECT_FLOAT_EQ(d->remainingTime, left);
        EXPECT_FALSE(e->isDespawning);
        if (c.rimCleared) {
            EXPECT_TRUE(RimIsClear(d)) << "a frozen drop shows no blink";
        } else {
            EXPECT_TRUE(RimIsWhite(d)) << "the blink clock stands still too";
        }
        c.release(f.game, e);
        // Half a frame is added before the cast so that a quotient just below a whole number is
        // not cut down to the frame before.
        const int leftFrames = static_cast<int>(left * 64 + 0.5f);
        // The field runs one frame ahead of the time really left, so stopping two frames short of
        // it still lands before the despawn.
        f.Step(leftFrames - 2);
        EXPECT_FALSE(e->isDespawning);
        // The two frames held back, a quarter second (16 frames) for the thawed case, and one to
        // spare.
        f.Step(2 + 16 + 1);  // a thawed drop looks again within a quarter second
        EXPECT_TRUE(e->isDespawning);
    }
}

TEST(Drop, WithoutADelayItNeverBlinksNorDespawnsByItself) {
    DropWorld f;
    Drop* d = f.Spawn(f.Template(0));
    EXPECT_FALSE(d->blinkRoutine.IsRunning());
    f.StepSeconds(20);
    EXPECT_FALSE(d->entity->isDespawning);
    EXPECT_TRUE(RimIsClear(d));
}

TEST(Drop, WithoutAGameManagerItNeitherListensNorBlinks) {
    DropWorld f;
    // Removed before the spawn, because the drop subscribes and starts its countdown while it
    // enables. The delay of 2 below would otherwise start the blinking, so the missing manager is
    // what is tested.
    f.world.DestroyImmediate(f.game->GetObject());
    ASSERT_FALSE(GameManager::HasInstance());
    Drop* d = f.Spawn(f.Template(2));
    EXPECT_FALSE(d->blinkRoutine.IsRunning());
    EXPECT_FALSE(d->sensor->onTriggerEnter.HasListeners());
    EXPECT_FALSE(d->darkness->onDepleted.HasListeners());
}

TEST(Drop, ItTakesTheMainPlayerAndItsEntityDiesSilently) {
    DropWorld f;
    auto* roster = f.world.CreateObject("Players")->AddComponent<PlayerManager>();
    ASSERT_NE(roster->mainPlayer, nullptr);
    Drop* d = f.Spawn(f.Template(10));
    EXPECT_EQ(d->player, roster->mainPlayer);
    d->entity->Die(true);
    EXPECT_FALSE(SoundRequested(d, "Death")) << "a drop's death drops the entity's pending sounds";
}

TEST(Drop, TheEffectsTintItsSpritesAndParticlesJustAfterTheEnable) {
    DropWorld f;
    Drop* d = f.Spawn(f.Template(10));
    // Checked as different first; otherwise a sprite that had this colour from the start would
    // pass the check after the step.
    EXPECT_NE(d->sprites[0]->color, d->entity->mainColor);
    f.Step();
    EXPECT_EQ(d->sprites[0]->color, d->entity->mainColor);
    EXPECT_EQ(d->particles[0]->startColor, d->entity->secondaryColor);
}

TEST(Drop, AHostileHitBoxSelectsItAtOnce) {
    struct Case {
        const char* name;
        bool ownHitBox;
        std::vector<std::string> enemies;  // of the toucher
        bool emptiedFirst;                 // darkness already 0 at the touch
        bool selects;
    };
    const Case cases[] = {
        {"a hostile hit box", false, {"Drop"}, false, true},
        {"a hit box that is not hostile", false, {"Enemy"}, false, false},
        {"the drop's own hit box", true, {"Drop"}, false, false},
        {"a hostile one at darkness 0", false, {"Drop"}, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        DropWorld f;
        Drop* d = f.Spawn(f.Template(10));
        Entity* e = d->entity.Get();
        e->enemiesTags = {"Drop"};  // so that only the identity keeps its own hit box out
        HitBox* h = c.ownHitBox ? f.HitBoxOf(e, 5) : f.Toucher(c.enemies, 5);
        // The gauge is emptied before the listeners are added, so they count the touch alone. The
        // countdown has stopped by then too, which is why the last expectation names this case.
        if (c.emptiedFirst) d->darkness->SetAmount(0);
        int selected = 0, darknessDamages = 0;
        d->onSelected.Add(nullptr, "t", [&](Drop* from) {
            EXPECT_EQ(from, d);
            ++selected;
        });
        d->darkness->onApplyDamage.Add(nullptr, "t", [&](GaugeManager*, const Damage&, float) { ++darknessDamages; });
        f.Step(4);
        EXPECT_EQ(selected, 0) << "apart";
        // Moved onto the origin, where the drop's pickup sensor lies; at x = 5 the two boxes were
        // apart.
        h->GetTransform().SetPosition({0, 0, 0});
        f.Step(4);
        EXPECT_EQ(selected, c.selects ? 1 : 0);
        EXPECT_EQ(darknessDamages, c.selects ? 1 : 0);
        EXPECT_EQ(d->darkness->Amount(), c.selects || c.emptiedFirst ? 0.f : 1.f);
        EXPECT_EQ(d->blinkRoutine.IsRunning(), !c.selects && !c.emptiedFirst) << "selection stops the countdown";
    }
}

TEST(Drop, EmptyingItsDarknessSelectsItAndShakesTheCamera) {
    DropWorld f;
    RecyclableEntity* from = f.Template(10);
    auto* shake = from->GetObject()->AddComponent<CameraShake>();
    // Set on the template so that the spawned copy carries the link; the check below goes through
    // the copy's own shakeOnSelection.
    from->GetComponent<Drop>()->shakeOnSelection = shake;
    Drop* d = f.Spawn(from);
    Entity* player = f.Spawned("Dudoz", "Player");
    int selected = 0;
    d->onSelected.Add(nullptr, "t", [&](Drop*) { ++selected; });
    d->entity->ApplyDamage(Damage("Light", "Darkness", -0.5f), player);
    f.Step();
    EXPECT_EQ(selected, 0);
    EXPECT_TRUE(d->blinkRoutine.IsRunning());
    // The second half brings the gauge from 0.5 to 0. No step follows, so the selection must
    // happen inside this call.
    d->entity->ApplyDamage(Damage("Light", "Darkness", -0.5f), player);
    EXPECT_EQ(selected, 1);
    EXPECT_FALSE(d->blinkRoutine.IsRunning());
    EXPECT_EQ(d->RoutineCount(), 0);
    EXPECT_EQ(CameraManager::Instance()->GetShake(d->shakeOnSelection->id), d->shakeOnSelection.Get());
    // Past the ten seconds after which an unselected drop would have despawned.
    f.StepSeconds(12);
    EXPECT_FALSE(d->entity->isDespawning) << "a selected drop leaves its end to its kind";
}

// Many enables in each of many pooled lives: the entity's despawn reaches the
// drop once per life, and the subscriptions do not pile up.
template <class D>
void OneDespawnPerLife() {
    DropWorld f;
    RecyclableEntity* from = f.Template<D>(10);
    int heard = 0, lastCount = -1, enablesBefore = 0;
    for (int life = 0; life < 12; ++life) {
        SCOPED_TRACE("life " + std::to_string(life));
        D* d = f.Spawn<D>(from);
        ASSERT_NE(d, nullptr);
        // Taken after the spawn, so that the enable belonging to the spawn stays out of the count
        // of five.
        if constexpr (std::is_same_v<D, CountingDrop>) enablesBefore = d->enables;
        // The pool may hand back the copy of the last life with its listener still on. Taking it
        // off first keeps one despawn from being heard twice.
        d->onDespawn.Remove(nullptr, "t");
        d->onDespawn.Add(nullptr, "t", [&](Drop*) { ++heard; });
        for (int i = 0; i < 5; ++i) {
            d->SetEnabled(false);
            d->SetEnabled(true);
        }
        EXPECT_EQ(d->RoutineCount(), 1) << "each enable replaces the countdown";
        Entity* e = d->entity.Get();
        // The first life sets the number of listeners, and later lives must match it; a
        // subscription left behind by an enable would make it grow.
        if (life == 0) lastCount = e->onDespawnEvent.Count();
        EXPECT_EQ(e->onDespawnEvent.Count(), lastCount);
        heard = 0;
        // Odd lives despawn at once, with no step before the checks; even ones go through the
        // animation and get a second to finish it.
        if (life % 2) {
            e->Despawn(true);
        } else {
            e->Despawn(false);
            f.StepSeconds(1);
        }
        ASSERT_FALSE(e->GetObject()->ActiveSelf());
        EXPECT_EQ(heard, 1);
        if constexpr (std::is_same_v<D, CountingDrop>) {
            // Holds if the same copy comes back each time: in life 3 it has despawned four times.
            EXPECT_EQ(d->despawns, life + 1);
            EXPECT_EQ(d->enables - enablesBefore, 5) << "its own enable ran every time";
        }
    }
}

TEST(Drop, OneDespawnEventPerLifeHoweverOftenItIsEnabled) { OneDespawnPerLife<Drop>(); }
TEST(Drop, OneDespawnEventPerLifeForAKindWithItsOwnEnable) { OneDespawnPerLife<CountingDrop>(); }

TEST(Drop, TheShippedTestDropCountsDownAndIsPickedUp) {
    DropWorld f;
    engine::Object* t = engine::Resources::LoadTemplate("entities/drops/TestDrop");
    // Read before the null check, so that a template that fails to load reports its errors first.
    for (const auto& line : f.sw.w.log.Lines()) EXPECT_NE(line.level, engine::LogLevel::Error) << line.text;
    ASSERT_NE(t, nullptr);
    auto* from = t->GetComponent<RecyclableEntity>();
    Drop* d = f.Spawn(from);
    ASSERT_NE(d, nullptr);
    Entity* e = d->entity.Get();
    ASSERT_NE(e, nullptr);
    EXPECT_EQ(e->GetObject(), d->GetObject());
    EXPECT_NE(d->darkness.Get(), nullptr);
    EXPECT_NE(d->sensor.Get(), nullptr);
    ASSERT_EQ(d->sprites.size(), 1u);
    EXPECT_NE(d->sprites[0].Get(), nullptr);
    EXPECT_EQ(e->despawnAfterDelay, 10);
    f.Step(7 * 64);
    EXPECT_TRUE(SoundRequested(d, "Special"));
    f.Step(3 * 64);
    EXPECT_TRUE(e->isDespawning);
    f.StepSeconds(1);
    EXPECT_FALSE(e->GetObject()->ActiveSelf()) << "its despawn animation returns it to the pool";

    // A second life from the same template, as the first one ended by its countdown and could not
    // be picked up any more.
    Drop* next = f.Spawn(from);
    ASSERT_NE(next, nullptr);
    int selected = 0;
    next->onSelected.Add(nullptr, "t", [&](Drop*) { ++selected; });
    f.Toucher({"Drop"}, 0.2f);
    f.Step(4);
    EXPECT_EQ(selected, 1) << "the player's hit box picks it up";
}

}  // namespace
}  // namespace morvex::test
