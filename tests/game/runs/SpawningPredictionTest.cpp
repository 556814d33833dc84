// Wave planning on a rules fixture: targets, slots, orders, chances, quotas,
// clamped groups, wave factors, modifiers and the rules content refuses.

#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include <nlohmann/json.hpp>

#include "game/ai/NavMover.h"
#include "tests/game/actors/TemplateCheck.h"
#include "tests/game/runs/WaveWorld.h"

namespace morvex::test {
namespace {

// Rules are built in memory by WaveWorld and the planning is checked from its parts up to whole
// waves. A mob group gives a difficulty range and variant rows, a wave factor scales the target,
// and EvaluateWave fills one-second slots with spawn events until the target or the mob cap is
// reached. The tests read the plan back through PlanningOf or from a list they pass in. Modifiers
// are checked on their own, without a world, and the last test feeds rules as JSON to see which
// ones content refuses. Group and Factor return references, through which the tests adjust single
// fields before planning.
constexpr int kCreeper = 1100100;

TEST(RunMobs, TheDifficultyRangeIsScaledByTheGamesDifficultyFactorAndRoundedUp) {
    struct Case {
        float factor;
        int min, max;
    };
    // minDifficulty 3, maxDifficulty 10.
    const Case cases[] = {{1, 3, 10}, {1.5f, 5, 15}, {0.85f, 3, 9}, {0, 0, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.factor);
        WaveWorld w;
        RunMobs::Parameter& g = w.Group(1, {{kCreeper, SpawnPoint::Type::Middle}});
        g.minDifficulty = 3;
        g.maxDifficulty = 10;
        w.game->gameDifficultyFactor = c.factor;
        EXPECT_EQ(g.MinDifficulty(), c.min);
        EXPECT_EQ(g.MaxDifficulty(), c.max);
    }
}

TEST(SpawningPrediction, TheTargetMovesBetweenAFloorAndTheBase) {
    struct Case {
        const char* name;
        float factor;
        bool clamped;
        float target;
    };
    // min 2, max 10, base 4: the floor is Clamp(4 / 10, 0.5, 1) x 2 = 1.
    const Case cases[] = {
        {"a zero factor, clamped: the floor", 0, true, 1},
        {"half the factor, clamped: half way", 0.5f, true, 2.5f},
        {"a full factor, clamped: the base", 1, true, 4},
        {"above one, clamped: never above the base", 3, true, 4},
        {"a zero factor, unclamped", 0, false, 0},
        {"a double factor, unclamped", 2, false, 8},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        WaveWorld w;
        RunMobs::Parameter& g = w.Group(1, {{kCreeper, SpawnPoint::Type::Middle}});
        g.minDifficulty = 2;
        // A quarter of the way from 2 to 10 is the base of 4. The curve is flat, so the moment
        // asked for makes no difference.
        g.difficulty = engine::AnimationCurve::Constant(0, 100, 0.25f);
        RunWaves::Parameter& f = w.Factor(c.factor, c.clamped);
        EXPECT_FLOAT_EQ(w.rules->prediction.GetTargetDifficultyAtTime(1, 10, g, f), c.target);
    }
}

TEST(SpawningPrediction, ASlotAtItsTargetOrAtTheCapGetsNoSpawn) {
    WaveWorld w;
    w.Variant(kCreeper, "Creeper", [](Entity& e) { e.despawnAfterDelay = 0.5f; });
    w.rules->maxMobsAtAnyTime = 2;
    w.Group(1, {{kCreeper, SpawnPoint::Type::Middle}}, 3);
    w.Factor();
    // Slot 0 already holds the full target of 3 in one event. Slot 1 holds only 0.2 in difficulty
    // but two mobs, which is the cap, so each slot is closed for a different reason.
    std::vector<SpawnEvent> plan = {WaveWorld::Event(0, 0.2f, SpawnPoint::Type::Middle, 3),
                                    WaveWorld::Event(0, 1.2f, SpawnPoint::Type::Middle, 0.1f),
                                    WaveWorld::Event(0, 1.3f, SpawnPoint::Type::Middle, 0.1f)};
    // Half a second lets the last given event end at 1.8, so none of them reaches into slot 2 and
    // closes it as well.
    for (SpawnEvent& e : plan) e.realDuration = 0.5f;
    w.rules->prediction.EvaluateWave(1, &plan);
    ASSERT_GT(plan.size(), 3u);
    // The planner adds to the list it is given, so entries from index 3 on are its own.
    for (size_t i = 3; i < plan.size(); ++i) EXPECT_GE(plan[i].realTime, 2) << "slot 0 is at its target, slot 1 at the cap";
    // Slot 2 must be filled, otherwise a planner that added nothing near the start would pass too.
    EXPECT_TRUE(std::any_of(plan.begin() + 3, plan.end(), [](const SpawnEvent& e) { return e.realTime < 3; }));
}

TEST(SpawningPrediction, ALinearGroupFillsSlotsInOrderATurbulentOneAtRandom) {
    struct Case {
        RunMobs::Randomization order;
        bool inOrder;
    };
    for (const Case& c : {Case{RunMobs::Randomization::Linear, true}, Case{RunMobs::Randomization::Turbulent, false}}) {
        SCOPED_TRACE(c.inOrder ? "Linear" : "Turbulent");
        WaveWorld w;
        // A life of one second leaves no mob standing for long, so slots all along the wave need
        // spawns of their own.
        w.Variant(kCreeper, "Creeper", [](Entity& e) { e.despawnAfterDelay = 1; });
        w.Group(1, {{kCreeper, SpawnPoint::Type::Far}}, 2, c.order);
        w.Factor();
        w.rules->prediction.EvaluateWave(1);
        const std::vector<SpawnEvent>& plan = w.rules->prediction.PlanningOf(1);
        std::vector<int> slots;
        // Dropping the fraction gives the slot, 5.7 becoming 5. Order is compared by slot because
        // spawns within the same second may come in any order.
        for (const SpawnEvent& e : plan) slots.push_back(static_cast<int>(e.realTime));
        EXPECT_EQ(std::is_sorted(slots.begin(), slots.end()), c.inOrder);
        const std::set<int> filled(slots.begin(), slots.end());
        // An ordered plan that stopped after a few seconds would also be sorted, so the spread and
        // the last slot are checked as well.
        EXPECT_GE(filled.size(), 10u) << "the plan spreads over the 20 s wave";
        EXPECT_GE(*filled.rbegin(), 18);
    }
}

TEST(SpawningPrediction, ChancesSummingToAHalfLeaveHalfTheDrawsEmpty) {
    WaveWorld w;
    RunMobs::Parameter& g = w.Group(1, {{kCreeper, SpawnPoint::Type::Far}, {kCreeper + 1, SpawnPoint::Type::Near}});
    g.variants[0].chance = 0.25f;
    g.variants[1].chance = 0.25f;
    SpawningPrediction& p = w.rules->prediction;
    int empty = 0;
    // Nothing is counted here, so no quota can run out over the 4000 draws. The tolerance of 0.04
    // is about five standard deviations (0.008) of the measured share.
    for (int i = 0; i < 4000; ++i) empty += p.SelectRunVariant(g, 1, false, false) == nullptr;
    EXPECT_NEAR(empty / 4000.0, 0.5, 0.04);

    // Counted: an empty draw uses up the quota of the rows still under their maximum.
    g.variants[0].maxPerWave = 2;
    g.variants[1].maxPerWave = 0;
    // Both rows start from a known count of 0. The second has maxPerWave 0, which means no quota.
    p.spawningCount = {{g.variants[0].id, 0}, {g.variants[1].id, 0}};
    int draws = 0;
    // The limit on draws ends the loop if the count should ever fail to rise.
    while (p.CanBeSpawned(g.variants[0], 1, true, false) && draws < 1000) {
        const int before = p.spawningCount[g.variants[0].id];
        const auto* row = p.SelectRunVariant(g, 1, true, false);
        if (!row) EXPECT_EQ(p.spawningCount[g.variants[0].id], before + 1);
        // A draw that returns a row does not count it; that is left to the caller. The quota of 2
        // is therefore used up by, say, one empty draw and one draw of this row.
        if (row == &g.variants[0]) ++p.spawningCount[row->id];
        ++draws;
    }
    EXPECT_EQ(p.spawningCount[g.variants[0].id], 2);
    EXPECT_EQ(p.spawningCount[g.variants[1].id], 0) << "a row without quota is never counted up";
}

TEST(SpawningPrediction, ARowCanBeSpawnedWhileUnderItsQuota) {
    struct Case {
        const char* name;
        bool enabled, filler;
        int maxPerWave;
        std::optional<int> count;
        bool countSpawnings, onlyFillers;
        bool can;
    };
    // The quota matters only when maxPerWave is above 0 and spawnings are counted: a count of 5
    // against 2 passes once counting is off. A disabled row is refused whatever its quota.
    const Case cases[] = {
        {"maxPerWave 0: no quota", true, false, 0, 1000, true, false, true},
        {"at its quota", true, false, 2, 2, true, false, false},
        {"under its quota", true, false, 2, 1, true, false, true},
        {"not counted yet", true, false, 2, std::nullopt, true, false, true},
        {"spawnings not counted", true, false, 2, 5, false, false, true},
        {"disabled", false, false, 0, std::nullopt, false, false, false},
        {"fillers only, not one", true, false, 0, std::nullopt, false, true, false},
        {"fillers only, one", true, true, 0, std::nullopt, false, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        WaveWorld w;
        RunMobs::VariantParameter row;
        row.id = 7;
        row.enabled = c.enabled;
        row.filler = c.filler;
        row.maxPerWave = c.maxPerWave;
        // Without a count the id is left out of the map altogether, and the row must then be
        // treated as not spawned yet.
        if (c.count) w.rules->prediction.spawningCount[7] = *c.count;
        EXPECT_EQ(w.rules->prediction.CanBeSpawned(row, 1, c.countSpawnings, c.onlyFillers), c.can);
    }
}

TEST(SpawningPrediction, AClampedGroupPlansNothingThatOutlastsTheWave) {
    for (bool clamped : {true, false}) {
        SCOPED_TRACE(clamped ? "clamped" : "not clamped");
        WaveWorld w;
        // With a life of 6 s in a 20 s wave, a clamped group may start nothing after 14 s.
        w.Variant(kCreeper, "Creeper", [](Entity& e) { e.despawnAfterDelay = 6; });
        w.Group(1, {{kCreeper, SpawnPoint::Type::Far}}, 2).clamped = clamped;
        w.Factor();
        w.rules->prediction.EvaluateWave(1);
        const std::vector<SpawnEvent>& plan = w.rules->prediction.PlanningOf(1);
        ASSERT_FALSE(plan.empty());
        // A spawn at 15 s would end at 21 s and outlast the wave. Unclamped, at least one such
        // event must appear, which shows that the clamp is what keeps them out.
        const bool outlasts = std::any_of(plan.begin(), plan.end(), [](const SpawnEvent& e) { return e.realTime + e.realDuration > 20; });
        EXPECT_EQ(outlasts, !clamped);
    }
}

TEST(SpawningPrediction, AGroupNoWaveFactorListsIsPlannedWithTheFirstAfterAnErrorLine) {
    WaveWorld w;
    w.Variant(kCreeper, "Creeper");
    w.Group(1, {{kCreeper, SpawnPoint::Type::Far}}, 2);
    RunWaves::Parameter& f = w.Factor();
    f.allMobs = false;
    // No group has id 99, so with allMobs off the factor does not cover group 1.
    f.mobsIds = {99};
    w.rules->prediction.EvaluateWave(1);
    // The log line is matched word for word, so a change to the message has to be made here too.
    EXPECT_TRUE(w.sw.w.log.Contains(engine::LogLevel::Error, "Mobs Group 1 don't haver a wave assigned. Using first one."));
    EXPECT_FALSE(w.rules->prediction.PlanningOf(1).empty());
}

TEST(SpawningPrediction, WithoutWaveFactorsAGroupIsNeitherPlannedNorFilled) {
    WaveWorld w;
    w.Orbs();
    w.Variant(kCreeper, "Creeper");
    w.Point("Far left", SpawnPoint::Type::Far, SpawnPoint::Side::Left);
    // The row is a filler, the filling is strong, and orbs and a fitting point are there, so the
    // missing wave factor is all that can stop the filling.
    w.Group(1, {{kCreeper, SpawnPoint::Type::Far}}, 2).variants[0].filler = true;
    w.rules->dynamicFilling = GeneratorRules::DynamicFilling::Strong;
    w.rules->prediction.EvaluateWave(1);
    EXPECT_TRUE(w.rules->prediction.PlanningOf(1).empty());
    w.generator->AdjustDynamicFilling(GeneratorRules::DynamicFilling::Strong, 1);
    EXPECT_TRUE(w.generator->planning.empty());
    EXPECT_EQ(w.generator->currentlyAlive(), 0);
}

TEST(SpawningPrediction, PlanningFromHalfTheDurationUsesTheSecondHalfOnly) {
    WaveWorld w;
    w.Variant(kCreeper, "Creeper");
    w.Group(1, {{kCreeper, SpawnPoint::Type::Far}}, 2);
    w.Group(2, {{kCreeper, SpawnPoint::Type::Near}}, 2, RunMobs::Randomization::Mixed);
    w.Factor();
    // No list is passed, so the plan goes into the prediction's own store, starting at 10 s of the
    // 20 s wave.
    w.rules->prediction.EvaluateWave(1, nullptr, 10);
    const std::vector<SpawnEvent>& plan = w.rules->prediction.PlanningOf(1);
    ASSERT_FALSE(plan.empty());
    // Two groups with different orders are planned, and neither may reach back before the start,
    // even where its order mixes the slots.
    for (const SpawnEvent& e : plan) EXPECT_GE(e.realTime, 10);
}

TEST(RunModifiers, ARecurringModifierAppliesEverySoManyWavesBothWays) {
    RunModifiers modifiers;
    modifiers.Add(RunModifiers::Modifier{});
    modifiers.Add(RunModifiers::Modifier{});
    // The references are taken after both Adds, so that the growing list cannot leave one of them
    // dangling.
    RunModifiers::Modifier& m = modifiers.parameters[0];
    m._waves = "5";
    m.recuringWaves = 3;
    RunModifiers::Modifier& every4 = modifiers.parameters[1];
    every4.recuringWaves = 4;  // no activations: the multiples of 4
    every4.waveDuration = 30;
    // The wave text is read into activations here, so it has to be set before this call.
    modifiers.Loaded();
    std::vector<int> used, long_;
    for (int wave = 1; wave <= 12; ++wave) {
        if (m.IsUsedInWave(wave)) used.push_back(wave);
        if (modifiers.GetWaveDuration(wave, 20) == 30) long_.push_back(wave);
    }
    // The step of 3 runs in both directions from wave 5: back to 2, and on to 8 and 11.
    EXPECT_EQ(used, (std::vector<int>{2, 5, 8, 11}));
    // Multiples of 4 would be 4, 8 and 12. In wave 8 the first modifier is used too and comes
    // earlier in the list; it sets no duration, so the wave keeps its 20 s.
    EXPECT_EQ(long_, (std::vector<int>{4, 12})) << "wave 8 is the first modifier's";
}

TEST(RunModifiers, TheWaveListSkipsWhatIsNotAWholeNumber) {
    RunModifiers modifiers;
    // Blanks around a number are ignored. Letters, empty entries and 1.5 are dropped whole, so 1.5
    // does not turn into wave 1.
    modifiers.Add(RunModifiers::Modifier{})._waves = " 3, x,7 ,, 1.5,12";
    modifiers.Loaded();
    std::vector<int> waves;
    for (const auto& a : modifiers.parameters[0].waves) waves.push_back(a.waveCount);
    EXPECT_EQ(waves, (std::vector<int>{3, 7, 12}));
}

TEST(RunModifiers, TheFirstActivationOfAGroupInAModifierUsedInTheWaveDecides) {
    RunModifiers modifiers;
    modifiers.Add(RunModifiers::Modifier{});
    modifiers.Add(RunModifiers::Modifier{});
    RunModifiers::Modifier& off = modifiers.parameters[0];
    // The activations are filled in directly and not through the text, so this test needs no call
    // to Loaded.
    off.waves = {{2, 2}};
    off.mobsActivations = {{1, false}};
    RunModifiers::Modifier& on = modifiers.parameters[1];
    on.waves = {{2, 2}, {3, 3}};
    on.mobsActivations = {{1, true}};
    RunMobs::Parameter group;
    group.id = 1;
    group.enabled = false;
    EXPECT_FALSE(modifiers.AreMobsEnabled(group, 1)) << "no modifier: the group's own";
    // Both modifiers are used in wave 2 and disagree. The earlier one wins with false; if the
    // later one decided, the group would be enabled.
    EXPECT_FALSE(modifiers.AreMobsEnabled(group, 2));
    // Only the second modifier is used in wave 3, and it switches on a group that is disabled by
    // itself.
    EXPECT_TRUE(modifiers.AreMobsEnabled(group, 3));
}

TEST(GeneratorRules, ContentRefusesRulesThePlanningCannotRead) {
    struct Case {
        const char* name;
        nlohmann::json fields;
        const char* error;
    };
    // The extra braces around the row make "variants" an array holding one object; with one level
    // fewer the JSON library would build a plain object.
    const nlohmann::json group = {{"id", 1}, {"maxDifficulty", 5}, {"variants", {{{"variantId", kCreeper}}}}};
    // Each text is a fragment expected in the error, and an empty one means the rules are
    // accepted. The cases after "no id" have no id either, so their fragments make sure that their
    // own problem is reported too.
    const Case cases[] = {
        {"sound rules", {{"id", 700101}, {"mobs", {{"parameters", {group}}}}}, ""},
        {"no id", {{"mobs", {{"parameters", {group}}}}}, "authored id"},
        {"no waves", {{"totalWaves", 0}}, "totalWaves"},
        {"a wave under a second", {{"waveDuration", 0}}, "waveDuration"},
        {"a group without rows", {{"mobs", {{"parameters", {{{"id", 1}, {"maxDifficulty", 5}}}}}}}, "no variant rows"},
        {"a maximum difficulty below 1",
         {{"mobs", {{"parameters", {{{"id", 1}, {"maxDifficulty", 0}, {"variants", {{{"variantId", 1}}}}}}}}}},
         "maximum difficulty below 1"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        WaveWorld w;
        // The fields are wrapped as a component of an object template, so the rules are judged the
        // way loaded content is.
        const nlohmann::json j = {{"id", 1},
                                  {"name", "Rules"},
                                  {"components", {{{"id", 2}, {"type", "GeneratorRules"}, {"fields", c.fields}}}}};
        ExpectTemplateVerdict(w.world, j, "tables/rules/Test", c.error);
    }
}

}  // namespace
}  // namespace morvex::test
