#pragma once
// GameManager: the centre of the running game.
//
// state machine  SetState(s) ignores a request for the committed state (and
//                such a request leaves another pending one alone); any other
//                request replaces the pending one and is tried at once:
//                onTryStateChange(s) fires, and unless a listener calls
//                PreventStateChange() the state is committed before SetState
//                returns ("State changed to <name>", then onGameStateChange).
//                A vetoed request is retried at the end of every frame.
// time           gameTimeScale() = _timeScale x assistTimeScale in Play, else
//                _timeScale; the static `time` advances only in Play, by the
//                scaled frame time x gameTimeScale().
// pause          PauseGame/ResumeGame set the engine's global time scale to 0
//                and back to 1; an automatic resume never ends a manual pause.
// menu cooldown  menuTimer counts down every frame (unscaled while paused, so
//                the pause page can always be left).
// back key       on Android only: pause, wait 0.1 s real time, move to the background.
//
// worlds         LoadLevel queues a world's level scene, then its environment
//                scene, and hands them one at a time to the SceneLoader. A
//                world is announced (onLevelLoaded, at the end of the frame)
//                once it holds all its scenes, unless it loads silenced.
//                StartGame(world) raises onPreStart, loads the world, and
//                onGameStart fires at the end of the frame after the world's
//                announcement (not in GameOver). The menu world is the hub;
//                the current world is the one played or shown.
// game end       GameOver/GameSuccess request GameOver and raise onGameEnds
//                (first on a loss, last on a win) and onGameOver/onGameSuccess;
//                nothing while the committed state already is GameOver.

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "game/base/GameState.h"
#include "game/base/Singleton.h"

namespace morvex {

class GameDirector;
class GameWorld;
class Player;
class PlayerControls;
class SceneInfo;
class TouchInput;

class GameManager : public Singleton<GameManager> {
public:
    // state ---------------------------------------------------------------
    GameState state() const { return _state; }
    void state(GameState s) { SetState(s); }
    void SetState(GameState s);
    // Whether a game manager exists and its committed state is `s`; never creates one.
    static bool StateIs(GameState s);
    // Veto, for listeners of onTryStateChange while it runs.
    void PreventStateChange() { stateChangeIsValid = false; }
    // A vetoed request waits to be retried at the end of each frame.
    bool IsStateChangePending() const { return changeStateRoutine.IsRunning(); }

    // time ----------------------------------------------------------------
    // The engine's global time scale; setting it while paused is dropped.
    static float timeScale();
    static void timeScale(float value);
    float gameTimeScale() const;
    void gameTimeScale(float value) { SetTimeScale(value); }
    float gameUnscaledTimeScale() const { return _timeScale; }
    void SetTimeScale(float value);

    // pause ---------------------------------------------------------------
    void PauseGame(bool manualPause = true);
    void ResumeGame(bool manualPause = true);
    void ResetMenuTime(bool useLongTimer = false) { menuTimer = useLongTimer ? menuCooldownLong : menuCooldown; }

    // worlds --------------------------------------------------------------
    void LoadLevel(GameWorld* world, bool hideOnLoad = false, bool silenced = false);
    void StartGame(GameWorld* world = nullptr);
    void LoadAndStartLevel(GameWorld* world);
    void SetLevelToStart(GameWorld* world);
    void SendGameStartEvent() { onGameStart.Invoke(); }
    void SetMenuLevel(GameWorld* world);
    bool IsInMenuEnvironment() const;
    void SetCurrentWorld(GameWorld* world, bool spawnPlayer = true);
    void UnloadLevel(GameWorld* world, bool unloadEnvironment = false, bool unloadOnlyEnvironment = false);
    void UnloadLevelAfterDelay(GameWorld* world, float delay, bool unloadEnvironment = false);
    void UnloadAllLevels(bool spawnPlayer = true, GameWorld* exceptLevel = nullptr);
    // The done callback handed to the scene loader for each queued scene.
    void OnSceneLoaded(SceneInfo* sceneInfo);

