/*
 * Runs the player roster against real save files, from the first start of the game to switching
 * slots. Most tests follow one path: Start() logs in and enables the roster, which loads or makes
 * a profile; the test changes the main player's record, saves or quits, and after Restart() a new
 * Start() or the raw file shows what was kept. The roster must be taken anew from Start() after a
 * Restart(). Build numbers, injected write faults and the reset flag are static, so they are set
 * before the step they are meant to affect.
 */
#include <gtest/gtest.h>

#include <regex>

#include "engine/storage/AtomicFile.h"
#include "engine/storage/SaveFileStore.h"
#include "game/core/Preferences.h"
#include "game/core/ProfileEnvironment.h"
#include "game/core/SaveSystem.h"
#include "game/player/Player.h"
#include "game/player/PlayerManager.h"
#include "game/progression/BuildUpgrades.h"
#include "game/progression/UpgradesList.h"
#include "tests/game/core/SaveSystemFixture.h"

using engine::SaveFileStore;
using morvex::PlayerManager;
using morvex::ProfileData;
using morvex::ProfileEnvironment;
using morvex::SaveSystem;

namespace {

// An outfit reduced to its type name, which is the tag the record's build is searched by. It is a
// different type from morvex::OutfitUpgrade, which a later test names in full.
struct OutfitUpgrade : morvex::GroupUpgrade {
    std::string TypeName() const override { return "OutfitUpgrade"; }
};

class PlayerManagerTest : public save_test::SaveGameTest {
protected:
    // One start of the game: the last save user logged in, the roster enabled.
    PlayerManager* Start() {
        // The login comes first because enabling the roster already loads the profile, and that
        // needs a save user.
        SaveSystem::Login(SaveSystem::GetLastLoggedInUserId(), false);
        return AddRoster();
    }
    // The reference points into the record the player holds at this moment. Loading a profile can
    // put another record there, so call this again after a load, and not while `data` is null.
    ProfileData& Record(PlayerManager* roster) { return *roster->mainPlayer->data; }
    // Writes a stored record for profile 1 of the empty save user.
    void StoreRecord(const nlohmann::json& data) {
        // The list names profile 1 as the last one played, so the next Start() loads p1 instead of
        // making a new profile.
        auto list = SaveFileStore::Open("Profiles");
        list.Save("Profiles", std::vector<int>{1});
        list.Save("LastProfile", 1);
        // Waiting makes sure the file is on disk before a test reads or damages it. A failed
        // ASSERT here leaves only this helper; the calling test goes on.
        ASSERT_TRUE(list.Flush().Wait());
        auto p1 = SaveFileStore::Open("p1");
        p1.SaveRecord("Data", data);
        ASSERT_TRUE(p1.Flush().Wait());
    }
};

}  // namespace

TEST_F(PlayerManagerTest, TheFirstRunMakesProfileOneAndSavesIt) {
    auto* roster = Start();
    EXPECT_TRUE(Log().Contains("--- SAVE IS LOADING ---"));
    EXPECT_TRUE(Log().Contains("id : 1"));
    EXPECT_EQ(roster->mainPlayer->id, 1);
    EXPECT_EQ(Record(roster).sessions, 1);
    EXPECT_EQ(roster->mainPlayer->ListenedData(), roster->mainPlayer->data);
    // Fixes the clock so that the stamp can be compared digit by digit. The number is far beyond
    // 32 bits, and the second start checks that it comes back from the file whole.
    ProfileEnvironment::localNowOverride = 20261227153005;
    Record(roster).lifeTime = 33;
    roster->SaveProfile();
    EXPECT_TRUE(Log().Contains("--- START SAVING ---"));
    EXPECT_EQ(Record(roster).lastSaveDate, 20261227153005);

    Restart();
    roster = Start();
    EXPECT_EQ(Record(roster).sessions, 2);
    EXPECT_EQ(Record(roster).lifeTime, 33);
    EXPECT_EQ(Record(roster).lastSaveDate, 20261227153005);
}

