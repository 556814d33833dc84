/*
 * Pins down the rules of WorldState: how wanted facts are matched, how states merge, how many
 * events a change raises, and how values travel to and from text. Most tests are tables of cases
 * that run on small states built with Of. After merges and changes, Keys() is compared with a list
 * recomputed from the facts by KeysOfFacts, because the state's keys have to stay in step with its
 * pairs.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <nlohmann/json.hpp>

#include "engine/content/FieldJson.h"
#include "game/ai/WorldState.h"

namespace morvex::test {
namespace {

using Fact = WorldState::Fact;
using Value = WorldState::Value;

// Facts go in one at a time through Add, so an exact pair given twice is stored once. Of({}) gives
// an empty state.
WorldState Of(std::initializer_list<Fact> facts) {
    WorldState s;
    for (const Fact& f : facts) s.Add(f);
    return s;
}

// Lists each key once, in the order of its first fact: A = true, B = true, A = false gives A, B.
// That order is part of what the tests expect of Keys().
std::vector<std::string> KeysOfFacts(const WorldState& s) {
    std::vector<std::string> keys;
    for (const Fact& f : s.Facts())
        if (std::find(keys.begin(), keys.end(), f.key) == keys.end()) keys.push_back(f.key);
    return keys;
}

// A wanted fact is met by the exact pair, or, when its value is false or integer 0, by the key
// being absent altogether. Once the key is present with any value, absence no longer helps and
// only the exact pair will do.
TEST(WorldState, WantedFactsMatchExactPairsOrEmptyValuesByAbsence) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    struct Case {
        const char* name;
        WorldState state;
        Fact wanted;
        bool matched;
    };
    // The literals carry explicit types because the type is part of the value: true, int32_t 1 and
    // 1.0f are three different facts. NaN is the exception to ordinary float comparison and
    // matches itself.
    const Case cases[] = {
        {"false met by absence", Of({}), {"Locked", false}, true},
        {"0 met by absence", Of({}), {"HasEnemyTarget", int32_t{0}}, true},
        {"true needs the pair", Of({}), {"HasEnemyTarget", true}, false},
        {"a present key needs the exact pair", Of({{"HasEnemyTarget", true}}), {"HasEnemyTarget", false}, false},
        {"float 0.0 is not empty", Of({}), {"Stun", 0.0f}, false},
        {"text 0 is not empty", Of({}), {"Stun", std::string("0")}, false},
        {"true is not 1", Of({{"N", true}}), {"N", int32_t{1}}, false},
        {"1 is not 1.0", Of({{"N", int32_t{1}}}), {"N", 1.0f}, false},
        {"1.0 is 1.0", Of({{"N", 1.0f}}), {"N", 1.0f}, true},
        {"NaN is itself", Of({{"F", nan}}), {"F", nan}, true},
        {"0 present as 0", Of({{"N", int32_t{0}}}), {"N", int32_t{0}}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.state.PropertyMatch(c.wanted), c.matched);
        WorldState wanted(c.wanted);
        EXPECT_EQ(c.state.NumberOfMismatches(wanted), c.matched ? 0 : 1);
        EXPECT_EQ(c.state.Contains(wanted), c.matched);
    }
    // On the empty state, Locked = false and Dead = 0 are met by absence and only HasEnemyTarget =
    // true is missing, hence 1. Adding that pair brings the count to 0.
    WorldState wanted = Of({{"Locked", false}, {"HasEnemyTarget", true}, {"Dead", int32_t{0}}});
    EXPECT_EQ(Of({}).NumberOfMismatches(wanted), 1);
    EXPECT_EQ(Of({{"HasEnemyTarget", true}}).NumberOfMismatches(wanted), 0);
    EXPECT_TRUE(Of({{"A", true}}).Contains(Of({}))) << "an empty state is always satisfied";
}

// Merging works by key, not by pair: each key that the other state holds loses all its pairs here,
// and then the other state's facts follow at the end. So {A, B = true} with {B = false, C} gives
// A, B = false, C. Neither input changes.
TEST(WorldState, MergingLetsTheOtherStateWinOnSharedKeys) {
    struct Case {
        const char* name;
        WorldState a, b;
        std::string merged;
    };
    const Case cases[] = {
        {"shared key", Of({{"A", true}, {"B", true}}), Of({{"B", false}, {"C", true}}), "A = True B = False C = True "},
        {"both pairs of a key the other lacks", Of({{"A", true}, {"A", false}}), Of({{"C", 2.5f}}),
         "A = True A = False C = 2.5 "},
        {"every pair of a shared key goes", Of({{"A", true}, {"A", false}}), Of({{"A", int32_t{3}}}), "A = 3 "},
        {"empty other", Of({{"A", true}}), Of({}), "A = True "},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::string before = c.a.ToString(), otherBefore = c.b.ToString();
        WorldState merged = c.a.MergeWith(c.b);
        EXPECT_EQ(merged.ToString(), c.merged);
        EXPECT_EQ(c.a.ToString(), before);
        EXPECT_EQ(c.b.ToString(), otherBefore);
        EXPECT_EQ(merged.Keys(), KeysOfFacts(merged));
    }
}

// Single adds and removes raise an event only when something changed. The list forms raise exactly
// one per call however many pairs change, even for an empty list, so listeners can't take an event
// as proof of a change.
TEST(WorldState, EveryOperationRaisesOneEventOrNone) {
    using Op = std::function<void(WorldState&)>;
    struct Case {
        const char* name;
        Op op;
        int events;
    };
    const std::vector<Fact> none;
    const Case cases[] = {
        {"add a new fact", [](WorldState& s) { s.Add("Dead"); }, 1},
        {"add a present pair", [](WorldState& s) { s.Add("Stun"); }, 0},
        {"add the key with another value", [](WorldState& s) { s.Add("Stun", false); }, 1},
        {"add a list of pairs", [](WorldState& s) { s.Add(std::vector<Fact>{{"A", true}, {"B", true}, {"Stun", true}}); }, 1},
        {"add an empty list", [&](WorldState& s) { s.Add(none); }, 1},
        {"remove an absent key", [](WorldState& s) { s.Remove("Hurt"); }, 0},
        {"remove a present key", [](WorldState& s) { s.Remove("Stun"); }, 1},
        {"remove an absent pair", [](WorldState& s) { s.Remove("Stun", int32_t{1}); }, 0},
        {"remove a list", [](WorldState& s) { s.Remove(std::vector<Fact>{{"Stun", true}, {"Hurt", true}}); }, 1},
        {"remove an empty list", [&](WorldState& s) { s.Remove(none); }, 1},
        {"questions", [](WorldState& s) { (void)s.MergeWith(s), (void)s.NumberOfMismatches(s), (void)s.ToString(); }, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        WorldState s = Of({{"Stun", true}});
        int events = 0;
        // The listener is attached after Of has filled the state, so the Add of the starting fact
        // is not counted.
        s.onUpdate.Add(nullptr, "count", [&](WorldState* changed) {
            EXPECT_EQ(changed, &s);
            ++events;
        });
        c.op(s);
        EXPECT_EQ(events, c.events);
        EXPECT_EQ(s.Keys(), KeysOfFacts(s));
    }
}

// True and false are read in any letter case, then a number becomes a float, and whatever is left
// stays text. "1,5" stays text because the C locale's decimal sign is the point, whatever the
// machine's locale.
TEST(WorldState, ValuesReadFromTextInTheCLocale) {
    struct Case {
        const char* text;
        Value value;
    };
    const Case cases[] = {{"False", false}, {"tRuE", true},   {"0", 0.0f},
                          {"1", 1.0f},      {"1e3", 1000.0f}, {"1,5", std::string("1,5")},
                          {"-0.25", -0.25f}, {"yes", std::string("yes")}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(WorldState::ValueFromString(c.text), c.value);
    }
    // A wanted fact authored as "0" is therefore not met by an absent key, since only false and
    // integer 0 count as empty. "False" is the text that is.
    EXPECT_FALSE(WorldState::IsEmptyValue(WorldState::ValueFromString("0"))) << "\"0\" reads as the float 0.0";
}

// Loading turns the authored list into facts, and saving rebuilds the list from the facts. The
// second A becomes "key #2", after its place in the list, so both entries survive.
TEST(WorldState, TheAuthoredListLoadsAsAFieldRenamingRepeatedKeys) {
    const auto& type = engine::FieldTypeOf<WorldState>();
    WorldState s;
    engine::ContentReport report;
    auto json = nlohmann::json::parse(R"({"properties": [{"key": "A", "value": "true"}, {"key": "A", "value": "3"},
                                                         {"key": "B", "value": "x"}]})");
    ASSERT_TRUE(engine::ReadFieldValue(type, &s, json, report, "initialState", {}));
    EXPECT_EQ(s.ToString(), "A = True key #2 = 3 B = x ");
    EXPECT_TRUE(s.Contains("key #2", 3.0f));
    ASSERT_EQ(s._properties.size(), 3u);
    EXPECT_EQ(s._properties[1].key, "key #2") << "the list keeps the new key";

    s.Remove("A");
    s.Add("C", int32_t{4});
    // Numbers are written without their type: the float 3 becomes "3" and the integer 4 becomes
    // "4". As number text reads back as a float, an integer fact returns from a save as a float
    // and no longer matches its integer form.
    nlohmann::json written = engine::WriteFieldValue(type, &s, {});
    EXPECT_EQ(written.dump(),
              R"({"properties":[{"key":"key #2","value":"3"},{"key":"B","value":"x"},{"key":"C","value":"4"}]})")
        << "saving writes the facts as they are";
}

// Removing by pair takes that pair only, and removing by key alone takes the first pair of the
// key. Either way the key must stay listed for as long as one of its pairs remains.
TEST(WorldState, RemovingOneOfTwoPairsOfAKeyKeepsTheKeyForTheOther) {
    WorldState s;
    s.Add("A", true);
    s.Add("A", false);
    s.Remove("A", false);
    EXPECT_TRUE(s.HasKey("A")) << "a pair with the key remains";
    EXPECT_FALSE(s.PropertyMatch({"A", false})) << "so false is no longer met by absence";
    EXPECT_TRUE(s.PropertyMatch({"A", true}));
    s.Remove("A");
    EXPECT_TRUE(s.Empty()) << "the remaining pair can still be removed by its key";
    EXPECT_TRUE(s.Keys().empty());

    // The facts are A = true, B = true, A = false. Removing A drops the first, and the remaining
    // facts B, A give the new key order.
    s.Add("A", true);
    s.Add("B", true);
    s.Add("A", false);
    s.Remove("A");
    EXPECT_EQ(s.Keys(), (std::vector<std::string>{"B", "A"})) << "the keys follow the remaining facts";
    s.Remove(std::vector<Fact>{{"A", false}, {"B", true}});
    ASSERT_TRUE(s.Empty());

    // NaN is unequal to itself under ==, so a plain comparison would store it twice and never find
    // it again to remove.
    const float nan = std::nanf("");
    s.Add("F", nan);
    s.Add("F", nan);
    EXPECT_EQ(s.Facts().size(), 1u);
    s.Remove("F", nan);
    EXPECT_TRUE(s.Empty()) << "a NaN fact can be removed";
}

}  // namespace
}  // namespace morvex::test
