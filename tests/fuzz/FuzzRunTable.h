#pragma once
// Any bytes as a run table: read or refused; a run that is read is copied
// as the registry copies it and asked its phase, local wave and titles over
// its waves (and a few past either end), then continued and started with no
// player, no generator and no rules to read. Whatever the bytes, nothing may
// crash or leak.

#include <algorithm>
#include <string_view>

#include "engine/core/Statics.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "game/runs/RunRegistries.h"

namespace fuzz {

inline void FuzzRunTable(std::string_view bytes) {
    using namespace morvex;
    engine::Statics::ResetAll();
    engine::Time::Reset();
    engine::ManualClock clock;
    {
        engine::World world(&clock);
        world.CreateScene("Fuzz");
        if (auto record = RunsList::ReadRunTable(bytes, "tables/runs/fuzz.json")) {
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
        }
    }
    engine::Statics::ResetAll();
}

}  // namespace fuzz
