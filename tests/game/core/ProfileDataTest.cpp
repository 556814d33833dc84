/*
 * Exercises the player's saved record through its JSON form, its find-or-create lookups, its
 * credit and wave counters, item locks and levels, build slots, completion figures and access to
 * properties by name. A fully filled record built by one helper feeds the JSON and loading tests,
 * while the others start from a blank record and change it step by step. Items are registered in
 * the static UpgradesList, which the record consults by id when it prices or equips them. The
 * fixture supplies a world, where game parameters are placed as components, and a log that several
 * tests read back.
 */
#include <gtest/gtest.h>

#include "game/core/GameParameters.h"
#include "game/core/ProfileData.h"
#include "game/core/ProfileEnvironment.h"
#include "game/progression/ImprovableUpgrade.h"
#include "game/progression/UpgradesList.h"
#include "tests/support/TestWorld.h"

using morvex::GroupUpgrade;
using morvex::ImprovableUpgrade;
using morvex::ProfileData;
using morvex::UpgradesList;

namespace {

// TypeName() supplies the tag that the build-slot test later uses to find this item's slot.
struct OutfitUpgrade : GroupUpgrade {
    std::string TypeName() const override { return "OutfitUpgrade"; }
};

// The item is registered before it is returned, because CalculateCreditsSpent and the progression
// test reach items through UpgradesList and not through the returned pointer.
std::shared_ptr<GroupUpgrade> Item(int id, float price, bool unlockable = true) {
    auto item = std::make_shared<GroupUpgrade>();
    item->id = id;
    item->price = price;
    item->unlockable = unlockable;
    UpgradesList::Add(item);
    return item;
}

// Each price becomes one improvement, so {10, 20, 30} gives three levels numbered 0 to 2. An empty
// list gives an item without levels, which the level test uses for its division-by-zero case.
std::shared_ptr<ImprovableUpgrade> Improvable(int id, std::vector<float> prices) {
    auto item = std::make_shared<ImprovableUpgrade>();
    item->id = id;
    for (float p : prices) {
        ImprovableUpgrade::Improvement level;
        level.price = p;
        item->improvements.push_back(level);
    }
    UpgradesList::Add(item);
    return item;
}

// A record in which every stored field differs from its initial value.
std::shared_ptr<ProfileData> EveryFieldSet() {
    auto d = std::make_shared<ProfileData>();
    d->buildNumber = 41;
    d->sessions = 12;
    // The float values in this record, such as 3725.25 and 12.25, are exact binary fractions, so
    // they can be compared with EXPECT_EQ after the trip through text.
    d->lifeTime = 3725.25f;
    d->lastZuvirDialog = 3;
    // This value is far above the range of a 32-bit int, so a reader that narrowed it would fail
    // the round trip.
    d->lastSaveDate = 20261227153045;
    d->firstDate = 20260101;
    d->lastDateCooldownTwitter = 20261226000000;
    d->lastDateCooldownFacebook = 20261225000000;
    auto dialog = std::make_shared<ProfileData::DialogStats>();
    dialog->name = "Zuvir";
    dialog->lastDialogIndex = 4;
    d->dialogs.push_back(dialog);
    auto menu = std::make_shared<ProfileData::MenuStats>();
    menu->name = "Upgrades";
    menu->pageIndex = 2;
    d->menus.push_back(menu);
    auto run = std::make_shared<ProfileData::RunStats>();
    // All 24 stored run fields are set here. A new one has to be added here and in the count that
    // the round-trip test expects.
    run->id = 7;
    run->score = 1500;
    run->bestScore = 9000;
    run->playCount = 5;
    run->lostLives = 2;
    run->kills = 88;
    run->time = 61.5f;
    run->phaseTime = 12.25f;
    run->bestTime = 300.75f;
    run->grade = 3;
    run->tries = 4;
    run->phaseTries = 2;
    run->shouldPlayZurazCutscene = true;
    run->zurazCutsceneToPlay = "Zuraz_02";
    run->deaths = 9;
    run->totalKills = 1234;
    run->totalTime = 4000.5f;
    run->currentWave = 8;
    run->spentWaves = 3;
    run->reachedWave = 11;
    run->newHighScore = true;
    run->leaderboardCount = 250;
    run->rankingPercentage = 12.5f;
    // The zero in the middle shows that an empty-looking entry keeps its place and is not dropped.
    run->scores = {100, 200, 0, 350};
    d->runs.push_back(run);
    auto trial = std::make_shared<ProfileData::TrialStats>();
    trial->achievementId = 31;
    trial->quantity = 6;
    trial->list = {1, 5, 9};
    d->trials.push_back(trial);
    auto upgrade = std::make_shared<ProfileData::UpgradeData>();
    upgrade->id = 1001;
    upgrade->unlocked = true;
    upgrade->level = 2;
    d->upgrades.push_back(upgrade);
    auto slot = std::make_shared<ProfileData::BuildData>();
    slot->id = 1001;
    slot->tag = "OutfitUpgrade";
    d->buildUpgrades.push_back(slot);
    d->lastRunId = 7;
    d->menuIsUnlocked = true;
    d->displayedPopups = {2, 4};
    d->variables = {"sawIntro", "metZuvir"};
    d->creditsRAW = 15;
    d->creditsTotal = 900;
    d->creditsSpent = 350;
    return d;
}

// The JSON comparison covers whatever ToJson writes, but it would still pass if ToJson left a
// field out for both records. The member comparisons close that gap: a forgotten sessions would
// show up as 12 against its initial 0.
void ExpectSame(const ProfileData& a, const ProfileData& b) {
    EXPECT_EQ(a.ToJson(), b.ToJson());
    EXPECT_EQ(a.buildNumber, b.buildNumber);
    EXPECT_EQ(a.sessions, b.sessions);
    EXPECT_EQ(a.lifeTime, b.lifeTime);
    EXPECT_EQ(a.lastZuvirDialog, b.lastZuvirDialog);
    EXPECT_EQ(a.lastSaveDate, b.lastSaveDate);
    EXPECT_EQ(a.firstDate, b.firstDate);
    EXPECT_EQ(a.lastDateCooldownTwitter, b.lastDateCooldownTwitter);
    EXPECT_EQ(a.lastDateCooldownFacebook, b.lastDateCooldownFacebook);
    EXPECT_EQ(a.lastRunId, b.lastRunId);
    EXPECT_EQ(a.menuIsUnlocked, b.menuIsUnlocked);
    EXPECT_EQ(a.displayedPopups, b.displayedPopups);
    EXPECT_EQ(a.variables, b.variables);
    EXPECT_EQ(a.creditsRAW, b.creditsRAW);
    EXPECT_EQ(a.creditsTotal, b.creditsTotal);
    EXPECT_EQ(a.creditsSpent, b.creditsSpent);
    // Guards the runs[0] accesses below. A failed ASSERT in a void helper leaves only this helper,
    // not the test that called it.
    ASSERT_EQ(a.runs.size(), 1u);
    ASSERT_EQ(b.runs.size(), 1u);
    const auto& r = *a.runs[0];
    const auto& s = *b.runs[0];
    EXPECT_EQ(r.id, s.id);
    EXPECT_EQ(r.time, s.time);
    EXPECT_EQ(r.bestTime, s.bestTime);
    EXPECT_EQ(r.zurazCutsceneToPlay, s.zurazCutsceneToPlay);
    EXPECT_EQ(r.shouldPlayZurazCutscene, s.shouldPlayZurazCutscene);
    EXPECT_EQ(r.scores, s.scores);
    EXPECT_EQ(r.rankingPercentage, s.rankingPercentage);
    EXPECT_EQ(a.dialogs[0]->name, b.dialogs[0]->name);
    EXPECT_EQ(a.menus[0]->pageIndex, b.menus[0]->pageIndex);
    EXPECT_EQ(a.trials[0]->list, b.trials[0]->list);
    EXPECT_EQ(a.upgrades[0]->level, b.upgrades[0]->level);
    EXPECT_EQ(a.buildUpgrades[0]->tag, b.buildUpgrades[0]->tag);
}

class ProfileDataTest : public ::testing::Test {
protected:
    // GoogleTest builds a new fixture object for each test, so log messages and parameter objects
    // from one test are not seen in the next.
    engine::test::TestWorld w;
};

}  // namespace

