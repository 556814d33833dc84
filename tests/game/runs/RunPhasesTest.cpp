// A run's phases and their wave numbering, the worlds a phase plays in, and
// the registries that publish runs, rules, worlds and trials: lookups,
// order, and the refusal of entries without an authored id or listed twice.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/content/Content.h"
#include "engine/content/FieldJson.h"
#include "engine/content/ObjectReader.h"
#include "engine/core/Object.h"
#include "game/core/SceneInfo.h"
#include "game/runs/GameWorld.h"
#include "game/runs/GeneratorRules.h"
#include "game/runs/RunRegistries.h"
#include "tests/fuzz/FuzzRulesTable.h"
#include "tests/support/TestWorld.h"

namespace morvex {
namespace {

using Type = RunPhases::Type;

// The first and last waves are left unset, as they depend on the phases that come before. Zero for
// the offset, the world or the rules means none given.
RunPhases::Phase MakePhase(int id, Type type, int length, int offset = 0, int world = 0, int rules = 0) {
    RunPhases::Phase p;
    p.id = id;
    p.type = type;
    p.length = length;
    p.waveOffset = offset;
    p.worldId = world;
    p.rulesId = rules;
    return p;
}

// A run read from its JSON, as a registry's content brings it.
GameRun ReadRun(const nlohmann::json& json, engine::ContentReport& report) {
    GameRun run;
    // Goes through the same field reading as shipped content, so what a run does after being read
    // happens here too. Problems land in the report, which the caller has to check.
    engine::ReadFieldValue(engine::FieldTypeOf<GameRun>(), &run, json, report, "run", {});
    return run;
}

TEST(RunPhases, NormalPhasesShareOneLocalScaleAndSpecialOnesRestart) {
    RunPhases phases;
    phases.Add(MakePhase(1, Type::Normal, 5));
    phases.Add(MakePhase(2, Type::Normal, 5));
    phases.Add(MakePhase(3, Type::Special, 3));
    // Comes after the last Add, because a phase's first wave depends on the lengths of all the
    // phases before it.
    phases.CalculatePhaseWaves();
    struct Expected {
        int first, last, localFirst, localLast;
    };
    // The global numbers run on through all phases: 1 to 5, 6 to 10, 11 to 13. Locally the second
    // normal phase goes on at 6, while the special one starts over, so global 11 to 13 become 1 to
    // 3.
    const Expected expected[] = {{1, 5, 1, 5}, {6, 10, 6, 10}, {11, 13, 1, 3}};
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        const RunPhases::Phase& p = phases.parameters[static_cast<size_t>(i)];
        EXPECT_EQ(p.firstWave, expected[i].first);
        EXPECT_EQ(p.lastWave, expected[i].last);
        EXPECT_EQ(p.localFirstWave, expected[i].localFirst);
        EXPECT_EQ(p.localLastWave, expected[i].localLast);
    }
    EXPECT_EQ(phases.totalWaves, 13);
    // Wave 12 is the second of the special phase, 12 - 11 + 1 = 2, and wave 7 keeps its number in
    // the normal scale. Wave 0 lies before the first phase and gives 1.
    const std::pair<int, int> local[] = {{12, 2}, {7, 7}, {0, 1}, {1, 1}, {13, 3}};
    for (auto [wave, expectedLocal] : local) EXPECT_EQ(phases.GetLocalWave(wave), expectedLocal) << "wave " << wave;
    EXPECT_EQ(RunPhases().GetLocalWave(4), 1) << "a run without phases";
}

TEST(RunPhases, AnOffsetShiftsThePhaseLocalNumbers) {
    RunPhases phases;
    phases.Add(MakePhase(1, Type::Normal, 5));
    phases.Add(MakePhase(2, Type::Normal, 4, 10));
    phases.Add(MakePhase(3, Type::Special, 2, 10));
    phases.CalculatePhaseWaves();
    // The normal scale has reached 5, so the phase would begin at 6, and the offset of 10 makes it
    // 16. Its four waves end at 19. The special phase starts over at 1 and gets 11 by the same
    // shift.
    EXPECT_EQ(phases.parameters[1].localFirstWave, 16);
    EXPECT_EQ(phases.parameters[1].localLastWave, 19);
    EXPECT_EQ(phases.parameters[2].localFirstWave, 11);
    EXPECT_EQ(phases.GetLocalWave(6), 16);
}

TEST(RunPhases, ALoadedRunRaisesShortPhasesToOneWaveAndNumbersThem) {
    engine::ContentReport report;
    // Lengths 0 and -3 both become 1, so the third phase begins at wave 3 and the total is 1 + 1 +
    // 2 = 4. The test does not call CalculatePhaseWaves: reading the run has to do it.
    GameRun run = ReadRun(nlohmann::json::parse(R"({"id": 510001, "phases": {"parameters": [
        {"id": 900301, "length": 0}, {"id": 900302, "length": -3}, {"id": 900303, "length": 2, "type": "Special"}]}})"),
                          report);
    ASSERT_TRUE(report.Ok());
    ASSERT_EQ(run.phases.Count(), 3);
    EXPECT_EQ(run.phases.parameters[0].length, 1);
    EXPECT_EQ(run.phases.parameters[1].length, 1);
    EXPECT_EQ(run.phases.parameters[2].firstWave, 3) << "numbered when loaded";
    EXPECT_EQ(run.totalWaves, 4);
    EXPECT_TRUE(run.phases.parameters[0].IsCheckPoint()) << "a checkpoint unless told";
    EXPECT_FALSE(run.phases.parameters[0].InstantTravelToWorld());
}