// The first profile of a build that reads no save older than build 10: the
// next start takes it back, never for an old build's.
TEST_F(PlayerManagerTest, AFreshProfileIsOfTheRunningBuild) {
    auto startAtBuild12 = [this] {
        // Both numbers are set before Start(), because a stored record is measured against
        // minBuildNumber while the roster is being enabled.
        ProfileEnvironment::buildNumber = 12;
        ProfileEnvironment::minBuildNumber = 10;
        return Start();
    };
    auto* roster = startAtBuild12();
    // The stamp must be there from the start: 12 is not below the minimum of 10, while a fresh
    // record left at 0 would be refused at the next start.
    EXPECT_EQ(Record(roster).buildNumber, 12);
    roster->SaveProfile();
    Restart();
    roster = startAtBuild12();
    EXPECT_FALSE(Log().Contains(engine::LogLevel::Error, "")) << "nothing kept aside";
    EXPECT_EQ(Record(roster).sessions, 2);
}

TEST_F(PlayerManagerTest, TheSaveDateIsLocalNowAsFourteenDigits) {
    auto* roster = Start();
    roster->SaveProfile();
    std::string date = std::to_string(Record(roster).lastSaveDate);
    // The date is stored as a number, but with the year in front no leading zero is lost. The
    // pattern also bounds the fields: months 01 to 12, days 01 to 31, hours 00 to 23, minutes and
    // seconds 00 to 59.
    EXPECT_TRUE(std::regex_match(date, std::regex(R"(20\d\d(0[1-9]|1[0-2])(0[1-9]|[12]\d|3[01])([01]\d|2[0-3])[0-5]\d[0-5]\d)")))
        << date;
}

TEST_F(PlayerManagerTest, StartingAgainAndAgainMakesNoFurtherProfile) {
    for (int run = 1; run <= 4; ++run) {
        SCOPED_TRACE(run);
        Restart();
        auto* roster = Start();
        EXPECT_EQ(roster->mainPlayer->id, 1);
        EXPECT_EQ(Record(roster).sessions, run);
        // Stores the raised session count. Without this save the next round would load the old
        // count, and sessions would no longer equal the round.
        roster->SaveProfile();
        EXPECT_EQ(*SaveSystem::profilesIDs, std::vector<int>{1});
    }
    EXPECT_EQ(FilesStartingWith("p"), std::vector<std::string>{"p1.dat"});
    EXPECT_EQ(SaveFileStore::Open("Profiles").Load("Profiles", std::vector<int>{}), std::vector<int>{1});
}

TEST_F(PlayerManagerTest, AProfileWithoutAnIdIsNeverSaved) {
    auto* roster = Start();
    roster->mainPlayer->id = 0;
    Record(roster).lifeTime = 99;
    roster->SaveProfile();
    EXPECT_TRUE(Log().Contains("Player id == 0. No saving."));
    // The file must be missing altogether: neither the start nor the refused save may have written
    // it.
    EXPECT_FALSE(SaveFileStore::Exists("p1"));
}

TEST_F(PlayerManagerTest, ACorruptFileIsKeptAsideAndTheGameStartsFresh) {
    // Goes first for the sake of the profile list, which must name profile 1 for the damaged
    // p1.dat to be loaded at all.
    StoreRecord({{"sessions", 40}, {"lifeTime", 5000.0}});
    WriteBytes(Dir() / "p1.dat", "{\"Data\":{\"type\":\"record\",\"value\":{\"sessions\":4");  // cut short
    auto* roster = Start();
    EXPECT_EQ(Record(roster).sessions, 1);
    EXPECT_EQ(Record(roster).lifeTime, 0);
    EXPECT_TRUE(Log().Contains(engine::LogLevel::Error, "p1.dat cannot be read"));
    auto aside = FilesStartingWith("p1.dat.corrupt-");
    ASSERT_EQ(aside.size(), 1u);
    roster->SaveProfile();
    // Read after the save, so it shows that writing the fresh profile left the copy as it was,
    // byte for byte.
    EXPECT_EQ(ReadBytes(Dir() / aside[0]), "{\"Data\":{\"type\":\"record\",\"value\":{\"sessions\":4");
}

