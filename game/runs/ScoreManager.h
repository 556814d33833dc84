#pragma once
// ScoreManager: the scene singleton that makes scoring visible.
//
// - Kill score (SendScoreOrbsToDudoz): in Play or Cutscene, points above 0
//   fly as a score orb from the victim to the score display (to the player's
//   emit point in lock-on chain mode) after 0.5 s and are added to the game
//   manager's player when the orb arrives; without orbs (`useOrbs` off, or
//   none in the pool) they are added at once.
// - Bonus points (SendBonusOrbsToPoints): in Play, an interface orb scaled
//   points x 0.25 + 1.5 from a point to the score icon.
// - Life points: `currentMultiplier` red world orbs from `chainIndicator` to
//   `healthTransform`, each adding its points to the main player's health.
// - An orb in flight carries its points in pointsToApply (or
//   orbsWithLifePoints); an orb that goes back to its pool before it arrives
//   pays its points then. The maps hold only orbs in flight.
// - Fast orbs (TransferOrbTo, GetOrbFrom): display only, in Play.
// - Multiplier effect: a "Multiplicator" damage on the game manager's player
//   adds 1 to the current run's multiplier (Multiplicator::multiplicatorOffset)
//   until 0.2 s after the last such damage. Without a current run nothing
//   changes.
// - It holds the texts, icons and colours of the run's score feedback and of
//   the criteria labels.

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "game/base/GameState.h"
#include "game/base/Singleton.h"
#include "game/ui/TranslatedText.h"

namespace engine {
class Object;
class Sprite;
}  // namespace engine

namespace morvex {

struct Damage;
class Entity;
class EventScore;
class GameManager;
class Impact;
class Orb;
class Player;
class PlayerIndicator;
class Recyclable;

class ScoreManager : public Singleton<ScoreManager> {
public:
    // authored ---------------------------------------------------------------
    engine::Ref<GameManager> game;  // none: the scene's game manager
    // texts
    TranslatedText scoringRewardsSoul, scoringRewardsSouls, scoringRewardsShard, scoringRewardsShards, scoringRewardsHealth,
        scoringRewardsMana, scoringRewardsTime, scoringRewardsBombed, scoringRewardsMaxed, scoringRewardsFrozen;
    TranslatedText scoringCriteriaWave, scoringCriteriaWaves, scoringCriteriaPerfectRepel, scoringCriteriaNoHitPhase,
        scoringCriteriaNoHitWave, scoringCriteriaNewPhase, scoringCriteriaNewWave, scoringCriteriaKilledEnemy,
        scoringCriteriaKilledFrozen, scoringCriteriaKilledByBomb;
    TranslatedText multiplicatorIndicator, multiplicatorKills, multiplicatorBreak, gainedTotem, lostTotem;
    // pooled templates, each with an Orb
    engine::Ref<Recyclable> orbWorldPrefab;  // score and life orbs in the world
    engine::Ref<Recyclable> orbUIPrefab;     // score orbs in the GUI layer
    engine::Ref<Recyclable> fastOrbPrefab;   // display-only orbs in the GUI layer
    engine::Ref<PlayerIndicator> playerScore;  // the score display; orbs land on its icon
    float minimalScore = 0.25f;                // carried
    int currentMultiplier = 1;                 // life orbs sent, and the chain total's factor
    float lifeConversionFactor = 0.02f;
    float lastStandLifeConversionFactor = 0.02f;  // carried
    engine::Ref<EventScore> eventScorePrefab;     // the default floating score label
    engine::Color orbMainColor = engine::Color::White(), orbSecondaryColor = engine::Color::White();
    engine::Color bonusMainColor = engine::Color::White(), bonusSecondaryColor = engine::Color::White();
    std::shared_ptr<engine::Sprite> orbIcon, creditsIcon, healthIcon, manaIcon, soulsIcon, timeIcon;
    engine::Color creditsColor = engine::Color::White(), healthColor = engine::Color::White(), manaColor = engine::Color::White(),
                  soulsColor = engine::Color::White(), timeColor = engine::Color::White(), frozenColor = engine::Color::White(),
                  bombedColor = engine::Color::White(), dotColor = engine::Color::White();
    engine::Ref<engine::Object> chainIndicator;   // where life orbs start
    engine::Ref<engine::Object> chainTransform;   // carried
    engine::Ref<engine::Object> healthTransform;  // where life orbs land
    bool useOrbs = true;
    bool calculateMultiplier = false;  // carried

