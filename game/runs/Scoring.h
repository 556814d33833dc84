#pragma once
// Scoring: a run's score criteria. Each criterion watches one kind of deed of
// the active players (a kill of one monster variant, a perfect repel, a wave
// or a phase without a hit, a new wave or phase) and reports itself with its
// score; the container forwards every report with the score multiplied by
// the global factor of the criterion's reward kind (upgrades change those).
// The run applies the multiplier and pays the reward (GameRun's score block).
//
// - Listening: StartListening hooks every criterion to every active player
//   of the roster; StopListening unhooks each criterion from the players it
//   was hooked to, whoever is active by then.
// - Wave criteria count wave ends since the last hit (`wavesWithoutHit`,
//   from 1 at each reset); a phase ends with the last of the current
//   phase's own waves (every `wavesPerPhase` waves of a run without
//   phases; GameRun refuses a value below 1 when it loads).
// - Content: a criterion without any score is refused (every report reads
//   the first one).
// - factorPerRewardType is shared by every run and cleared with the harness.

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Fields.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "game/base/ParametersContainer.h"

namespace morvex {

class Entity;
class Player;
class SpawnGenerator;

struct ScoringCriteria;

namespace scoring {
enum class CriteriaType : int32_t {
    None = 0,
    PlayerKills = 1,
    PlayerMakesAPerfectRepel = 2,
    PlayerPassesWaveWithNoHit = 3,
    PlayerPassesPhaseWithNoHit = 4,
    PlayerReachesNewWave = 5,
    PlayerReachesNewPhase = 6,
};
enum class RewardType : int32_t { Score = 0, Life = 1, Credit = 2, Time = 3, Mana = 4, Souls = 5 };
// The state of a killed victim.
enum class EntityState : int32_t { Normal = 0, Frozen = 1, Bombed = 2 };

// (player or none, criterion, score, entity or none, state)
using FilledEvent = engine::Event<Player*, ScoringCriteria*, float, Entity*, EntityState>;
}  // namespace scoring

struct ScoringCriteria : ParametersContainer::Element {
    using CriteriaType = scoring::CriteriaType;
    using RewardType = scoring::RewardType;
    using EntityState = scoring::EntityState;

    // authored -----------------------------------------------------------------
    bool applyMultiplicator = true;
    CriteriaType type = CriteriaType::None;
    RewardType reward = RewardType::Score;
    int entityVariantId = 0;    // kills: the victim's variant model id
    std::vector<float> scores;  // kills: per victim state (beyond the list: the first); else the first
    engine::Color color = engine::Color::White();

    // live ---------------------------------------------------------------------
    int wavesWithoutHit = 1;
    scoring::FilledEvent onCriteriaFilled;

    void Reset() { wavesWithoutHit = 1; }
    void StartListening(Player* player);
    void StopListening(Player* player);
    // The players this criterion is hooked to.
    const std::vector<engine::Ref<Player>>& ListenedPlayers() const { return listened_; }

    // handlers -----------------------------------------------------------------
    void OnPlayerKills(Player* player, Entity* victim);
    void OnPlayerMakesARepel(bool perfectRepel);
    void OnPlayerGetsAttacked();
    void OnPlayerReachesWave(SpawnGenerator* generator, int waveCount);

    // The score for a victim state.
    float ScoreFor(EntityState state) const;

    static void Describe(engine::RecordBuilder<ScoringCriteria>& r);

private:
    void Report(Player* player, float score, Entity* entity, EntityState state);
    void HookWaveEnd(bool on);
    std::vector<engine::Ref<Player>> listened_;
    std::vector<engine::Ref<Entity>> repelEntities_;  // whose repel skill is heard, per listened player
};

class Scoring : public ParametersList<ScoringCriteria> {
public:
    using Criteria = ScoringCriteria;
    using CriteriaType = scoring::CriteriaType;
    using RewardType = scoring::RewardType;
    using EntityState = scoring::EntityState;

    scoring::FilledEvent onCriteriaFilled;
    static inline std::map<RewardType, float> factorPerRewardType;
    bool isListening = false;

    Scoring() = default;
    Scoring(const Scoring&) = default;
    Scoring& operator=(const Scoring&) = default;
    ~Scoring() override { StopListening(); }

    void Reset();
    void StartListening();
    void StopListening();

    // A factor below 0.01 counts as 0.01. Life replaces the stored factor,
    // every other kind multiplies into it.
    static void AddRewardTypeFactor(RewardType type, float factor);
    static void RemoveRewardTypeFactor(RewardType type, float factor);
    // The stored factor, entered as 1 when missing.
    static float RewardTypeFactor(RewardType type);
    // The label of a criterion in feedback and on the results page.
    static std::string GetTextWithType(CriteriaType type, EntityState state);

    void OnScoringCriteriaFilled(Player* player, Criteria* criteria, float score, Entity* entity, EntityState state);

    // Calls `error` for each criterion the code could not read.
    void CheckContent(const std::function<void(const std::string&)>& error) const;

    void Loaded() { isListening = false; }
    void Saving() const {}
    static void Describe(engine::RecordBuilder<Scoring>& r);
};

}  // namespace morvex

template <>
struct engine::EnumNames<morvex::scoring::CriteriaType> {
    using T = morvex::scoring::CriteriaType;
    static constexpr engine::EnumName<T> values[] = {
        {"None", T::None},
        {"PlayerKills", T::PlayerKills},
        {"PlayerMakesAPerfectRepel", T::PlayerMakesAPerfectRepel},
        {"PlayerPassesWaveWithNoHit", T::PlayerPassesWaveWithNoHit},
        {"PlayerPassesPhaseWithNoHit", T::PlayerPassesPhaseWithNoHit},
        {"PlayerReachesNewWave", T::PlayerReachesNewWave},
        {"PlayerReachesNewPhase", T::PlayerReachesNewPhase},
    };
};

template <>
struct engine::EnumNames<morvex::scoring::RewardType> {
    using T = morvex::scoring::RewardType;
    static constexpr engine::EnumName<T> values[] = {{"Score", T::Score}, {"Life", T::Life},   {"Credit", T::Credit},
                                                     {"Time", T::Time},   {"Mana", T::Mana},   {"Souls", T::Souls}};
};

template <>
struct engine::EnumNames<morvex::scoring::EntityState> {
    using T = morvex::scoring::EntityState;
    static constexpr engine::EnumName<T> values[] = {{"Normal", T::Normal}, {"Frozen", T::Frozen}, {"Bombed", T::Bombed}};
};
