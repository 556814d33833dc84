#pragma once
// ProfileData: the saved record of one profile: progress, statistics per run
// mode, menu, trial and dialogue records, unlocked items and their levels,
// the build (one item per slot tag), credits, play time and dates.
//
// Ownership: records are shared (std::shared_ptr). The current profile's
// record belongs to the main player; it is read from and written to the key
// "Data" of the profile's save file (SaveSystem::file) by the player roster,
// and every system changes it in place.
//
// - Records kept per key (run, menu, trial, item, dialogue, build slot) are
//   created by the lookup that first asks for them: a lookup is also a write.
// - The id caches (runsIds, trialsIds, upgradesIds, menusNames) are
//   index-aligned with their lists and, like the two counts, rebuilt by
//   OnLoadFromFile; they are not stored.
// - Credits and a run's current wave are each the difference of two counters
//   that only grow, so that a merge (Merge, which takes the larger of each)
//   loses no progress.
// - The stored form is a JSON object whose members are the field names below
//   (ToJson / FromJson). FromJson is strict: a known field of the wrong type
//   makes the whole record unreadable, so a save never silently drops it.
// Main thread only.

#include <algorithm>
#include <cstdint>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "engine/core/Event.h"

namespace engine {
class Component;
}

namespace morvex {

class GroupUpgrade;
class Player;
class ImprovableUpgrade;

class ProfileData {
public:
    // records -------------------------------------------------------------
    // Every per-key record: its key as text and how another copy of the same
    // record merges into it.
    class Mergeable {
    public:
        virtual ~Mergeable() = default;
        virtual std::string GetId() const = 0;
        // `other` must be a record of the same type; another type changes nothing.
        virtual void MergeWith(const Mergeable& other) = 0;
    };

    struct DialogStats : Mergeable {
        std::string name;
        int lastDialogIndex = 0;
        std::string GetId() const override { return name; }
        void MergeWith(const Mergeable& other) override;
    };

    struct MenuStats : Mergeable {
        std::string name;
        int pageIndex = -1;
        std::string GetId() const override { return name; }
        void MergeWith(const Mergeable& other) override;
    };

    struct TrialStats : Mergeable {
        int achievementId = 0;
        int quantity = 0;
        std::vector<int> list;
        std::string GetId() const override { return std::to_string(achievementId); }
        void MergeWith(const Mergeable& other) override;
    };

    struct UpgradeData : Mergeable {
        int id = 0;
        bool unlocked = false;
        int level = 0;
        std::string GetId() const override { return std::to_string(id); }
        void MergeWith(const Mergeable& other) override;
    };

    struct BuildData : Mergeable {
        int id = 0;  // 0: an empty slot
        std::string tag;
        std::string GetId() const override { return std::to_string(id); }
        void MergeWith(const Mergeable& other) override;
    };

    struct RunStats : Mergeable {
        int id = 0;
        int score = 0;
        int bestScore = 0;
        int playCount = 0;
        int lostLives = 0;
        int kills = 0;
        float time = 0;
        float phaseTime = 0;
        float bestTime = 0;
        int grade = 0;
        int tries = 0;
        int phaseTries = 0;
        bool shouldPlayZurazCutscene = false;
        std::string zurazCutsceneToPlay;
        int deaths = 0;
        int totalKills = 0;
        float totalTime = 0;
        int currentWave = 1;
        int spentWaves = 0;
        int reachedWave = 1;
        bool newHighScore = false;
        int leaderboardCount = 0;
        float rankingPercentage = 0;
        std::vector<int> scores;

        // currentWave - spentWaves; setting moves whichever counter keeps both growing.
        int CurrentWave() const { return currentWave - spentWaves; }
        void CurrentWave(int value);
        // Back to wave 1 with the per-run values cleared and one try.
        void StartOver();
        // The lives the player has left in this run: its entity's lives (its
        // template's without an entity) clamped to 0 .. the current run's
        // maxLives (unclamped above without a run), minus lostLives.
        int GetPlayerLives(Player* player) const;

        std::string GetId() const override { return std::to_string(id); }
        void MergeWith(const Mergeable& other) override;
    };

    // stored fields, in their stored order ------------------------------------
    int buildNumber = 0;
    int sessions = 0;
    float lifeTime = 0;
    int lastZuvirDialog = -1;
    int64_t lastSaveDate = 0;  // yyyyMMddHHmmss, local time; 0: never saved
    int firstDate = 0;
    int64_t lastDateCooldownTwitter = 0;
    int64_t lastDateCooldownFacebook = 0;
    std::vector<std::shared_ptr<DialogStats>> dialogs;
    std::vector<std::shared_ptr<MenuStats>> menus;
    std::vector<std::shared_ptr<RunStats>> runs;
    std::vector<std::shared_ptr<TrialStats>> trials;
    std::vector<std::shared_ptr<UpgradeData>> upgrades;
    std::vector<std::shared_ptr<BuildData>> buildUpgrades;
    int lastRunId = 0;
    bool menuIsUnlocked = false;
    std::vector<int> displayedPopups;
    std::vector<std::string> variables;
    int creditsRAW = 0;
    int creditsTotal = 0;
    int creditsSpent = 0;

    // rebuilt by OnLoadFromFile, never stored -------------------------------
    int unlockedUpgradesCount = 0;
    int improvedUpgradesCount = 0;
    std::vector<std::string> menusNames;
    std::vector<int> runsIds;
    std::vector<int> trialsIds;
    std::vector<int> upgradesIds;

    // events ----------------------------------------------------------------
    engine::Event<const GroupUpgrade*> onUpgradeUnlocked;
    engine::Event<const GroupUpgrade*, int> onUpgradeImproved;
    engine::Event<> onBuildUpdated;

