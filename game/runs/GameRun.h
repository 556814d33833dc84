#pragma once
// GameRun: a run mode. It is an item of the progression (a GroupUpgrade:
// bought and unlocked like any other) and the definition and live state of
// one play-through: its phases, its ending and success conditions, where a
// retried run resumes, and the wave sequence while it is the run manager's
// current run:
//
//   ContinueFromRetryPoint -> OnPreGameStart -> OnGameStart -> WorldStart
//   -> OnWavePreStart -> OnWaveStart -> (play) -> OnWaveEnd -> IncreaseWave
//   -> OnWavePreStart ... -> OnGameOver / OnGameSuccess -> OnGameEnd
//
// Entering a checkpoint phase through a wave increase ends the game with
// success (the statistics then resume at that phase's first wave); a jump
// made with stopAtCheckpoint false just starts the phase.
//
// Runs are records: `tables/runs/<Name>.json` are read-only tables and
// RunsList owns the live runs made from them, whose live fields carry over
// from one game to the next. StoryRun and EndlessRun only differ by kind.
//
// Steps that read the spawn manager's generator, the main player or its
// statistics record skip what they cannot read when there is none.

#include <array>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Fields.h"
#include "engine/core/Ref.h"
#include "engine/platform/GameServices.h"
#include "game/actors/EntityVariant.h"
#include "game/core/ProfileData.h"
#include "game/presentation/CameraShake.h"
#include "game/progression/GroupUpgrade.h"
#include "game/runs/GameConditions.h"
#include "game/runs/LeaderboardNames.h"
#include "game/runs/Multiplicator.h"
#include "game/runs/RunPhases.h"
#include "game/runs/Scoring.h"
#include "game/story/Video.h"
#include "game/ui/TranslatedText.h"

namespace morvex {

class GameWorld;
class GeneratorRules;
class Player;
class SpawnGenerator;
struct EntitySpawn;

struct GameRun : GroupUpgrade {
    enum class RetryPoint { FromBegining = 0, FromPhaseStart = 1, FromLastWave = 2 };
    enum class GameOverType { Progression = 0, Scoring = 1, Timer = 2, Multiplayer = 3 };
    // Whether the player's build, or all of its upgrades, are cleared in this run.
    enum class UpgradesState { Normal = 0, ClearBuild = 1, ClearAll = 2 };

    // The life shard's variant model: never spawned while the player's health is nearly full.
    static constexpr int kLifeShardModelId = 2330133;
    // How much health the player must lack before a life shard may spawn.
    static constexpr float kLifeShardHealthMargin = 10;

    // authored ---------------------------------------------------------------
    engine::Color secondaryColor{0, 0, 0, 0};  // the mode page's second colour
    std::string buttonImage;                   // the mode button's sprite (content path)
    TranslatedText subtitle;
    TranslatedText title, lockedDescription;  // the mode page's
    TranslatedText waveCountText;  // "{0}": the local wave
    TranslatedText rewardTitle;
    bool allowHurtInCutscenes = false;
    RetryPoint retryPoint = RetryPoint::FromLastWave;
    GameOverType gameOverType = GameOverType::Progression;
    GameConditions endingConditions;
    GameConditions successConditions;
    RunPhases phases;
    engine::Ref<CameraShake> startGameShake;    // a phase's first wave
    engine::Ref<CameraShake> chainRewardShake;  // every other wave
    EntityVariant::Variant playerVariant = EntityVariant::Variant::Normal;
    bool displayWaveCount = true;
    bool resetScoreAtPhaseStart = false;
    int maxLives = 1;
    bool healthBarOverHead = false;
    bool allowAssistMode = false;
    bool allowSpellsInFly = false;  // spells may be launched in an Air world
    Video introVideo;  // played on a black screen when the run is entered at wave 1
    UpgradesState upgradesState = UpgradesState::Normal;
    bool useTimeAsScore = false;
    bool giveRewardsWhenFailed = false;
    std::vector<std::shared_ptr<GroupUpgrade>> upgradesToApply;  // on the players for this run
    std::vector<int> upgradesToApplyIds;  // authored as "upgradesToApply": items found by id when applied
    std::vector<int> rewards;             // the run's reward items, by id
    std::string ModeGroupeName;
    int ModeGroupeIndex = 0;

    // live -------------------------------------------------------------------
    int currentWave = 1;        // counted over all phases, from 1
    int localWave = 1;          // the wave rules' own count
    int currentPhaseWaves = 0;  // length of the current phase in waves
    int totalWaves = 0;         // over all phases (the phases' sum once loaded)
    int waveStart = 1;          // where the run was (re)entered; consumed by WorldStart
    int lastWave = 0;           // the wave the cached phase was computed for
    bool reachedCheckPoint = false;
    const RunPhases::Phase* previousPhase = nullptr;
    const RunPhases::Phase* _phase = nullptr;
    engine::Ref<GameWorld> _currentWorld;