TEST_F(PlayerManagerTest, AnUnreadableRecordIsKeptAsideNotSavedOver) {
    // The file itself is sound here, unlike the cut-off one above; only the type of one value is
    // wrong. The whole record is still refused, not just that value.
    StoreRecord({{"sessions", "forty"}, {"lifeTime", 5000.0}});
    const std::string stored = ReadBytes(Dir() / "p1.dat");
    auto* roster = Start();
    EXPECT_TRUE(Log().Contains(engine::LogLevel::Error, "cannot be read (Data.sessions has the wrong type)"));
    EXPECT_EQ(Record(roster).sessions, 1) << "a fresh profile";
    roster->SaveProfile();
    auto aside = FilesStartingWith("p1.dat.corrupt-");
    ASSERT_EQ(aside.size(), 1u);
    EXPECT_EQ(engine::SaveFile::FromRawBytes(ReadBytes(Dir() / aside[0])).LoadRecord("Data").value()["lifeTime"], 5000.0);
    Restart();
    // The count goes from 1 to 2, so the new p1.dat was accepted; the refused record is no longer
    // in its place.
    EXPECT_EQ(Record(Start()).sessions, 2) << "the fresh profile goes on";
}

TEST_F(PlayerManagerTest, ARecordOfAnOlderBuildIsKeptAsideNotSavedOver) {
    ProfileEnvironment::minBuildNumber = 20;
    StoreRecord({{"buildNumber", 12}, {"sessions", 40}, {"lifeTime", 5000.0}});
    auto* roster = Start();
    EXPECT_TRUE(Log().Contains(engine::LogLevel::Error, " Save data was too recent (THIS SHOULD NOT HAPPEN WITH NEW SAVE SYSTEM)"));
    EXPECT_TRUE(Log().Contains("  => No existing Save, sorry but clearing..."));
    EXPECT_EQ(Record(roster).lifeTime, 0);
    roster->SaveProfile();
    // The name carries the reason: "old" for a readable record whose build, 12, is below the
    // minimum of 20, "corrupt" for one that cannot be read.
    auto aside = FilesStartingWith("p1.dat.old-");
    ASSERT_EQ(aside.size(), 1u);
    auto kept = engine::SaveFile::FromRawBytes(ReadBytes(Dir() / aside[0])).LoadRecord("Data");
    ASSERT_TRUE(kept.has_value());
    EXPECT_EQ((*kept)["sessions"], 40);
    EXPECT_EQ((*kept)["lifeTime"], 5000.0);
}

TEST_F(PlayerManagerTest, WhenTheKeepAsideCopyFailsTheRecordIsNeverSavedOver) {
    struct Case {
        const char* name;
        nlohmann::json record;
        const char* reason;
    };
    const Case kCases[] = {{"an unreadable record", {{"sessions", "forty"}, {"lifeTime", 5000.0}}, "corrupt"},
                           {"a record of an older build", {{"buildNumber", 12}, {"sessions", 40}, {"lifeTime", 5000.0}}, "old"}};
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        Restart();
        // The prefix also matches copies kept aside, so each case begins with no p1 file except
        // the one StoreRecord writes.
        for (auto& f : FilesStartingWith("p1.dat")) std::filesystem::remove(Dir() / f);
        ProfileEnvironment::minBuildNumber = 20;
        StoreRecord(c.record);
        // Taken before the start, as the bytes that must still be on disk at the very end.
        const std::string stored = ReadBytes(Dir() / "p1.dat");
        // The copy is the first write of the start.
        engine::AtomicFile::InjectFault({.writes = 1, .at = engine::AtomicFile::Step::Create});
        auto* roster = Start();
        engine::AtomicFile::ClearFault();
        // Exactly one: the fault was set after StoreRecord, whose own writes would have used it
        // up, and the start tried the copy once.
        EXPECT_EQ(engine::AtomicFile::InjectedFailures(), 1);
        EXPECT_TRUE(Log().Contains(engine::LogLevel::Error, "could not be kept aside; it will not be written over"));
        EXPECT_TRUE(FilesStartingWith(std::string("p1.dat.") + c.reason + "-").empty());
        EXPECT_EQ(Record(roster).lifeTime, 0) << "play goes on with a fresh record";

        Record(roster).lifeTime = 12;
        // The fault is cleared by now, so these writes could succeed. All three ways to save, by
        // SaveProfile, by quitting and by Save itself, must still leave p1.dat alone, and the last
        // one reports false.
        roster->SaveProfile();
        w->world.Quit();
        EXPECT_FALSE(SaveSystem::Save().Wait());
        EXPECT_EQ(ReadBytes(Dir() / "p1.dat"), stored) << "the only copy of the record is still whole";
    }
}

