/*
 * Runs the game's state changes, pause, scene queue, and the start and end of play. A state
 * request goes through a routine that listeners can hold back until a later frame. Scenes go from
 * QueueScene to LoadNextScene and the loader, and OnSceneLoaded records each result and asks for
 * the next. A complete world is announced at the end of the frame, and OnLevelLoadedHandler
 * answers by dropping an old environment and starting the game if that world was waiting to start.
 * Worlds are held as Refs, and routines that wait with one check it again afterwards.
 */
#include "game/core/GameManager.h"

#include <algorithm>

#include "engine/core/Assert.h"
#include "engine/core/Fields.h"
#include "engine/input/ScriptMarks.h"
#include "engine/core/Log.h"
#include "engine/core/Statics.h"
#include "engine/core/Time.h"
#include "engine/platform/Application.h"
#include "engine/render/Camera.h"
#include "game/core/SceneInfo.h"
#include "game/core/SceneLoader.h"
#include "game/input/TouchInput.h"
#include "game/player/Player.h"
#include "game/player/PlayerControls.h"
#include "game/player/PlayerManager.h"
#include "game/presentation/AudioManager.h"
#include "game/presentation/CameraEffect.h"
#include "game/presentation/CameraManager.h"
#include "game/presentation/CameraWorld.h"
#include "game/presentation/LevelCamera.h"
#include "game/runs/GameDirector.h"
#include "game/runs/GameWorld.h"
#include "game/runs/LevelManager.h"

