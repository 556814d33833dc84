/*
 * Exercises WorldState's facts, events, copies and text values, then the map membership and speed
 * of NavMover and the shifted position of NavPoint. The WorldState tests need no world, while the
 * other two build a small TestWorld in which the parent and child links between map and waypoints
 * matter. Events are counted through onUpdate listeners, so the point at which a listener is
 * attached decides what is counted.
 */
#include "game/ai/WorldState.h"

#include <gtest/gtest.h>

#include "game/ai/NavMap.h"
#include "game/ai/NavMover.h"
#include "game/ai/NavPoint.h"
#include "tests/support/TestWorld.h"

namespace morvex::test {
namespace {

TEST(WorldState, FactsAreExactPairsAndChangesAreAnnounced) {
    WorldState s;
    int updates = 0;
    s.onUpdate.Add(nullptr, "u", [&](WorldState* changed) {
        EXPECT_EQ(changed, &s);
        ++updates;
    });
    // Add with a key alone stores the value true.
    s.Add("Stun");
    s.Add("Stun");
    EXPECT_EQ(updates, 1) << "an exact pair already present adds nothing";
    s.Remove("Hurt");
    EXPECT_EQ(updates, 1) << "removing an absent key raises nothing";

    s.Add("A", true);
    s.Add("A", false);
    EXPECT_EQ(s.Facts().size(), 3u) << "one key may hold two values";
    s.Add("N", int32_t{1});
    EXPECT_FALSE(s.Contains("N", true)) << "true is not 1";
    EXPECT_FALSE(s.Contains("N", 1.0f)) << "1 is not 1.0";
    EXPECT_TRUE(s.Contains("N", int32_t{1}));
    // Removing by key takes one pair, the earliest added, so A = false survives A = true.
    s.Remove("A");
    EXPECT_TRUE(s.Contains("A", false)) << "the first pair of the key goes";
    EXPECT_FALSE(s.Contains("A", true));
    // The five are Stun, A = true, A = false, N and the removal of A. The repeated Stun and the
    // absent Hurt add none.
    EXPECT_EQ(updates, 5);
}

TEST(WorldState, CopiesAreIndependentAndKeepNoListeners) {
    WorldState a;
    a.Add("Locked");
    int heard = 0;
    // Attached after Locked was added, so `heard` would rise only if a change to the copy reached
    // the original's listener.
    a.onUpdate.Add(nullptr, "u", [&](WorldState*) { ++heard; });
    WorldState b(a);
    b.Add("Dead");
    b.Remove("Locked");
    EXPECT_TRUE(a.HasKey("Locked"));
    EXPECT_FALSE(a.HasKey("Dead"));
    EXPECT_EQ(heard, 0);
    EXPECT_EQ(b.id, 0);
    WorldState c;
    c = a;
    EXPECT_TRUE(c.Contains("Locked", true));
    EXPECT_EQ(a.ToString(), "Locked = True ");
}

// The whole text has to be a number to become a float, so "3 apples" stays text, as does an empty
// value.
TEST(WorldState, AuthoredFactsReadTheirValuesFromText) {
    struct Case {
        const char* text;
        WorldState::Value value;
    };
    const Case cases[] = {{"true", true}, {"FALSE", false}, {"False", false}, {"3", 3.0f}, {"0", 0.0f}, {"-2.5", -2.5f},
                          {"x", std::string("x")}, {"", std::string("")}, {"3 apples", std::string("3 apples")}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(WorldState::ValueFromString(c.text), c.value);
    }
    WorldState s;
    // The authored list is filled by hand and OnAfterDeserialize turns it into facts, as loading
    // would. The second A is the third entry, so it becomes "key #3".
    s._properties = {{"A", "true"}, {"B", "x"}, {"A", "true"}};
    int heard = 0;
    s.onUpdate.Add(nullptr, "u", [&](WorldState*) { ++heard; });
    s.OnAfterDeserialize();
    EXPECT_EQ(s.Facts().size(), 3u) << "a repeated key is renamed, not dropped";
    EXPECT_TRUE(s.Contains("B", std::string("x")));
    EXPECT_TRUE(s.Contains("key #3", true));
    EXPECT_EQ(heard, 0) << "loading raises nothing";
    // Add changes only the facts. The authored list catches up in OnBeforeSerialize, where the
    // float 2.0 is written as "2".
    s.Add("C", 2.0f);
    s.OnBeforeSerialize();
    ASSERT_EQ(s._properties.size(), 4u);
    EXPECT_EQ(s._properties[3].value, "2");
}

// A mover is listed by one map at a time: joining another removes it from the first, and joining
// none also clears its waypoint.
TEST(NavMover, JoinsAndLeavesMapsAndPausesWhatItWasDoing) {
    engine::test::TestWorld w;
    auto* map = w.world.CreateObject("Map")->AddComponent<NavMap>();
    auto* other = w.world.CreateObject("Other")->AddComponent<NavMap>();
    engine::Object* o = w.world.CreateObject("Creeper");
    auto* mover = o->AddComponent<NavMover>();
    auto* point = w.world.CreateChild(*map->GetObject(), "W1")->AddComponent<NavPoint>();
    mover->SetMap(map);
    mover->SetCurrentWaypoint(point);
    ASSERT_EQ(map->movers.size(), 1u);
    mover->SetMap(other);
    EXPECT_TRUE(map->movers.empty());
    EXPECT_EQ(other->movers.size(), 1u);
    EXPECT_EQ(mover->CurrentWaypoint(), point) << "changing maps keeps the waypoint";
    mover->SetMap(nullptr);
    EXPECT_TRUE(other->movers.empty());
    EXPECT_EQ(mover->CurrentWaypoint(), nullptr) << "no map, no waypoint";

    mover->Pause();
    EXPECT_TRUE(mover->paused);
    mover->Resume();
    EXPECT_FALSE(mover->paused);
    // A second Resume with nothing paused must not set the mover going.
    mover->Resume();
    EXPECT_FALSE(mover->IsMoving());

    mover->baseSpeed = 2;
    mover->speedFactor = 1.5f;
    mover->Reset();
    // Reset draws a factor within 5 % of 1, and the extra 1e-6 allows for float rounding. The
    // speed is then 3 times the factor, between 2.85 and 3.15.
    EXPECT_NEAR(mover->randomFactor, 1, 0.05f + 1e-6f);
    EXPECT_FLOAT_EQ(mover->UnscaledSpeed(), 2 * 1.5f * mover->randomFactor);
    w.world.Destroy(o);
    w.Step();
    mover = nullptr;
    EXPECT_TRUE(other->movers.empty());
}

TEST(NavPoint, PositionShiftsAlongTheRightAxisScaledByTheMap) {
    engine::test::TestWorld w;
    engine::Object* m = w.world.CreateObject("Map");
    engine::Object* p = w.world.CreateChild(*m, "W1");
    p->GetTransform().SetLocalPosition({1, 2, 0});
    p->GetTransform().SetLocalScale({2, 2, 2});
    auto* point = p->AddComponent<NavPoint>();
    // The map is added after its child waypoint because it collects the waypoints when it wakes,
    // which is also when the point's `map` link is set.
    auto* map = m->AddComponent<NavMap>();
    map->widthScale = 0.5f;
    ASSERT_EQ(map->waypoints.size(), 1u) << "gathered from the children when the map wakes";
    EXPECT_EQ(point->map.Get(), map);
    engine::Vector3 shifted = point->Position(3);
    // The shift of 3 is scaled by the map's widthScale 0.5 and the point's own scale 2, so x is 1
    // + 3 = 4. Nothing is rotated, so the right axis is x and y stays 2.
    EXPECT_FLOAT_EQ(shifted.x, 1 + 3 * 0.5f * 2);
    EXPECT_FLOAT_EQ(shifted.y, 2);
}

}  // namespace
}  // namespace morvex::test
