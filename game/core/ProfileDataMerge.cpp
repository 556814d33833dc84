// The merge of two copies of one profile record: counters that only grow
// take the larger value, flags are joined, lists are united and records with
// the same key are merged field by field, so no progress is lost.

#include "game/core/ProfileData.h"
#include "game/core/ProfileEnvironment.h"

namespace morvex {

namespace {
template <class T>
const T* Same(const ProfileData::Mergeable& other) {
    // A pointer cast yields null for a record of another type, where a reference cast would throw;
    // the callers test for that null.
    return dynamic_cast<const T*>(&other);
}
}  // namespace

void ProfileData::DialogStats::MergeWith(const Mergeable& other) {
    if (auto* y = Same<DialogStats>(other)) lastDialogIndex = std::max(lastDialogIndex, y->lastDialogIndex);
}

void ProfileData::MenuStats::MergeWith(const Mergeable& other) {
    // A menu never opened holds -1 and so yields to any page of the other copy.
    if (auto* y = Same<MenuStats>(other)) pageIndex = std::max(pageIndex, y->pageIndex);
}

void ProfileData::TrialStats::MergeWith(const Mergeable& other) {
    auto* y = Same<TrialStats>(other);
    if (!y) return;
    // The copies describe the same profile, so quantities are not added: 3 and 5 give 5. The list
    // is a union that keeps this copy's order and appends what is new.
    quantity = std::max(quantity, y->quantity);
    list = MergeSimpleList(list, y->list);
}

void ProfileData::UpgradeData::MergeWith(const Mergeable& other) {
    auto* y = Same<UpgradeData>(other);
    if (!y) return;
    unlocked = unlocked || y->unlocked;
    level = std::max(level, y->level);
}

// Empty on purpose of the rule in Merge, which takes the whole slot list from one copy instead of
// combining slots.
void ProfileData::BuildData::MergeWith(const Mergeable&) {}

void ProfileData::RunStats::MergeWith(const Mergeable& other) {
    auto* y = Same<RunStats>(other);
    if (!y) return;
    score = std::max(score, y->score);
    bestScore = std::max(bestScore, y->bestScore);
    playCount = std::max(playCount, y->playCount);
    kills = std::max(kills, y->kills);
    grade = std::max(grade, y->grade);
    totalKills = std::max(totalKills, y->totalKills);
    totalTime = std::max(totalTime, y->totalTime);
    // The two counters are merged separately, so the resulting wave can differ from both: 7 and 2
    // (wave 5) with 6 and 4 (wave 2) give 7 and 4, wave 3.
    currentWave = std::max(currentWave, y->currentWave);
    spentWaves = std::max(spentWaves, y->spentWaves);
    reachedWave = std::max(reachedWave, y->reachedWave);
    leaderboardCount = std::max(leaderboardCount, y->leaderboardCount);
    rankingPercentage = std::max(rankingPercentage, y->rankingPercentage);
    // The longest time and the deaths only ever grow: the smaller of two
    // copies would lose what the newer one reached.
    bestTime = std::max(bestTime, y->bestTime);
    deaths = std::max(deaths, y->deaths);
    // The state of the run under way: the copy nearer its start wins.
    lostLives = std::min(lostLives, y->lostLives);
    time = std::min(time, y->time);
    phaseTime = std::min(phaseTime, y->phaseTime);
    tries = std::min(tries, y->tries);
    phaseTries = std::min(phaseTries, y->phaseTries);
    newHighScore = newHighScore || y->newHighScore;
    // Scores are compared position by position, [10, 40] with [20, 30] giving [20, 40]. Lists of
    // different length have no common positions, so this copy's list stays.
    if (!scores.empty() && scores.size() == y->scores.size())
        for (size_t i = 0; i < scores.size(); ++i) scores[i] = std::max(scores[i], y->scores[i]);
}

std::shared_ptr<ProfileData> ProfileData::Merge(std::shared_ptr<ProfileData> a, const std::shared_ptr<ProfileData>& b) {
    if (!a) return b;
    if (!b) return a;

    a->sessions = std::max(a->sessions, b->sessions);
    a->lifeTime = std::max(a->lifeTime, b->lifeTime);
    a->lastRunId = std::max(a->lastRunId, b->lastRunId);
    a->menuIsUnlocked = a->menuIsUnlocked || b->menuIsUnlocked;

    // MergeList below also keeps a's order and appends b's new keys, so caches and lists stay
    // aligned. Should their lengths differ, the next lookup rebuilds the cache.
    a->runsIds = MergeSimpleList(a->runsIds, b->runsIds);
    a->trialsIds = MergeSimpleList(a->trialsIds, b->trialsIds);
    a->upgradesIds = MergeSimpleList(a->upgradesIds, b->upgradesIds);
    a->displayedPopups = MergeSimpleList(a->displayedPopups, b->displayedPopups);
    a->menusNames = MergeSimpleList(a->menusNames, b->menusNames);
    a->variables = MergeSimpleList(a->variables, b->variables);

    // Records found only in b are taken over by pointer, so a and b share them afterwards and a
    // change through one shows in the other.
    a->dialogs = MergeList(a->dialogs, b->dialogs);
    a->menus = MergeList(a->menus, b->menus);
    a->runs = MergeList(a->runs, b->runs);
    a->trials = MergeList(a->trials, b->trials);
    a->upgrades = MergeList(a->upgrades, b->upgrades);
    // The build is a choice, not a counter, so b's replaces a's. The order of the arguments
    // therefore matters, here and for firstDate.
    a->buildUpgrades = b->buildUpgrades;

    const int running = ProfileEnvironment::buildNumber;
    if (b->buildNumber < running) {
        // For a copy from an older build the spent credits are worked out from its items and its
        // creditsRAW is put on top. With items worth 100 and creditsRAW 40, a ends with at least
        // 100 spent and 140 in total.
        a->creditsSpent = std::max(a->creditsSpent, b->CalculateCreditsSpent());
        a->creditsTotal = std::max(a->creditsTotal, a->creditsSpent + b->creditsRAW);
    }
    a->creditsTotal = std::max(a->creditsTotal, b->creditsTotal);
    a->creditsSpent = std::max(a->creditsSpent, b->creditsSpent);
    a->creditsRAW = a->creditsTotal - a->creditsSpent;
    // Needs the merged upgrades, since items from both copies now count. The result is never below
    // the creditsSpent just set.
    a->creditsSpent = a->CalculateCreditsSpent();

    a->buildNumber = running;
    // Dates written as yyyyMMddHHmmss sort as plain numbers, so the larger is the later one, and 0
    // (never saved) loses to any date.
    a->lastSaveDate = std::max(a->lastSaveDate, b->lastSaveDate);
    a->lastDateCooldownTwitter = std::max(a->lastDateCooldownTwitter, b->lastDateCooldownTwitter);
    a->lastDateCooldownFacebook = std::max(a->lastDateCooldownFacebook, b->lastDateCooldownFacebook);
    a->firstDate = b->firstDate;
    return a;
}

}  // namespace morvex
