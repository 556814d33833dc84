#pragma once
// RunManager: the run being played. So far what the waves and the game
// conditions read of it: the run's global wave, its phase-local wave, the
// length in waves of its current phase (the endless loop of a phase's last
// wave needs it), the run's total waves and its statistics, and the wave
// increase. No run: `run` is empty.

#include <memory>

#include "engine/core/Event.h"
#include "engine/core/Type.h"
#include "game/base/Singleton.h"
#include "game/core/ProfileData.h"

namespace morvex {

struct GameRun {
    int id = 0;                 // the key of the run's statistics in the profile
    int currentWave = 1;        // counted over all phases, from 1
    int localWave = 1;          // the wave rules' own count
    int currentPhaseWaves = 0;  // length of the current phase in waves
    int totalWaves = 0;         // over all phases

    // The run's statistics in the main player's profile (made on first use);
    // none without a main player or profile record.
    std::shared_ptr<ProfileData::RunStats> GetStats() const;
};

class RunManager : public Singleton<RunManager> {
public:
    std::shared_ptr<GameRun> run;

    // (current wave, total waves): the run moved to another wave.
    engine::Event<int, int> onWaveIncrease;

    // The run being played, or none (never creates a manager).
    static GameRun* CurrentRun() { return HasInstance() && Instance() ? Instance()->run.get() : nullptr; }

    static void Describe(engine::TypeBuilder<RunManager>&) {}
};

}  // namespace morvex