struct RegistryWorld {
    engine::test::TestWorld w;

    // An empty environment name means that the world consists of its level scene alone.
    GameWorld* World(int id, const std::string& level, const std::string& env = "") {
        auto* world = w.world.CreateObject("World " + std::to_string(id))->AddComponent<GameWorld>();
        world->id = id;
        world->_levelName = level;
        world->environmentName = env;
        return world;
    }
    GeneratorRules* Rules(int id) {
        auto* r = w.world.CreateObject("Rules " + std::to_string(id))->AddComponent<GeneratorRules>();
        r->id = id;
        return r;
    }
    // A registry object read from content; null when refused.
    engine::Object* Read(const nlohmann::json& json) {
        engine::ObjectReader reader(w.world, "test.json");
        engine::Object* root = reader.Read(json, w.scene);
        // Finish tells whether the content was accepted. On a refusal the objects already built
        // are discarded. Activate comes only after success, so a refused registry is not
        // activated.
        if (!reader.Finish()) {
            reader.report.LogRefusal("Test");
            reader.Discard();
            return nullptr;
        }
        reader.Activate();
        return root;
    }
};

TEST(WorldsAndRegistries, AWorldWithAnEnvironmentIsLoadedOnlyWithBothScenes) {
    struct Case {
        const char* name;
        const char* env;
        bool level, environment, loaded;
    };
    const Case cases[] = {{"level only, no environment", "", true, false, true},
                          {"level of two", "PlainsEnv", true, false, false},
                          {"environment of two", "PlainsEnv", false, true, false},
                          {"both", "PlainsEnv", true, true, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RegistryWorld r;
        GameWorld* world = r.World(10002, "Level1", c.env);
        // Stands in for a loaded scene: makes its marker and tells the world about it, as the
        // world learns of scenes one at a time.
        auto scene = [&](const char* name) {
            auto* info = r.w.world.CreateObject(name)->AddComponent<SceneInfo>();
            info->sceneName = name;
            world->UpdateLoading(info);
        };
        // The world has to remember the first scene until the second arrives, since one of two
        // must not count as loaded.
        if (c.level) scene("Level1");
        if (c.environment) scene("PlainsEnv");
        EXPECT_EQ(world->IsLoaded(), c.loaded);
    }
}

TEST(WorldsAndRegistries, APhaseRulesCanPlayTheWorldOnAnotherLevel) {
    RegistryWorld r;
    GameWorld* plains = r.World(10002, "Level1");
    GeneratorRules* rules = r.Rules(700101);
    auto* list = r.w.world.CreateObject("Rules")->AddComponent<RulesList>();
    list->_rules = {rules};
    // The component was added while its list was still empty. Switching it off and on again makes
    // it publish the list as filled in above.
    list->SetEnabled(false);
    list->SetEnabled(true);
    // Names its world and rules by id, so the rules are found through the registry enabled above.
    // The world is given the address of this local, which is why it is taken back with a null
    // further down.
    const RunPhases::Phase phase = MakePhase(900101, Type::Normal, 3, 0, 10002, 700101);
    plains->phase(&phase);
    EXPECT_EQ(plains->levelName(), "Level1") << "rules without a level of their own";
    // Changed after the phase was set, and still seen by the next call: the level name is worked
    // out when asked for, not stored with the phase.
    rules->levelName = "DarkVault";
    EXPECT_EQ(plains->levelName(), "DarkVault");
    plains->phase(nullptr);
    EXPECT_EQ(plains->levelName(), "Level1");
}

TEST(WorldsAndRegistries, RegistriesPublishTheirListsAndFindByIdAndOrder) {
    RegistryWorld r;
    // The published list is static and shared by all tests, so a registry that outlived an earlier
    // test's world would show up here.
    EXPECT_FALSE(RunsList::listIsLoaded);
    EXPECT_TRUE(RunsList::Runs().empty());
    GameWorld* plains = r.World(10002, "Level1");
    GameWorld* temple = r.World(10003, "Temple");
    auto* worlds = r.w.world.CreateObject("Worlds")->AddComponent<WorldsList>();
    worlds->_worlds = {plains, temple};
    worlds->SetEnabled(false);
    worlds->SetEnabled(true);
    EXPECT_TRUE(WorldsList::listIsLoaded);
    EXPECT_EQ(WorldsList::GetWorldWithId(10003), temple);
    EXPECT_EQ(WorldsList::GetWorldWithId(4), nullptr);

    auto* runs = r.w.world.CreateObject("Runs")->AddComponent<RunsList>();
    // Switched off while the runs are filled in, so they are published together when it is enabled
    // again.
    runs->SetEnabled(false);
    // The ids go down on purpose: the next run goes by the place in the list, and a registry
    // sorted by id would fail the checks below.
    for (int id : {6352885, 965517, 510001}) {
        GameRun run;
        run.id = id;
        run.phases.Add(MakePhase(id + 1, Type::Normal, 3, 0, 10002));
        if (id == 6352885) run.phases.Add(MakePhase(id + 2, Type::Normal, 2, 0, 10002));
        if (id == 965517) run.phases.Add(MakePhase(id + 2, Type::Special, 1, 0, 10003));
        // The registry holds its own copy, so the pointers looked up below lead into the registry
        // and not to this local.
        runs->_runs.push_back(run);
    }
    runs->SetEnabled(true);
    ASSERT_EQ(RunsList::Runs().size(), 3u);
    const GameRun* story = RunsList::GetRunWithId(6352885);
    const GameRun* survival = RunsList::GetRunWithId(510001);
    ASSERT_NE(story, nullptr);
    EXPECT_EQ(RunsList::GetNextRun(story)->id, 965517);
    EXPECT_EQ(RunsList::GetNextRun(survival), survival) << "the last run stays last";
    GameRun stranger;
    EXPECT_EQ(RunsList::GetNextRun(&stranger), story) << "a run not listed gets the first";
    // The first run plays the plains in two phases and the other two runs in one each: 2 + 1 + 1 =
    // 4. A run with two such phases is listed twice.
    EXPECT_EQ(RunsList::GetRunsWithWorld(plains).size(), 4u) << "once per phase in the world";
    EXPECT_EQ(RunsList::GetRunsWithWorld(temple).size(), 1u);
    EXPECT_EQ(story->phases.parameters[0].world(), plains);

    // Only lowers the loaded flag. The entries stay, so whoever still reads the list during a
    // refresh finds the old runs.
    RunsList::Refresh();
    EXPECT_FALSE(RunsList::listIsLoaded);
    EXPECT_EQ(RunsList::Runs().size(), 3u) << "a refresh withdraws nothing";
    // From here on `story` and `survival` must not be used, as they pointed to runs of the
    // destroyed registry.
    r.w.world.DestroyImmediate(runs->GetObject());
    EXPECT_TRUE(RunsList::Runs().empty()) << "no entry outlives its registry";
}

TEST(WorldsAndRegistries, EntriesWithoutIdOrListedTwiceAreRefused) {
    // Writes a registry with one child object per entry and a list of references to them. An entry
    // takes two document ids, one for the object and one for its component: two entries get 10 and
    // 11, then 12 and 13, clear of the registry's own 1 and 2. The authored id under test sits in
    // the fields, so a repeated one does not make the document ids clash.
    auto registry = [](const char* type, const char* field, std::vector<int> ids, const char* entryType) {
        nlohmann::json children = nlohmann::json::array();
        nlohmann::json refs = nlohmann::json::array();
        int next = 10;
        for (int id : ids) {
            children.push_back({{"id", next}, {"name", "Entry"}, {"components", {{{"id", next + 1}, {"type", entryType}, {"fields", {{"id", id}}}}}}});
            // The reference names the component, not the object around it, hence the second of the
            // two ids.
            refs.push_back({{"ref", next + 1}});
            next += 2;
        }
        return nlohmann::json{{"id", 1}, {"name", "Registry"},
                              {"components", {{{"id", 2}, {"type", type}, {"fields", {{field, refs}}}}}},
                              {"children", children}};
    };
    struct Case {
        const char* name;
        const char* type;
        const char* field;
        const char* entryType;
        std::vector<int> ids;
        bool accepted;
    };
    // A refused case has one thing wrong, a repeated id or a zero, which counts as no id. The
    // accepted lists show that the same layout is otherwise good.
    const Case cases[] = {
        {"worlds", "WorldsList", "_worlds", "GameWorld", {10001, 10002}, true},
        {"a world twice", "WorldsList", "_worlds", "GameWorld", {10001, 10001}, false},
        {"a world without id", "WorldsList", "_worlds", "GameWorld", {0}, false},
        {"trials", "TrialsList", "_trials", "RunTrial", {510101, 510102}, true},
        {"a trial twice", "TrialsList", "_trials", "RunTrial", {510101, 510101}, false},
        {"a trial without id", "TrialsList", "_trials", "RunTrial", {0}, false},
        {"rules twice", "RulesList", "_rules", "GeneratorRules", {700101, 700101}, false},
        {"rules without id", "RulesList", "_rules", "GeneratorRules", {0}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RegistryWorld r;
        EXPECT_EQ(r.Read(registry(c.type, c.field, c.ids, c.entryType)) != nullptr, c.accepted);
        // A null result alone would not do: the refusal also has to be logged as an error, so that
        // an author can find the bad entry.
        if (!c.accepted) EXPECT_TRUE(r.w.log.Contains(engine::LogLevel::Error, "Content error"));
    }

    // Runs are plain values inside the registry's field and not objects of their own, so these
    // cases are written as the field's JSON.
    const std::pair<const char*, const char*> runs[] = {
        {"a run without id", R"([{"id": 0}])"},
        {"a run twice", R"([{"id": 5}, {"id": 5}])"},
        {"a phase without id", R"([{"id": 5, "phases": {"parameters": [{"length": 2}]}}])"},
        {"a phase twice", R"([{"id": 5, "phases": {"parameters": [{"id": 7}, {"id": 7}]}}])"},
        {"a run without phases", R"([{"id": 5}])"},
        {"a phase without world", R"([{"id": 5, "phases": {"parameters": [{"id": 7, "rules": 700101}]}}])"},
        {"a phase without rules", R"([{"id": 5, "phases": {"parameters": [{"id": 7, "world": 10002}]}}])"},
    };
    for (const auto& [name, list] : runs) {
        SCOPED_TRACE(name);
        RegistryWorld r;
        nlohmann::json registry = nlohmann::json::parse(R"({"id": 1, "name": "Runs", "components": [{"id": 2, "type": "RunsList"}]})");
        // The template has no \"fields\" entry. The [] of nlohmann::json creates it on a JSON
        // object that may be changed.
        registry["components"][0]["fields"]["_runs"] = nlohmann::json::parse(list);
        EXPECT_EQ(r.Read(registry), nullptr);
    }
    // The counterpart to the refusals: phases may share a world, within a run and across runs, as
    // long as their own ids differ.
    RegistryWorld accepted;
    nlohmann::json good = nlohmann::json::parse(R"({"id": 1, "name": "Runs", "components": [{"id": 2, "type": "RunsList",
        "fields": {"_runs": [{"id": 5, "phases": {"parameters": [{"id": 7, "world": 10002, "rules": 700101},
                                                                 {"id": 8, "world": 10002, "rules": 700102}]}},
                             {"id": 6, "phases": {"parameters": [{"id": 9, "world": 10002, "rules": 700301}]}}]}}]})");
    EXPECT_NE(accepted.Read(good), nullptr);
}

