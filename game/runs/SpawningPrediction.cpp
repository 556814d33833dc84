/*
 * Turns a wave's difficulty curve into a list of timed spawn events. Planning runs group by group:
 * for a slot of the wave it compares the difficulty and number of events already listed with the
 * group's target and the cap, draws a row by chance, and has an event built that may still be
 * rejected. Accepted events go straight back into the list, so later slots and later groups
 * sharing that list see them. The per-row counts in spawningCount are shared by the draw and the
 * planning loop, and are reset for each group. Most methods need the owning rules to be set.
 */
#include "game/runs/SpawningPrediction.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "game/actors/Entity.h"
#include "game/actors/EntityVariantsList.h"
#include "game/runs/GeneratorRules.h"

namespace morvex {

namespace {

bool Counted(const SpawnEvent& e) { return e.enabled(); }

// Both ranges include their ends, so an event running from 1 to 3 overlaps the slot 0 to 1 as well
// as 1 to 2. The third test catches an event that spans the whole range with neither end inside
// it.
bool Overlaps(const SpawnEvent& e, float startTime, float endTime) {
    const float end = e.realTime + e.realDuration;
    return (e.realTime >= startTime && e.realTime <= endTime) || (end >= startTime && end <= endTime) ||
           (e.realTime <= startTime && end >= endTime);
}

}  // namespace

// Sums over a plan -------------------------------------------------------------

float SpawningPrediction::GetDifficultyAtTime(float time, const std::vector<SpawnEvent>& planning) {
    float sum = 0;
    for (const SpawnEvent& e : planning)
        if (Counted(e) && e.realTime <= time && time <= e.realTime + e.realDuration) sum += e.difficulty;
    return sum;
}

int SpawningPrediction::TotalMobsAtTime(float time, const std::vector<SpawnEvent>& planning) {
    int n = 0;
    for (const SpawnEvent& e : planning)
        if (Counted(e) && e.realTime <= time && time <= e.realTime + e.realDuration) ++n;
    return n;
}

// An event gives its full difficulty however little of it lies in the range, and the sum is
// divided by the length of the range. Over a one-second slot the result is the plain sum; over a
// last slot of half a second, one event of 2 yields 4. The range must not have zero length.
float SpawningPrediction::GetAverageDifficultyInRange(float startTime, float endTime, const std::vector<SpawnEvent>& planning) {
    float sum = 0;
    for (const SpawnEvent& e : planning)
        if (Overlaps(e, startTime, endTime)) sum += e.difficulty;
    return sum / (endTime - startTime);
}

int SpawningPrediction::TotalMobsInRange(float startTime, float endTime, const std::vector<SpawnEvent>& planning) {
    int n = 0;
    for (const SpawnEvent& e : planning)
        if (Counted(e) && Overlaps(e, startTime, endTime)) ++n;
    return n;
}

// Going backwards keeps the indexes still to be visited valid after an erase, and means the events
// added last are kept. The result counts the removed events too: with 5 overlapping and a max of 3
// it returns 5 and leaves 3.
int SpawningPrediction::AdjustTotalMobsInRange(float startTime, float endTime, int max, std::vector<SpawnEvent>& planning) {
    int n = 0;
    for (size_t i = planning.size(); i-- > 0;) {
        if (!Overlaps(planning[i], startTime, endTime)) continue;
        if (++n > max) planning.erase(planning.begin() + static_cast<std::ptrdiff_t>(i));
    }
    return n;
}

// Lookups ------------------------------------------------------------------------

std::vector<int> SpawningPrediction::GetEnabledVariants(GeneratorRules& run, int wave) {
    std::vector<int> ids;
    for (const RunMobs::Parameter& mobs : run.mobs.parameters) {
        if (!run.modifiers.AreMobsEnabled(mobs, wave)) continue;
        for (const RunMobs::VariantParameter& row : mobs.variants)
            if (row.enabled && std::find(ids.begin(), ids.end(), row.variantId) == ids.end()) ids.push_back(row.variantId);
    }
    return ids;
}

// One spawnable row is enough, filler or not. With countSpawnings the answer depends on the counts
// held at the time of the call.
bool SpawningPrediction::CanBeEvaluated(const RunMobs::Parameter& mobs, int wave, bool countSpawnings) const {
    if (!world || !world->modifiers.AreMobsEnabled(mobs, wave)) return false;
    return std::any_of(mobs.variants.begin(), mobs.variants.end(), [&](const RunMobs::VariantParameter& row) {
        return CanBeSpawned(row, wave, countSpawnings, false);
    });
}

bool SpawningPrediction::CanBeSpawned(const RunMobs::VariantParameter& mob, int wave, bool countSpawnings,
                                      bool onlyFillers) const {
    if (!mob.enabled) return false;
    if (onlyFillers && !mob.filler) return false;
    if (!countSpawnings) return true;
    // A row with no count yet is allowed whatever its maximum is.
    auto it = spawningCount.find(mob.id);
    if (it == spawningCount.end()) return true;
    // A maximum of 0 means no limit; with a maximum of 3 the row is refused once its count is 3.
    const int max = mob.GetMaxPerWave(wave);
    return max == 0 || it->second < max;
}

// Draws a row by weight in two passes that must apply the same CanBeSpawned test, or the sum and
// the running total would disagree. The result points into the group's table, and none is a normal
// outcome.
const RunMobs::VariantParameter* SpawningPrediction::SelectRunVariant(const RunMobs::Parameter& mobs, int wave,
                                                                      bool countSpawnings, bool onlyFillers) {
    float sum = 0;
    for (const RunMobs::VariantParameter& row : mobs.variants)
        if (CanBeSpawned(row, wave, countSpawnings, onlyFillers)) sum += row.GetChance(wave);
    // The range is at least 1, so chances that sum to less leave room for an empty draw: with 0.2
    // and 0.3, r up to 0.2 takes the first row, up to 0.5 the second, and above that none. Sums
    // over 1 act as relative weights: 3 and 1 give about 75% and 25%.
    const float r = engine::Random::Global().Range(0.f, std::max(sum, 1.f));
    float total = 0;
    for (const RunMobs::VariantParameter& row : mobs.variants) {
        if (!CanBeSpawned(row, wave, countSpawnings, onlyFillers)) continue;
        total += row.GetChance(wave);
        // The test on total stops a leading row of chance 0 from being taken when r is exactly 0.
        if (r <= total && total > 0) return &row;
    }
    if (!countSpawnings || mobs.variants.empty()) return nullptr;
    // An empty draw still uses up quota, so a group under its maxima ends.
    const int n = static_cast<int>(mobs.variants.size());
    const int start = engine::Random::Global().Range(0, n);
    for (int i = 0; i < n; ++i) {
        // The index wraps round the table, so each row is visited once whatever the start. Only
        // rows with a maximum of at least 1 and room left gain a count.
        const RunMobs::VariantParameter& row = mobs.variants[static_cast<size_t>((start + i) % n)];
        const int max = row.GetMaxPerWave(wave);
        int& count = spawningCount[row.id];
        if (max >= 1 && count < max) ++count;
    }
    return nullptr;
}

const RunWaves::Parameter* SpawningPrediction::GetWaveFactorParameter(const RunMobs::Parameter& mobs) const {
    if (!world) return nullptr;
    for (const RunWaves::Parameter& w : world->waves.parameters)
        if (w.allMobs || std::find(w.mobsIds.begin(), w.mobsIds.end(), mobs.id) != w.mobsIds.end()) return &w;
    engine::Log::Error("Mobs " + mobs.name + " don't haver a wave assigned. Using first one.");
    return world->waves.parameters.empty() ? nullptr : &world->waves.parameters.front();
}

// Gives the difficulty the group should have at a time counted from the start of the wave. The
// rules must be set and the wave's duration must not be zero.
float SpawningPrediction::GetTargetDifficultyAtTime(int wave, float time, const RunMobs::Parameter& mobs,
                                                    const RunWaves::Parameter& runWave) const {
    const float d = world->GetWaveDuration(wave);
    const float f = time / d;
    const float min = static_cast<float>(mobs.MinDifficulty());
    const float max = static_cast<float>(mobs.MaxDifficulty());
    // The group's curve runs over wave numbers, with the fraction of the wave added: halfway
    // through wave 3 it is read at 3.5. The unclamped blend lets a curve value outside 0 to 1 lead
    // past the minimum or maximum.
    const float base = engine::LerpUnclamped(min, max, mobs.difficulty.Evaluate(static_cast<float>(wave) + f));
    const float factor = runWave.difficultyFactor.Evaluate(f);
    if (!runWave.clampedDifficulty) return base * factor;
    // The factor moves the target between a floor (half to all of the minimum) and the base.
    const float floor = std::clamp(base / max, 0.5f, 1.f) * min;
    // With a minimum of 10, a maximum of 40 and a base of 20, the floor is 0.5 * 10 = 5; a factor
    // of 0.5 then gives 12.5, and a factor of 0 gives 5 where the unclamped form gives 0. The
    // outer min keeps the target from exceeding the base.
    return std::min(base, engine::Lerp(floor, base, factor));
}

// Averages the group's curve over evenly spaced samples, one per started second of the range. A
// length of 2.5 takes 3 samples, at 0, 1/3 and 2/3 of the way through the run times; the end
// itself is not sampled. An empty or reversed range gives 0.
float SpawningPrediction::GetDifficultyTarget(const RunMobs::Parameter& mobs, float startTime, float endTime,
                                              float startTimeInRun, float endTimeInRun) const {
    const int n = static_cast<int>(std::ceil(endTime - startTime));
    if (n <= 0) return 0;
    float sum = 0;
    for (int i = 0; i < n; ++i)
        sum += engine::LerpUnclamped(static_cast<float>(mobs.MinDifficulty()), static_cast<float>(mobs.MaxDifficulty()),
                                     mobs.difficulty.Evaluate(engine::Lerp(startTimeInRun, endTimeInRun, float(i) / float(n))));
    return sum / static_cast<float>(n);
}

// Samples in the same way as GetDifficultyTarget, but reads the wave's factor curve and applies no
// minimum or maximum.
float SpawningPrediction::GetWaveDifficultyFactor(const RunWaves::Parameter& wave, float startTime, float endTime,
                                                  float waveStartTime, float waveEndTime) {
    const int n = static_cast<int>(std::ceil(endTime - startTime));
    if (n <= 0) return 0;
    float sum = 0;
    for (int i = 0; i < n; ++i)
        sum += wave.difficultyFactor.Evaluate(engine::Lerp(waveStartTime, waveEndTime, float(i) / float(n)));
    return sum / static_cast<float>(n);
}

// Events -------------------------------------------------------------------------

std::optional<SpawnEvent> SpawningPrediction::CreateEvent(const RunMobs::VariantParameter& runVariant,
                                                          const RunMobs::Parameter& mobs, const RunWaves::Parameter& runWave,
                                                          const std::vector<SpawnEvent>& planning, int wave,
                                                          float realStartTime, float difficultyInRange,
                                                          float targetDifficulty, float stepDuration, bool filler) {
    const EntityVariant::VariantModel* model = EntityVariantsList::GetVariantModel(runVariant.variantId);
    Entity* entity = model ? model->entity.Get() : nullptr;
    if (!entity) {
        // Said once per row: a wave row no catalogue entry publishes would otherwise vanish silently.
        if (unknownVariantRows.insert(runVariant.id).second)
            engine::Log::Error("SpawningPrediction: rules " + std::to_string(world ? world->id : 0) + ", group " +
                               std::to_string(mobs.id) + ", row " + std::to_string(runVariant.id) +
                               " names variant " + std::to_string(runVariant.variantId) + ", which no catalogue entry publishes");
        return std::nullopt;
    }
    // Drawn before the tests below, so a rejected candidate uses up a random number too.
    const float u = engine::Random::Global().Value();
    const float difficulty = SpawnPoint::EvaluateDifficulty(entity, runVariant.spawnPointType) + runVariant.difficultyOffset;
    const float life = SpawnPoint::EvaluateLifeSpan(entity, runVariant.spawnPointType);
    // The event starts at a random moment within its step: a start of 12, a step of 1 and a draw
    // of 0.25 give 12.25.
    const float realTime = realStartTime + u * stepDuration;
    const float end = realTime + life;
    if (difficultyInRange + difficulty > targetDifficulty) return std::nullopt;
    if (mobs.clamped && end > world->GetWaveDuration(wave)) return std::nullopt;
    // The target may have dropped by the time the event ends, so its difficulty must also fit
    // beside whatever the plan still has running at that moment. Fillers skip this test but not
    // the two above.
    if (!filler && GetDifficultyAtTime(end, planning) + difficulty > GetTargetDifficultyAtTime(wave, end, mobs, runWave))
        return std::nullopt;
    SpawnEvent e;
    e.Set(runVariant.variantId, runVariant.spawnPointType, SpawnPoint::Side::Any, realTime, life, difficulty, &runVariant);
    e.color = model->color();
    return e;
}

// Planning -----------------------------------------------------------------------

void SpawningPrediction::EvaluateWave(int wave, std::vector<SpawnEvent>* into, float startTime) {
    if (!world) return;
    std::vector<SpawnEvent>& list = into ? *into : planning[wave];
    // Only the own list is emptied. Events already in a caller's list stay and count towards the
    // targets and the cap.
    if (!into) list.clear();
    // Counts left from an earlier wave would make CanBeEvaluated refuse rows of the first group.
    spawningCount.clear();
    std::vector<SpawnEvent> independent;
    for (const RunMobs::Parameter& mobs : world->mobs.parameters) {
        if (!CanBeEvaluated(mobs, wave, true)) continue;
        // An independent group is planned against an empty list, so it neither uses up the others'
        // targets and cap nor is held back by them. Its events join the list only after the last
        // group, as a shared group planned later would otherwise count them.
        if (mobs.independant) {
            std::vector<SpawnEvent> own;
            EvaluateMob(wave, mobs, own, startTime);
            independent.insert(independent.end(), own.begin(), own.end());
        } else {
            EvaluateMob(wave, mobs, list, startTime);
        }
    }
    list.insert(list.end(), independent.begin(), independent.end());
}

std::map<int, std::vector<SpawnEvent>>& SpawningPrediction::Evaluate(std::map<int, std::vector<SpawnEvent>>* into,
                                                                     float startTime) {
    std::map<int, std::vector<SpawnEvent>>& map = into ? *into : planning;
    map.clear();
    if (!world) return map;
    // EvaluateWave does not empty a list it is handed, so the fresh start relies on the clear
    // above.
    for (int wave = 1; wave <= world->totalWaves; ++wave) EvaluateWave(wave, &map[wave], startTime);
    return map;
}

// Empties the lists but keeps the map's entries, so references obtained from PlanningOf stay
// valid.
void SpawningPrediction::Clear() {
    for (auto& [wave, events] : planning) events.clear();
}

// Fills the slots of one group. Linear stays on a slot until it is full or a round fails, then
// moves on; the other orders place at most one event per visit and return to the slots still open.
void SpawningPrediction::EvaluateMob(int wave, const RunMobs::Parameter& mobs, std::vector<SpawnEvent>& list,
                                     float startTime) {
    const RunWaves::Parameter* runWave = GetWaveFactorParameter(mobs);
    if (!runWave) return;
    const float d = world->GetWaveDuration(wave);
    spawningCount.clear();
    for (const RunMobs::VariantParameter& row : mobs.variants) spawningCount[row.id] = 0;

    const int end = static_cast<int>(std::ceil(d));
    // Maps the start time to a slot: 12 in a wave of 30.5 seconds has 31 slots and gives 12.19,
    // hence slot 12.
    const int first = std::max(0, static_cast<int>((startTime / d) * static_cast<float>(end)));
    const bool linear = mobs.randomization == RunMobs::Randomization::Linear;
    std::vector<int> candidates;
    if (!linear)
        for (int j = first; j < end; ++j) candidates.push_back(j);
    const int cap = world->maxMobsAtAnyTime;

    // A round is one pass, so a table whose rows never reach the target
    // (zero or negative difficulties) still ends.
    int passes = 0;
    int position = 0;  // of the previous slot in the candidate list
    bool firstPass = true, previousLeft = false;
    int j = first;
    while (passes < kMaxPasses) {
        if (linear) {
            if (j >= end) break;
        } else {
            if (candidates.empty()) break;
            const int count = static_cast<int>(candidates.size());
            if (firstPass) {
                const float t = engine::Random::Global().Range(startTime / d, 1.f);
                position = std::clamp(static_cast<int>(t * static_cast<float>(count - 1)), 0, count - 1);
                firstPass = false;
            } else if (mobs.randomization == RunMobs::Randomization::Mixed) {
                // Mixed walks forward through the open slots, and goes back to the earliest one
                // after a slot was dropped or the end was reached.
                position = previousLeft || position + 1 >= count ? 0 : position + 1;
            } else {
                position = engine::Random::Global().Range(0, count);
            }
            j = candidates[static_cast<size_t>(position)];
        }
        const float start = static_cast<float>(j);
        // The last slot is cut at the end of the wave: with a duration of 30.5, slot 30 runs to
        // 30.5. As j is below the rounded-up duration, the slot keeps a length above zero, which
        // the average needs.
        const float stop = std::clamp(static_cast<float>(j + 1), 0.f, d);
        float avg = GetAverageDifficultyInRange(start, stop, list);
        const float target = GetTargetDifficultyAtTime(wave, (start + stop) / 2, mobs, *runWave);
        int count = TotalMobsInRange(start, stop, list);
        bool placed = false, noRow = false;
        while (avg < target && count < cap && passes < kMaxPasses) {
            ++passes;
            bool spawned = false;
            // A row whose event is rejected gets replaced by a new draw, up to ten times; an empty
            // draw ends the round at once.
            for (int attempt = 0; attempt < 10; ++attempt) {
                const RunMobs::VariantParameter* row = SelectRunVariant(mobs, wave, true, false);
                if (!row) {
                    noRow = true;
                    break;
                }
                std::optional<SpawnEvent> e = CreateEvent(*row, mobs, *runWave, list, wave, start, avg, target, 1, false);
                if (!e) continue;
                // Counted only once the event is accepted, so rejected candidates do not use up
                // the row's maximum.
                ++spawningCount[row->id];
                list.push_back(*e);
                avg = GetAverageDifficultyInRange(start, stop, list);
                spawned = placed = true;
                break;
            }
            count = TotalMobsInRange(start, stop, list);
            if (!linear || !spawned) break;
        }
        if (linear) {
            ++j;
            if (!placed) ++passes;
            continue;
        }
        if (!placed) ++passes;
        // A slot stays open only if this visit placed an event and it still has room under both
        // the target and the cap. Dropping the others is what lets the candidate list run out.
        previousLeft = avg >= target || !placed || count >= cap || noRow;
        if (previousLeft) candidates.erase(candidates.begin() + position);
    }
}

}  // namespace morvex
