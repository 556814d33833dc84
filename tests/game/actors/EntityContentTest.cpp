// Authored entities the code cannot run are refused when they load.

#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/content/Content.h"
#include "engine/content/Resources.h"
#include "tests/support/TemplateRead.h"
#include "tests/support/TestWorld.h"

namespace morvex::test {
namespace {

using nlohmann::json;

// A template root as content writes one; `mutate` breaks it.
json CreeperJson() {
    // The cases reach into this by position: component 0 is the mover, 1 the health and 2 the
    // entity, so reordering them breaks the mutations. Ids 5 and 6 are left free for the
    // components the cases add, and centerPoint refers to the child with id 10.
    return json::parse(R"({
      "id": 1, "name": "Creeper", "tag": "Enemy",
      "components": [
        {"id": 2, "type": "NavMover"},
        {"id": 3, "type": "HealthManager", "fields": {"baseMax": 1, "amount": 1}},
        {"id": 4, "type": "Entity", "fields": {"codeName": "Creeper", "centerPoint": {"ref": 10}}}
      ],
      "children": [{"id": 10, "name": "Center"}]
    })");
}

using Loaded = engine::test::TemplateRead;

// The path is given only to be quoted: its file name turns up in the error text that the test
// looks for.
Loaded Read(engine::World& world, const json& j) { return engine::test::ReadTemplate(world, j, "templates/entities/monsters/Creeper.json"); }

TEST(EntityContent, TemplatesTheCodeCannotRunAreRefused) {
    struct Case {
        const char* name;
        // A plain function pointer, so the lambdas in the table cannot capture anything.
        void (*mutate)(json& j);
        const char* error;  // empty: accepted
    };
    // In the gauge case the clash is with the HealthManager, which counts as a gauge named
    // "Health" though the template never spells that name out. Controllers are named without the
    // .json ending that their files carry.
    const Case cases[] = {
        {"a whole entity", [](json&) {}, ""},
        {"no mover", [](json& j) { j["components"].erase(0); }, "Entity: an entity needs a NavMover on its object"},
        {"no centre point", [](json& j) { j["components"][2]["fields"].erase("centerPoint"); },
         "Entity.centerPoint: an entity needs a centre point"},
        {"two gauges of one name",
         [](json& j) { j["components"].push_back({{"id", 5}, {"type", "GaugeManager"}, {"fields", {{"gaugeName", "Health"}}}}); },
         "two gauges of the entity are named \"Health\""},
        {"a controller without its despawn",
         [](json& j) {
             j["components"].push_back({{"id", 6}, {"type", "Animator"}, {"fields", {{"controller", "animations/controllers/NoDespawn"}}}});
         },
         "needs a \"Despawn\" state on its first layer raising \"DespawnEvent\""},
        {"a despawn state that ends silently",
         [](json& j) {
             j["components"].push_back({{"id", 6}, {"type", "Animator"}, {"fields", {{"controller", "animations/controllers/SilentDespawn"}}}});
         },
         "raising \"DespawnEvent\""},
        {"a controller with its despawn",
         [](json& j) {
             j["components"].push_back({{"id", 6}, {"type", "Animator"}, {"fields", {{"controller", "animations/controllers/WithDespawn"}}}});
         },
         ""},
    };
    engine::test::TestWorld w;
    // The content root is shared by the whole process, so it is saved here and put back at the
    // end. The loop uses EXPECT, not ASSERT, because an ASSERT that failed would return before the
    // restore.
    auto saved = engine::Content::Root();
    engine::Content::SetRoot(w.dataDir.Path());
    // An ofstream does not create missing folders, so without this the controllers would silently
    // not be written.
    std::filesystem::create_directories(w.dataDir.Path() / "animations/controllers");
    // The extra state is spliced in right after Idle inside the array, so it must be empty or
    // begin with a comma. The stream is a temporary, closed at the end of the statement, so the
    // file is complete before any template is read.
    auto write = [&](const char* name, const char* despawnState) {
        std::ofstream(w.dataDir.Path() / "animations/controllers" / name)
            << R"({"name": "C", "layers": [{"name": "Base", "default": "Idle", "states": [{"name": "Idle"})" << despawnState << "]}]}";
    };
    write("NoDespawn.json", "");
    write("SilentDespawn.json", R"(, {"name": "Despawn", "length": 1})");
    // Differs from SilentDespawn only in its event, raised at time 1, the very end of a state of
    // length 1.
    write("WithDespawn.json",
          R"(, {"name": "Despawn", "length": 1, "events": [{"time": 1, "method": "AnimationEvent", "string": "DespawnEvent"}]})");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh copy for each case, so one mutation never carries over into the next.
        json j = CreeperJson();
        c.mutate(j);
        Loaded loaded = Read(w.world, j);
        if (std::string(c.error).empty()) {
            EXPECT_TRUE(loaded.ok) << loaded.errors;
        } else {
            EXPECT_FALSE(loaded.ok);
            // Searched as a part of the text, since the message also carries the file and object.
            EXPECT_NE(loaded.errors.find(c.error), std::string::npos) << loaded.errors;
            EXPECT_NE(loaded.errors.find("Creeper.json at Creeper"), std::string::npos) << "names the file and the object: " << loaded.errors;
        }
    }
    engine::Content::SetRoot(saved);
}

}  // namespace
}  // namespace morvex::test