TEST_F(ProfileDataTest, EveryFieldSurvivesAJsonRoundTrip) {
    auto original = EveryFieldSet();
    const nlohmann::json json = original->ToJson();
    // Every stored field is written under its own name, and nothing else.
    const char* kStored[] = {"buildNumber", "sessions", "lifeTime", "lastZuvirDialog", "lastSaveDate", "firstDate",
                             "lastDateCooldownTwitter", "lastDateCooldownFacebook", "dialogs", "menus", "runs", "trials",
                             "upgrades", "buildUpgrades", "lastRunId", "menuIsUnlocked", "displayedPopups", "variables",
                             "creditsRAW", "creditsTotal", "creditsSpent"};
    // For a JSON object, size() counts keys. Together with the name check below, this pins the key
    // set exactly, so the lookup caches such as runsIds must stay out of the saved form.
    EXPECT_EQ(json.size(), std::size(kStored));
    for (const char* name : kStored) EXPECT_TRUE(json.contains(name)) << name;
    EXPECT_EQ(json["runs"][0].size(), 24u) << "every run field";

    std::string error;
    // Going through dump() and parse() makes the values survive as text, as they would in a file,
    // instead of being handed over inside the same json object.
    auto copy = ProfileData::FromJson(nlohmann::json::parse(json.dump()), &error);
    ASSERT_NE(copy, nullptr) << error;
    ExpectSame(*original, *copy);
}

