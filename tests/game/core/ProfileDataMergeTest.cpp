/*
 * Merges pairs of profiles and checks which side wins for the different kinds of data. Merge(a, b)
 * changes a in place and returns it, while b is only read. Plain values follow a rule of their own
 * field, such as the larger one or b's, and records are paired by a key and then merged field by
 * field. Credits are a special case: the result depends on whether b comes from an older build
 * than the static ProfileEnvironment::buildNumber, which the tests set themselves.
 */
#include <gtest/gtest.h>

#include "game/core/ProfileData.h"
#include "game/core/ProfileEnvironment.h"
#include "game/progression/UpgradesList.h"
#include "tests/support/TestWorld.h"

using morvex::ProfileData;

namespace {

class ProfileDataMergeTest : public ::testing::Test {
protected:
    engine::test::TestWorld w;
    std::shared_ptr<ProfileData> a = std::make_shared<ProfileData>();
    std::shared_ptr<ProfileData> b = std::make_shared<ProfileData>();
};

// Merge pairs runs by id, so two records made with the same id stand for two copies of one run.
std::shared_ptr<ProfileData::RunStats> MakeRun(int id) {
    auto r = std::make_shared<ProfileData::RunStats>();
    r->id = id;
    return r;
}

}  // namespace

TEST_F(ProfileDataMergeTest, AMissingSideGivesTheOther) {
    // With one side null there is nothing to combine, and the other side's pointer comes back as
    // it is.
    EXPECT_EQ(ProfileData::Merge(nullptr, b), b);
    EXPECT_EQ(ProfileData::Merge(a, nullptr), a);
    EXPECT_EQ(ProfileData::Merge(a, b), a) << "a is changed in place";
}

