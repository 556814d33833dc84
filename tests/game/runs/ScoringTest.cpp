// Score criteria and the kill-streak multiplier: kills by victim state and
// variant, wave and phase criteria, the reward factors, what a criterion
// hears and stops hearing, the multiplier's levels and breaks, and what a
// run refuses when it loads.

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "engine/content/FieldJson.h"
#include "game/actors/Bomb.h"
#include "game/player/PlayerSkillKinds.h"
#include "game/runs/RunRegistries.h"
#include "tests/game/runs/ScoreWorld.h"

namespace morvex::test {
namespace {

using CT = Scoring::CriteriaType;
using RT = Scoring::RewardType;
using ES = Scoring::EntityState;

// Raises kills, hits, wave ends and skill events in a small game world and compares what the run's
// scoring and multiplier report back. CriteriaWorld and StreakWorld do the wiring: parameters go
// in first, then comes Reset, then StartListening, and the test callbacks record whatever arrives
// from there on. Most tests walk a table and build a new world for each row, so that reports and
// counts start from nothing. Reward factors, the multiplier's offset and the bomb victims are
// static and outlive a world. The last test needs no world: it reads a run from JSON and collects
// the reasons it is refused.
constexpr int kCreeper = 1100100;

// One call of onCriteriaFilled as it arrived. The score already includes the reward factor, and
// the entity is null for criteria that have no victim, such as wave ends. The pointers are
// borrowed from the world that raised the report.
struct Report {
    Player* player;
    float score;
    Entity* entity;
    ES state;
};

// A run scoring with the given criteria, listening; every report recorded.
struct CriteriaWorld : ScoreWorld {
    // In order of arrival and never cleared, so a test that wants the reports of one step compares
    // the size before and after it.
    std::vector<Report> reports;
    // Hands back the run's own scoring, so that a test can stop and start it again. The criterion
    // pointer is dropped from the report, which is enough because each test here listens with a
    // single criterion.
    Scoring& Listen(std::vector<Scoring::Criteria> criteria) {
        GameRun& run = Run();
        run.scoring.parameters = std::move(criteria);
        // The callback captures this world by address, so the world must stay where it is while
        // the run can still report.
        run.scoring.onCriteriaFilled.Add(nullptr, "test", [this](Player* p, Scoring::Criteria*, float s, Entity* e, ES st) {
            reports.push_back({p, s, e, st});
        });
        run.scoring.Reset();
        run.scoring.StartListening();
        return run.scoring;
    }
    std::vector<float> Scores() const {
        std::vector<float> out;
        for (const Report& r : reports) out.push_back(r.score);
        return out;
    }
};

TEST(ScoreCriteria, AKillScoresByTheVictimsStateAndOnlyForItsVariant) {
    struct Case {
        const char* name;
        int variantId;  // 0: no variant component
        bool frozen, bombed;
        std::vector<float> expected;
        // Compared only when a report came, so it has no effect in the rows that expect no score.
        ES state;
    };
    // The victim's state picks the place in the criterion's list {10, 20}: Normal takes 10 and
    // Frozen takes 20. Bombed lies past the two entries and falls back to 10. A frozen and bombed
    // victim also gets 10, which shows that the bomb is looked at before the ice.
    const Case kCases[] = {
        {"normal", kCreeper, false, false, {10}, ES::Normal},
        {"frozen", kCreeper, true, false, {20}, ES::Frozen},
        {"bombed: past the list, the first score", kCreeper, false, true, {10}, ES::Bombed},
        {"bombed while frozen counts as bombed", kCreeper, true, true, {10}, ES::Bombed},
        {"another variant", 1100101, false, false, {}, ES::Normal},
        {"no variant component", 0, false, false, {}, ES::Normal},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        CriteriaWorld t;
        t.Listen({ScoreWorld::Criterion(CT::PlayerKills, {10, 20}, RT::Score, kCreeper)});
        Entity* victim = c.variantId ? t.Victim(c.variantId) : t.Spawned("Plain");
        victim->SetFrozen(c.frozen);
        // Being in this static list is what makes the victim count as bombed; nothing is set on
        // the entity itself.
        if (c.bombed) Bomb::victims.emplace_back(victim);
        t.Kill(victim);
        // The list is static, so an entry left here would still be there when the next row's world
        // kills its victim.
        Bomb::victims.clear();
        EXPECT_EQ(t.Scores(), c.expected);
        // The comparison above does not end the test when it fails, so the first report is read
        // only if there is one.
        if (!t.reports.empty()) {
            EXPECT_EQ(t.reports[0].state, c.state);
            EXPECT_EQ(t.reports[0].entity, victim);
            EXPECT_EQ(t.reports[0].player, t.Main());
        }
    }
}

// A no-hit phase needs a full phase of wave ends since the last hit. With phases of 5 and a hit in
// wave 3, at most the ends of 3, 4 and 5 lie behind the hit at wave 5, too few to report. By wave
// 10 there are enough, so 10 and 15 remain.
TEST(ScoreCriteria, WaveAndPhaseCriteriaCountWaveEndsSinceTheLastHit) {
    struct Case {
        const char* name;
        CT type;
        int hitInWave;  // 0: none
        std::vector<int> reportedAt;
    };
    const Case kCases[] = {
        {"no-hit phase, no hit", CT::PlayerPassesPhaseWithNoHit, 0, {5, 10, 15}},
        {"no-hit phase, a hit in wave 3", CT::PlayerPassesPhaseWithNoHit, 3, {10, 15}},
        {"no-hit wave, a hit in wave 3", CT::PlayerPassesWaveWithNoHit, 3,
         {1, 2, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15}},
        {"new wave", CT::PlayerReachesNewWave, 3, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15}},
        {"new phase", CT::PlayerReachesNewPhase, 3, {5, 10, 15}},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        CriteriaWorld t;
        t.Run().wavesPerPhase = 5;
        t.Listen({ScoreWorld::Criterion(c.type, {7})});
        std::vector<int> at;
        for (int wave = 1; wave <= 15; ++wave) {
            // The hit lands before the end of the same wave, so it spoils that wave too: the
            // no-hit wave row skips 3 and goes on at 4.
            if (wave == c.hitInWave) t.Hit();
            const size_t before = t.reports.size();
            t.Wave(wave);
            if (t.reports.size() > before) at.push_back(wave);
        }
        EXPECT_EQ(at, c.reportedAt);
        for (const Report& r : t.reports) {
            EXPECT_EQ(r.player, nullptr) << "the run takes the main player";
            EXPECT_EQ(r.entity, nullptr);
            EXPECT_FLOAT_EQ(r.score, 7);
        }
    }
}

// The ends of the phases are the running sums of their lengths: 3, 3+2=5, 5+3=8, then 9 and 10. A
// hit in wave 4 falls in the phase of waves 4 and 5, so only the report at 5 drops out.
TEST(ScoreCriteria, PhaseCriteriaFollowTheRunsOwnPhases) {
    struct Case {
        const char* name;
        CT type;
        int hitInWave;  // global; 0: none
        std::vector<int> reportedAt;  // global waves
    };
    // Story's phases: Normal 3, 2, 3, then two Special phases of one wave.
    const Case kCases[] = {
        {"new phase", CT::PlayerReachesNewPhase, 0, {3, 5, 8, 9, 10}},
        {"no-hit phase, a hit in wave 4", CT::PlayerPassesPhaseWithNoHit, 4, {3, 8, 9, 10}},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        CriteriaWorld t;
        GameRun& run = t.Run();
        // Set to a length that would report at 5 and 10 alone, so the expected waves can only come
        // from the run's own phases.
        run.wavesPerPhase = 5;
        for (auto [length, type] : {std::pair{3, RunPhases::Type::Normal}, {2, RunPhases::Type::Normal},
                                    {3, RunPhases::Type::Normal}, {1, RunPhases::Type::Special},
                                    {1, RunPhases::Type::Special}}) {
            RunPhases::Phase& phase = run.phases.parameters.emplace_back();
            // Taken after the insertion, so the ids run from 1 to 5.
            phase.id = static_cast<int>(run.phases.parameters.size());
            phase.length = length;
            phase.type = type;
        }
        // Called once the list is complete and before the loop asks for local waves.
        run.phases.CalculatePhaseWaves();
        t.Listen({ScoreWorld::Criterion(c.type, {7})});
        std::vector<int> at;
        for (int wave = 1; wave <= 10; ++wave) {
            // The run keeps the global wave while the wave end carries the number within the
            // phase; wave 4, for example, is the first of the second phase.
            run.currentWave = wave;
            if (wave == c.hitInWave) t.Hit();
            const size_t before = t.reports.size();
            t.Wave(run.phases.GetLocalWave(wave));
            if (t.reports.size() > before) at.push_back(wave);
        }
        EXPECT_EQ(at, c.reportedAt);
    }
}

TEST(ScoreCriteria, APerfectRepelScoresAndAPlainOneDoesNot) {
    CriteriaWorld t;
    // Added before listening starts, so the skill is already on the player when the criteria hook
    // up.
    auto* repel = t.dudoz->GetObject()->AddComponent<RepelSkill>();
    t.Listen({ScoreWorld::Criterion(CT::PlayerMakesAPerfectRepel, {15})});
    // Left empty on purpose: the score depends on the perfect flag, not on how many entities were
    // repelled.
    const std::vector<engine::Ref<Entity>> repelled;
    repel->onRepelEnd.Invoke(repelled, false);
    EXPECT_TRUE(t.reports.empty());
    repel->onRepelEnd.Invoke(repelled, true);
    EXPECT_EQ(t.Scores(), (std::vector<float>{15}));
}

TEST(ScoreCriteria, RewardFactorsScaleReportsAndFollowTheirRules) {
    struct Case {
        const char* name;
        RT type;
        std::vector<std::pair<bool, float>> changes;  // (add, factor)
        float expected;
    };
    // A factor of 0 is kept as 0.01, since a stored 0 would wipe out the product and could not be
    // divided out again. Removing divides: 1 / 4 = 0.25. Life replaces instead of multiplying, so
    // 2 and then 3 leave 3 where the others would hold 6.
    const Case kCases[] = {
        {"none: 1", RT::Score, {}, 1},
        {"0 counts as 0.01", RT::Score, {{true, 0}}, 0.01f},
        {"factors multiply", RT::Score, {{true, 2}, {true, 3}}, 6},
        {"removing one never added divides 1", RT::Credit, {{false, 4}}, 0.25f},
        {"add then remove", RT::Mana, {{true, 2}, {false, 2}}, 1},
        {"Life keeps the last one", RT::Life, {{true, 2}, {true, 3}}, 3},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        CriteriaWorld t;
        // The factors are static and set before Listen, whose Reset must leave them alone for the
        // report to carry them. They must also be gone by the next row: the third row expects 6,
        // not 0.06.
        for (auto [add, factor] : c.changes)
            add ? Scoring::AddRewardTypeFactor(c.type, factor) : Scoring::RemoveRewardTypeFactor(c.type, factor);
        EXPECT_FLOAT_EQ(Scoring::RewardTypeFactor(c.type), c.expected);
        t.Listen({ScoreWorld::Criterion(CT::PlayerReachesNewWave, {10}, c.type)});
        t.Wave(1);
        ASSERT_EQ(t.reports.size(), 1u);
        EXPECT_FLOAT_EQ(t.reports[0].score, 10 * c.expected) << "the report carries the factor";
    }
}

TEST(ScoreCriteria, ListeningTwiceHearsOnceAndStoppingUnhooksThePlayersItStartedOn) {
    CriteriaWorld t;
    Scoring& scoring = t.Listen({ScoreWorld::Criterion(CT::PlayerKills, {1}, RT::Score, kCreeper)});
    scoring.StartListening();
    Entity* victim = t.Victim(kCreeper);
    t.Kill(victim);
    EXPECT_EQ(t.reports.size(), 1u) << "a second start adds nothing";

    // The roster's active players change while the criteria listen.
    t.roster->connectedPlayers = {t.At(1)};
    // Makes the new connected list the active one. Stopping must therefore go by the players it
    // hooked at the start, not by those active now.
    t.roster->UpdateActivePlayers();
    scoring.StopListening();
    t.Kill(victim);
    EXPECT_EQ(t.reports.size(), 1u) << "the main player is unhooked though no longer active";

    // Starting again reads the active players afresh, which now means the second player.
    scoring.StartListening();
    // Raised directly, because the world's Kill acts for the main player.
    t.At(1)->onPlayerKills.Invoke(t.At(1), victim);
    ASSERT_EQ(t.reports.size(), 2u);
    EXPECT_EQ(t.reports[1].player, t.At(1)) << "every active player is heard";
}

TEST(ScoreCriteria, LabelsNameTheCriterionAndThePhaseLength) {
    CriteriaWorld t;
    // The label call takes only a type and a state, so the 4 in the text has to come from the
    // current run.
    t.Run().wavesPerPhase = 4;
    t.scores->scoringCriteriaNewPhase = TranslatedText(LocalizedTextKey::_Empty);
    EXPECT_EQ(Scoring::GetTextWithType(CT::None, ES::Normal), "");
    EXPECT_EQ(Scoring::GetTextWithType(CT::PlayerReachesNewPhase, ES::Normal), " (4 )") << "empty texts around the run's length";
}

// ---------------------------------------------------------------------------
// multiplier

struct StreakWorld : ScoreWorld {
    int increases = 0, breaks = 0;
    // Reset runs before the counting callbacks are added, so nothing it might raise is counted.
    Multiplicator& Listen(std::vector<Multiplicator::Level> levels) {
        Multiplicator& m = Run().multiplicator;
        m.parameters = std::move(levels);
        m.Reset();
        m.onIncreased.Add(nullptr, "test", [this](Multiplicator::Level*, const std::string&) { ++increases; });
        m.onBreak.Add(nullptr, "test", [this](Multiplicator::Level*, const std::string&) { ++breaks; });
        m.StartListening();
        return m;
    }
    void Kills(int n) {
        // The streak counts the kill without needing a victim.
        for (int i = 0; i < n; ++i) Kill(nullptr);
    }
};

// Each level starts with its streak and its value. The fifth kill gives value 2, two more change
// nothing, and the hit at streak 7 returns to the base level. Ten new kills pass both levels, at 5
// and at 10, so the increases go from 1 to 3.
TEST(KillStreak, LevelsRiseAtTheirExactStreakAndAHitBreaksOnce) {
    StreakWorld t;
    Multiplicator& m = t.Listen({{5, 2, {1, 0, 0, 1}}, {10, 3, {0, 1, 0, 1}}});
    t.Kills(4);
    EXPECT_TRUE(m.IsOnBaseLevel());
    EXPECT_EQ(m.CurrentValue(), 1);
    t.Kills(1);
    EXPECT_EQ(m.CurrentValue(), 2);
    EXPECT_EQ(t.increases, 1);
    t.Kills(2);
    t.Hit();
    EXPECT_TRUE(m.IsOnBaseLevel());
    EXPECT_EQ(m.killStreak, 0);
    EXPECT_EQ(t.breaks, 1);
    t.Kills(10);
    EXPECT_EQ(m.CurrentValue(), 3) << "the second level at streak 10";
    EXPECT_EQ(t.increases, 3);
}

TEST(KillStreak, AHitOnTheBaseLevelBreaksNothingAndTheOffsetAdds) {
    StreakWorld t;
    Multiplicator& m = t.Listen({{5, 2, {1, 0, 0, 1}}});
    t.Kills(3);
    t.Hit();
    EXPECT_EQ(t.breaks, 0);
    // The offset is static and added on top of the level's value: 1 + 1 = 2. The reset below also
    // keeps it from reaching later tests.
    Multiplicator::multiplicatorOffset = 1;
    EXPECT_EQ(m.CurrentValue(), 2);
    m.Reset();
    EXPECT_EQ(m.CurrentValue(), 1) << "a reset clears the shared offset";
}

TEST(KillStreak, StoppingUnhooksThePlayerItStartedOn) {
    StreakWorld t;
    Player* first = t.Main();
    // Counted before listening, since the world may have hooks of its own on the player; the
    // checks are relative to these numbers.
    const int kills = first->onPlayerKills.Count(), hits = first->onPlayerGetsAttacked.Count();
    Multiplicator& m = t.Listen({{1, 2, {1, 0, 0, 1}}});
    EXPECT_EQ(first->onPlayerKills.Count(), kills + 1);
    // Changed behind the multiplier's back, so stopping has to find the first player by what it
    // remembered.
    t.roster->mainPlayer = t.At(1);
    m.StopListening();
    EXPECT_EQ(first->onPlayerKills.Count(), kills);
    EXPECT_EQ(first->onPlayerGetsAttacked.Count(), hits);
}

// ---------------------------------------------------------------------------
// loading

TEST(ScoreContent, ARunRefusesAPhaseLengthBelowOneAndACriterionWithoutScores) {
    struct Case {
        const char* name;
        const char* json;
        // A part of the message to look for, not the whole text.
        const char* error;  // nullptr: accepted
    };
    const Case kCases[] = {
        {"good", R"({"id": 1, "wavesPerPhase": 3, "scoring": {"parameters": [{"id": 5, "type": "PlayerKills", "scores": [1, 2]}]},
                     "multiplicator": {"parameters": [{"id": 6, "minKillStreak": 5, "value": 2}]}})",
         nullptr},
        {"zero waves per phase", R"({"id": 1, "wavesPerPhase": 0})", "wavesPerPhase is 0"},
        {"negative waves per phase", R"({"id": 1, "wavesPerPhase": -2})", "wavesPerPhase is -2"},
        {"no scores", R"({"id": 1, "scoring": {"parameters": [{"id": 5, "type": "PlayerReachesNewWave", "scores": []}]}})",
         "criterion 5 has no score"},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        GameRun run;
        engine::ContentReport report;
        // Reading has to succeed in the refused rows as well: the limits are checked by
        // CheckScoreContent, not by the JSON reader.
        ASSERT_TRUE(engine::ReadFieldValue(engine::FieldTypeOf<GameRun>(), &run, nlohmann::json::parse(c.json), report, "run", {}))
            << (report.errors.empty() ? "" : report.errors[0]);
        std::vector<std::string> errors;
        run.CheckScoreContent([&](const std::string& why) { errors.push_back(why); });
        if (!c.error) {
            EXPECT_TRUE(errors.empty());
            EXPECT_EQ(run.wavesPerPhase, 3);
            ASSERT_EQ(run.scoring.Count(), 1);
            EXPECT_EQ(run.scoring.parameters[0].scores, (std::vector<float>{1, 2}));
            EXPECT_EQ(run.multiplicator.parameters[0].minKillStreak, 5);
        } else {
            // Exactly one reason per bad row, so a single mistake does not set off a second
            // complaint.
            ASSERT_EQ(errors.size(), 1u);
            EXPECT_NE(errors[0].find(c.error), std::string::npos) << errors[0];
        }
    }
}

}  // namespace
}  // namespace morvex::test