    GameRun();
    // Copies take the authored fields and the wave; the phase pointers are
    // taken over into the copy's own phases.
    GameRun(const GameRun& other);
    GameRun& operator=(const GameRun& other);
    ~GameRun() override;

    std::string TypeName() const override { return "GameRun"; }
    virtual std::shared_ptr<GameRun> Clone() const { return std::make_shared<GameRun>(*this); }

    // queries ------------------------------------------------------------------
    // The phase of the current wave (recomputed when the wave moved).
    const RunPhases::Phase* GetCurrentPhase();
    const RunPhases::Phase* phase() { return GetCurrentPhase(); }
    void SetPhase(const RunPhases::Phase* value);
    GameWorld* GetCurrentWorld();
    GameWorld* currentWorld() { return GetCurrentWorld(); }
    // The phase holding the wave; past the end the last; none without phases.
    const RunPhases::Phase* GetPhase(int wave) const;
    const RunPhases::Phase* GetPhaseWithId(int phaseId) const;
    const RunPhases::Phase* SelectPhaseWithWorld(GameWorld* world);
    // The phases' worlds in order, consecutive repeats once.
    std::vector<GameWorld*> GetWorlds() const;
    GeneratorRules* GetCurrentRules();
    // A local wave's number within the current phase, from 1: the ramps and
    // the phase criteria count over the phase's own waves, while later Normal
    // phases number theirs on from the phases before. The wave itself
    // without a phase.
    int PhaseWave(int localWave);
    // The current phase's length; wavesPerPhase without a phase.
    int WavesInPhase();

    // The run's statistics in the main player's profile (made on first use);
    // none without a main player or profile record.
    std::shared_ptr<ProfileData::RunStats> GetStats() const;
    // The statistics with `scores` grown to at least wave + 2 entries.
    std::shared_ptr<ProfileData::RunStats> GetAndInitStats(int wave) const;
    // The score recorded at the end of the wave before `wave`; 0 before wave 2.
    int GetScore(int wave) const;

    // upgradesToApply, then the registered item of each id of upgradesToApplyIds
    // not among them (an id with no item is skipped with a warning).
    std::vector<std::shared_ptr<GroupUpgrade>> UpgradesToApply() const;

    // the run's steps ----------------------------------------------------------
    virtual void ContinueFromRetryPoint();
    virtual void LoadFromRetryPoint(ProfileData::RunStats& stats);
    virtual void OnPreGameStart();
    virtual void OnGameStart();
    virtual void OnWavePreStart(bool stopAtCheckpoint);
    virtual void OnWaveStart();
    virtual void OnWaveEnd();
    virtual std::string GetPhaseTitle(int wave) const;
    virtual std::string GetPhaseSubtitle(int wave) const;
    virtual std::string GetCurrentWaveTitle();
    virtual std::string GetCurrentWaveSubtitle();
    virtual void OnGameOver(int wave);
    virtual void OnGameSuccess(int wave);
    virtual void OnGameEnd(int reachedWave, bool success);

    void WorldStart();
    void IncreaseWave();
    void JumpToWave(int targetWave, bool stopAtCheckpoint);
    void TravelToNextWorld();
    // The game is being played and, with fewer than two players, the main one lives.
    static bool CanStartNextWave();
    void UpdateStats(int wave, bool updateTime);
    void SaveScore(int score, int wave);
    // The life-shard guard, before each spawn of the wave.
    virtual void OnNextEntityWillSpawn(SpawnGenerator* generator, EntitySpawn* spawn);
    virtual void Interrupt();
    void OnEndingConditionsFilled(GameConditions* conditions);
    void StartListeningToEndingConditions();
    void StopListeningToEndingConditions();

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
    template <class R>
    static void DescribeScore(engine::RecordBuilder<R>& r) {
        r.Field("wavesPerPhase", &GameRun::wavesPerPhase);
        r.Field("creditsExchangeRate", &GameRun::creditsExchangeRate);
        r.Field("leaderboard", &GameRun::leaderboard);
        r.Field("submitToLeaderboard", &GameRun::submitToLeaderboard);
        r.Field("multiplicator", &GameRun::multiplicator);
        r.Field("scoring", &GameRun::scoring);
    }

