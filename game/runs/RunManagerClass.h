#pragma once
// RunManager: the scene singleton (in "Game") that holds the run being played
// (GameRun, in RunManager.h, which includes this file) and stands between it
// and the rest of the game: it continues a run, starts the game when the
// director asks, relays the spawn manager's wave events and the game
// manager's game start and end to the run, raises the run events that menus,
// achievements and analytics follow, decides the end state of a finished
// game and quits a run. The wave rules host their wave-start and wave-end
// routines on it, so they outlive the rules' object.
//
// Handlers, subscribed on enable and removed on disable:
//   director onStartGame            OnStartGame     worldToLoad cleared; run.OnPreGameStart()
//   game manager onGameStart        OnGameStart     run.OnGameStart()
//   spawn manager onInitNextWave    OnInitNextWave  the current rules' OnWavePreStart(wave)
//   spawn manager onWavePrepare     OnWaveStart     skipedwave cleared; the run hears the
//                                                   generator's next spawns; run.OnWaveStart()
//   spawn manager onWaveEnd         OnWaveEnd       the generator cleared and paused, the
//                                                   current portal despawned; unless
//                                                   the wave was left by a jump, run.OnWaveEnd()
//   game manager onGameEnds         OnGameOverOrSuccess  that world's entities despawn
//                                                   (animated); run.OnGameSuccess/OnGameOver
// The game-end handler must run before the director's, which reads
// gameEndState: in "Game" the run manager's object comes before the
// director's, so it is enabled, and listens, first.
//
// No run until one is continued (or a player asks for its current run, which
// takes the profile's last run). `run` stays set after a game ends or a quit.

#include <functional>
#include <memory>

#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/core/Type.h"
#include "game/base/Singleton.h"
#include "game/runs/Multiplicator.h"
#include "game/runs/RunPhases.h"

namespace morvex {

struct EntitySpawn;
class GameDirector;
class GameWorld;
class GeneratorRules;
class Portal;
class RecyclableEntity;
class SpawnGenerator;
struct GameRun;

// The end state of the last finished game.
enum class GameEndState {
    GameOver = 0,
    GameSuccess = 1,  // the whole run completed: the saved wave is past its last wave
    GameCleared = 2,  // a phase cleared at a checkpoint
};

class RunManager : public Singleton<RunManager> {
public:
    using Phase = RunPhases::Phase;
    using WorldCallback = std::function<void(GameWorld*)>;

    // authored ---------------------------------------------------------------
    engine::Ref<GameDirector> director;  // whose start event the manager follows

    // live -------------------------------------------------------------------
    std::shared_ptr<GameRun> run;
    bool skipedwave = false;  // the next wave end belongs to a wave left by a jump
    GameEndState gameEndState = GameEndState::GameOver;
    engine::Ref<GameWorld> worldToLoad;  // being loaded by LoadWorld
    WorldCallback levelLoadingCallback;  // called once worldToLoad is loaded

    // events -----------------------------------------------------------------
    engine::Event<int, int> onWaveIncrease;  // (current wave, total waves)
    engine::Event<GameRun*, const Phase*> onPhaseStart;  // a run was continued
    engine::Event<GameRun*> onRunStart;  // raised by the modes menu; only held here
    engine::Event<GameRun*, const Phase*, int, bool> onRunQuit;  // (run, phase, current wave, from game over)
    engine::Event<GameRun*, const Phase*, int> onPhaseFailed;    // (run, phase, saved wave)
    engine::Event<GameRun*, const Phase*> onPhaseCleared;
    engine::Event<GameRun*, const Phase*> onRunCompleted;
    // The kill streak reached a level, or a hit broke it.
    engine::Event<Multiplicator::Level*> onMultiplicatorIncreased;
    engine::Event<Multiplicator::Level*> onMultiplicatorBreak;

    // The run being played, or none (never creates a manager).
    static GameRun* CurrentRun() { return HasInstance() && Instance() ? Instance()->run.get() : nullptr; }

