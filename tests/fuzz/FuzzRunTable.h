#pragma once
// Any bytes as a run table: read or refused; a run that is read is copied
// as the registry copies it and asked its phase, local wave and titles over
// its waves (and a few past either end), then continued and started with no
// player, no generator and no rules to read. Whatever the bytes, nothing may
// crash or leak.

#include <algorithm>
#include <string_view>

#include "game/runs/RunRegistries.h"
#include "tests/fuzz/FuzzWorld.h"

namespace fuzz {

inline void FuzzRunTable(std::string_view bytes) {
    using namespace morvex;
    InFreshWorld([bytes](engine::World& world, engine::ManualClock&) {
        world.CreateScene("Fuzz");
        auto record = RunsList::ReadRunTable(bytes, "tables/runs/fuzz.json");
        if (!record) return;  // refused
        std::shared_ptr<GameRun> run = record->Clone();
        const int last = std::min(run->totalWaves, 200) + 2;
        for (int wave = -1; wave <= last; ++wave) {
            const RunPhases::Phase* phase = run->GetPhase(wave);
            if (!phase) __builtin_trap();  // a loaded run always has a phase
            (void)run->phases.GetLocalWave(wave);
            (void)run->GetPhaseTitle(wave);
            run->currentWave = wave;
            (void)run->GetCurrentPhase();
        }
        run->ContinueFromRetryPoint();
        run->WorldStart();
        run->IncreaseWave();
        run->OnGameEnd(run->currentWave, false);
    });
}

}  // namespace fuzz