    // content ----------------------------------------------------------------
    void Loaded();
    void Saving() const {}
    // A run without phases, or a phase without a world or rules, is refused.
    virtual void CheckContent(const std::function<void(const std::string&)>& error) const;
    template <class R>
    static void DescribeRun(engine::RecordBuilder<R>& r);
    static void Describe(engine::RecordBuilder<GameRun>& r) { DescribeRun(r); }

private:
    ScoringData& TallyFor(const Scoring::Criteria& criteria);
    void RebindPhases(const GameRun& other);
    // The retry's common end: the playtest wave, the phase, the score.
    void ResumeAt(int wave);
    void ResetMultiplicator() { multiplicator.Reset(); }
};

struct StoryRun : GameRun {
    std::string TypeName() const override { return "StoryRun"; }
    std::shared_ptr<GameRun> Clone() const override { return std::make_shared<StoryRun>(*this); }
    static void Describe(engine::RecordBuilder<StoryRun>& r) { DescribeRun(r); }
};

struct EndlessRun : GameRun {
    std::string TypeName() const override { return "EndlessRun"; }
    std::shared_ptr<GameRun> Clone() const override { return std::make_shared<EndlessRun>(*this); }
    static void Describe(engine::RecordBuilder<EndlessRun>& r) { DescribeRun(r); }
};

template <class R>
void GameRun::DescribeRun(engine::RecordBuilder<R>& r) {
    r.Field("id", &GameRun::id);
    r.Field("secondaryColor", &GameRun::secondaryColor);
    r.Field("buttonImage", &GameRun::buttonImage);
    r.Field("unlockable", &GameRun::unlockable);
    r.Field("canBeBought", &GameRun::canBeBought);
    r.Field("price", &GameRun::price);
    r.Field("subtitle", &GameRun::subtitle);
    r.Field("title", &GameRun::title);
    r.Field("lockedDescription", &GameRun::lockedDescription);
    r.Field("waveCountText", &GameRun::waveCountText);
    r.Field("rewardTitle", &GameRun::rewardTitle);
    r.Field("allowHurtInCutscenes", &GameRun::allowHurtInCutscenes);
    r.Field("retryPoint", &GameRun::retryPoint);
    r.Field("gameOverType", &GameRun::gameOverType);
    r.Field("endingConditions", &GameRun::endingConditions);
    r.Field("successConditions", &GameRun::successConditions);
    r.Field("phases", &GameRun::phases);
    DescribeScore(r);
    r.Field("startGameShake", &GameRun::startGameShake);
    r.Field("chainRewardShake", &GameRun::chainRewardShake);
    r.Field("playerVariant", &GameRun::playerVariant);
    r.Field("displayWaveCount", &GameRun::displayWaveCount);
    r.Field("resetScoreAtPhaseStart", &GameRun::resetScoreAtPhaseStart);
    r.Field("maxLives", &GameRun::maxLives);
    r.Field("healthBarOverHead", &GameRun::healthBarOverHead);
    r.Field("allowAssistMode", &GameRun::allowAssistMode);
    r.Field("allowSpellsInFly", &GameRun::allowSpellsInFly);
    r.Field("introVideo", &GameRun::introVideo);
    r.Field("upgradesState", &GameRun::upgradesState);
    r.Field("upgradesToApply", &GameRun::upgradesToApplyIds);
    r.Field("rewards", &GameRun::rewards);
    r.Field("useTimeAsScore", &GameRun::useTimeAsScore);
    r.Field("giveRewardsWhenFailed", &GameRun::giveRewardsWhenFailed);
    r.Field("ModeGroupeName", &GameRun::ModeGroupeName);
    r.Field("ModeGroupeIndex", &GameRun::ModeGroupeIndex);
    r.Convert(&GameRun::Loaded, &GameRun::Saving);
}

}  // namespace morvex

template <>
struct engine::EnumNames<morvex::GameRun::RetryPoint> {
    using T = morvex::GameRun::RetryPoint;
    static constexpr engine::EnumName<T> values[] = {
        {"FromBegining", T::FromBegining}, {"FromPhaseStart", T::FromPhaseStart}, {"FromLastWave", T::FromLastWave}};
};

template <>
struct engine::EnumNames<morvex::GameRun::GameOverType> {
    using T = morvex::GameRun::GameOverType;
    static constexpr engine::EnumName<T> values[] = {
        {"Progression", T::Progression}, {"Scoring", T::Scoring}, {"Timer", T::Timer}, {"Multiplayer", T::Multiplayer}};
};

template <>
struct engine::EnumNames<morvex::GameRun::UpgradesState> {
    using T = morvex::GameRun::UpgradesState;
    static constexpr engine::EnumName<T> values[] = {
        {"Normal", T::Normal}, {"ClearBuild", T::ClearBuild}, {"ClearAll", T::ClearAll}};
};
