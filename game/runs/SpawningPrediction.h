#pragma once
// SpawningPrediction: the wave planning of one GeneratorRules. For a wave it
// visits the one-second slots of each enabled mob group (in the group's
// order: Linear, Mixed or Turbulent) and places variants from the group's rows
// until each slot reaches the group's difficulty target, never more than the
// rules' cap of overlapping events. The same operations make the fillers of
// the generator's dynamic filling. Every draw goes through engine::Random.
//
// The plan of a wave stays in `planning` until that wave is planned again;
// its events point into the rules' mob table.

#include <map>
#include <optional>
#include <set>
#include <vector>

#include "game/runs/RunMobs.h"
#include "game/runs/RunWaves.h"
#include "game/runs/SpawnEvent.h"

namespace morvex {

class GeneratorRules;

class SpawningPrediction {
public:
    GeneratorRules* world = nullptr;  // the owning rules
    float height = 100;               // carried
    std::map<int, int> spawningCount;  // row id -> spawns counted while one group is planned
    std::map<int, std::vector<SpawnEvent>> planning;  // wave -> its planned events

    // Plans one wave into `into` (none: this prediction's own list for the
    // wave, emptied first), using the slots from `startTime` on.
    void EvaluateWave(int wave, std::vector<SpawnEvent>* into = nullptr, float startTime = 0);
    // Plans waves 1 to totalWaves afresh into `into` (none: the own map).
    std::map<int, std::vector<SpawnEvent>>& Evaluate(std::map<int, std::vector<SpawnEvent>>* into = nullptr, float startTime = 0);
    void Clear();
    std::vector<SpawnEvent>& PlanningOf(int wave) { return planning[wave]; }

    // The variantIds of the enabled rows of every group enabled in the wave, each once.
    static std::vector<int> GetEnabledVariants(GeneratorRules& run, int wave);
    bool CanBeEvaluated(const RunMobs::Parameter& mobs, int wave, bool countSpawnings) const;
    bool CanBeSpawned(const RunMobs::VariantParameter& mob, int wave, bool countSpawnings, bool onlyFillers) const;
    const RunMobs::VariantParameter* SelectRunVariant(const RunMobs::Parameter& mobs, int wave, bool countSpawnings,
                                                      bool onlyFillers);
    // None when the variant has no model, does not fit under the targets or,
    // for a clamped group, would outlast the wave.
    std::optional<SpawnEvent> CreateEvent(const RunMobs::VariantParameter& runVariant, const RunMobs::Parameter& mobs,
                                          const RunWaves::Parameter& runWave, const std::vector<SpawnEvent>& planning,
                                          int wave, float realStartTime, float difficultyInRange, float targetDifficulty,
                                          float stepDuration, bool filler);
    // The first wave factor for every group or naming this one; else the
    // first one, with an error line; none for an empty table.
    const RunWaves::Parameter* GetWaveFactorParameter(const RunMobs::Parameter& mobs) const;
    float GetTargetDifficultyAtTime(int wave, float time, const RunMobs::Parameter& mobs, const RunWaves::Parameter& runWave) const;
    float GetDifficultyTarget(const RunMobs::Parameter& mobs, float startTime, float endTime, float startTimeInRun,
                              float endTimeInRun) const;
    static float GetWaveDifficultyFactor(const RunWaves::Parameter& wave, float startTime, float endTime, float waveStartTime,
                                         float waveEndTime);

    // Sums over a plan ----------------------------------------------------------
    static float GetDifficultyAtTime(float time, const std::vector<SpawnEvent>& planning);
    static int TotalMobsAtTime(float time, const std::vector<SpawnEvent>& planning);
    static float GetAverageDifficultyInRange(float startTime, float endTime, const std::vector<SpawnEvent>& planning);
    static int TotalMobsInRange(float startTime, float endTime, const std::vector<SpawnEvent>& planning);
    // Counts the overlapping events from last to first and removes those past `max`.
    static int AdjustTotalMobsInRange(float startTime, float endTime, int max, std::vector<SpawnEvent>& planning);

    static constexpr int kMaxPasses = 10000;

private:
    std::set<int> unknownVariantRows;  // rows already reported as naming no published variant

    void EvaluateMob(int wave, const RunMobs::Parameter& mobs, std::vector<SpawnEvent>& planning, float startTime);
};

}  // namespace morvex
