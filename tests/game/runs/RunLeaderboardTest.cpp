// The run's leaderboard: the rank percentage from the global query, the
// friends' scores, the submission of the best score, and nothing at all for
// a run that does not submit.

#include <gtest/gtest.h>

#include "engine/platform/GameServices.h"
#include "tests/game/runs/ScoreWorld.h"

namespace morvex::test {
namespace {

using engine::platform::LeaderboardResult;
using engine::platform::LeaderboardScore;
using engine::platform::LeaderboardTimeScope;
using engine::platform::LeaderboardUserScope;

// A platform that answers every query with `answer` and records what it was asked.
struct FakeServices : engine::platform::GameServices {
    // Handed back whatever the id or the scope, so a test must fill it in before the run asks.
    LeaderboardResult answer;
    // The id and user scope of the queries, in the order asked. The time scope is dropped, so no
    // test here can check it.
    std::vector<std::pair<std::string, LeaderboardUserScope>> queries;
    std::vector<std::pair<std::string, int64_t>> submissions;

    void SignIn(std::function<void(bool)> done) override {
        if (done) done(true);
    }
    bool IsSignedIn() const override { return true; }
    std::string LocalUserId() const override { return "me"; }
    std::string LeaderboardIdentifier(const std::string& key) const override { return "board." + key; }
    void LoadScores(const std::string& id, LeaderboardUserScope users, LeaderboardTimeScope,
                    std::function<void(const LeaderboardResult&)> done) override {
        queries.emplace_back(id, users);
        // The callback runs before LoadScores returns, so a test can check the result on its next
        // line without stepping a world. An empty callback is skipped, since calling an empty
        // std::function throws.
        if (done) done(answer);
    }
    void ReportScore(const std::string& id, int64_t score, std::function<void(bool, const std::string&)> done) override {
        submissions.emplace_back(id, score);
        if (done) done(true, "");
    }
};

struct BoardWorld : ScoreWorld {
    // The base is built before this member, so the fake goes in once the score world stands and
    // before the test body runs. The pointer owns nothing.
    FakeServices* services = Install();
    FakeServices* Install() {
        auto fake = std::make_unique<FakeServices>();
        // Taken before the move, which leaves `fake` null and hands the ownership over.
        FakeServices* raw = fake.get();
        engine::platform::GameServices::Install(std::move(fake));
        return raw;
    }
    // Sets the flag that lets a run talk to the board. Tests of the silent case call Run()
    // instead.
    GameRun& Submitting() {
        GameRun& run = Run();
        run.id = 510001;
        run.submitToLeaderboard = true;
        return run;
    }
};

TEST(RunLeaderboard, TheRankPercentageComesFromTheGlobalQuery) {
    struct Case {
        const char* name;
        bool ownScore;
        int rank, entries;
        float expected;
    };
    // The percentage is the share of the board at or below the player's rank: (entries - rank + 1)
    // / entries. Rank 21 of 40 gives 20 / 40, so 50, and the last of 40 still gets 1 / 40, so 2.5.
    // Without a local score the result is 100, and with no entries it is 0 rather than a division
    // by zero.
    const Case kCases[] = {
        {"no local score", false, 0, 40, 100},
        {"rank 1 of 40", true, 1, 40, 100},
        {"rank 21 of 40", true, 21, 40, 50},
        {"rank 40 of 40", true, 40, 40, 2.5f},
        {"an empty board", true, 1, 0, 0},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        BoardWorld t;
        GameRun& run = t.Submitting();
        t.services->answer.success = true;
        t.services->answer.maxRange = c.entries;
        // Left unset, the local score stands for a player who is not on the board yet.
        if (c.ownScore) t.services->answer.localUserScore = LeaderboardScore{"me", c.rank, 500};
        // Lower than the board's 500, so the check below tells which of the two bests was kept.
        run.GetStats()->bestScore = 320;
        bool called = false;
        run.LoadLeaderboardCount([&] { called = true; });
        EXPECT_TRUE(called);
        ASSERT_EQ(t.services->queries.size(), 1u);
        EXPECT_EQ(t.services->queries[0].first, "board.SurvivalMode");
        EXPECT_EQ(t.services->queries[0].second, LeaderboardUserScope::Global);
        EXPECT_FLOAT_EQ(run.GetStats()->rankingPercentage, c.expected);
        EXPECT_EQ(run.GetStats()->bestScore, c.ownScore ? 500 : 320) << "the board's best is kept";
        // The entry count is taken over only along with a local score: without one it stays 0
        // although the answer says 40.
        EXPECT_EQ(run.GetStats()->leaderboardCount, c.ownScore ? c.entries : 0);
    }
}

TEST(RunLeaderboard, FriendsScoresReachTheCallbackAndTheBestScoreIsSubmitted) {
    BoardWorld t;
    GameRun& run = t.Submitting();
    // Another board than in the test above, so the id must follow the run's own choice.
    run.leaderboard = LeaderboardNames::FlyingMode;
    t.services->answer.success = true;
    t.services->answer.scores = {{"me", 1, 70}, {"ann", 2, 60}};
    std::vector<LeaderboardScore> loaded;
    run.LoadLeaderboard([&](const std::vector<LeaderboardScore>& scores) { loaded = scores; });
    ASSERT_EQ(loaded.size(), 2u);
    EXPECT_EQ(t.services->queries.back(), (std::pair<std::string, LeaderboardUserScope>{"board.FlyingMode", LeaderboardUserScope::FriendsOnly}));
    // Set after the load, so the 90 submitted below is the run's best at the time of the call and
    // not the 70 from the board.
    run.GetStats()->bestScore = 90;
    run.SubmitBestScore();
    ASSERT_EQ(t.services->submissions.size(), 1u);
    EXPECT_EQ(t.services->submissions[0].second, 90);
    EXPECT_TRUE(t.sw.w.log.Contains("OnLeaderboardSubmitCompleteTrue"));
}

TEST(RunLeaderboard, ARunThatDoesNotSubmitAsksNothing) {
    BoardWorld t;
    // Taken without setting submitToLeaderboard, which is what all three calls below look at.
    GameRun& run = t.Run();
    bool called = false;
    // This callback has to come even without a query, or a caller waiting for the count would
    // hang. The friends' callback below must not come at all, as there are no scores to hand over.
    run.LoadLeaderboardCount([&] { called = true; });
    run.LoadLeaderboard([&](const std::vector<LeaderboardScore>&) { ADD_FAILURE() << "no query"; });
    run.SubmitBestScore();
    EXPECT_TRUE(called) << "the callback comes at once";
    EXPECT_TRUE(t.services->queries.empty());
    EXPECT_TRUE(t.services->submissions.empty());
}

}  // namespace
}  // namespace morvex::test