    // records by key (created on first use) ---------------------------------
    RunStats& GetRunStats(int id);
    MenuStats& GetMenuStats(const std::string& name);
    TrialStats& GetTrial(int achievementId);
    UpgradeData& GetUpgradeData(int id);
    // By the character's object name (linear search, no cache).
    DialogStats& GetDialogStats(const std::string& name);
    DialogStats& GetDialogStats(const engine::Component& entity);
    // Advances and returns the small-talk index of a character that has
    // `smallTalkCount` small talks: i + 1 while i < count - 1, else 0.
    int GetLastDialogIndex(const engine::Component& entity, int smallTalkCount);

    // items -------------------------------------------------------------------
    // False under the unlock-all switch or for an item that is not
    // unlockable; otherwise true unless its record is unlocked. A missing
    // item counts as locked.
    bool IsUpgradeLocked(const GroupUpgrade* upgrade);
    void UnlockUpgrade(const GroupUpgrade* upgrade);
    void LockUpgrade(const GroupUpgrade* upgrade);
    void SetUpgradeLock(const GroupUpgrade* upgrade, bool locked);
    int GetUpgradeLevel(const GroupUpgrade* upgrade);
    // (level + 1) / number of levels; 0 for an item without levels.
    float GetUpgradeLevelProgression(const ImprovableUpgrade* upgrade);
    void IncrementUpgradeLevel(const ImprovableUpgrade* upgrade);
    void DecrementUpgradeLevel(const ImprovableUpgrade* upgrade);

    // build slots (the empty tag stands for the item's type name) -------------
    static std::string GetTag(const GroupUpgrade* upgrade, const std::string& tag);
    BuildData& GetBuildDataWithTag(const std::string& tag);
    void SetBuildUpgrade(const GroupUpgrade* upgrade, const std::string& tag);
    void SetBuildUpgrade(int upgradeId, const std::string& tag);
    void RemoveBuildUpgrade(const GroupUpgrade* upgrade, const std::string& tag);
    GroupUpgrade* GetBuildUpgradeWithTag(const std::string& tag);
    bool HasBuildUpgrade(const GroupUpgrade* upgrade, const std::string& tag) const;
    bool HasBuildUpgradeWithAnotherTag(const GroupUpgrade* upgrade, const std::string& tag) const;
    std::string PrintBuildUpgrade() const;

    // credits and progress ----------------------------------------------------
    int Credits() const { return creditsTotal - creditsSpent; }
    void Credits(int value);
    // What the record's items cost, at least creditsSpent (logs the sum).
    int CalculateCreditsSpent() const;
    // Mean completion of the item pages that count in the progression.
    float GetCurrentProgression();
    bool MenuIsUnlocked() const;
    void MenuIsUnlocked(bool value) { menuIsUnlocked = value; }

    // The indexer by property name: an explicit table of the record's scalar
    // fields and of its two properties "Credits" and "MenuIsUnlocked".
    using Value = std::variant<std::monostate, bool, int, int64_t, float, std::string>;
    // The named value; monostate (and a warning) for an unknown name.
    Value Get(std::string_view property) const;
    // Assigns the named value (a whole number also fits a float or 64-bit
    // field), then logs "menuIsUnlocked = " and MenuIsUnlocked. False for an
    // unknown name or a value of another type.
    bool Set(std::string_view property, const Value& value);
    static std::vector<std::string> PropertyNames();

    // load ----------------------------------------------------------------------
    void CheckIntegrity();
    void OnLoadFromFile();
    std::string ToString() const;

    // merge (ProfileDataMerge.cpp) ----------------------------------------------
    // Returns `a` changed in place (b when a is none, a when b is none).
    static std::shared_ptr<ProfileData> Merge(std::shared_ptr<ProfileData> a, const std::shared_ptr<ProfileData>& b);
    template <class T>
    static std::vector<std::shared_ptr<T>> MergeList(const std::vector<std::shared_ptr<T>>& a,
                                                     const std::vector<std::shared_ptr<T>>& b);
    template <class T>
    static std::vector<T> MergeSimpleList(const std::vector<T>& a, const std::vector<T>& b);

    // stored form (ProfileDataSerializer.cpp) ---------------------------------
    nlohmann::json ToJson() const;
    // None when `json` is not a readable record; `error` then says why.
    static std::shared_ptr<ProfileData> FromJson(const nlohmann::json& json, std::string* error = nullptr);

private:
    // Set when the stored record had no "displayedPopups"; CheckIntegrity clears it.
    bool displayedPopupsMissing = false;
    void RebuildCachesIfStale();
    friend struct ProfileDataReader;
};

// Text of a float as the game's logs write it (shortest exact form).
std::string FloatText(float value);

template <class T>
std::vector<std::shared_ptr<T>> ProfileData::MergeList(const std::vector<std::shared_ptr<T>>& a,
                                                       const std::vector<std::shared_ptr<T>>& b) {
    std::vector<std::shared_ptr<T>> merged = a;
    for (const auto& y : b) {
        if (!y) continue;
        std::shared_ptr<T> match;
        const std::string key = y->GetId();
        for (const auto& x : merged)
            if (x && x->GetId() == key) {
                match = x;
                break;
            }
        if (match)
            match->MergeWith(*y);
        else
            merged.push_back(y);
    }
    return merged;
}

template <class T>
std::vector<T> ProfileData::MergeSimpleList(const std::vector<T>& a, const std::vector<T>& b) {
    std::vector<T> merged = a;
    for (const auto& item : b)
        if (std::find(merged.begin(), merged.end(), item) == merged.end()) merged.push_back(item);
    return merged;
}

}  // namespace morvex
