#pragma once
// RunWaves: the wave factors of a phase's wave rules: a difficulty course over
// the fraction 0..1 of one wave, for every mob group or for the listed ones.

#include <vector>

#include "engine/core/Curve.h"
#include "engine/core/Fields.h"
#include "game/base/ParametersContainer.h"

namespace morvex {

struct RunWavesParameter : ParametersContainer::Element {
    engine::AnimationCurve difficultyFactor;  // over the fraction of the wave
    int min = 0, max = 0;                     // carried
    bool clampedDifficulty = true;            // the factor moves the target between a floor and the base
    bool useMax = true;                       // carried
    bool allMobs = true;                      // applies to every group
    std::vector<int> mobsIds;                 // else to these groups

    static void Describe(engine::RecordBuilder<RunWavesParameter>& r) {
        r.Field("id", &RunWavesParameter::id);
        r.Field("index", &RunWavesParameter::index);
        r.Field("difficultyFactor", &RunWavesParameter::difficultyFactor);
        r.Field("min", &RunWavesParameter::min);
        r.Field("max", &RunWavesParameter::max);
        r.Field("clampedDifficulty", &RunWavesParameter::clampedDifficulty);
        r.Field("useMax", &RunWavesParameter::useMax);
        r.Field("allMobs", &RunWavesParameter::allMobs);
        r.Field("mobsIds", &RunWavesParameter::mobsIds);
    }
};

class RunWaves : public ParametersList<RunWavesParameter> {
public:
    using Parameter = RunWavesParameter;
    static void Describe(engine::RecordBuilder<RunWaves>& r) { r.Field("parameters", &RunWaves::parameters); }
};

}  // namespace morvex