TEST(WorldsAndRegistries, RulesTablesAreReadOrRefusedWhenTheRegistryWakes) {
    RegistryWorld r;
    // Writes a table with one rules component. The two values are the ones a table is refused for
    // when they are 0.
    auto table = [](int id, int totalWaves) {
        return nlohmann::json{{"name", "Rules"},
                              {"components", {{{"type", "GeneratorRules"}, {"fields", {{"id", id}, {"totalWaves", totalWaves}}}}}}}
            .dump();
    };
    // Accepted tables are hung below this object, which makes leftovers of refused ones easy to
    // count.
    engine::Object* parent = r.w.world.CreateObject("Holder");
    struct Case {
        const char* name;
        std::string text;
        bool read;
    };
    // Two cases fail before the object is built, as the text is no JSON or not a JSON object. The
    // others are well formed but lack an id, waves or the rules component.
    const Case cases[] = {{"a table", table(700101, 3), true},
                          {"without id", table(0, 3), false},
                          {"without waves", table(700102, 0), false},
                          {"not JSON", "{\"name\": ", false},
                          {"not an object", "[1, 2]", false},
                          {"no rules in it", R"({"name": "Empty"})", false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GeneratorRules* rules = RulesList::ReadRulesTable(c.text, "tables/rules/test.json", parent);
        EXPECT_EQ(rules != nullptr, c.read);
        if (rules) {
            EXPECT_TRUE(rules->IsActiveAndEnabled());
            EXPECT_EQ(rules->GetObject()->Parent(), parent);
        }
    }
    // A step passes before the count, so objects that are only removed at the end of a step are
    // gone too. One table of six was accepted, hence one child.
    r.w.Step();
    EXPECT_EQ(parent->ChildCount(), 1) << "refused tables leave nothing behind";
}

}  // namespace
}  // namespace morvex

