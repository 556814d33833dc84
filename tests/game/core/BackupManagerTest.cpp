/*
 * Checks dated backup copies of the player profile. CreateBackup saves the profile, stores the
 * file as Base64 in the settings under a key of user, date and number, and keeps a list of keys
 * joined by slashes. At most five copies per user remain, one for each date, newest first. The
 * tests set the date and the user id by hand, then compare the list in memory, the stored list and
 * the stored copies. Restoring goes through a dialog and swaps the main player's record.
 */
#include <gtest/gtest.h>

#include "engine/platform/GameServices.h"
#include "engine/storage/Base64.h"
#include "engine/storage/SettingsStore.h"
#include "game/core/BackupManager.h"
#include "game/core/ProfileEnvironment.h"
#include "game/core/SaveSystem.h"
#include "game/player/Player.h"
#include "game/ui/DialogWindow.h"
#include "tests/game/core/SaveSystemFixture.h"

using engine::SettingsStore;
using morvex::BackupManager;
using morvex::ProfileEnvironment;

namespace {

// Stands in for the platform's sign-in with a chosen user id, which becomes the first part of a
// backup key. An empty id counts as not signed in.
struct FixedServices : engine::platform::GameServices {
    explicit FixedServices(std::string userId) : id(std::move(userId)) {}
    void SignIn(std::function<void(bool)> done) override {
        if (done) done(true);
    }
    bool IsSignedIn() const override { return !id.empty(); }
    std::string LocalUserId() const override { return id; }
    std::string id;
};

class BackupManagerTest : public save_test::SaveGameTest {
protected:
    void SetUp() override {
        // Installed before the manager exists, so its keys start with "tester|" from the
        // beginning.
        engine::platform::GameServices::Install(std::make_unique<FixedServices>("tester"));
        roster = AddRoster();
        backups = w->world.CreateObject("Backups")->AddComponent<BackupManager>();
    }
    // Follows the pointers on each call, so it also reads the right record after a restore has put
    // in another one.
    morvex::ProfileData& Record() { return *roster->mainPlayer->data; }
    // A backup made on day `day` of December 2026 with `lifeTime` seconds played.
    void BackupOn(int day, float lifeTime) {
        // Builds year, month, day and time as one decimal number: day 3 gives 20261203120000, noon
        // on that day. The 64-bit factor is needed because the product does not fit into 32 bits.
        ProfileEnvironment::localNowOverride = (20261200 + day) * int64_t(1000000) + 120000;
        Record().lifeTime = lifeTime;
        backups->CreateBackup();
    }
    // Splits the stored text at slashes, so "a/b" gives a and b. An empty text gives an empty
    // list, not a list with one empty key.
    std::vector<std::string> StoredList() {
        std::vector<std::string> keys;
        std::string text = SettingsStore::GetString(BackupManager::EDITOR_BACKUPKEY_LIST_KEY);
        size_t start = 0;
        while (!text.empty()) {
            size_t end = text.find('/', start);
            // For the last key end is npos; the length is then far too large and substr cuts it at
            // the end of the text.
            keys.push_back(text.substr(start, end - start));
            if (end == std::string::npos) break;
            start = end + 1;
        }
        return keys;
    }
    // Builds a key as CreateBackup writes it: Copy(2) is "tester|20261202|123456".
    static std::string Copy(int day, int number = 123456, const std::string& user = "tester") {
        return user + "|" + std::to_string(20261200 + day) + "|" + std::to_string(number);
    }

    morvex::PlayerManager* roster = nullptr;
    BackupManager* backups = nullptr;
};

}  // namespace

