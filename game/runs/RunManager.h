#pragma once
// RunManager: the run being played. So far what the waves and the game
// conditions read of it: the run's global wave, its phase-local wave, the
// length in waves of its current phase (the endless loop of a phase's last
// wave needs it), its phases, the run's total waves and its statistics, and
// the wave increase; and what the players read of it: the hurt and assist
// switches and the upgrades it clears or applies. No run: `run` is empty. The wave rules host their
// wave-start and wave-end routines on the manager, so they outlive the
// rules' object.

// The run mode itself lives in GameRun.h.
#include "game/runs/GameRun.h"

// The manager itself, apart from the run it holds.
#include "game/runs/RunManagerClass.h"