    // events -------------------------------------------------------------------
    engine::Event<> onMultiplierChanged, onMultiplierUpdated, onNewBestScore;  // declared, not raised
    engine::Event<int> onMultiplierGained, onMultiplierBroken;                 // declared, not raised
    engine::Event<float> onChainScore;

    // live ---------------------------------------------------------------------
    std::vector<std::pair<engine::Ref<Entity>, engine::Ref<Orb>>> loadedOrbs;  // orbs bound to chained victims
    // Orbs in flight with their points (flat: no allocation once grown).
    std::vector<std::pair<const Orb*, float>> pointsToApply;       // score orbs
    std::vector<std::pair<const Orb*, float>> orbsWithLifePoints;  // life orbs
    bool playMode = false;
    float lastMultiplicatorSpecialTime = 0;

    // score --------------------------------------------------------------------
    // A kill's score; `player` and `target` are not read (see above).
    void SendScoreOrbsToDudoz(Player* player, float points, engine::Object* target, float duration, Entity* victim);
    void SendBonusOrbsToPoints(Player* player, float points, engine::Vector3 emiterPosition, float duration);
    // A score orb at the victim's centre, following it; none without one in the pool.
    Orb* SpawnScoreOrb(Entity* victim);
    void RemoveOrb(Entity* victim);
    void ClearLoadedOrbs();

    // life ---------------------------------------------------------------------
    void CalculateAndSendLifeToPlayer(float points) { SendLifePointsToPlayer(lifeConversionFactor * points); }
    void SendLifePointsToPlayer(float points);
    void AddLifeToPlayer(float amount);

    // chain total (not called by the game's flow) -------------------------------
    void EndChain(Player* player);
    float CalculateChainKillPoints(Entity* entity, Player* player);
    void DisplayTotalAddPoints(float total, float delay);

    // multiplier effect -----------------------------------------------------------
    void OnPlayerGetsDamages(Player* player, Impact* impact, std::vector<Damage>& damages);
    void RevertMultiplicatorOffset();

    // fast orbs (display only) ----------------------------------------------------
    // A fast orb from the score icon to the world point (seen on the GUI).
    void TransferOrbTo(engine::Vector3 destination);
    // A fast orb from the world point (seen on the GUI) to the score icon.
    void GetOrbFrom(engine::Vector3 source);
    // A world point where the GUI camera shows it (unchanged without cameras).
    engine::Vector3 ConvertEmiterPosition(engine::Vector3 position) const;

    // The score display's feedback point (its own object without one), or none.
    engine::Object* FeedbackPoint() const;

    static void Describe(engine::TypeBuilder<ScoreManager>& t);

protected:
    void OnEnable() override;
    void OnDisable() override;
    void OnFrame() override;

private:
    GameManager* Game() const;
    Player* GamePlayer() const;
    void OnGameStateChange(GameState state);
    void ListenToPlayer(bool on);
    engine::Vector3 IconPosition() const;
    engine::Object* IconObject() const;
    Orb* SpawnFastOrb(engine::Vector3 at);
    Orb* SpawnOrb(Recyclable* prefab, engine::Vector3 at);
    void AddScore(float points);
    // Puts the orb's points in `map` until it arrives or goes back to its pool.
    void Carry(Orb* orb, float points, bool life);
    void PayOrb(const Orb* orb);
    engine::Routine DisplayTotal(float total, float delay);
    engine::Ref<Player> listened_;
    std::vector<engine::Ref<Recyclable>> heardPools_;  // pooled orbs whose return is heard (once each)
};

}  // namespace morvex