TEST_F(BackupManagerTest, ACopyIsTheBase64OfTheProfileFileUnderADatedKey) {
    BackupOn(3, 42);
    ASSERT_EQ(backups->backupKeys.size(), 1u);
    const std::string key = backups->backupKeys[0];
    // The fixed part has 16 characters: "tester" and its bar make 7, the date 8, and the second
    // bar 1. The number starts right after it.
    EXPECT_EQ(key.substr(0, 16), "tester|20261203|");
    int number = std::stoi(key.substr(16));
    EXPECT_GE(number, 100000);
    EXPECT_LT(number, 999999);
    EXPECT_EQ(backups->currentDayKey, key);
    EXPECT_EQ(StoredList(), std::vector<std::string>{key});
    auto decoded = engine::Base64::Decode(SettingsStore::GetString(key));
    ASSERT_TRUE(decoded.has_value());
    EXPECT_EQ(*decoded, morvex::SaveSystem::file().RawBytes()) << "the profile was saved first";
    EXPECT_EQ(BackupManager::LoadProfilDataFromKey(key)->lifeTime, 42);
    EXPECT_EQ(backups->GetFileFromBackup(0).LoadRecord("Data").value()["lifeTime"], 42.0);
    // Resetting the statics drops what is held in memory, so the key can only be found if it was
    // written out. It comes last because the other checks need that state.
    engine::test::ResetAllStatics();
    EXPECT_TRUE(SettingsStore::HasKey(key)) << "flushed to the settings file";
}

TEST_F(BackupManagerTest, FiveCopiesAreKeptTheOldestGoesFirst) {
    for (int day = 1; day <= 5; ++day) BackupOn(day, 10.0f * day);
    EXPECT_EQ(backups->backupKeys.size(), 5u);
    // Noted while five copies exist; the sixth pushes it out of the list and its data out of the
    // settings.
    const std::string oldest = backups->backupKeys.back();
    EXPECT_NE(oldest.find("|20261201|"), std::string::npos);
    BackupOn(6, 60);
    ASSERT_EQ(backups->backupKeys.size(), 5u);
    EXPECT_NE(backups->backupKeys.front().find("|20261206|"), std::string::npos) << "newest first";
    EXPECT_NE(backups->backupKeys.back().find("|20261202|"), std::string::npos);
    EXPECT_FALSE(SettingsStore::HasKey(oldest));
    EXPECT_EQ(StoredList().size(), 5u);
    BackupOn(7, 70);
    EXPECT_EQ(backups->backupKeys.size(), 5u);
}

TEST_F(BackupManagerTest, ASecondCopyOnOneDayReplacesTheFirst) {
    BackupOn(9, 100);
    const std::string first = backups->currentDayKey;
    // Moves the clock from 12:00:00 to 12:30:00, so the date part of the key stays the same.
    ProfileEnvironment::localNowOverride += 3000;  // later that day
    Record().lifeTime = 130;
    backups->CreateBackup();
    ASSERT_EQ(backups->backupKeys.size(), 1u);
    const std::string second = backups->backupKeys[0];
    EXPECT_NE(second, first);
    EXPECT_FALSE(SettingsStore::HasKey(first));
    EXPECT_EQ(BackupManager::LoadProfilDataFromKey(second)->lifeTime, 130);
    EXPECT_TRUE(Log().Contains("replacing today's copy"));
}

TEST_F(BackupManagerTest, TodaysCopyIsNotReplacedByLessPlayTime) {
    BackupOn(9, 100);
    const std::string first = backups->currentDayKey;
    // 20 s is less than the 100 s in today's copy, so the newer but shorter record is refused and
    // the old copy stays.
    Record().lifeTime = 20;
    backups->CreateBackup();
    EXPECT_TRUE(Log().Contains(engine::LogLevel::Error, "Error Backup day is less advance that the current state"));
    EXPECT_EQ(backups->backupKeys, std::vector<std::string>{first});
    EXPECT_EQ(BackupManager::LoadProfilDataFromKey(first)->lifeTime, 100);
}

TEST_F(BackupManagerTest, TwoStoredCopiesOfOneDateKeepTheOneWithMorePlayTime) {
    // Writes copies straight into the settings, which allows two of one date; CreateBackup would
    // have replaced the first.
    auto store = [](const std::string& key, float lifeTime) {
        morvex::ProfileData d;
        d.lifeTime = lifeTime;
        engine::SaveFile f;
        f.SaveRecord("Data", d.ToJson());
        SettingsStore::SetString(key, engine::Base64::Encode(f.RawBytes()));
    };
    store(Copy(2, 111111), 50);
    store(Copy(2, 222222), 80);
    store(Copy(1, 333333), 5);
    SettingsStore::SetString(BackupManager::EDITOR_BACKUPKEY_LIST_KEY,
                             Copy(2, 111111) + "/" + Copy(2, 222222) + "/" + Copy(1, 333333));
    // No frame has run since the list was written, so CreateBackup itself has to read it. It then
    // settles the two copies of day 2: the one with 80 s stays, the one with 50 s goes, and days
    // 4, 2 and 1 remain.
    BackupOn(4, 90);
    EXPECT_FALSE(SettingsStore::HasKey(Copy(2, 111111)));
    EXPECT_TRUE(SettingsStore::HasKey(Copy(2, 222222)));
    ASSERT_EQ(backups->backupKeys.size(), 3u);
    EXPECT_EQ(backups->backupKeys[1], Copy(2, 222222));
    EXPECT_EQ(backups->backupKeys[2], Copy(1, 333333));
}