    // game end --------------------------------------------------------------
    void GameOver();
    void GameSuccess();

    // players ---------------------------------------------------------------
    void AddPlayer(Player* p);
    // The first player, or none.
    Player* player() const;

    // events --------------------------------------------------------------
    engine::Event<GameState> onTryStateChange;
    engine::Event<GameState> onGameStateChange;
    engine::Event<float> onTimeScaleChange;
    engine::Event<bool> onPauseOrResume;
    engine::Event<bool> onFocus;
    engine::Event<> onPreStart;
    engine::Event<> onGameStart;
    engine::Event<const std::string&, float> onLevelLoading;
    engine::Event<GameWorld*> onLevelLoaded;
    engine::Event<GameWorld*, GameWorld*> onCurrentLevelChanged;
    engine::Event<GameWorld*> onGameOver;
    engine::Event<GameWorld*> onGameSuccess;
    engine::Event<GameWorld*, bool> onGameEnds;
    engine::Event<Player*> onPlayerSpawned;        // raised by the player roster
    engine::Event<GameWorld*> onLevelStartOrResume;  // declared for the player side

    // fields --------------------------------------------------------------
    // The committed state and the game's own time scale are private: every
    // change goes through SetState and SetTimeScale, so it is announced.
    float assistTimeScale = 1;  // multiplied and divided in place by assist upgrades
    static inline float time = 0;
    bool isPaused = false;
    bool pauseWasManual = false;
    float menuTimer = 0;
    float menuCooldown = 0.5f;
    float menuCooldownLong = 0.5f;

    std::vector<std::string> scenesToLoad;
    std::map<std::string, engine::Ref<GameWorld>> levelsToLoad;
    bool isLoadingScene = false;
    std::vector<engine::Ref<GameWorld>> loadedLevels;
    engine::Ref<GameWorld> menuLevel;
    engine::Ref<SceneInfo> envSceneToUnload;
    engine::Ref<GameWorld> currentWorld;
    engine::Ref<GameWorld> previousWorld;
    engine::Ref<GameWorld> levelToStart;
    engine::RoutineHandle gameStartEventRoutine;
    std::vector<engine::Ref<Player>> players;
    float gameDifficultyFactor = 1;
    engine::Ref<GameDirector> director;
    engine::Ref<PlayerControls> mechanics;
    engine::Ref<TouchInput> gameInput;  // touches of the current world's main camera
    engine::Ref<TouchInput> guiInput;   // touches of the interface camera
    engine::Ref<GameWorld> currentCampaignLevel;

    // Gives guiInput the camera manager's interface camera.
    void GiveGUICamera();

    static void Describe(engine::TypeBuilder<GameManager>& t);

protected:
    void OnWake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnFrame() override;
    void OnApplicationPause(bool paused) override;

private:
    // state machine
    GameState _state = GameState::Startup;
    GameState previousState = GameState::Startup;  // written with _state at every commit
    bool stateChangeIsValid = true;
    engine::RoutineHandle changeStateRoutine;
    // time
    float _timeScale = 1;
    float previousTimeScale = 1;  // the last value announced through onTimeScaleChange

    engine::Routine ChangeStateRoutine(GameState s);
    engine::Routine BackKeyRoutine();
    void CommitState(GameState s);
    void SetCameraBlur(bool enable);

    void QueueScene(const std::string& sceneName, GameWorld* world);
    void LoadNextScene();
    void OnSceneDone(const std::string& requested, SceneInfo* sceneInfo);
    void OnLevelLoadedHandler(GameWorld* world);
    void ResetCameraEffects();
    engine::Routine AnnounceLevelRoutine(engine::Ref<GameWorld> world);
    engine::Routine GameStartRoutine();
    engine::Routine UnloadAfterDelayRoutine(engine::Ref<GameWorld> world, float delay, bool unloadEnvironment);
};

}  // namespace morvex