// Each case spoils one top-level key of an otherwise valid record. Reading has to fail as a whole,
// with a null result and an error that names the key, and must not fall back to the field's
// initial value.
TEST_F(ProfileDataTest, AKnownFieldOfTheWrongTypeMakesTheRecordUnreadable) {
    struct Case {
        const char* name;
        const char* path;
        nlohmann::json value;
    };
    // Several of these values would pass unnoticed through a loose conversion: 1.5 would become 1,
    // and 4294967296, which is 2^32, would become 0 in a 32-bit int.
    const Case kCases[] = {
        {"text for a number", "sessions", "twelve"},
        {"a real for a whole number", "sessions", 1.5},
        {"a number too large for an int", "creditsTotal", 4294967296LL},
        {"a number for a flag", "menuIsUnlocked", 1},
        {"null for a number", "lifeTime", nullptr},
        {"an object for a list", "displayedPopups", nlohmann::json::object()},
        {"text in a list of numbers", "displayedPopups", nlohmann::json::array({1, "2"})},
        {"a list of records holding a number", "runs", nlohmann::json::array({3})},
        {"a record field of the wrong type", "runs", nlohmann::json::array({{{"id", "seven"}}})},
        {"a record list that is an object", "upgrades", nlohmann::json::object()},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        // The record is rebuilt for each case so that the spoiled key of the previous case cannot
        // cause the failure.
        nlohmann::json json = EveryFieldSet()->ToJson();
        json[c.path] = c.value;
        std::string error;
        EXPECT_EQ(ProfileData::FromJson(json, &error), nullptr);
        // For a fault deep inside a list, such as a run whose id is text, the message still has to
        // contain the outer key, here "runs".
        EXPECT_NE(error.find(c.path), std::string::npos) << error;
    }
    // A top-level value that is not an object is refused as well, and the error argument may be
    // left out.
    EXPECT_EQ(ProfileData::FromJson(nlohmann::json::array()), nullptr);
}

TEST_F(ProfileDataTest, MissingAndUnknownFieldsAreTolerated) {
    // A null list reads as an empty list, unlike the null number in the test above, which makes
    // the record unreadable.
    nlohmann::json json = {{"sessions", 3}, {"aFieldOfANewerBuild", {1, 2}}, {"runs", nullptr}};
    auto data = ProfileData::FromJson(json);
    ASSERT_NE(data, nullptr);
    EXPECT_EQ(data->sessions, 3);
    // An absent field keeps its initial value, which is -1 here and not 0.
    EXPECT_EQ(data->lastZuvirDialog, -1);
    EXPECT_TRUE(data->runs.empty());
    // The JSON had no displayedPopups, so the first integrity check repairs the list and logs it.
    // The repair has to last, which the second check proves by logging nothing.
    data->CheckIntegrity();
    EXPECT_TRUE(w.log.Contains("Fixed save integrity: displayedPopups"));
    // Without clearing, the message of the first check would still be found after the second one.
    w.log.Clear();
    data->CheckIntegrity();
    EXPECT_FALSE(w.log.Contains("Fixed save integrity")) << "fixed once";
    auto withPopups = ProfileData::FromJson({{"displayedPopups", {1}}});
    withPopups->CheckIntegrity();
    EXPECT_FALSE(w.log.Contains("Fixed save integrity"));
}