TEST_F(BackupManagerTest, CopiesOfOtherLocalUsersStayListedAndStored) {
    SettingsStore::SetString(Copy(1, 555555, "someone"), "e30=");
    SettingsStore::SetString(BackupManager::EDITOR_BACKUPKEY_LIST_KEY, Copy(1, 555555, "someone"));
    // Six copies for this user leave five, and the foreign key makes six in the stored list. The
    // limit counts per user, and saving the list must not lose the keys of others.
    for (int day = 1; day <= 6; ++day) BackupOn(day, float(day));
    // Searching backwards from position 0 can only match at the very start, so this tests the
    // prefix.
    for (auto& key : backups->backupKeys) EXPECT_EQ(key.rfind("tester|", 0), 0u) << key;
    auto stored = StoredList();
    EXPECT_EQ(stored.size(), 6u);
    EXPECT_NE(std::find(stored.begin(), stored.end(), Copy(1, 555555, "someone")), stored.end());
    EXPECT_TRUE(SettingsStore::HasKey(Copy(1, 555555, "someone")));

    engine::platform::GameServices::Install(std::make_unique<FixedServices>("someone"));
    // The same stored list gives other keys after a change of user, since the id is applied when
    // the list is read.
    backups->LoadBackupKey();
    EXPECT_EQ(backups->backupKeys, std::vector<std::string>{Copy(1, 555555, "someone")});
}

TEST_F(BackupManagerTest, WithNoGameServicesIdEveryKeyCounts) {
    engine::platform::GameServices::Install(std::make_unique<FixedServices>(""));
    // With no id to filter by, keys of different users are listed together, still newest first.
    // "nokey" has no separators and is left out.
    SettingsStore::SetString(BackupManager::EDITOR_BACKUPKEY_LIST_KEY, Copy(1, 555555, "someone") + "/" + Copy(2) + "/nokey");
    backups->LoadBackupKey();
    EXPECT_EQ(backups->backupKeys, (std::vector<std::string>{Copy(2), Copy(1, 555555, "someone")}));
}

TEST_F(BackupManagerTest, KeysEditedByHandNeitherCrashNorWipeTheList) {
    // Three damaged keys and one good one: a date that is no number, an empty date, and a key that
    // ends after its first bar.
    SettingsStore::SetString(BackupManager::EDITOR_BACKUPKEY_LIST_KEY,
                             "tester|notadate|1/tester||2/tester|/" + Copy(2));
    backups->LoadBackupKey();
    ASSERT_EQ(backups->backupKeys.size(), 4u);
    EXPECT_EQ(backups->backupKeys.front(), Copy(2)) << "keys without a date sort as the oldest";
    EXPECT_EQ(BackupManager::DateOf("tester|notadate|1"), 0);
    BackupOn(3, 1);
    // Four keys and the new one make five, just within the limit, so nothing is dropped. Had a
    // missing date counted as equal to others, some would have been merged.
    EXPECT_EQ(backups->backupKeys.size(), 5u) << "a key without a date field does not match every other key";
}