TEST_F(PlayerManagerTest, ARecordOfTheRunningBuildIsTakenAndStamped) {
    ProfileEnvironment::minBuildNumber = 20;
    ProfileEnvironment::buildNumber = 25;
    // Build 20 equals the minimum and is accepted, so the limit itself still counts as readable.
    // Loading then raises the sessions from 40 to 41 and replaces the build by the running one,
    // 25.
    StoreRecord({{"buildNumber", 20}, {"sessions", 40}});
    auto* roster = Start();
    EXPECT_EQ(Record(roster).sessions, 41);
    EXPECT_EQ(Record(roster).buildNumber, 25);
}

TEST_F(PlayerManagerTest, AFailedSaveLeavesTheLastGoodSave) {
    auto* roster = Start();
    Record(roster).lifeTime = 10;
    roster->SaveProfile();
    Record(roster).lifeTime = 20;
    // The second save breaks off after 25 bytes. The file of the first save, with a lifeTime of
    // 10, has to survive whole, which is why no copy is kept aside at the next start.
    engine::AtomicFile::InjectFault({.failAfterBytes = 25});
    roster->SaveProfile();
    engine::AtomicFile::ClearFault();
    Restart();
    roster = Start();
    EXPECT_EQ(Record(roster).lifeTime, 10);
    EXPECT_TRUE(FilesStartingWith("p1.dat.corrupt-").empty());
}

TEST_F(PlayerManagerTest, QuittingSavesUnlessAResetIsUnderWay) {
    auto* roster = Start();
    Record(roster).lifeTime = 12;
    // There is no SaveProfile before this, so the 12 found after the restart can only have been
    // written by quitting.
    w->world.Quit();
    Restart();
    roster = Start();
    EXPECT_EQ(Record(roster).lifeTime, 12);
    Record(roster).lifeTime = 50;
    // With the flag up, quitting must not write, so the 50 is lost and the last start finds the 12
    // again.
    morvex::Preferences::isResetting = true;
    w->world.Quit();
    Restart();
    EXPECT_EQ(Record(Start()).lifeTime, 12);
}

TEST_F(PlayerManagerTest, QuittingWaitsForTheQueuedWrites) {
    auto* roster = Start();
    for (int round = 1; round <= 5; ++round) {
        SCOPED_TRACE(round);
        Record(roster).lifeTime = static_cast<float>(round);
        roster->SaveProfile();  // queued, as at a wave's end
    }
    Record(roster).lifeTime = 99;
    // Up to five saves may still be queued at this point. Quitting has to let them finish and
    // write its own record last; otherwise the file would hold a lifeTime from 1 to 5, not 99.
    w->world.Quit();
    // Straight from the disk, with no store in between to wait.
    auto stored = engine::SaveFile::FromRawBytes(ReadBytes(Dir() / "p1.dat")).LoadRecord("Data");
    ASSERT_TRUE(stored.has_value());
    EXPECT_EQ((*stored)["lifeTime"], 99.0);
}

// An item is unlocked as the main player's profile says; one that is not
// unlockable always is; without a main profile none is.
TEST_F(PlayerManagerTest, AnItemIsUnlockedAsTheMainProfileSays) {
    morvex::GroupUpgrade hubCharacter;
    hubCharacter.id = 480001;
    morvex::GroupUpgrade always;
    always.id = 480002;
    always.unlockable = false;
    EXPECT_FALSE(hubCharacter.IsUnlocked()) << "no roster, no profile";
    auto* roster = Start();
    EXPECT_FALSE(hubCharacter.IsUnlocked());
    EXPECT_TRUE(always.IsUnlocked());
    Record(roster).UnlockUpgrade(&hubCharacter);
    EXPECT_TRUE(hubCharacter.IsUnlocked());
    // The roster and its player are still there, so this reaches "not unlocked" by another way
    // than the check before Start().
    roster->mainPlayer->data = nullptr;
    EXPECT_FALSE(hubCharacter.IsUnlocked());
}

