#pragma once
// The kinds of game condition, one per variable that has a live value
// (GameCondition::Create picks them). Each reads its value where the game
// keeps it and, while listening, checks its state again whenever one of the
// events below fires:
//
//   kind                         live value                                 re-checked on                 at start
//   ScoreCondition               main player's score                        its onPlayerScores            yes
//   PlayerHealthCondition        main player's health amount                its onPlayerLifeChanges       yes
//   ReachedWaveCondition         0                                          never                         yes
//   RemainingWavesCondition      run's totalWaves - currentWave + 1         RunManager onWaveIncrease     no
//   ElapsedWaveTimeCondition     generator's waveTime                       its onTimeUpdate              yes
//   RemainingWaveTimeCondition   wave duration - waveTime, at least 0       its onTimeUpdate              yes
//   RemainingTimerCondition      generator's timer, at least 0              its onTimerEnd                yes
//   RemainingMonstersCondition   spawns still queued                        its spawn, death, despawn     yes
//   MonstersAliveCondition       generator's currentlyAlive()               its spawn, death, despawn     yes
//   MonstersKilledCondition      kills in the run's statistics              main player's onPlayerKills   yes
//   BossKilledCondition          0                                          never                         no
//   BossHealthCondition          tracked boss's darkness amount             that gauge's onUpdate         no
//   BossWeaknessCondition        weaknesses left (below)                    that gauge's onUpdate         no
//   RemainingPlayersCondition    alive players with a living entity         roster's spawn/despawn/death  yes
//   RemainingRoundsToWinCondition multiplayer run's RemainingRoundsToWin   RunManager onWaveIncrease     no
//
// The generator is the spawn manager's current one when listening starts;
// without one, or without a run, player or boss, the value is 0 (the
// weaknesses left are 1 without a boss).
//
// Boss tracking: when listening starts, the first of the spawn manager's
// spawned entities that shows a life bar and has a darkness gauge becomes the
// boss; while none is tracked, the first enemy spawned so becomes it. Its
// despawn, or the end of listening, ends the tracking. The value is 0 while
// the boss is dead or inactive.
//
// Weaknesses left: 1 when the darkness gauge has no children and is not
// empty, else 0; plus 1 per enabled child whose gauge is not empty and is a
// stun weakness (whenStun).

#include <memory>

#include <functional>

#include "engine/core/Ref.h"
#include "game/core/ProfileData.h"
#include "game/runs/SpawnGenerator.h"
#include "game/runs/GameCondition.h"

