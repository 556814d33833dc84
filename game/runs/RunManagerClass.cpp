/*
 * Carries the run being played from launch to end, relaying the director's, game manager's and
 * spawn manager's events to it. ContinueRun prepares the player and the run, then asks the
 * director to launch; StartGameWithWorld either leaves the start to the current portal or goes
 * straight to LaunchGameWithGenerator. LoadWorld and OnWorldLoaded share one awaited world and one
 * callback, so a single load is pending at a time. The run may be empty, and the handlers check it
 * before they relay.
 */
#include "game/runs/RunManager.h"

#include "engine/core/Fields.h"
#include "engine/core/Log.h"
#include "game/core/GameManager.h"
#include "game/core/SystemManager.h"
#include "game/player/Player.h"
#include "game/player/PlayerManager.h"
#include "game/runs/GameDirector.h"
#include "game/runs/GameWorld.h"
#include "game/runs/GeneratorRules.h"
#include "game/runs/LevelManager.h"
#include "game/runs/Portal.h"
#include "game/runs/SpawnGenerator.h"
#include "game/runs/SpawnManager.h"

namespace morvex {

namespace {
// The HasInstance check keeps a disable or a quit from asking for a manager that does not exist.
GameManager* Game() { return GameManager::HasInstance() ? GameManager::Instance() : nullptr; }
SpawnManager* Spawns() { return SpawnManager::HasInstance() ? SpawnManager::Instance() : nullptr; }
}  // namespace

void RunManager::Describe(engine::TypeBuilder<RunManager>& t) {
    // Only the director and the portal prefabs are described as authored fields; the run, the end
    // state and the pending load are live state.
    t.Field("director", &RunManager::director);
    DescribePortals(t);
}

// ---------------------------------------------------------------------------
// enable and disable

void RunManager::OnEnable() {
    if (GameDirector* d = director.Get()) {
        d->onStartGame.Add(this, &RunManager::OnStartGame);
        // Remembered apart from `director`, so OnDisable removes the handler from the object it
        // was added to even if `director` points elsewhere by then.
        listenedDirector = d;
    }
    if (GameManager* game = GameManager::Instance()) {
        game->onGameStart.Add(this, &RunManager::OnGameStart);
        game->onGameEnds.Add(this, &RunManager::OnGameOverOrSuccess);
    }
    if (SpawnManager* spawns = SpawnManager::Instance()) {
        spawns->onInitNextWave.Add(this, &RunManager::OnInitNextWave);
        spawns->onWavePrepare.Add(this, &RunManager::OnWaveStart);
        spawns->onWaveEnd.Add(this, &RunManager::OnWaveEnd);
        spawns->onWaveEndTime.Add(this, &RunManager::OnWaveEndTime);
    }
}

void RunManager::OnDisable() {
    if (GameDirector* d = listenedDirector.Get()) d->onStartGame.Remove(this, &RunManager::OnStartGame);
    listenedDirector = nullptr;
    if (GameManager* game = Game()) {
        game->onGameStart.Remove(this, &RunManager::OnGameStart);
        game->onGameEnds.Remove(this, &RunManager::OnGameOverOrSuccess);
        // Subscribed by LoadWorld, not by OnEnable: a load still pending at disable must not call
        // back into this manager.
        game->onLevelLoaded.Remove(this, &RunManager::OnWorldLoaded);
    }
    if (SpawnManager* spawns = Spawns()) {
        spawns->onInitNextWave.Remove(this, &RunManager::OnInitNextWave);
        spawns->onWavePrepare.Remove(this, &RunManager::OnWaveStart);
        spawns->onWaveEnd.Remove(this, &RunManager::OnWaveEnd);
        spawns->onWaveEndTime.Remove(this, &RunManager::OnWaveEndTime);
    }
    // This subscription is made wave by wave in OnWaveStart, so it has its own removal.
    StopListeningToGenerator();
}

void RunManager::OnApplicationQuit() {
    // A cutscene belongs to a run whatever the run is; play only with one.
    if ((run && GameManager::StateIs(GameState::Play)) || GameManager::StateIs(GameState::Cutscene)) Quit(false);
}

// ---------------------------------------------------------------------------
// run control

void RunManager::ContinueRun(std::shared_ptr<GameRun> newRun) {
    if (newRun) run = std::move(newRun);
    if (!run) {
        engine::Log::Warning("RunManager: ContinueRun without a run to continue, nothing started");
        return;
    }
    PlayerManager* roster = PlayerManager::HasInstance() ? PlayerManager::Instance() : nullptr;
    if (Player* main = roster ? roster->mainPlayer.Get() : nullptr) {
        if (main->data) main->data->lastRunId = run->id;
        main->Reset();
        main->ResetScore();
    }
    // A new game: the run's lives come back. A run played from its beginning
    // starts its whole record over; the others keep the wave they resume at.
    if (auto stats = run->GetStats()) {
        if (run->retryPoint == GameRun::RetryPoint::FromBegining)
            stats->StartOver();
        else
            stats->lostLives = 0;
    }
    // The run stands at its retry point before the launch, because LaunchGameWithGenerator asks it
    // for its current world.
    run->ContinueFromRetryPoint();
    if (GameDirector* d = director.Get()) d->LaunchGame();
}

void RunManager::Quit(bool fromGameOver) {
    if (!fromGameOver) {
        if (run) run->Interrupt();
        if (SpawnManager* spawns = Spawns()) {
            spawns->DespawnEntitiesInCurrentWorld(false);
            spawns->ClearGenerator();
        }
    }
    // Raised last, so listeners get the phase and wave as they stand after Interrupt. The run
    // itself is kept.
    if (run) onRunQuit.Invoke(run.get(), run->GetCurrentPhase(), run->currentWave, fromGameOver);
}

void RunManager::CheckGameEndState(const Phase* phase, int currentWave, bool success) {
    GameRun* current = run.get();
    if (!success) {
        // Each branch sets the state before raising its event, so a listener that reads
        // gameEndState finds the new value.
        gameEndState = GameEndState::GameOver;
        onPhaseFailed.Invoke(current, phase, currentWave);
    } else if (current && current->totalWaves < currentWave) {
        // The comparison is strict: with 10 waves in total, a success at wave 11 completes the
        // run, while one at wave 10 only clears a phase. A success without a run also ends as
        // GameCleared, and its event carries a null run.
        gameEndState = GameEndState::GameSuccess;
        onRunCompleted.Invoke(current, phase);
    } else {
        gameEndState = GameEndState::GameCleared;
        onPhaseCleared.Invoke(current, phase);
    }
}

void RunManager::StartGameWithWorld(GameWorld* world) {
    GameManager* game = Game();
    Portal* portal = currentPortal.Get();
    // No current world counts as another place, so the portal is used; two worlds sharing an
    // environmentName count as one place, and the game starts directly.
    GameWorld* current = game ? game->currentWorld.Get() : nullptr;
    // Another place than the one shown: the game starts once the player has gone through the portal.
    if (SystemManager::isRoot && game && portal && world && (!current || current->environmentName != world->environmentName)) {
        portal->destination = world;
        game->SetState(GameState::Cutscene);
        // Among the delayed calls dropped is the arrival that OnGotThroughPortal postpones for a
        // fading portal.
        CancelInvoke();
        return;
    }
    LaunchGameWithGenerator();
}

void RunManager::LaunchGameWithGenerator() {
    GameManager* game = Game();
    if (!game) return;
    if (GameWorld* current = game->currentWorld.Get())
        if (LevelManager* level = current->manager.Get()) level->Activate();
    // Players and game start in the run's world, which can differ from the current world whose
    // level manager was just activated.
    GameWorld* world = run ? run->GetCurrentWorld() : nullptr;
    if (PlayerManager::HasInstance())
        if (PlayerManager* roster = PlayerManager::Instance()) roster->SpawnAllPlayersInWorld(world);
    game->StartGame(world);
}

void RunManager::LoadWorld(GameWorld* world, WorldCallback callback) {
    GameManager* game = Game();
    if (!game || !world) return;
    // World and callback are stored before LoadLevel, so OnWorldLoaded finds them even if the load
    // ends within that call.
    worldToLoad = world;
    levelLoadingCallback = std::move(callback);
    // Asked again before the first load is through: still one subscription.
    game->onLevelLoaded.Remove(this, &RunManager::OnWorldLoaded);
    game->onLevelLoaded.Add(this, &RunManager::OnWorldLoaded);
    game->LoadLevel(world, true, false);
}

void RunManager::OnWorldLoaded(GameWorld* world) {
    // Other levels can raise the same event, so only the awaited world passes. Once OnStartGame
    // has cleared worldToLoad, a late load is ignored and its callback is not called.
    if (!world || world != worldToLoad.Get()) return;
    // Unsubscribed before the callback, which may ask for the next world.
    if (GameManager* game = Game()) game->onLevelLoaded.Remove(this, &RunManager::OnWorldLoaded);
    // Moved out and emptied before the call: a callback that calls LoadWorld again stores its own
    // callback, which clearing afterwards would wipe.
    WorldCallback callback = std::move(levelLoadingCallback);
    levelLoadingCallback = nullptr;
    if (callback) callback(world);
    if (LevelManager* level = world->manager.Get()) level->Activate();
}

// ---------------------------------------------------------------------------
// relayed events

void RunManager::OnStartGame() {
    worldToLoad = nullptr;
    if (run) run->OnPreGameStart();
}

void RunManager::OnGameStart() {
    if (run) run->OnGameStart();
}

void RunManager::OnInitNextWave(SpawnGenerator*, int wave) {
    if (!run) return;
    if (GeneratorRules* rules = run->GetCurrentRules()) rules->OnWavePreStart(wave);
}

void RunManager::OnWaveStart(SpawnGenerator* generator, int) {
    skipedwave = false;
    if (generator) {
        // Dropping the previous generator first leaves one subscription, also when the same
        // generator prepares several waves in a row.
        StopListeningToGenerator();
        generator->onNextEntityWillSpawn.Add(this, &RunManager::OnNextEntityWillSpawn);
        listenedGenerator = generator;
    }
    if (run) run->OnWaveStart();
}

void RunManager::OnWaveEnd(SpawnGenerator* generator, int) {
    if (generator) {
        generator->onNextEntityWillSpawn.Remove(this, &RunManager::OnNextEntityWillSpawn);
        generator->ClearAndPause();
    }
    DespawnCurrentPortal();
    // A wave left by a jump still has its generator paused and its portal removed, but the run is
    // not told it ended. The flag is reset below, so it covers one wave end.
    if (!skipedwave && run) run->OnWaveEnd();
    skipedwave = false;
}

void RunManager::OnGameOverOrSuccess(GameWorld* world, bool success) {
    // Runs before the run check, so the world's entities go even when no run is set.
    if (SpawnManager* spawns = Spawns()) spawns->DespawnEntitiesInLevel(world, true);
    if (!run) return;
    if (success)
        run->OnGameSuccess(run->currentWave);
    else
        run->OnGameOver(run->currentWave);
}

void RunManager::OnNextEntityWillSpawn(SpawnGenerator* generator, EntitySpawn* spawn) {
    if (run) run->OnNextEntityWillSpawn(generator, spawn);
}

void RunManager::StopListeningToGenerator() {
    if (SpawnGenerator* g = listenedGenerator.Get()) g->onNextEntityWillSpawn.Remove(this, &RunManager::OnNextEntityWillSpawn);
    listenedGenerator = nullptr;
}

}  // namespace morvex