TEST_F(PlayerManagerTest, AnEmptyBuildGetsTheDefaultItemsAndTheBaseOutfit) {
    auto outfit = std::make_shared<OutfitUpgrade>();
    outfit->id = 77;
    auto spell = std::make_shared<morvex::GroupUpgrade>();
    spell->id = 78;
    morvex::UpgradesList::Add(outfit);
    morvex::UpgradesList::Add(spell);
    auto* roster = Start();
    roster->baseOutfit = outfit;
    roster->defaultUpgrades = {spell};
    // The defaults are given only to an empty build, so whatever the start put there is removed
    // before the call.
    Record(roster).buildUpgrades.clear();
    roster->CheckDefaultUpgrades(roster->mainPlayer.Get());
    EXPECT_FALSE(Record(roster).IsUpgradeLocked(spell.get()));
    EXPECT_EQ(Record(roster).GetBuildDataWithTag("OutfitUpgrade").id, 77);
    // The outfit from the first call now fills the build, so the second call must do nothing. A
    // spell that stays locked shows it, as giving the defaults again would unlock it.
    Record(roster).LockUpgrade(spell.get());
    roster->CheckDefaultUpgrades(roster->mainPlayer.Get());
    EXPECT_TRUE(Record(roster).IsUpgradeLocked(spell.get())) << "a build that is not empty keeps its items";
}

TEST_F(PlayerManagerTest, ProfileValuesGoToTheCurrentProfileFile) {
    auto* roster = Start();
    roster->SaveProfileValue("GameCondition17", 0.5f);
    EXPECT_EQ(roster->LoadProfileValue("GameCondition17", 0.0f), 0.5f);
    EXPECT_EQ(roster->LoadProfileValue("GameCondition18", 0.25f), 0.25f);
    roster->SaveAll();
    Restart();
    // The fallback is 0 here, so the 0.5 can only come from the file that SaveAll wrote.
    EXPECT_EQ(Start()->LoadProfileValue("GameCondition17", 0.0f), 0.5f);
}

TEST_F(PlayerManagerTest, TheLoadEventCarriesThePlayer) {
    auto* roster = Start();
    morvex::Player* loaded = nullptr;
    int saved = 0;
    // The listeners are added after Start(), so its own load is not seen and `loaded` can be set
    // only by the explicit call below.
    roster->onLoadEvent.Add(nullptr, "t", [&](morvex::Player* p) { loaded = p; });
    roster->onSaveEvent.Add(nullptr, "t", [&](morvex::Player*) { ++saved; });
    roster->SaveProfile();
    EXPECT_EQ(saved, 1);
    // Passing false loads the profile without opening a session. The saved count was 1 and must
    // still be 1 afterwards.
    roster->LoadProfile(1, false);
    EXPECT_EQ(loaded, roster->mainPlayer.Get());
    EXPECT_EQ(Record(roster).sessions, 1) << "no new session";
}

// No save slot at all: enabling the roster makes profile 1 with a default
// record, unlocks the default items, equips the base outfit and counts one
// session; a running build that refuses build 0 gives the same outcome
// through a new empty record.
TEST_F(PlayerManagerTest, TheFirstRunUnlocksTheDefaultsAndEquipsTheBaseOutfit) {
    for (int minBuild : {0, 5}) {
        SCOPED_TRACE(minBuild);
        Restart();
        for (auto& f : FilesStartingWith("p")) std::filesystem::remove(Dir() / f);
        ProfileEnvironment::minBuildNumber = minBuild;
        ProfileEnvironment::buildNumber = minBuild;
        auto outfit = std::make_shared<morvex::OutfitUpgrade>();
        outfit->id = 430001;
        auto spell = std::make_shared<morvex::SpellUpgrade>();
        spell->id = 410001;
        morvex::UpgradesList::Add(outfit);
        morvex::UpgradesList::Add(spell);
        SaveSystem::Login(SaveSystem::GetLastLoggedInUserId(), false);
        engine::Object* o = w->world.CreateObject("Players");
        // Start() would enable the roster before the outfit and the default items are set. It is
        // built inactive here, so that the first load, which happens on activation, finds them.
        o->SetActive(false);
        auto* roster = o->AddComponent<PlayerManager>();
        roster->baseOutfit = outfit;
        roster->defaultUpgrades = {spell};
        o->SetActive(true);
        EXPECT_EQ(roster->mainPlayer->id, 1);
        EXPECT_EQ(Record(roster).sessions, 1);
        EXPECT_FALSE(Record(roster).IsUpgradeLocked(spell.get()));
        EXPECT_EQ(Record(roster).GetBuildDataWithTag("OutfitUpgrade").id, 430001);
        // The record answers with the id 430001, while the player's slot must hold the very object
        // registered in UpgradesList above.
        EXPECT_EQ(roster->mainPlayer->currentOutfit, outfit) << "the slots follow the record";
        EXPECT_EQ(Log().Contains(engine::LogLevel::Error, " Save data was too recent"), false) << "a fresh record is of this build";
    }
}

