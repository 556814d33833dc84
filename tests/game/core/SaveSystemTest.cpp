/*
 * Drives SaveSystem's static state against files in a temporary directory: profile ids, file names
 * per save user, writing of changed files, and the list of save slots. Tests change data through
 * SaveSystem, call Save() and wait on its result where the disk matters, then often use Restart()
 * to drop the statics, so that later reads show what was really stored. The slot tests add a
 * PlayerManager with AddRoster() before creating slots, because the current slot and the main
 * player share one data object.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <set>

#include "engine/storage/AtomicFile.h"
#include "engine/storage/Base64.h"
#include "engine/storage/SaveFileStore.h"
#include "engine/storage/SettingsStore.h"
#include "game/core/Preferences.h"
#include "game/core/SaveSystem.h"
#include "game/player/Player.h"
#include "tests/game/core/SaveSystemFixture.h"

using engine::SaveFileStore;
using engine::SettingsStore;
using morvex::SaveSystem;

namespace {

// Both helpers go through SaveFileStore and not through SaveSystem, so a list can be planted or
// inspected without SaveSystem loading it into profilesIDs.
class SaveSystemTest : public save_test::SaveGameTest {
protected:
    // A stored profile list, as an earlier run would have left it.
    static void StoreList(const std::string& user, std::vector<int> ids, int last) {
        // The name comes from StoreFileName, so the helper finds the same file as SaveSystem: for
        // user "Save:1" it is "Save%3A1-Profiles".
        auto file = SaveFileStore::Open(SaveSystem::StoreFileName("Profiles", user));
        file.Save("Profiles", ids);
        file.Save("LastProfile", last);
        // Waiting puts the list on disk before SaveSystem can look for it. A failed ASSERT leaves
        // only this helper; the calling test runs on.
        ASSERT_TRUE(file.Flush().Wait());
    }
    // The fallback {-1} makes a missing list differ from a stored one, since no test here uses -1
    // as an id.
    static std::vector<int> StoredList(const std::string& user) {
        return SaveFileStore::Open(SaveSystem::StoreFileName("Profiles", user)).Load("Profiles", std::vector<int>{-1});
    }
};

}  // namespace

TEST_F(SaveSystemTest, FirstRunUsesTheEmptySaveUserAndProfileOne) {
    // The last logged-in user is already the current one here, so Login takes the branch that
    // changes nothing and only logs.
    SaveSystem::Login(SaveSystem::GetLastLoggedInUserId(), false);
    EXPECT_TRUE(Log().Contains("Login: Already logged to user: ."));
    EXPECT_FALSE(SaveSystem::isLoggedIn());
    EXPECT_FALSE(SaveSystem::HasProfile());
    // The first call to profile() is what creates profile 1, adds it to the list, makes it current
    // and opens its file; HasProfile() was false until then.
    auto& p = SaveSystem::profile();
    EXPECT_EQ(p.id, 1);
    EXPECT_EQ(p.filename, "p1");
    EXPECT_EQ(SaveSystem::lastProfileId, 1);
    EXPECT_TRUE(SaveSystem::files.contains("p1"));
    EXPECT_TRUE(SaveSystem::HasProfile());
    // This changes the open file in memory; the Save() below writes it. 0.75 has an exact float
    // value, so the plain equality check after the restart holds.
    SaveSystem::file().Save("GameCondition12", 0.75f);
    ASSERT_TRUE(SaveSystem::Save().Wait());
    Restart();
    EXPECT_EQ(StoredList(""), (std::vector<int>{1}));
    EXPECT_EQ(SaveFileStore::Open("Profiles").Load("LastProfile", 0), 1);
    EXPECT_EQ(SaveFileStore::Open("p1").Load("GameCondition12", 0.0f), 0.75f);
}

TEST_F(SaveSystemTest, NewProfileIdsSkipTheTakenOnes) {
    SaveSystem::GetNewProfile(1);
    SaveSystem::GetNewProfile(2);
    Log().Clear();
    // Id 0 asks for a free id. The search counts up from 1 and logs each try: 1 is taken, 2 is
    // taken, 3 is free.
    EXPECT_EQ(SaveSystem::GetNewProfile(0).id, 3);
    for (const char* line : {"GetNewProfile Incremented id is now 1", "GetNewProfile Incremented id is now 2",
                             "GetNewProfile Incremented id is now 3"})
        EXPECT_TRUE(Log().Contains(line)) << line;
    EXPECT_TRUE(Log().Contains("Create new profile, id:3 userId: "));
    EXPECT_TRUE(Log().Contains("Creating new profile with userId ="));
    Log().Clear();
    // A nonzero id is used as given, without a search, so 4 stays a gap in the list.
    EXPECT_EQ(SaveSystem::GetNewProfile(5).id, 5);
    EXPECT_FALSE(Log().Contains("Incremented"));
    EXPECT_EQ(*SaveSystem::profilesIDs, (std::vector<int>{1, 2, 3, 5}));
    EXPECT_EQ(SaveSystem::lastProfileId, 0) << "a new profile is not made current";
}

TEST_F(SaveSystemTest, CountingDoesNotLoadButTheCurrentProfileComesFromTheList) {
    StoreList("", {1}, 1);
    EXPECT_FALSE(SaveSystem::HasProfile());
    // The stored list holds one id, yet the count is 0: counting looks only at what is in memory.
    EXPECT_EQ(SaveSystem::ProfilesCount(), 0);
    // Getting 2 and not 1 proves that making a profile loads the stored list first; otherwise the
    // new profile would reuse id 1.
    EXPECT_EQ(SaveSystem::GetNewProfile(0).id, 2);
    // The stored LastProfile still decides which profile is current, even though profile 2 was
    // made just before.
    EXPECT_EQ(SaveSystem::profile().id, 1);
    SaveSystem::SetCurrentProfile(2);
    EXPECT_EQ(SaveSystem::profile().id, 2);
    EXPECT_EQ(SaveSystem::GetProfile(7).id, 7) << "asking for a missing id makes it";
}

TEST_F(SaveSystemTest, WithNoLastProfileTheFirstListedOneIsCurrent) {
    // LastProfile 0 means that none was chosen. The list is out of numeric order on purpose: 4
    // wins because it is first, not because it is lowest.
    StoreList("", {4, 2}, 0);
    EXPECT_EQ(SaveSystem::profile().id, 4);
    EXPECT_EQ(SaveSystem::lastProfileId, 4);
}

TEST_F(SaveSystemTest, LoginKeepsOrForgetsTheOpenFiles) {
    SaveSystem::profile();
    SaveSystem::Login("");
    EXPECT_TRUE(SaveSystem::files.contains("p1")) << "same user: nothing changes";
    // A different user clears the open files, the list and the last profile id together. If one of
    // them stayed, the old user's data could be written under the new user's names.
    SaveSystem::Login("Save:111111");
    EXPECT_TRUE(Log().Contains("Login: Logged in, Save user id set to: Save:111111"));
    EXPECT_TRUE(SaveSystem::files.empty());
    EXPECT_FALSE(SaveSystem::profilesIDs.has_value());
    EXPECT_EQ(SaveSystem::lastProfileId, 0);
    EXPECT_EQ(SaveSystem::GetLastLoggedInUserId(), "Save:111111");
    Restart();
    EXPECT_EQ(SaveSystem::GetLastLoggedInUserId(), "Save:111111") << "stored and flushed at once";
}

TEST_F(SaveSystemTest, SaveNeverWritesAListItDidNotLoad) {
    StoreList("", {1, 2}, 2);
    // The list is not loaded yet, so Save() has to leave the file alone; writing the unset list
    // would wipe {1, 2}.
    SaveSystem::Save();
    // For a user without any stored files the same rule means that Save() creates no Profiles
    // file.
    SaveSystem::Login("Save:222222");
    SaveSystem::Save();
    Restart();
    EXPECT_EQ(StoredList(""), (std::vector<int>{1, 2}));
    EXPECT_FALSE(SaveFileStore::Exists(SaveSystem::StoreFileName("Profiles", "Save:222222")));
}

TEST_F(SaveSystemTest, EachSaveUserHasItsOwnFiles) {
    SaveSystem::file().Save("GameCondition1", 1.0f);
    SaveSystem::Save();
    SaveSystem::Login("Save:123456");
    // Both users call their profile file p1; only the user part of the stored name keeps the two
    // apart.
    EXPECT_EQ(SaveSystem::file().Load("GameCondition1", 0.0f), 0.0f) << "not the empty user's p1";
    SaveSystem::file().Save("GameCondition1", 2.0f);
    SaveSystem::Save();
    EXPECT_TRUE(SaveFileStore::Exists("Save%3A123456-p1"));
    EXPECT_TRUE(SaveFileStore::Exists("Save%3A123456-Profiles"));
    // The login dropped the open files, so the 1.0 below is loaded again from this user's own p1.
    SaveSystem::Login("");
    EXPECT_EQ(SaveSystem::file().Load("GameCondition1", 0.0f), 1.0f);
    struct Case {
        const char* user;
        const char* name;
    };
    // The user comes first, then '-', then the file name. Characters such as ':', '.', '/' and '_'
    // become percent codes, so "../x" turns into the flat name "%2E%2E%2Fx-p1" with no path
    // separator in it.
    constexpr Case kCases[] = {{"", "p1"}, {"Save:1", "Save%3A1-p1"}, {"../x", "%2E%2E%2Fx-p1"}, {"a_b", "a%5Fb-p1"}};
    for (const Case& c : kCases) EXPECT_EQ(SaveSystem::StoreFileName("p1", c.user), c.name) << c.user;
}

TEST_F(SaveSystemTest, AFileThatFailsToSaveIsReportedAndTheOthersStillWritten) {
    SaveSystem::GetNewProfile(1);
    SaveSystem::GetNewProfile(2);
    SaveSystem::GetFile("p1", "").Save("k", 1);
    SaveSystem::GetFile("p2", "").Save("k", 2);
    // This good save gives both files a previous version (1 and 2) to fall back on when the next
    // save fails.
    ASSERT_TRUE(SaveSystem::Save().Wait());
    SaveSystem::GetFile("p1", "").Save("k", 10);
    SaveSystem::GetFile("p2", "").Save("k", 20);
    // One write breaks off after 3 bytes and the next goes through. Which of the two files is hit
    // is not fixed, so the check at the end accepts both outcomes.
    engine::AtomicFile::InjectFault({.failAfterBytes = 3, .writes = 1});
    // The result covers the whole save: it is false as soon as one file failed, even if the other
    // was written.
    EXPECT_FALSE(SaveSystem::Save().Wait());
    EXPECT_TRUE(Log().Contains(engine::LogLevel::Error, "failed (injected fault after 3 bytes); the previous file is kept"))
        << "the writer thread reports the failed file";
    Restart();
    int p1 = SaveFileStore::Open("p1").Load("k", 0), p2 = SaveFileStore::Open("p2").Load("k", 0);
    EXPECT_TRUE((p1 == 1 && p2 == 20) || (p1 == 10 && p2 == 2)) << "one failed whole, the other went through";
}

// Goes through the steps of an atomic write. At each one a save fails, the old bytes are compared,
// and a second save without the fault must store the same changes.
TEST_F(SaveSystemTest, AFaultAtAnyStepOfASaveKeepsEveryPreviousFileByteForByte) {
    using Step = engine::AtomicFile::Step;
    // Each round changes all three files: "k" in p1, LastProfile in Profiles and "k" in the
    // settings. A file without changes would pass the comparison without being tested.
    const std::filesystem::path kFiles[] = {SaveFileStore::PathOf("p1"), SaveFileStore::PathOf("Profiles"),
                                            Dir() / SettingsStore::FileName};
    int value = 1;
    SaveSystem::file().Save("k", value);
    SettingsStore::SetInt("k", value);
    ASSERT_TRUE(SaveSystem::Save().Wait());
    // Even a fault at SyncFolder, which is listed after Rename, must leave the old bytes under the
    // file's name.
    for (Step step : {Step::Create, Step::Write, Step::Sync, Step::Close, Step::Rename, Step::SyncFolder}) {
        SCOPED_TRACE(engine::AtomicFile::StepName(step));
        std::vector<std::string> before;
        for (auto& f : kFiles) before.push_back(ReadBytes(f));
        ++value;
        SaveSystem::file().Save("k", value);
        SaveSystem::lastProfileId = value;  // the profile list changes too
        SettingsStore::SetInt("k", value);
        engine::AtomicFile::InjectFault({.at = step});
        EXPECT_FALSE(SaveSystem::Save().Wait());
        // The fault has to go before the second save below, which must succeed.
        engine::AtomicFile::ClearFault();
        for (size_t i = 0; i < std::size(kFiles); ++i) EXPECT_EQ(ReadBytes(kFiles[i]), before[i]) << kFiles[i].filename();
        // The prefix "" matches each name in the directory, so 3 means p1, Profiles and the
        // settings file and nothing else.
        EXPECT_EQ(FilesStartingWith("").size(), 3u) << "no temporary file is left";
        // Nothing is set again before this call, so it can store the new values only if the failed
        // save left the files marked as changed.
        ASSERT_TRUE(SaveSystem::Save().Wait()) << "the changes are kept for the next save";
        EXPECT_EQ(SaveFileStore::Open("p1").Load("k", 0), value);
        EXPECT_EQ(SaveFileStore::Open("Profiles").Load("LastProfile", 0), value);
        EXPECT_NE(ReadBytes(kFiles[2]), before[2]);
    }
    Restart();
    // value started at 1 and grew once in each of the six rounds, so the settings read after the
    // restart must give 7.
    EXPECT_EQ(SettingsStore::GetInt("k"), value);
}

TEST_F(SaveSystemTest, RawDataIsBase64OfTheFile) {
    auto empty = SaveSystem::LoadFileFromRawData("");
    EXPECT_EQ(empty.Count(), 0u);
    EXPECT_EQ(empty.Load("Data", 5), 5);
    EXPECT_EQ(SaveSystem::LoadFileFromRawData("e30=").Count(), 0u);
    // Text that can't be decoded gives an empty file and a warning, so callers get their fallback
    // values and no error to handle.
    EXPECT_EQ(SaveSystem::LoadFileFromRawData("not base64!").Count(), 0u);
    EXPECT_TRUE(Log().Contains(engine::LogLevel::Warning, "not Base64"));
    SaveSystem::file().Save("LastWave", 4);
    // Full round trip: the file's raw bytes become text, and the text loads as a file that holds
    // the same LastWave.
    std::string raw = SaveSystem::file().RawBytes();
    std::string text = SaveSystem::ByteArrayToString(std::vector<uint8_t>(raw.begin(), raw.end()));
    EXPECT_EQ(SaveSystem::LoadFileFromRawData(text).Load("LastWave", 0), 4);
    auto bytes = SaveSystem::StringToByteArray(text);
    EXPECT_EQ(std::string(bytes.begin(), bytes.end()), raw);
    // '*' is not in the Base64 alphabet; the result is an empty array.
    EXPECT_TRUE(SaveSystem::StringToByteArray("*").empty());
}

TEST_F(SaveSystemTest, CleanupFilenameForStoredSettings) {
    struct Case {
        const char* in;
        const char* out;
    };
    // Letters become lower case, a space becomes ',', and both kinds of slash become '-'. Outer
    // spaces are not trimmed, which gives the two leading commas, while the outer tab and newline
    // vanish.
    constexpr Case kCases[] = {
        {"  My\\Save Files/A ", ",,my-save,files-a,"}, {"\\a\\", "-a-"}, {"\tX\n", "x"}, {"", ""}};
    for (const Case& c : kCases) EXPECT_EQ(SaveSystem::CleanupFilenameForStoredSettings(c.in), c.out) << c.in;
}

// ---------------------------------------------------------------------------
// save slots

TEST_F(SaveSystemTest, TwoNewSlotsAreListedInCreationOrder) {
    auto* roster = AddRoster();
    SaveSystem::CreateNewProfiles();
    // The id is copied because the next CreateNewProfiles() replaces CurrentLoadedProfil.
    const std::string first = SaveSystem::CurrentLoadedProfil.userID;
    SaveSystem::CreateNewProfiles();
    const std::string second = SaveSystem::CurrentLoadedProfil.userID;
    EXPECT_NE(first, second);
    EXPECT_EQ(first.rfind("Save:", 0), 0u);
    // "Save:" takes 5 characters, which leaves 6 for the slot's own part.
    EXPECT_EQ(first.size(), 11u);
    // The slot list is one settings string with the ids joined by '/', oldest first.
    EXPECT_EQ(SettingsStore::GetString("PROFIL_LOCAL_LIST_KEY"), first + "/" + second);
    EXPECT_EQ(SettingsStore::GetString("LastLoadUserID"), second);
    EXPECT_EQ(SaveSystem::LastLoadedProfil, SaveSystem::CurrentLoadedProfil);
    ASSERT_EQ(SaveSystem::profileInfoList.size(), 2u);
    // Same object, not equal contents: a change to the main player's data shows in the list entry
    // without a copy step.
    EXPECT_EQ(SaveSystem::profileInfoList[1].profileData, roster->mainPlayer->data) << "shared with the main player";
    EXPECT_EQ(SaveSystem::profileInfoList[1].profileKey, "p1");
    EXPECT_TRUE(SaveFileStore::Exists(SaveSystem::StoreFileName("p1", second))) << "the new slot was saved";
    SaveSystem::DisplayDebugProfilListInfo();
    EXPECT_TRUE(Log().Contains("DisplayDebugProfilListInfo\nProfileInfo - userID: " + first + " profileData:Profil : sessions:1"));
}

TEST_F(SaveSystemTest, FreshInstallsMakeDifferentSlots) {
    std::set<std::string> ids;
    for (int install = 0; install < 4; ++install) {
        engine::test::TempDir fresh;
        // Restart() points MORVEX_DATA_DIR back at the fixture's directory, so the setenv for the
        // fresh one has to come after it.
        Restart();  // the game's random source back at its seed, as in every new install
        setenv("MORVEX_DATA_DIR", fresh.Path().c_str(), 1);
        AddRoster();
        SaveSystem::CreateNewProfiles();
        ids.insert(SaveSystem::CurrentLoadedProfil.userID);
        // Ends the run before the fresh directory goes out of scope, so no world is left working
        // on a deleted folder.
        Restart();
    }
    // The set keeps equal ids once. Only four equal ids fail the test; a chance match between two
    // installs does not.
    EXPECT_GT(ids.size(), 1u) << "four installs, one slot id: " << *ids.begin();
}

TEST_F(SaveSystemTest, SlotsSurviveARestartAndCanBeChosen) {
    auto* roster = AddRoster();
    SaveSystem::CreateNewProfiles();
    const std::string first = SaveSystem::CurrentLoadedProfil.userID;
    // 111 and 222 mark the two slots, so each later read shows whose record was loaded.
    roster->mainPlayer->data->lifeTime = 111;
    roster->SaveProfile();
    SaveSystem::CreateNewProfiles();
    const std::string second = SaveSystem::CurrentLoadedProfil.userID;
    roster->mainPlayer->data->lifeTime = 222;
    roster->SaveProfile();

    Restart();
    // Login comes before AddRoster() because the main player loads its record from the save user
    // that is current at that moment.
    SaveSystem::Login(SaveSystem::GetLastLoggedInUserId());
    roster = AddRoster();
    EXPECT_EQ(roster->mainPlayer->data->lifeTime, 222) << "the last save user's record";
    // Rebuilds the slot list from the stored ids. The first slot's data is read from its own file,
    // while the current slot's entry takes the main player's object.
    SaveSystem::GetLastLocalProfileLoad();
    ASSERT_EQ(SaveSystem::profileInfoList.size(), 2u);
    EXPECT_EQ(SaveSystem::LastLoadedProfil.userID, second);
    EXPECT_EQ(SaveSystem::profileInfoList[0].profileData->lifeTime, 111);
    EXPECT_EQ(SaveSystem::profileInfoList[1].profileData, roster->mainPlayer->data);

    // Choosing a slot switches the save user, replaces the main player's data and stores the
    // choice as the last loaded user.
    SaveSystem::LoadFromSaveSelection(first);
    EXPECT_EQ(SaveSystem::userId, first);
    EXPECT_EQ(roster->mainPlayer->data->lifeTime, 111);
    // The player must listen to the new data object; still listening to the replaced one would
    // miss later changes.
    EXPECT_EQ(roster->mainPlayer->ListenedData(), roster->mainPlayer->data);
    EXPECT_EQ(SettingsStore::GetString("LastLoadUserID"), first);
    // Changed after the switch: 115 after the restart shows that saves now go to the chosen slot,
    // where 111 would mean that they went elsewhere.
    roster->mainPlayer->data->lifeTime = 115;
    roster->SaveProfile();
    Restart();
    SaveSystem::Login(SaveSystem::GetLastLoggedInUserId());
    EXPECT_EQ(AddRoster()->mainPlayer->data->lifeTime, 115);
}

TEST_F(SaveSystemTest, DeletingASlotRemovesItsFilesKeysAndEntry) {
    auto* roster = AddRoster();
    SaveSystem::CreateNewProfiles();
    const std::string doomed = SaveSystem::CurrentLoadedProfil.userID;
    // Preferences are stored under keys that start with the current save user's id, so they are
    // saved once per slot while that slot is current.
    morvex::Preferences::Save();
    SaveSystem::CreateNewProfiles();
    const std::string kept = SaveSystem::CurrentLoadedProfil.userID;
    morvex::Preferences::Save();
    ASSERT_TRUE(SaveFileStore::Exists(SaveSystem::StoreFileName("p1", doomed)));
    ASSERT_TRUE(SettingsStore::HasKey(doomed + "_soundOff"));

    // The deleted slot is not the current one, so the files, keys and list entry of the other slot
    // have to survive.
    EXPECT_TRUE(SaveSystem::DeleteSave(doomed, false));
    EXPECT_FALSE(SaveFileStore::Exists(SaveSystem::StoreFileName("p1", doomed)));
    EXPECT_FALSE(SaveFileStore::Exists(SaveSystem::StoreFileName("Profiles", doomed)));
    EXPECT_FALSE(SettingsStore::HasKey(doomed + "_soundOff"));
    EXPECT_TRUE(SettingsStore::HasKey(kept + "_soundOff"));
    EXPECT_EQ(SettingsStore::GetString("PROFIL_LOCAL_LIST_KEY"), kept);
    ASSERT_EQ(SaveSystem::profileInfoList.size(), 1u);
    EXPECT_TRUE(SaveFileStore::Exists(SaveSystem::StoreFileName("p1", kept)));
    EXPECT_FALSE(SaveSystem::DeleteSave(doomed, false)) << "a slot that is gone is not deleted twice";
    EXPECT_FALSE(SaveSystem::DeleteSave("", false));

    Restart();
    // The list is built anew from the settings, which shows that the shortened list reached the
    // disk and not only memory.
    SaveSystem::GetLastLocalProfileLoad();
    EXPECT_EQ(SaveSystem::profileInfoList.size(), 1u) << "it does not come back";
    (void)roster;
}

TEST_F(SaveSystemTest, DeletingTheCurrentSlotLeavesNothingToWriteBack) {
    auto* roster = AddRoster();
    SaveSystem::CreateNewProfiles();
    const std::string current = SaveSystem::CurrentLoadedProfil.userID;
    // The current slot is the harder case: its data is still held by the main player and by
    // SaveSystem's open files, and either could bring the files back.
    EXPECT_TRUE(SaveSystem::DeleteSave(current, true));
    EXPECT_EQ(SaveSystem::CurrentLoadedProfil.userID, "");
    EXPECT_FALSE(SettingsStore::HasKey("LastLoadUserID"));
    // Deleting left the main player with id 0, and SaveProfile() refuses to save such a player, so
    // the record is not written again.
    roster->SaveProfile();
    EXPECT_TRUE(Log().Contains("Player id == 0. No saving."));
    // Save() must find no open file or list of the deleted user, or it would recreate them here.
    SaveSystem::Save();
    EXPECT_FALSE(SaveFileStore::Exists(SaveSystem::StoreFileName("p1", current)));
    EXPECT_FALSE(SaveFileStore::Exists(SaveSystem::StoreFileName("Profiles", current)));
    SaveSystem::CreateNewProfiles();  // what the slot popup does next
    EXPECT_NE(SaveSystem::CurrentLoadedProfil.userID, current);
    // The new slot gives the same main player a valid id again, so saving works once more.
    EXPECT_EQ(roster->mainPlayer->id, 1);
}