namespace morvex {

class DarknessManager;
class Entity;
class Player;
class PlayerManager;
class RunManager;
class SpawnManager;

// A kind with a fixed variable.
template <GameCondition::Variable V>
class GameConditionOf : public GameCondition {
public:
    GameConditionOf() { variable = V; }
    Variable GetVariable() const override { return V; }
};

// Kinds that read the main player: each follows one of its events from the
// start of listening and leaves the same player at the stop, whoever is main
// by then.
template <GameCondition::Variable V>
class MainPlayerCondition : public GameConditionOf<V> {
public:
    void StopListening() override;

protected:
    // Starts listening and follows `event` on the main player, when there is one.
    template <class E>
    void StartOnMainPlayer(E Player::*event);
    // The player listened to, else the main one.
    Player* ListenedPlayer() const;

private:
    engine::Ref<Player> player_;
    std::function<void(Player&)> unfollow_;
};

class ScoreCondition : public MainPlayerCondition<GameCondition::Variable::Player_Score> {
public:
    float GetCurrentGameValue() override;
    void StartListening() override;
};

class PlayerHealthCondition : public MainPlayerCondition<GameCondition::Variable::Player_Health> {
public:
    float GetCurrentGameValue() override;
    void StartListening() override;
};

class ReachedWaveCondition : public GameConditionOf<GameCondition::Variable::Waves_Reached> {};

// Kinds that follow the run manager's wave increase; neither is checked at start.
template <GameCondition::Variable V>
class WaveIncreaseCondition : public GameConditionOf<V> {
public:
    bool ShouldCheckStateAtStart() const override { return false; }
    void StartListening() override;
    void StopListening() override;

private:
    engine::Ref<RunManager> runs_;
};

class RemainingWavesCondition : public WaveIncreaseCondition<GameCondition::Variable::Waves_Remaining> {
public:
    float GetCurrentGameValue() override;
};

class RemainingRoundsToWinCondition : public WaveIncreaseCondition<GameCondition::Variable::Players_RemaingRoundsToWin> {
public:
    // The multiplayer run's rounds left; 0 for any other run.
    float GetCurrentGameValue() override;
};

// Kinds that read the current generator, following the given events of it.
template <GameCondition::Variable V, auto... events>
class GeneratorCondition : public GameConditionOf<V> {
public:
    void StartListening() override;
    void StopListening() override;

protected:
    engine::Ref<SpawnGenerator> generator_;
};

class ElapsedWaveTimeCondition : public GeneratorCondition<GameCondition::Variable::Waves_ElapsedTime, &SpawnGenerator::onTimeUpdate> {
public:
    float GetCurrentGameValue() override;
};

class RemainingWaveTimeCondition
    : public GeneratorCondition<GameCondition::Variable::Waves_RemainingTime, &SpawnGenerator::onTimeUpdate> {
public:
    float GetCurrentGameValue() override;
};

class RemainingTimerCondition : public GeneratorCondition<GameCondition::Variable::Timer_RemainingTime, &SpawnGenerator::onTimerEnd> {
public:
    float GetCurrentGameValue() override;
};

class RemainingMonstersCondition
    : public GeneratorCondition<GameCondition::Variable::Mobs_InSpawnQueue, &SpawnGenerator::onEntitySpawn,
                                &SpawnGenerator::onEntityDies, &SpawnGenerator::onEntityDespawn> {
public:
    float GetCurrentGameValue() override;
};

class MonstersAliveCondition
    : public GeneratorCondition<GameCondition::Variable::Mobs_StillAlive, &SpawnGenerator::onEntitySpawn,
                                &SpawnGenerator::onEntityDies, &SpawnGenerator::onEntityDespawn> {
public:
    float GetCurrentGameValue() override;
};

class MonstersKilledCondition : public MainPlayerCondition<GameCondition::Variable::Mobs_TotalKilled> {
public:
    float GetCurrentGameValue() override;
    void StartListening() override;

private:
    bool statsFetched_ = false;
    std::weak_ptr<ProfileData::RunStats> stats_;  // the run's, fetched on first use
};

class BossKilledCondition : public GameConditionOf<GameCondition::Variable::Boss_TotalKilled> {
public:
    bool ShouldCheckStateAtStart() const override { return false; }
};

// Tracks one boss at a time (see the top of this file).
template <GameCondition::Variable V>
class BossCondition : public GameConditionOf<V> {
public:
    engine::Ref<Entity> boss;
    engine::Ref<DarknessManager> gauge;

    bool ShouldCheckStateAtStart() const override { return false; }
    void StartListening() override;
    void StopListening() override;

    // Tracks the entity when none is and it qualifies; true when it became the boss.
    bool TrackBoss(Entity* entity);
    void EndTracking();

protected:
    // The boss when it lives and is active.
    Entity* LiveBoss() const;

private:
    engine::Ref<SpawnManager> spawns_;
};

class BossHealthCondition : public BossCondition<GameCondition::Variable::Boss_Health> {
public:
    float GetCurrentGameValue() override;
};

class BossWeaknessCondition : public BossCondition<GameCondition::Variable::Boss_WeaknessesLeft> {
public:
    float GetCurrentGameValue() override;
};

class RemainingPlayersCondition : public GameConditionOf<GameCondition::Variable::Players_Remaining> {
public:
    float GetCurrentGameValue() override;
    void StartListening() override;
    void StopListening() override;

private:
    engine::Ref<PlayerManager> roster_;
};

}  // namespace morvex
