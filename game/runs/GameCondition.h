#pragma once
// GameCondition: one comparison of a live game variable (the score, the waves
// left, the monsters alive, a boss's darkness...) with a set value. Groups of
// them (GameConditions.h) make the run's end and success conditions, the
// wave-end conditions and the trials' goals.
//
// A condition as content writes it is a plain GameCondition; its group turns
// it into the kind for its variable (GameConditionKinds.h) once loaded. A
// kind follows the events that change its variable while it listens, and
// each time one fires it sends IsFilled() to its group
// (onConditionStateChanged).
//
// Listening:
// - StartListening: reads the saved value (saveProgression), forgets the last
//   state sent and, for the kinds checked at start, sends the state at once;
//   then the kind adds its handlers.
// - StopListening: writes the saved value back and removes the handlers. A
//   condition that was never started writes nothing, so a condition its
//   group's wave filter left out keeps its stored progress.
// The saved value sits in the current profile's save file under
// "GameCondition" + id and is added to the live value. Ids are authored: the
// set refuses 0 and duplicates when it loads (GameConditions::CheckContent).
//
// A condition is a Trackable, so a destroyed one is never called by the
// events it still listens to.

#include <memory>
#include <string>

#include "engine/core/Event.h"
#include "engine/core/Fields.h"
#include "engine/core/Ref.h"

namespace morvex {

// What a set of conditions ends (GameConditions::Type).
enum class GameConditionsType { RunEndCondition = 0, WaveEndCondition = 1, SucessCondition = 2 };

class GameCondition : public engine::Trackable {
public:
    enum class Operation { Is = 0, IsNot = 1, IsMoreThan = 2, IsAtLeast = 3, IsLessThan = 4, IsAtMost = 5 };
    // In which waves the condition can be checked (CanBeChecked).
    enum class Wave {
        AnyWaves = 0,
        FirstWave = 1,
        SecondWave = 2,
        ThirdWave = 3,
        FourthWave = 4,
        WaveNo = 5,     // the wave numbered waveNumber
        WavesLeft = 6,  // waveNumber waves before the owner's last
        LastWave = 7,
    };
    enum class Variable {
        Player_Score = 0,
        Player_Health = 1,
        Waves_Reached = 2,
        Waves_Remaining = 3,
        Waves_ElapsedTime = 4,
        Waves_RemainingTime = 5,
        Timer_RemainingTime = 6,
        Run_ElapsedTime = 7,
        Run_RemainingTime = 8,
        Mobs_InSpawnQueue = 9,
        Mobs_StillAlive = 10,
        Mobs_TotalKilled = 11,
        Boss_TotalKilled = 12,
        Boss_Health = 13,
        Boss_WeaknessesLeft = 14,
        Players_Remaining = 15,
        Players_RemaingRoundsToWin = 16,
    };

    // authored -----------------------------------------------------------------
    GameConditionsType type = GameConditionsType::RunEndCondition;  // copied from the group when loaded
    Variable variable = Variable::Player_Score;
    Operation operation = Operation::Is;
    Wave wave = Wave::AnyWaves;
    int variantId = 0;   // carried; no kind reads it
    int waveNumber = 0;  // the wave of WaveNo, the count of WavesLeft
    float value = 0;
    int id = 0;                    // key of the saved value; authored, never drawn
    bool saveProgression = false;  // copied from the group when loaded

    // live -----------------------------------------------------------------------
    float savedValue = 0;  // added to the live value
    bool conditionIsFilled = false;  // the last state sent
    engine::Event<GameCondition*, bool> onConditionStateChanged;

    GameCondition() = default;
    // Copies the authored fields and the saved value; a copy does not listen.
    GameCondition(const GameCondition& other);
    GameCondition& operator=(const GameCondition& other);
    ~GameCondition() override;

    // The kind for the stored condition's variable, made by copying it (its
    // id and saveProgression too); a plain condition for the variables
    // without a kind (Run_ElapsedTime, Run_RemainingTime).
    static std::unique_ptr<GameCondition> Create(const GameCondition& stored);
    // A condition of the same kind with the same authored fields.
    std::unique_ptr<GameCondition> Clone() const { return Create(*this); }