// The fuzz target's one input on the shipped tables and a few broken ones:
// read or refused, listened to and stopped, with nothing left running.
namespace morvex {
namespace {

TEST(WorldsAndRegistries, TheRulesTableFuzzInputRunsOnShippedAndBrokenTables) {
    engine::test::TempDir data;
    // Points the data directory at a temporary one while the inputs run. The 1 replaces a value
    // that is already set, and the variable is removed at the end so later tests do not see a
    // deleted directory.
    setenv("MORVEX_DATA_DIR", data.Path().c_str(), 1);
    // From no text at all to a table that parses and has an id but a negative number of waves, so
    // the refusal is reached at different depths.
    std::vector<std::string> inputs = {"", "{", "[]", R"({"name": "R", "components": [{"type": "GeneratorRules"}]})",
                                       R"({"name": "R", "components": [{"type": "GeneratorRules", "fields": {"id": 5, "totalWaves": -1}}]})"};
    for (const char* id : {"700101", "700102", "700301"})
        if (auto text = engine::Content::ReadText(std::string("tables/rules/") + id + ".json")) inputs.push_back(*text);
    // Five broken inputs and three shipped tables. A shipped table that cannot be read is skipped
    // by the `if` above, and this count turns that into a failure.
    ASSERT_EQ(inputs.size(), 8u);
    // No result is compared: the inputs pass if the target gets through them without a crash or a
    // failed check of its own.
    for (const std::string& input : inputs) fuzz::FuzzRulesTable(input);
    unsetenv("MORVEX_DATA_DIR");
}

}  // namespace
}  // namespace morvex
