#pragma once
// RunManager: the run being played. So far only what the waves read of it:
// the run's global wave, its phase-local wave and the length in waves of its
// current phase (the endless loop of a phase's last wave needs it), its
// phases and statistics, and the wave increase. No run: `run` is empty. The
// wave rules host their wave-start and wave-end routines on the manager, so
// they outlive the rules' object.

#include <memory>

#include "engine/core/Event.h"
#include "engine/core/Fields.h"
#include "engine/core/Type.h"
#include "game/base/Singleton.h"
#include "game/core/ProfileData.h"
#include "game/runs/RunPhases.h"

namespace morvex {

struct GameRun {
    int id = 0;  // authored; the key of the run's statistics
    RunPhases phases;
    int currentWave = 1;        // counted over all phases, from 1
    int localWave = 1;          // the wave rules' own count
    int currentPhaseWaves = 0;  // length of the current phase in waves

    int totalWaves() const { return phases.totalWaves; }
    // The run's record in the main player's profile; none without one.
    ProfileData::RunStats* GetStats() const;

    static void Describe(engine::RecordBuilder<GameRun>& r) {
        r.Field("id", &GameRun::id);
        r.Field("phases", &GameRun::phases);
    }
};

class RunManager : public Singleton<RunManager> {
public:
    std::shared_ptr<GameRun> run;

    // (wave, total): the run reached a new global wave.
    engine::Event<int, int> onWaveIncrease;

    // The run being played, or none (never creates a manager).
    static GameRun* CurrentRun() { return HasInstance() && Instance() ? Instance()->run.get() : nullptr; }

    static void Describe(engine::TypeBuilder<RunManager>&) {}
};

}  // namespace morvex
