#pragma once
// Player: one human player, a component on an object of the game scene. It
// holds what outlives the player's entity (profile record, score, life,
// continues, build slots, run-local levels, hit and chain counts) and is the
// one place the rest of the game listens to for what happens to that player.
//
// Events: every one carries the player first. The player re-raises its
// entity's events, the chain manager's events of its own entity and its
// record's item events; listeners follow the Player, never its entity, which
// comes from the pool at each Spawn and goes back at each Despawn.
//
// Entity: none -> Spawn (taken through a spawn point, entitySpawned) ->
// Despawn (back to the pool, none). Spawn while the player holds the entity
// it spawned only re-activates and re-places it. When the entity goes back
// to the pool by itself, onEntityDespawned fires and the reference stays
// (only Despawn drops it); a later Spawn takes a fresh one rather than an
// object the pool may already have handed to someone else.
//
// Only the main player has a record (`data`); the others read an empty
// build, no last run and run-local levels.
//
// Enabled: follows the game manager's game start and state changes and the
// chain manager's chains (also one created later). Every frame the record's
// lifeTime grows by the frame's game time.

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Curve.h"
#include "engine/core/Event.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/core/Type.h"
#include "game/actors/Damage.h"
#include "game/actors/EntityVariant.h"
#include "game/base/GameState.h"
#include "game/core/ProfileData.h"
#include "game/progression/BuildUpgrades.h"

namespace engine {
class Material;
}  // namespace engine

namespace engine::input {
class InputPlayer;
}

namespace morvex {

class Character;

class Entity;
class FloatingHealthBar;
class GaugeManager;
class GameWorld;
class GroupUpgrade;
class Impact;
class PlayerControls;
class RecyclableEntity;
class SpawnPoint;
struct GameRun;

class Player : public engine::Component {
public:
    Player() = default;
    ~Player() override;

    // authored -------------------------------------------------------------
    engine::Color color = engine::Color::White();
    engine::Ref<PlayerControls> controls;
    engine::Ref<RecyclableEntity> entityPrefab;
    bool invulnerable = false;  // the health gauge stays full
    engine::AnimationCurve playerMovementCurve = engine::AnimationCurve::Linear(0, 0, 1, 1);
    float playerMovementSpeed = 5;  // units per second

    // state ------------------------------------------------------------------
    int id = 0;  // the loaded profile; 0: none, never saved
    std::shared_ptr<ProfileData> data;
    // The controller-input player this player reads, or null; input players
    // live as long as the service.
    engine::input::InputPlayer* inputPlayer = nullptr;
    // Put back on the character's body parts and hair before the upgrades apply.
    std::shared_ptr<engine::Material> defaultBodyMaterial, defaultHairMaterial;
    engine::Ref<Character> character;  // the main player's, given by the roster
    EntityVariant::Variant currentVariant = EntityVariant::Variant::Normal;
    engine::Ref<FloatingHealthBar> floatingHealthBar;  // set by the bar
    int gainedCredits = 0;
    std::shared_ptr<MaskUpgrade> currentMask;
    std::shared_ptr<OutfitUpgrade> currentOutfit;
    std::shared_ptr<SacrificeUpgrade> currentSacrifice;
    std::shared_ptr<SpellUpgrade> primarySpell;
    std::shared_ptr<SpellUpgrade> activeSpell;  // declared; the controls keep their own
    std::shared_ptr<SpellUpgrade> secondarySpell;
    std::shared_ptr<RuneUpgrade> currentRune;
    engine::Ref<Entity> entity;
    int hitsCount = 0;   // times attacked since ResetScore
    int chainCount = 0;  // chains of more than 4 since ResetScore
    int bonusCount = 0;  // bonuses taken since ResetScore
    float timeSinceLastDrop = 0;
    engine::Ref<SpawnPoint> previousSpawnPoint;
    bool entitySpawned = false;  // `entity` came from Spawn
    std::map<const ImprovableUpgrade*, int> upgradesLevels;  // run-local levels
    std::vector<std::shared_ptr<GroupUpgrade>> upgrades;     // last applied to the entity
    std::function<void()> movePlayerCallback;

    // events -----------------------------------------------------------------
    engine::Event<Player*, const GroupUpgrade*> onUpgradeUnlocked;
    engine::Event<Player*, const GroupUpgrade*, int> onUpgradeImproved;
    engine::Event<Player*> onEntitySpawned;
    engine::Event<Player*> onEntityDespawned;
    engine::Event<Player*, int, int> onPlayerLevelUp;  // nothing raises it yet
    engine::Event<Player*> onPlayerReset;
    engine::Event<Player*> onPlayerDies;
    engine::Event<Player*, Entity*> onPlayerKills;
    engine::Event<Player*, Entity*> onPlayerGetsAttacked;
    engine::Event<Player*, Entity*, float> onPlayerIsHurt;
    engine::Event<Player*, float> onPlayerPreScores;  // the score as asked, unclamped
    engine::Event<Player*> onPlayerScores;
    engine::Event<Player*> onPlayerLifeChanges;
    engine::Event<Player*, int> onPlayerCreditsUpdate;
    engine::Event<Player*, int> onPlayerContinuesUpdate;  // the value as asked, unclamped
    engine::Event<Player*, Impact*, std::vector<Damage>&> onPlayerGetsDamages;
    engine::Event<Player*> onPlayerChainStart;
    engine::Event<Player*, int> onPlayerChainEnd;
    engine::Event<Player*, Entity*, int> onPlayerChainAdd;
    engine::Event<Player*, Entity*, int> onPlayerChainRemove;

