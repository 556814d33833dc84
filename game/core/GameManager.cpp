#include "game/core/GameManager.h"

#include "engine/core/Log.h"
#include "engine/core/Statics.h"
#include "engine/core/Time.h"
#include "engine/platform/Application.h"
#include "game/presentation/CameraManager.h"

namespace morvex {

namespace {
engine::StaticReset resetClock{"GameManager.time", [] { GameManager::time = 0; }};
}

void GameManager::Describe(engine::TypeBuilder<GameManager>& t) {
    t.Method("PauseGame", &GameManager::PauseGame);
    t.Method("ResumeGame", &GameManager::ResumeGame);
}

void GameManager::OnWake() { Singleton<GameManager>::OnWake(); }

void GameManager::OnEnable() {
    // Ignored the first time: the committed state already is Startup.
    SetState(GameState::Startup);
}

// ---------------------------------------------------------------------------
// state machine

void GameManager::SetState(GameState s) {
    if (s == previousState) return;
    changeStateRoutine.Stop();
    changeStateRoutine = {};
    engine::RoutineHandle h = StartRoutine(ChangeStateRoutine(s));
    // A listener of the commit may already have made a newer request: keep that one.
    if (h.IsRunning()) changeStateRoutine = h;
}

engine::Routine GameManager::ChangeStateRoutine(GameState s) {
    stateChangeIsValid = true;
    if (onTryStateChange.HasListeners()) onTryStateChange.Invoke(s);
    while (!stateChangeIsValid) {
        co_await engine::EndOfFrame{};
        if (!stateChangeIsValid) {
            stateChangeIsValid = true;
            if (onTryStateChange.HasListeners()) onTryStateChange.Invoke(s);
        }
    }
    CommitState(s);
}

void GameManager::CommitState(GameState s) {
    _state = s;
    previousState = s;
    changeStateRoutine = {};
    engine::Log::Info("State changed to " + std::string(ToString(s)));
    if (onGameStateChange.HasListeners()) onGameStateChange.Invoke(s);
}

// ---------------------------------------------------------------------------
// time

float GameManager::timeScale() { return engine::Time::TimeScale(); }

void GameManager::timeScale(float value) {
    if (HasInstance() && Instance() && Instance()->isPaused) return;
    engine::Time::SetTimeScale(value);
}

float GameManager::gameTimeScale() const { return _state == GameState::Play ? _timeScale * assistTimeScale : _timeScale; }

void GameManager::SetTimeScale(float value) {
    _timeScale = value;
    previousTimeScale = value;
    onTimeScaleChange.Invoke(value);
}

void GameManager::OnFrame() {
    if (previousTimeScale != _timeScale) SetTimeScale(_timeScale);
    float dt = engine::Time::DeltaTime();
    if (_state == GameState::Play) time += dt * gameTimeScale();
    if (engine::platform::Application::Current().BackKeyReleased()) {
        if (engine::platform::Application::Current().GetOS() == engine::platform::OS::Android) StartRoutine(BackKeyRoutine());
    }
    // Scaled time stands still while paused; the pause page must still be leavable.
    menuTimer -= isPaused ? engine::Time::UnscaledDeltaTime() : dt;
}

engine::Routine GameManager::BackKeyRoutine() {
    PauseGame(true);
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
    if (manualPause) pauseWasManual = true;
    if (isPaused) return;
    engine::Log::Info("Game is paused");
    isPaused = true;
    SetCameraBlur(true);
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
    if (_state == GameState::Play) onFocus.Invoke(paused);
}

}  // namespace morvex
