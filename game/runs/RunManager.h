#pragma once
// RunManager: the run being played. So far only what the waves read of it:
// the run's global wave, its phase-local wave and the length in waves of its
// current phase (the endless loop of a phase's last wave needs it), and what
// the players read of it: the hurt and assist switches and the upgrades it
// clears or applies. No run: `run` is empty.

#include <memory>
#include <vector>

#include "engine/core/Type.h"
#include "game/base/Singleton.h"

namespace morvex {

class GroupUpgrade;

struct GameRun {
    // Whether the player's build, or all of its upgrades, are cleared in this run.
    enum class UpgradesState { Normal = 0, ClearBuild = 1, ClearAll = 2 };

    int currentWave = 1;        // counted over all phases, from 1
    int localWave = 1;          // the wave rules' own count
    int currentPhaseWaves = 0;  // length of the current phase in waves
    bool allowHurtInCutscenes = false;
    bool allowAssistMode = false;
    UpgradesState upgradesState = UpgradesState::Normal;
    std::vector<std::shared_ptr<GroupUpgrade>> upgradesToApply;  // on the players for this run
};

class RunManager : public Singleton<RunManager> {
public:
    std::shared_ptr<GameRun> run;

    // The run being played, or none (never creates a manager).
    static GameRun* CurrentRun() { return HasInstance() && Instance() ? Instance()->run.get() : nullptr; }

    static void Describe(engine::TypeBuilder<RunManager>&) {}
};

}  // namespace morvex
