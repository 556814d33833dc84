// The run's score feedback (what a filled criterion pays, its tally and its
// label; the kill-streak labels), the score manager's orbs and multiplier
// effect, and the run's leaderboard queries, on the manual clock.

#include <gtest/gtest.h>

#include "game/actors/Damage.h"
#include "game/runs/SpawnGenerator.h"
#include "game/ui/LocalizationData.h"
#include "tests/game/runs/ScoreWorld.h"

namespace morvex::test {
namespace {

using CT = Scoring::CriteriaType;
using RT = Scoring::RewardType;
using ES = Scoring::EntityState;
using K = LocalizedTextKey;

// Passed both to Criterion and to Victim, so that the criterion and the monster carry the same
// variant id.
constexpr int kCreeper = 1100100;

// Adds the localised score texts to ScoreWorld and fixes the language to English, because the
// checks compare finished label texts such as "Maxed!".
struct FeedbackWorld : ScoreWorld {
    FeedbackWorld() {
        LocalizationData::systemLanguageName = [] { return std::string("English"); };
        scores->scoringRewardsMaxed = TranslatedText(K::Scoring_Rewards_Maxed);
        scores->multiplicatorIndicator = TranslatedText(K::Scoring_Multiplicator_Indicator);
        scores->multiplicatorKills = TranslatedText(K::Scoring_Multiplicator_NumberOfKills);
        scores->multiplicatorBreak = TranslatedText(K::Scoring_Multiplicator_Break);
    }
    // Fills a criterion of the run as the scoring reports it.
    Scoring::Criteria& Fill(Scoring::Criteria criterion, Entity* entity, ES state = ES::Normal) {
        GameRun& run = Run();
        run.scoring.parameters.push_back(std::move(criterion));
        Scoring::Criteria& c = run.scoring.parameters.back();
        // Calls the run's handler directly with the score for that state, so no game event has to
        // match the criterion first. The returned reference points into the parameters vector and
        // may be invalid after the next Fill, whose push_back can move the elements.
        run.OnScoringCriteriaFilled(nullptr, &c, c.ScoreFor(state), entity, state);
        return c;
    }
    // Null as long as no label has spawned, hence the ASSERT_NE before its fields are read.
    Feedback* Last() const { return labels.empty() ? nullptr : labels.back(); }
};

// Payment and label are checked separately because they can differ: 2.9 credits pay 2 but read
// "+2.9", and life on a full gauge pays nothing and reads "Maxed!".
TEST(RunScoreFeedback, EachRewardKindPaysAndShowsItsLabel) {
    struct Case {
        const char* name;
        RT reward;
        float score;
        float health;  // the player's health before (out of 1)
        float expectedHealth;
        int expectedCredits;
        size_t expectedOrbs;
        const char* expectedLabel;  // nullptr: the maxed text
    };
    const Case kCases[] = {
        {"life on a full gauge", RT::Life, 5, 1, 1, 0, 0, nullptr},
        {"life", RT::Life, 0.25f, 0.5f, 0.75f, 0, 0, "+0.25"},
        {"credits are whole", RT::Credit, 2.9f, 1, 1, 2, 0, "+2.9"},
        {"souls: one orb per started unit", RT::Souls, 2.5f, 1, 1, 0, 3, "+2.5"},
        {"no souls", RT::Souls, 0, 1, 1, 0, 0, "+0"},
        {"score flies as one orb", RT::Score, 12.5f, 1, 1, 0, 1, "+12.5"},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        FeedbackWorld t;
        // Set before the criterion is filled, since the result depends on the room left: 0.5 plus
        // 0.25 gives 0.75, while a gauge at 1 stays at 1.
        t.dudoz->health->ForceAmount(c.health);
        const int credits = t.Main()->credits();
        Entity* victim = t.Victim(kCreeper);
        t.Fill(ScoreWorld::Criterion(CT::PlayerKills, {c.score}, c.reward, kCreeper), victim);
        EXPECT_FLOAT_EQ(t.dudoz->health->Amount(), c.expectedHealth);
        EXPECT_EQ(t.Main()->credits() - credits, c.expectedCredits);
        EXPECT_EQ(t.orbs.size(), c.expectedOrbs);
        // Souls are rounded up to whole orbs of one point, so a reward of 2.5 is worth 3 points in
        // flight.
        for (auto& [orb, points] : t.scores->pointsToApply)
            if (c.reward == RT::Souls) EXPECT_FLOAT_EQ(points, 1) << "a soul orb carries one point";
        ASSERT_NE(t.Last(), nullptr);
        EXPECT_EQ(t.Last()->label->text, c.expectedLabel ? std::string(c.expectedLabel) : std::string("Maxed!"));
        EXPECT_FLOAT_EQ(t.Last()->GetTransform().LocalScale().x, 0.8f);
        EXPECT_TRUE(t.Last()->world) << "a kill's label stands at the victim";
        EXPECT_EQ(t.Last()->target.Get(), victim->CenterPoint());
    }
}

// With no manager there is nothing to fly the orbs, so the points must be on the score without a
// single frame stepped: 12 plus 2.5 rounded up to 3 makes 15.
TEST(RunScoreFeedback, WithoutAScoreManagerAKillsScoreCountsAtOnce) {
    FeedbackWorld t;
    Entity* victim = t.Victim(kCreeper);
    // Destroyed after the world is complete and before the first Fill; t.scores must not be used
    // from here on.
    t.world.DestroyImmediate(t.scores->GetObject());
    ASSERT_FALSE(ScoreManager::HasInstance());
    t.Fill(ScoreWorld::Criterion(CT::PlayerKills, {12}, RT::Score, kCreeper), victim);
    t.Fill(ScoreWorld::Criterion(CT::PlayerKills, {2.5f}, RT::Souls, kCreeper), victim);
    EXPECT_FLOAT_EQ(t.Main()->score(), 15) << "12, and one per started soul";
    EXPECT_TRUE(t.orbs.empty());
}

TEST(RunScoreFeedback, TimeGoesToTheWavesTimerAndWithoutAWaveNowhere) {
    FeedbackWorld t;
    t.generator->timerRemainingTime = 10;
    t.Fill(ScoreWorld::Criterion(CT::PlayerKills, {3}, RT::Time, kCreeper), t.Victim(kCreeper));
    EXPECT_FLOAT_EQ(t.generator->timerRemainingTime, 13);
    // The timer is still read through t.generator, so a value that stays at 13 shows that the
    // second reward did not reach it.
    t.spawns->currentGenerator = nullptr;
    t.Fill(ScoreWorld::Criterion(CT::PlayerKills, {3}, RT::Time, kCreeper), t.Victim(kCreeper));
    EXPECT_FLOAT_EQ(t.generator->timerRemainingTime, 13);
    EXPECT_EQ(t.labels.size(), 2u) << "the label shows all the same";
}

// The multiplier applies to the kill criterion and not to the wave one: 10 points become 30, 7
// stay 7, and the final score is 37.
TEST(RunScoreFeedback, TheMultiplierScalesAKillInTheTallyAndInTheScore) {
    FeedbackWorld t;
    GameRun& run = t.Run();
    // One level, reached at a streak of 1 and worth 3. It is in place before StartListening, and
    // the single kill that follows brings the multiplier to 3.
    run.multiplicator.parameters = {{1, 3, {1, 1, 0, 1}}};
    run.multiplicator.StartListening();
    t.Kill(nullptr);
    ASSERT_EQ(run.multiplicator.CurrentValue(), 3);

    // Filled before the kill so that the tally's order can be told from the order of the scores.
    // Its 7 points need no flight, which is why they are on the score before any frame runs.
    t.Fill(ScoreWorld::Criterion(CT::PlayerReachesNewWave, {7}), nullptr);
    t.Fill(ScoreWorld::Criterion(CT::PlayerKills, {10}, RT::Score, kCreeper), t.Victim(kCreeper));
    const auto& tallies = run.GetScoringData();
    ASSERT_EQ(tallies.size(), 2u);
    EXPECT_EQ(tallies[0].type, CT::PlayerReachesNewWave) << "in the order first met";
    EXPECT_EQ(tallies[1].type, CT::PlayerKills);
    EXPECT_EQ(tallies[1].count[0], 1);
    EXPECT_FLOAT_EQ(tallies[1].score[0], 30);
    EXPECT_FLOAT_EQ(tallies[1].totalScore, 30);
    EXPECT_EQ(t.Last()->label->text, "+30");
    EXPECT_FLOAT_EQ(t.Main()->score(), 7) << "the kill's points still fly";
    // 96 frames of 1/64 s are 1.5 s, past the 1.25 s the orb needs.
    t.Frames(96);  // 0.5 s of delay and a 0.75 s flight
    EXPECT_FLOAT_EQ(t.Main()->score(), 37);
    EXPECT_TRUE(t.scores->pointsToApply.empty());
}

// The criterion asks for Life but has no entity to go with it, so the 7 goes to the score and the
// health stays as it was. The label then hangs on the display's feedback point instead of a
// victim.
TEST(RunScoreFeedback, AWaveCriterionAddsAtOnceWithALargerLabelOnTheScreen) {
    FeedbackWorld t;
    t.Fill(ScoreWorld::Criterion(CT::PlayerReachesNewWave, {7}, RT::Life), nullptr);
    EXPECT_FLOAT_EQ(t.Main()->score(), 7) << "without an entity every reward is score";
    EXPECT_FLOAT_EQ(t.dudoz->health->Amount(), 1);
    ASSERT_NE(t.Last(), nullptr);
    EXPECT_EQ(t.Last()->label->text, "+7");
    EXPECT_FLOAT_EQ(t.Last()->GetTransform().LocalScale().x, 1.05f);
    EXPECT_FALSE(t.Last()->world);
    EXPECT_EQ(t.Last()->target.Get(), t.display->feedbackPoint.Get());
}

// The expected scales rise evenly from 1.5 at value 1 to 3 at value levels + 1 and stop there.
// With 2 levels, value 2 is halfway and gives 2.25, while value 6 stays at 3; with no levels the
// scale remains 1.5 whatever the value.
TEST(RunScoreFeedback, TheMultiplierLabelGrowsWithTheValueAndBreaksInGrey) {
    struct Case {
        const char* name;
        int levels;  // levels of values 2, 3, ...
        int offset;  // the multiplier effect's bonus
        float expectedScale;
        const char* expectedLabel;
    };
    const Case kCases[] = {
        {"value 1", 2, 0, 1.5f, "x1"},
        {"value 2 of 2 levels", 2, 1, 2.25f, "x2"},
        {"value 3: levels + 1", 2, 2, 3, "x3"},
        {"past the last level", 2, 5, 3, "x6"},
        {"no levels", 0, 2, 1.5f, "x3"},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        FeedbackWorld t;
        GameRun& run = t.Run();
        // Two levels come out as a streak of 5 for value 2 and a streak of 10 for value 3.
        for (int i = 0; i < c.levels; ++i) run.multiplicator.parameters.push_back({5 * (i + 1), i + 2, {0, 1, 0, 1}});
        int raised = 0;
        t.runs->onMultiplicatorIncreased.Add(nullptr, "test", [&](Multiplicator::Level*) { ++raised; });
        // The offset is a static and not part of the run, so each case sets its own. The label
        // shows the level's value plus this offset: 1 + 5 gives "x6".
        Multiplicator::multiplicatorOffset = c.offset;
        // Handing over the level of value 1 directly avoids having to build up a kill streak.
        run.OnMultiplicatorIncreased(&Multiplicator::one, "");
        EXPECT_EQ(raised, 1);
        ASSERT_NE(t.Last(), nullptr);
        EXPECT_EQ(t.Last()->label->text, c.expectedLabel);
        EXPECT_FLOAT_EQ(t.Last()->GetTransform().LocalScale().x, c.expectedScale);
        EXPECT_FALSE(t.Last()->world);
    }
    FeedbackWorld t;
    int broken = 0;
    t.runs->onMultiplicatorBreak.Add(nullptr, "test", [&](Multiplicator::Level*) { ++broken; });
    // A break has a fixed scale of 2, whatever value was lost, and takes its colour from dotColor,
    // which ScoreWorld sets to grey.
    t.Run().OnMultiplicatorBreak(&Multiplicator::one, "");
    EXPECT_EQ(broken, 1);
    ASSERT_NE(t.Last(), nullptr);
    EXPECT_FLOAT_EQ(t.Last()->GetTransform().LocalScale().x, 2);
    EXPECT_EQ(t.Last()->subtitle->color, t.scores->dotColor);
}

// The listeners must hear of the new multiplier even if its text cannot be formatted; the error
// then costs the label and nothing else.
TEST(RunScoreFeedback, ABrokenFormatIsLoggedAfterTheEvent) {
    FeedbackWorld t;
    auto table = std::make_shared<LocalizationData>();
    table->name = "Broken";
    table->ExcelDataList = {{{"Scoring_Multiplicator_Indicator", "x{1}"}}, {{"Scoring_Multiplicator_NumberOfKills", "{0} kills"}}};
    // The finder holds the table by shared pointer, so the table lives as long as the finder does.
    // It is installed before the run's handler asks for the texts.
    LocalizationData::SetFinder([table] { return std::vector<std::shared_ptr<LocalizationData>>{table}; });
    bool raised = false;
    t.runs->onMultiplicatorIncreased.Add(nullptr, "test", [&](Multiplicator::Level*) {
        raised = true;
        // Checked inside the listener, because once the handler has returned the log no longer
        // tells which came first.
        EXPECT_FALSE(t.sw.w.log.Contains("format error")) << "the event comes first";
    });
    t.Run().OnMultiplicatorIncreased(&Multiplicator::one, "");
    EXPECT_TRUE(raised);
    // The message quotes both formats with their placeholders unfilled.
    EXPECT_TRUE(t.sw.w.log.Contains(engine::LogLevel::Error, "Multiplicator indicator string format error: x{1} and {0} kills"));
    EXPECT_TRUE(t.labels.empty());
}

// ---------------------------------------------------------------------------
// the score manager

TEST(ScoreManagerOrbs, AKillsScoreFliesOrIsAddedAtOnceAndOnlyInPlayOrCutscene) {
    struct Case {
        const char* name;
        GameState state;
        bool useOrbs;
        float points;
        // The score right after the call and the score once a flight would have ended; they differ
        // only where an orb carries the points.
        float atOnce, afterFlight;
    };
    const Case kCases[] = {
        {"orbs in play", GameState::Play, true, 5, 0, 5},
        {"orbs in a cutscene", GameState::Cutscene, true, 5, 0, 5},
        {"no orbs: at once", GameState::Play, false, 5, 5, 5},
        {"in the menu: nothing", GameState::Menu, true, 5, 0, 0},
        {"paused: nothing", GameState::Pause, false, 5, 0, 0},
        {"zero: nothing", GameState::Play, true, 0, 0, 0},
        {"negative: nothing", GameState::Play, false, -3, 0, 0},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        ScoreWorld t;
        t.scores->useOrbs = c.useOrbs;
        Entity* victim = t.Victim(kCreeper);
        // The state counts at the moment of sending. Play is restored afterwards in all cases, so
        // a score that stays at 0 comes from the refusal and not from a halted clock.
        t.game->SetState(c.state);
        t.scores->SendScoreOrbsToDudoz(t.Main(), c.points, nullptr, 0.75f, victim);
        EXPECT_FLOAT_EQ(t.Main()->score(), c.atOnce);
        EXPECT_FLOAT_EQ(t.display->deferedValue, c.atOnce) << "the display shows what was added";
        t.game->SetState(GameState::Play);
        t.Frames(76);  // 1.19 s: not yet past 0.5 s of delay and the 0.75 s flight
        EXPECT_FLOAT_EQ(t.Main()->score(), c.atOnce);
        // 84 frames in all, about 1.31 s, just past the 1.25 s of delay and flight.
        t.Frames(8);
        EXPECT_FLOAT_EQ(t.Main()->score(), c.afterFlight);
        EXPECT_EQ(t.orbs.empty(), !(c.useOrbs && c.afterFlight > 0));
        EXPECT_TRUE(t.scores->pointsToApply.empty());
    }
}

// A bonus orb has no 0.5 s delay: 20 frames are about 0.31 s, enough for its 0.25 s flight alone.
// Unlike a kill's score, a bonus is refused in a cutscene.
TEST(ScoreManagerOrbs, BonusPointsFlyScaledToTheirWorth) {
    ScoreWorld t;
    t.scores->SendBonusOrbsToPoints(t.Main(), 4, {3, 0, 0}, 0.25f);
    ASSERT_EQ(t.orbs.size(), 1u);
    EXPECT_FLOAT_EQ(t.orbs[0]->scaleFactor, 2.5f);
    EXPECT_FLOAT_EQ(t.Main()->score(), 0);
    t.Frames(20);
    EXPECT_FLOAT_EQ(t.Main()->score(), 4);
    t.scores->SendBonusOrbsToPoints(t.Main(), 0, {3, 0, 0}, 0.25f);
    t.game->SetState(GameState::Cutscene);
    t.scores->SendBonusOrbsToPoints(t.Main(), 4, {3, 0, 0}, 0.25f);
    // The list keeps orbs that have already landed, so a count still at 1 means that neither later
    // call spawned one.
    EXPECT_EQ(t.orbs.size(), 1u) << "nothing for 0, nothing outside Play";
}

// Points must not be lost when an orb is recycled in mid-flight, nor paid again when its flight
// would have ended.
TEST(ScoreManagerOrbs, AnOrbBackInItsPoolBeforeArrivingPaysThenAndLeavesTheMaps) {
    ScoreWorld t;
    t.dudoz->health->ForceAmount(0.25f);
    // Two life orbs follow from this multiplier, each worth 0.25, so the health goes from 0.25 to
    // 0.75. The score orb is not doubled.
    t.scores->currentMultiplier = 2;
    t.scores->SendScoreOrbsToDudoz(t.Main(), 5, nullptr, 0.75f, t.Victim(kCreeper));
    t.scores->SendLifePointsToPlayer(0.25f);
    ASSERT_EQ(t.orbs.size(), 3u) << "one score orb, one life orb per multiplier";
    EXPECT_EQ(t.scores->pointsToApply.size(), 1u);
    EXPECT_EQ(t.scores->orbsWithLifePoints.size(), 2u);
    // Despawning pays on the spot: the checks below run before any frame is stepped.
    for (Orb* orb : t.orbs) orb->recyclable->ForceDespawn();
    EXPECT_FLOAT_EQ(t.Main()->score(), 5);
    EXPECT_FLOAT_EQ(t.dudoz->health->Amount(), 0.75f);
    EXPECT_TRUE(t.scores->pointsToApply.empty());
    EXPECT_TRUE(t.scores->orbsWithLifePoints.empty());
    t.Frames(64);
    EXPECT_FLOAT_EQ(t.Main()->score(), 5) << "paid once";
}

// The hits come 0.1 s apart, within the 0.2 s the effect lasts, so each one prolongs it. Ten hits
// therefore make one increase and one break.
TEST(ScoreManagerEffect, AMultiplierEffectLastsUntilAFifthOfASecondAfterItsLastHit) {
    ScoreWorld t;
    GameRun& run = t.Run();
    int increases = 0, breaks = 0;
    double brokeAt = -1, lastHit = 0;
    run.multiplicator.onIncreased.Add(nullptr, "test", [&](Multiplicator::Level*, const std::string&) { ++increases; });
    run.multiplicator.onBreak.Add(nullptr, "test", [&](Multiplicator::Level*, const std::string&) {
        ++breaks;
        brokeAt = engine::Time::GameTime();
    });
    std::vector<Damage> damages(1);
    damages[0].type = "Multiplicator";
    for (int i = 0; i < 10; ++i) {
        t.Main()->onPlayerGetsDamages.Invoke(t.Main(), nullptr, damages);
        lastHit = engine::Time::GameTime();
        EXPECT_EQ(run.multiplicator.CurrentValue(), 2);
        t.sw.w.StepSeconds(0.1);
    }
    // Lets the effect run out: the last hit is already 0.1 s old, and the break is due 0.2 s after
    // it, give or take two frames of 1/64 s.
    t.sw.w.StepSeconds(0.5);
    EXPECT_EQ(increases, 1);
    EXPECT_EQ(breaks, 1);
    EXPECT_NEAR(brokeAt - lastHit, 0.2, 1.0 / 32);
    EXPECT_EQ(run.multiplicator.CurrentValue(), 1);

    std::vector<Damage> plain(1);
    plain[0].type = "Light";
    t.Main()->onPlayerGetsDamages.Invoke(t.Main(), nullptr, plain);
    // The run is removed only for the second attempt, so that one has the right damage type and
    // fails for lack of a run, while the first had a run and the wrong type.
    t.runs->run = nullptr;
    t.Main()->onPlayerGetsDamages.Invoke(t.Main(), nullptr, damages);
    EXPECT_EQ(Multiplicator::multiplicatorOffset, 0) << "other damage, or no run: no effect";
}

}  // namespace
}  // namespace morvex::test
