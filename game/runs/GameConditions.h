#pragma once
// GameConditions: an OR of AND-groups of game conditions (GameCondition.h).
// A group (GameConditions::Parameter) is filled when every one of its
// conditions is; the set when any group is. Run modes carry their ending and
// success sets, wave rules their wave-end set, trials their goals.
//
// Content writes a set as its fields:
//   {"type": "WaveEndCondition", "saveProgression": false,
//    "parameters": [{"id": 1, "conditions": [
//        {"variable": "Mobs_InSpawnQueue", "operation": "IsAtMost", "value": 0, "id": 8001},
//        {"variable": "Mobs_StillAlive", "operation": "IsAtMost", "value": 0, "id": 8002}]}]}
// (a condition also takes "wave", "waveNumber" and "variantId"). Once read,
// every group takes the set's type and saveProgression, every condition its
// group's, and each condition becomes the kind for its variable. The owner's
// content check (CheckContent) refuses a group without conditions and a
// condition id that is 0 or repeated in the set.
//
// Listening: the owner calls StartListening(waveCount, lastWave) and follows
// onConditionsFilled; each group starts the conditions that can be checked in
// that wave, and raises its own event whenever a report finds all of them
// filled (a group with a condition left out by the wave filter is never
// filled in that wave). StopListening writes the started conditions' saved
// values back. Starting again while listening only changes the wave numbers.
//
// The groups' and conditions' handlers point at where they live: a listening
// set is not copied, moved or grown (a copy never listens).

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "engine/core/Event.h"
#include "engine/core/Fields.h"
#include "engine/core/Type.h"
#include "game/base/ParametersContainer.h"
#include "game/runs/GameCondition.h"

namespace engine {
struct ContentReport;
}

namespace morvex {

enum class GameConditionsRating { OneStar = 0, TwoStars = 1, ThreeStars = 2 };

// One AND-group.
struct GameConditionsParameter : ParametersContainer::Element {
    // live: the conditions, each of the kind for its variable once loaded
    std::vector<std::unique_ptr<GameCondition>> conditions;
    GameConditionsType type = GameConditionsType::RunEndCondition;  // copied from the set
    bool saveProgression = false;                                   // copied from the set
    GameConditionsRating rating = GameConditionsRating::OneStar;
    int waveCount = 0, lastWave = 0;  // the wave filter given when listening starts
    std::vector<GameCondition*> filledConditions;  // found filled at the last update
    engine::Event<GameConditionsParameter*> onConditionsFilled;

    // authored form of `conditions`, read as "conditions"; empty once loaded
    mutable std::vector<GameCondition> storedConditions;

    GameConditionsParameter() = default;
    // Copies clone the conditions (not listening) and leave events behind.
    GameConditionsParameter(const GameConditionsParameter& other);
    GameConditionsParameter& operator=(const GameConditionsParameter& other);
    GameConditionsParameter(GameConditionsParameter&&) noexcept = default;
    GameConditionsParameter& operator=(GameConditionsParameter&&) noexcept = default;
    ~GameConditionsParameter() override;

    // Adds a condition of the kind for its variable; returns it.
    GameCondition& Add(const GameCondition& condition);

    void StartListening(int newWaveCount, int newLastWave);
    void StopListening();
    void OnConditionStateChanged(GameCondition* condition, bool filled);
    void UpdateAllConditionsState();
    // Adds a filled condition once, removes an unfilled one.
    void UpdateConditionState(GameCondition* condition, bool filled);
    bool AreFilled();
    // The conditions' texts joined with " AND ".
    std::string ToString();

    // Turns storedConditions into kinds (after reading) and back (before writing).
    void OnAfterDeserialize() override;
    void OnBeforeSerialize() override {}
    void Loaded() { OnAfterDeserialize(); }
    void Saving() const;

    static void Describe(engine::RecordBuilder<GameConditionsParameter>& r);
};

class GameConditions : public ParametersList<GameConditionsParameter> {
public:
    using Parameter = GameConditionsParameter;
    using Type = GameConditionsType;
    using Rating = GameConditionsRating;

    // authored -----------------------------------------------------------------
    Type type = Type::RunEndCondition;
    bool saveProgression = false;

    // live -----------------------------------------------------------------------
    bool isListening = false;
    int waveCount = 0, lastWave = 0;
    engine::Event<GameConditions*> onConditionsFilled;

    GameConditions() = default;
    // Copies copy the groups (not listening) and leave events behind.
    GameConditions(const GameConditions& other);
    GameConditions& operator=(const GameConditions& other);
    ~GameConditions() override;

    void StartListening(int newWaveCount, int newLastWave);
    void StopListening();
    void OnConditionsAreFilled(Parameter* group);
    // Some group is filled (asked in order, up to the first filled one);
    // never for a set without groups.
    bool AreFilled();
    // Raises onConditionsFilled when AreFilled(): for owners that poll.
    void CheckConditions();
    // The groups' texts, one per line, each after the first led by "OR ".
    std::string ToString();

    // After reading: each group makes its kinds and takes the set's type and
    // saveProgression, each condition its group's (also for sets built in code).
    void OnAfterDeserialize() override;
    void Loaded() { OnAfterDeserialize(); }
    void Saving() const;

    // Reports what a loaded set must not hold, as `field`: a group without
    // conditions, a condition id that is 0 or used twice in the set.
    void CheckContent(const engine::ContentErrorSink& error, std::string_view field) const;
    // Reads a set from its content form, then checks it. False, with the
    // errors in the report, when the set is refused.
    static bool Read(const nlohmann::json& json, GameConditions& into, engine::ContentReport& report);

    static void Describe(engine::RecordBuilder<GameConditions>& r);
};

}  // namespace morvex

template <>
struct engine::EnumNames<morvex::GameConditionsRating> {
    using R = morvex::GameConditionsRating;
    static constexpr engine::EnumName<R> values[] = {{"OneStar", R::OneStar}, {"TwoStars", R::TwoStars}, {"ThreeStars", R::ThreeStars}};
};
