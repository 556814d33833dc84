/*
 * Numbers the waves of a run's phases and translates global wave numbers into local ones. Loading
 * runs the list's own load step first and then CalculatePhaseWaves, whose results GetLocalWave
 * relies on. Any later change to lengths, offsets, types or order needs that calculation again.
 */
#include "game/runs/RunPhases.h"

#include <set>

#include "game/runs/RunRegistries.h"

namespace morvex {

void RunPhasesPhase::Describe(engine::RecordBuilder<RunPhasesPhase>& r) {
    r.Field("id", &RunPhasesPhase::id);
    r.Field("world", &RunPhasesPhase::worldId);
    r.Field("rules", &RunPhasesPhase::rulesId);
    r.Field("length", &RunPhasesPhase::length);
    r.Field("waveOffset", &RunPhasesPhase::waveOffset);
    r.Field("firstWave", &RunPhasesPhase::firstWave);
    r.Field("lastWave", &RunPhasesPhase::lastWave);
    r.Field("localFirstWave", &RunPhasesPhase::localFirstWave);
    r.Field("localLastWave", &RunPhasesPhase::localLastWave);
    r.Field("instantTravelToWorld", &RunPhasesPhase::instantTravelToWorld);
    r.Field("isCheckPoint", &RunPhasesPhase::isCheckPoint);
    r.Field("type", &RunPhasesPhase::type);
}

// Looked up on every call, so the result follows what the registry currently publishes.
GameWorld* RunPhasesPhase::world() const { return WorldsList::GetWorldWithId(worldId); }

GeneratorRules* RunPhasesPhase::rules() const { return RulesList::GetRuleWithId(rulesId); }

void RunPhasesPhase::OnBeforeSerialize() {
    ParametersContainer::Element::OnBeforeSerialize();
    RaiseLength();
}

void RunPhases::Describe(engine::RecordBuilder<RunPhases>& r) {
    r.Field("parameters", &RunPhases::parameters);
    r.Convert(&RunPhases::Loaded, &RunPhases::Saving);
}

void RunPhases::Loaded() {
    OnAfterDeserialize();
    CalculatePhaseWaves();
}

void RunPhases::CalculatePhaseWaves() {
    // Lengths 5 (Normal), 1 (Special) and 4 (Normal) without offsets give global waves 1-5, 6 and
    // 7-10, and local waves 1-5, 1 and 6-9.
    int global = 1;
    int normalSum = 0;
    int normalBase = 1;
    totalWaves = 0;
    for (Phase& p : parameters) {
        p.firstWave = global;
        p.lastWave = global + p.length - 1;
        global += p.length;
        totalWaves += p.length;
        if (p.type == Type::Normal) {
            normalSum += p.length;
            // The offset shifts this phase alone; normalBase and normalSum count lengths only, so
            // later phases do not inherit it.
            p.localFirstWave = p.waveOffset + normalBase;
            p.localLastWave = p.waveOffset + normalSum;
            normalBase += p.length;
        } else {
            p.localFirstWave = p.waveOffset + 1;
            p.localLastWave = p.waveOffset + p.length;
        }
    }
}

int RunPhases::GetLocalWave(int wave) const {
    int local = 1;
    for (const Phase& p : parameters)
        if (p.firstWave <= wave) local = wave + p.localFirstWave - p.firstWave;
    return local;
}

void RunPhases::CheckIds(const std::function<void(const std::string&)>& error) const {
    std::set<int> seen;
    for (const Phase& p : parameters) {
        if (p.id == 0)
            error("a phase has no id");
        else if (!seen.insert(p.id).second)
            error("phase id " + std::to_string(p.id) + " is used twice");
    }
}

}  // namespace morvex
