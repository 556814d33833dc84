// Spawn points and the generator's spawning: which point takes which
// record, the point search, the side balance and the spawn itself.

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "game/actors/Orb.h"
#include "game/ai/NavMover.h"
#include "game/base/Recycler.h"
#include "game/core/GameManager.h"
#include "tests/game/actors/SpawnWorld.h"

namespace morvex::test {
namespace {

// Small SpawnWorlds are used to follow a spawn from the single point up to the generator. A point
// first decides through its waypoint whether it admits a record's entity, then places the body and
// raises the record's event. The generator searches its points by kind, side or name, keeps to
// those that admit the record, and spawns at once or after an orb's flight, noting the body in its
// own spawnedEntities. Records are passed by pointer, and the generator may write a decided flight
// time back into them, so they have to outlive the flight.
TEST(SpawnPoint, TakesARecordWhoseEntityTheWaypointAdmits) {
    struct Case {
        const char* name;
        bool waypoint;
        std::vector<std::string> allowed;
        bool avoids, occupied;
        bool can;
    };
    // An empty list of allowed tags admits everyone; otherwise one match in the list is enough.
    // Occupancy counts only for an entity that avoids it, so the same occupied point refuses one
    // creeper and takes another.
    const Case cases[] = {
        {"no waypoint", false, {}, false, false, false},
        {"a waypoint for everyone", true, {}, false, false, true},
        {"an allowed tag", true, {"Flyer", "Enemy"}, false, false, true},
        {"no allowed tag", true, {"Flyer"}, false, false, false},
        {"occupied, avoided", true, {}, true, true, false},
        {"occupied, not avoided", true, {}, false, true, true},
        {"free, avoided", true, {}, true, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SpawnWorld w;
        RecyclableEntity* prefab = w.Monster("Creeper", [&](Entity& e) { e.avoidOccupiedWaypointOnSpawn = c.avoids; });
        SpawnPoint* point = w.Point("Point", SpawnPoint::Type::Middle, SpawnPoint::Side::Left);
        point->waypoint->allowedTags = c.allowed;
        if (c.occupied) {
            Entity* tracked = w.Spawned("Standing");
            w.spawns->spawnedEntities.emplace_back(tracked);
            NavMover* standing = tracked->mover.Get();
            // The mover is put on the map before it gets its waypoint, since a mover that is on no
            // map does not occupy a point.
            standing->SetMap(w.Map());
            standing->SetCurrentWaypoint(point->waypoint.Get());
        }
        // The waypoint is taken away last, because the lines above still reach through it to set
        // the tags and the standing mover.
        if (!c.waypoint) point->waypoint = nullptr;
        EntitySpawn record = SpawnWorld::Record(prefab, "A");
        EXPECT_EQ(point->CanSpawn(&record), c.can);
    }
}

TEST(SpawnPoint, ANavPointIsOccupiedByAMoverStandingOnItOrHeadingForIt) {
    SpawnWorld w;
    SpawnPoint* point = w.Point("Point", SpawnPoint::Type::Middle, SpawnPoint::Side::Left);
    NavPoint* waypoint = point->waypoint.Get();
    Entity* walker = w.Spawned("Walker");
    EXPECT_FALSE(waypoint->IsOccupied());
    // A target alone does not occupy the point. The same target counts as soon as the mover is on
    // the map, with no further call.
    walker->mover->SetTarget(waypoint);
    EXPECT_FALSE(waypoint->IsOccupied()) << "not on the map";
    walker->mover->SetMap(w.Map());
    EXPECT_TRUE(waypoint->IsOccupied()) << "heading for it";
    // The target is cleared first, so that the last check can only succeed through the current
    // waypoint.
    walker->mover->SetTarget(nullptr);
    walker->mover->SetCurrentWaypoint(waypoint);
    EXPECT_TRUE(waypoint->IsOccupied()) << "standing on it";
}

TEST(SpawnPoint, SpawnsTheRecordOnItsWaypointAndRaisesItsSpawn) {
    SpawnWorld w;
    RecyclableEntity* prefab = w.Monster("Creeper");
    SpawnPoint* point = w.Point("Point", SpawnPoint::Type::Middle, SpawnPoint::Side::Left, {2, 1, 0});
    EntitySpawn record = SpawnWorld::Record(prefab, "Wave 1");
    record.startAngle = 30;
    std::string heard;
    // The event hands over the record's reference, by which a listener can tell which record the
    // body came from.
    record.onSpawn.Add(nullptr, "heard", [&](std::string reference, Entity*) { heard = reference; });
    // A null record yields null and leaves no entry behind: the count at the end is 1, from the
    // second call alone.
    EXPECT_EQ(point->SpawnEntity(nullptr, 0), nullptr);
    Entity* e = point->SpawnEntity(&record, 0.5f);
    ASSERT_NE(e, nullptr);
    // The shift moves the body sideways from the point: x is 2 + 0.5 = 2.5, while its waypoint
    // stays the point's own.
    EXPECT_EQ(e->GetTransform().Position(), engine::Vector3(2.5f, 1, 0));
    EXPECT_EQ(e->mover->CurrentWaypoint(), point->waypoint.Get());
    EXPECT_EQ(e->mover->shift, 0.5f);
    EXPECT_EQ(e->mover->startAngle, 30);
    EXPECT_EQ(heard, "Wave 1");
    EXPECT_EQ(w.spawns->spawnedEntities.size(), 1u);
}

TEST(SpawnGenerator, FindsAPointOfTheKindSideOrNameThatTakesTheRecord) {
    struct Case {
        const char* name;
        SpawnPoint::Type type;
        SpawnPoint::Side side;
        const char* pointName;
        std::set<std::string> found;  // any of them; empty: none
    };
    using T = SpawnPoint::Type;
    using S = SpawnPoint::Side;
    // A name overrides kind and side: asking for a far point named "Near left" returns the near
    // one. The name may be the point's or its waypoint's, and an empty one means no search by
    // name.
    const Case cases[] = {
        {"a kind and a side", T::Far, S::Right, "", {"Far right"}},
        {"a kind, any side", T::Far, S::Any, "", {"Far left", "Far right"}},
        {"any kind on a side", T::Any, S::Left, "", {"Far left", "Near left"}},
        {"no such point", T::Rotating, S::Any, "", {}},
        {"refused by its waypoint", T::Middle, S::Any, "", {}},
        {"by its name", T::Far, S::Left, "Near left", {"Near left"}},
        {"by its waypoint's name", T::Any, S::Any, "Far right waypoint", {"Far right"}},
    };
    SpawnWorld w;
    RecyclableEntity* prefab = w.Monster("Creeper");
    w.Point("Far left", T::Far, S::Left);
    w.Point("Far right", T::Far, S::Right);
    w.Point("Near left", T::Near, S::Left);
    // This is the only middle point and it refuses creepers, so a search for that kind finds
    // nothing as long as a record is given.
    w.Point("Middle", T::Middle, S::Right)->waypoint->allowedTags = {"Flyer"};
    EntitySpawn record = SpawnWorld::Record(prefab, "A");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Where several points fit, any of them may come back, so the search is repeated and each
        // result is checked against the allowed set.
        for (int draw = 0; draw < 8; ++draw) {
            SpawnPoint* p = w.generator->FindSpawnPoint(&record, c.type, c.side, c.pointName);
            if (c.found.empty()) {
                EXPECT_EQ(p, nullptr);
            } else {
                ASSERT_NE(p, nullptr);
                EXPECT_TRUE(c.found.count(p->GetObject()->name)) << p->GetObject()->name;
            }
        }
    }
    // Without a record there is no entity to admit, so the middle point that refused the creeper
    // is returned.
    EXPECT_NE(w.generator->FindSpawnPoint(nullptr, T::Middle, S::Any, ""), nullptr) << "no record: any point of the kind";
}

TEST(SpawnGenerator, SpawnsAtAPointAfterTheFlightInPlayOnly) {
    struct Case {
        const char* name;
        float spawnDuration;
        GameState state;
        bool active;
        bool accepted;
        double at;  // seconds after the ask; < 0: never
    };
    // The return value says that the ask was taken, not that a body appeared: out of play the call
    // returns true and the spawn is dropped. Only the inactive generator answers false.
    const Case cases[] = {
        {"at once", 0, GameState::Play, true, true, 0},
        {"in a cutscene", 0, GameState::Cutscene, true, true, 0},
        {"out of play: dropped", 0, GameState::Menu, true, true, -1},
        {"an inactive generator", 0, GameState::Play, false, false, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SpawnWorld w;
        RecyclableEntity* prefab = w.Monster("Creeper");
        w.Point("Middle left", SpawnPoint::Type::Middle, SpawnPoint::Side::Left);
        w.Point("Middle right", SpawnPoint::Type::Middle, SpawnPoint::Side::Right);
        w.game->SetState(c.state);
        w.Step();
        w.generator->GetObject()->SetActive(c.active);
        EntitySpawn record = SpawnWorld::Record(prefab, "A", c.spawnDuration);
        // With a flight time of 0 the body must exist when the call returns; no frame is stepped
        // before the checks.
        EXPECT_EQ(w.generator->SpawnEntity(&record, SpawnPoint::Type::Middle, SpawnPoint::Side::Any, 0, 3, {}, ""), c.accepted);
        if (c.at < 0) {
            EXPECT_TRUE(w.generator->spawnedEntities.empty());
            continue;
        }
        ASSERT_EQ(w.generator->spawnedEntities.size(), 1u);
        EXPECT_EQ(w.generator->spawnedEntities[0]->difficultyLevel, 3) << "the asked difficulty";
    }
}

TEST(SpawnGenerator, ADecidedFlightComesLaterAndAnOwnDifficultyStays) {
    SpawnWorld w;
    // These are the values the generator falls back on when the record leaves the flight time open
    // and the ask names no difficulty.
    RecyclableEntity* prefab = w.Monster("Creeper", [](Entity& e) {
        e.spawnDuration = 1;
        e.difficultyLevel = 4;
    });
    w.Point("Middle left", SpawnPoint::Type::Middle, SpawnPoint::Side::Left);
    w.Point("Middle right", SpawnPoint::Type::Middle, SpawnPoint::Side::Right);
    engine::Object* orb = w.world.CreateObject("SpawnOrb");
    // The orb template is kept inactive while it is put together, so that it does not act as a
    // live orb itself.
    orb->SetActive(false);
    orb->AddComponent<Recyclable>()->recyclerBinInstancesToPreallocate = 1;
    orb->AddComponent<Orb>();
    w.spawns->spawnOrbPrefab = orb;
    // A negative duration leaves the flight time to the entity. Its 1 s is varied by up to a fifth
    // either way, hence the bounds of 0.8 and 1.2 below.
    EntitySpawn record = SpawnWorld::Record(prefab, "A", -1);
    // A difficulty of -100 means none is asked for, so the body keeps its own 4, where the 3 asked
    // for in the test above replaced the entity's level.
    ASSERT_TRUE(w.generator->SpawnEntity(&record, SpawnPoint::Type::Any, SpawnPoint::Side::Any, -2, -100, {0, 5, 0}, ""));
    EXPECT_GE(record.spawnDuration, 0.8f) << "the entity's own, varied and written back";
    EXPECT_LE(record.spawnDuration, 1.2f);
    EXPECT_TRUE(w.generator->spawnedEntities.empty()) << "the orb is in flight";
    // The wait is taken from the record after the ask, when it holds the decided time. The margin
    // leaves room for a flight somewhat longer than that: for 1 s it waits about 1.16 s.
    w.StepSeconds(record.spawnDuration / 0.9 + 0.05);
    ASSERT_EQ(w.generator->spawnedEntities.size(), 1u);
    EXPECT_EQ(w.generator->spawnedEntities[0]->difficultyLevel, 4);
}

TEST(SpawnGenerator, BalancesTheSidesOfSpawnsOnAnySide) {
    struct Case {
        const char* name;
        int left, right;
        SpawnPoint::Side expected;
    };
    // A lead of 4 has to settle the side and not merely favour it, because each case makes a
    // single ask.
    const Case cases[] = {{"left leads by 4", 4, 0, SpawnPoint::Side::Right}, {"right leads by 4", 1, 5, SpawnPoint::Side::Left}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SpawnWorld w;
        RecyclableEntity* prefab = w.Monster("Creeper");
        // The two points lie on opposite sides of x = 0, so the sign of the body's x tells which
        // one was used.
        w.Point("Left", SpawnPoint::Type::Middle, SpawnPoint::Side::Left, {-3, 0, 0});
        w.Point("Right", SpawnPoint::Type::Middle, SpawnPoint::Side::Right, {3, 0, 0});
        w.generator->leftSpawns = c.left;
        w.generator->rightSpawns = c.right;
        EntitySpawn record = SpawnWorld::Record(prefab, "A");
        ASSERT_TRUE(w.generator->SpawnEntity(&record, SpawnPoint::Type::Middle, SpawnPoint::Side::Any, 0, -100, {}, ""));
        ASSERT_EQ(w.generator->spawnedEntities.size(), 1u);
        const float x = w.generator->spawnedEntities[0]->GetTransform().Position().x;
        EXPECT_EQ(x > 0, c.expected == SpawnPoint::Side::Right);
        // One spawn adds one to the two counters together: 4 + 0 becomes 5, and 1 + 5 becomes 7.
        EXPECT_EQ(w.generator->leftSpawns + w.generator->rightSpawns, c.left + c.right + 1) << "counted";
    }
}

}  // namespace
}  // namespace morvex::test
