/*
 * Tests the table of physics layers: names, bit masks, and the matrix of which layers collide. The
 * table is reached through static calls and shared by the whole process, so a TestWorld at the
 * start of a test brings it back to its start-up state. Tests then load JSON into it and query it,
 * including input that must be refused.
 */
#include <gtest/gtest.h>

#include <fstream>

#include <nlohmann/json.hpp>

#include "engine/physics/PhysicsLayers.h"
#include "tests/support/TestWorld.h"

namespace engine::test {
namespace {

TEST(Layers, StartUpTable) {
    TestWorld w;
    EXPECT_EQ(PhysicsLayers::NameToLayer("Default"), 0);
    EXPECT_EQ(PhysicsLayers::NameToLayer("UI"), -1);
    EXPECT_TRUE(PhysicsLayers::Collides(3, 17));
    // Layers run from 0 to 31, one per bit of a 32-bit mask. A pair with an index beyond that
    // counts as not colliding.
    EXPECT_FALSE(PhysicsLayers::Collides(3, 32)) << "out of range";
    EXPECT_EQ(PhysicsLayers::MaskOf(5), 32u);
}

TEST(Layers, LoadedNamesMasksAndMatrix) {
    TestWorld w;
    // Pairs in "ignore" are given by name and in one order only, yet must hold both ways round.
    // Pairs not listed still collide, even a layer with itself.
    ASSERT_TRUE(PhysicsLayers::Load(nlohmann::json::parse(
        R"({"layers": {"Default": 0, "UI": 5, "Obstacle": 9}, "ignore": [["UI", "Default"], ["UI", "Obstacle"]]})")));
    EXPECT_EQ(PhysicsLayers::NameToLayer("UI"), 5);
    EXPECT_EQ(PhysicsLayers::LayerToName(9), "Obstacle");
    EXPECT_EQ(PhysicsLayers::GetMask({"UI", "Obstacle"}), (1u << 5) | (1u << 9));
    // An unknown name adds no bit and leaves a warning.
    EXPECT_EQ(PhysicsLayers::GetMask({"Nope"}), 0u);
    EXPECT_TRUE(w.log.Contains(LogLevel::Warning, "no layer named 'Nope'"));
    EXPECT_FALSE(PhysicsLayers::Collides(5, 0));
    EXPECT_FALSE(PhysicsLayers::Collides(9, 5)) << "symmetric";
    EXPECT_TRUE(PhysicsLayers::Collides(5, 5));
    EXPECT_TRUE(PhysicsLayers::Collides(0, 9));
    PhysicsLayers::SetCollision(0, 9, false);
    EXPECT_FALSE(PhysicsLayers::Collides(9, 0));
}

TEST(Layers, BadFilesAreRefusedWhole) {
    struct Case {
        const char* name;
        const char* json;
        const char* why;
    };
    // 4294967305 is 2^32 + 9, so cutting it to 32 bits before the range check would yield a valid
    // layer 9.
    const Case cases[] = {
        {"index out of range", R"({"layers": {"Far": 32}})", "outside 0..31"},
        {"index past an int, not wrapped onto layer 9", R"({"layers": {"Far": 4294967305}})", "4294967305 outside 0..31"},
        {"negative index", R"({"layers": {"Far": -1}})", "outside 0..31"},
        {"shared index", R"({"layers": {"A": 3, "B": 3}})", "share index 3"},
        {"unknown name in ignore", R"({"layers": {"A": 3}, "ignore": [["A", "Ghost"]]})", "unknown layer 'Ghost'"},
        {"ignore entry not a pair", R"({"ignore": [["Default"]]})", "not a pair"},
        {"index not a number", R"({"layers": {"A": "3"}})", "no integer index"},
        {"not an object", R"([1, 2])", "not a JSON object"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new world for each case, so the expected error cannot come from the case before.
        TestWorld w;
        // A good table is loaded first, so that a refused load has something to damage. "Keep"
        // must survive, even when the bad entry comes after valid ones, as in the "Ghost" case.
        ASSERT_TRUE(PhysicsLayers::Load(nlohmann::json::parse(R"({"layers": {"Keep": 7}})")));
        EXPECT_FALSE(PhysicsLayers::Load(nlohmann::json::parse(c.json)));
        EXPECT_TRUE(w.log.Contains(LogLevel::Error, c.why));
        EXPECT_EQ(PhysicsLayers::NameToLayer("Keep"), 7) << "the table in place stays";
    }
}

TEST(Layers, TheGamesLayersFileLoads) {
    TestWorld w;
    ASSERT_TRUE(PhysicsLayers::LoadFile(MORVEX_SOURCE_DIR "/content/physics/layers.json"));
    // The number for "UI" is fixed here, while the next two names only have to exist; -1 would
    // mean unknown.
    EXPECT_EQ(PhysicsLayers::NameToLayer("UI"), 5);
    EXPECT_GE(PhysicsLayers::NameToLayer("Interactive Surface"), 0);
    EXPECT_GE(PhysicsLayers::NameToLayer("Obstacle"), 0);
}

TEST(Layers, ResetBetweenTests) {
    {
        // The inner block ends this world before the next begins. Without a reset, "Temp" and its
        // ignored pair would leak into the second world.
        TestWorld w;
        PhysicsLayers::Load(nlohmann::json::parse(R"({"layers": {"Temp": 4}, "ignore": [["Temp", "Default"]]})"));
    }
    TestWorld w;
    EXPECT_EQ(PhysicsLayers::NameToLayer("Temp"), -1);
    EXPECT_TRUE(PhysicsLayers::Collides(4, 0));
}

}  // namespace
}  // namespace engine::test