// Profile 1 is played; slot 2 holds a record of an older build. Switching to
// slot 2 must not carry profile 1's record under id 2.
TEST_F(PlayerManagerTest, ARefusedRecordAfterASwitchOfSlotGivesAFreshRecord) {
    ProfileEnvironment::minBuildNumber = 20;
    ProfileEnvironment::buildNumber = 25;
    auto list = SaveFileStore::Open("Profiles");
    list.Save("Profiles", std::vector<int>{1, 2});
    list.Save("LastProfile", 1);
    ASSERT_TRUE(list.Flush().Wait());
    auto p2 = SaveFileStore::Open("p2");
    p2.SaveRecord("Data", nlohmann::json{{"buildNumber", 12}, {"lifeTime", 7.0}});
    ASSERT_TRUE(p2.Flush().Wait());
    auto* roster = Start();
    ASSERT_EQ(roster->mainPlayer->id, 1);
    Record(roster).lifeTime = 50;
    // Slot 1 is saved with its 50 before the switch, so the end of the test can tell the two files
    // apart.
    roster->SaveProfile();

    roster->SetCurrentProfile(2, 1);
    roster->LoadProfile(2, true);
    EXPECT_TRUE(Log().Contains(engine::LogLevel::Error, " Save data was too recent"));
    EXPECT_EQ(roster->mainPlayer->id, 2);
    // If the refusal left the earlier record in memory, this would be 50, and the save below would
    // write it to slot 2.
    EXPECT_EQ(Record(roster).lifeTime, 0) << "not slot 1's record";
    roster->SaveProfile();
    Restart();
    SaveSystem::Login(SaveSystem::GetLastLoggedInUserId(), false);
    // Only the login and the profile list are loaded, with no roster, so nothing changes the two
    // files before they are read.
    SaveSystem::LoadProfiles(false);
    EXPECT_EQ(SaveFileStore::Open("p1").LoadRecord("Data").value()["lifeTime"], 50.0) << "slot 1 kept its own";
    EXPECT_EQ(SaveFileStore::Open("p2").LoadRecord("Data").value()["lifeTime"], 0.0);
}

TEST_F(PlayerManagerTest, SaveProfileFlushesBeforeAndAfterTheSaveEvent) {
    auto* roster = Start();
    Record(roster).lifeTime = 42;
    bool recordOnDiskAtEvent = false;
    roster->onSaveEvent.Add(nullptr, "t", [&](morvex::Player* p) {
        EXPECT_EQ(p, roster->mainPlayer.Get());
        // Reads the file's bytes directly: a store opened here could wait for writes in the queue
        // and so hide a missing flush.
        auto stored = engine::SaveFile::FromRawBytes(ReadBytes(Dir() / "p1.dat")).LoadRecord("Data");
        recordOnDiskAtEvent = stored && (*stored)["lifeTime"] == 42.0;
        // Written after the first flush, so only another flush can bring it to disk by the time
        // SaveProfile returns.
        roster->SaveProfileValue("GameCondition3", 1);  // written by a listener, as the conditions do
    });
    roster->SaveProfile();
    EXPECT_TRUE(recordOnDiskAtEvent) << "the first flush comes before the event";
    EXPECT_EQ(engine::SaveFile::FromRawBytes(ReadBytes(Dir() / "p1.dat")).Load("GameCondition3", 0), 1)
        << "the second flush comes after it";
    EXPECT_TRUE(Log().Contains("SaveProfile"));
}
