#pragma once
// RunManager: the run being played. So far what the waves and the game
// conditions read of it: the run's global wave, its phase-local wave, the
// length in waves of its current phase (the endless loop of a phase's last
// wave needs it), its phases, the run's total waves and its statistics, and
// the wave increase; and what the players read of it: the hurt and assist
// switches and the upgrades it clears or applies. No run: `run` is empty. The wave rules host their
// wave-start and wave-end routines on the manager, so they outlive the
// rules' object.

#include <memory>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Fields.h"
#include "engine/core/Type.h"
#include "game/base/Singleton.h"
#include "game/core/ProfileData.h"
#include "game/runs/RunPhases.h"

namespace morvex {

struct EntitySpawn;
class GameWorld;
class GeneratorRules;
class GroupUpgrade;
class SpawnGenerator;

struct GameRun {
    // Whether the player's build, or all of its upgrades, are cleared in this run.
    enum class UpgradesState { Normal = 0, ClearBuild = 1, ClearAll = 2 };

    int id = 0;                 // authored; the key of the run's statistics in the profile
    RunPhases phases;
    int currentWave = 1;        // counted over all phases, from 1
    int localWave = 1;          // the wave rules' own count
    int currentPhaseWaves = 0;  // length of the current phase in waves
    int totalWaves = 0;         // over all phases (the phases' sum once loaded)
    bool allowHurtInCutscenes = false;
    bool allowAssistMode = false;
    UpgradesState upgradesState = UpgradesState::Normal;
    std::vector<std::shared_ptr<GroupUpgrade>> upgradesToApply;  // on the players for this run

    // The run's statistics in the main player's profile (made on first use);
    // none without a main player or profile record.
    std::shared_ptr<ProfileData::RunStats> GetStats() const;

    // run flow, as the run manager drives it ---------------------------------
    // The run mode's own steps; until it grows them, GameRunFlow.cpp gives
    // the least the manager needs (the game starts in the phase's world).
    virtual ~GameRun() = default;
    virtual void ContinueFromRetryPoint();
    virtual void OnPreGameStart();
    virtual void OnGameStart();
    virtual void OnWavePreStart(bool stopAtCheckpoint);
    virtual void OnWaveStart();
    virtual void OnWaveEnd();
    virtual void OnGameOver(int currentWave);
    virtual void OnGameSuccess(int currentWave);
    virtual void Interrupt();
    virtual void OnNextEntityWillSpawn(SpawnGenerator* generator, EntitySpawn* spawn);
    // The phase holding currentWave (the last one past the end), its world and rules; none without phases.
    const RunPhases::Phase* GetCurrentPhase() const;
    GameWorld* GetCurrentWorld() const;
    GeneratorRules* GetCurrentRules() const;

    void Loaded() { totalWaves = phases.totalWaves; }
    void Saving() const {}
    static void Describe(engine::RecordBuilder<GameRun>& r) {
        r.Field("id", &GameRun::id);
        r.Field("phases", &GameRun::phases);
        r.Convert(&GameRun::Loaded, &GameRun::Saving);
    }
};

}  // namespace morvex

// The manager itself, apart from the run it holds.
#include "game/runs/RunManagerClass.h"