// The lookups return references to stored records, and comparing addresses shows that a second
// request for the same key yields the same record and not an equal copy.
TEST_F(ProfileDataTest, LookupsCreateRecordsOnce) {
    ProfileData d;
    EXPECT_EQ(d.Credits(), 0);
    auto& run = d.GetRunStats(7);
    EXPECT_EQ(run.id, 7);
    EXPECT_EQ(run.currentWave, 1);
    EXPECT_EQ(run.reachedWave, 1);
    // The wave a player sees is currentWave minus spentWaves, which is 1 - 0 for a new run.
    EXPECT_EQ(run.CurrentWave(), 1);
    EXPECT_EQ(&d.GetRunStats(7), &run);
    d.GetRunStats(8);
    // The list holds shared pointers, so when it grows the pointers may move but the records stay
    // put. Callers can therefore keep a reference while other runs are added.
    EXPECT_EQ(&d.GetRunStats(7), &run) << "a later record does not move the first";
    EXPECT_EQ(d.runs.size(), 2u);
    // The id cache grows in step with runs and in the same order.
    EXPECT_EQ(d.runsIds, (std::vector<int>{7, 8}));
    EXPECT_EQ(d.GetMenuStats("Options").pageIndex, -1);
    EXPECT_EQ(&d.GetMenuStats("Options"), &d.GetMenuStats("Options"));
    EXPECT_EQ(&d.GetTrial(4), &d.GetTrial(4));
    EXPECT_EQ(&d.GetUpgradeData(4), &d.GetUpgradeData(4));
    EXPECT_EQ(d.GetUpgradeData(4).unlocked, false);
    EXPECT_EQ(&d.GetDialogStats("Zuvir"), &d.GetDialogStats("Zuvir"));
    EXPECT_EQ(d.dialogs.size(), 1u);
}

// FromJson alone does not go through the cache rebuild of OnLoadFromFile. A lookup that trusted a
// stale cache would add a second run 7 and bring the list to two entries.
TEST_F(ProfileDataTest, ARecordReadButNotLoadedStillFindsItsRecords) {
    auto copy = ProfileData::FromJson(EveryFieldSet()->ToJson());
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->GetRunStats(7).bestScore, 9000) << "no duplicate run record before OnLoadFromFile";
    EXPECT_EQ(copy->runs.size(), 1u);
}

// Credits and waves are both kept as a difference of two counters. Lowering the visible value
// raises the spent counter and raising it raises the total, so neither counter goes down.
TEST_F(ProfileDataTest, CreditsAndWavesMoveOnlyTheCountersThatGrow) {
    ProfileData d;
    d.creditsTotal = 100;
    d.creditsSpent = 20;
    // The balance is 100 - 20 = 80. Setting 50 means 30 more were spent, so creditsSpent becomes
    // 50.
    d.Credits(50);
    EXPECT_EQ(d.creditsSpent, 50);
    EXPECT_EQ(d.creditsTotal, 100);
    // With 50 spent, a balance of 120 needs a total of 170, while creditsSpent stays at 50.
    d.Credits(120);
    EXPECT_EQ(d.creditsTotal, 170);
    EXPECT_EQ(d.Credits(), 120);

    ProfileData::RunStats run;
    run.currentWave = 5;
    // Going from wave 5 to 3 spends 2 waves. Going up to 6 then needs currentWave 8, because 8 - 2
    // = 6.
    run.CurrentWave(3);
    EXPECT_EQ(run.spentWaves, 2);
    run.CurrentWave(6);
    EXPECT_EQ(run.currentWave, 8);
    EXPECT_EQ(run.CurrentWave(), 6);
}