TEST_F(BackupManagerTest, RestoringAsksFirstThenReplacesTheMainPlayersRecord) {
    Record().lifeTime = 500;
    Record().sessions = 7;
    BackupOn(5, 500);
    Record().lifeTime = 900;
    auto* popup = w->world.CreateObject("Popup")->AddComponent<morvex::DialogWindow>();
    // Starts hidden, so that being displayed later proves that LoadBackup opened it.
    popup->GetObject()->SetActive(false);
    backups->PopUpBackupLoading = popup;

    backups->LoadBackup(0);
    EXPECT_TRUE(popup->IsDisplayed());
    // LoadBackup only asks; the record is replaced when the dialog closes with true.
    popup->CloseWithResult(false);
    EXPECT_EQ(Record().lifeTime, 900) << "cancelled";

    backups->LoadBackup(0);
    popup->CloseWithResult(true);
    EXPECT_EQ(Record().lifeTime, 500);
    EXPECT_EQ(Record().sessions, 7);
    // The player listens to its record, so after a restore it must listen to the new one, not to
    // the one just replaced.
    EXPECT_EQ(roster->mainPlayer->ListenedData(), roster->mainPlayer->data);

    backups->PopUpBackupLoading = nullptr;
    Record().lifeTime = 1000;
    backups->LoadBackup(0);
    EXPECT_EQ(Record().lifeTime, 1000) << "no popup, no restore";
    // Just one copy exists, so index 3 is out of range: a warning and no restore.
    backups->LoadBackup(3);
    EXPECT_TRUE(Log().Contains(engine::LogLevel::Warning, "no copy 3"));
}

TEST_F(BackupManagerTest, ACopyWithoutAReadableRecordReadsAsAnEmptyOne) {
    EXPECT_EQ(BackupManager::LoadProfilDataFromRawData("")->sessions, 0);
    EXPECT_EQ(BackupManager::LoadProfilDataFromRawData("e30=")->lifeTime, 0);
    engine::SaveFile f;
    // The record is there, but holds text where a number belongs. Loading falls back to an empty
    // profile with a warning instead of failing.
    f.SaveRecord("Data", {{"sessions", "many"}});
    EXPECT_EQ(BackupManager::LoadProfilDataFromRawData(engine::Base64::Encode(f.RawBytes()))->sessions, 0);
    EXPECT_TRUE(Log().Contains(engine::LogLevel::Warning, "cannot be read"));
}

TEST_F(BackupManagerTest, TheKeyListIsReadOnTheFirstFrame) {
    SettingsStore::SetString(BackupManager::EDITOR_BACKUPKEY_LIST_KEY, Copy(1) + "/" + Copy(8));
    auto* fresh = w->world.CreateObject("More backups")->AddComponent<BackupManager>();
    // Adding the component does not read the list yet; code that needs the keys in the same frame
    // has to call LoadBackupKey itself.
    EXPECT_TRUE(fresh->backupKeys.empty());
    w->Step();
    EXPECT_EQ(fresh->backupKeys, (std::vector<std::string>{Copy(8), Copy(1)}));
}

TEST_F(BackupManagerTest, DebugButtonsMakeAndLoadCopies) {
    EXPECT_TRUE(backups->DebugButtons().empty()) << "hidden unless debug";
    backups->debug = true;
    // The list is built anew on each call, so it must be fetched again after copies are made.
    auto buttons = backups->DebugButtons();
    ASSERT_EQ(buttons.size(), 1u);
    EXPECT_EQ(buttons[0].label, "CreateBackup");
    EXPECT_EQ(buttons[0].x, 300);
    EXPECT_EQ(buttons[0].y, 10);
    EXPECT_EQ(buttons[0].width, 150);
    EXPECT_EQ(buttons[0].height, 100);
    ProfileEnvironment::localNowOverride = 20261201120000;
    backups->PressDebugButton(buttons[0]);
    ProfileEnvironment::localNowOverride = 20261202120000;
    backups->PressDebugButton(buttons[0]);
    buttons = backups->DebugButtons();
    ASSERT_EQ(buttons.size(), 3u);
    EXPECT_EQ(buttons[1].label, backups->backupKeys[0]);
    EXPECT_EQ(buttons[1].y, 110);
    // The create button sits at 10 and each copy 100 lower, the height of a button.
    EXPECT_EQ(buttons[2].y, 210);
    // The create button takes place 0, so the button at 2 stands for the copy at index 1.
    backups->PressDebugButton(buttons[2]);
    EXPECT_EQ(backups->loadIndex, 1);
}

TEST_F(BackupManagerTest, PrintListKeyLogsEveryKey) {
    BackupManager::PrintListKey({}, "backups");
    EXPECT_TRUE(Log().Contains("PrintListKey : backups is empty"));
    BackupManager::PrintListKey({"a|1|2", "b|3|4"}, "loaded");
    EXPECT_TRUE(Log().Contains("PrintListKey : loaded"));
    EXPECT_TRUE(Log().Contains("b|3|4"));
}
