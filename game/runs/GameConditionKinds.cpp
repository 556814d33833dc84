/*
 * Reads the live values that conditions compare and ties each condition to the events that change
 * its value. StartListening stores a reference to the source (player, manager, generator or
 * roster) and adds handlers that run the base CheckState, which works the state out afresh.
 * StopListening removes them from that same stored source, even if another has become current
 * since. The base start may check the state at once, so a kind that reads only through its stored
 * reference sets it before that call. A missing source gives a fixed value, not an error.
 */
#include "game/runs/GameConditionKinds.h"

#include <algorithm>

#include "game/actors/DarknessManager.h"
#include "game/actors/Entity.h"
#include "game/actors/HealthManager.h"
#include "game/player/Player.h"
#include "game/player/PlayerManager.h"
#include "game/runs/MultiplayerRun.h"
#include "game/runs/RunManager.h"
#include "game/runs/SpawnGenerator.h"
#include "game/runs/SpawnManager.h"

namespace morvex {

namespace {

// The roster's main player, without making a roster.
Player* MainPlayer() {
    if (!PlayerManager::HasInstance()) return nullptr;
    PlayerManager* roster = PlayerManager::Instance();
    return roster ? roster->mainPlayer.Get() : nullptr;
}

RunManager* Runs() { return RunManager::HasInstance() ? RunManager::Instance() : nullptr; }

SpawnManager* Spawns() { return SpawnManager::HasInstance() ? SpawnManager::Instance() : nullptr; }

SpawnGenerator* CurrentGenerator() {
    SpawnManager* spawns = Spawns();
    return spawns ? spawns->currentGenerator.Get() : nullptr;
}

// The darkness gauge of an entity, or none.
DarknessManager* DarknessOf(Entity* entity) {
    // The dynamic_cast turns a gauge of another class into null, so one test by the caller covers
    // no entity, no gauge and the wrong sort of gauge.
    return entity ? dynamic_cast<DarknessManager*>(entity->GetGauge(DarknessManager::Property::darkness)) : nullptr;
}

}  // namespace

// ---------------------------------------------------------------------------
// the main player

template <GameCondition::Variable V>
template <class E>
void MainPlayerCondition<V>::StartOnMainPlayer(E Player::*event) {
    // This call may check the state before player_ is set. ListenedPlayer then falls back to the
    // main player, so the first check still reads the player about to be followed.
    GameCondition::StartListening();
    Player* player = MainPlayer();
    player_ = player;
    // With no main player nothing is followed, and one who appears later is not picked up until
    // the next start.
    if (!player) return;
    this->Follow(player->*event);
    // The closure keeps the event together with its type E, which StopListening, not being a
    // template over E, could not name.
    unfollow_ = [this, event](Player& p) { this->Unfollow(p.*event); };
}

template <GameCondition::Variable V>
void MainPlayerCondition<V>::StopListening() {
    if (!this->IsListening()) return;
    GameCondition::StopListening();
    // A closure from an earlier start can still be set after a start that found no player, so
    // player_ decides whether there is anything to remove.
    if (Player* player = player_.Get(); player && unfollow_) unfollow_(*player);
    player_ = nullptr;
}

template <GameCondition::Variable V>
Player* MainPlayerCondition<V>::ListenedPlayer() const {
    Player* player = player_.Get();
    return player ? player : MainPlayer();
}

float ScoreCondition::GetCurrentGameValue() {
    Player* player = ListenedPlayer();
    return player ? player->score() : 0.f;
}

void ScoreCondition::StartListening() { StartOnMainPlayer(&Player::onPlayerScores); }

float PlayerHealthCondition::GetCurrentGameValue() {
    Player* player = ListenedPlayer();
    Entity* entity = player ? player->entity.Get() : nullptr;
    HealthManager* health = entity ? entity->health.Get() : nullptr;
    return health ? health->Amount() : 0.f;
}

void PlayerHealthCondition::StartListening() { StartOnMainPlayer(&Player::onPlayerLifeChanges); }

float MonstersKilledCondition::GetCurrentGameValue() {
    if (!statsFetched_) {
        // The flag is set even when no run is found, so a failed lookup is not repeated: the value
        // stays 0 until StartListening clears the flag. The weak pointer does not keep the
        // statistics alive, and once they are gone the value is 0 as well.
        statsFetched_ = true;
        const GameRun* run = RunManager::CurrentRun();
        stats_ = run ? run->GetStats() : nullptr;
    }
    auto stats = stats_.lock();
    return stats ? static_cast<float>(stats->kills) : 0.f;
}

void MonstersKilledCondition::StartListening() {
    // Both resets must come before StartOnMainPlayer, whose first check may already fetch the
    // statistics; otherwise that check would count the kills of the previous run.
    statsFetched_ = false;
    stats_.reset();
    StartOnMainPlayer(&Player::onPlayerKills);
}

// ---------------------------------------------------------------------------
// the run

float RemainingWavesCondition::GetCurrentGameValue() {
    const GameRun* run = RunManager::CurrentRun();
    // The current wave counts as remaining: with 10 waves in total and wave 3 running, the value
    // is 10 - 3 + 1 = 8, and in the last wave it is 1.
    return run ? static_cast<float>(run->totalWaves - run->currentWave + 1) : 0.f;
}

float RemainingRoundsToWinCondition::GetCurrentGameValue() {
    const MultiplayerRun* run = MultiplayerRun::Current();
    return run ? static_cast<float>(run->RemainingRoundsToWin()) : 0.f;
}

template <GameCondition::Variable V>
void WaveIncreaseCondition<V>::StartListening() {
    GameCondition::StartListening();
    // The manager is remembered so that the stop removes the handler from the one it was added to.
    runs_ = Runs();
    if (RunManager* runs = runs_.Get()) this->Follow(runs->onWaveIncrease);
}

template <GameCondition::Variable V>
void WaveIncreaseCondition<V>::StopListening() {
    if (!this->IsListening()) return;
    GameCondition::StopListening();
    if (RunManager* runs = runs_.Get()) this->Unfollow(runs->onWaveIncrease);
    runs_.Reset();
}

// The template's bodies are in this file, so each variable that uses it is instantiated here for
// other files to link against.
template class WaveIncreaseCondition<GameCondition::Variable::Waves_Remaining>;
template class WaveIncreaseCondition<GameCondition::Variable::Players_RemaingRoundsToWin>;

// ---------------------------------------------------------------------------
// the generator

float ElapsedWaveTimeCondition::GetCurrentGameValue() {
    SpawnGenerator* g = generator_.Get();
    return g ? g->waveTime : 0.f;
}

float RemainingWaveTimeCondition::GetCurrentGameValue() {
    SpawnGenerator* g = generator_.Get();
    // Clamped because waveTime can pass the duration: 30 against a waveTime of 32 gives 0, not -2.
    return g ? std::max(g->CurrentWaveDuration() - g->waveTime, 0.f) : 0.f;
}

float RemainingTimerCondition::GetCurrentGameValue() {
    SpawnGenerator* g = generator_.Get();
    return g ? std::max(g->timerRemainingTime, 0.f) : 0.f;
}

template <GameCondition::Variable V, auto... events>
void GeneratorCondition<V, events...>::StartListening() {
    // Set before the base start, unlike the player kinds: the values are read through generator_
    // with no fallback, so a check made by the base start would otherwise see 0.
    generator_ = CurrentGenerator();
    GameCondition::StartListening();
    // The fold adds the same handler to each event in the template's list, and the one in
    // StopListening removes it from the same list, so the two cannot drift apart.
    if (SpawnGenerator* g = generator_.Get()) (this->Follow(g->*events), ...);
}

template <GameCondition::Variable V, auto... events>
void GeneratorCondition<V, events...>::StopListening() {
    if (!this->IsListening()) return;
    GameCondition::StopListening();
    if (SpawnGenerator* g = generator_.Get()) (this->Unfollow(g->*events), ...);
    generator_.Reset();
}

template class GeneratorCondition<GameCondition::Variable::Waves_ElapsedTime, &SpawnGenerator::onTimeUpdate>;
template class GeneratorCondition<GameCondition::Variable::Waves_RemainingTime, &SpawnGenerator::onTimeUpdate>;
// Follows the end of the timer only, so its countdown by itself does not cause a new check.
template class GeneratorCondition<GameCondition::Variable::Timer_RemainingTime, &SpawnGenerator::onTimerEnd>;
template class GeneratorCondition<GameCondition::Variable::Mobs_InSpawnQueue, &SpawnGenerator::onEntitySpawn,
                                  &SpawnGenerator::onEntityDies, &SpawnGenerator::onEntityDespawn>;
template class GeneratorCondition<GameCondition::Variable::Mobs_StillAlive, &SpawnGenerator::onEntitySpawn,
                                  &SpawnGenerator::onEntityDies, &SpawnGenerator::onEntityDespawn>;

float RemainingMonstersCondition::GetCurrentGameValue() {
    SpawnGenerator* g = generator_.Get();
    return g ? static_cast<float>(g->spawnEventsQueue.Count()) : 0.f;
}

float MonstersAliveCondition::GetCurrentGameValue() {
    SpawnGenerator* g = generator_.Get();
    return g ? static_cast<float>(g->currentlyAlive()) : 0.f;
}

// ---------------------------------------------------------------------------
// bosses

template <GameCondition::Variable V>
void BossCondition<V>::StartListening() {
    GameCondition::StartListening();
    SpawnManager* spawns = Spawns();
    spawns_ = spawns;
    if (!spawns) return;
    // Looks for a boss that was already there before listening began; the handler below sees only
    // later spawns.
    for (const engine::Ref<Entity>& e : spawns->spawnedEntities)
        if (TrackBoss(e.Get())) break;
    // Added even when a boss was just found. TrackBoss refuses others while one is tracked, and
    // after a despawn this handler finds the next.
    spawns->onEnemySpawn.Add(this, "boss", [this](Entity* e) { TrackBoss(e); });
}

template <GameCondition::Variable V>
void BossCondition<V>::StopListening() {
    if (!this->IsListening()) return;
    GameCondition::StopListening();
    if (SpawnManager* spawns = spawns_.Get()) spawns->onEnemySpawn.Remove(this, "boss");
    spawns_.Reset();
    EndTracking();
}

template <GameCondition::Variable V>
bool BossCondition<V>::TrackBoss(Entity* entity) {
    // Tracking sends no state itself: the first check comes with the gauge's next onUpdate.
    if (boss || !entity || !entity->displayLifeBar) return false;
    // A boss without darkness has nothing to follow: the next one may.
    DarknessManager* darkness = DarknessOf(entity);
    if (!darkness) return false;
    boss = entity;
    gauge = darkness;
    entity->onDespawnEvent.Add(this, "boss", [this](Entity*) { EndTracking(); });
    this->Follow(darkness->onUpdate);
    return true;
}

// Runs on the boss's despawn and at the stop. Either reference may be null by then, so each is
// tested alone, and a call with nothing tracked changes nothing.
template <GameCondition::Variable V>
void BossCondition<V>::EndTracking() {
    if (Entity* e = boss.Get()) e->onDespawnEvent.Remove(this, "boss");
    if (DarknessManager* g = gauge.Get()) this->Unfollow(g->onUpdate);
    boss.Reset();
    gauge.Reset();
}

template <GameCondition::Variable V>
Entity* BossCondition<V>::LiveBoss() const {
    Entity* e = boss.Get();
    if (!e || !e->GetObject()->ActiveInHierarchy() || e->IsDead()) return nullptr;
    return e;
}

template class BossCondition<GameCondition::Variable::Boss_Health>;
template class BossCondition<GameCondition::Variable::Boss_WeaknessesLeft>;

float BossHealthCondition::GetCurrentGameValue() {
    DarknessManager* g = gauge.Get();
    return LiveBoss() && g ? g->Amount() : 0.f;
}

float BossWeaknessCondition::GetCurrentGameValue() {
    DarknessManager* g = gauge.Get();
    // With no boss the answer is 1, so a goal of no weaknesses left is not met just because the
    // boss has yet to appear. A tracked boss is not tested for being alive here, as
    // BossHealthCondition does through LiveBoss.
    if (!boss || !g) return 1;
    // The gauge itself counts only when it has no children. With three children, two of them
    // enabled, filled and whenStun and one disabled, the result is 0 + 2 = 2; once those two are
    // empty it is 0, whatever the parent gauge holds.
    int left = g->children.empty() && !g->IsEmpty() ? 1 : 0;
    for (const GaugeManager::Child& child : g->children) {
        GaugeManager* c = child.gauge.Get();
        if (child.enabled && c && !c->IsEmpty() && c->whenStun) ++left;
    }
    return static_cast<float>(left);
}

// ---------------------------------------------------------------------------
// the roster

float RemainingPlayersCondition::GetCurrentGameValue() {
    PlayerManager* roster = roster_.Get();
    // Lets the value be read while not listening, when roster_ is null, without creating a roster.
    if (!roster && PlayerManager::HasInstance()) roster = PlayerManager::Instance();
    if (!roster) return 0;
    int count = 0;
    for (const auto& p : roster->alivePlayers) {
        Entity* e = p ? p->entity.Get() : nullptr;
        // Being in alivePlayers is not enough: of four listed players, one without an entity and
        // one whose entity is dead, two are counted.
        if (e && !e->IsDead()) ++count;
    }
    return static_cast<float>(count);
}

void RemainingPlayersCondition::StartListening() {
    // Set before the base start so that its check and the later handlers use the same roster.
    roster_ = PlayerManager::HasInstance() ? PlayerManager::Instance() : nullptr;
    GameCondition::StartListening();
    if (PlayerManager* roster = roster_.Get()) {
        Follow(roster->onPlayerSpawned);
        Follow(roster->onPlayerDespawned);
        Follow(roster->onPlayerDies);
    }
}

void RemainingPlayersCondition::StopListening() {
    if (!IsListening()) return;
    GameCondition::StopListening();
    if (PlayerManager* roster = roster_.Get()) {
        Unfollow(roster->onPlayerSpawned);
        Unfollow(roster->onPlayerDespawned);
        Unfollow(roster->onPlayerDies);
    }
    roster_.Reset();
}

}  // namespace morvex