TEST_F(ProfileDataMergeTest, ScalarsKeepTheLargerFlagsJoinAndBWinsItsOwn) {
    a->sessions = 5;
    b->sessions = 9;
    a->lifeTime = 100;
    b->lifeTime = 50;
    a->lastRunId = 2;
    b->lastRunId = 3;
    b->menuIsUnlocked = true;
    a->lastSaveDate = 20261201000000;
    b->lastSaveDate = 20261101000000;
    // One cooldown is set on b and the other on a, so the merge must keep the set value whichever
    // side holds it.
    b->lastDateCooldownTwitter = 7;
    a->lastDateCooldownFacebook = 8;
    a->firstDate = 1;
    b->firstDate = 0;
    a->lastZuvirDialog = 4;
    b->lastZuvirDialog = 9;
    a->displayedPopups = {1, 2};
    b->displayedPopups = {2, 3};
    a->variables = {"x"};
    b->variables = {"y", "x"};
    auto slot = std::make_shared<ProfileData::BuildData>();
    slot->id = 42;
    b->buildUpgrades = {slot};
    // Giving b the current build number keeps it from being treated as an older build when credits
    // are merged.
    morvex::ProfileEnvironment::buildNumber = 60;
    b->buildNumber = 60;

    ProfileData::Merge(a, b);
    EXPECT_EQ(a->sessions, 9);
    EXPECT_EQ(a->lifeTime, 100);
    EXPECT_EQ(a->lastRunId, 3);
    EXPECT_TRUE(a->menuIsUnlocked);
    EXPECT_EQ(a->lastSaveDate, 20261201000000);
    EXPECT_EQ(a->lastDateCooldownTwitter, 7);
    EXPECT_EQ(a->lastDateCooldownFacebook, 8);
    EXPECT_EQ(a->firstDate, 0) << "b's first date";
    EXPECT_EQ(a->lastZuvirDialog, 4) << "a's own";
    // The shared entry 2 appears once: a's entries come first, then those only b has.
    EXPECT_EQ(a->displayedPopups, (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(a->variables, (std::vector<std::string>{"x", "y"}));
    EXPECT_EQ(a->buildUpgrades, b->buildUpgrades) << "b's build wins";
    EXPECT_EQ(a->buildNumber, 60);
}

TEST_F(ProfileDataMergeTest, RunRecordsMergeByIdFieldByField) {
    auto x = MakeRun(1);
    x->score = 10;
    x->bestScore = 500;
    x->kills = 3;
    x->lostLives = 2;
    x->time = 40;
    x->bestTime = 120;
    x->deaths = 4;
    x->tries = 3;
    x->currentWave = 6;
    x->spentWaves = 2;
    // Scores are compared position by position and the larger is kept: {1, 9, 3} and {5, 2, 8}
    // give {5, 9, 8}.
    x->scores = {1, 9, 3};
    x->zurazCutsceneToPlay = "mine";
    auto y = MakeRun(1);
    y->score = 20;
    y->bestScore = 400;
    y->kills = 1;
    y->lostLives = 1;
    y->time = 50;
    y->bestTime = 0;  // a copy that never set it
    y->deaths = 7;
    y->tries = 5;
    y->currentWave = 4;
    y->spentWaves = 3;
    y->newHighScore = true;
    y->scores = {5, 2, 8};
    y->zurazCutsceneToPlay = "theirs";
    auto onlyInB = MakeRun(2);
    a->runs = {x};
    b->runs = {y, onlyInB};
    a->runsIds = {1};
    b->runsIds = {1, 2};

    ProfileData::Merge(a, b);
    ASSERT_EQ(a->runs.size(), 2u);
    EXPECT_EQ(a->runs[0], x) << "a's record is merged in place";
    // The pointers are equal, so both profiles share this record after the merge, and a later
    // change through one is visible in the other.
    EXPECT_EQ(a->runs[1], onlyInB) << "a record only b has is taken over as it is";
    EXPECT_EQ(a->runsIds, (std::vector<int>{1, 2}));
    EXPECT_EQ(x->score, 20);
    EXPECT_EQ(x->bestScore, 500);
    // Not all counters keep the larger value. Kills and waves do, but lostLives, time and tries
    // keep the smaller: 2 and 1 give 1, 40 and 50 give 40, 3 and 5 give 3.
    EXPECT_EQ(x->kills, 3);
    EXPECT_EQ(x->lostLives, 1);
    EXPECT_EQ(x->time, 40);
    EXPECT_EQ(x->tries, 3);
    EXPECT_EQ(x->currentWave, 6);
    EXPECT_EQ(x->spentWaves, 3);
    EXPECT_TRUE(x->newHighScore);
    EXPECT_EQ(x->scores, (std::vector<int>{5, 9, 8}));
    EXPECT_EQ(x->zurazCutsceneToPlay, "mine");
    // The longest time and the deaths only grow: merging must not lose them.
    EXPECT_EQ(x->bestTime, 120);
    EXPECT_EQ(x->deaths, 7);
}

TEST_F(ProfileDataMergeTest, ScoresOfDifferentLengthsAreNotMerged) {
    auto x = MakeRun(1);
    x->scores = {1, 2, 3};
    auto y = MakeRun(1);
    y->scores = {9, 9, 9, 9};
    a->runs = {x};
    b->runs = {y};
    ProfileData::Merge(a, b);
    // With three scores against four, a's list is kept whole, although b's values are higher.
    EXPECT_EQ(x->scores, (std::vector<int>{1, 2, 3}));
    auto empty = MakeRun(3);
    auto full = MakeRun(3);
    full->scores = {4};
    a->runs = {empty};
    b->runs = {full};
    ProfileData::Merge(a, b);
    EXPECT_TRUE(empty->scores.empty()) << "an empty list stays";
}

TEST_F(ProfileDataMergeTest, OtherRecordsMergeByTheirKeys) {
    auto u1 = std::make_shared<ProfileData::UpgradeData>();
    // Upgrades are paired by id, trials by achievementId, menus and dialogs by name.
    u1->id = 5;
    u1->level = 1;
    auto u2 = std::make_shared<ProfileData::UpgradeData>();
    u2->id = 5;
    u2->unlocked = true;
    u2->level = 0;
    a->upgrades = {u1};
    b->upgrades = {u2};
    auto t1 = std::make_shared<ProfileData::TrialStats>();
    t1->achievementId = 3;
    t1->quantity = 2;
    t1->list = {1, 2};
    auto t2 = std::make_shared<ProfileData::TrialStats>();
    t2->achievementId = 3;
    t2->quantity = 1;
    t2->list = {2, 4};
    a->trials = {t1};
    b->trials = {t2};
    auto m1 = std::make_shared<ProfileData::MenuStats>();
    m1->name = "Options";
    auto m2 = std::make_shared<ProfileData::MenuStats>();
    m2->name = "Options";
    m2->pageIndex = 3;
    a->menus = {m1};
    b->menus = {m2};
    auto d1 = std::make_shared<ProfileData::DialogStats>();
    d1->name = "Zuvir";
    d1->lastDialogIndex = 2;
    auto d2 = std::make_shared<ProfileData::DialogStats>();
    d2->name = "Zuvir";
    a->dialogs = {d1};
    b->dialogs = {d2};

    ProfileData::Merge(a, b);
    // The fields are merged separately, so the result mixes both copies: the unlocked flag comes
    // from b and level 1 from a.
    EXPECT_TRUE(u1->unlocked);
    EXPECT_EQ(u1->level, 1);
    EXPECT_EQ(t1->quantity, 2);
    EXPECT_EQ(t1->list, (std::vector<int>{1, 2, 4}));
    EXPECT_EQ(m1->pageIndex, 3);
    EXPECT_EQ(d1->lastDialogIndex, 2);
    // Each of the four lists must still hold one record; a pair that failed to match would add b's
    // record and push the sum above 4.
    EXPECT_EQ(a->upgrades.size() + a->trials.size() + a->menus.size() + a->dialogs.size(), 4u);
    EXPECT_EQ(u2->level, 0) << "b is only read";
}

TEST_F(ProfileDataMergeTest, CreditsOfAnOlderBuildCountWhatItsItemsCost) {
    morvex::ProfileEnvironment::buildNumber = 10;
    auto item = std::make_shared<morvex::GroupUpgrade>();
    item->id = 1;
    item->price = 50;
    // The item has to be registered, because its price of 50 is looked up when b's purchases are
    // valued.
    morvex::UpgradesList::Add(item);
    a->creditsTotal = 100;
    a->creditsSpent = 40;
    // Build 9 is older than the current 10, so b's stored spending of 30 gives way to the price of
    // what it has unlocked.
    b->buildNumber = 9;
    b->creditsTotal = 90;
    b->creditsSpent = 30;
    b->creditsRAW = 60;
    // No upgrade record was added to b by hand; GetUpgradeData supplies one for id 1, and the flag
    // is set on it through the returned reference.
    b->GetUpgradeData(1).unlocked = true;
    ProfileData::Merge(a, b);
    // Step 1: spent max(40, 50) = 50, total max(100, 50 + 60) = 110; steps 2 and 3 keep them.
    EXPECT_EQ(a->creditsTotal, 110);
    // The balance is the total minus what was spent: 110 - 50 = 60.
    EXPECT_EQ(a->creditsRAW, 60);
    // Step 4: a now holds b's unlocked item too (merged list), worth 50.
    EXPECT_EQ(a->creditsSpent, 50);
    EXPECT_EQ(a->Credits(), 60);

    auto c = std::make_shared<ProfileData>();
    auto d = std::make_shared<ProfileData>();
    c->creditsTotal = 10;
    d->buildNumber = 10;  // same build: only the counters
    d->creditsTotal = 30;
    d->creditsSpent = 5;
    d->creditsRAW = 1000;
    ProfileData::Merge(c, d);
    EXPECT_EQ(c->creditsTotal, 30);
    EXPECT_EQ(c->creditsSpent, 5);
    // The balance is worked out again from the merged counters, 30 - 5 = 25, so the 1000 stored in
    // d has no effect.
    EXPECT_EQ(c->creditsRAW, 25);
}

TEST_F(ProfileDataMergeTest, SimpleListsUniteInOrder) {
    // Entries keep the order of their first appearance: 3 and 1 from the first list, then 2 and 4,
    // with the repeated 2 added once.
    EXPECT_EQ(ProfileData::MergeSimpleList<int>({3, 1}, {1, 2, 2, 4}), (std::vector<int>{3, 1, 2, 4}));
    EXPECT_EQ(ProfileData::MergeSimpleList<std::string>({}, {"a"}), (std::vector<std::string>{"a"}));
}
