/*
 * Holds the save state of one logged-in user at a time: the open files, the profile list and the
 * current profile. Login changes the user and drops those caches, and the profile list is read
 * again on the next use. Files are opened once and cached by base name, and Save flushes the
 * cached ones together with the settings store. A save slot is a save user of its own, listed by
 * id in the settings store, so changing slots means Login, then LoadProfiles, then the roster's
 * LoadProfile.
 */
#include "game/core/SaveSystem.h"

#include <algorithm>
#include <cctype>

#include "engine/core/Log.h"
#include "engine/core/Statics.h"
#include "engine/core/UniqueId.h"
#include "engine/storage/Base64.h"
#include "engine/storage/FileWriter.h"
#include "engine/storage/SaveFileStore.h"
#include "engine/storage/SettingsStore.h"
#include "game/core/Preferences.h"
#include "game/core/StoredLists.h"
#include "game/player/Player.h"
#include "game/player/PlayerManager.h"

namespace morvex {

using engine::Log;
using engine::SaveFile;
using engine::SettingsStore;

namespace {
// Set once the slot list has been read. A flag of its own is needed because an empty list is a
// valid result and must not cause another read.
bool profileInfoListLoaded = false;

// Puts the static state back to its defaults. A static added to SaveSystem needs a line here, or
// its value survives the reset.
engine::StaticReset resetSaveSystem{"SaveSystem", [] {
                                        SaveSystem::userId.clear();
                                        SaveSystem::files.clear();
                                        SaveSystem::profiles.clear();
                                        SaveSystem::profilesIDs.reset();
                                        SaveSystem::_currentProfile.reset();
                                        SaveSystem::lastProfileId = 0;
                                        SaveSystem::systemFile.reset();
                                        SaveSystem::initialized = false;
                                        SaveSystem::profileInfoList.clear();
                                        SaveSystem::LastLoadedProfil = {};
                                        SaveSystem::CurrentLoadedProfil = {};
                                        // Goes with clearing profileInfoList: left true, it would
                                        // make LoadProfileInfoList return at once and the slots
                                        // would stay empty.
                                        profileInfoListLoaded = false;
                                    }};



// Null when there is no roster or the roster has no main player, so callers test the result before
// use.
Player* MainPlayer() {
    PlayerManager* roster = PlayerManager::Instance();
    return roster ? roster->mainPlayer.Get() : nullptr;
}
}  // namespace

// ===========================================================================
// Profile and slot records
// ===========================================================================

SaveSystem::Profile::Profile(int profileId, std::string profileUserId)
    : id(profileId), filename("p" + std::to_string(profileId)), userId(std::move(profileUserId)) {
    // Here userId is the profile's own member, which hides the static one; the parameter has
    // already been moved from.
    Log::Info("Creating new profile with userId =" + userId);
}

// Opens the file on first use, under the profile's own userId and not the static one.
SaveFile& SaveSystem::Profile::GetProfileFile() {
    // Kept by the profile, so a profile held past a login keeps its own file.
    if (!file_) file_ = OpenFile(filename, userId);
    return *file_;
}

std::string SaveSystem::ProfileInfo::ToString() const {
    return "ProfileInfo - userID: " + userID + " profileData:" + (profileData ? profileData->ToString() : std::string("null"));
}

// ===========================================================================
// Save user
// ===========================================================================

void SaveSystem::Login(const std::string& newUserId, bool /*force*/) {
    // Logging in as the same user keeps the open files and profiles as they are. Callers that want
    // the list rebuilt call LoadProfiles(true) afterwards.
    if (newUserId == userId) {
        Log::Info("Login: Already logged to user: " + userId + ".");
        return;
    }
    userId = newUserId;
    // An empty id is not stored, so "lastUserId" keeps naming the last real user.
    if (!userId.empty()) {
        SettingsStore::SetString("lastUserId", userId);
        SettingsStore::Save();
    }
    // The file cache is keyed by base name alone, so without this the new user would be handed the
    // old user's "Profiles" or "p1". No file is flushed here; LoadFromSaveSelection therefore
    // saves before it logs in.
    Forget();
    Log::Info("Login: Logged in, Save user id set to: " + userId);
}

std::string SaveSystem::GetLastLoggedInUserId() { return SettingsStore::GetString("lastUserId", ""); }

void SaveSystem::Forget() {
    files.clear();
    profiles.clear();
    // With the list unset, the next LoadProfiles reads it again, and a Save before that does not
    // write the old user's ids into the new user's file.
    profilesIDs.reset();
    _currentProfile.reset();
    lastProfileId = 0;
}

// ===========================================================================
// Profiles
// ===========================================================================

void SaveSystem::LoadProfiles(bool reload) {
    // An engaged profilesIDs means "loaded", even when the list in it is empty.
    if (profilesIDs && !reload) return;
    Log::Info("LoadProfiles: loading the profiles of user \"" + userId + "\"");
    SaveFile& list = GetFile("Profiles", userId);
    // Missing keys give an empty list and 0, which stands for no last profile. On a reload GetFile
    // returns the cached file if it is still open.
    profilesIDs = list.Load("Profiles", std::vector<int>{});
    lastProfileId = list.Load("LastProfile", 0);
    profiles.clear();
    for (int id : *profilesIDs) {
        auto p = std::make_shared<Profile>(id, userId);
        // Opened now, while this user's files are the cached ones; the profile then holds its own
        // reference to the file.
        p->GetProfileFile();
        profiles.push_back(std::move(p));
    }
}

const std::vector<std::shared_ptr<SaveSystem::Profile>>& SaveSystem::GetProfiles() {
    LoadProfiles(false);
    return profiles;
}

// Resolves the current profile once and caches it. With stored ids {2, 3}, a last id of 3 gives
// profile 3, and a last id of 0 gives 2, the first of this user. With no profiles and 0,
// GetProfile(0) creates profile 1.
SaveSystem::Profile& SaveSystem::profile() {
    LoadProfiles(false);
    if (!_currentProfile) {
        if (lastProfileId <= 0 && !profiles.empty()) {
            for (auto& p : profiles)
                if (isSameUser(p->userId, userId)) {
                    _currentProfile = p;
                    break;
                }
        }
        if (!_currentProfile) {
            Profile& taken = GetProfile(lastProfileId);
            // GetProfile returns a plain reference; the matching shared_ptr is found by address so
            // that the current profile shares ownership.
            for (auto& p : profiles)
                if (p.get() == &taken) _currentProfile = p;
        }
        // The id may differ from the one asked for, as when 0 became 1. Save stores this value as
        // "LastProfile".
        lastProfileId = _currentProfile->id;
    }
    return *_currentProfile;
}

// An id that is not found is created, so a lookup can add a profile to the list. The reference
// lasts as long as something still holds the profile, which LoadProfiles(true) and Forget let go
// of.
SaveSystem::Profile& SaveSystem::GetProfile(int id) {
    LoadProfiles(false);
    for (auto& p : profiles)
        if (p->id == id && isSameUser(p->userId, userId)) return *p;
    return GetNewProfile(id);
}

SaveSystem::Profile& SaveSystem::GetNewProfile(int id) {
    LoadProfiles(false);
    auto taken = [](int candidate) {
        for (auto& p : profiles)
            if (p->id == candidate && isSameUser(p->userId, userId)) return true;
        return false;
    };
    // Takes the requested id if it is positive and free, otherwise the next free one above it.
    // With 1 and 2 taken, 0 goes to 1, 2 and then 3; a free 5 is kept.
    while (id <= 0 || taken(id)) {
        id = id <= 0 ? 1 : id + 1;
        Log::Info("GetNewProfile Incremented id is now " + std::to_string(id));
    }
    Log::Info("Create new profile, id:" + std::to_string(id) + " userId: " + userId);
    auto p = std::make_shared<Profile>(id, userId);
    // The profile and its id are added together, because Save writes profilesIDs and not the
    // profile objects.
    profiles.push_back(p);
    profilesIDs->push_back(id);
    p->GetProfileFile();
    return *p;
}

void SaveSystem::SetCurrentProfile(int id) {
    Profile& p = GetProfile(id);
    for (auto& candidate : profiles)
        if (candidate.get() == &p) _currentProfile = candidate;
    lastProfileId = id;
}

SaveFile& SaveSystem::system() {
    if (!systemFile) systemFile = OpenFile("System", userId);
    return *systemFile;
}

engine::PendingWrite SaveSystem::Save() {
    Log::Info("Save");
    engine::PendingWrite written;
    // A list never loaded is not known: writing it would wipe the stored one.
    if (profilesIDs) {
        // Must come before the loop below, which flushes this file along with the others.
        SaveFile& list = GetFile("Profiles", userId);
        list.Save("Profiles", *profilesIDs);
        list.Save("LastProfile", lastProfileId);
    }
    // A file that fails is logged and the others are still written.
    for (auto& [name, entry] : files) {
        if (!entry.file) continue;
        engine::PendingWrite file = entry.file->Flush();
        if (file.Failed()) Log::Error("Save: the file " + name + " could not be written");
        // A failed write is added too, so the returned value covers each flush and the settings
        // store.
        written += file;
    }
    written += SettingsStore::Save();
    return written;
}

// Waits for the file writer but saves nothing itself, so changes not yet passed to Save are not
// covered.
void SaveSystem::Unmount() { engine::FileWriter::WaitAll(); }

// ===========================================================================
// Files and raw data
// ===========================================================================

std::string SaveSystem::StoreFileName(const std::string& baseName, const std::string& fileUserId) {
    // Without a user the name gets no prefix. DeleteSave refuses an empty id, which would
    // otherwise lead to these files.
    if (fileUserId.empty()) return baseName;
    // Each character outside [A-Za-z0-9] as %XX: distinct ids stay distinct
    // and no id can name a path.
    static const char* hex = "0123456789ABCDEF";
    std::string name;
    // The byte is unsigned so that c >> 4 stays within 0 to 15 for non-ASCII text too. User
    // "Save:123456" with base name "p1" gives "Save%3A123456-p1"; a '-' inside an id becomes %2D,
    // so the first plain '-' ends the user part.
    for (unsigned char c : fileUserId) {
        if (std::isalnum(c)) {
            name += static_cast<char>(c);
        } else {
            name += '%';
            name += hex[c >> 4];
            name += hex[c & 15];
        }
    }
    return name + "-" + baseName;
}

std::shared_ptr<SaveFile> SaveSystem::OpenFile(const std::string& baseName, const std::string& fileUserId) {
    initialized = true;
    auto it = files.find(baseName);
    // Only the base name is compared, so all entries must belong to one user at a time, which
    // Login ensures by clearing the map.
    if (it != files.end()) return it->second.file;
    auto file = std::make_shared<SaveFile>(engine::SaveFileStore::Open(StoreFileName(baseName, fileUserId)));
    files[baseName] = FileEntry{file, fileUserId};
    return file;
}

SaveFile& SaveSystem::GetFile(const std::string& baseName, const std::string& fileUserId) {
    return *OpenFile(baseName, fileUserId);
}

// The result is returned by value and not entered in files, so Save does not write it. Text that
// is not Base64 gives an empty file and a warning, not an error the caller can test.
SaveFile SaveSystem::LoadFileFromRawData(std::string_view rawData) {
    if (rawData.empty()) rawData = "e30=";
    auto bytes = engine::Base64::Decode(rawData);
    if (!bytes) {
        Log::Warning("LoadFileFromRawData: the raw data is not Base64; using an empty file");
        return SaveFile{};
    }
    return SaveFile::FromRawBytes(*bytes);
}

std::string SaveSystem::ByteArrayToString(const std::vector<uint8_t>& bytes) { return engine::Base64::Encode(bytes); }

std::vector<uint8_t> SaveSystem::StringToByteArray(std::string_view text) {
    auto bytes = engine::Base64::DecodeBytes(text);
    if (!bytes) {
        Log::Warning("StringToByteArray: the text is not Base64");
        // Failure looks the same to the caller as text that holds no bytes; only the log tells
        // them apart.
        return {};
    }
    return *bytes;
}

std::string SaveSystem::CleanupFilenameForStoredSettings(std::string name) {
    // The order matters. Backslashes become slashes first, so both kinds end as '-'. Spaces become
    // commas before the trimming, which is thus left with tabs, line ends and the like: " Foo\Bar
    // Baz" followed by a newline gives ",foo-bar,baz".
    std::replace(name.begin(), name.end(), '\\', '/');
    std::replace(name.begin(), name.end(), '/', '-');
    std::replace(name.begin(), name.end(), ' ', ',');
    size_t first = 0;
    while (first < name.size() && std::isspace(static_cast<unsigned char>(name[first]))) ++first;
    size_t last = name.size();
    while (last > first && std::isspace(static_cast<unsigned char>(name[last - 1]))) --last;
    name = name.substr(first, last - first);
    for (char& c : name) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return name;
}

// ===========================================================================
// Save slots
// ===========================================================================

void SaveSystem::LoadProfileInfoList() {
    if (profileInfoListLoaded) return;
    // Set before reading, so an empty stored list also counts as loaded.
    profileInfoListLoaded = true;
    std::string stored = SettingsStore::GetString(PROFIL_LOCAL_LIST_KEY, "");
    if (stored.empty()) return;
    for (const std::string& id : SplitStoredList(stored, PROFIL_LOCAL_LIST_KEY_SEPARATOR)) {
        if (id.empty()) continue;
        // Slots are found by user id everywhere else, so a repeated id in the stored text is
        // listed once.
        bool known = std::any_of(profileInfoList.begin(), profileInfoList.end(),
                                 [&](const ProfileInfo& slot) { return slot.userID == id; });
        if (known) continue;
        // Read the slot's own files without logging in: its list names its record.
        SaveFile list = engine::SaveFileStore::Open(StoreFileName("Profiles", id));
        auto ids = list.Load("Profiles", std::vector<int>{});
        int current = list.Load("LastProfile", 0);
        // Follows the same choice as profile(): with ids {2, 5} and no last profile the slot names
        // "p2", and with no ids it names "p1".
        if (current <= 0) current = ids.empty() ? 1 : ids.front();
        ProfileInfo slot{"profiles" + id, id, "p" + std::to_string(current), nullptr};
        auto player = MainPlayer();
        // The logged-in user's slot shares the live record instead of reading the file, so it also
        // shows changes that are not saved yet.
        if (id == userId && player && player->data) {
            slot.profileData = player->data;
        } else {
            SaveFile record = engine::SaveFileStore::Open(StoreFileName(slot.profileKey, id));
            if (auto json = record.LoadRecord("Data")) slot.profileData = ProfileData::FromJson(*json);
            // A missing or unreadable record is replaced by a blank one, so each slot added here
            // has a non-null profileData.
            if (!slot.profileData) slot.profileData = std::make_shared<ProfileData>();
        }
        profileInfoList.push_back(std::move(slot));
    }
    Log::Info("LoadProfileInfoList: " + std::to_string(profileInfoList.size()) + " save slots");
}

void SaveSystem::CreateNewProfiles() {
    LoadProfileInfoList();
    std::string newUser;
    // Drawn from the system's entropy, not the seeded game random, so two
    // installs do not make the same slots; a drawn id that a slot already has
    // would make the two slots share their files.
    do {
        newUser = "Save:" + std::to_string(engine::UniqueId::Range(100000, 999999));
    } while (newUser == userId || std::any_of(profileInfoList.begin(), profileInfoList.end(),
                                              [&](const ProfileInfo& slot) { return slot.userID == newUser; }));
    PlayerManager* roster = PlayerManager::Instance();
    auto player = MainPlayer();
    if (!roster || !player) {
        Log::Error("CreateNewProfiles: no player roster; no save slot created");
        return;
    }
    // Drops only the player's reference; a slot that shares the record keeps it alive.
    player->data.reset();
    Login(newUser);
    LoadProfiles(true);
    // A user with no stored list has no profiles, so profile() creates id 1 and the slot below
    // gets the file name "p1".
    roster->LoadProfile(profile().id, true, player);

    // The slot, its copy in the list and CurrentLoadedProfil point to the same record as the
    // player, so the build upgrade set below shows in all of them.
    ProfileInfo slot{"profiles" + newUser, newUser, profile().filename, player->data};
    profileInfoList.push_back(slot);
    CurrentLoadedProfil = slot;

    if (player->data && roster->baseOutfit) player->data->SetBuildUpgrade(roster->baseOutfit.get(), "");
    roster->SaveProfile();

    // These steps depend on their order: the id list is stored, then the id in
    // CurrentLoadedProfil, and the last call reads that id back to set LastLoadedProfil.
    SaveProfilesListLocally();
    SaveLastProfileLoad();
    GetLastLocalProfileLoad();
}

void SaveSystem::LoadFromSaveSelection(const std::string& userID) {
    // Loaded before the login changes userId, so that the slot being left is matched with the
    // player's live record.
    LoadProfileInfoList();
    PlayerManager* roster = PlayerManager::Instance();
    auto player = MainPlayer();
    if (!roster || !player) {
        Log::Error("LoadFromSaveSelection: no player roster; nothing loaded");
        return;
    }
    // Must run before Login, which drops the old user's open files and makes later saves go to the
    // new user.
    roster->SaveProfile();
    player->data.reset();
    Login(userID);
    LoadProfiles(true);
    roster->LoadProfile(profile().id, true, player);

    // Points into profileInfoList, so it must not be used after a push_back; the branch that adds
    // a slot does not touch it.
    const ProfileInfo* chosen = nullptr;
    for (auto& slot : profileInfoList)
        if (slot.userID == userID) chosen = &slot;
    if (chosen && chosen->profileData) {
        CurrentLoadedProfil = *chosen;
        // The listed slot's record replaces the one the roster has just read, so the slot and the
        // player share one object. The two calls below run the after-load step and the listening
        // on this object.
        player->data = chosen->profileData;
        player->data->OnLoadFromFile();
        player->ListenToData();
    } else {
        // A slot nobody listed: keep the record just read and list it.
        Log::Warning("LoadFromSaveSelection: no save slot " + userID + " was listed; it is added");
        ProfileInfo slot{"profiles" + userID, userID, profile().filename, player->data};
        profileInfoList.push_back(slot);
        CurrentLoadedProfil = slot;
        SaveProfilesListLocally();
    }
    SaveLastProfileLoad();
    GetLastLocalProfileLoad();
}

bool SaveSystem::DeleteSave(const std::string& userID, bool /*isCurrentUser*/) {
    LoadProfileInfoList();
    // An empty id counts as no match: it would otherwise lead StoreFileName to the files without a
    // user prefix.
    auto removed = userID.empty() ? 0
                                  : std::erase_if(profileInfoList, [&](const ProfileInfo& slot) { return slot.userID == userID; });
    if (removed == 0) {
        Log::Warning("DeleteSave: no save slot " + userID + "; nothing deleted");
        return false;
    }

    // Its files: the list and every profile it names (plus any still open).
    std::vector<std::string> doomed = {"Profiles"};
    // Opened directly and not through GetFile, so deleting a slot that is not logged in leaves the
    // cache of the current user alone.
    SaveFile list = engine::SaveFileStore::Open(StoreFileName("Profiles", userID));
    for (int id : list.Load("Profiles", std::vector<int>{})) doomed.push_back("p" + std::to_string(id));
    if (userID == userId) {
        // Collected before Forget empties the map. This also catches profiles created since the
        // last Save, which the stored list does not name yet.
        for (auto& [name, entry] : files) doomed.push_back(name);
        // Nothing of the deleted slot may be written back: no open file, and
        // the main player saves nothing until another profile is loaded.
        Forget();
        if (auto player = MainPlayer()) player->id = 0;
    }
    int deleted = 0;
    // A name can appear twice, once from the stored list and once from the open files. The second
    // time Exists is false, so the file is not counted again.
    for (auto& name : doomed)
        if (engine::SaveFileStore::Exists(StoreFileName(name, userID)) &&
            engine::SaveFileStore::Delete(StoreFileName(name, userID)))
            ++deleted;

    // Its keys.
    Preferences::DeleteStoredSettings(userID);
    // The remembered ids are removed only if they name this slot, so that the next start does not
    // look for a deleted one.
    if (SettingsStore::GetString("LastLoadUserID", "") == userID) SettingsStore::DeleteKey("LastLoadUserID");
    if (SettingsStore::GetString("lastUserId", "") == userID) SettingsStore::DeleteKey("lastUserId");
    if (CurrentLoadedProfil.userID == userID) CurrentLoadedProfil = {};
    if (LastLoadedProfil.userID == userID) LastLoadedProfil = {};

    // Written after the slot has left the list, or the next LoadProfileInfoList would bring it
    // back as a blank record.
    SaveProfilesListLocally();
    Log::Info("DeleteSave: save slot " + userID + " deleted (" + std::to_string(deleted) + " files)");
    return true;
}

// Stores the user ids only and replaces the whole stored list with the one in memory.
// LoadProfileInfoList must have run before, or the slots it has not read would be lost.
void SaveSystem::SaveProfilesListLocally() {
    std::vector<std::string> ids;
    for (auto& slot : profileInfoList) ids.push_back(slot.userID);
    SettingsStore::SetString(PROFIL_LOCAL_LIST_KEY, JoinStoredList(ids, PROFIL_LOCAL_LIST_KEY_SEPARATOR));
    SettingsStore::Save();
}

void SaveSystem::SaveLastProfileLoad() {
    SettingsStore::SetString("LastLoadUserID", CurrentLoadedProfil.userID);
    SettingsStore::Save();
}

void SaveSystem::GetLastLocalProfileLoad() {
    LoadProfileInfoList();
    std::string last = SettingsStore::GetString("LastLoadUserID", "");
    // Cleared first, so an id that matches no listed slot leaves it empty and not at its former
    // value. A match copies the slot, but the copy still shares the slot's record.
    LastLoadedProfil = {};
    for (auto& slot : profileInfoList)
        if (slot.userID == last) LastLoadedProfil = slot;
}

void SaveSystem::DisplayDebugProfilListInfo() {
    std::string text = "DisplayDebugProfilListInfo";
    for (auto& slot : profileInfoList) text += "\n" + slot.ToString();
    Log::Info(text);
}

}  // namespace morvex
