#pragma once
// SaveSystem: everything the game writes to its save files: the save user
// that is logged in, that user's profiles (numbered save records), the open
// save files and the save slots. Static only; files go through the save-file
// store and small values through the stored settings (engine/storage).
//
// Files: "Profiles" (keys "Profiles": the profile ids, "LastProfile": the
// last current id) and one file per profile, "p" + id (its record under
// "Data", a condition's saved progress under "GameCondition" + id). The
// empty save user keeps these plain names; any other save user's files are
// stored under the user's id (made file-safe) + "-" + the name, so the save
// slots never share a file.
//
// Lifecycle: nothing is loaded until the first query of profile(),
// GetProfiles(), GetProfile() or GetNewProfile(); HasProfile() and
// ProfilesCount() only count what is loaded. A file stays open (its values
// in memory) until the next Login; values reach storage only when Save()
// flushes them. References returned here are valid until the next Login.
//
// Save slots (profileInfoList) are rebuilt from the stored slot list on
// their first use after start-up; deleting a slot removes its files, its
// stored settings and its entry.
// Main thread only.

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/storage/PendingWrite.h"
#include "engine/storage/SaveFile.h"
#include "game/core/ProfileData.h"

namespace morvex {

class SaveSystem {
public:
    // One numbered save record of a user; its file opens on first use.
    class Profile {
    public:
        Profile(int id, std::string userId);
        int id = 0;
        std::string filename;  // "p" + id
        std::string userId;
        engine::SaveFile& file() { return GetProfileFile(); }
        engine::SaveFile& GetProfileFile();

    private:
        std::shared_ptr<engine::SaveFile> file_;
    };

    struct FileEntry {
        std::shared_ptr<engine::SaveFile> file;
        std::string userId;  // the user that opened it; kept for information
    };

    // One save slot; equal when all four fields are.
    struct ProfileInfo {
        std::string profilesKey;  // "profiles" + userID
        std::string userID;       // "Save:" + six digits
        std::string profileKey;   // the file name of the slot's profile, as "p1"
        std::shared_ptr<ProfileData> profileData;
        bool operator==(const ProfileInfo&) const = default;
        std::string ToString() const;
    };

    // state ---------------------------------------------------------------
    static inline std::string userId;
    static inline std::map<std::string, FileEntry> files;
    static inline std::vector<std::shared_ptr<Profile>> profiles;
    static inline std::optional<std::vector<int>> profilesIDs;  // none: not loaded
    static inline std::shared_ptr<Profile> _currentProfile;
    static inline int lastProfileId = 0;
    static inline std::shared_ptr<engine::SaveFile> systemFile;
    static inline bool initialized = false;
    static inline std::vector<ProfileInfo> profileInfoList;
    static inline ProfileInfo LastLoadedProfil;
    static inline ProfileInfo CurrentLoadedProfil;
    static constexpr const char* PROFIL_LOCAL_LIST_KEY = "PROFIL_LOCAL_LIST_KEY";
    static constexpr char PROFIL_LOCAL_LIST_KEY_SEPARATOR = '/';

    // save user -----------------------------------------------------------
    static void Login(const std::string& newUserId, bool force = false);
    static std::string GetLastLoggedInUserId();
    static bool isLoggedIn() { return !userId.empty(); }
    static const std::string& GetUserId() { return userId; }
    static bool isSameUser(const std::string& a, const std::string& b) { return a == b; }

    // profiles --------------------------------------------------------------
    static Profile& profile();
    static Profile& GetCurrentProfile() { return profile(); }
    static engine::SaveFile& file() { return profile().file(); }
    static engine::SaveFile& system();
    static bool HasProfile() { return ProfilesCount() > 0; }
    static int ProfilesCount() { return static_cast<int>(profiles.size()); }
    static const std::vector<std::shared_ptr<Profile>>& GetProfiles();
    static void LoadProfiles(bool reload = false);
    static Profile& GetProfile(int id);
    static Profile& GetNewProfile(int id);
    static void SetCurrentProfile(int id);
    // Writes the profile list (when loaded), flushes every open file, then
    // the stored settings. The writes go to the writer thread and this returns
    // at once: the result fails when a file (the settings too) could not be
    // written, and each such file keeps its previous content whole and its
    // changes for the next Save. A file refused at once is logged here.
    static engine::PendingWrite Save();
    // Waits for every queued write (the game is quitting).
    static void Unmount();
    // Drops every loaded file and profile without writing (as a login does).
    static void Forget();

    // files and raw data ------------------------------------------------------
    static engine::SaveFile& GetFile(const std::string& baseName, const std::string& fileUserId);
    // The open file of that base name, or a newly opened one (shared with the profile that uses it).
    static std::shared_ptr<engine::SaveFile> OpenFile(const std::string& baseName, const std::string& fileUserId);
    // The store's name of a base name for a save user.
    static std::string StoreFileName(const std::string& baseName, const std::string& fileUserId);
    static engine::SaveFile LoadFileFromRawData(std::string_view rawData);
    static std::string ByteArrayToString(const std::vector<uint8_t>& bytes);
    static std::vector<uint8_t> StringToByteArray(std::string_view text);
    static std::string CleanupFilenameForStoredSettings(std::string name);

    // save slots --------------------------------------------------------------
    static void CreateNewProfiles();
    static void LoadFromSaveSelection(const std::string& userID);
    // Removes the slot: its files, its stored settings and its list entry.
    // False when no such slot is known.
    static bool DeleteSave(const std::string& userID, bool isCurrentUser);
    static void SaveProfilesListLocally();
    static void SaveLastProfileLoad();
    static void GetLastLocalProfileLoad();
    static void DisplayDebugProfilListInfo();
    // Rebuilds profileInfoList from the stored slot list once per run.
    static void LoadProfileInfoList();
};

}  // namespace morvex
