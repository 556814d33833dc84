// GameRun's score: what a filled criterion pays and shows, the kill-streak
// labels, the tally of the current game and the run's leaderboard.
//
// - A criterion with an entity (a kill) pays by its reward kind and shows a
//   short label at the entity; one without (waves, phases, repels) adds its
//   score to the player at once and shows a long, larger label on the screen.
// - The score of a kill flies as orbs (ScoreManager) and counts when they
//   arrive; the tally counts it at once.
// - Leaderboard queries and the submission go through the platform's game
//   services and only when the run submits.

#include <cmath>
#include <cstdio>

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "game/actors/Entity.h"
#include "game/actors/GaugeManager.h"
#include "game/actors/HealthManager.h"
#include "game/base/Toolbox.h"
#include "game/player/ChainManager.h"
#include "game/player/Player.h"
#include "game/player/PlayerManager.h"
#include "game/runs/RunManager.h"
#include "game/runs/ScoreManager.h"
#include "game/runs/SpawnGenerator.h"
#include "game/runs/SpawnManager.h"
#include "game/ui/ChainIndicator.h"

namespace morvex {

namespace {
using engine::platform::GameServices;
using engine::platform::LeaderboardResult;
using engine::platform::LeaderboardTimeScope;
using engine::platform::LeaderboardUserScope;

// One key serves all three events the run hooks. Together with the run's own pointer it names the
// handler, so removal needs exactly this pair again.
constexpr const char* kKey = "run";

// Up to seven significant digits: 12.5 gives "12.5", 30 gives "30".
std::string GeneralNumber(float value) {
    // Seven digits hide a float's binary remainder, so 0.1 prints as "0.1". From eight integer
    // digits on, %g switches to exponent form: 12345678 gives "1.234568e+07". The longest result
    // fits well within the 32 characters.
    char text[32];
    std::snprintf(text, sizeof text, "%.7g", static_cast<double>(value));
    return text;
}

// This and Roster() look the manager up afresh on every call and give null when there is none, so
// callers test the result and fall back to a default or skip the step.
ScoreManager* Scores() { return ScoreManager::HasInstance() ? ScoreManager::Instance() : nullptr; }
PlayerManager* Roster() { return PlayerManager::HasInstance() ? PlayerManager::Instance() : nullptr; }

// Raises a gauge by `amount` past any increase lock; whether it was full before.
bool RaiseGauge(GaugeManager* gauge, float amount) {
    // A missing gauge counts as not full, so the caller's label shows the amount rather than the
    // maxed text.
    if (!gauge) return false;
    gauge->UnlockIncrease();
    // Must be read before the amount is raised: a gauge that this very reward fills would
    // otherwise report full, and its gain would be labelled as maxed instead of "+10".
    const bool wasFull = gauge->IsFull();
    gauge->Init();
    gauge->SetAmount(gauge->Amount() + amount);
    return wasFull;
}
}  // namespace

void GameRun::CheckScoreContent(const std::function<void(const std::string&)>& error) const {
    // A phase is wavesPerPhase waves: the wave criteria divide by it.
    if (wavesPerPhase < 1) error("wavesPerPhase is " + std::to_string(wavesPerPhase) + ", at least 1 is needed");
    // The criteria report their own problems through the same callback.
    scoring.CheckContent(error);
}

// ---------------------------------------------------------------------------
// listening

void GameRun::StartListeningToScoring() {
    // Undoing first is what keeps a second call from paying each criterion twice. It also means
    // both StopListening calls run on a very first start and have to cope with nothing having been
    // started.
    StopListeningToScoring();
    // The handlers are added before the matching StartListening, so a criterion or level reported
    // while listening starts already reaches the run.
    scoring.onCriteriaFilled.Add(this, kKey, [this](Player* p, Scoring::Criteria* c, float s, Entity* e, Scoring::EntityState st) {
        OnScoringCriteriaFilled(p, c, s, e, st);
    });
    scoring.StartListening();
    multiplicator.onIncreased.Add(this, kKey, [this](Multiplicator::Level* l, const std::string& label) { OnMultiplicatorIncreased(l, label); });
    multiplicator.onBreak.Add(this, kKey, [this](Multiplicator::Level* l, const std::string& label) { OnMultiplicatorBreak(l, label); });
    multiplicator.StartListening();
}

void GameRun::StopListeningToScoring() {
    // The reverse of the start: each source stops listening before its handlers are removed.
    scoring.StopListening();
    scoring.onCriteriaFilled.Remove(this, kKey);
    multiplicator.StopListening();
    multiplicator.onIncreased.Remove(this, kKey);
    multiplicator.onBreak.Remove(this, kKey);
}

// ---------------------------------------------------------------------------
// score feedback

GameRun::ScoringData& GameRun::TallyFor(const Scoring::Criteria& criteria) {
    // Tallies are keyed by criteria type, so two criteria of one type share a record, and its
    // `criteria` pointer stays on whichever was filled first. The linear search keeps the order in
    // which types were met.
    for (ScoringData& d : scoringData)
        if (d.type == criteria.type) return d;
    // Growing the vector may move its elements, so a reference returned by an earlier call is not
    // valid past this point. Use the result at once and do not store it.
    ScoringData& d = scoringData.emplace_back();
    d.type = criteria.type;
    d.criteria = &criteria;
    return d;
}

// Works in three steps: choose the payment and the label's look, add the score to the tally, then
// show one label. The multiplier is applied to `score` before anything is paid, so payment, label
// and tally all start from the same raised value.
void GameRun::OnScoringCriteriaFilled(Player* player, Scoring::Criteria* criteria, float score, Entity* entity, Scoring::EntityState state) {
    if (!criteria) return;
    PlayerManager* roster = Roster();
    // A criterion reported without a player is credited to the main one. There may be none of
    // those either, which is why the direct uses of `player` below are tested.
    if (!player && roster) player = roster->mainPlayer.Get();
    ScoreManager* scores = Scores();
    using Reward = Scoring::RewardType;
    using State = Scoring::EntityState;

    engine::Color color = engine::Color::White();
    // Default place for criteria without an entity; a kill replaces it with the entity's centre.
    engine::Object* target = scores ? scores->FeedbackPoint() : nullptr;
    // Player kills get no type text. The reward branches below may still replace the subtitle, so
    // this is only the starting value.
    std::string subtitle = criteria->type == Scoring::CriteriaType::PlayerKills ? std::string()
                                                                                 : Scoring::GetTextWithType(criteria->type, state) + ": ";
    std::shared_ptr<engine::Sprite> icon;
    std::string label;
    float scale = 1.05f;
    bool world = false;

    if (entity) {
        target = entity->CenterPoint();
        // Only criteria with an entity are multiplied, and only those that ask for it: 12.5 at a
        // multiplier of 2 becomes 25 and is shown as "+25".
        if (criteria->applyMultiplicator) score *= static_cast<float>(multiplicator.CurrentValue());
        Entity* own = player ? player->entity.Get() : nullptr;
        bool maxed = false;
        switch (criteria->reward) {
            case Reward::Score: {
                // The way of killing takes over both colour and text, replacing the type text
                // chosen above. Any other state keeps the defaults.
                if (state == State::Bombed) {
                    color = scores ? scores->bombedColor : color;
                    subtitle = (scores ? scores->scoringRewardsBombed.ToString() : std::string()) + ": ";
                } else if (state == State::Frozen) {
                    color = scores ? scores->frozenColor : color;
                    subtitle = (scores ? scores->scoringRewardsFrozen.ToString() : std::string()) + ": ";
                }
                ChainManager* chains = ChainManager::HasInstance() ? ChainManager::Instance() : nullptr;
                // The chain indicator is optional: without one the orbs are sent with a null gui
                // argument.
                ChainIndicator* indicator = chains ? chains->indicator.Get() : nullptr;
                if (scores)
                    scores->SendScoreOrbsToDudoz(player, score, indicator ? indicator->gui.Get() : nullptr, 0.75f, entity);
                else if (player)
                    player->score(player->score() + score);  // nothing to fly with: counted at once
                break;
            }
            case Reward::Life:
                // Without a player or a player entity no gauge is raised, yet the label and the
                // tally still follow.
                maxed = RaiseGauge(own ? own->health.Get() : nullptr, score);
                if (scores) color = scores->healthColor, icon = scores->healthIcon, subtitle = scores->scoringRewardsHealth.ToString();
                break;
            case Reward::Credit:
                // Credits are whole numbers and the cast drops the fraction: a score of 2.9 pays
                // 2.
                if (player) player->credits(player->credits() + static_cast<int>(score));
                if (scores) color = scores->creditsColor, icon = scores->creditsIcon, subtitle = scores->scoringRewardsShards.ToString();
                break;
            case Reward::Time:
                // No wave under way: no timer to give seconds to.
                if (SpawnManager* spawns = SpawnManager::HasInstance() ? SpawnManager::Instance() : nullptr)
                    if (SpawnGenerator* generator = spawns->currentGenerator.Get()) generator->timerRemainingTime += score;
                if (scores) color = scores->timeColor, icon = scores->timeIcon, subtitle = scores->scoringRewardsTime.ToString();
                break;
            case Reward::Mana:
                maxed = RaiseGauge(own ? own->GetGauge("Mana") : nullptr, score);
                if (scores) color = scores->manaColor, icon = scores->manaIcon, subtitle = scores->scoringRewardsMana.ToString();
                break;
            case Reward::Souls:
                // Souls are paid in whole points, rounded up, one orb per point: 2.3 sends three
                // orbs worth 1 each. The random factor differs per orb. A score of zero or less
                // sends nothing, and the fallback without a score manager rounds up the same way.
                if (score > 0 && scores)
                    for (int i = 0, n = static_cast<int>(std::ceil(score)); i < n; ++i)
                        scores->SendScoreOrbsToDudoz(player, 1, nullptr, engine::Random::Global().Range(1.0f, 1.5f), entity);
                else if (score > 0 && player)
                    player->score(player->score() + std::ceil(score));
                if (scores) color = scores->soulsColor, subtitle = scores->scoringRewardsSouls.ToString();
                break;
        }
        // A gauge that was already full shows the maxed text in place of an amount. This needs the
        // score manager for its wording; without it the plain number is shown.
        label = maxed && scores ? scores->scoringRewardsMaxed.ToString() : "+" + GeneralNumber(score);
        scale = 0.8f;
        world = true;
    } else {
        // Without an entity the reward kind is not consulted and no multiplier applies: the score
        // always goes to the player's points.
        if (player) player->score(player->score() + score);
        label = "+" + GeneralNumber(score);
    }

    // Reached for every reward kind, so the sums mix units: 10 points of health add 10 to
    // totalScore just as 10 points of score do. They are not the player's score.
    ScoringData& tally = TallyFor(*criteria);
    const auto i = static_cast<size_t>(state);
    // Guards the three-slot arrays against a state outside their range. Such a score is still
    // included in totalScore.
    if (i < tally.count.size()) {
        tally.count[i] += 1;
        tally.score[i] += score;
    }
    tally.totalScore += score;

    if (roster) roster->DisplayFeedback(target, label, subtitle, 0, color, scale, icon, !world, world);
}

// ---------------------------------------------------------------------------
// kill-streak feedback

namespace {
// Shows the multiplier label; false when a text is not a valid format.
bool ShowMultiplicator(const Multiplicator& multiplicator, const std::string& subtitle, engine::Color color, float scale) {
    // Having no score manager means there is nothing to show rather than a bad text, so it returns
    // true and the callers log no format error.
    ScoreManager* scores = Scores();
    if (!scores) return true;
    std::optional<std::string> label = Toolbox::TryFormatString(scores->multiplicatorIndicator.ToString(), multiplicator.CurrentValue());
    if (!label) return false;
    if (PlayerManager* roster = Roster())
        roster->DisplayFeedback(scores->FeedbackPoint(), *label, subtitle, 0.2f, color, scale, nullptr, true, false);
    return true;
}

void LogFormatError() {
    ScoreManager* scores = Scores();
    engine::Log::Error("Multiplicator indicator string format error: " + (scores ? scores->multiplicatorIndicator.ToString() : "") +
                       " and " + (scores ? scores->multiplicatorKills.ToString() : ""));
}

// Takes a pointer to the event member so that increase and break share one lookup. Without a run
// manager nobody is told.
void RaiseRunManager(engine::Event<Multiplicator::Level*> RunManager::*event, Multiplicator::Level* level) {
    if (RunManager* runs = RunManager::HasInstance() ? RunManager::Instance() : nullptr) (runs->*event).Invoke(level);
}
}  // namespace

void GameRun::OnMultiplicatorIncreased(Multiplicator::Level* current, const std::string& label) {
    // Raised before the null test, so the run manager's listeners also hear of a change that
    // carries no level and shows no label.
    RaiseRunManager(&RunManager::onMultiplicatorIncreased, current);
    if (!current) return;
    std::string subtitle = label;
    bool formatted = true;
    // A label given by the caller wins. Only an empty one is replaced by the kill-streak text,
    // filled with the level's minKillStreak.
    if (subtitle.empty())
        if (ScoreManager* scores = Scores()) {
            std::optional<std::string> kills = Toolbox::TryFormatString(scores->multiplicatorKills.ToString(), current->minKillStreak);
            formatted = kills.has_value();
            subtitle = kills.value_or("");
        }
    // No levels: the label keeps its smallest size.
    const int levels = multiplicator.Count();
    // Position on the way from size 1.5 to 3: with 4 levels a multiplier of 3 gives 2 / 4 = 0.5
    // and a size of 2.25. A multiplier of 8 would give 1.75, which the clamp holds at 1, so the
    // size stays at 3.
    const float t = levels > 0 ? std::clamp(static_cast<float>(multiplicator.CurrentValue() - 1) / static_cast<float>(levels), 0.0f, 1.0f) : 0.0f;
    // A kill-streak text that failed to format skips the label altogether. Either failure ends in
    // the same log line, which prints both texts because it does not know which one was bad.
    if (!formatted || !ShowMultiplicator(multiplicator, subtitle, current->color, engine::Lerp(1.5f, 3.0f, t))) LogFormatError();
}

void GameRun::OnMultiplicatorBreak(Multiplicator::Level* current, const std::string& label) {
    RaiseRunManager(&RunManager::onMultiplicatorBreak, current);
    if (!current) return;
    ScoreManager* scores = Scores();
    // The caller's label wins again; with neither a label nor a score manager the subtitle stays
    // empty.
    std::string subtitle = label.empty() && scores ? scores->multiplicatorBreak.ToString() : label;
    if (!ShowMultiplicator(multiplicator, subtitle, scores ? scores->dotColor : engine::Color::White(), 2.0f)) LogFormatError();
}

// ---------------------------------------------------------------------------
// leaderboard

std::string GameRun::LeaderboardIdentifier() const { return GameServices::Current().LeaderboardIdentifier(LeaderboardKey(leaderboard)); }

void GameRun::LoadLeaderboard(std::function<void(const std::vector<engine::platform::LeaderboardScore>&)> callback) {
    // A run that does not submit never calls back here, unlike LoadLeaderboardCount, so a caller
    // must not wait for the answer.
    if (!submitToLeaderboard) return;
    GameServices::Current().LoadScores(LeaderboardIdentifier(), LeaderboardUserScope::FriendsOnly, LeaderboardTimeScope::AllTime,
                                       [this, callback = std::move(callback)](const LeaderboardResult& result) {
                                           // Friends' scores and the global count are kept in
                                           // separate members, so neither query overwrites the
                                           // other's result. The callback gets a reference into
                                           // this member, whose contents the next load replaces.
                                           _leaderBoard = result;
                                           if (callback) callback(_leaderBoard.scores);
                                       });
}

void GameRun::LoadLeaderboardCount(std::function<void()> callback) {
    if (!submitToLeaderboard) {
        // Called at once, before this method returns, so callers waiting for the count can go on.
        if (callback) callback();
        return;
    }
    // There is a single slot: a second request made before the first answer replaces the earlier
    // callback.
    leaderboardCountCallback = std::move(callback);
    auto stats = GetStats();
    const std::string id = LeaderboardIdentifier();
    engine::Log::Info("GetLeaderboardCount " + std::to_string(stats ? stats->leaderboardCount : 0) + " " + id);
    GameServices::Current().LoadScores(id, LeaderboardUserScope::Global, LeaderboardTimeScope::AllTime,
                                       [this](const LeaderboardResult& result) {
                                           // Stored first, because OnLeaderboardCountLoaded reads
                                           // the member and receives only the success flag.
                                           _leaderBoardCount = result;
                                           OnLeaderboardCountLoaded(result.success);
                                       });
}

void GameRun::OnLeaderboardCountLoaded(bool success) {
    GameServices& services = GameServices::Current();
    const std::string localId = services.LocalUserId();
    engine::Log::Info(std::string("OnLeaderboardCountLoaded ") + (success ? "True" : "False") + " " +
                      std::to_string(_leaderBoardCount.scores.size()) + " " + localId);
    auto stats = GetStats();
    double ranking = 0;
    if (const auto& own = _leaderBoardCount.localUserScore) {
        engine::Log::Info("_leaderBoardCount.localUserScore.userID " + own->userId);
        engine::Log::Info("_leaderBoardCount.maxRange " + std::to_string(_leaderBoardCount.maxRange));
        engine::Log::Info("_leaderBoardCount.localUserScore.rank " + std::to_string(own->rank));
        if (stats && own->userId == localId) {
            // The board can raise the recorded best score but never lower it, so a better local
            // score that has not been submitted yet survives.
            stats->bestScore = std::max<int64_t>(stats->bestScore, own->value);
            stats->leaderboardCount = _leaderBoardCount.maxRange;
            // No entries: no rank to place, and no number either.
            ranking = stats->leaderboardCount > 0 ? static_cast<double>(own->rank - 1) / stats->leaderboardCount : std::nan("");
            engine::Log::Info("stats.leaderboardCount " + std::to_string(stats->leaderboardCount));
        }
    }
    engine::Log::Info("ranking " + std::to_string(ranking));
    // Rank 5 of 200 gives (5 - 1) / 200 = 0.02 and so 98 percent; rank 1 gives 100. A rank of 0
    // makes the ranking negative and ends at 0 percent.
    const double percentage = ranking >= 0 ? (1 - ranking) * 100 : 0;  // not a number compares false
    engine::Log::Info("percentage " + std::to_string(percentage));
    // A rank beyond the entry count would go below zero: 250 of 200 gives -24.5 percent, stored as
    // 0.
    if (stats) stats->rankingPercentage = static_cast<float>(std::clamp(percentage, 0.0, 100.0));
    // Runs whether or not the query succeeded, so the waiting caller is released either way.
    if (leaderboardCountCallback) leaderboardCountCallback();
}

void GameRun::SubmitBestScore() {
    if (!submitToLeaderboard) return;
    engine::Log::Info("Score submit");
    auto stats = GetStats();
    // Sends the recorded best score, not the score of the game just played, so the statistics must
    // be up to date before this is called.
    GameServices::Current().ReportScore(LeaderboardIdentifier(), stats ? stats->bestScore : 0,
                                        [this](bool success, const std::string& error) { OnLeaderboardSubmitComplete(success, error); });
}

void GameRun::OnLeaderboardSubmitComplete(bool success, const std::string& error) {
    // The outcome is only logged; a failed submission changes no state and is not repeated from
    // here.
    engine::Log::Info(std::string("OnLeaderboardSubmitComplete") + (success ? "True" : "False") + (error.empty() ? "" : " " + error));
}

}  // namespace morvex
