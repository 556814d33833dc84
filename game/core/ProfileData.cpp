/*
 * Changes one profile's saved record in place: finds or creates its per-key records, keeps item
 * locks, levels and build slots, and does the credit and wave arithmetic. Lookups for runs, menus,
 * trials and items first bring the id caches in step with their lists, then use the position found
 * in the cache as the index into the list. OnLoadFromFile fills those caches and recounts the item
 * totals once the stored fields are in place. The record holds item ids, so prices and build items
 * come from UpgradesList. Unlocking, improving and build changes are announced through the
 * record's events.
 */
#include "game/core/ProfileData.h"

#include <algorithm>
#include <charconv>

#include "engine/core/Component.h"
#include "engine/core/Log.h"
#include "game/core/GameParameters.h"
#include "game/core/Preferences.h"
#include "game/core/ProfileEnvironment.h"
#include "game/actors/Entity.h"
#include "game/core/RecyclableEntity.h"
#include "game/player/Player.h"
#include "game/runs/RunManager.h"
#include "game/progression/ImprovableUpgrade.h"
#include "game/progression/UpgradesList.h"

namespace morvex {

std::string FloatText(float value) {
    char text[32];
    // to_chars ignores the locale and writes no terminating zero, so the string is built from the
    // returned end pointer.
    auto [end, ec] = std::to_chars(text, text + sizeof text, value);
    if (ec != std::errc()) return "0";
    return std::string(text, end);
}

// ===========================================================================
// Run records
// ===========================================================================

void ProfileData::RunStats::CurrentWave(int value) {
    // Neither counter ever shrinks here. From currentWave 7 and spentWaves 2 (wave 5), setting 3
    // raises spentWaves to 4; setting 6 after that raises currentWave to 10.
    int present = CurrentWave();
    if (value == present) return;
    if (value < present)
        spentWaves = currentWave - value;
    else
        currentWave = value + spentWaves;
}

int ProfileData::RunStats::GetPlayerLives(Player* player) const {
    // A game end may have despawned the entity: its template's lives then.
    Entity* entity = player ? player->entity.Get() : nullptr;
    if (!entity && player)
        if (RecyclableEntity* prefab = player->entityPrefab.Get()) entity = prefab->GetObject()->GetComponent<Entity>();
    int lives = entity ? entity->lives : 0;
    if (GameRun* run = player ? player->GetCurrentRun() : nullptr) lives = std::min(lives, run->maxLives);
    // Only the entity's lives are floored at 0, before the subtraction, so the result can be
    // negative. With 5 lives, maxLives 3 and lostLives 1 the answer is 2.
    return std::max(lives, 0) - lostLives;
}

// Resets the run under way but leaves the lifetime values (bestScore, bestTime, reachedWave,
// deaths, the totals) alone. The wave goes back to 1 by raising one counter: 9 and 3 (wave 6)
// become 9 and 8. At wave 1 both counters stay as they are.
void ProfileData::RunStats::StartOver() {
    int present = CurrentWave();
    if (present >= 2)
        spentWaves = currentWave - 1;
    else if (present <= 0)
        currentWave = spentWaves + 1;
    scores.clear();
    newHighScore = false;
    time = 0;
    phaseTime = 0;
    phaseTries = 0;
    lostLives = 0;
    kills = 0;
    score = 0;
    grade = 0;
    shouldPlayZurazCutscene = false;
    zurazCutsceneToPlay.clear();
    tries = 1;
}

// ===========================================================================
// Records by key
// ===========================================================================

void ProfileData::RebuildCachesIfStale() {
    // A cache out of step with its list (a record read but not yet loaded, or
    // a merge of such records) would index past the list: rebuild it instead.
    if (runsIds.size() != runs.size()) {
        // Null records get a placeholder key (0 or an empty name), because skipping them would
        // shift every later index. Only the sizes are compared, so code that changes a key inside
        // a list must update the cache itself.
        runsIds.clear();
        for (auto& r : runs) runsIds.push_back(r ? r->id : 0);
    }
    if (trialsIds.size() != trials.size()) {
        trialsIds.clear();
        for (auto& t : trials) trialsIds.push_back(t ? t->achievementId : 0);
    }
    if (upgradesIds.size() != upgrades.size()) {
        upgradesIds.clear();
        for (auto& u : upgrades) upgradesIds.push_back(u ? u->id : 0);
    }
    if (menusNames.size() != menus.size()) {
        menusNames.clear();
        for (auto& m : menus) menusNames.push_back(m ? m->name : std::string());
    }
}

namespace {
// Finds `key` in the cache and returns the record at its index, or appends a
// new record made by `make` to both.
template <class T, class K, class Make>
T& LookUp(std::vector<std::shared_ptr<T>>& list, std::vector<K>& cache, const K& key, Make make) {
    auto it = std::find(cache.begin(), cache.end(), key);
    if (it != cache.end()) {
        auto& record = list[static_cast<size_t>(it - cache.begin())];
        // A null record keeps its slot and is filled on demand, so list and cache stay the same
        // length.
        if (!record) record = make();
        return *record;
    }
    // Both lists grow together, or the index found in one would no longer fit the other. Growing
    // moves the shared pointers, not the records, so references handed out earlier stay valid
    // while their record is still held.
    list.push_back(make());
    cache.push_back(key);
    return *list.back();
}
}  // namespace

ProfileData::RunStats& ProfileData::GetRunStats(int id) {
    RebuildCachesIfStale();
    // The new record starts from the field defaults, currentWave 1 and spentWaves 0, which is wave
    // 1.
    return LookUp(runs, runsIds, id, [id] {
        auto r = std::make_shared<RunStats>();
        r->id = id;
        return r;
    });
}

ProfileData::MenuStats& ProfileData::GetMenuStats(const std::string& name) {
    RebuildCachesIfStale();
    return LookUp(menus, menusNames, name, [&name] {
        auto m = std::make_shared<MenuStats>();
        m->name = name;
        return m;
    });
}

ProfileData::TrialStats& ProfileData::GetTrial(int achievementId) {
    RebuildCachesIfStale();
    return LookUp(trials, trialsIds, achievementId, [achievementId] {
        auto t = std::make_shared<TrialStats>();
        t->achievementId = achievementId;
        return t;
    });
}

ProfileData::UpgradeData& ProfileData::GetUpgradeData(int id) {
    RebuildCachesIfStale();
    return LookUp(upgrades, upgradesIds, id, [id] {
        auto u = std::make_shared<UpgradeData>();
        u->id = id;
        return u;
    });
}

ProfileData::DialogStats& ProfileData::GetDialogStats(const std::string& name) {
    for (auto& d : dialogs)
        if (d && d->name == name) return *d;
    auto d = std::make_shared<DialogStats>();
    d->name = name;
    dialogs.push_back(d);
    return *d;
}

ProfileData::DialogStats& ProfileData::GetDialogStats(const engine::Component& entity) {
    return GetDialogStats(entity.Name());
}

int ProfileData::GetLastDialogIndex(const engine::Component& entity, int smallTalkCount) {
    DialogStats& stats = GetDialogStats(entity);
    int i = stats.lastDialogIndex;
    // With 3 small talks a new record yields 1, 2, 0, 1 and so on. A count of 0 or 1 gives 0, and
    // so does a stored index beyond the end, as after the number of talks has shrunk.
    stats.lastDialogIndex = i < smallTalkCount - 1 ? i + 1 : 0;
    return stats.lastDialogIndex;
}

// ===========================================================================
// Items
// ===========================================================================

bool ProfileData::IsUpgradeLocked(const GroupUpgrade* upgrade) {
    if (!upgrade) return true;
    // Without a parameter set there is no unlock-all switch to honour.
    bool unlockAll = GameParameters::HasInstance() && GameParameters::Instance() && GameParameters::Instance()->unlockAll;
    if (unlockAll || !upgrade->unlockable) return false;
    // Asking about an item that has no record yet adds one, locked and at level 0, which is why
    // this query is not const.
    return !GetUpgradeData(upgrade->id).unlocked;
}

void ProfileData::UnlockUpgrade(const GroupUpgrade* upgrade) {
    // The lock test keeps a second unlock from raising the count or firing the event again. While
    // unlock-all is on nothing counts as locked, so the call leaves the record untouched.
    if (!upgrade || !upgrade->unlockable || !IsUpgradeLocked(upgrade)) return;
    ++unlockedUpgradesCount;
    GetUpgradeData(upgrade->id).unlocked = true;
    onUpgradeUnlocked.Invoke(upgrade);
}

void ProfileData::LockUpgrade(const GroupUpgrade* upgrade) {
    if (!upgrade || !upgrade->unlockable || IsUpgradeLocked(upgrade)) return;
    --unlockedUpgradesCount;
    GetUpgradeData(upgrade->id).unlocked = false;
}

void ProfileData::SetUpgradeLock(const GroupUpgrade* upgrade, bool locked) {
    if (locked)
        LockUpgrade(upgrade);
    else
        UnlockUpgrade(upgrade);
}

int ProfileData::GetUpgradeLevel(const GroupUpgrade* upgrade) {
    if (!upgrade) return 0;
    return GetUpgradeData(upgrade->id).level;
}

float ProfileData::GetUpgradeLevelProgression(const ImprovableUpgrade* upgrade) {
    if (!upgrade || upgrade->Count() <= 0) return 0;
    // Levels are counted from 0, hence the + 1: level 1 of 4 gives 2 / 4 = 0.5. The casts prevent
    // an integer division, which would cut that to 0.
    return static_cast<float>(GetUpgradeLevel(upgrade) + 1) / static_cast<float>(upgrade->Count());
}

void ProfileData::IncrementUpgradeLevel(const ImprovableUpgrade* upgrade) {
    if (!upgrade) return;
    UpgradeData& data = GetUpgradeData(upgrade->id);
    // Level is an index into the improvements, so an item with 3 stops at 2. The inner max keeps
    // the upper bound at 0 or more for an item without levels, since clamp requires its bounds in
    // order.
    data.level = std::clamp(data.level + 1, 0, std::max(0, upgrade->Count() - 1));
    if (data.level == 1) ++improvedUpgradesCount;
    onUpgradeImproved.Invoke(upgrade, data.level);
}

void ProfileData::DecrementUpgradeLevel(const ImprovableUpgrade* upgrade) {
    if (!upgrade) return;
    UpgradeData& data = GetUpgradeData(upgrade->id);
    data.level = std::clamp(data.level - 1, 0, std::max(0, upgrade->Count() - 1));
}

// ===========================================================================
// Build slots
// ===========================================================================

std::string ProfileData::GetTag(const GroupUpgrade* upgrade, const std::string& tag) {
    // With neither a tag nor an item the empty tag itself comes back, and names a slot of its own.
    if (!tag.empty() || !upgrade) return tag;
    return upgrade->TypeName();
}

ProfileData::BuildData& ProfileData::GetBuildDataWithTag(const std::string& tag) {
    for (auto& slot : buildUpgrades)
        if (slot && slot->tag == tag) return *slot;
    auto slot = std::make_shared<BuildData>();
    slot->tag = tag;
    buildUpgrades.push_back(slot);
    return *slot;
}

void ProfileData::SetBuildUpgrade(const GroupUpgrade* upgrade, const std::string& tag) {
    if (!upgrade) return;
    GetBuildDataWithTag(GetTag(upgrade, tag)).id = upgrade->id;
    onBuildUpdated.Invoke();
}

void ProfileData::SetBuildUpgrade(int upgradeId, const std::string& tag) {
    // If the list has no item for the id, the overload above returns without touching a slot or
    // firing the event.
    SetBuildUpgrade(UpgradesList::GetUpgrade(upgradeId), tag);
}

void ProfileData::RemoveBuildUpgrade(const GroupUpgrade* upgrade, const std::string& tag) {
    // The slot stays in the list with id 0. Given a tag, the item may be null, because the tag
    // alone picks the slot.
    GetBuildDataWithTag(GetTag(upgrade, tag)).id = 0;
    onBuildUpdated.Invoke();
}

GroupUpgrade* ProfileData::GetBuildUpgradeWithTag(const std::string& tag) {
    int id = GetBuildDataWithTag(tag).id;
    return id == 0 ? nullptr : UpgradesList::GetUpgrade(id);
}

// Here an empty tag means any slot, whereas in SetBuildUpgrade it means the slot of the item's
// type. Unlike the tag lookups, this adds no slot.
bool ProfileData::HasBuildUpgrade(const GroupUpgrade* upgrade, const std::string& tag) const {
    if (!upgrade) return false;
    for (auto& slot : buildUpgrades)
        if (slot && slot->id == upgrade->id && (tag.empty() || slot->tag == tag)) return true;
    return false;
}

bool ProfileData::HasBuildUpgradeWithAnotherTag(const GroupUpgrade* upgrade, const std::string& tag) const {
    // False when the item sits in the tagged slot as well as in another one, and also for an empty
    // tag, where both calls ask the same question.
    return HasBuildUpgrade(upgrade, "") && !HasBuildUpgrade(upgrade, tag);
}

std::string ProfileData::PrintBuildUpgrade() const {
    std::string text;
    for (auto& slot : buildUpgrades) {
        if (!slot) continue;
        text += "id: " + std::to_string(slot->id) + "\ntag: " + slot->tag + "\n\n";
    }
    return text;
}

// ===========================================================================
// Credits and progress
// ===========================================================================

void ProfileData::Credits(int value) {
    // Spending raises creditsSpent and earning raises creditsTotal. From 100 total and 30 spent
    // (70 left), setting 50 makes spent 50; setting 80 after that makes the total 130.
    if (value < Credits())
        creditsSpent = creditsTotal - value;
    else
        creditsTotal = value + creditsSpent;
}

int ProfileData::CalculateCreditsSpent() const {
    int sum = 0;
    for (auto& data : upgrades) {
        if (!data) continue;
        const GroupUpgrade* item = UpgradesList::GetUpgrade(data->id);
        // Items that are gone from the list, still locked or not for sale cost nothing.
        if (!item || !(data->unlocked || !item->unlockable) || !item->canBeBought) continue;
        if (auto* improvable = dynamic_cast<const ImprovableUpgrade*>(item)) {
            // An item at level 2 has cost the prices of levels 0, 1 and 2. The min keeps a stored
            // level from indexing past a list that has since become shorter.
            int top = std::min(data->level, improvable->Count() - 1);
            for (int level = 0; level <= top; ++level) sum += static_cast<int>(improvable->GetImprovement(level)->price);
        } else {
            sum += static_cast<int>(item->GetPrice());
        }
    }
    engine::Log::Info("Total evaluated spent: " + std::to_string(sum) + " (creditsSpent: " + std::to_string(creditsSpent) +
                      ")");
    // The stored figure is the floor, so re-evaluating after a price drop never lowers what was
    // spent.
    return std::max(sum, creditsSpent);
}

float ProfileData::GetCurrentProgression() {
    float total = 0;
    int pages = 0;
    for (auto& page : UpgradesList::Repertories) {
        if (!page || !page->countInProgression) continue;
        total += page->Completion(*this);
        ++pages;
    }
    // Each page weighs the same whatever its size: 1.0 and 0.5 give 0.75. Without counted pages
    // the division is skipped.
    return pages == 0 ? 0 : total / static_cast<float>(pages);
}

bool ProfileData::MenuIsUnlocked() const { return menuIsUnlocked || Preferences::unlockAll(); }

// ===========================================================================
// Load
// ===========================================================================

void ProfileData::CheckIntegrity() {
    // Runs its repair once per flagged record; a list that was stored, even an empty one, is left
    // alone.
    if (!displayedPopupsMissing) return;
    displayedPopups.clear();
    displayedPopupsMissing = false;
    engine::Log::Info("Fixed save integrity: displayedPopups");
}

void ProfileData::OnLoadFromFile() {
    // The caches and counts are cleared first because everything below appends or increments; a
    // second load would otherwise double them.
    menusNames.clear();
    runsIds.clear();
    trialsIds.clear();
    upgradesIds.clear();
    unlockedUpgradesCount = 0;
    improvedUpgradesCount = 0;

    // From here on the record passes as one of the running build. Merge compares this number to
    // detect older copies, so it no longer sees this record as older.
    buildNumber = ProfileEnvironment::buildNumber;

    int minCredits = GameParameters::HasInstance() && GameParameters::Instance() ? GameParameters::Instance()->minCredits : 0;
    // Tops up through creditsTotal, leaving creditsSpent intact: with a minimum of 50, 100 total
    // and 80 spent (20 left) become 130 and 80.
    if (Credits() < minCredits) creditsTotal = minCredits + creditsSpent;

    for (auto& m : menus) menusNames.push_back(m ? m->name : std::string());
    for (auto& r : runs) runsIds.push_back(r ? r->id : 0);
    for (auto& t : trials) trialsIds.push_back(t ? t->achievementId : 0);
    for (auto& u : upgrades) {
        if (!u) {
            // The placeholder keeps later ids at the index of their record.
            upgradesIds.push_back(0);
            continue;
        }
        if (u->unlocked) ++unlockedUpgradesCount;
        if (u->level > 0) ++improvedUpgradesCount;
        upgradesIds.push_back(u->id);
    }
}

std::string ProfileData::ToString() const {
    return "Profil : sessions:" + std::to_string(sessions) + " lifeTime :" + FloatText(lifeTime) +
           " menuIsUnlocked: " + (menuIsUnlocked ? "True" : "False");
}

}  // namespace morvex
