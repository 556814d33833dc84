#pragma once
// RunManager: the run being played. So far only what the waves read of it:
// the run's global wave, its phase-local wave and the length in waves of its
// current phase (the endless loop of a phase's last wave needs it). No run:
// `run` is empty.

#include <memory>

#include "engine/core/Type.h"
#include "game/base/Singleton.h"

namespace morvex {

struct GameRun {
    int currentWave = 1;        // counted over all phases, from 1
    int localWave = 1;          // the wave rules' own count
    int currentPhaseWaves = 0;  // length of the current phase in waves
};

class RunManager : public Singleton<RunManager> {
public:
    std::shared_ptr<GameRun> run;

    // The run being played, or none (never creates a manager).
    static GameRun* CurrentRun() { return HasInstance() && Instance() ? Instance()->run.get() : nullptr; }

    static void Describe(engine::TypeBuilder<RunManager>&) {}
};

}  // namespace morvex
