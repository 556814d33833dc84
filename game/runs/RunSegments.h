#pragma once
// RunSegments: named stretches of a phase's waves (timed or boss), looked up
// by wave or by index; the game's own flow does not call them.

#include <algorithm>
#include <string>

#include "engine/core/Fields.h"
#include "game/base/ParametersContainer.h"

namespace morvex {

struct RunSegmentsParameter : ParametersContainer::Element {
    enum class Type { Timed = 0, Boss = 1 };

    std::string name;
    Type type = Type::Timed;
    int startWave = 0, endWave = 0;
    bool useMax = true;
    std::string icon;  // sprite path

    int Size() const { return endWave - startWave + 1; }
    float GetProgress(int wave) const { return static_cast<float>(wave - startWave) / static_cast<float>(Size()); }

    static void Describe(engine::RecordBuilder<RunSegmentsParameter>& r);
};

class RunSegments : public ParametersList<RunSegmentsParameter> {
public:
    using Parameter = RunSegmentsParameter;
    using Type = RunSegmentsParameter::Type;

    // The first segment holding the wave, or none.
    Parameter* GetSegmentWithWave(int wave) {
        for (Parameter& p : parameters)
            if (p.startWave <= wave && wave <= p.endWave) return &p;
        return nullptr;
    }
    // The segment at the index clamped to the list; none when empty.
    Parameter* GetSegmentWithIndex(int index) {
        if (parameters.empty()) return nullptr;
        return &parameters[static_cast<size_t>(std::clamp(index, 0, Count() - 1))];
    }

    static void Describe(engine::RecordBuilder<RunSegments>& r) { r.Field("parameters", &RunSegments::parameters); }
};

}  // namespace morvex

template <>
struct engine::EnumNames<morvex::RunSegmentsParameter::Type> {
    using T = morvex::RunSegmentsParameter::Type;
    static constexpr engine::EnumName<T> values[] = {{"Timed", T::Timed}, {"Boss", T::Boss}};
};

inline void morvex::RunSegmentsParameter::Describe(engine::RecordBuilder<RunSegmentsParameter>& r) {
    r.Field("id", &RunSegmentsParameter::id);
    r.Field("index", &RunSegmentsParameter::index);
    r.Field("name", &RunSegmentsParameter::name);
    r.Field("type", &RunSegmentsParameter::type);
    r.Field("startWave", &RunSegmentsParameter::startWave);
    r.Field("endWave", &RunSegmentsParameter::endWave);
    r.Field("useMax", &RunSegmentsParameter::useMax);
    r.Field("icon", &RunSegmentsParameter::icon);
}