TEST_F(ProfileDataTest, StartOverBringsTheRunBackToWaveOne) {
    struct Case {
        const char* name;
        int currentWave, spentWaves;
        int expectedCurrent, expectedSpent;
    };
    // The three cases take different branches. At 6 - 2 = 4 the spent count rises to 5, at 1 - 0
    // nothing changes, and at 3 - 3 = 0 currentWave rises to 4, so that each ends with a
    // difference of 1.
    constexpr Case kCases[] = {{"at wave 4", 6, 2, 6, 5}, {"at wave 1", 1, 0, 1, 0}, {"below wave 1", 3, 3, 4, 3}};
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        ProfileData::RunStats run;
        run.currentWave = c.currentWave;
        run.spentWaves = c.spentWaves;
        run.scores = {1, 2};
        run.score = 10;
        run.kills = 3;
        run.time = 5;
        run.tries = 7;
        run.newHighScore = true;
        run.shouldPlayZurazCutscene = true;
        run.zurazCutsceneToPlay = "x";
        run.bestScore = 99;
        run.StartOver();
        EXPECT_EQ(run.CurrentWave(), 1);
        EXPECT_EQ(run.currentWave, c.expectedCurrent);
        EXPECT_EQ(run.spentWaves, c.expectedSpent);
        EXPECT_TRUE(run.scores.empty());
        EXPECT_EQ(run.score + run.kills, 0);
        EXPECT_EQ(run.time, 0);
        // The new attempt already counts as a try, so the counter restarts at 1 and not at 0.
        EXPECT_EQ(run.tries, 1);
        EXPECT_FALSE(run.newHighScore || run.shouldPlayZurazCutscene);
        EXPECT_EQ(run.zurazCutsceneToPlay, "");
        EXPECT_EQ(run.bestScore, 99) << "totals stay";
    }
}

TEST_F(ProfileDataTest, LoadingRebuildsCachesCountsBuildNumberAndTheCreditFloor) {
    // The record was stored with build number 41. Loading has to replace that with the number of
    // the running build.
    morvex::ProfileEnvironment::buildNumber = 57;
    auto* params = w.world.CreateObject("Parameters")->AddComponent<morvex::GameParameters>();
    // The floor is not passed to OnLoadFromFile; placing the component in the world is enough for
    // it to apply.
    params->minCredits = 10;
    auto d = ProfileData::FromJson(EveryFieldSet()->ToJson());
    // The balance is 5 - 0, below the floor of 10, so loading lifts creditsTotal to 10.
    d->creditsTotal = 5;
    d->creditsSpent = 0;
    // A locked record at its starting level. It must show up in the id cache without raising the
    // unlocked or improved counts.
    auto second = std::make_shared<ProfileData::UpgradeData>();
    second->id = 1002;
    d->upgrades.push_back(second);
    d->OnLoadFromFile();
    EXPECT_EQ(d->creditsTotal, 10);
    EXPECT_EQ(d->buildNumber, 57);
    EXPECT_EQ(d->unlockedUpgradesCount, 1);
    // Counts improved items and not levels: item 1001 is at level 2 and still adds one.
    EXPECT_EQ(d->improvedUpgradesCount, 1);
    EXPECT_EQ(d->upgradesIds, (std::vector<int>{1001, 1002}));
    EXPECT_EQ(d->runsIds, (std::vector<int>{7}));
    EXPECT_EQ(d->trialsIds, (std::vector<int>{31}));
    EXPECT_EQ(d->menusNames, (std::vector<std::string>{"Upgrades"}));
}

