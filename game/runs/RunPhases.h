#pragma once
// RunPhases: the phases of a run in play order and their wave numbering. A
// phase names its world and its wave rules by id (WorldsList, RulesList) and
// counts its waves twice: globally over the whole run from 1, and locally,
// the count the wave rules and the generator work with. Normal phases share
// one continuous local scale; each Special phase (a boss fight, an interlude)
// numbers its waves from its offset + 1.
//
// The numbering (CalculatePhaseWaves) is worked out when the run loads and
// only read at run time. A phase shorter than one wave counts as one.

#include <string>

#include "engine/core/Fields.h"
#include "game/base/ParametersContainer.h"

namespace morvex {

class GameWorld;
class GeneratorRules;

struct RunPhasesPhase : ParametersContainer::Element {
    enum class Type { Normal = 0, Special = 1 };

    int worldId = 0;  // authored as "world"
    int rulesId = 0;  // authored as "rules"
    int length = 0;   // waves; raised to 1 when below
    int waveOffset = 0;
    int firstWave = 0, lastWave = 0;            // global numbers
    int localFirstWave = 0, localLastWave = 0;  // local numbers
    bool instantTravelToWorld = false;          // carried; InstantTravelToWorld() is false
    bool isCheckPoint = true;                   // reaching the phase ends the game with success
    Type type = Type::Normal;

    // The published world and rules of those ids, or none.
    GameWorld* world() const;
    GeneratorRules* rules() const;
    bool IsCheckPoint() const { return isCheckPoint; }
    bool InstantTravelToWorld() const { return false; }

    void OnBeforeSerialize() override;
    void OnAfterDeserialize() override { RaiseLength(); }
    void Init() override {}
    void RaiseLength() {
        if (length < 1) length = 1;
    }

    static void Describe(engine::RecordBuilder<RunPhasesPhase>& r);
};

class RunPhases : public ParametersList<RunPhasesPhase> {
public:
    using Phase = RunPhasesPhase;
    using Type = RunPhasesPhase::Type;

    int totalWaves = 0;  // the sum of the lengths

    // The local number of a global wave: the last phase starting at or before
    // it decides; 1 without phases or before the first.
    int GetLocalWave(int wave) const;
    void CalculatePhaseWaves();
    const Phase* GetPhase(int index) const {
        return index >= 0 && index < Count() ? &parameters[static_cast<size_t>(index)] : nullptr;
    }

    // Ids must be authored and distinct: statistics and progress are keyed
    // by them. Calls `error` for each fault.
    void CheckIds(const std::function<void(const std::string&)>& error) const;

    void Loaded();
    void Saving() const {}
    static void Describe(engine::RecordBuilder<RunPhases>& r);
};

}  // namespace morvex

template <>
struct engine::EnumNames<morvex::RunPhasesPhase::Type> {
    using T = morvex::RunPhasesPhase::Type;
    static constexpr engine::EnumName<T> values[] = {{"Normal", T::Normal}, {"Special", T::Special}};
};
