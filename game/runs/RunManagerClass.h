#pragma once
// RunManager: the scene singleton that holds the run being played (GameRun,
// in RunManager.h, which includes this file) and stands between it and the
// rest of the game.

#include <memory>

#include "engine/core/Event.h"
#include "engine/core/Type.h"
#include "game/base/Singleton.h"

namespace morvex {

struct GameRun;
class GameWorld;
struct RunPhasesPhase;

class RunManager : public Singleton<RunManager> {
public:
    std::shared_ptr<GameRun> run;

    // (current wave, total waves): the run moved to another wave.
    engine::Event<int, int> onWaveIncrease;

    // The run being played, or none (never creates a manager).
    static GameRun* CurrentRun() { return HasInstance() && Instance() ? Instance()->run.get() : nullptr; }

    // What the run asks of its manager ------------------------------------
    // (run, its current phase): a run was continued from its retry point.
    engine::Event<GameRun*, const RunPhasesPhase*> onPhaseStart;
    bool skipedwave = false;  // the wave being left was jumped over: its end is no wave end
    void StartGameWithWorld(GameWorld* world);
    void CheckGameEndState(const RunPhasesPhase* phase, int wave, bool success);

    static void Describe(engine::TypeBuilder<RunManager>&) {}
};

}  // namespace morvex