TEST_F(ProfileDataTest, ItemsLockUnlockAndLevel) {
    ProfileData d;
    auto item = Item(5, 40);
    int unlocked = 0;
    d.onUpgradeUnlocked.Add(nullptr, "count", [&](const GroupUpgrade*) { ++unlocked; });
    EXPECT_TRUE(d.IsUpgradeLocked(item.get()));
    EXPECT_EQ(d.upgrades.size(), 1u) << "asking adds a locked record";
    d.UnlockUpgrade(item.get());
    // Unlocking again must neither raise the event nor count the item twice.
    d.UnlockUpgrade(item.get());
    EXPECT_EQ(unlocked, 1);
    EXPECT_EQ(d.unlockedUpgradesCount, 1);
    EXPECT_FALSE(d.IsUpgradeLocked(item.get()));
    d.SetUpgradeLock(item.get(), true);
    EXPECT_TRUE(d.IsUpgradeLocked(item.get()));
    EXPECT_EQ(d.unlockedUpgradesCount, 0);

    // An item that is not unlockable reads as open without having been unlocked, whereas a null
    // item reads as locked.
    auto free = Item(6, 0, /*unlockable=*/false);
    EXPECT_FALSE(d.IsUpgradeLocked(free.get()));
    EXPECT_TRUE(d.IsUpgradeLocked(nullptr));

    auto* params = w.world.CreateObject("Parameters")->AddComponent<morvex::GameParameters>();
    // From here on the override wins over stored locks: the item was locked again above, yet it
    // now reads as open.
    params->unlockAll = true;
    EXPECT_FALSE(d.IsUpgradeLocked(item.get()));

    // With one improvement, level 0 is already the highest, so incrementing is capped there.
    // Listeners still hear about it, with the unchanged level.
    auto single = Improvable(7, {10});
    std::vector<int> levels;
    d.onUpgradeImproved.Add(nullptr, "levels", [&](const GroupUpgrade*, int level) { levels.push_back(level); });
    d.IncrementUpgradeLevel(single.get());
    EXPECT_EQ(d.GetUpgradeLevel(single.get()), 0);
    EXPECT_EQ(levels, (std::vector<int>{0})) << "fires even when the level stays";
    auto three = Improvable(8, {10, 20, 30});
    d.IncrementUpgradeLevel(three.get());
    d.IncrementUpgradeLevel(three.get());
    // The levels go 0, 1, 2, and this third call stays at 2, the last index of three improvements.
    d.IncrementUpgradeLevel(three.get());
    EXPECT_EQ(d.GetUpgradeLevel(three.get()), 2);
    // The item raised several times counts once, and the single-level item, still at level 0, does
    // not count.
    EXPECT_EQ(d.improvedUpgradesCount, 1);
    // The ratio is (level + 1) / number of levels: 3/3 at level 2, then 2/3 after the decrement to
    // level 1.
    EXPECT_FLOAT_EQ(d.GetUpgradeLevelProgression(three.get()), 1.0f);
    d.DecrementUpgradeLevel(three.get());
    EXPECT_FLOAT_EQ(d.GetUpgradeLevelProgression(three.get()), 2.0f / 3.0f);
    auto none = Improvable(9, {});
    d.IncrementUpgradeLevel(none.get());
    EXPECT_EQ(d.GetUpgradeLevel(none.get()), 0);
    EXPECT_EQ(d.GetUpgradeLevelProgression(none.get()), 0) << "no levels: no division by zero";
}

// A build slot is identified by its tag and holds an item id. The calls run in one sequence on one
// record, so the final printout reflects the effect of every earlier step, including lookups that
// left slots behind.
TEST_F(ProfileDataTest, BuildSlotsAreTaggedByTypeWhenNoTagIsGiven) {
    ProfileData d;
    auto outfit = std::make_shared<OutfitUpgrade>();
    outfit->id = 300;
    UpgradesList::Add(outfit);
    int updates = 0;
    d.onBuildUpdated.Add(nullptr, "count", [&] { ++updates; });
    d.SetBuildUpgrade(outfit.get(), "");
    EXPECT_EQ(d.GetBuildDataWithTag("OutfitUpgrade").id, 300);
    EXPECT_TRUE(d.HasBuildUpgrade(outfit.get(), ""));
    EXPECT_FALSE(d.HasBuildUpgradeWithAnotherTag(outfit.get(), "OutfitUpgrade"));
    // The outfit sits in the slot tagged with its type name, which is a different tag when seen
    // from "Spell".
    EXPECT_TRUE(d.HasBuildUpgradeWithAnotherTag(outfit.get(), "Spell"));
    EXPECT_EQ(d.GetBuildUpgradeWithTag("OutfitUpgrade"), outfit.get());
    EXPECT_EQ(d.GetBuildUpgradeWithTag("Spell"), nullptr);
    // The overload that takes an id. The same item may occupy two slots at once, as the printout
    // at the end confirms for its first stage of removal.
    d.SetBuildUpgrade(300, "Second");
    EXPECT_EQ(d.GetBuildDataWithTag("Second").id, 300);
    // No item with this id is registered, so no slot appears in the printout and no update is
    // raised.
    d.SetBuildUpgrade(12345, "Missing");
    d.RemoveBuildUpgrade(outfit.get(), "");
    EXPECT_FALSE(d.HasBuildUpgrade(outfit.get(), "OutfitUpgrade"));
    // The two successful assignments and the removal each raise one update.
    EXPECT_EQ(updates, 3);
    // Removing an item sets its slot's id to 0 but keeps the slot and its position. The "Spell"
    // slot exists merely because it was asked about before "Second" was assigned.
    EXPECT_EQ(d.PrintBuildUpgrade(), "id: 0\ntag: OutfitUpgrade\n\nid: 0\ntag: Spell\n\nid: 300\ntag: Second\n\n");
}