    // values -------------------------------------------------------------------
    float score() const { return _score; }
    void score(float value) { SetScore(value, true); }
    float life() const { return _life; }
    void life(float value) { SetLife(value); }
    int credits() const { return data ? data->Credits() : 0; }
    void credits(int value) { SetCredits(value); }
    int continues() const { return _continues; }
    void continues(int value) { SetContinues(value); }
    // Nothing when equal. In Play or Cutscene with events: onPlayerPreScores
    // with the asked score, store max(score, 0), onPlayerScores; else only store.
    void SetScore(float value, bool sendEvents = true);
    void SetLife(float value);
    // Writes the record's credits (none without a record), then always raises.
    void SetCredits(int value);
    void SetContinues(int value);
    // Score 0 silently, the three counts 0, then SetContinues(0).
    void ResetScore();

    // run and variant ------------------------------------------------------------
    // The run manager's run; without one, the run of the record's lastRunId
    // once the run registry can give it.
    GameRun* GetCurrentRun();
    GameRun* currentRun() { return GetCurrentRun(); }
    void SetCurrentVariant(EntityVariant::Variant variant);
    Entity* GetCurrentModel() const;
    bool AssistModeOn();
    bool RunMustClearBuild();
    bool RunMustClearAll();

    // upgrades, build and levels ------------------------------------------------------
    // Life 1; with an entity: its upgrades cleared, the variant applied,
    // health recovery on, ResetUpgrades, life from its health; without one,
    // onPlayerReset.
    void Reset();
    void ResetUpgrades();
    // The one place the entity's upgrades are rebuilt (the player's entity
    // when none is given): automatic items unless the run clears the build,
    // the run's items, the assist item, the build items unless the run clears
    // everything; then the build slots; then onto the entity.
    void UpdateUpgrades(Entity* target = nullptr);
    // Fills the six slots from `list`, or from the record's build when none
    // is given (a spell goes to primarySpell for the tag "PrimarySpell" or
    // none, else to secondarySpell; a later item of a kind replaces an earlier).
    void UpdateBuildUpgrades(const std::vector<std::shared_ptr<GroupUpgrade>>* list);
    static bool IsBuildUpgrade(const GroupUpgrade* upgrade);
    void RemoveBuildUpgrade(const GroupUpgrade* upgrade, const std::string& tag);
    int GetUpgradeLevel(const ImprovableUpgrade* upgrade);
    void IncrementUpgradeLevel(const ImprovableUpgrade* upgrade);
    // Levels live in upgradesLevels: for a spell when the run clears
    // everything, for others when it clears the build, and always without a record.
    bool UseLocalLevel(const ImprovableUpgrade* upgrade);
    void ListenToData();
    // The record whose events reach this player, if any.
    std::shared_ptr<ProfileData> ListenedData() const { return listened_.lock(); }

    // entity -------------------------------------------------------------------------
    void Spawn(SpawnPoint* spawnPoint = nullptr);
    void Despawn();
    GameWorld* SpawnWorld();  // the world a spawned entity belongs to
    void Hide(bool hide);
    // Eases a freely moving entity to the current world's player spawn point
    // (at most 4 s), calling back at the end; at once when it needs no move
    // or there is no point. A new move stops a running one.
    void MoveToPlayerSpawnPoint(std::function<void()> callback = nullptr);
    bool IsAtPlayerSpawnPoint() const;
    void ClearFloatingHealtBar();

    // chain manager handlers (sender-filtered) ------------------------------------------
    void OnChainStart(Entity* sender, Entity* firstVictim);
    void OnChainEnd(Entity* sender, int count);
    void OnEntityChained(Entity* sender, Entity* victim, int count);
    void OnEntityUnchained(Entity* sender, Entity* victim, int count);

    static void Describe(engine::TypeBuilder<Player>& t);

protected:
    void OnEnable() override;
    void OnDisable() override;
    void OnFrame() override;

private:
    void StopListening(ProfileData& record);
    void OnUpgradeUnlockedInData(const GroupUpgrade* upgrade);
    void OnUpgradeImprovedInData(const GroupUpgrade* upgrade, int level);
    void OnBuildUpdated();

    void ListenToEntity(Entity* e);
    void StopListeningToEntity(Entity* e);
    void OnEntityDeath(Entity* e);
    void OnEntityKill(Entity* killer, Entity* victim);
    void OnEntityGetsAttacked(Entity* attacker);
    void OnEntityHurt(Entity* e, float amount);
    void OnEntityBeforeDamage(Entity* e, Impact* impact, std::vector<Damage>& damages);
    void OnEntityDespawn(Entity* e);
    void OnHealthUpdate(GaugeManager* gauge, float previous);

    void OnGameStart();
    void OnGameStateChange(GameState state);
    void ListenToChains(bool listen);
    void OnChainManagerCreated();
    engine::Routine MoveRoutine(engine::Vector3 start, engine::Vector3 end, float duration);

    std::weak_ptr<ProfileData> listened_;
    engine::Ref<Entity> listenedEntity_;  // the entity whose events reach this player
    bool entityReturnedToPool_ = false;  // `entity` despawned by itself since Spawn took it
    engine::Ref<GaugeManager> listenedHealth_;
    engine::RoutineHandle moveRoutine_;
    float _score = 0;
    float _life = 0;
    int _continues = 0;
};

}  // namespace morvex