namespace morvex {

namespace {
// The clock is static and outlives any one manager, so it needs its own reset.
engine::StaticReset resetClock{"GameManager.time", [] { GameManager::time = 0; }};
}

void GameManager::Describe(engine::TypeBuilder<GameManager>& t) {
    t.Field("gameInput", &GameManager::gameInput);
    t.Field("guiInput", &GameManager::guiInput);
    t.Method("PauseGame", &GameManager::PauseGame);
    t.Method("ResumeGame", &GameManager::ResumeGame);
}

void GameManager::OnWake() {
    Singleton<GameManager>::OnWake();
    // The camera follows the world this manager holds as current.
    CameraWorld::currentWorldSource = [] {
        // Looks the manager up on each call instead of capturing this one, so the source yields
        // null, not a dangling pointer, once the manager is gone.
        GameManager* game = GameManager::HasInstance() ? GameManager::Instance() : nullptr;
        return game ? game->currentWorld.Get() : nullptr;
    };
}

void GameManager::OnEnable() {
    // Ignored the first time: the committed state already is Startup.
    SetState(GameState::Startup);
    // Removing first keeps a single subscription however often the component is enabled.
    onLevelLoaded.Remove(this, &GameManager::OnLevelLoadedHandler);
    onLevelLoaded.Add(this, &GameManager::OnLevelLoadedHandler);
    GiveGUICamera();
}

void GameManager::GiveGUICamera() {
    TouchInput* input = guiInput.Get();
    // Does nothing until both the input and the camera manager exist, so it can be called again
    // when one of them turns up later.
    if (!input || !CameraManager::HasInstance()) return;
    if (CameraManager* cameras = CameraManager::Instance())
        if (engine::Camera* gui = cameras->guiCamera.Get()) input->cam = gui;
}

void GameManager::OnDisable() { onLevelLoaded.Remove(this, &GameManager::OnLevelLoadedHandler); }

// ---------------------------------------------------------------------------
// state machine

bool GameManager::StateIs(GameState s) {
    if (!HasInstance()) return false;
    GameManager* gm = Instance();
    return gm && gm->state() == s;
}

void GameManager::SetState(GameState s) {
    engine::Assert(IsValid(s), "GameManager::SetState takes one of the GameState values");
    if (s == previousState) return;
    // Ends the waiting request first, so two routines never retry different states side by side.
    changeStateRoutine.Stop();
    changeStateRoutine = {};
    // The routine runs up to its first wait inside this call. Without a veto the commit is already
    // done here and h has ended.
    engine::RoutineHandle h = StartRoutine(ChangeStateRoutine(s));
    // A listener of the commit may already have made a newer request: keep that one.
    if (h.IsRunning()) changeStateRoutine = h;
}

engine::Routine GameManager::ChangeStateRoutine(GameState s) {
    // Raised before the listeners are asked, so a veto left from an earlier request does not block
    // this one.
    stateChangeIsValid = true;
    if (onTryStateChange.HasListeners()) onTryStateChange.Invoke(s);
    while (!stateChangeIsValid) {
        co_await engine::EndOfFrame{};
        // The flag is still false from the last veto, so the listeners are asked again. If none
        // objects it stays true, the loop ends and the commit follows in the same frame.
        if (!stateChangeIsValid) {
            stateChangeIsValid = true;
            if (onTryStateChange.HasListeners()) onTryStateChange.Invoke(s);
        }
    }
    CommitState(s);
}

void GameManager::CommitState(GameState s) {
    // Both copies change before the event, so listeners that read state() see the new value, and
    // SetState compares against it.
    _state = s;
    previousState = s;
    // Cleared before the listeners run. On a retried request the handle is this very routine, and
    // a listener calling SetState would otherwise stop it in the middle of its commit.
    changeStateRoutine = {};
    engine::Log::Info("State changed to " + std::string(ToString(s)));
    // Asking Listening first avoids building the text when nobody takes it.
    if (engine::input::ScriptMarks::Listening()) engine::input::ScriptMarks::Raise("state " + std::string(ToString(s)));
    if (onGameStateChange.HasListeners()) onGameStateChange.Invoke(s);
}

// ---------------------------------------------------------------------------
// time

float GameManager::timeScale() { return engine::Time::TimeScale(); }

void GameManager::timeScale(float value) {
    // A new scale would start time again behind the pause. PauseGame and ResumeGame set the
    // engine's scale directly and so are not held up here.
    if (HasInstance() && Instance() && Instance()->isPaused) return;
    engine::Time::SetTimeScale(value);
}

// With _timeScale 0.5 and assistTimeScale 0.8 this gives 0.4 in Play and 0.5 in other states.
float GameManager::gameTimeScale() const { return _state == GameState::Play ? _timeScale * assistTimeScale : _timeScale; }

void GameManager::SetTimeScale(float value) {
    // Changes the game's own factor only; the engine's global scale stays as it is. The event
    // fires even if the value is the same as before.
    _timeScale = value;
    previousTimeScale = value;
    onTimeScaleChange.Invoke(value);
}

void GameManager::OnFrame() {
    float dt = engine::Time::DeltaTime();
    // A frame of 0.02 s at a gameTimeScale of 0.5 adds 0.01.
    if (_state == GameState::Play) time += dt * gameTimeScale();
    if (engine::platform::Application::Current().BackKeyReleased()) {
        if (engine::platform::Application::Current().GetOS() == engine::platform::OS::Android) StartRoutine(BackKeyRoutine());
    }
    // Scaled time stands still while paused; the pause page must still be leavable.
    menuTimer -= isPaused ? engine::Time::UnscaledDeltaTime() : dt;
}

engine::Routine GameManager::BackKeyRoutine() {
    PauseGame(true);
    // Has to be real time: PauseGame has just set the engine's scale to 0, and a scaled wait would
    // not end.
    co_await engine::WaitRealSeconds{0.1};
    engine::platform::Application::Current().MoveTaskToBack();
}

// ---------------------------------------------------------------------------
// pause

void GameManager::SetCameraBlur(bool enable) {
    if (!CameraManager::HasInstance()) return;
    CameraManager* cameras = CameraManager::Instance();
    if (cameras && cameras->HasCameraEffects()) cameras->SetBlur(enable, true);
}

void GameManager::PauseGame(bool manualPause) {
    // Set before the isPaused test, so a manual pause during an automatic one takes it over:
    // PauseGame(false), PauseGame(true), ResumeGame(false) leaves the game paused.
    if (manualPause) pauseWasManual = true;
    if (isPaused) return;
    engine::Log::Info("Game is paused");
    isPaused = true;
    SetCameraBlur(true);
    // Comes after isPaused is set, so by the time onPauseOrResume fires both the flag and the
    // scale show the pause.
    engine::Time::SetTimeScale(0);
    onPauseOrResume.Invoke(true);
}

void GameManager::ResumeGame(bool manualPause) {
    if (!isPaused || (pauseWasManual && !manualPause)) return;
    engine::Log::Info("Game is resumed");
    pauseWasManual = false;
    isPaused = false;
    SetCameraBlur(false);
    engine::Time::SetTimeScale(1);
    onPauseOrResume.Invoke(false);
}

void GameManager::OnApplicationPause(bool paused) {
    // Only passes the notice on during Play; it does not pause the game itself.
    if (_state == GameState::Play) onFocus.Invoke(paused);
}

// ---------------------------------------------------------------------------
// loading worlds

void GameManager::LoadLevel(GameWorld* world, bool hideOnLoad, bool silenced) {
    if (!world) {
        engine::Log::Warning("GameManager: LoadLevel without a world");
        return;
    }
    // Both flags are set before queueing, because silenced is read when the scenes come back.
    world->hideOnLoad = hideOnLoad;
    world->silenced = silenced;
    QueueScene(world->levelName(), world);
    QueueScene(world->environmentName, world);
    LoadNextScene();
}

void GameManager::QueueScene(const std::string& sceneName, GameWorld* world) {
    if (sceneName.empty()) return;
    // A name already in the queue keeps its place and the world it was first queued for.
    for (const std::string& queued : scenesToLoad)
        if (queued == sceneName) return;
    scenesToLoad.push_back(sceneName);
    // The list gives the order and the map gives the world for each name, so the two must gain and
    // lose names together.
    levelsToLoad[sceneName] = world;
}

void GameManager::LoadNextScene() {
    if (scenesToLoad.empty()) return;
    SceneLoader* loader = SceneLoader::Instance();
    // A call made while the loader is busy simply returns; the queue moves on when OnSceneLoaded
    // calls here again.
    if (!loader || loader->isLoading) return;
    isLoadingScene = true;
    // The first name stays queued until its done callback.
    std::string name = scenesToLoad.front();
    // The callbacks hold a Ref, so a load that finishes after this manager is gone does nothing.
    // The name is captured by value because its queue entry may be erased first.
    engine::Ref<GameManager> self(this);
    loader->Load(
        name,
        [self, name](SceneInfo* info) {
            if (GameManager* game = self.Get()) game->OnSceneDone(name, info);
        },
        [self](const std::string& sceneName, float progress) {
            if (GameManager* game = self.Get()) game->onLevelLoading.Invoke(sceneName, progress);
        });
}

void GameManager::OnSceneDone(const std::string& requested, SceneInfo* sceneInfo) {
    if (!sceneInfo && !scenesToLoad.empty() && scenesToLoad.front() == requested) {
        // Asking again would load the same scene again, every frame, for ever.
        engine::Log::Error("GameManager: the scene " + requested + " has no SceneInfo; its world cannot load");
        scenesToLoad.erase(scenesToLoad.begin());
        levelsToLoad.erase(requested);
    }
    // With a null sceneInfo this matches no queue entry, but it still clears isLoadingScene and
    // goes on to the next name.
    OnSceneLoaded(sceneInfo);
}

void GameManager::OnSceneLoaded(SceneInfo* sceneInfo) {
    std::string name = sceneInfo ? sceneInfo->sceneName : std::string();
    // Matched by the scene's own name; a scene that was not queued leaves both containers
    // untouched.
    auto queued = std::find(scenesToLoad.begin(), scenesToLoad.end(), name);
    if (sceneInfo && queued != scenesToLoad.end()) {
        auto entry = levelsToLoad.find(name);
        GameWorld* world = entry != levelsToLoad.end() ? entry->second.Get() : nullptr;
        if (world) {
            // The world takes in the new scene before it is asked whether it is complete. For a
            // world with two scenes, the first one normally leaves it incomplete and the second
            // leads to the announcement.
            world->UpdateLoading(sceneInfo);
            if (world->IsLoaded()) {
                bool listed = false;
                // A world that is loaded again may still be listed, and a second entry would make
                // UnloadAllLevels visit it twice.
                for (auto& w : loadedLevels) listed = listed || w.Get() == world;
                if (!listed) loadedLevels.push_back(world);
                if (!world->silenced) StartRoutine(AnnounceLevelRoutine(world));
            }
        }
        // The announcement started above waits for the end of the frame, so its listeners cannot
        // queue scenes and invalidate this iterator.
        scenesToLoad.erase(queued);
        levelsToLoad.erase(name);
    }
    isLoadingScene = false;
    LoadNextScene();
}

engine::Routine GameManager::AnnounceLevelRoutine(engine::Ref<GameWorld> world) {
    co_await engine::EndOfFrame{};
    if (GameWorld* w = world.Get()) onLevelLoaded.Invoke(w);
}

void GameManager::OnLevelLoadedHandler(GameWorld* world) {
    if (!world || world->silenced) return;
    // Set by SetMenuLevel. The old hub's environment goes only now, when another world has been
    // announced, and the Ref is cleared so it is unloaded once.
    if (SceneInfo* env = envSceneToUnload.Get()) {
        if (SceneLoader* loader = SceneLoader::Instance()) loader->Unload(env);
        envSceneToUnload = nullptr;
    }
    // The check for a running routine keeps a repeated announcement in the same frame from raising
    // onGameStart twice.
    if (world == levelToStart.Get() && _state != GameState::GameOver && !gameStartEventRoutine.IsRunning())
        gameStartEventRoutine = StartRoutine(GameStartRoutine());
}

engine::Routine GameManager::GameStartRoutine() {
    co_await engine::EndOfFrame{};
    onGameStart.Invoke();
    // Cleared after the event, so listeners of onGameStart can still read which world is starting.
    levelToStart = nullptr;
    gameStartEventRoutine = {};
}

// ---------------------------------------------------------------------------
// starting a game, the menu world and the current world

void GameManager::StartGame(GameWorld* world) {
    // Raised even when world is null; LoadAndStartLevel then returns without loading.
    onPreStart.Invoke();
    LoadAndStartLevel(world);
}

void GameManager::SetLevelToStart(GameWorld* world) { levelToStart = world; }

void GameManager::LoadAndStartLevel(GameWorld* world) {
    if (!world) return;
    // Set before loading, because OnLevelLoadedHandler starts the game only for the world stored
    // here.
    levelToStart = world;
    LoadLevel(world);
}

void GameManager::SetMenuLevel(GameWorld* world) {
    GameWorld* old = menuLevel.Get();
    // Must come before menuLevel changes, since IsInMenuEnvironment reads it. The old environment
    // is marked only when the current world does not use it.
    if (old && !IsInMenuEnvironment() && old->HasEnvironment()) envSceneToUnload = old->envScene;
    menuLevel = world;
}

bool GameManager::IsInMenuEnvironment() const {
    GameWorld* menu = menuLevel.Get();
    if (!menu) return false;
    GameWorld* current = currentWorld.Get();
    // No current world counts as being in the menu. Otherwise the environment names decide, so a
    // level that shares the hub's environment counts too.
    if (!current) return true;
    return menu->environmentName == current->environmentName;
}

void GameManager::AddPlayer(Player* p) { players.emplace_back(p); }

// The result can also be null when the first entry's player no longer exists, even if later
// entries do.
Player* GameManager::player() const { return players.empty() ? nullptr : players.front().Get(); }

void GameManager::SetCurrentWorld(GameWorld* world, bool spawnPlayer) {
    if (!world) return;
    previousWorld = currentWorld;
    currentWorld = world;
    if (world->autoStartMusic)
        if (AudioManager* audio = AudioManager::Instance()) audio->PlayMusic(world->music.Get(), true, true);
    if (LevelManager* level = world->manager.Get()) level->Activate();
    onCurrentLevelChanged.Invoke(previousWorld.Get(), world);
    if (engine::input::ScriptMarks::Listening()) engine::input::ScriptMarks::Raise("world " + std::to_string(world->id));

    // An environment manager decides alone: if it has no camera the rig stays null, and the
    // level's camera is used only when there is no environment manager.
    LevelCamera* rig = nullptr;
    if (LevelManager* env = world->envManager.Get())
        rig = env->camera.Get();
    else if (LevelManager* level = world->manager.Get())
        rig = level->camera.Get();
    // A rig without its scene camera cannot frame the game: the one in place stays.
    if (rig && rig->mainCamera && CameraManager::Instance()) CameraManager::Instance()->SetGameCamera(rig);
    // Runs after SetGameCamera, so touches are read through the rig now in place, whether it was
    // just set or kept.
    if (TouchInput* input = gameInput.Get(); input && CameraManager::HasInstance())
        if (CameraManager* cameras = CameraManager::Instance())
            if (LevelCamera* game = cameras->gameCamera.Get()) input->cam = game->mainCamera;

    // Players are spawned last, when the world is current, its manager is active and the camera
    // has been chosen.
    if (spawnPlayer && PlayerManager::HasInstance())
        if (PlayerManager* roster = PlayerManager::Instance()) roster->SpawnAllPlayersInWorld(world);
}

// ---------------------------------------------------------------------------
// unloading

void GameManager::UnloadLevel(GameWorld* world, bool unloadEnvironment, bool unloadOnlyEnvironment) {
    if (!world) return;
    SceneLoader* loader = SceneLoader::Instance();
    // Reset runs while the world still holds its manager and scenes; both are let go below.
    if (world->manager) world->Reset();
    if (!unloadOnlyEnvironment) {
        if (loader) loader->Unload(world->scene.Get());
        world->manager = nullptr;
        world->scene = nullptr;
        // Unloading the level alone stops here, so the world keeps its environment and stays in
        // loadedLevels.
        if (!unloadEnvironment) return;
    }
    if (!world->HasEnvironment()) return;
    if (loader) loader->Unload(world->envScene.Get());
    world->envManager = nullptr;
    world->envScene = nullptr;
    // Also sweeps out entries whose world no longer exists.
    std::erase_if(loadedLevels, [world](const engine::Ref<GameWorld>& w) { return w.Get() == world || !w; });
}

void GameManager::UnloadLevelAfterDelay(GameWorld* world, float delay, bool unloadEnvironment) {
    StartRoutine(UnloadAfterDelayRoutine(world, delay, unloadEnvironment));
}

engine::Routine GameManager::UnloadAfterDelayRoutine(engine::Ref<GameWorld> world, float delay, bool unloadEnvironment) {
    co_await engine::WaitSeconds{delay};
    // The world may have gone during the wait, in which case there is nothing to unload.
    if (GameWorld* w = world.Get()) UnloadLevel(w, unloadEnvironment, false);
}

void GameManager::UnloadAllLevels(bool /*spawnPlayer*/, GameWorld* exceptLevel) {
    if (CameraManager::HasInstance())
        if (LevelCamera* rig = CameraManager::Instance() ? CameraManager::Instance()->gameCamera.Get() : nullptr) rig->Reset();
    previousWorld = currentWorld;
    GameWorld* menu = menuLevel.Get();
    // Loops over a copy, because UnloadLevel erases from loadedLevels and would invalidate the
    // iteration.
    std::vector<engine::Ref<GameWorld>> worlds = loadedLevels;
    for (auto& ref : worlds) {
        GameWorld* w = ref.Get();
        if (!w || w == exceptLevel) continue;
        // Without a hub every environment counts as another one.
        bool otherEnvironment = !menu || w->environmentName != menu->environmentName;
        // With a hub in environment A, a world in A loses only its level, while a world in B loses
        // its environment as well.
        UnloadLevel(w, otherEnvironment, false);
    }
}

// ---------------------------------------------------------------------------
// ending a game

void GameManager::ResetCameraEffects() {
    if (!CameraManager::HasInstance()) return;
    if (CameraManager* cameras = CameraManager::Instance())
        for (auto& effect : cameras->cameraEffects)
            if (CameraEffect* e = effect.Get()) e->Reset();
}

void GameManager::GameOver() {
    if (_state == GameState::GameOver) return;
    SetState(GameState::GameOver);
    // Read after SetState, so a world change made by a state listener is included in the events
    // below.
    GameWorld* world = currentWorld.Get();
    onGameEnds.Invoke(world, false);
    engine::input::ScriptMarks::Raise("game over");
    onGameOver.Invoke(world);
    ResetCameraEffects();
}

void GameManager::GameSuccess() {
    if (_state == GameState::GameOver) return;
    // A win commits the same state as a loss, so listeners tell them apart by the bool in
    // onGameEnds or by the separate events.
    SetState(GameState::GameOver);
    GameWorld* world = currentWorld.Get();
    onGameSuccess.Invoke(world);
    onGameEnds.Invoke(world, true);
    engine::input::ScriptMarks::Raise("game success");
    // The effects are reset after the listeners, which clears whatever they set on them during
    // these events.
    ResetCameraEffects();
}

}  // namespace morvex
