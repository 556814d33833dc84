#pragma once
// RunManager: the run being played. So far what the waves and the game
// conditions read of it: the run's global wave, its phase-local wave, the
// length in waves of its current phase (the endless loop of a phase's last
// wave needs it), its phases, the run's total waves and its statistics, and
// the wave increase; and what the players read of it: the hurt and assist
// switches and the upgrades it clears or applies. No run: `run` is empty. The wave rules host their
// wave-start and wave-end routines on the manager, so they outlive the
// rules' object.

#include <array>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Fields.h"
#include "engine/core/Type.h"
#include "engine/platform/GameServices.h"
#include "game/base/Singleton.h"
#include "game/core/ProfileData.h"
#include "game/runs/LeaderboardNames.h"
#include "game/runs/Multiplicator.h"
#include "game/runs/RunPhases.h"
#include "game/runs/Scoring.h"

namespace morvex {

class Entity;
class GroupUpgrade;
class Player;

struct GameRun {
    // Whether the player's build, or all of its upgrades, are cleared in this run.
    enum class UpgradesState { Normal = 0, ClearBuild = 1, ClearAll = 2 };

    int id = 0;                 // authored; the key of the run's statistics in the profile
    RunPhases phases;
    int currentWave = 1;        // counted over all phases, from 1
    int localWave = 1;          // the wave rules' own count
    int currentPhaseWaves = 0;  // length of the current phase in waves
    int totalWaves = 0;         // over all phases (the phases' sum once loaded)
    bool allowHurtInCutscenes = false;
    bool allowAssistMode = false;
    UpgradesState upgradesState = UpgradesState::Normal;
    std::vector<std::shared_ptr<GroupUpgrade>> upgradesToApply;  // on the players for this run

    // The run's statistics in the main player's profile (made on first use);
    // none without a main player or profile record.
    std::shared_ptr<ProfileData::RunStats> GetStats() const;

    // score: criteria, multiplier, feedback, leaderboard (GameRunScore.cpp) ------
    // One tally per criteria type met in the current game; `count` and
    // `score` are indexed by Scoring::EntityState.
    struct ScoringData {
        const Scoring::Criteria* criteria = nullptr;  // the criterion that made the record
        Scoring::CriteriaType type = Scoring::CriteriaType::None;
        std::array<int, 3> count{};
        std::array<float, 3> score{};
        float totalScore = 0;
    };

    int wavesPerPhase = 5;            // read by the wave criteria; below 1 is refused
    float creditsExchangeRate = 0.1f;  // credits paid per point of the final score
    LeaderboardNames leaderboard = LeaderboardNames::SurvivalMode;
    bool submitToLeaderboard = false;
    Multiplicator multiplicator;
    Scoring scoring;
    std::vector<ScoringData> scoringData;  // in the order first met; cleared at each game start
    engine::platform::LeaderboardResult _leaderBoard, _leaderBoardCount;
    std::function<void()> leaderboardCountCallback;

    // Pays a filled criterion, counts it in the tally and shows its label.
    virtual void OnScoringCriteriaFilled(Player* player, Scoring::Criteria* criteria, float score, Entity* entity,
                                         Scoring::EntityState state);
    void OnMultiplicatorIncreased(Multiplicator::Level* current, const std::string& label);
    void OnMultiplicatorBreak(Multiplicator::Level* current, const std::string& label);
    // Hooks the run to its criteria and multiplier and starts them (a second
    // call leaves one hook); Stop undoes both.
    void StartListeningToScoring();
    void StopListeningToScoring();
    const std::vector<ScoringData>& GetScoringData() const { return scoringData; }
    // The platform's identifier of `leaderboard`.
    std::string LeaderboardIdentifier() const;
    void LoadLeaderboard(std::function<void(const std::vector<engine::platform::LeaderboardScore>&)> callback);
    void LoadLeaderboardCount(std::function<void()> callback);
    void OnLeaderboardCountLoaded(bool success);
    // Submits the statistics' best score when the run submits.
    void SubmitBestScore();
    void OnLeaderboardSubmitComplete(bool success, const std::string& error);
    void CheckScoreContent(const std::function<void(const std::string&)>& error) const;
    static void DescribeScore(engine::RecordBuilder<GameRun>& r);

    virtual ~GameRun() = default;

    void Loaded() { totalWaves = phases.totalWaves; }
    void Saving() const {}
    static void Describe(engine::RecordBuilder<GameRun>& r) {
        r.Field("id", &GameRun::id);
        r.Field("phases", &GameRun::phases);
        DescribeScore(r);
        r.Convert(&GameRun::Loaded, &GameRun::Saving);
    }

private:
    ScoringData& TallyFor(const Scoring::Criteria& criteria);
};

class RunManager : public Singleton<RunManager> {
public:
    std::shared_ptr<GameRun> run;

    // (current wave, total waves): the run moved to another wave.
    engine::Event<int, int> onWaveIncrease;

    // kill streak: the current run's multiplier rose or broke (the level now current)
    engine::Event<Multiplicator::Level*> onMultiplicatorIncreased;
    engine::Event<Multiplicator::Level*> onMultiplicatorBreak;

    // The run being played, or none (never creates a manager).
    static GameRun* CurrentRun() { return HasInstance() && Instance() ? Instance()->run.get() : nullptr; }

    static void Describe(engine::TypeBuilder<RunManager>&) {}
};

}  // namespace morvex