// The estimate adds up the prices of items that the record knows and that are open, then returns
// the larger of that sum and creditsSpent.
TEST_F(ProfileDataTest, CreditsSpentCountEveryBoughtLevel) {
    ProfileData d;
    auto bought = Item(1, 25.9f);
    auto free = Item(2, 50, /*unlockable=*/false);
    auto notForSale = Item(3, 70);
    // Although it is unlocked below, its price of 70 must not enter the sum, since it cannot be
    // bought.
    notForSale->canBeBought = false;
    auto locked = Item(4, 80);
    auto levels = Improvable(5, {10.5f, 20.5f, 30.5f});
    d.UnlockUpgrade(bought.get());
    // The record is merely created and never unlocked. Its 50 still counts, because an item that
    // is not unlockable is not locked.
    d.GetUpgradeData(2);
    d.UnlockUpgrade(notForSale.get());
    d.GetUpgradeData(4);
    d.UnlockUpgrade(levels.get());
    // Level 1 means that levels 0 and 1 were paid for, while the 30.5 of level 2 is left out.
    d.GetUpgradeData(5).level = 1;
    d.GetUpgradeData(999).unlocked = true;  // no such item
    d.creditsSpent = 10;
    // Each price loses its fraction before it is added: 25.9 gives 25, and 10.5 + 20.5 gives 10 +
    // 20, not 31.
    EXPECT_EQ(d.CalculateCreditsSpent(), 25 + 50 + 10 + 20);
    EXPECT_TRUE(w.log.Contains("Total evaluated spent: 105 (creditsSpent: 10)"));
    // A recorded amount above the evaluated 105 is returned unchanged.
    d.creditsSpent = 500;
    EXPECT_EQ(d.CalculateCreditsSpent(), 500);
}

TEST_F(ProfileDataTest, ProgressionIsTheMeanCompletionOfCountedPages) {
    ProfileData d;
    // With no pages registered the mean has nothing to divide by, and the result is 0.
    EXPECT_EQ(d.GetCurrentProgression(), 0);
    auto page = std::make_shared<morvex::UpgradesRepertory>();
    page->upgrades = {Item(1, 1), Item(2, 1), Item(3, 1), Item(4, 1)};
    auto other = std::make_shared<morvex::UpgradesRepertory>();
    other->upgrades = {Item(5, 1), Item(6, 1)};
    auto ignored = std::make_shared<morvex::UpgradesRepertory>();
    ignored->upgrades = {Item(7, 1)};
    // This page has nothing unlocked. If it counted, the mean would fall from 37.5 to 25.
    ignored->countInProgression = false;
    UpgradesList::AddRepertory(page);
    UpgradesList::AddRepertory(other);
    UpgradesList::AddRepertory(ignored);
    d.UnlockUpgrade(UpgradesList::GetUpgrade(1));
    d.UnlockUpgrade(UpgradesList::GetUpgrade(5));
    // The mean is taken over pages, not items: one of four gives 25 % and one of two gives 50 %,
    // so 37.5 %. Pooling the six items would give about 33.3 %.
    EXPECT_FLOAT_EQ(d.GetCurrentProgression(), (25.0f + 50.0f) / 2);
}

