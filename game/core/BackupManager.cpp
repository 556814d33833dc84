/*
 * Keeps rotating copies of the save file in the settings store and puts a chosen one back into the
 * main player. backupKeys is the working list: LoadBackupKey fills it from the stored list,
 * CreateBackup refreshes, prunes and extends it and writes it back, and indexes into it name the
 * copy to restore. Restoring takes two steps, since LoadBackup only remembers the index and opens
 * the popup, and ApplySelectedValue does the work when the answer comes. Copies are compared by
 * the lifeTime of the record inside them.
 */
#include "game/core/BackupManager.h"

#include <algorithm>
#include <charconv>

#include "engine/core/Fields.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/platform/GameServices.h"
#include "engine/storage/Base64.h"
#include "engine/storage/SettingsStore.h"
#include "game/core/ProfileEnvironment.h"
#include "game/core/SaveSystem.h"
#include "game/core/StoredLists.h"
#include "game/player/Player.h"
#include "game/player/PlayerManager.h"
#include "game/ui/DialogWindow.h"

namespace morvex {

using engine::Log;
using engine::SettingsStore;

namespace {

// Takes the second part of the key: "u1|20240131|123456" gives "20240131", and a key without a
// separator gives an empty string.
std::string DateField(const std::string& key) {
    auto parts = SplitStoredList(key, BackupManager::KEY_SEPARATOR);
    return parts.size() > 1 ? parts[1] : std::string();
}

std::string LocalUserId() { return engine::platform::GameServices::Current().LocalUserId(); }

bool IsThisUsers(const std::string& key, const std::string& uid) {
    return key.find(uid + BackupManager::KEY_SEPARATOR) != std::string::npos;
}

// The order is descending, so back() is the oldest copy, which CreateBackup relies on when it
// drops one. Keys with equal dates keep their relative order.
void SortNewestFirst(std::vector<std::string>& keys) {
    std::stable_sort(keys.begin(), keys.end(),
                     [](const std::string& a, const std::string& b) { return BackupManager::DateOf(a) > BackupManager::DateOf(b); });
}

Player* MainPlayer() {
    PlayerManager* roster = PlayerManager::Instance();
    return roster ? roster->mainPlayer.Get() : nullptr;
}
}  // namespace

void BackupManager::Describe(engine::TypeBuilder<BackupManager>& t) {
    t.Field("PopUpBackupLoading", &BackupManager::PopUpBackupLoading);
    t.Field("popUpdescriptionLess", &BackupManager::popUpdescriptionLess);
    t.Field("popUpdescriptionMore", &BackupManager::popUpdescriptionMore);
    t.Field("color", &BackupManager::color);
    t.Field("debug", &BackupManager::debug);
    t.Method("CreateBackup", &BackupManager::CreateBackup);
}

int BackupManager::DateOf(const std::string& key) {
    // A key edited by hand may carry no number there: it sorts as the oldest.
    std::string date = DateField(key);
    int value = 0;
    auto [end, ec] = std::from_chars(date.data(), date.data() + date.size(), value);
    // The whole field must be a number that fits an int: "20240131" gives 20240131, while "2024x",
    // an empty field or an overflowing one gives 0.
    if (ec != std::errc() || end != date.data() + date.size()) return 0;
    return value;
}

// ===========================================================================
// Keys and copies
// ===========================================================================

void BackupManager::LoadBackupKey() {
    const std::string uid = LocalUserId();
    // Emptied first, so calling this again replaces the list and does not append to it.
    backupKeys.clear();
    const std::string stored = SettingsStore::GetString(EDITOR_BACKUPKEY_LIST_KEY, "");
    if (!stored.empty())
        for (auto& key : SplitStoredList(stored, EDITOR_BACKUPKEY_LIST_KEY_SEPARATOR))
            if (IsThisUsers(key, uid)) backupKeys.push_back(key);
    SortNewestFirst(backupKeys);
}

// Every path returns a record and never null, because callers read lifeTime from the result
// without a test.
std::shared_ptr<ProfileData> BackupManager::LoadProfilDataFromRawData(std::string_view rawData) {
    engine::SaveFile file = SaveSystem::LoadFileFromRawData(rawData);
    if (!file.HasKey("Data")) return std::make_shared<ProfileData>();
    // This reason is the one logged when LoadRecord yields nothing, as FromJson is then not
    // called.
    std::string why = "it is not a record";
    auto json = file.LoadRecord("Data");
    auto data = json ? ProfileData::FromJson(*json, &why) : nullptr;
    if (!data) {
        Log::Warning("BackupManager: the copy's profile record cannot be read (" + why + "); using an empty record");
        return std::make_shared<ProfileData>();
    }
    return data;
}

std::shared_ptr<ProfileData> BackupManager::LoadProfilDataFromKey(const std::string& key) {
    return LoadProfilDataFromRawData(SettingsStore::GetString(key, ""));
}

engine::SaveFile BackupManager::GetFileFromBackup(int index) const {
    // An index outside the list yields an empty file and a warning, so a caller can't tell it from
    // an empty copy by the result alone.
    if (index < 0 || index >= static_cast<int>(backupKeys.size())) {
        Log::Warning("BackupManager: no copy " + std::to_string(index));
        return {};
    }
    return SaveSystem::LoadFileFromRawData(SettingsStore::GetString(backupKeys[static_cast<size_t>(index)], ""));
}

std::string BackupManager::GetCurrentProfilDataInBytes() {
    // Saving comes first so that the bytes include the play since the last save. Without a
    // PlayerManager the file is returned as it stands.
    if (PlayerManager* roster = PlayerManager::Instance()) roster->SaveProfile();
    return SaveSystem::file().RawBytes();
}

// Removes the copy from the store and from backupKeys, but neither rewrites the stored key list
// nor saves. The caller has to do both afterwards, as CreateBackup does at its end.
void BackupManager::DeleteCopy(std::string key) {
    SettingsStore::DeleteKey(key);
    std::erase(backupKeys, key);
    if (currentDayKey == key) currentDayKey.clear();
}

void BackupManager::CreateBackup() {
    const std::string uid = LocalUserId();
    const int64_t now = ProfileEnvironment::LocalNow();
    // Dividing drops the six time digits: 20240131154500 / 1000000 is 20240131.
    const std::string today = std::to_string(now / 1000000);
    const std::string newKey =
        uid + KEY_SEPARATOR + today + KEY_SEPARATOR + std::to_string(engine::Random::Global().Range(100000, 999999));

    // Rereads the stored list, so the steps below start from what is stored and not from an older
    // list in memory.
    LoadBackupKey();

    // One copy per date: of two copies of a date the one with less play time goes.
    for (bool removed = true; removed;) {
        // Each deletion shifts the indexes of backupKeys, so both inner loops stop and the scan
        // starts over. The outer loop ends after a pass that deletes nothing.
        removed = false;
        for (size_t i = 0; i < backupKeys.size() && !removed; ++i) {
            const std::string date = DateField(backupKeys[i]);
            // An empty date would be found in every other key and make unrelated copies look like
            // duplicates.
            if (date.empty()) continue;
            for (size_t j = 0; j < backupKeys.size() && !removed; ++j) {
                if (i == j || backupKeys[j].find(date) == std::string::npos) continue;
                // These are copies of the strings, because DeleteCopy erases from the vector they
                // come from.
                const std::string first = backupKeys[i], second = backupKeys[j];
                float a = LoadProfilDataFromKey(first)->lifeTime;
                float b = LoadProfilDataFromKey(second)->lifeTime;
                // On a tie the copy at i goes, so exactly one of the pair is left.
                const std::string& doomed = a <= b ? first : second;
                Log::Info("Backup: two copies of " + date + ", deleting " + doomed);
                DeleteCopy(doomed);
                removed = true;
            }
        }
    }

    // A key remembered from an earlier day must not be taken for today's, or that day's copy would
    // be replaced below.
    if (currentDayKey.find(today) == std::string::npos) currentDayKey.clear();
    for (auto& key : backupKeys)
        if (key.find(today) != std::string::npos) currentDayKey = key;

    // Encoded before any copy is deleted, and after the profile has been saved by the call inside.
    const std::string data = engine::Base64::Encode(GetCurrentProfilDataInBytes());

    if (!currentDayKey.empty()) {
        auto player = MainPlayer();
        float current = player && player->data ? player->data->lifeTime : 0;
        float copy = LoadProfilDataFromKey(currentDayKey)->lifeTime;
        // Equal play time also replaces: with 120 stored, a current 120 or 130 takes over, while
        // 90 leaves the stored copy alone. Without a main player or its data the current value
        // counts as 0.
        if (current >= copy) {
            Log::Info("Backup: replacing today's copy " + currentDayKey + " with " + newKey);
            DeleteCopy(currentDayKey);
            SettingsStore::SetString(newKey, data);
            backupKeys.push_back(newKey);
            currentDayKey = newKey;
        } else {
            Log::Error("Error Backup day is less advance that the current state");
        }
    } else {
        Log::Info("Backup: new copy " + newKey);
        SettingsStore::SetString(newKey, data);
        backupKeys.push_back(newKey);
        currentDayKey = newKey;
    }

    // The new key was appended at the end, so the list is sorted before back() is taken as the
    // oldest. With six keys the last one goes and five remain.
    SortNewestFirst(backupKeys);
    if (static_cast<int>(backupKeys.size()) > MAX_BACKUP_FILES) {
        Log::Info("Backup: deleting the oldest copy " + backupKeys.back());
        DeleteCopy(backupKeys.back());
    }

    // The stored list keeps the other local users' copies as they were.
    std::vector<std::string> written = backupKeys;
    // This is still the list as it was before this call. Only other users' keys are taken from it,
    // so this user's deleted keys drop out of the list written below.
    const std::string stored = SettingsStore::GetString(EDITOR_BACKUPKEY_LIST_KEY, "");
    if (!stored.empty())
        for (auto& key : SplitStoredList(stored, EDITOR_BACKUPKEY_LIST_KEY_SEPARATOR))
            if (!key.empty() && !IsThisUsers(key, uid) && std::find(written.begin(), written.end(), key) == written.end())
                written.push_back(key);
    std::string list;
    for (size_t i = 0; i < written.size(); ++i) {
        if (i) list += EDITOR_BACKUPKEY_LIST_KEY_SEPARATOR;
        list += written[i];
    }
    SettingsStore::SetString(EDITOR_BACKUPKEY_LIST_KEY, list);
    // One save at the end covers the deletions, the new copy and the list together.
    SettingsStore::Save();
}

// ===========================================================================
// Restoring
// ===========================================================================

void BackupManager::LoadBackup(int index) {
    if (index < 0 || index >= static_cast<int>(backupKeys.size())) {
        Log::Warning("BackupManager: no copy " + std::to_string(index) + " to load");
        return;
    }
    // Read here only to describe the copy in the log; the restore reads it again.
    auto copy = LoadProfilDataFromKey(backupKeys[static_cast<size_t>(index)]);
    Log::Info("BackupManager: copy " + backupKeys[static_cast<size_t>(index)] + " - " + copy->ToString());
    // Has to be set before the popup opens, because ApplySelectedValue takes the index from here
    // and not from the callback.
    loadIndex = index;
    DialogWindow* popup = PopUpBackupLoading.Get();
    if (!popup) {
        // As a popup that cannot open: the answer is no.
        Log::Warning("BackupManager: no confirmation popup; nothing restored");
        ApplySelectedValue(nullptr, false);
        return;
    }
    // The callback holds a Ref and not a bare pointer, so an answer that comes after the manager
    // is gone does nothing.
    engine::Ref<BackupManager> self(this);
    popup->OpenDialog([self](DialogWindow* window, bool validated) {
        if (BackupManager* manager = self.Get()) manager->ApplySelectedValue(window, validated);
    });
}

void BackupManager::ApplySelectedValue(DialogWindow* /*dialog*/, bool validated) {
    if (!validated) return;
    // Tested again because loadIndex is public and backupKeys may have shrunk while the popup was
    // open.
    if (loadIndex < 0 || loadIndex >= static_cast<int>(backupKeys.size())) {
        Log::Warning("BackupManager: no copy " + std::to_string(loadIndex) + " to restore");
        return;
    }
    auto player = MainPlayer();
    if (!player) {
        Log::Error("BackupManager: no main player to restore the copy into");
        return;
    }
    auto record = LoadProfilDataFromKey(backupKeys[static_cast<size_t>(loadIndex)]);
    // The record is checked before the player gets it, and ListenToData comes last, when
    // player->data already holds the restored record.
    record->CheckIntegrity();
    player->data = record;
    record->OnLoadFromFile();
    player->ListenToData();
    Log::Info("BackupManager: copy " + backupKeys[static_cast<size_t>(loadIndex)] + " restored");
    // The director's camera transition back to the menu follows here once the director has it.
}

void BackupManager::PrintListKey(const std::vector<std::string>& keys, const std::string& info) {
    Log::Info("PrintListKey : " + info + (keys.empty() ? " is empty" : ""));
    for (auto& key : keys) Log::Info(key);
}

// ===========================================================================
// Debug buttons
// ===========================================================================

std::vector<BackupManager::DebugButton> BackupManager::DebugButtons() const {
    std::vector<DebugButton> buttons;
    if (!debug) return buttons;
    buttons.push_back({"CreateBackup", 300, 10, 150, 100, -1});
    // The copies are stacked below the CreateBackup button in steps of 100: copy 0 at y 110, copy
    // 2 at y 310.
    for (size_t i = 0; i < backupKeys.size(); ++i)
        buttons.push_back({backupKeys[i], 300, 110 + 100.0f * static_cast<float>(i), 150, 100, static_cast<int>(i)});
    return buttons;
}

void BackupManager::PressDebugButton(const DebugButton& button) {
    if (button.index < 0)
        CreateBackup();
    else
        LoadBackup(button.index);
}

}  // namespace morvex
