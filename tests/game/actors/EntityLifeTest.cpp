// One life of an entity: set-up, reset, spawn, despawn, the pool around it,
// sub-entities, tags and targets, copies from a template.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/actors/Impact.h"
#include "game/base/Recycler.h"
#include "game/core/RecyclableEntity.h"
#include "tests/game/actors/EntityWorld.h"

namespace morvex::test {
namespace {

// Records the entity's life events by name, once per event.
struct EventLog {
    // In the order raised, so a comparison with a list checks order and count together.
    std::vector<std::string> names;
    // The listeners hold a pointer to this log, so it must stay where it is, neither moved nor
    // destroyed, while the entity can still raise events.
    void Listen(Entity* e) {
        e->onReset.Add(nullptr, "log", [this](Entity*) { names.push_back("reset"); });
        e->onSpawnEvent.Add(nullptr, "log", [this](Entity*) { names.push_back("spawn"); });
        e->onDespawnEvent.Add(nullptr, "log", [this](Entity*) { names.push_back("despawn"); });
        e->onInterruptEvent.Add(nullptr, "log", [this](Entity*) { names.push_back("interrupt"); });
        e->onIdleEvent.Add(nullptr, "log", [this](Entity*) { names.push_back("idle"); });
        e->onUnlockEvent.Add(nullptr, "log", [this](Entity*) { names.push_back("unlock"); });
        e->onUnfreezeEvent.Add(nullptr, "log", [this](Entity*) { names.push_back("unfreeze"); });
        e->onDeathEvent.Add(nullptr, "log", [this](Entity*) { names.push_back("death"); });
    }
    // The names after the last "interrupt"-free prefix is dropped: only what
    // a life's ends raise.
    std::vector<std::string> Without(const std::string& noise) const {
        // Keeps the order and drops every entry equal to the given name: {"interrupt", "reset",
        // "spawn"} without "interrupt" gives {"reset", "spawn"}.
        std::vector<std::string> out;
        for (const auto& n : names)
            if (n != noise) out.push_back(n);
        return out;
    }
};

// A world with one pooled template. The template sits under an inactive holder, so it never lives
// itself, while the copies taken from it can start active.
struct PooledEntity : EntityWorld {
    // Must stay above pooled: members are initialised in the order they are declared, and
    // MakeTemplate reads holder.
    engine::Object* holder = MakeHolder();
    RecyclableEntity* pooled = MakeTemplate();

