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

#include "engine/core/Event.h"
#include "engine/core/Routine.h"
#include "game/core/GameState.h"
#include "game/core/Singleton.h"

namespace morvex {

class GameManager : public Singleton<GameManager> {
public:
    // state ---------------------------------------------------------------
    GameState state() const { return _state; }
    void state(GameState s) { SetState(s); }
    void SetState(GameState s);
    // Veto, for listeners of onTryStateChange while it runs.
    void PreventStateChange() { stateChangeIsValid = false; }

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

    // events --------------------------------------------------------------
    engine::Event<GameState> onTryStateChange;
    engine::Event<GameState> onGameStateChange;
    engine::Event<float> onTimeScaleChange;
    engine::Event<bool> onPauseOrResume;
    engine::Event<bool> onFocus;

    // fields --------------------------------------------------------------
    GameState _state = GameState::Startup;
    GameState previousState = GameState::Startup;
    bool stateChangeIsValid = true;
    engine::RoutineHandle changeStateRoutine;
    float _timeScale = 1;
    float previousTimeScale = 1;
    float assistTimeScale = 1;
    static inline float time = 0;
    bool isPaused = false;
    bool pauseWasManual = false;
    float menuTimer = 0;
    float menuCooldown = 0.5f;
    float menuCooldownLong = 0.5f;

    static void Describe(engine::TypeBuilder<GameManager>& t);

protected:
    void OnWake() override;
    void OnEnable() override;
    void OnFrame() override;
    void OnApplicationPause(bool paused) override;

private:
    engine::Routine ChangeStateRoutine(GameState s);
    engine::Routine BackKeyRoutine();
    void CommitState(GameState s);
    void SetCameraBlur(bool enable);
};

}  // namespace morvex
