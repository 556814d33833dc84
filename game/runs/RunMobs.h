#pragma once
// RunMobs: the mob groups of a phase's wave rules. A group lists the variant
// rows that may appear, their chances and quotas per wave, a difficulty course
// over the run mapped onto [minDifficulty, maxDifficulty], and the order in
// which the planning visits a wave's one-second slots (SpawningPrediction).

#include <string>
#include <vector>

#include "engine/core/Curve.h"
#include "engine/core/Fields.h"
#include "engine/core/Math.h"
#include "game/base/ParametersContainer.h"
#include "game/runs/SpawnPoint.h"

namespace morvex {

// One variant row of a mob group.
struct RunMobsVariantParameter {
    int id = 0;  // 0: drawn in [10000, 9999999) by CheckId
    int variantId = 0;  // the entity variant model (catalogue id)
    bool enabled = true;
    float chance = 1;
    engine::AnimationCurve chanceCurve;  // over the wave number
    bool useChanceCurve = false;
    int maxPerWave = 0;  // 0: no limit
    engine::AnimationCurve maxPerWaveCurve;
    bool useMaxPerWaveCurve = false;
    int minPerWave = 0;  // carried
    bool filler = false;  // may be used by dynamic filling
    SpawnPoint::Type spawnPointType = SpawnPoint::Type::Far;
    float difficultyOffset = 0;
    float rotationMinStartAngle = 0, rotationMaxStartAngle = 360;  // carried for rotating points
    float rotationMinLoopAngle = 0, rotationMaxLoopAngle = 360;
    bool rotationPingPong = false;

    float GetChance(int wave) const { return useChanceCurve ? chanceCurve.Evaluate(static_cast<float>(wave)) : chance; }
    int GetMaxPerWave(int wave) const {
        return useMaxPerWaveCurve ? static_cast<int>(maxPerWaveCurve.Evaluate(static_cast<float>(wave))) : maxPerWave;
    }
    void CheckId();
    void GenerateId();

    static void Describe(engine::RecordBuilder<RunMobsVariantParameter>& r);
};

// One mob group.
struct RunMobsParameter : ParametersContainer::Element {
    enum class Randomization { Linear = 0, Mixed = 1, Turbulent = 2 };

    std::string name;
    engine::Color color{1, 1, 1, 1};
    bool enabled = true;  // when no modifier decides
    engine::AnimationCurve difficulty;  // over (wave + fraction of the wave)
    int minDifficulty = 0, maxDifficulty = 0;
    Randomization randomization = Randomization::Linear;
    std::vector<RunMobsVariantParameter> variants;
    std::vector<int> variantsIds;  // the rows' variantIds, rebuilt after loading when out of step
    bool independant = false;  // plans against its own list; its filling ignores the factor and the cap
    bool infinite = false;     // its filling goes on after the wave's duration
    bool clamped = false;      // its events end before the wave's end

    // The bounds times the game difficulty factor (1 for now), rounded up.
    int MinDifficulty() const;
    int MaxDifficulty() const;
    bool HasFiller() const;
    std::string GetLabel() const;
    // Rebuilds variantsIds in row order when its length differs from the rows';
    // a row repeating an earlier row's variantId gets a fresh row id first.
    void OnAfterDeserialize() override;
    void OnBeforeSerialize() override;

    static void Describe(engine::RecordBuilder<RunMobsParameter>& r);
};

class RunMobs : public ParametersList<RunMobsParameter> {
public:
    using Parameter = RunMobsParameter;
    using VariantParameter = RunMobsVariantParameter;
    using Randomization = RunMobsParameter::Randomization;

    // The first group with that id, or none.
    Parameter* GetParameter(int id);

    void Loaded() { OnAfterDeserialize(); }
    void Saving() const {}
    static void Describe(engine::RecordBuilder<RunMobs>& r);
};

}  // namespace morvex

template <>
struct engine::EnumNames<morvex::RunMobsParameter::Randomization> {
    using R = morvex::RunMobsParameter::Randomization;
    static constexpr engine::EnumName<R> values[] = {{"Linear", R::Linear}, {"Mixed", R::Mixed}, {"Turbulent", R::Turbulent}};
};
