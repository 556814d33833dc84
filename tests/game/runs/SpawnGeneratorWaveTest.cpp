// The wave generator on the manual clock: the wave routine's clock, ticks and
// look-ahead, the orb flights, cancelling, side balance, wave end, the endless
// loop, dynamic filling and the tracking of what it spawned.

#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <memory>

#include "engine/core/Random.h"
#include "game/actors/OrbTrajectory.h"
#include "game/ai/NavMover.h"
#include "game/base/Recycler.h"
#include "game/runs/RunManager.h"
#include "tests/game/runs/WaveWorld.h"

namespace morvex::test {
namespace {

// Plays spawn waves frame by frame and reads the generator's lists, counters and events
// afterwards. The usual path is InitNextWave, a plan, StartWave and then steps of the clock;
// PlayEvents does the first three with a handwritten plan. Tests of sides, orbs and tracking skip
// the plan and call SpawnEntity themselves. An entity with a spawn duration first flies in as an
// orb and is listed as spawned when it lands, while one without appears at once. The random
// generator is global, so the replay test seeds it before playing.
constexpr int kCreeper = 1100100;

// A wave world with a creeper variant and a point of each class on both sides.
struct PlayingWorld : WaveWorld {
    // With a spawn duration of 0 the creeper appears without a flight. Tests that need an orb
    // raise the duration, pass one in the record or add another variant.
    RecyclableEntity* creeper = Variant(kCreeper, "Creeper", [](Entity& e) { e.spawnDuration = 0; });
    PlayingWorld() {
        using T = SpawnPoint::Type;
        using S = SpawnPoint::Side;
        // The sign of x gives the side and its size the class: 6 far, 4 middle, 2 near. Tests rely
        // on this to tell from a position which point was used.
        Point("Far left", T::Far, S::Left, {-6, 0, 0});
        Point("Far right", T::Far, S::Right, {6, 0, 0});
        Point("Middle left", T::Middle, S::Left, {-4, 0, 0});
        Point("Middle right", T::Middle, S::Right, {4, 0, 0});
        Point("Near left", T::Near, S::Left, {-2, 0, 0});
        Point("Near right", T::Near, S::Right, {2, 0, 0});
    }
    // Starts a wave whose plan is exactly `events`.
    void PlayEvents(const std::vector<SpawnEvent>& events) {
        // The order matters: the handwritten plan goes in after the wave is set up and before the
        // start that plays it.
        spawns->InitNextWave(1);
        generator->UpdatePlanning(events);
        spawns->StartWave(false);
    }
};

// Only the first event is pulled forward; the rest of the plan keeps its times. Were the whole
// plan moved by 5 s, the second event would leave at 7 s and the check after 11 s would already
// find two.
TEST(SpawnGenerator, TheFirstQueuedEventLeavesAtTheStartOfTheWave) {
    PlayingWorld w;
    w.PlayEvents({WaveWorld::Event(kCreeper, 5), WaveWorld::Event(kCreeper, 12)});
    w.Step();
    ASSERT_EQ(w.generator->asks.size(), 1u) << "planned at 5 s, out at 0";
    EXPECT_EQ(w.generator->asks[0].spawnDuration, 0) << "the creeper's own delay";
    EXPECT_EQ(w.generator->SpawnedEntitiesCount(), 1);
    w.StepSeconds(11);
    EXPECT_EQ(w.generator->asks.size(), 1u);
    w.StepSeconds(1.1);
    EXPECT_EQ(w.generator->asks.size(), 2u) << "the second one at its time";
}

TEST(SpawnGenerator, AnEmptyWavesFirstTickComesAfterTheOrbDelayAndASecond) {
    PlayingWorld w;
    std::vector<float> ticks;
    w.generator->onTimeUpdate.Add(nullptr, "ticks", [&](SpawnGenerator*, float t) { ticks.push_back(t); });
    w.PlayEvents({});
    w.StepSeconds(5.5);
    ASSERT_GE(ticks.size(), 2u);
    // The manual clock runs at 64 frames a second, so the tolerance is two frames.
    EXPECT_NEAR(ticks[0], w.spawns->spawnOrbDelay + 1, 2.0 / 64);
    EXPECT_NEAR(ticks[1] - ticks[0], 1, 2.0 / 64);
    EXPECT_EQ(w.generator->SpawnedEntitiesCount(), 0);
}

// Draws the delay many times instead of playing waves. A delay of 0 means no orb; otherwise the
// duration of 1 is spread by a fifth either way, giving 0.8 to 1.2.
TEST(SpawnGenerator, FarEventsComeWithoutAnOrbSixTimesInTen) {
    PlayingWorld w;
    // The world's creeper has a duration of 0, which would make a drawn flight look the same as no
    // orb.
    w.creeper->GetObject()->GetComponent<Entity>()->spawnDuration = 1;
    int withoutOrb = 0, middleWithout = 0;
    for (int i = 0; i < 4000; ++i) {
        const SpawnEvent far = WaveWorld::Event(kCreeper, 0, SpawnPoint::Type::Far);
        const SpawnEvent middle = WaveWorld::Event(kCreeper, 0, SpawnPoint::Type::Middle);
        withoutOrb += w.generator->GetSpawnDelay(&far) == 0;
        const float d = w.generator->GetSpawnDelay(&middle);
        middleWithout += d == 0;
        ASSERT_GE(d, 0.8f);
        ASSERT_LE(d, 1.2f);
    }
    // For 4000 draws at 0.6 the standard deviation is about 0.008, so 0.03 leaves nearly four of
    // them to chance.
    EXPECT_NEAR(withoutOrb / 4000.0, 0.6, 0.03);
    EXPECT_EQ(middleWithout, 0);
    EXPECT_EQ(w.generator->GetSpawnDelay(nullptr), w.spawns->spawnOrbDelay);
    const SpawnEvent unknown = WaveWorld::Event(42, 0);
    EXPECT_EQ(w.generator->GetSpawnDelay(&unknown), 0) << "no template, no flight";
}

TEST(SpawnGenerator, ACancelledEntityLeavesTheWaveForGood) {
    PlayingWorld w;
    int asked = 0;
    w.generator->onNextEntityWillSpawn.Add(nullptr, "cancel", [&](SpawnGenerator* g, EntitySpawn* spawn) {
        EXPECT_TRUE(spawn->entityPrefab);
        // The count is compared before it goes up, so this hits the second entity, planned at 1 s.
        // Cancelling from inside the announcement takes out the entity being announced, and the
        // third still comes.
        if (asked++ == 1) g->CancelNextEntity();
    });
    w.PlayEvents({WaveWorld::Event(kCreeper, 0), WaveWorld::Event(kCreeper, 1), WaveWorld::Event(kCreeper, 2)});
    w.StepSeconds(4);
    EXPECT_EQ(asked, 3);
    EXPECT_EQ(w.generator->SpawnedEntitiesCount(), 2);
    // The cancelled event is not put back for a later try.
    EXPECT_TRUE(w.generator->spawnEventsQueue.IsEmpty());
}

// Starting at 7 left and 0 right, the lead before each of the first four spawns is 7, 6, 5 and 4,
// so all go right. That leaves a lead of 3, which no longer forces a side.
TEST(SpawnGenerator, ASideAheadByMoreThanTheDeltaGivesWayUntilBackAtIt) {
    PlayingWorld w;
    w.generator->leftSpawns = 7;
    EntitySpawn record = SpawnWorld::Record(w.creeper, "A");
    for (int i = 0; i < 4; ++i) {
        ASSERT_TRUE(w.generator->SpawnEntity(&record, SpawnPoint::Type::Near, SpawnPoint::Side::Any, 0, -100, {}, ""));
        EXPECT_EQ(w.generator->spawnedEntities.back()->GetTransform().Position().x, 2) << "spawn " << i << " goes right";
    }
    EXPECT_EQ(w.generator->leftSpawns - w.generator->rightSpawns, 3);
    int right = 0;
    for (int i = 0; i < 40; ++i) {
        const int before = w.generator->rightSpawns;
        w.generator->SpawnEntity(&record, SpawnPoint::Type::Near, SpawnPoint::Side::Any, 0, -100, {}, "");
        // Adds 1 for a spawn on the right and 0 for one on the left. About 20 of the 40 are
        // expected, and the limits are wide because the draws are not seeded here.
        right += w.generator->rightSpawns - before;
    }
    EXPECT_GT(right, 10) << "at the delta the side is drawn again";
    EXPECT_LT(right, 30);
}

TEST(SpawnGenerator, AnOrbLandingOutOfPlayBringsNothing) {
    struct Case {
        GameState state;
        bool spawns;
    };
    const Case cases[] = {{GameState::Play, true}, {GameState::Cutscene, true}, {GameState::Menu, false},
                          {GameState::Pause, false}, {GameState::GameOver, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.state));
        PlayingWorld w;
        w.Orbs();
        // The duration of 1 gives this record a flight although the creeper itself has none.
        EntitySpawn record = SpawnWorld::Record(w.creeper, "A", 1);
        ASSERT_TRUE(w.generator->SpawnEntity(&record, SpawnPoint::Type::Middle, SpawnPoint::Side::Any, 0, -100, {}, ""));
        // The alive count includes orbs still in the air, while the alive list holds only what has
        // landed.
        EXPECT_EQ(w.generator->currentlyAlive(), 1) << "the orb counts";
        EXPECT_TRUE(w.generator->alive.empty());
        EXPECT_EQ(w.generator->reservedSpawnpoints.size(), 1u);
        // The orb is under way before the state changes, so it is the landing that is tested and
        // not the launch.
        w.Step();
        w.game->SetState(c.state);
        w.StepSeconds(1.2);
        EXPECT_EQ(w.generator->SpawnedEntitiesCount(), c.spawns ? 1 : 0);
        EXPECT_EQ(w.generator->currentlyAlive(), c.spawns ? 1 : 0);
        // This holds in the refused states too; otherwise the point would stay taken by an entity
        // that never came.
        EXPECT_TRUE(w.generator->reservedSpawnpoints.empty()) << "released on landing";
    }
}

// Every scene object of the world, the persistent scene (where the pool lives) included.
int WorldObjects(engine::World& world) {
    int n = 0;
    for (engine::Scene* scene : world.Scenes()) n += scene->ObjectCount();
    return n + world.PersistentScene().ObjectCount();
}

// Plays the same wave three times and compares the number of objects left after each. The first
// wave is the measure, not the empty world, because it is the one that fills the pool.
TEST(SpawnGenerator, TheSpawnOrbsComeFromTheirPoolAndGoBackWaveAfterWave) {
    constexpr int kFlier = 1100900;
    PlayingWorld w;
    w.Variant(kFlier, "Flier", [](Entity& e) { e.spawnDuration = 1; });
    engine::Object* orb = w.Orbs();
    // Added to the template, so the orbs copied from it have it as well.
    orb->AddComponent<OrbTrajectory>();  // lands at once, dies 0.5 s later
    Recyclable* orbTemplate = orb->GetComponent<Recyclable>();
    std::vector<int> objects;
    for (int wave = 1; wave <= 3; ++wave) {
        SCOPED_TRACE(wave);
        w.PlayEvents({WaveWorld::Event(kFlier, 0.5f), WaveWorld::Event(kFlier, 0.6f), WaveWorld::Event(kFlier, 0.7f)});
        // Early enough that the first event has left and its orb is still flying; the other two
        // wait for 0.5 s and later.
        w.StepSeconds(0.2);
        RecycleBin* bin = Recycler::RecycleBinForRecyclableObject(orbTemplate);
        ASSERT_NE(bin, nullptr) << "the orb template has its bin";
        EXPECT_EQ(static_cast<int>(bin->_spawnedObjects.size()), w.generator->currentSpawnOrbs) << "every orb in flight is the pool's";
        EXPECT_GT(w.generator->currentSpawnOrbs, 0);
        // Long enough for the last launch, its flight and the half second the orb lives on after
        // landing.
        w.StepSeconds(4);
        EXPECT_EQ(w.generator->SpawnedEntitiesCount(), 3) << "the orbs landed";
        EXPECT_TRUE(bin->_spawnedObjects.empty()) << "the orbs went back";
        // Walks a copy, because despawning an entity takes it out of the generator's own list
        // during the loop.
        for (const auto& e : std::vector(w.generator->spawnedEntities.begin(), w.generator->spawnedEntities.end()))
            if (Entity* entity = e.Get()) entity->DespawnNoDelay();
        w.generator->ClearAndPause();
        w.Step();
        objects.push_back(WorldObjects(w.world));
    }
    EXPECT_FALSE(w.sw.w.log.Contains("no recycle bin")) << "no copy outside the pool";
    EXPECT_EQ(objects[1], objects[0]) << "no object left behind by a wave";
    EXPECT_EQ(objects[2], objects[0]);
}

TEST(SpawnGenerator, EndingAWaveRaisesItsEndOnceAndKillsTheTimedOnes) {
    PlayingWorld w;
    w.rules->totalWaves = 35;
    w.rules->minTimescale = 1;
    w.rules->maxTimescale = 1.25f;
    int ends = 0, relayed = 0;
    w.generator->onWaveEnd.Add(nullptr, "ends", [&](SpawnGenerator*) { ++ends; });
    w.spawns->onWaveEnd.Add(nullptr, "ends", [&](SpawnGenerator*, int wave) {
        ++relayed;
        EXPECT_EQ(wave, 14);
    });
    w.spawns->InitNextWave(14);
    // An empty plan, so the two entities spawned by hand below are the only ones in the wave.
    w.generator->UpdatePlanning({});
    w.spawns->StartWave(false);
    // The scale grows with the wave's share of the total: 1 + 0.25 * 14 / 35 = 1.1. Ending the
    // wave puts it back to 1.
    EXPECT_FLOAT_EQ(w.game->gameUnscaledTimeScale(), 1.1f) << "wave 14 of 35";
    EntitySpawn record = SpawnWorld::Record(w.creeper, "A");
    w.generator->SpawnEntity(&record, SpawnPoint::Type::Near, SpawnPoint::Side::Left, 0, -100, {}, "");
    // The despawn delay is all that sets this one apart from the creeper. Only about a frame of
    // its 30 s has passed when the wave ends, so its death comes from the end and not from its
    // timer.
    RecyclableEntity* timed = w.Variant(kCreeper + 1, "Timed", [](Entity& e) { e.despawnAfterDelay = 30; });
    EntitySpawn timedRecord = SpawnWorld::Record(timed, "B");
    w.generator->SpawnEntity(&timedRecord, SpawnPoint::Type::Near, SpawnPoint::Side::Right, 0, -100, {}, "");
    ASSERT_EQ(w.generator->SpawnedEntitiesCount(), 2);
    Entity* stays = w.generator->spawnedEntities[0].Get();
    Entity* dies = w.generator->spawnedEntities[1].Get();
    w.Step();
    w.generator->EndWave();
    // The second call must find the wave already ended and raise nothing more.
    w.generator->EndWave();
    EXPECT_EQ(ends, 1);
    EXPECT_EQ(relayed, 1);
    EXPECT_EQ(w.generator->state, SpawnGenerator::State::Ended);
    EXPECT_FLOAT_EQ(w.game->gameUnscaledTimeScale(), 1);
    EXPECT_FALSE(stays->IsDead());
    EXPECT_TRUE(dies->IsDead());
    EXPECT_EQ(w.generator->CurrentWaveProgression(), 1);
}

// With nothing to play between two waves the next one starts inside the
// wave-end dispatch: the ended wave leaves the new one running.
TEST(SpawnGenerator, ANextWaveStartedByTheWaveEndKeepsItsState) {
    WaveWorld w;
    w.game->SetState(GameState::Play);
    // Runs inside EndWave, before that call returns. Anything EndWave wrote to the state after
    // this dispatch would overwrite the second wave's, and the checks below would see Ended.
    w.spawns->onWaveEnd.Add(nullptr, "next", [&](SpawnGenerator*, int) {
        w.spawns->InitNextWave(2);
        w.generator->UpdatePlanning({});
        w.spawns->StartWave(false);
    });
    w.spawns->InitNextWave(1);
    w.generator->UpdatePlanning({});
    w.spawns->StartWave(false);
    w.Step();
    w.generator->EndWave();
    EXPECT_EQ(w.generator->currentWave, 2);
    EXPECT_EQ(w.generator->state, SpawnGenerator::State::Spawning);
    EXPECT_TRUE(w.generator->waveRoutine.IsRunning());
}

// With a duration of 2 s and 7 s played, the clock passes the end at 2, 4 and 6 s: three restarts
// in a run. Without a run it passes the end once and simply goes on to about 7 s.
TEST(SpawnGenerator, AnEndlessLastWaveReplansEveryTimeItsClockPassesTheDuration) {
    for (bool withRun : {true, false}) {
        SCOPED_TRACE(withRun ? "in a run" : "without a run");
        PlayingWorld w;
        w.rules->waveDuration = 2;
        w.rules->loop = w.rules->infinite = true;
        w.Group(1, {{kCreeper, SpawnPoint::Type::Near}}, 2);
        w.Factor();
        if (withRun) {
            auto* runs = w.world.CreateObject("Runs")->AddComponent<RunManager>();
            runs->run = std::make_shared<GameRun>();
            // One wave in the phase, which makes wave 1 its last.
            runs->run->currentPhaseWaves = 1;
        }
        int endTimes = 0, restarts = 0;
        float last = 0;
        w.spawns->onWaveEndTime.Add(nullptr, "ends", [&](SpawnGenerator*, int) { ++endTimes; });
        w.PlayWave(1);
        for (int frame = 0; frame < 64 * 7; ++frame) {
            w.Step();
            // The wave's clock only falls when a new plan begins, so a value below the previous
            // frame's marks a restart.
            if (w.generator->waveTime < last) ++restarts;
            last = w.generator->waveTime;
        }
        EXPECT_EQ(restarts, withRun ? 3 : 0);
        EXPECT_EQ(endTimes, withRun ? 3 : 1);
        // The first plan and three new ones make four, each with at least one spawn.
        if (withRun) EXPECT_GT(w.generator->asks.size(), 3u) << "each new plan's first event leaves at once";
        if (!withRun) EXPECT_GT(w.generator->waveTime, 6.9f);
    }
}

TEST(SpawnGenerator, FillingTopsTheWaveUpToTheCap) {
    struct Case {
        const char* name;
        SpawnGenerator::DynamicFilling filling;
        int cap;
        int fillers;
    };
    using F = SpawnGenerator::DynamicFilling;
    const Case cases[] = {{"none", F::None, 15, 0}, {"light: one per tick", F::Light, 15, 1}, {"medium: two", F::Medium, 15, 2},
                          {"strong: five", F::Strong, 15, 5}, {"strong under a cap of 3", F::Strong, 3, 3}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PlayingWorld w;
        w.rules->maxMobsAtAnyTime = c.cap;
        // Only variants marked as fillers may be used to top up, so the group's single variant is
        // marked.
        w.Group(1, {{kCreeper, SpawnPoint::Type::Near}}, 10).variants[0].filler = true;
        w.Factor();
        // The wave is set up but not started, so whatever is spawned or planned below comes from
        // the filling call alone. Strong asks for five, and a cap of 3 with nobody alive leaves
        // room for three.
        w.spawns->InitNextWave(1);
        w.generator->AdjustDynamicFilling(c.filling, 1);
        EXPECT_EQ(w.generator->SpawnedEntitiesCount(), c.fillers);
        EXPECT_EQ(static_cast<int>(w.generator->planning.size()), c.fillers);
        for (const SpawnEvent& e : w.generator->planning) EXPECT_TRUE(e.isFiller);
    }
}

TEST(SpawnGenerator, AClearedWaveLeavesNoSubscriptionBehind) {
    PlayingWorld w;
    EntitySpawn record = SpawnWorld::Record(w.creeper, "A");
    w.generator->SpawnEntity(&record, SpawnPoint::Type::Near, SpawnPoint::Side::Left, 0, -100, {}, "");
    Entity* e = w.generator->spawnedEntities[0].Get();
    int deaths = 0;
    w.generator->onEntityDies.Add(nullptr, "deaths", [&](SpawnGenerator*, Entity*) { ++deaths; });
    // Clearing drops the generator's hold on the entity but leaves the entity itself alive, so it
    // can still die below.
    w.generator->ClearAndPause();
    EXPECT_EQ(w.generator->currentlyAlive(), 0);
    e->Die(false);
    EXPECT_EQ(deaths, 0) << "no longer tracked";
    // Brings the entity back to life, since it has to die a second time, now tracked again.
    e->Reset();
    w.generator->AddEntityToSpawnedList(e);
    e->Die(false);
    EXPECT_EQ(deaths, 1);
    EXPECT_TRUE(w.generator->alive.empty());
    // Death takes an entity off the alive list; the despawn is what takes it off the spawned list.
    e->DespawnNoDelay();
    EXPECT_EQ(w.generator->SpawnedEntitiesCount(), 0);
}

// Plays one wave with random groups, orbs and fillers, and folds its plan, the times of its
// spawns, their positions and the left count into one number.
uint64_t WaveHash(uint64_t seed) {
    PlayingWorld w;
    // Seeded after the world is built, so draws made during its construction cannot shift the
    // wave's own.
    engine::Random::Global().Seed(seed);
    w.Orbs();
    w.Group(1, {{kCreeper, SpawnPoint::Type::Far}, {kCreeper, SpawnPoint::Type::Near}}, 3, RunMobs::Randomization::Turbulent);
    w.Group(2, {{kCreeper, SpawnPoint::Type::Middle}}, 2).variants[0].filler = true;
    w.Factor();
    w.rules->dynamicFilling = SpawnGenerator::DynamicFilling::Medium;
    w.PlayWave(1);
    w.StepSeconds(20);
    uint64_t h = 1469598103934665603ull;
    // Each step depends on the number so far, so the same values in another order give another
    // hash. Overflow simply wraps, as the type is unsigned.
    auto mix = [&h](uint64_t v) { h = (h ^ v) * 1099511628211ull; };
    for (const SpawnEvent& e : w.generator->planning) {
        mix(static_cast<uint64_t>(e.variantId));
        // Takes the float's exact bits, so even the smallest difference in time changes the hash.
        mix(std::bit_cast<uint32_t>(e.realTime));
        mix(static_cast<uint64_t>(e.spawnPointType));
    }
    for (const auto& a : w.generator->asks) mix(std::bit_cast<uint64_t>(a.at));
    for (const auto& e : w.generator->spawnedEntities) mix(std::bit_cast<uint32_t>(e->GetTransform().Position().x));
    mix(static_cast<uint64_t>(w.generator->leftSpawns));
    return h;
}

TEST(SpawnGenerator, TwoSeededWavesPlayAlike) {
    EXPECT_EQ(WaveHash(3), WaveHash(3));
    // Guards the line above: a hash that ignored the random draws would pass the first check but
    // not this one.
    EXPECT_NE(WaveHash(3), WaveHash(4));
}

}  // namespace
}  // namespace morvex::test
