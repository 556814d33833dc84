/*
 * Exercises the desktop game services: a local user id and leaderboards kept together in one JSON
 * file in the data folder. SignIn reads or creates the id and has to come before scores are
 * reported or loaded. Some tests go through GameServices::Current and Restart to imitate separate
 * runs, others build a DesktopGameServices directly over a prepared file. Callbacks are expected
 * to run before the call returns, and the Load and Report helpers depend on that.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <regex>
#include <set>

#include "engine/core/Random.h"
#include "engine/platform/DesktopGameServices.h"
#include "engine/platform/GameServices.h"
#include "tests/engine/storage/StorageFixture.h"

using engine::platform::DesktopGameServices;
using engine::platform::GameServices;

namespace storage_test {

class DesktopGameServicesTest : public StorageTest {};

TEST_F(DesktopGameServicesTest, SigningInKeepsOneLocalIdAcrossRuns) {
    GameServices& services = GameServices::Current();
    EXPECT_FALSE(services.IsSignedIn());
    EXPECT_EQ(services.LocalUserId(), "");
    bool result = false;
    // The flag is read on the next line, so the callback has to run inside SignIn.
    services.SignIn([&](bool ok) { result = ok; });
    EXPECT_TRUE(result);
    EXPECT_TRUE(services.IsSignedIn());
    const std::string id = services.LocalUserId();
    EXPECT_TRUE(std::regex_match(id, std::regex("local-[0-9a-f]{32}"))) << id;
    EXPECT_TRUE(w.log.Contains("signed in locally as " + id));

    Restart();
    // Fetched again after the restart; the reference from the earlier run is not used any more.
    GameServices& again = GameServices::Current();
    EXPECT_FALSE(again.IsSignedIn()) << "a new run signs in again";
    // The callback is optional: a null one must be accepted.
    again.SignIn(nullptr);
    EXPECT_EQ(again.LocalUserId(), id);
}

TEST_F(DesktopGameServicesTest, AnUnreadableIdFileIsSetAsideAndANewIdMade) {
    struct Case {
        const char* name;
        std::string text;
    };
    // Values that must not be taken as an id: some break its allowed characters or length, one is
    // a number and one file does not parse at all. The long one has 129 letters.
    const Case kCases[] = {
        {"a path", "{\"localUserId\": \"../../etc\"}"},
        {"empty", "{\"localUserId\": \"\"}"},
        {"a list separator", "{\"localUserId\": \"a|b/c\"}"},
        {"too long", "{\"localUserId\": \"" + std::string(129, 'a') + "\"}"},
        {"not a string", "{\"localUserId\": 12}"},
        {"not JSON", "local-"},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        // Clears the copy set aside by the case before, so that the count of one below belongs to
        // this case.
        for (auto& f : FilesStartingWith(std::string(DesktopGameServices::FileName) + ".corrupt-")) std::filesystem::remove(Dir() / f);
        WriteBytes(Dir() / DesktopGameServices::FileName, c.text);
        // A new object in each case has no id remembered from the case before and must read the
        // file.
        DesktopGameServices services;
        services.SignIn(nullptr);
        EXPECT_TRUE(std::regex_match(services.LocalUserId(), std::regex("local-[0-9a-f]{32}")));
        auto aside = FilesStartingWith(std::string(DesktopGameServices::FileName) + ".corrupt-");
        ASSERT_EQ(aside.size(), 1u);
        // The copy keeps the rejected text byte for byte.
        EXPECT_EQ(ReadBytes(Dir() / aside[0]), c.text);
    }
}

TEST_F(DesktopGameServicesTest, AStoredIdOfAnotherWellFormedShapeIsKept) {
    // An accepted id need not look like a generated one: upper case, a short tail, a colon, a dot
    // and an underscore all pass.
    for (const char* id : {"local-E3E7DAA3C2B94F0E8D1A2B3C4D5E6F70", "local-e3e7", "steam:76561198000000001",
                           "Player_1.backup-2"}) {
        SCOPED_TRACE(id);
        const std::string text = std::string("{\"localUserId\":\"") + id + "\"}";
        WriteBytes(Dir() / DesktopGameServices::FileName, text);
        DesktopGameServices services;
        services.SignIn(nullptr);
        EXPECT_EQ(services.LocalUserId(), id);
        // An accepted file is not written again, not even in another JSON layout.
        EXPECT_EQ(ReadBytes(Dir() / DesktopGameServices::FileName), text);
        EXPECT_TRUE(FilesStartingWith(std::string(DesktopGameServices::FileName) + ".corrupt-").empty());
    }
}

TEST_F(DesktopGameServicesTest, FreshInstallsMakeDifferentIdsAndLeaveTheGameRandomAlone) {
    std::set<std::string> ids;
    for (int install = 0; install < 4; ++install) {
        engine::test::TempDir fresh;
        // The last argument lets setenv replace the value already set, so this install starts with
        // an empty data folder.
        setenv("MORVEX_DATA_DIR", fresh.Path().c_str(), 1);
        Restart();  // the game's random source back at its seed, as in every new install
        DesktopGameServices services;
        services.SignIn(nullptr);
        EXPECT_TRUE(std::regex_match(services.LocalUserId(), std::regex("local-[0-9a-f]{32}")));
        ids.insert(services.LocalUserId());
        // Both generators stand at the same seed, so their first numbers agree only if making the
        // id drew nothing from the global one.
        EXPECT_EQ(engine::Random::Global().NextUInt(), engine::Random().NextUInt()) << "play's random sequence is untouched";
    }
    // Back to the fixture's own folder, since the folders used in the loop were temporary.
    setenv("MORVEX_DATA_DIR", Dir().c_str(), 1);
    EXPECT_EQ(ids.size(), 4u);
}

TEST_F(DesktopGameServicesTest, AnInstalledBackendReplacesTheDesktopOne) {
    // Its answers differ from those of a desktop service before sign-in, so the id alone tells
    // which backend is installed.
    struct Fake : GameServices {
        void SignIn(std::function<void(bool)> done) override {
            if (done) done(false);
        }
        bool IsSignedIn() const override { return true; }
        std::string LocalUserId() const override { return "fake"; }
    };
    GameServices::Install(std::make_unique<Fake>());
    EXPECT_EQ(GameServices::Current().LocalUserId(), "fake");
    // Installing null brings back a desktop service, which is not signed in yet and so has an
    // empty id.
    GameServices::Install(nullptr);
    EXPECT_EQ(GameServices::Current().LocalUserId(), "");
}

// ---------------------------------------------------------------------------
// leaderboards

using engine::platform::LeaderboardResult;
using engine::platform::LeaderboardTimeScope;
using engine::platform::LeaderboardUserScope;

LeaderboardResult Load(GameServices& services, LeaderboardUserScope users, const std::string& board = "SurvivalMode") {
    LeaderboardResult answer;
    // The callback writes to a local through a reference, so it must run before LoadScores
    // returns; a later call would find that local gone.
    services.LoadScores(board, users, LeaderboardTimeScope::AllTime, [&](const LeaderboardResult& r) { answer = r; });
    return answer;
}

// Returns false both when the report is refused and when the callback has not run by the time
// ReportScore returns. The callback's message is dropped.
bool Report(GameServices& services, int64_t score, const std::string& board = "SurvivalMode") {
    bool ok = false;
    services.ReportScore(board, score, [&](bool success, const std::string&) { ok = success; });
    return ok;
}

TEST_F(DesktopGameServicesTest, ASubmittedBestSurvivesARestartAndALowerScoreLeavesIt) {
    GameServices& services = GameServices::Current();
    EXPECT_FALSE(Report(services, 10)) << "nobody signed in";
    EXPECT_FALSE(Load(services, LeaderboardUserScope::Global).success);
    services.SignIn(nullptr);
    const std::string id = services.LocalUserId();
    // A signed-in user without a score has an unset localUserScore, which is not the same as a
    // score of zero.
    EXPECT_FALSE(Load(services, LeaderboardUserScope::Global).localUserScore) << "no score yet";
    EXPECT_TRUE(Report(services, 120));
    // Reporting a lower score still succeeds: true means that the report was accepted, not that it
    // is a new best. The stored 120 stays.
    EXPECT_TRUE(Report(services, 80));
    EXPECT_TRUE(Report(services, 5, "FlyingMode"));

    Restart();
    GameServices& again = GameServices::Current();
    again.SignIn(nullptr);
    EXPECT_EQ(again.LocalUserId(), id) << "the id kept beside the scores";
    LeaderboardResult global = Load(again, LeaderboardUserScope::Global);
    ASSERT_TRUE(global.success);
    ASSERT_TRUE(global.localUserScore);
    EXPECT_EQ(global.localUserScore->value, 120);
    EXPECT_EQ(global.localUserScore->rank, 1);
    EXPECT_EQ(global.localUserScore->userId, id);
    // Counts the scores on the board, here only the user's own.
    EXPECT_EQ(global.maxRange, 1);
    EXPECT_EQ(Load(again, LeaderboardUserScope::Global, "FlyingMode").localUserScore->value, 5) << "each board its own";
}

TEST_F(DesktopGameServicesTest, GlobalQueriesRankEveryStoredScoreAndFriendsOnlyTheLocalUser) {
    // Of the six entries, "bad/id" and the text value "many" are skipped. The rest rank ann 300,
    // bob 300, me 200, zed 100, which puts the local user third.
    WriteBytes(Dir() / DesktopGameServices::FileName, R"({"localUserId": "me", "leaderboards": {"SurvivalMode":
        {"ann": 300, "me": 200, "bob": 300, "zed": 100, "bad/id": 999, "carl": "many"}}})");
    DesktopGameServices services;
    services.SignIn(nullptr);
    LeaderboardResult global = Load(services, LeaderboardUserScope::Global);
    ASSERT_EQ(global.scores.size(), 4u) << "entries that are not whole numbers, or not ids, are skipped";
    EXPECT_EQ(global.scores[0].userId, "ann");
    EXPECT_EQ(global.scores[1].userId, "bob");
    EXPECT_EQ(global.localUserScore->rank, 3);
    EXPECT_EQ(global.maxRange, 4);
    LeaderboardResult friends = Load(services, LeaderboardUserScope::FriendsOnly);
    // The same file as seen through the friends scope: the higher scores of ann and bob are left
    // out.
    ASSERT_EQ(friends.scores.size(), 1u);
    EXPECT_EQ(friends.scores[0].userId, "me");
}

}  // namespace storage_test