    // run control ------------------------------------------------------------
    // Makes `run` the current one (none: the current run goes on), stores its
    // id as the main player's last run, resets the main player and its score,
    // moves the run to its retry point and asks the director to launch the
    // game. With no run at all it logs and does nothing.
    void ContinueRun(std::shared_ptr<GameRun> newRun = nullptr);
    // Unless from a game over: the run is interrupted, the current world's
    // entities despawn at once and the generator is cleared. Then, with a
    // run, onRunQuit.
    void Quit(bool fromGameOver);
    // On success past the run's total waves: GameSuccess and onRunCompleted;
    // other successes: GameCleared and onPhaseCleared. On failure: GameOver
    // and onPhaseFailed. Called by the run at its game end.
    void CheckGameEndState(const Phase* phase, int currentWave, bool success);
    // In the root build, with a current portal and `world` in another place
    // (environment) than the current world: the portal leads there, the state
    // becomes Cutscene and the manager's delayed calls are cancelled (the game
    // starts once the player is through). Otherwise LaunchGameWithGenerator.
    void StartGameWithWorld(GameWorld* world);
    // The current world's level manager takes the waves, the players come
    // into the run's world and the game manager starts the game there.
    void LaunchGameWithGenerator();
    // Loads `world` hidden, then calls `callback` once with it and activates
    // its level manager. A new call replaces the world and the callback: one
    // subscription, one pending callback.
    void LoadWorld(GameWorld* world, WorldCallback callback);

    // handlers (public for the tests that drive them) ---------------------------
    void OnStartGame();
    void OnGameStart();
    void OnInitNextWave(SpawnGenerator* generator, int wave);
    void OnWaveStart(SpawnGenerator* generator, int wave);
    void OnWaveEnd(SpawnGenerator* generator, int wave);
    void OnWaveEndTime(SpawnGenerator*, int) {}
    void OnGameOverOrSuccess(GameWorld* world, bool success);
    void OnNextEntityWillSpawn(SpawnGenerator* generator, EntitySpawn* spawn);
    void OnWorldLoaded(GameWorld* world);

    // portals (RunManagerPortals.cpp) ------------------------------------------
    // The run's portal: the one leading into a run's world (from the hub's
    // "Portal" point, else above the player), the loading of its destination,
    // the passage and the end of the travel.
    engine::Ref<RecyclableEntity> gatePortalPrefab;  // in the hub
    engine::Ref<RecyclableEntity> basePortalPrefab;  // elsewhere
    std::function<void()> portalCallback;            // the player got through the current portal
    engine::Ref<Portal> currentPortal;

    // No destination: the current run's current world. The portal stays hidden
    // until DisplayPortal; no destination, or a run with an intro video: no preview.
    void SpawnGatePortal(GameWorld* destination = nullptr);
    Portal* SpawnPortalForLevel(GameWorld* level);
    Portal* SpawnPortalForLevel(GameWorld* level, RecyclableEntity* prefab);
    void DisplayPortal();
    void HidePortal();
    void SetCurrentPortal(Portal* portal, bool fromGenerator);
    void DespawnCurrentPortal();
    void GoThroughPortal(Portal* portal, std::function<void()> callback);
    void SpawnAndGetThroughRetreatPortal();
    void OnPortalLevelLoaded(GameWorld* level);
    void OnGotThroughPortal(Portal* portal);
    // The end of the director's start: (a Temple hub takes the run's world as
    // its menu level) the players come into the run's world, Cutscene, and
    // LaunchGameWithGenerator.
    void OnGotThroughPortalBeforeGameStart();
    void OnPortalSelected(Portal* portal);
    // The rules of the run's phase at its current wave; none without a run.
    GeneratorRules* CurrentRules() const;

    static void DescribePortals(engine::TypeBuilder<RunManager>& t);
    static void Describe(engine::TypeBuilder<RunManager>& t);

protected:
    void OnEnable() override;
    void OnDisable() override;
    void OnApplicationQuit() override;

private:
    engine::Ref<GameDirector> listenedDirector;  // the one subscribed to on enable
    engine::Ref<SpawnGenerator> listenedGenerator;  // whose next spawns the run hears
    void StopListeningToGenerator();
    void SendGotThroughPortalEvent(engine::Ref<GameWorld> destination);
};

}  // namespace morvex

template <>
struct engine::EnumNames<morvex::GameEndState> {
    using S = morvex::GameEndState;
    static constexpr engine::EnumName<S> values[] = {
        {"GameOver", S::GameOver}, {"GameSuccess", S::GameSuccess}, {"GameCleared", S::GameCleared}};
};