    // "Player_Score IsAtLeast 5 (3) : false".
    virtual std::string ToString();
    virtual bool CanBeChecked(int waveCount, int lastWave) const { return IsInCorrectWave(waveCount, lastWave); }
    virtual bool ShouldCheckStateAtStart() const { return true; }
    virtual void StartListening();
    virtual void StopListening();
    // The variable this kind compares (the stored one for a plain condition).
    virtual Variable GetVariable() const { return variable; }
    virtual bool IsFilled();
    // The live value, before the saved value is added (0 for a plain condition).
    virtual float GetCurrentGameValue() { return 0; }
    // Sends IsFilled() to the group, when one listens.
    virtual void CheckState();

    bool IsInCorrectWave(int waveCount, int lastWave) const;
    // Exact for Is and IsNot; false for an operation outside the list.
    bool CompareValue(float v) const;
    // The live value plus the saved value.
    float GetGameValue();
    // Takes operation, wave, variantId, waveNumber, value and type from the
    // other condition, and its own GetVariable() as variable.
    void Copy(const GameCondition& other);
    // Reads or writes the saved value, with saveProgression only.
    void Load();
    void Save();
    // "GameCondition" + id.
    std::string SaveKey() const;
    bool IsListening() const { return isListening_; }

    static void Describe(engine::RecordBuilder<GameCondition>& r);

protected:
    // The kinds' handlers: every one only checks the state again.
    template <class... A>
    void Follow(engine::Event<A...>& event) {
        event.Add(this, "check", [this](A...) { CheckState(); });
    }
    template <class... A>
    void Unfollow(engine::Event<A...>& event) {
        event.Remove(this, "check");
    }

private:
    bool isListening_ = false;
};

}  // namespace morvex

template <>
struct engine::EnumNames<morvex::GameConditionsType> {
    using T = morvex::GameConditionsType;
    static constexpr engine::EnumName<T> values[] = {
        {"RunEndCondition", T::RunEndCondition}, {"WaveEndCondition", T::WaveEndCondition}, {"SucessCondition", T::SucessCondition}};
};
template <>
struct engine::EnumNames<morvex::GameCondition::Operation> {
    using O = morvex::GameCondition::Operation;
    static constexpr engine::EnumName<O> values[] = {{"Is", O::Is},         {"IsNot", O::IsNot},           {"IsMoreThan", O::IsMoreThan},
                                                     {"IsAtLeast", O::IsAtLeast}, {"IsLessThan", O::IsLessThan}, {"IsAtMost", O::IsAtMost}};
};
template <>
struct engine::EnumNames<morvex::GameCondition::Wave> {
    using W = morvex::GameCondition::Wave;
    static constexpr engine::EnumName<W> values[] = {{"AnyWaves", W::AnyWaves},     {"FirstWave", W::FirstWave}, {"SecondWave", W::SecondWave},
                                                     {"ThirdWave", W::ThirdWave},   {"FourthWave", W::FourthWave}, {"WaveNo", W::WaveNo},
                                                     {"WavesLeft", W::WavesLeft},   {"LastWave", W::LastWave}};
};
template <>
struct engine::EnumNames<morvex::GameCondition::Variable> {
    using V = morvex::GameCondition::Variable;
    static constexpr engine::EnumName<V> values[] = {
        {"Player_Score", V::Player_Score},
        {"Player_Health", V::Player_Health},
        {"Waves_Reached", V::Waves_Reached},
        {"Waves_Remaining", V::Waves_Remaining},
        {"Waves_ElapsedTime", V::Waves_ElapsedTime},
        {"Waves_RemainingTime", V::Waves_RemainingTime},
        {"Timer_RemainingTime", V::Timer_RemainingTime},
        {"Run_ElapsedTime", V::Run_ElapsedTime},
        {"Run_RemainingTime", V::Run_RemainingTime},
        {"Mobs_InSpawnQueue", V::Mobs_InSpawnQueue},
        {"Mobs_StillAlive", V::Mobs_StillAlive},
        {"Mobs_TotalKilled", V::Mobs_TotalKilled},
        {"Boss_TotalKilled", V::Boss_TotalKilled},
        {"Boss_Health", V::Boss_Health},
        {"Boss_WeaknessesLeft", V::Boss_WeaknessesLeft},
        {"Players_Remaining", V::Players_Remaining},
        {"Players_RemaingRoundsToWin", V::Players_RemaingRoundsToWin},
    };
};
