#pragma once
// BackupManager: up to five dated copies of the current profile's save file,
// one per day, kept in the stored settings and restored into the main
// player's record after a confirmation popup. Copies are made only from the
// manager's debug buttons (shown while `debug` is on); no game flow makes one.
//
// Stored form: the list under "EDITOR_BACKUPKEY_LIST_KEY", keys joined by
// "/"; each copy under its key, the Base64 text of the save file's raw bytes.
// A key: the game-services local user's id, "|", the local date yyyyMMdd,
// "|", a random number from 100000 up to but not including 999999.
//
// - This user's keys are the listed keys containing its id + "|" (every key
//   holding "|" when the id is empty), newest date first. Keys of other local
//   users stay listed and stored: only this user's copies are rotated.
// - CreateBackup keeps one copy per date (the one with more play time), makes
//   or replaces today's copy (never with less play time than it holds) and
//   drops the oldest copy beyond five (one per call).
// Lifecycle: LoadBackupKey runs on the manager's first frame (start).

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/storage/SaveFile.h"
#include "game/base/Singleton.h"
#include "game/core/ProfileData.h"
#include "game/ui/TranslatedText.h"

namespace morvex {

class DialogWindow;

class BackupManager : public Singleton<BackupManager> {
public:
    static constexpr int MAX_BACKUP_FILES = 5;
    static constexpr char KEY_SEPARATOR = '|';
    static constexpr const char* EDITOR_BACKUPKEY_LIST_KEY = "EDITOR_BACKUPKEY_LIST_KEY";
    static constexpr char EDITOR_BACKUPKEY_LIST_KEY_SEPARATOR = '/';

    // state ---------------------------------------------------------------
    std::vector<std::string> backupKeys;  // this user's copies, newest first
    std::string currentDayKey;            // today's copy; empty: none
    int loadIndex = 0;

    // fields --------------------------------------------------------------
    engine::Ref<DialogWindow> PopUpBackupLoading;
    TranslatedText popUpdescriptionLess;
    TranslatedText popUpdescriptionMore;
    engine::Color color = engine::Color::White();
    bool debug = false;

    // copies --------------------------------------------------------------
    void LoadBackupKey();
    void CreateBackup();
    // Reads copy `index`, keeps it as the one to restore and asks for a
    // confirmation (ApplySelectedValue gets the answer).
    void LoadBackup(int index);
    void LoadBackup() { LoadBackup(loadIndex); }
    // Restores copy `loadIndex` into the main player's record when validated.
    void ApplySelectedValue(DialogWindow* dialog, bool validated);
    // The record under "Data" of a file built from raw text; a new record
    // when there is none or it cannot be read.
    static std::shared_ptr<ProfileData> LoadProfilDataFromRawData(std::string_view rawData);
    static std::shared_ptr<ProfileData> LoadProfilDataFromKey(const std::string& key);
    engine::SaveFile GetFileFromBackup(int index) const;
    // Saves the main player's profile, then gives the current profile file's raw bytes.
    std::string GetCurrentProfilDataInBytes();
    static void PrintListKey(const std::vector<std::string>& keys, const std::string& info);

    // The date field of a key as a number (0 when it has none).
    static int DateOf(const std::string& key);

    // debug buttons: laid out here, drawn by the debug GUI --------------------
    struct DebugButton {
        std::string label;
        float x, y, width, height;
        int index;  // the copy it loads; -1: the CreateBackup button
    };
    std::vector<DebugButton> DebugButtons() const;
    void PressDebugButton(const DebugButton& button);

    static void Describe(engine::TypeBuilder<BackupManager>& t);

protected:
    void OnStart() override { LoadBackupKey(); }

private:
    void DeleteCopy(std::string key);  // by value: callers pass keys of the list it edits
};

}  // namespace morvex
