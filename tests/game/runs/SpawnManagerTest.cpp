// The spawn registry and the spawn points' ratings: limits, lookups, the
// despawn walks, the wave steps it relays, and how a point rates and admits
// a monster.

#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/Random.h"
#include "game/ai/NavMover.h"
#include "game/player/Player.h"
#include "game/player/PlayerManager.h"
#include "game/runs/GameWorld.h"
#include "game/runs/RunManager.h"
#include "tests/game/runs/WaveWorld.h"

namespace morvex::test {
namespace {

// Fresh WaveWorlds are driven through the registry or a single spawn point, and the outcome is
// read from return values, event counters, the tracked list and the bodies' active flags. The
// tracked list ties the registry tests together: SpawnEntity adds to it, the limit counts it, the
// despawn walks shorten it and the random enemy pick draws from it. Tests that need an exact list
// put entries in by hand. The wave step tests call the registry and look for the effect on the
// current generator, and the last tests ask a point for a rating, a life span or an admission.
constexpr int kCreeper = 1100100;

TEST(SpawnManager, AFullRegistryRefusesLimitedEntitiesOnly) {
    WaveWorld w;
    Entity* filler = w.Spawned("Filler");
    // One body entered a hundred times is enough, because the limit counts entries of the list and
    // not distinct entities.
    for (int i = 0; i < 100; ++i) w.spawns->spawnedEntities.emplace_back(filler);
    RecyclableEntity* limited = w.Monster("Limited", [](Entity& e) { e.canBeLimited = true; });
    RecyclableEntity* free = w.Monster("Free");
    // At exactly 100 entries the limited monster gets null back, while the free one is admitted
    // past the limit and adds an entry of its own.
    EXPECT_EQ(w.spawns->SpawnEntity(limited, {0, 0, 0}, nullptr, false), nullptr);
    EXPECT_NE(w.spawns->SpawnEntity(free, {0, 0, 0}, nullptr, false), nullptr);
    // Cutting the list to 99 also drops the free monster's entry from the end, so one more limited
    // spawn lands exactly on 100.
    w.spawns->spawnedEntities.resize(99);
    EXPECT_NE(w.spawns->SpawnEntity(limited, {0, 0, 0}, nullptr, false), nullptr) << "99 + 1 fits";
}

TEST(SpawnManager, AnnouncesEachSpawnOnceAndEnemiesOnlyForEnemyTags) {
    struct Case {
        const char* name;
        const char* tag;
        int enemySpawns;
    };
    const Case cases[] = {{"an enemy", "Enemy", 1}, {"a drop", "Drop", 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        WaveWorld w;
        w.spawns->enemiesTags = {"Enemy"};
        // The tag has to be on the template: the events are raised inside the spawn call, so a tag
        // put on the returned body would come too late to be classed.
        RecyclableEntity* prefab = w.Monster("Monster", [&](Entity& e) { e.GetObject()->tag = c.tag; });
        SpawnPoint* point = w.Point("Middle", SpawnPoint::Type::Middle, SpawnPoint::Side::Left);
        int spawns = 0, enemies = 0, pointSpawns = 0;
        w.spawns->onSpawn.Add(nullptr, "count", [&](Entity*) { ++spawns; });
        w.spawns->onEnemySpawn.Add(nullptr, "count", [&](Entity*) { ++enemies; });
        // The point has an event of its own besides the registry's two. The spawn goes through the
        // point, so a body announced by both the point and the registry on the same event would
        // show up as a count of 2.
        point->onSpawn.Add(nullptr, "count", [&](SpawnPoint*, Entity*) { ++pointSpawns; });
        EntitySpawn record = SpawnWorld::Record(prefab, "A");
        ASSERT_NE(point->SpawnEntity(&record, 0), nullptr);
        EXPECT_EQ(spawns, 1);
        EXPECT_EQ(enemies, c.enemySpawns);
        EXPECT_EQ(pointSpawns, 1);
    }
}

// Every player's character, as a versus has them: announced, but neither
// counted by the limit nor despawned with the world's entities (a killing
// hit, a game end, a quit).
TEST(SpawnManager, PlayersCharactersAreAnnouncedButNeverRegisteredNorDespawnedWithTheWorld) {
    WaveWorld w;
    // The characters' own tag is listed as an enemy tag, so by tag alone each of them would raise
    // onEnemySpawn. The count of 0 below shows that being a player's template comes before the
    // tag.
    w.spawns->enemiesTags = {"Player"};
    auto* here = w.world.CreateObject("Here")->AddComponent<GameWorld>();
    auto tagged = [](Entity& e) { e.GetObject()->tag = "Player"; };
    RecyclableEntity* heroes[] = {w.Monster("Dudoz", tagged), w.Monster("DudozRival", tagged)};
    // Same tag as the heroes but no player's entityPrefab, so only the template can tell this one
    // apart.
    RecyclableEntity* creeper = w.Monster("Creeper", tagged);
    engine::Object* rosterObject = w.world.CreateObject("Players");
    // The roster stays inactive while it is filled and is switched on once its players and its
    // main player are set, so it never runs half built.
    rosterObject->SetActive(false);
    auto* roster = rosterObject->AddComponent<PlayerManager>();
    for (RecyclableEntity* hero : heroes) {
        auto* player = w.world.CreateChild(*rosterObject, "Player")->AddComponent<Player>();
        player->entityPrefab = hero;
        roster->players.emplace_back(player);
    }
    roster->mainPlayer = roster->players.front();
    rosterObject->SetActive(true);
    int spawns = 0, enemies = 0;
    w.spawns->onSpawn.Add(nullptr, "count", [&](Entity*) { ++spawns; });
    w.spawns->onEnemySpawn.Add(nullptr, "count", [&](Entity*) { ++enemies; });

    std::vector<Entity*> bodies;
    // Both bodies are spawned into the very world that is despawned below, otherwise their
    // survival would prove nothing. The second hero belongs to a player who is not the main one.
    for (RecyclableEntity* hero : heroes) bodies.push_back(w.spawns->SpawnEntity(hero, {0, 0, 0}, here, false));
    ASSERT_NE(bodies[0], nullptr);
    ASSERT_NE(bodies[1], nullptr);
    EXPECT_EQ(spawns, 2) << "announced";
    EXPECT_EQ(enemies, 0);
    EXPECT_TRUE(w.spawns->spawnedEntities.empty()) << "not counted by the limit";
    Entity* monster = w.spawns->SpawnEntity(creeper, {0, 0, 0}, here, false);
    EXPECT_EQ(w.spawns->spawnedEntities.size(), 1u) << "another template with the same tag is registered";
    EXPECT_EQ(enemies, 1);

    w.spawns->DespawnEntitiesInLevel(here, false);
    for (Entity* body : bodies) EXPECT_TRUE(body->GetObject()->ActiveSelf()) << "every character stays";
    EXPECT_FALSE(monster->GetObject()->ActiveSelf());
}

TEST(SpawnManager, DespawnWalksSkipNobodyAndForgetVanishedEntries) {
    WaveWorld w;
    auto* here = w.world.CreateObject("Here")->AddComponent<GameWorld>();
    auto* there = w.world.CreateObject("There")->AddComponent<GameWorld>();
    RecyclableEntity* prefab = w.Monster("Creeper");
    // Seven bodies of this template are alive at once (5 + 1 + 1), which a bin of 8 covers.
    prefab->recyclerBinInstancesToPreallocate = 8;
    std::vector<Entity*> inHere;
    for (int i = 0; i < 5; ++i) inHere.push_back(w.spawns->SpawnEntity(prefab, {0, 0, 0}, here, false));
    Entity* kept = w.spawns->SpawnEntity(prefab, {0, 0, 0}, here, false);
    kept->manualDespawn = true;
    Entity* elsewhere = w.spawns->SpawnEntity(prefab, {0, 0, 0}, there, false);
    Entity* vanished = w.Spawned("Vanished");
    w.spawns->spawnedEntities.emplace_back(vanished);
    // Destroying the object leaves its entry in the list, as the count of 8 shows: 5 here, 1 kept,
    // 1 elsewhere and 1 vanished.
    w.world.DestroyImmediate(vanished->GetObject());
    ASSERT_EQ(w.spawns->spawnedEntities.size(), 8u);

    w.spawns->DespawnEntitiesInLevel(here, false);
    // The five entries lie next to each other. A walk that removed an entry and then stepped on
    // would pass over the following one and leave some of them active.
    for (Entity* e : inHere) EXPECT_FALSE(e->GetObject()->ActiveSelf());
    EXPECT_TRUE(kept->GetObject()->ActiveSelf()) << "despawned by hand only";
    EXPECT_TRUE(elsewhere->GetObject()->ActiveSelf());
    // From 8 entries the walk takes the 5 despawned ones and the vanished one, which leaves the
    // kept body and the one in the other world.
    EXPECT_EQ(w.spawns->spawnedEntities.size(), 2u);

    w.spawns->DespawnAllEntities(false);
    EXPECT_FALSE(elsewhere->GetObject()->ActiveSelf());
    // Despawning everything ignores the world but still honours manualDespawn, so the kept body is
    // the one entry left.
    EXPECT_EQ(w.spawns->spawnedEntities.size(), 1u);
}

TEST(SpawnManager, LeavingAWorldIdlesItsEntitiesAndKillsThoseThatDespawnWhenInactive) {
    WaveWorld w;
    auto* left = w.world.CreateObject("Left")->AddComponent<GameWorld>();
    auto* next = w.world.CreateObject("Next")->AddComponent<GameWorld>();
    RecyclableEntity* prefab = w.Monster("Creeper");
    Entity* idles = w.spawns->SpawnEntity(prefab, {0, 0, 0}, left, false);
    Entity* dies = w.spawns->SpawnEntity(prefab, {0, 0, 0}, left, false);
    // Set on the body and not on the template, because the idling entity comes from the same
    // template and must not get the flag.
    dies->despawnWhenInactive = true;
    Entity* stays = w.spawns->SpawnEntity(prefab, {0, 0, 0}, next, false);
    Entity* target = w.Spawned("Target", "Player");
    // All three start with a target, so a lost target can be told from one that was never set.
    for (Entity* e : {idles, dies, stays}) e->SetTarget(target);
    // Entering the first world makes the second call a change of worlds, and it is this change
    // that idles or kills the entities of the world being left.
    w.game->SetCurrentWorld(left, false);
    w.game->SetCurrentWorld(next, false);
    EXPECT_EQ(idles->CurrentTarget(), nullptr);
    EXPECT_FALSE(idles->IsDead());
    EXPECT_TRUE(dies->IsDead());
    EXPECT_EQ(stays->CurrentTarget(), target) << "another world's entity";
}

TEST(SpawnManager, ARandomVisibleEnemyIsALiveActiveEnemyOfTheSender) {
    WaveWorld w;
    Entity* alone = w.Spawned("Alone", "Player");
    // The expected number is drawn first and the generator is then seeded again with the same
    // value. If the query in between drew even once, the next number would be a later one of the
    // sequence.
    engine::Random::Global().Seed(11);
    const int expected = engine::Random::Global().Range(0, 1000);
    engine::Random::Global().Seed(11);
    EXPECT_EQ(w.spawns->GetRandomVisibleEnemy(alone, nullptr), nullptr);
    EXPECT_EQ(engine::Random::Global().Range(0, 1000), expected) << "an empty registry draws nothing";

    Entity* sender = w.Spawned("Player", "Player");
    sender->enemiesTags = {"Enemy"};
    Entity* except = w.Spawned("Except");
    Entity* dead = w.Spawned("Dead");
    dead->Die(false);
    Entity* hidden = w.Spawned("Hidden");
    hidden->GetObject()->SetActive(false);
    Entity* friendly = w.Spawned("Friend", "Player");
    Entity* target = w.Spawned("Target");
    // Each entry but the last is ruled out on a different ground: the sender itself, the named
    // exception, a dead body, an inactive one, and one whose tag is not among the sender's
    // enemies.
    for (Entity* e : {sender, except, dead, hidden, friendly, target}) w.spawns->spawnedEntities.emplace_back(e);
    // The pick is random, so a single draw could hit the right entity by luck even if others were
    // wrongly let in.
    for (int draw = 0; draw < 10; ++draw) EXPECT_EQ(w.spawns->GetRandomVisibleEnemy(sender, except), target);
    // With the exception swapped, the entity left out before is now the only candidate, so nothing
    // but the argument had excluded it.
    EXPECT_EQ(w.spawns->GetRandomVisibleEnemy(sender, target), except);
}

TEST(SpawnManager, WithoutAGeneratorTheWaveStepsDoNothingAndCarryWaveOne) {
    WaveWorld w;
    w.spawns->ClearGenerator();
    int heard = 0, wave = 0;
    // StartWave still raises the event without a generator. It carries null and wave 1, not the 3
    // asked of InitNextWave, so listeners must accept a null generator.
    w.spawns->onWaveStart.Add(nullptr, "heard", [&](SpawnGenerator* g, int n) {
        EXPECT_EQ(g, nullptr);
        wave = n;
        ++heard;
    });
    w.spawns->SetGeneratorRules(w.rules);
    w.spawns->InitNextWave(3);
    w.spawns->PrepareWave(true);
    w.spawns->StartWave(false);
    // A game end and a frame must also get through with no generator set.
    w.game->GameOver();
    w.Step();
    EXPECT_EQ(heard, 1);
    EXPECT_EQ(wave, 1);
    EXPECT_EQ(w.generator->rules.Get(), w.rules) << "the generator that is no longer current keeps its rules";
}

TEST(SpawnManager, TheNextWaveTakesTheRunsGlobalWaveForMinusOne) {
    WaveWorld w;
    auto* runs = w.world.CreateObject("Runs")->AddComponent<RunManager>();
    runs->run = std::make_shared<GameRun>();
    // 7 differs from the first wave, so the result can only have come from the run.
    runs->run->currentWave = 7;
    int heard = 0;
    w.spawns->onInitNextWave.Add(nullptr, "heard", [&](SpawnGenerator*, int n) { heard = n; });
    // A leftover time that is not zero makes the reset to 0 visible.
    w.generator->waveTime = 5;
    w.spawns->InitNextWave(-1);
    EXPECT_EQ(w.generator->currentWave, 7);
    EXPECT_EQ(heard, 7);
    EXPECT_EQ(w.generator->waveTime, 0);
    EXPECT_EQ(w.generator->state, SpawnGenerator::State::Init);
}

TEST(SpawnManager, ResumingAtTheVeryStartPlansTheWaveLaterItResumes) {
    struct Case {
        const char* name;
        float waveTime;
        bool prepared;
    };
    // The wave time decides. At 0 the resume call prepares the wave, fills the queue and leaves
    // the generator paused; at 3 it goes straight to Spawning and prepares nothing.
    for (const Case& c : {Case{"at the start", 0, true}, Case{"later", 3, false}}) {
        SCOPED_TRACE(c.name);
        WaveWorld w;
        w.Variant(kCreeper, "Creeper");
        w.Group(1, {{kCreeper, SpawnPoint::Type::Middle}}, 2);
        w.Factor();
        w.spawns->PauseResumeGenerator(false);
        EXPECT_TRUE(w.spawns->manualStart);
        EXPECT_EQ(w.generator->state, SpawnGenerator::State::Paused);
        // Set between the pause and the resume, because the resume reads it to choose between
        // planning and carrying on.
        w.generator->waveTime = c.waveTime;
        int prepared = 0;
        w.spawns->onWavePrepare.Add(nullptr, "heard", [&](SpawnGenerator*, int) { ++prepared; });
        w.spawns->PauseResumeGenerator(true);
        EXPECT_FALSE(w.spawns->manualStart);
        EXPECT_EQ(prepared, c.prepared ? 1 : 0);
        EXPECT_EQ(w.generator->spawnEventsQueue.IsEmpty(), !c.prepared);
        EXPECT_EQ(w.generator->state, c.prepared ? SpawnGenerator::State::Paused : SpawnGenerator::State::Spawning);
    }
}

TEST(SpawnPoint, RatesAMonsterByThePointsClass) {
    struct Case {
        const char* name;
        float difficulty;
        const char* tag;
        SpawnPoint::Type type;
        float rated;
    };
    using T = SpawnPoint::Type;
    // A near point doubles the rating: 1.3 x 2 = 2.6. On a middle point 1.25 gives 1.9, which fits
    // 1.25 x 1.5 = 1.875 raised to the next tenth. The 1.1 case guards that rounding: 1.1f is
    // stored slightly above 1.1, so a round-up in double precision would return 1.2.
    const Case cases[] = {
        {"1.3 on a near point", 1.3f, "Enemy", T::Near, 2.6f},
        {"1.25 on a middle point: rounded up", 1.25f, "Enemy", T::Middle, 1.9f},
        {"a bonus keeps its own", 1.3f, "Bonus", T::Near, 1.3f},
        {"on a far point", 2, "Enemy", T::Far, 2},
        {"1.1 on a far point stays 1.1", 1.1f, "Enemy", T::Far, 1.1f},
        {"a special point is rated as any", 1, "Enemy", T::Special, 1.8f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        WaveWorld w;
        Entity* e = w.Spawned("Monster", c.tag);
        e->difficultyLevel = c.difficulty;
        EXPECT_FLOAT_EQ(SpawnPoint::EvaluateDifficulty(e, c.type), c.rated);
    }
}

TEST(SpawnPoint, ALifeSpanIsTheDespawnDelayOrTheCrossingTime) {
    struct Case {
        const char* name;
        float despawnAfterDelay, speed;
        SpawnPoint::Type type;
        float life;
    };
    using T = SpawnPoint::Type;
    const float unbounded = INFINITY;
    // A delay wins over the crossing: at speed 2 from a far point the crossing takes 2 s, yet a 6
    // s delay gives 6. Without a delay the life is path over speed, so far is 4 units long (4 / 2
    // = 2) and middle 3 (3 / 1 = 3). Speed 0 yields infinity, which callers must be ready for.
    const Case cases[] = {
        {"a 6 s delay on a far point", 6, 2, T::Far, 6},
        {"a 6 s delay on a near point", 6, 2, T::Near, 6},
        {"speed 2 from a far point", 0, 2, T::Far, 2},
        {"speed 1 from a middle point", 0, 1, T::Middle, 3},
        {"a special point crosses as any", 0, 1, T::Special, 3},
        {"standing still: unbounded", 0, 0, T::Near, unbounded},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        WaveWorld w;
        Entity* e = w.Spawned("Monster");
        e->despawnAfterDelay = c.despawnAfterDelay;
        e->mover->baseSpeed = c.speed;
        EXPECT_EQ(SpawnPoint::EvaluateLifeSpan(e, c.type), c.life);
    }
}

TEST(SpawnPoint, AnOrbFlyingToAPointKeepsAwayEntitiesThatAvoidOccupiedOnes) {
    for (bool avoids : {true, false}) {
        SCOPED_TRACE(avoids ? "avoids" : "does not avoid");
        WaveWorld w;
        RecyclableEntity* prefab = w.Monster("Creeper", [&](Entity& e) { e.avoidOccupiedWaypointOnSpawn = avoids; });
        SpawnPoint* point = w.Point("Point", SpawnPoint::Type::Middle, SpawnPoint::Side::Left);
        EntitySpawn record = SpawnWorld::Record(prefab, "A");
        EXPECT_TRUE(point->CanSpawn(&record));
        // The generator's reservation count marks the point as taken although no mover stands on
        // it or heads for it.
        w.generator->reservedSpawnpoints[point] = 1;
        EXPECT_EQ(point->CanSpawn(&record), !avoids);
        // The creeper does not carry this tag, so it is refused even when it ignores occupied
        // points.
        point->waypoint->allowedTags = {"Flyer"};
        EXPECT_FALSE(point->CanSpawn(&record)) << "tags first";
    }
}

}  // namespace
}  // namespace morvex::test