    RecyclableEntity* MakeTemplate() {
        // Created inactive and activated only under the holder. The other way round it would be
        // active in the hierarchy for a moment and begin a life of its own.
        Entity* e = Make("Creeper", false);
        e->GetObject()->SetParent(holder);
        e->GetObject()->SetActive(true);  // active itself, inactive in the hierarchy
        auto* r = e->GetObject()->AddComponent<RecyclableEntity>();
        // One instance is enough, since each test sends it back before asking for the next.
        r->recyclerBinInstancesToPreallocate = 1;
        return r;
    }
};

// Covers both ways a life can end on the same instance: through the animation, where the object
// stays active for a while, and at once. Both must raise a single despawn event.
TEST(EntityLife, OnePooledLifeTwiceOnOneInstance) {
    PooledEntity f;
    engine::Object* first = Recycler::Spawn(f.pooled);
    ASSERT_NE(first, nullptr);
    auto* e = first->GetComponent<Entity>();
    EventLog log;
    // Subscribed after the first spawn, so life 1 logs only its end. The listeners stay on through
    // the pool, so life 2 logs its reset and spawn as well.
    log.Listen(e);

    // life 1 ends through the despawn animation and its DespawnEvent
    e->Despawn(false);
    EXPECT_TRUE(e->isDespawning);
    EXPECT_TRUE(first->ActiveSelf()) << "the animation plays first";
    f.StepSeconds(1);
    EXPECT_FALSE(first->ActiveSelf());
    EXPECT_EQ(log.names, (std::vector<std::string>{"despawn"}));

    // life 2, same instance, ends at once
    log.names.clear();
    engine::Object* second = Recycler::Spawn(f.pooled);
    ASSERT_EQ(second, first) << "the pool hands the same instance out again";
    EXPECT_FALSE(e->isDespawning);
    // The interrupts raised along the way are noise here; the reset test further down checks them
    // exactly.
    EXPECT_EQ(log.Without("interrupt"), (std::vector<std::string>{"reset", "spawn"}));
    log.names.clear();
    e->Despawn(true);
    EXPECT_FALSE(first->ActiveSelf());
    EXPECT_EQ(log.names, (std::vector<std::string>{"despawn"}));
    // Neither a second Despawn nor a direct ApplyDespawn may raise the event again, or the
    // instance could be handed back to the pool twice.
    e->Despawn(true);
    e->ApplyDespawn();
    EXPECT_EQ(log.names, (std::vector<std::string>{"despawn"})) << "a life ends once";
}

// Reusing an instance must not pile up listeners. A subscription that one life adds and does not
// remove would show up here as a count near 50 instead of 0, 1 or 2.
TEST(EntityLife, FiftyLivesLeaveOneSubscriptionPerEvent) {
    PooledEntity f;
    Entity* target = f.Spawned("Dudoz", "Player");
    Entity* e = nullptr;
    for (int i = 0; i < 50; ++i) {
        engine::Object* o = Recycler::Spawn(f.pooled);
        ASSERT_NE(o, nullptr);
        e = o->GetComponent<Entity>();
        e->SetTarget(target);
        // Odd lives end at once and even ones through the animation, 25 of each, so a leak on
        // either path is found.
        if (i % 2) {
            e->Despawn(true);
        } else {
            e->Despawn(false);
            f.StepSeconds(1);
        }
        // Stops the test at the first life that does not end, as the next spawn would then get
        // another instance and the counts would mean nothing.
        ASSERT_FALSE(o->ActiveSelf()) << "life " << i;
    }
    EXPECT_EQ(target->onDeathEvent.Count(), 0) << "a despawn drops the target's death subscription";
    EXPECT_EQ(e->CurrentTarget(), nullptr);
    ASSERT_EQ(Recycler::Spawn(f.pooled), e->GetObject());
    EXPECT_EQ(e->CurrentTarget(), nullptr) << "a new life starts without the last one's target";
    // The counts are taken with a target set, so the one death subscription expected below belongs
    // to this life alone.
    e->SetTarget(target);
    EXPECT_EQ(e->onAnimationEvent.Count(), 1) << "the pool's despawn listener";
    EXPECT_EQ(e->onDespawnEvent.Count(), 1);
    EXPECT_EQ(target->onDeathEvent.Count(), 1);
    EXPECT_EQ(f.game->onTimeScaleChange.Count(), 2) << "the target and the live one";
}

// The return to the pool hangs on the despawn animation reaching its event. A hurt that moved the
// animator to another state would cut it short and leave the object active for good.
TEST(EntityLife, AHurtWhileDespawningLetsTheDespawnEnd) {
    PooledEntity f;
    engine::Object* o = Recycler::Spawn(f.pooled);
    ASSERT_NE(o, nullptr);
    auto* e = o->GetComponent<Entity>();
    e->Despawn(false);
    // Two steps let the despawn animation begin before the hurt arrives.
    f.Step(2);
    e->Hurt(1, true, true);
    EXPECT_FALSE(e->animator()->GetBool("Hurt")) << "no trigger to leave the despawn by";
    f.StepSeconds(1);
    EXPECT_FALSE(o->ActiveSelf()) << "back in the pool";
}

// Reset replaces the current facts by a copy of the initial ones and then unlocks. "Custom" proves
// the copy, "Dead" and "Stun" prove that old facts go, and "Locked" must vanish from the current
// facts yet stay in the initial ones.
TEST(EntityLife, ResetWithAnInitialLockUnlocksAndRestartsTheFacts) {
    EntityWorld f;
    Entity* e = f.Make("Creeper");
    e->initialState.Add("Locked");
    e->initialState.Add("Custom");
    e->CurrentState().Add("Dead");
    e->CurrentState().Add("Stun");
    EventLog log;
    log.Listen(e);
    e->Reset();
    // Unlocking comes after idle and before reset, so a listener of reset already sees an unlocked
    // entity.
    EXPECT_EQ(log.names, (std::vector<std::string>{"interrupt", "interrupt", "idle", "unlock", "reset"}));
    EXPECT_FALSE(e->IsLocked());
    EXPECT_TRUE(e->CurrentState().HasKey("Custom"));
    EXPECT_FALSE(e->CurrentState().HasKey("Dead"));
    EXPECT_FALSE(e->CurrentState().HasKey("Stun"));
    EXPECT_TRUE(e->initialState.HasKey("Locked")) << "the initial facts are copied, not used";
    // The previous facts are restarted too, so the first comparison of the new life does not see
    // the old life's facts.
    EXPECT_TRUE(e->previousState.HasKey("Custom"));
    EXPECT_EQ(e->animator()->GetInteger("State"), 0);
}

TEST(EntityLife, SpawnClearsDeathAndHidesTheEmitPoint) {
    EntityWorld f;
    Entity* e = f.Make("Creeper");
    engine::Object* emit = f.world.CreateChild(*e->GetObject(), "Emit");
    e->emitPoint = emit;
    // Death and the skipped animation are set up first, as leftovers that Spawn has to clear.
    e->Die(false);
    e->preventNextAnimation = true;
    e->Spawn();
    EXPECT_FALSE(e->IsDead());
    EXPECT_FALSE(emit->ActiveSelf());
    EXPECT_FALSE(e->preventNextAnimation);
    EXPECT_EQ(e->aliveTime, 0);
    // No step has run since Spawn, so the animator has not yet used up the trigger.
    EXPECT_TRUE(e->animator()->GetBool("Spawn"));
}

// Shows what a sub-entity shares with its root and what it keeps. Facts, tags, animator, attacked
// flag and last impact go to the root; gauges and the target stay its own.
TEST(EntityLife, SubEntitiesForwardToTheirRoot) {
    EntityWorld f;
    Entity* root = f.Spawned("Rozide");
    Entity* middle = f.Make("Wing");
    Entity* sub = f.Make("Tip");
    // Two levels deep, so Root has to climb the whole chain; taking only the direct parent would
    // stop at the middle one.
    middle->parent = root;
    sub->parent = middle;

    EXPECT_EQ(sub->Root(), root);
    // Compares addresses: the sub-entity must hand out the root's own facts, since a copy with
    // equal contents would lose later changes.
    EXPECT_EQ(&sub->CurrentState(), &root->currentState);
    EXPECT_EQ(&sub->PreviousState(), &root->previousState);
    EXPECT_EQ(sub->animator(), root->animator());
    sub->SetTags({"Boss"});
    // The list given on the sub-entity lands on the root, where the root's object tag "Enemy" is
    // added behind it.
    EXPECT_EQ(root->tags, (std::vector<std::string>{"Boss", "Enemy"}));
    EXPECT_TRUE(sub->tags.empty());
    sub->SetEnemiesTags({"Player"});
    EXPECT_EQ(root->enemiesTags, (std::vector<std::string>{"Player"}));
    sub->SetAttacked(true);
    EXPECT_TRUE(root->IsAttacked());
    Impact* impact = f.world.CreateObject("Hit")->AddComponent<Impact>();
    sub->SetLastReceivedImpact(impact);
    EXPECT_EQ(root->LastReceivedImpact(), impact);

    // What stays the sub-entity's own: gauges, target.
    EXPECT_EQ(sub->GetGauge("Health"), sub->health.Get());
    EXPECT_NE(sub->GetGauge("Health"), root->GetGauge("Health"));
    // The root itself serves as target, so a call wrongly forwarded would make the root target
    // itself.
    sub->SetTarget(root);
    EXPECT_EQ(root->CurrentTarget(), nullptr);

    // Freezing a sub-entity does nothing; unfreezing one unfreezes the root.
    sub->Freeze(false);
    EXPECT_FALSE(root->IsFrozen());
    root->Freeze(false);
    EXPECT_TRUE(sub->IsFrozen());
    EXPECT_EQ(root->timeScale(), 0);
    // A time of 0 skips the ramp, so the scale is 1 again straight away.
    sub->Unfreeze(0);
    EXPECT_FALSE(root->IsFrozen());
    EXPECT_EQ(root->timeScale(), 1);
    EXPECT_FALSE(root->CurrentState().HasKey("Frozen"));
}

TEST(EntityLife, TagsCountTheObjectTagAndTheRootList) {
    EntityWorld f;
    Entity* e = f.Make("Creeper");
    e->SetTags({"Swarm"});
    EXPECT_TRUE(e->HasTag("Enemy")) << "the object's own tag";
    EXPECT_TRUE(e->HasTag("Swarm"));
    EXPECT_FALSE(e->HasTag("Player"));
    // With a list, one match is enough: "Player" fails, "Swarm" fits. An empty list therefore
    // matches nothing.
    EXPECT_TRUE(e->HasTag(std::vector<std::string>{"Player", "Swarm"}));
    EXPECT_FALSE(e->HasTag(std::vector<std::string>{}));
    EXPECT_EQ(e->mover->tags, (std::vector<std::string>{"Swarm"})) << "the mover gets the list as given";
    Entity* player = f.Make("Dudoz", true, "Player");
    e->SetEnemiesTags({"Player"});
    // The question is one-sided and reads only the asker's list: the creeper lists "Player", but
    // the player does not list "Enemy".
    EXPECT_TRUE(e->IsEnemyWith(player));
    EXPECT_FALSE(e->IsEnemyWith(nullptr));
    EXPECT_FALSE(player->IsEnemyWith(e));
}

TEST(EntityLife, TargetSearches) {
    struct Case {
        const char* name;
        // A plain function pointer, which the lambdas below convert to because they capture
        // nothing. All they need comes through the world passed in.
        void (*run)(EntityWorld& f);
    };
    const Case cases[] = {
        {"an entity may pick itself",
         [](EntityWorld& f) {
             // Its own tag is "Enemy" and it hunts "Enemy", so it is its own nearest candidate at
             // distance 0.
             Entity* e = f.Spawned("Traitor");
             e->SetEnemiesTags({"Enemy"});
             f.PutOnMap(e, {0, 0, 0});
             EXPECT_EQ(e->FindNewEnemyTarget(), e);
         }},
        {"equal distance: the first registered wins",
         [](EntityWorld& f) {
             Entity* hunter = f.Spawned("Hunter", "Enemy");
             hunter->SetEnemiesTags({"Player"});
             Entity* a = f.Spawned("A", "Player");
             Entity* b = f.Spawned("B", "Player");
             f.PutOnMap(hunter, {0, 0, 0});
             // B goes on the map before A although it was created later. Both are 2 away, so the
             // pick of B shows that the order on the map decides, not the order of creation.
             f.PutOnMap(b, {-2, 0, 0});
             f.PutOnMap(a, {2, 0, 0});
             EXPECT_EQ(hunter->FindNewEnemyTarget(), b);
             Entity* nearer = f.Spawned("C", "Player");
             f.PutOnMap(nearer, {1.5f, 0, 0});
             EXPECT_EQ(hunter->FindNewEnemyTarget(), nearer);
             nearer->GetObject()->SetActive(false);
             EXPECT_EQ(hunter->FindNewEnemyTarget(), b) << "inactive candidates are left out";
             // With B discarded and C inactive, only A is left.
             std::vector<Entity*> discarded{b};
             EXPECT_EQ(hunter->FindClosestTargetWithTag({"Player"}, &discarded), a);
         }},
        {"no map: null, the target is kept",
         [](EntityWorld& f) {
             // Spawned but never put on a map, so both searches have nowhere to look and return
             // null without touching the target already set.
             Entity* hunter = f.Spawned("Hunter");
             Entity* kept = f.Spawned("Kept", "Player");
             hunter->SetTarget(kept);
             EXPECT_EQ(hunter->FindClosestTargetWithTag({"Player"}), nullptr);
             EXPECT_EQ(hunter->FindRandomTargetWithTag({"Player"}, nullptr, 100), nullptr);
             EXPECT_EQ(hunter->CurrentTarget(), kept);
         }},
        {"a dead target nobody listens for stays, but is no target",
         [](EntityWorld& f) {
             Entity* hunter = f.Spawned("Hunter");
             Entity* prey = f.Spawned("Prey", "Player");
             hunter->SetTarget(prey);
             EXPECT_TRUE(hunter->HasTarget());
             EXPECT_TRUE(hunter->HasTargetWithTag({"Player"}));
             prey->Die(false);
             // Nobody listens to onTargetDeathEvent, so the pointer stays on the dead prey. Code
             // that reads CurrentTarget must therefore ask HasTarget as well.
             EXPECT_EQ(hunter->CurrentTarget(), prey);
             EXPECT_FALSE(hunter->HasTarget());
             EXPECT_FALSE(hunter->CurrentTargetIsEnemy());
         }},
        {"a dead target with a listener is dropped",
         [](EntityWorld& f) {
             Entity* hunter = f.Spawned("Hunter");
             Entity* prey = f.Spawned("Prey", "Player");
             int heard = 0;
             // The listener is what makes the difference to the case before: with it, the hunter
             // hears of the death, lets the target go and takes its subscription off the prey.
             hunter->onTargetDeathEvent.Add(nullptr, "t", [&](Entity* e) {
                 EXPECT_EQ(e, hunter);
                 ++heard;
             });
             hunter->SetTarget(prey);
             prey->Die(false);
             EXPECT_EQ(heard, 1);
             EXPECT_EQ(hunter->CurrentTarget(), nullptr);
             EXPECT_EQ(prey->onDeathEvent.Count(), 0);
         }},
        {"random search: strictly inside the radius, dead ones left out",
         [](EntityWorld& f) {
             Entity* hunter = f.Spawned("Hunter");
             Entity* edge = f.Spawned("Edge", "Player");
             Entity* dead = f.Spawned("Dead", "Player");
             Entity* inside = f.Spawned("Inside", "Player");
             f.PutOnMap(hunter, {0, 0, 0});
             // Distance 3 equals the radius and is out, since the test is strict.
             f.PutOnMap(edge, {3, 0, 0});
             f.PutOnMap(dead, {1, 0, 0});
             // In 2D it is 2 away and qualifies. Counting depth would make it about 5.4 and leave
             // nobody to find.
             f.PutOnMap(inside, {0, 2, 5});  // measured in 2D
             dead->Die(false);
             // Repeated because the pick is random: a single draw could miss a wrong candidate by
             // luck.
             for (int i = 0; i < 10; ++i) EXPECT_EQ(hunter->FindRandomTargetWithTag({"Player"}, nullptr, 3), inside);
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A new world for each case, as entities left on the map would become candidates in the
        // next search.
        EntityWorld f;
        c.run(f);
    }
}

TEST(EntityLife, EmitPointsFallBackToTheEmitPoint) {
    EntityWorld f;
    Entity* e = f.Make("Spitter");
    e->emitPoint = f.world.CreateChild(*e->GetObject(), "Mouth");
    const auto& first = e->GetEmitPoints();
    ASSERT_EQ(first.size(), 1u);
    EXPECT_EQ(first[0].Get(), e->emitPoint.Get());
    // The first call fills the empty list with the emit point. The second must find it filled and
    // not append again.
    EXPECT_EQ(e->GetEmitPoints().size(), 1u) << "added once";
}

TEST(EntityLife, CopyFromATemplateTakesItsSettingsOnly) {
    EntityWorld f;
    Entity* source = f.Make("Swarmer", true, "Enemy");
    source->codeName = "Swarmer";
    source->difficultyLevel = 3;
    source->despawnAfterDelay = 7;
    source->lives = 2;
    source->stunningDuration = {1, 2};
    source->mainColor = {1, 0, 0, 1};
    source->SetTags({"Fast"});
    source->SetEnemiesTags({"Player", "Drop"});
    // From here on come settings that belong to the single entity. They are set away from their
    // defaults so that copying one by mistake would show.
    source->idColor = {0, 1, 0, 1};
    source->invertFacing = true;
    source->impactedByTimescale = false;
    source->hurtWhenFrozen = true;
    source->initialState.Add("Locked");
    source->mover->baseSpeed = 9;

    Entity* e = f.Make("Creeper", true, "Enemy");
    // A leftover that must be gone afterwards: the enemies' tags are replaced, not merged.
    e->enemiesTags = {"Old"};
    e->CopyFrom(*source, true);
    EXPECT_EQ(e->codeName, "Swarmer");
    EXPECT_EQ(e->difficultyLevel, 3);
    EXPECT_EQ(e->despawnAfterDelay, 7);
    EXPECT_EQ(e->lives, 2);
    EXPECT_EQ(e->stunningDuration, engine::Vector2(1, 2));
    EXPECT_EQ(e->mainColor, engine::Color(1, 0, 0, 1));
    // The duplicate is expected. The source's list is already {"Fast", "Enemy"}, and the copy adds
    // this object's own tag "Enemy" once more.
    EXPECT_EQ(e->tags, (std::vector<std::string>{"Fast", "Enemy", "Enemy"})) << "the template's list plus this object's tag";
    EXPECT_EQ(e->enemiesTags, (std::vector<std::string>{"Player", "Drop"}));
    // not copied
    EXPECT_EQ(e->idColor, engine::Color(0, 0, 0, 1));
    EXPECT_FALSE(e->invertFacing);
    EXPECT_TRUE(e->impactedByTimescale);
    EXPECT_FALSE(e->hurtWhenFrozen);
    EXPECT_TRUE(e->initialState.Empty());
    EXPECT_EQ(e->mover->baseSpeed, 1) << "only the entity with onlyEntity";

    // Without onlyEntity the same call also reaches the mover, whose speed goes from 1 to 9.
    e->CopyFrom(*source, false);
    EXPECT_EQ(e->mover->baseSpeed, 9);
}

TEST(EntityLife, DespawnDetachesTheMoverAndUnfreezes) {
    EntityWorld f;
    Entity* e = f.Spawned("Creeper");
    f.PutOnMap(e, {0, 0, 0});
    // Frozen first, so that the despawn has something to undo. The log starts after it and sees
    // only what the despawn raises.
    e->Freeze(false);
    EventLog log;
    log.Listen(e);
    e->Despawn(false);
    EXPECT_EQ(e->mover->Map(), nullptr);
    EXPECT_TRUE(f.Map()->movers.empty());
    EXPECT_EQ(e->timeScale(), 1);
    // No despawn event yet: it waits for the end of the animation, and no step has run.
    EXPECT_EQ(log.names, (std::vector<std::string>{"unfreeze"}));
    e->Despawn(false);
    EXPECT_EQ(log.names, (std::vector<std::string>{"unfreeze"})) << "already despawning";
}

TEST(EntityLife, ScaleSetsTheObjectAndTheBody) {
    EntityWorld f;
    // Inactive, so that mass and drag are set before activation and count as the base that scaling
    // works from.
    Entity* e = f.Make("Creeper", false);
    auto* body = e->GetObject()->GetComponent<engine::Rigidbody>();
    body->SetMass(2);
    body->SetDrag(1);
    e->GetObject()->SetActive(true);
    e->SetScale(2);
    EXPECT_EQ(e->GetTransform().LocalScale(), engine::Vector3(2, 2, 2));
    // Mass 2 at scale 2 would be 4, but the factor stops at 1.2: 2 × 1.2 = 2.4. The object's own
    // scale is not clamped.
    EXPECT_FLOAT_EQ(body->Mass(), 2.4f) << "clamped to 1.2 times the base";
    EXPECT_FLOAT_EQ(body->Drag(), 1.2f);
    // A range with equal ends, so the scale drawn on Reset is certain.
    e->scaleAtSpawn = {0.5f, 0.5f};
    e->Reset();
    EXPECT_EQ(e->currentScale, 0.5f);
}

}  // namespace
}  // namespace morvex::test