// Properties are reached by name through a variant. Set reports by its result whether the name
// exists and the value's type fits, and a refused write leaves the field as it was.
TEST_F(ProfileDataTest, TheIndexerReadsAndWritesPropertiesByName) {
    ProfileData d;
    EXPECT_EQ(d.Get("sessions"), ProfileData::Value(0));
    EXPECT_TRUE(d.Set("sessions", 4));
    EXPECT_EQ(d.sessions, 4);
    // The flag's state is logged although sessions was the property that was set.
    EXPECT_TRUE(w.log.Contains("menuIsUnlocked = False"));
    EXPECT_TRUE(d.Set("menuIsUnlocked", true));
    EXPECT_TRUE(w.log.Contains("menuIsUnlocked = True"));
    EXPECT_TRUE(d.Set("lifeTime", 2));  // a whole number fits a float
    EXPECT_EQ(d.lifeTime, 2.0f);
    EXPECT_TRUE(d.Set("lastSaveDate", int64_t(20261227000000)));
    EXPECT_EQ(d.Get("lastSaveDate"), ProfileData::Value(int64_t(20261227000000)));
    d.creditsTotal = 100;
    // "Credits" is computed, not stored, so writing it goes through the balance rule: from a total
    // of 100, a balance of 40 needs 60 spent.
    EXPECT_TRUE(d.Set("Credits", 40));
    EXPECT_EQ(d.creditsSpent, 60);
    EXPECT_EQ(d.Get("Credits"), ProfileData::Value(40));
    EXPECT_EQ(d.Get("MenuIsUnlocked"), ProfileData::Value(true));

    EXPECT_FALSE(d.Set("sessions", std::string("four")));
    EXPECT_EQ(d.sessions, 4);
    EXPECT_FALSE(d.Set("noSuchField", 1));
    // An unknown name reads as the empty alternative of the variant, which keeps it distinct from
    // a stored 0 or false.
    EXPECT_TRUE(std::holds_alternative<std::monostate>(d.Get("noSuchField")));
    EXPECT_TRUE(w.log.Contains(engine::LogLevel::Warning, "no property \"noSuchField\""));

    // Every scalar the record stores is in the table.
    auto names = ProfileData::PropertyNames();
    // Thirteen stored scalars and the two computed names. A new stored scalar belongs in this list
    // as well.
    for (const char* name : {"buildNumber", "sessions", "lifeTime", "lastZuvirDialog", "lastSaveDate", "firstDate",
                             "lastDateCooldownTwitter", "lastDateCooldownFacebook", "lastRunId", "menuIsUnlocked",
                             "creditsRAW", "creditsTotal", "creditsSpent", "Credits", "MenuIsUnlocked"})
        EXPECT_NE(std::find(names.begin(), names.end(), name), names.end()) << name;
}

// Each call advances the stored index by one, modulo the number of talks, and returns it. Starting
// from 0 with three talks this gives 1, 2, 0; with a single talk it stays at 0.
TEST_F(ProfileDataTest, SmallTalkIndexCyclesThroughTheCharactersTalks) {
    ProfileData d;
    auto* zuvir = w.world.CreateObject("Zuvir")->AddComponent<engine::Component>();
    EXPECT_EQ(d.GetLastDialogIndex(*zuvir, 3), 1);
    EXPECT_EQ(d.GetLastDialogIndex(*zuvir, 3), 2);
    EXPECT_EQ(d.GetLastDialogIndex(*zuvir, 3), 0);
    // The index is kept under the name of the object that carries the component.
    EXPECT_EQ(d.GetDialogStats("Zuvir").lastDialogIndex, 0);
    auto* lonely = w.world.CreateObject("Lonely")->AddComponent<engine::Component>();
    EXPECT_EQ(d.GetLastDialogIndex(*lonely, 1), 0);
}

TEST_F(ProfileDataTest, ToStringNamesSessionsPlayTimeAndTheMenuFlag) {
    ProfileData d;
    d.sessions = 3;
    d.lifeTime = 12.5f;
    // The text is compared exactly, including its uneven spacing around the colons and the
    // capitalised flag.
    EXPECT_EQ(d.ToString(), "Profil : sessions:3 lifeTime :12.5 menuIsUnlocked: False");
}
