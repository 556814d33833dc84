// An entity's time, animation requests, facing, sounds and frame hook, on the
// manual clock.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/actors/EntityTimeScale.h"
#include "game/presentation/EntitySound.h"
#include "game/story/CutsceneManager.h"
#include "game/presentation/EntitySoundKeys.h"
#include "tests/game/actors/EntityWorld.h"

namespace morvex::test {
namespace {

// Counts the "Wake" triggers the animator receives, frame by frame.
struct WakeCounter {
    // Check clears the trigger it counts, so the number is of separate raisings, not of frames in
    // which the trigger stayed set. It has to run after each Step, since two raisings between two
    // checks would count as one.
    int wakes = 0;
    void Check(engine::Animator* anim) {
        if (!anim->GetBool("Wake")) return;
        ++wakes;
        anim->ResetTrigger("Wake");
    }
};

// A stun of 3 s on an entity running at half speed takes 6 s, which is 384 frames of 1/64 s. After
// frame 383 the entity has lived 383 / 64 * 0.5 = 2.992 s and 0.008 s of the stun is left. The
// wake trigger is due with 0.5 s left, after 2.5 s of entity time, at about frame 320.
TEST(EntityTime, AStunCountsDownOnTheEntitysOwnTime) {
    EntityWorld f;
    Entity* e = f.Spawned("Creeper");
    e->stunningDuration = {3, 3};
    e->SetTimeScale(0.5f);
    int unstuns = 0;
    e->onUnstunEvent.Add(nullptr, "u", [&](Entity*) { ++unstuns; });
    e->Stun(true, 1);
    EXPECT_TRUE(e->IsStun());
    WakeCounter wake;
    for (int frame = 1; frame <= 384; ++frame) {  // 6 s of 1/64
        f.Step();
        wake.Check(e->animator());
        if (frame == 383) {
            EXPECT_TRUE(e->IsStun()) << "still stunned just before 6 s";
            EXPECT_EQ(unstuns, 0);
        }
    }
    EXPECT_FALSE(e->IsStun());
    EXPECT_EQ(unstuns, 1);
    EXPECT_EQ(wake.wakes, 1) << "once, when the time left crosses 0.5 s";
}

TEST(EntityTime, StunEdges) {
    {
        SCOPED_TRACE("a stun of 0.5 s never wakes");
        EntityWorld f;
        Entity* e = f.Spawned("Creeper");
        // The stun starts exactly at the 0.5 s mark, so the time left never passes it from above.
        // The loop runs 1 s, twice the stun, to catch a late trigger too.
        e->stunningDuration = {0.5f, 0.5f};
        e->Stun(false, 1);
        WakeCounter wake;
        for (int i = 0; i < 64; ++i) {
            f.Step();
            wake.Check(e->animator());
        }
        EXPECT_FALSE(e->IsStun());
        EXPECT_EQ(wake.wakes, 0);
    }
    {
        SCOPED_TRACE("a frozen entity's stun stands still");
        EntityWorld f;
        Entity* e = f.Spawned("Creeper");
        e->stunningDuration = {2, 2};
        e->Stun(false, 1);
        e->Freeze(false);
        f.StepSeconds(3);
        EXPECT_EQ(e->stunRemainingTime, 2);
        EXPECT_TRUE(e->IsStun());
    }
    {
        SCOPED_TRACE("a running stun keeps its time; the factor scales a new one");
        EntityWorld f;
        Entity* e = f.Spawned("Creeper");
        e->stunningDuration = {2, 2};
        // 2 s times the factor 0.5 gives 1 s. The second call would give 2 s on its own but leaves
        // the running 1 s alone, so a repeated stun neither extends nor restarts the first.
        e->Stun(false, 0.5f);
        EXPECT_EQ(e->stunRemainingTime, 1);
        e->Stun(false, 1);
        EXPECT_EQ(e->stunRemainingTime, 1);
    }
}

TEST(EntityTime, OutsidePlayLifeTimeStopsWhileTimersRun) {
    EntityWorld f;
    Entity* e = f.Spawned("Creeper");
    e->stunningDuration = {3, 3};
    e->Stun(false, 1);
    e->attackedRemainingTime = 0.25f;
    e->despawnAfterDelay = 0.5f;
    // Leaving Play halts aliveTime, and the automatic despawn with it, while the other timers run
    // on. In 1 s of Menu the stun goes from 3 to 2 and the attacked time of 0.25 stops at 0, not
    // at -0.75. The despawn delay of 0.5 s lies within that second.
    f.game->SetState(GameState::Menu);
    f.StepSeconds(1);
    EXPECT_EQ(e->aliveTime, 0);
    EXPECT_FALSE(e->isDespawning) << "no automatic despawn outside play";
    EXPECT_FLOAT_EQ(e->stunRemainingTime, 2);
    EXPECT_EQ(e->attackedRemainingTime, 0);
    f.game->SetState(GameState::Play);
    f.StepSeconds(0.25);
    EXPECT_FLOAT_EQ(e->aliveTime, 0.25f);
}

TEST(EntityTime, TheAttackedMarkerDrivesTheAnimatorFloat) {
    EntityWorld f;
    Entity* e = f.Spawned("Creeper");
    // The float is 1 while attackedRemainingTime is above 0. After one frame 0.25 - 1/64 = 0.234 s
    // is left; another 0.25 s brings the timer, and the float with it, to 0.
    e->attackedRemainingTime = 0.25f;
    f.Step();
    EXPECT_EQ(e->animator()->GetFloat("Attacked"), 1);
    f.StepSeconds(0.25);
    EXPECT_EQ(e->animator()->GetFloat("Attacked"), 0);
    e->animator()->SetFloat("Attacked", 0.5f);
    f.Step();
    EXPECT_EQ(e->animator()->GetFloat("Attacked"), 0) << "a stray value is cleared";
}

TEST(EntityTime, ADeadEntityIsDespawnedFiveSecondsLater) {
    EntityWorld f;
    Entity* e = f.Spawned("Creeper");
    int despawns = 0;
    e->onDespawnEvent.Add(nullptr, "d", [&](Entity*) { ++despawns; });
    e->Die(false);
    // Five seconds to the frame is still too early; the two frames after it take the time past the
    // limit. The object is then switched off, unlike in the timed despawn of a living entity,
    // which leaves it active.
    f.StepSeconds(5);
    EXPECT_EQ(despawns, 0);
    f.Step(2);
    EXPECT_EQ(despawns, 1);
    EXPECT_FALSE(e->GetObject()->ActiveSelf());
    EXPECT_TRUE(f.sw.w.log.Contains(engine::LogLevel::Info, "Creeper was supposed to be despawned or dead, despawning now."));
}

TEST(EntityTime, DespawnAfterDelayPlaysTheDespawnUnlessPrevented) {
    for (bool prevent : {false, true}) {
        SCOPED_TRACE(prevent ? "prevented" : "automatic");
        EntityWorld f;
        Entity* e = f.Spawned("Bullet");
        e->despawnAfterDelay = 10;
        e->preventAutoDespawn = prevent;
        f.StepSeconds(10);
        EXPECT_FALSE(e->isDespawning);
        f.Step(2);
        EXPECT_EQ(e->isDespawning, !prevent);
        EXPECT_TRUE(e->GetObject()->ActiveSelf()) << "through the animation, not at once";
    }
}

TEST(EntityTime, ASubEntityNeverDespawnsItself) {
    EntityWorld f;
    Entity* root = f.Spawned("Rozide");
    Entity* sub = f.Spawned("Wing");
    // Having a parent keeps aliveTime at 0, so the 0.1 s delay is never reached although ten times
    // that passes.
    sub->parent = root;
    sub->despawnAfterDelay = 0.1f;
    f.StepSeconds(1);
    EXPECT_EQ(sub->aliveTime, 0);
    EXPECT_FALSE(sub->isDespawning);
}

TEST(EntityTime, TimeScalesReachTheMoverAndTheAnimator) {
    EntityWorld f;
    Entity* e = f.Spawned("Creeper");
    // MoveScale comes out as baseSpeed / animationSpeed * global scale = 4 / 2 * 0.25 = 0.5. The
    // mover's fields are set first, because the scale calls below push the result to the animator
    // and no frame is stepped in between.
    e->mover->baseSpeed = 4;
    e->mover->animationSpeed = 2;
    e->mover->randomFactor = 1;
    f.game->SetTimeScale(0.5f);
    e->SetTimeScale(0.5f);
    EXPECT_FLOAT_EQ(e->globalTimeScale(), 0.25f);
    EXPECT_FLOAT_EQ(e->mover->timeScale, 0.25f);
    EXPECT_FLOAT_EQ(e->animator()->GetFloat("TimeScale"), 0.25f);
    EXPECT_FLOAT_EQ(e->animator()->GetFloat("MoveScale"), 4.f / 2 * 0.25f);
    EXPECT_FLOAT_EQ(e->animator()->Speed(), 0.5f) << "the animator runs at the game's scale";
    e->impactedByTimescale = false;
    EXPECT_FLOAT_EQ(e->globalTimeScale(), 0.5f);

    // A speed of 0 would make the ratio a division by zero, so MoveScale becomes 0 instead.
    // UpdateTimeScale is called by hand because writing the mover's field pushes nothing to the
    // animator.
    e->mover->animationSpeed = 0;
    e->UpdateTimeScale();
    EXPECT_EQ(e->animator()->GetFloat("MoveScale"), 0) << "no move animation to scale";

    EXPECT_FLOAT_EQ(e->DeltaTime(true, false), engine::Time::DeltaTime());
    f.game->SetState(GameState::Pause);
    EXPECT_EQ(e->DeltaTime(true, true), 0);
}

TEST(EntityTime, FreezeAndUnfreeze) {
    EntityWorld f;
    Entity* e = f.Spawned("Creeper");
    // With completeFreeze false the entity counts as frozen and its mover is paused, but its time
    // only slows to 0.75.
    e->completeFreeze = false;
    int freezes = 0, unfreezes = 0;
    e->onFreezeEvent.Add(nullptr, "f", [&](Entity*) { ++freezes; });
    e->onUnfreezeEvent.Add(nullptr, "u", [&](Entity*) { ++unfreezes; });
    e->Freeze(true);
    EXPECT_TRUE(e->IsFrozen());
    EXPECT_TRUE(e->mover->paused);
    EXPECT_TRUE(e->animator()->GetBool("Frozen"));
    EXPECT_EQ(e->timeScale(), 0.75f);
    e->Freeze(true);
    EXPECT_EQ(freezes, 2) << "a frozen entity announces again";
    // The argument is the length of the climb in seconds, here 16 frames. The scale starts near 0,
    // below the 0.75 it had while frozen, is around 0.5 after 8 frames and exactly 1 after 16. One
    // frame is worth 1/16 = 0.0625.
    e->Unfreeze(0.25f);
    EXPECT_FALSE(e->IsFrozen()) << "facts and mover at once";
    EXPECT_FALSE(e->mover->paused);
    EXPECT_EQ(unfreezes, 1);
    EXPECT_LT(e->timeScale(), 0.1f) << "time climbs back";
    f.Step(8);
    EXPECT_GT(e->timeScale(), 0.45f) << "linearly: an eighth of a second is half way";
    EXPECT_LT(e->timeScale(), 0.6f);
    f.Step(8);
    EXPECT_EQ(e->timeScale(), 1);
}

TEST(EntityAnimate, Refusals) {
    struct Case {
        const char* name;
        void (*arrange)(Entity* e);
        std::string state;
        bool force;
        // What Animate returns. It tells whether the request was taken, not whether the state
        // exists: "Nope" is accepted and yet plays nothing.
        bool accepted;
    };
    // Forcing gets a request past death, but not past a despawn or a prevented animation.
    const Case cases[] = {
        {"despawning", [](Entity* e) { e->isDespawning = true; }, "Hurt", true, false},
        {"dead, not forced", [](Entity* e) { e->Die(false); }, "Hurt", false, false},
        {"dead, forced", [](Entity* e) { e->Die(false); }, "Hurt", true, true},
        {"next animation prevented", [](Entity* e) { e->PreventNextAnimation(); }, "Hurt", true, false},
        {"a state the animator lacks", [](Entity*) {}, "Nope", false, true},
        {"a plain request", [](Entity*) {}, "Hurt", false, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EntityWorld f;
        Entity* e = f.Spawned("Creeper");
        f.StepSeconds(1);  // in Idle
        c.arrange(e);
        EXPECT_EQ(e->Animate(c.state, "", c.force), c.accepted);
        EXPECT_FALSE(e->preventNextAnimation) << "a refusal uses the prevention up";
        // Read without stepping a frame: an accepted state is current as soon as Animate returns.
        bool playsIt = e->animator()->GetCurrentStateInfo(0).IsName(c.state);
        EXPECT_EQ(playsIt, c.accepted && c.state != "Nope");
    }
    {
        SCOPED_TRACE("no animator");
        EntityWorld f;
        engine::Object* bare = f.world.CreateObject("Bare");
        bare->AddComponent<NavMover>();
        Entity* plain = bare->AddComponent<Entity>();
        EXPECT_FALSE(plain->Animate("Idle"));
    }
}

TEST(EntityAnimate, AnimationEventsReachTheEntityAndItsListeners) {
    EntityWorld f;
    Entity* e = f.Spawned("Creeper");
    std::vector<std::string> heard;
    e->onAnimationEvent.Add(nullptr, "a", [&](Entity*, std::string name) { heard.push_back(name); });
    Entity* target = f.Spawned("Dudoz", "Player");
    target->GetTransform().SetPosition({-3, 0, 0});
    e->currentTarget = target;
    // The entity acts on this event itself, turning to its currentTarget, which at x = -3 means
    // left. Being handled does not keep the event from the listeners, who hear both names in the
    // order sent.
    e->AnimationEvent("FaceTargetEvent");
    EXPECT_TRUE(e->IsFacingLeft());
    e->AnimationEvent("EndEvent");
    EXPECT_EQ(heard, (std::vector<std::string>{"FaceTargetEvent", "EndEvent"}));
}

TEST(EntityFacing, AimingAndTurning) {
    struct Case {
        float angle;
        bool invert;
        bool left;
        float shown;
    };
    // Of these angles 180 and 270 face left, and invertFacing swaps the sides. The angle shown is
    // folded onto one half, 360 - 270 = 90, and inversion does not change it.
    const Case cases[] = {
        {90, false, false, 90},
        {270, false, true, 90},
        {90, true, true, 90},
        {270, true, false, 90},
        {180, false, true, 180},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.angle << (c.invert ? " inverted" : ""));
        EntityWorld f;
        Entity* e = f.Spawned("Spitter");
        e->invertFacing = c.invert;
        e->SetAimingAngle(c.angle);
        EXPECT_EQ(e->IsFacingLeft(), c.left);
        EXPECT_FLOAT_EQ(e->animator()->GetFloat("Angle"), c.shown);
    }
    EntityWorld f;
    Entity* e = f.Spawned("Creeper");
    // Facing is the sign of the local x scale, positive for right and negative for left. Turning
    // changes the sign and keeps the size, so 2 becomes -2 and 0 stays 0.
    e->GetTransform().SetLocalScale({0, 1, 1});
    EXPECT_FALSE(e->IsFacingLeft());
    EXPECT_FALSE(e->IsFacingRight());
    e->FaceLeft();
    EXPECT_EQ(e->GetTransform().LocalScale().x, 0) << "a zero scale faces neither way";
    e->GetTransform().SetLocalScale({2, 1, 1});
    e->FaceToward({0, 0, 0}, {0, 5, 0});
    EXPECT_TRUE(e->IsFacingRight()) << "equal x changes nothing";
    e->FaceToward({1, 0, 0}, {0, 0, 0});
    EXPECT_EQ(e->GetTransform().LocalScale(), engine::Vector3(-2, 1, 1));
    Entity* other = f.Spawned("Other");
    e->FaceSameDirection(other);
    EXPECT_TRUE(e->IsFacingRight());
}

TEST(EntityFacing, FacingTheTargetSetsTheAimAngle) {
    EntityWorld f;
    Entity* e = f.Spawned("Spitter");
    e->emitPoint = f.world.CreateChild(*e->GetObject(), "Mouth");
    // As vectors from the origin, (1, 0, 0) and (0, 4, 0) stand at 90 degrees. The direction from
    // the mouth to the target would be (-1, 4, 0), about 104 degrees from the x axis, so these
    // positions tell the two readings apart.
    e->emitPoint->GetTransform().SetLocalPosition({1, 0, 0});
    Entity* target = f.Spawned("Dudoz", "Player");
    target->GetTransform().SetPosition({0, 4, 0});
    e->SetTarget(target);
    EXPECT_FLOAT_EQ(e->animator()->GetFloat("Angle"), 90) << "between the two points as vectors from the origin";
}

// A sound set with one clip per sound type the entity asks for.
void GiveSounds(Entity* e) {
    for (const char* name : {"Spawn", "Hurt", "Death", "Attack"}) {
        EntitySound s;
        s.soundId = EntitySoundKeys::GetId(name);
        EntitySound::Sound v;
        v.clip.value = Clip(0.2);
        v.duration = 0.2f;
        s.sounds.push_back(v);
        e->sounds.sounds.push_back(s);
    }
    // The list is filled in code, so the step that otherwise follows loading is called by hand,
    // after the last push.
    e->sounds.OnAfterDeserialize();
    e->sounds.SetEntity(e->GetObject());
}

// The table is static and keyed by sound id, so the count is not tied to an entity. Each sound
// test has a single entity, which makes the count its own.
int Playing(const char* name) { return static_cast<int>(EntitySound::currentSounds[EntitySoundKeys::GetId(name)].size()); }

TEST(EntitySounds, TwoRequestsInOneFramePlayOnce) {
    EntityWorld f;
    Entity* e = f.Spawned("Creeper");
    GiveSounds(e);
    e->Hurt(0, true, false);
    e->MakeSound("Hurt", 0);
    EXPECT_EQ(Playing("Hurt"), 0) << "at the end of the frame";
    f.Step();
    EXPECT_EQ(Playing("Hurt"), 1);
    e->MakeSound("Hurt", 0);
    f.Step();
    EXPECT_EQ(Playing("Hurt"), 1) << "within 0.1 s of playing";
    // 0.2 s outlasts the 0.1 s guard and lets the 0.2 s clip end. The count of 1 after the next
    // request is therefore the new play; a dropped request would leave 0.
    f.StepSeconds(0.2);
    e->MakeSound("Hurt", 0);
    f.Step();
    EXPECT_EQ(Playing("Hurt"), 1) << "a new play once the guard is over (the first one ended)";
    EXPECT_TRUE(e->makeSoundRoutines.count(EntitySoundKeys::GetId("Hurt")));
}

TEST(EntitySounds, ADelayedSoundOfAGoneEntityPlaysNothing) {
    EntityWorld f;
    Entity* e = f.Spawned("Creeper");
    GiveSounds(e);
    e->MakeSound("Attack", 0.5f);
    e->Despawn(true);
    f.StepSeconds(1);
    EXPECT_EQ(Playing("Attack"), 0);
    EXPECT_TRUE(e->makeSoundRoutines.empty());
}

TEST(EntitySounds, MutedEntitiesAndStopAll) {
    EntityWorld f;
    Entity* e = f.Spawned("Creeper");
    GiveSounds(e);
    f.sw.manager->muteEntities = true;
    e->MakeSound("Attack", 0);
    f.Step();
    EXPECT_EQ(Playing("Attack"), 0);
    f.sw.manager->muteEntities = false;
    e->MakeSound("Attack", 0.5f);
    e->StopAllSounds();
    f.StepSeconds(1);
    EXPECT_EQ(Playing("Attack"), 0) << "a pending request is stopped";
    e->MakeSound("Attack", 0);
    // The entity's own routines do not include the request, so stopping them leaves it pending.
    // StopAllSounds is the call that cancels it.
    e->StopAllRoutines();
    f.Step();
    EXPECT_EQ(Playing("Attack"), 1) << "the audio service hosts the request";
}

TEST(EntityState, LockHurtAndDeath) {
    EntityWorld f;
    Entity* e = f.Spawned("Creeper");
    std::vector<std::string> events;
    e->onLockEvent.Add(nullptr, "l", [&](Entity*) { events.push_back("lock"); });
    e->onUnlockEvent.Add(nullptr, "u", [&](Entity*) { events.push_back("unlock"); });
    e->onHurtEvent.Add(nullptr, "h", [&](Entity*, float) { events.push_back("hurt"); });
    e->onDeathEvent.Add(nullptr, "d", [&](Entity*) { events.push_back("death"); });
    e->onInterruptEvent.Add(nullptr, "i", [&](Entity*) { events.push_back("interrupt"); });
    // The first Lock interrupts and the second does not, yet both announce the lock. One Unlock is
    // enough afterwards, so locks are not counted.
    e->Lock();
    e->Lock();
    EXPECT_TRUE(e->IsLocked());
    EXPECT_EQ(events, (std::vector<std::string>{"interrupt", "lock", "lock"}));
    events.clear();
    e->Unlock();
    EXPECT_FALSE(e->IsLocked());
    EXPECT_EQ(events, (std::vector<std::string>{"interrupt", "unlock"}));
    EXPECT_TRUE(e->animator()->GetCurrentStateInfo(0).IsName("Repel"));
    events.clear();

    e->Stun(false, 1);
    // The third argument forces the hurt past a stun, but not past death, as the last call of the
    // test shows.
    e->Hurt(1, false, false);
    EXPECT_TRUE(events.back() != "hurt") << "a stunned entity is not hurt unless forced";
    e->Hurt(1, false, true);
    EXPECT_EQ(events.back(), "hurt");
    EXPECT_TRUE(e->CurrentState().HasKey("Hurt"));
    events.clear();

    e->Die(true);
    // Death is announced before the interrupt, the other way round from Lock and Unlock.
    EXPECT_EQ(events, (std::vector<std::string>{"death", "interrupt"}));
    EXPECT_TRUE(e->IsDead());
    EXPECT_EQ(e->health->Amount(), 0);
    EXPECT_EQ(e->animator()->GetInteger("State"), 2);
    e->Die(true);
    EXPECT_EQ(events.size(), 2u) << "once per life";
    e->Hurt(1, true, true);
    EXPECT_EQ(events.size(), 2u) << "the dead are not hurt";
}

TEST(EntityState, KilledByCreditsOnce) {
    EntityWorld f;
    Entity* victim = f.Spawned("Creeper");
    Entity* hero = f.Spawned("Dudoz", "Player");
    int kills = 0;
    hero->onKillEvent.Add(nullptr, "k", [&](Entity* killer, Entity* dead) {
        EXPECT_EQ(killer, hero);
        EXPECT_EQ(dead, victim);
        ++kills;
    });
    victim->GetKilledBy(hero);
    victim->GetKilledBy(hero);
    EXPECT_EQ(kills, 1);
    EXPECT_EQ(victim->killer.Get(), hero);
    EXPECT_TRUE(victim->IsDead());
}

TEST(EntityState, AnEmptiedHealthGaugeKillsAndARefillHeals) {
    EntityWorld f;
    Entity* e = f.Spawned("Creeper");
    // No Die call is needed, because the entity follows its gauge: 0 makes it dead, and raising
    // the amount to 1 makes it alive again and puts State back to 0.
    e->health->SetAmount(0);
    EXPECT_TRUE(e->IsDead());
    e->health->SetAmount(1);
    EXPECT_FALSE(e->IsDead()) << "the increase removes the fact";
    EXPECT_EQ(e->animator()->GetInteger("State"), 0);
}

TEST(EntityScreen, AFlashInTheEntitysMainColour) {
    EntityWorld f;
    auto* cutscenes = f.world.CreateObject("Cutscenes")->AddComponent<CutsceneManager>();
    Entity* e = f.Spawned("Veruvi");
    e->mainColor = {0.2f, 0.4f, 1, 1};
    e->ScreenFX();
    const auto& world = cutscenes->Layer(CutsceneManager::Screen::World);
    EXPECT_EQ(world.color, engine::Color::White()) << "white at once";
    f.Step(2);
    // The main colour's alpha of 1 is halved to 0.5 and then falls evenly to 0 over 2 s, so 1 s
    // later it is near 0.25. The tolerance of 0.02 covers a few frames' difference in where the
    // fade starts, each worth 0.5 / 128 = 0.004.
    EXPECT_EQ(world.color, engine::Color(0.2f, 0.4f, 1, 0.5f)) << "two frames later, the colour at half strength";
    f.StepSeconds(1);
    EXPECT_NEAR(world.color.a, 0.25f, 0.02f);
    f.StepSeconds(1.1);
    EXPECT_EQ(world.color.a, 0) << "transparent after 2 s";
}

TEST(EntityScreen, TheTimeScaleComponentSetsTheAnimatorSpeed) {
    EntityWorld f;
    Entity* e = f.Spawned("Creeper");
    auto* scale = e->GetObject()->AddComponent<EntityTimeScale>();
    // The component finds the entity on its own object when it is added; nothing assigns it here.
    EXPECT_EQ(scale->entity.Get(), e);
    scale->SetScale(0.3f);
    EXPECT_FLOAT_EQ(e->animator()->Speed(), 0.3f);
    EXPECT_FLOAT_EQ(scale->scale(), 0.3f);
}

}  // namespace
}  // namespace morvex::test
